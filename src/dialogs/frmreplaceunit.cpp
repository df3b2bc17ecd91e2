// SPDX-License-Identifier: MIT
#include "dialogs/frmreplaceunit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the "Replace" prompt: a search field and a replacement field, each under its own label,
// then a "Match Case" check box above the button row. The tag getters and setters read and write
// these three widgets directly, so the text comes back exactly as typed, with no trimming. Tab
// order runs from the search field to the replacement field, then to the check box, OK and Cancel.
TfrmReplace::TfrmReplace(QWidget *parent)
    : TPromptDialog(parent, QSize(170, 170), TBorder::Fixed, false),
      txtsearchfor(new QLineEdit(this)), txtreplacewith(new QLineEdit(this)),
      chkMatchCase(new QCheckBox(tr("Match Case"), this)) {
  setWindowTitle(tr("Replace"));
  txtsearchfor->setObjectName(QStringLiteral("txtsearchfor"));
  txtreplacewith->setObjectName(QStringLiteral("txtreplacewith"));
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));

  auto *searchLabel = new QLabel(tr("Search for:"), this);
  searchLabel->setBuddy(txtsearchfor);
  auto *replaceLabel = new QLabel(tr("Replace with:"), this);
  replaceLabel->setBuddy(txtreplacewith);

  auto *box = new QVBoxLayout(this);
  box->addWidget(searchLabel);
  box->addWidget(txtsearchfor);
  box->addWidget(replaceLabel);
  box->addWidget(txtreplacewith);
  box->addWidget(chkMatchCase);
  // The stretch takes any extra height, which keeps the button row at the bottom.
  box->addStretch(1);
  box->addLayout(ButtonRow());

  setTabOrder(txtsearchfor, txtreplacewith);
  setTabOrder(txtreplacewith, chkMatchCase);
  setTabOrder(chkMatchCase, OkButton());
  setTabOrder(OkButton(), CancelButton());
}

QString TfrmReplace::tagSearchFor() const {
  return txtsearchfor->text();
}
void TfrmReplace::SetTagSearchFor(const QString &value) {
  txtsearchfor->setText(value);
}
QString TfrmReplace::tagReplaceWith() const {
  return txtreplacewith->text();
}
void TfrmReplace::SetTagReplaceWith(const QString &value) {
  txtreplacewith->setText(value);
}
bool TfrmReplace::tagMatchCase() const {
  return chkMatchCase->isChecked();
}
void TfrmReplace::SetTagMatchCase(bool value) {
  chkMatchCase->setChecked(value);
}
