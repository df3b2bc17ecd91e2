// SPDX-License-Identifier: MIT
#include "dialogs/frmparseunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

Tfrmparse::Tfrmparse(QWidget *parent)
    : TPromptDialog(parent, QSize(353, 216), TBorder::Fixed, false),
      txtdelimiter(new QLineEdit(this)),
      chkQuoteAware(new QCheckBox(tr("Quote-Aware Parser"), this)),
      radioDelimiterActionDiscard(new QRadioButton(tr("Discard Delimiter"), this)),
      radioDelimiterActionKeepTop(new QRadioButton(tr("Keep on top line"), this)),
      radioDelimiterActionMoveBottom(new QRadioButton(tr("Move to bottom line"), this)),
      radioDelimiterActionOwnLine(new QRadioButton(tr("Creates its own line"), this)) {
  setWindowTitle(tr("Parse"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  txtdelimiter->setObjectName(QStringLiteral("txtdelimiter"));
  chkQuoteAware->setObjectName(QStringLiteral("chkQuoteAware"));
  radioDelimiterActionDiscard->setObjectName(QStringLiteral("radioDelimiterActionDiscard"));
  radioDelimiterActionKeepTop->setObjectName(QStringLiteral("radioDelimiterActionKeepTop"));
  radioDelimiterActionMoveBottom->setObjectName(QStringLiteral("radioDelimiterActionMoveBottom"));
  radioDelimiterActionOwnLine->setObjectName(QStringLiteral("radioDelimiterActionOwnLine"));
  okButton()->setObjectName(QStringLiteral("cmdOk"));
  cancelButton()->setObjectName(QStringLiteral("cmdCancel"));

  auto *delimiterGroup = new QGroupBox(tr("Delimiter"), this);
  auto *delimiterBox = new QVBoxLayout(delimiterGroup);
  delimiterBox->addWidget(txtdelimiter);

  auto *actionGroup = new QGroupBox(tr("Delimiter Action"), this);
  auto *actionBox = new QVBoxLayout(actionGroup);
  for (QRadioButton *button : ActionButtons())
    actionBox->addWidget(button);

  auto *behaviorGroup = new QGroupBox(tr("Behavior"), this);
  auto *behaviorBox = new QHBoxLayout(behaviorGroup);
  behaviorBox->addWidget(chkQuoteAware, 0, Qt::AlignTop);
  behaviorBox->addWidget(actionGroup, 1);

  auto *box = new QVBoxLayout(this);
  box->addWidget(delimiterGroup);
  box->addWidget(behaviorGroup);
  box->addStretch(1);
  box->addLayout(buttonRow());

  radioDelimiterActionDiscard->setChecked(true);
  setTabOrder(txtdelimiter, chkQuoteAware);
}

QList<QRadioButton *> Tfrmparse::ActionButtons() const {
  return {radioDelimiterActionDiscard, radioDelimiterActionKeepTop, radioDelimiterActionMoveBottom,
          radioDelimiterActionOwnLine};
}

QString Tfrmparse::tagDelimiter() const {
  return txtdelimiter->text();
}
void Tfrmparse::setTagDelimiter(const QString &delimiter) {
  txtdelimiter->setText(delimiter);
}
bool Tfrmparse::tagQuoteAware() const {
  return chkQuoteAware->isChecked();
}
void Tfrmparse::setTagQuoteAware(bool quoteAware) {
  chkQuoteAware->setChecked(quoteAware);
}

qint32 Tfrmparse::tagDelimiterAction() const {
  const QList<QRadioButton *> buttons = ActionButtons();
  for (qint32 action = 0; action < buttons.size(); ++action) {
    if (buttons[action]->isChecked())
      return action;
  }
  return 0;
}

void Tfrmparse::setTagDelimiterAction(qint32 action) {
  const QList<QRadioButton *> buttons = ActionButtons();
  for (QRadioButton *button : buttons) {
    // Exclusive buttons refuse to be cleared by hand.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
  }
  if (action >= 0 && action < buttons.size())
    buttons[action]->setChecked(true);
}
