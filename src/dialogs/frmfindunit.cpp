// SPDX-License-Identifier: MIT
#include "dialogs/frmfindunit.h"

#include "common/error.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The OK button is relabelled "&Find", and the label's buddy makes its &w mnemonic focus the text
// field. Tab then moves through the field, both checkboxes, Find and Cancel.
TfrmFind::TfrmFind(QWidget *parent)
    : TPromptDialog(parent, QSize(260, 130), TBorder::Fixed, false),
      lblText(new QLabel(tr("Find &what:"), this)), txtText(new QLineEdit(this)),
      chkRegularExpression(new QCheckBox(tr("&Regular expression"), this)),
      chkMatchCase(new QCheckBox(tr("Match &case"), this)) {
  setWindowTitle(tr("Find"));
  lblText->setObjectName(QStringLiteral("lblText"));
  txtText->setObjectName(QStringLiteral("txtText"));
  chkRegularExpression->setObjectName(QStringLiteral("chkRegularExpression"));
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  OkButton()->setText(tr("&Find"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  lblText->setBuddy(txtText);

  auto *box = new QVBoxLayout(this);
  box->addWidget(lblText);
  box->addWidget(txtText);
  box->addWidget(chkRegularExpression);
  box->addWidget(chkMatchCase);
  box->addStretch(1);
  box->addLayout(ButtonRow());

  setTabOrder(txtText, chkRegularExpression);
  setTabOrder(chkRegularExpression, chkMatchCase);
  setTabOrder(chkMatchCase, OkButton());
  setTabOrder(OkButton(), CancelButton());
}

TFindQuery TfrmFind::tagQuery() const {
  return TFindQuery{txtText->text(), chkRegularExpression->isChecked(), chkMatchCase->isChecked()};
}

// Selecting all after setText means the first key typed replaces the previous query.
void TfrmFind::SetTagQuery(const TFindQuery &query) {
  txtText->setText(query.text);
  txtText->selectAll();
  chkRegularExpression->setChecked(query.regularExpression);
  chkMatchCase->setChecked(query.matchCase);
}

// The TLineFinder is built and thrown away only to see whether the query raises TError. On failure
// the message is shown, focus goes back to the field, and false keeps the dialog open.
bool TfrmFind::CheckInput() {
  try {
    TLineFinder finder(tagQuery());
  } catch (const TError &error) {
    ShowDialogMessage(this, error.Message());
    txtText->setFocus();
    return false;
  }
  return true;
}
