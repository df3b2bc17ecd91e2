// SPDX-License-Identifier: MIT
#include "dialogs/memofield.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

/// The character format property holding the code unit a placeholder stands for.
constexpr int kOriginalUnit = QTextFormat::UserProperty + 1;

/// Whether the document would turn this code unit into a block break or a line separator.
bool NeedsPlaceholder(QChar unit) {
  switch (unit.unicode()) {
  case u'\r':
  case 0x2028:
  case 0x2029:
  case 0xFDD0:
  case 0xFDD1:
    return true;
  default:
    return false;
  }
}

} // namespace

TMemoField::TMemoField(QWidget *parent, TTabKey tabKey) : QPlainTextEdit(parent) {
  setTabChangesFocus(tabKey == TTabKey::MovesFocus);
}

void TMemoField::SetExactText(const QString &text) {
  QString shown = text;
  QList<qsizetype> substituted;
  for (qsizetype k = 0; k < shown.size(); ++k) {
    if (NeedsPlaceholder(shown[k])) {
      substituted.append(k);
      shown[k] = QChar(kPlaceholder);
    }
  }
  setPlainText(shown);
  if (substituted.isEmpty())
    return;
  // LF is the only block break left, so a document position is an index into the text. The
  // marks are not edits the user can undo.
  QTextDocument *document = this->document();
  document->setUndoRedoEnabled(false);
  QTextCursor cursor(document);
  for (const qsizetype k : substituted) {
    QTextCharFormat format;
    format.setProperty(kOriginalUnit, int(text[k].unicode()));
    cursor.setPosition(int(k));
    cursor.setPosition(int(k) + 1, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
  }
  document->setUndoRedoEnabled(true);
  document->setModified(false);
}

QString TMemoField::BlockText(const QTextBlock &block) const {
  QString text = block.text();
  if (!text.contains(QChar(kPlaceholder)))
    return text;
  // Only placeholders carrying the remembered code unit map back; the user's own stay.
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QVariant original = fragment.charFormat().property(kOriginalUnit);
    if (!original.isValid())
      continue;
    const qsizetype start = fragment.position() - block.position();
    for (qsizetype k = start; k < start + fragment.length(); ++k) {
      if (text[k] == QChar(kPlaceholder))
        text[k] = QChar(char16_t(original.toInt()));
    }
  }
  return text;
}

QString TMemoField::ExactText() const {
  QString text;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin())
      text += u'\n';
    text += BlockText(block);
  }
  return text;
}

QStringList TMemoField::Lines() const {
  QStringList lines;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    lines.append(BlockText(block));
  // The empty block after a final line break (or of an empty field) is no line.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

void TMemoField::SetLines(const QStringList &lines) {
  QString text = lines.join(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    text += u'\n';
  SetExactText(text);
}

void TMemoField::keyPressEvent(QKeyEvent *event) {
  if (tabChangesFocus() && event->key() == Qt::Key_Tab &&
      event->modifiers() == Qt::ControlModifier) {
    insertPlainText(QStringLiteral("\t"));
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}
