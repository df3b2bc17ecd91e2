// SPDX-License-Identifier: MIT
#include "dialogs/frminputstringunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmInputString::TfrmInputString(QWidget *parent)
    : TPromptDialog(parent, QSize(170, 114), TBorder::Fixed, false),
      lblPrompt(new QLabel(tr("Enter Value:"), this)), txtValue(new QLineEdit(this)),
      chkMatchCase(new QCheckBox(tr("Match Case"), this)) {
  lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
  txtValue->setObjectName(QStringLiteral("txtValue"));
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
  okButton()->setObjectName(QStringLiteral("cmdok"));
  cancelButton()->setObjectName(QStringLiteral("cmdcancel"));
  lblPrompt->setBuddy(txtValue);

  auto *box = new QVBoxLayout(this);
  box->addWidget(lblPrompt);
  box->addWidget(txtValue);
  box->addWidget(chkMatchCase);
  box->addStretch(1);
  box->addLayout(buttonRow());

  setTabOrder(txtValue, chkMatchCase);
  setTabOrder(chkMatchCase, okButton());
  setTabOrder(okButton(), cancelButton());
}

bool TfrmInputString::tagShowMatchCase() const {
  return !chkMatchCase->isHidden();
}
void TfrmInputString::setTagShowMatchCase(bool show) {
  chkMatchCase->setVisible(show);
}
bool TfrmInputString::tagMatchCase() const {
  return chkMatchCase->isChecked();
}
void TfrmInputString::setTagMatchCase(bool matchCase) {
  chkMatchCase->setChecked(matchCase);
}
QString TfrmInputString::tagPrompt() const {
  return lblPrompt->text();
}
void TfrmInputString::setTagPrompt(const QString &prompt) {
  lblPrompt->setText(prompt);
}
QString TfrmInputString::tagValue() const {
  return txtValue->text();
}
void TfrmInputString::setTagValue(const QString &value) {
  txtValue->setText(value);
}
