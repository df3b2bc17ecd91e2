// SPDX-License-Identifier: MIT
#include "dialogs/frmparseunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Builds the "Parse" dialog: a delimiter field in its own box, then a "Behavior" box holding the
// quote-aware check box beside the four delimiter-action buttons. ActionButtons fixes the order of
// those buttons, and both action tags use it, so an action value is a button's index in that list.
// The tags read and write the widgets directly, and Discard starts selected.
TfrmParse::TfrmParse(QWidget *parent)
    : TPromptDialog(parent, QSize(353, 216), TBorder::Fixed, false),
      txtdelimiter(new QLineEdit(this)),
      chkQuoteAware(new QCheckBox(tr("Quote-Aware Parser"), this)),
      radioDelimiterActionDiscard(new QRadioButton(tr("Discard Delimiter"), this)),
      radioDelimiterActionKeepTop(new QRadioButton(tr("Keep on top line"), this)),
      radioDelimiterActionMoveBottom(new QRadioButton(tr("Move to bottom line"), this)),
      radioDelimiterActionOwnLine(new QRadioButton(tr("Creates its own line"), this)) {
  setWindowTitle(tr("Parse"));
  // Adds minimise and maximise buttons to the base dialog's window flags.
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  txtdelimiter->setObjectName(QStringLiteral("txtdelimiter"));
  chkQuoteAware->setObjectName(QStringLiteral("chkQuoteAware"));
  radioDelimiterActionDiscard->setObjectName(QStringLiteral("radioDelimiterActionDiscard"));
  radioDelimiterActionKeepTop->setObjectName(QStringLiteral("radioDelimiterActionKeepTop"));
  radioDelimiterActionMoveBottom->setObjectName(QStringLiteral("radioDelimiterActionMoveBottom"));
  radioDelimiterActionOwnLine->setObjectName(QStringLiteral("radioDelimiterActionOwnLine"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));

  auto *delimiterGroup = new QGroupBox(tr("Delimiter"), this);
  auto *delimiterBox = new QVBoxLayout(delimiterGroup);
  delimiterBox->addWidget(txtdelimiter);

  auto *actionGroup = new QGroupBox(tr("Delimiter Action"), this);
  auto *actionBox = new QVBoxLayout(actionGroup);
  // The buttons move into the action box here, which makes them exclusive with one another.
  for (QRadioButton *button : ActionButtons())
    actionBox->addWidget(button);

  auto *behaviorGroup = new QGroupBox(tr("Behavior"), this);
  auto *behaviorBox = new QHBoxLayout(behaviorGroup);
  // The check box stays at the top, and the action box takes the spare width.
  behaviorBox->addWidget(chkQuoteAware, 0, Qt::AlignTop);
  behaviorBox->addWidget(actionGroup, 1);

  auto *box = new QVBoxLayout(this);
  box->addWidget(delimiterGroup);
  box->addWidget(behaviorGroup);
  box->addStretch(1);
  box->addLayout(ButtonRow());

  radioDelimiterActionDiscard->setChecked(true);
  setTabOrder(txtdelimiter, chkQuoteAware);
}

QList<QRadioButton *> TfrmParse::ActionButtons() const {
  return {radioDelimiterActionDiscard, radioDelimiterActionKeepTop, radioDelimiterActionMoveBottom,
          radioDelimiterActionOwnLine};
}

QString TfrmParse::tagDelimiter() const {
  return txtdelimiter->text();
}
void TfrmParse::SetTagDelimiter(const QString &delimiter) {
  txtdelimiter->setText(delimiter);
}
bool TfrmParse::tagQuoteAware() const {
  return chkQuoteAware->isChecked();
}
void TfrmParse::SetTagQuoteAware(bool quoteAware) {
  chkQuoteAware->setChecked(quoteAware);
}

qint32 TfrmParse::tagDelimiterAction() const {
  const QList<QRadioButton *> buttons = ActionButtons();
  // The first checked index is returned; for example, with "Move to bottom line" checked the loop
  // stops at 2.
  for (qint32 action = 0; action < buttons.size(); ++action) {
    if (buttons[action]->isChecked())
      return action;
  }
  return 0;
}

void TfrmParse::SetTagDelimiterAction(qint32 aAction) {
  const QList<QRadioButton *> buttons = ActionButtons();
  for (QRadioButton *button : buttons) {
    // Exclusive buttons refuse to be cleared by hand.
    button->setAutoExclusive(false);
    button->setChecked(false);
    // Exclusivity is restored at once, so a later click by the user still unchecks the other
    // buttons.
    button->setAutoExclusive(true);
  }
  // For example, 3 selects "Creates its own line", while -1 or 4 matches no button.
  if (aAction >= 0 && aAction < buttons.size())
    buttons[aAction]->setChecked(true);
}
