// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/linedialogchoices.h"
#include "dialogs/promptdialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TSpinEdit;

/// Picks a token (a field between delimiters) by delimiter and 0-based number, and one of the
/// five token actions. OK checks nothing: an empty delimiter and token 0 are accepted.
class TfrmToken : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmToken(QWidget *parent = nullptr);

  /// The selected action; taDelete when no other one is selected.
  TTokenAction TokenAction() const;
  /// Selects the action's button.
  void SetTokenAction(TTokenAction value);
  QString Delimiter() const;
  void SetDelimiter(const QString &value);
  qint32 TokenNumber() const;
  void SetTokenNumber(qint32 value);
  bool MatchCase() const;
  void SetMatchCase(bool value);

  /// The action's radio button (nullptr for a value outside TTokenAction).
  QRadioButton *ActionButton(TTokenAction aAction) const;

private:
  QRadioButton *radioTokenActionInsert;
  QRadioButton *radioTokenActionIsolate;
  QRadioButton *radioTokenActionCopy;
  QRadioButton *radioTokenActionCut;
  QRadioButton *radioTokenActionDelete;
  QLineEdit *txtDelimiter;
  TSpinEdit *spinTokenInstance;
  QCheckBox *chkMatchCase;
};
