// SPDX-License-Identifier: MIT
#include "dialogs/frmtokenunit.h"

#include "dialogs/spineditunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

// Resizable dialog with a starting size of 210x337. The token number starts at 0, and Insert is
// the default action.
TfrmToken::TfrmToken(QWidget *parent)
    : TPromptDialog(parent, QSize(210, 337), TBorder::Sizeable, false),
      radioTokenActionInsert(Radio(tr("Insert from clipboard"), "radioTokenActionInsert", this)),
      radioTokenActionIsolate(Radio(tr("Isolate"), "radioTokenActionIsolate", this)),
      radioTokenActionCopy(Radio(tr("Copy to clipboard"), "radioTokenActionCopy", this)),
      radioTokenActionCut(Radio(tr("Cut to clipboard"), "radioTokenActionCut", this)),
      radioTokenActionDelete(Radio(tr("Delete"), "radioTokenActionDelete", this)),
      txtDelimiter(new QLineEdit(this)), spinTokenInstance(new TSpinEdit(this)),
      chkMatchCase(new QCheckBox(tr("Match Case"), this)) {
  setWindowTitle(tr("Token"));
  setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  txtDelimiter->setObjectName(QStringLiteral("txtDelimiter"));
  spinTokenInstance->setObjectName(QStringLiteral("spinTokenInstance"));
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));

  auto *actions = new QGroupBox(tr("Action"), this);
  auto *actionBox = new QVBoxLayout(actions);
  for (QRadioButton *button : {radioTokenActionInsert, radioTokenActionIsolate,
                               radioTokenActionCopy, radioTokenActionCut, radioTokenActionDelete})
    actionBox->addWidget(button);

  auto *parsing = new QGroupBox(tr("Parsing"), this);
  auto *parsingBox = new QFormLayout(parsing);
  // Puts each caption above its field, which suits the narrow window.
  parsingBox->setRowWrapPolicy(QFormLayout::WrapAllRows);
  parsingBox->addRow(tr("Token Instance"), spinTokenInstance);
  parsingBox->addRow(tr("Delimiter"), txtDelimiter);

  auto *box = new QVBoxLayout(this);
  box->addWidget(actions);
  box->addWidget(parsing);
  box->addWidget(chkMatchCase);
  box->addStretch(1);
  box->addLayout(ButtonRow());

  // Token numbers are 0-based, from 0 up to one billion.
  spinTokenInstance->SetMinValue(0);
  spinTokenInstance->SetMaxValue(1000000000);
  spinTokenInstance->SetValue(0);
  radioTokenActionInsert->setChecked(true);
  // txtDelimiter is created before the spin, which would put it first in the Tab order. This call
  // makes Tab follow the form rows, spin first.
  setTabOrder(spinTokenInstance, txtDelimiter);
}

// Each of the five actions maps to its own button. The nullptr after the switch is reached only
// for a value outside the enumeration.
QRadioButton *TfrmToken::ActionButton(TTokenAction aAction) const {
  switch (aAction) {
  case taInsert:
    return radioTokenActionInsert;
  case taIsolate:
    return radioTokenActionIsolate;
  case taCopy:
    return radioTokenActionCopy;
  case taCut:
    return radioTokenActionCut;
  case taDelete:
    return radioTokenActionDelete;
  }
  return nullptr;
}

TTokenAction TfrmToken::TokenAction() const {
  // Only the first four actions are tested. taDelete is returned both when its own button is
  // checked and when no button is.
  for (TTokenAction action : {taInsert, taIsolate, taCopy, taCut})
    if (ActionButton(action)->isChecked())
      return action;
  return taDelete;
}

void TfrmToken::SetTokenAction(TTokenAction value) {
  // An unknown value gives no button, and the current selection stays.
  if (QRadioButton *button = ActionButton(value))
    button->setChecked(true);
}

QString TfrmToken::Delimiter() const {
  return txtDelimiter->text();
}
void TfrmToken::SetDelimiter(const QString &value) {
  txtDelimiter->setText(value);
}
// The spin's value as it stands: a 0-based token number.
qint32 TfrmToken::TokenNumber() const {
  return spinTokenInstance->Value();
}
void TfrmToken::SetTokenNumber(qint32 value) {
  spinTokenInstance->SetValue(value);
}
bool TfrmToken::MatchCase() const {
  return chkMatchCase->isChecked();
}
void TfrmToken::SetMatchCase(bool value) {
  chkMatchCase->setChecked(value);
}
