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
  void SetTagShowMatchCase(bool show);
  bool tagMatchCase() const;
  void SetTagMatchCase(bool matchCase);
  /// The label above the field; "Enter Value:" by design.
  QString tagPrompt() const;
  void SetTagPrompt(const QString &prompt);
  QString tagTitle() const { return windowTitle(); }
  void SetTagTitle(const QString &title) { setWindowTitle(title); }
  /// The field's content as typed (not trimmed).
  QString tagValue() const;
  void SetTagValue(const QString &value);

private:
  QLabel *lblPrompt;
  QLineEdit *txtValue;
  QCheckBox *chkMatchCase;
};
