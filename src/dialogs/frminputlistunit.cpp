// SPDX-License-Identifier: MIT
#include "dialogs/frminputlistunit.h"

#include "dialogs/memofield.h"
#include "engine/textprimitives.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

// Sizeable border, and the memo's stretch factor gives it all extra height when the dialog is
// resized. With wrapping off, long lines scroll sideways, and both scroll bars are always shown.
TfrmInputList::TfrmInputList(QWidget *parent)
    : TPromptDialog(parent, QSize(265, 349), TBorder::Sizeable, true),
      fLabel1(new QLabel(tr("Enter Data:"), this)), memoItems(new TMemoField(this)) {
  setWindowTitle(tr("Enter Data"));
  fLabel1->setObjectName(QStringLiteral("Label1"));
  memoItems->setObjectName(QStringLiteral("memoItems"));
  OkButton()->setObjectName(QStringLiteral("cmdOk"));
  CancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  fLabel1->setWordWrap(true);
  fLabel1->setBuddy(memoItems);
  memoItems->setLineWrapMode(QPlainTextEdit::NoWrap);
  memoItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memoItems->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto *box = new QVBoxLayout(this);
  box->addWidget(fLabel1);
  box->addWidget(memoItems, 1);
  box->addLayout(ButtonRow());

  setTabOrder(memoItems, OkButton());
  setTabOrder(OkButton(), CancelButton());
}

QStringList TfrmInputList::tagItems() const {
  return memoItems->Lines();
}

void TfrmInputList::SetTagItems(const QStringList &items) {
  memoItems->SetLines(items);
}

// Round trip example: SetTagItemText("a\nb") stores the lines ["a", "b"], and tagItemText then
// returns "a\r\nb\r\n".
QString TfrmInputList::tagItemText() const {
  return LinesToText(tagItems());
}
void TfrmInputList::SetTagItemText(const QString &text) {
  SetTagItems(TextToLines(text));
}
QString TfrmInputList::tagCaption() const {
  return fLabel1->text();
}
void TfrmInputList::SetTagCaption(const QString &caption) {
  fLabel1->setText(caption);
}
