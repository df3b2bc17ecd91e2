// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TSpinEdit;

/// Asks for a delimiter, the instance of it to act on (1 to 1000000000) and "Match Case".
/// Showing it puts the focus into the delimiter field with its whole text selected.
class TfrmInputDelimiter : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmInputDelimiter(QWidget *parent = nullptr);

  /// The delimiter as typed.
  QString tagValue() const;
  void SetTagValue(const QString &value);
  qint32 tagInstance() const;
  /// Sets the instance, pulled into 1 .. 1000000000.
  void SetTagInstance(qint32 instance);
  bool tagMatchCase() const;
  void SetTagMatchCase(bool matchCase);
  /// The window caption; "Align Symbols" by design.
  QString tagTitle() const { return windowTitle(); }
  void SetTagTitle(const QString &title) { setWindowTitle(title); }
  /// The label above the delimiter field; "Symbol" by design.
  QString tagPrompt() const;
  void SetTagPrompt(const QString &prompt);

protected:
  void showEvent(QShowEvent *event) override;

private:
  QLabel *lblPrompt;
  QLineEdit *txtValue;
  QLabel *fLabel2;
  TSpinEdit *spininstance;
  QCheckBox *chkMatchCase;
};
