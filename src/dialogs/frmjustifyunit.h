// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

/// "Justify": the justification (1 left, 2 right, 3 centre) and the character that fills the
/// lines. The pad field never holds more than one character; the label beside it shows the
/// character's code. OK checks nothing: an empty field yields the character with code 0.
class TfrmJustify : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmJustify(QWidget *parent = nullptr);

  /// 1, 2 or 3 for the selected button; 0 when none is selected.
  qint32 tagJustifyType() const;
  /// Clears the three buttons and selects the one of 1, 2 or 3; other values select none.
  void SetTagJustifyType(qint32 value);
  /// The pad field's first character; code 0 when the field is empty.
  QChar tagPadChar() const;

protected:
  /// The pad character field, whatever the tab order.
  QWidget *FirstControl() const override;

private:
  QRadioButton *radioLeft;
  QRadioButton *radioRight;
  QRadioButton *radioCenter;
  QLineEdit *txtpadchar;
  QLabel *lblpadchar;

  /// Cuts the pad field to one character and shows its code.
  void PadCharChanged();

  QButtonGroup *fJustifyGroup;
};
