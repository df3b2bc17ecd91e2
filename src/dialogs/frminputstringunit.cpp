// SPDX-License-Identifier: MIT
#include "dialogs/frminputstringunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds a fixed-size prompt with a label, a one-line field and a "Match Case" check box, placed
// above the base dialog's button row. Each tag getter and setter reads or writes its widget
// directly. Nothing is cached, so a tag read after the dialog closes returns whatever the user
// left in the control.
TfrmInputString::TfrmInputString(QWidget *parent)
    : TPromptDialog(parent, QSize(170, 114), TBorder::Fixed, false),
      lblPrompt(new QLabel(tr("Enter Value:"), this)), txtValue(new QLineEdit(this)),
      chkMatchCase(new QCheckBox(tr("Match Case"), this)) {
  lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
  txtValue->setObjectName(QStringLiteral("txtValue"));
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
  OkButton()->setObjectName(QStringLiteral("cmdok"));
  CancelButton()->setObjectName(QStringLiteral("cmdcancel"));
  lblPrompt->setBuddy(txtValue);

  auto *box = new QVBoxLayout(this);
  box->addWidget(lblPrompt);
  box->addWidget(txtValue);
  box->addWidget(chkMatchCase);
  box->addStretch(1);
  box->addLayout(ButtonRow());

  // Tab order runs from the field to the check box, then to OK, then to Cancel.
  setTabOrder(txtValue, chkMatchCase);
  setTabOrder(chkMatchCase, OkButton());
  setTabOrder(OkButton(), CancelButton());
}

bool TfrmInputString::tagShowMatchCase() const {
  // isHidden reads the widget's own hidden flag, so the answer is right before the dialog is
  // shown. isVisible would still be false at that point.
  return !chkMatchCase->isHidden();
}
void TfrmInputString::SetTagShowMatchCase(bool show) {
  chkMatchCase->setVisible(show);
}
bool TfrmInputString::tagMatchCase() const {
  return chkMatchCase->isChecked();
}
void TfrmInputString::SetTagMatchCase(bool matchCase) {
  chkMatchCase->setChecked(matchCase);
}
QString TfrmInputString::tagPrompt() const {
  return lblPrompt->text();
}
void TfrmInputString::SetTagPrompt(const QString &prompt) {
  lblPrompt->setText(prompt);
}
QString TfrmInputString::tagValue() const {
  return txtValue->text();
}
void TfrmInputString::SetTagValue(const QString &value) {
  txtValue->setText(value);
}
