// SPDX-License-Identifier: MIT
#include "dialogs/frminputdelimiterunit.h"

#include "dialogs/spineditunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The labels' buddies let each label's mnemonic focus its field.
TfrmInputDelimiter::TfrmInputDelimiter(QWidget *parent)
    : TPromptDialog(parent, QSize(165, 167), TBorder::Fixed, false),
      lblPrompt(new QLabel(tr("Symbol"), this)), txtValue(new QLineEdit(this)),
      fLabel2(new QLabel(tr("Instance"), this)), spininstance(new TSpinEdit(this)),
      chkMatchCase(new QCheckBox(tr("Match Case"), this)) {
  setWindowTitle(tr("Align Symbols"));
  lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
  txtValue->setObjectName(QStringLiteral("txtValue"));
  fLabel2->setObjectName(QStringLiteral("Label2"));
  spininstance->setObjectName(QStringLiteral("spininstance"));
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  lblPrompt->setBuddy(txtValue);
  fLabel2->setBuddy(spininstance);

  // The instance field accepts 1 to 1000000000 and starts at 1.
  spininstance->SetMinValue(1);
  spininstance->SetMaxValue(1000000000);
  spininstance->SetValue(1);

  auto *box = new QVBoxLayout(this);
  box->addWidget(lblPrompt);
  box->addWidget(txtValue);
  box->addWidget(fLabel2);
  box->addWidget(spininstance);
  box->addWidget(chkMatchCase);
  box->addStretch(1);
  box->addLayout(ButtonRow());

  // This tab order visits Match Case last, after Cancel, rather than in its place in the layout.
  setTabOrder(txtValue, spininstance);
  setTabOrder(spininstance, OkButton());
  setTabOrder(OkButton(), CancelButton());
  setTabOrder(CancelButton(), chkMatchCase);
}

QString TfrmInputDelimiter::tagValue() const {
  return txtValue->text();
}
void TfrmInputDelimiter::SetTagValue(const QString &value) {
  txtValue->setText(value);
}
qint32 TfrmInputDelimiter::tagInstance() const {
  // The value the field takes once it loses focus, also when Enter confirmed the dialog from
  // inside it: an instance below 1 would select the start of every line.
  return spininstance->CheckValue(spininstance->Value());
}
void TfrmInputDelimiter::SetTagInstance(qint32 instance) {
  spininstance->SetValue(instance);
}
bool TfrmInputDelimiter::tagMatchCase() const {
  return chkMatchCase->isChecked();
}
void TfrmInputDelimiter::SetTagMatchCase(bool matchCase) {
  chkMatchCase->setChecked(matchCase);
}
QString TfrmInputDelimiter::tagPrompt() const {
  return lblPrompt->text();
}
// The label stays the delimiter field's buddy, so a mnemonic in a new prompt still focuses that
// field.
void TfrmInputDelimiter::SetTagPrompt(const QString &prompt) {
  lblPrompt->setText(prompt);
}

// This runs on every showing, not just the first. A reused dialog therefore opens with the
// previous delimiter selected, ready to be typed over.
void TfrmInputDelimiter::showEvent(QShowEvent *event) {
  TPromptDialog::showEvent(event);
  txtValue->setFocus(Qt::OtherFocusReason);
  txtValue->selectAll();
}
