// SPDX-License-Identifier: MIT
#include "dialogs/frminputlistunit.h"

#include "engine/textprimitives.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmInputList::TfrmInputList(QWidget *parent)
    : TPromptDialog(parent, QSize(265, 349), TBorder::Sizeable, true),
      Label1(new QLabel(tr("Enter Data:"), this)), memoItems(new QPlainTextEdit(this)) {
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
  memoItems->setTabChangesFocus(true);

  auto *box = new QVBoxLayout(this);
  box->addWidget(Label1);
  box->addWidget(memoItems, 1);
  box->addLayout(buttonRow());

  setTabOrder(memoItems, okButton());
  setTabOrder(okButton(), cancelButton());
}

QStringList TfrmInputList::tagItems() const {
  return TextToLines(memoItems->toPlainText());
}

void TfrmInputList::setTagItems(const QStringList &items) {
  QString text = items.join(u'\n');
  // A last empty line needs its own line break to survive the round trip through the field.
  if (!items.isEmpty() && items.last().isEmpty())
    text += u'\n';
  memoItems->setPlainText(text);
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
