// SPDX-License-Identifier: MIT
#include "dialogs/frminputlistunit.h"

#include "dialogs/memofield.h"
#include "engine/textprimitives.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

TfrmInputList::TfrmInputList(QWidget *parent)
    : TPromptDialog(parent, QSize(265, 349), TBorder::Sizeable, true),
      Label1(new QLabel(tr("Enter Data:"), this)), memoItems(new TMemoField(this)) {
  setWindowTitle(tr("Enter Data"));
  Label1->setObjectName(QStringLiteral("Label1"));
  memoItems->setObjectName(QStringLiteral("memoItems"));
  okButton()->setObjectName(QStringLiteral("cmdOk"));
  cancelButton()->setObjectName(QStringLiteral("cmdCancel"));
  Label1->setWordWrap(true);
  Label1->setBuddy(memoItems);
  memoItems->setLineWrapMode(QPlainTextEdit::NoWrap);
  memoItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memoItems->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto *box = new QVBoxLayout(this);
  box->addWidget(Label1);
  box->addWidget(memoItems, 1);
  box->addLayout(buttonRow());

  setTabOrder(memoItems, okButton());
  setTabOrder(okButton(), cancelButton());
}

QStringList TfrmInputList::tagItems() const {
  return memoItems->Lines();
}

void TfrmInputList::setTagItems(const QStringList &items) {
  memoItems->SetLines(items);
}

QString TfrmInputList::tagItemText() const {
  return LinesToText(tagItems());
}
void TfrmInputList::setTagItemText(const QString &text) {
  setTagItems(TextToLines(text));
}
QString TfrmInputList::tagCaption() const {
  return Label1->text();
}
void TfrmInputList::setTagCaption(const QString &caption) {
  Label1->setText(caption);
}
