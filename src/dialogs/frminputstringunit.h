// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

/// Asks for one line of text, with an optional "Match Case" check box.
///
/// Create, set the tag properties, show modally, and read them back only after OK.
class TfrmInputString : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmInputString(QWidget *parent = nullptr);

  /// Whether the "Match Case" check box is shown (it is by design).
  bool tagShowMatchCase() const;
  void setTagShowMatchCase(bool show);
  bool tagMatchCase() const;
  void setTagMatchCase(bool matchCase);
  /// The label above the field; "Enter Value:" by design.
  QString tagPrompt() const;
  void setTagPrompt(const QString &prompt);
  QString tagTitle() const { return windowTitle(); }
  void setTagTitle(const QString &title) { setWindowTitle(title); }
  /// The field's content as typed (not trimmed).
  QString tagValue() const;
  void setTagValue(const QString &value);

private:
  QLabel *lblPrompt;
  QLineEdit *txtValue;
  QCheckBox *chkMatchCase;
};
