// SPDX-License-Identifier: MIT
#include "dialogs/frminputnumberunit.h"

#include "dialogs/spineditunit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

// The caption wraps, and its minimum height reserves two lines even for a one-line prompt. The
// spin field follows it directly, then the buttons.
TfrmInputNumber::TfrmInputNumber(QWidget *parent)
    : TPromptDialog(parent, QSize(168, 113), TBorder::Fixed, true),
      lblCaption(new QLabel(tr("Enter Value:"), this)), spinValue(new TSpinEdit(this)) {
  lblCaption->setObjectName(QStringLiteral("lblCaption"));
  spinValue->setObjectName(QStringLiteral("spinValue"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  lblCaption->setWordWrap(true);
  lblCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblCaption->setMinimumHeight(2 * lblCaption->fontMetrics().lineSpacing());
  lblCaption->setBuddy(spinValue);

  auto *box = new QVBoxLayout(this);
  box->addWidget(lblCaption);
  box->addWidget(spinValue);
  box->addStretch(1);
  box->addLayout(ButtonRow());

  setTabOrder(spinValue, OkButton());
  setTabOrder(OkButton(), CancelButton());
}

qint32 TfrmInputNumber::tagValue() const {
  return spinValue->Value();
}
void TfrmInputNumber::SetTagValue(qint32 value) {
  spinValue->SetValue(value);
}
qint32 TfrmInputNumber::tagMinValue() const {
  return spinValue->MinValue();
}
qint32 TfrmInputNumber::tagMaxValue() const {
  return spinValue->MaxValue();
}
QString TfrmInputNumber::tagText() const {
  return lblCaption->text();
}
void TfrmInputNumber::SetTagText(const QString &text) {
  lblCaption->setText(text);
}

// The bound is kept in fMinValue as well as in the spin field. CheckInput tests against these
// stored copies, not against the spin field's limits.
void TfrmInputNumber::SetTagMinValue(qint32 value) {
  fMinValue = value;
  spinValue->SetMinValue(value);
}

void TfrmInputNumber::SetTagMaxValue(qint32 value) {
  fMaxValue = value;
  spinValue->SetMaxValue(value);
}

QString TfrmInputNumber::RangeMessage(qint32 min, qint32 max) {
  return tr("Value must be between %1 and %2").arg(min).arg(max);
}

// Example: after SetTagMinValue(1) and SetTagMaxValue(10), a value of 12 shows "Value must be
// between 1 and 10". The method then returns false so the dialog stays open.
bool TfrmInputNumber::CheckInput() {
  const qint32 value = spinValue->Value();
  if (fMinValue <= value && value <= fMaxValue)
    return true;
  ShowDialogMessage(this, RangeMessage(fMinValue, fMaxValue));
  return false;
}
