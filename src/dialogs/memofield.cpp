// SPDX-License-Identifier: MIT
#include "dialogs/memofield.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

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

/// A line break inside a block: the document draws it as one.
constexpr char16_t kLineBreak = u'\u2028';

} // namespace

TMemoField::TMemoField(QWidget *parent, TTabKey tabKey) : QPlainTextEdit(parent) {
  setTabChangesFocus(tabKey == TTabKey::MovesFocus);
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int from, int, int inserted) { CountBreaks(from, from + inserted); });
  // The layout forgets the lines of the blocks it has not laid out whenever it starts again.
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
          [this] { EstimateLines(); });
}

void TMemoField::SetExactText(const QString &text) {
  const bool grouped = text.count(u'\n') >= kGroupedFrom;
  QString shown = text;
  QList<qsizetype> substituted;
  char16_t *units = reinterpret_cast<char16_t *>(shown.data());
  qint32 linesInBlock = 0;
  for (qsizetype k = 0; k < shown.size(); ++k) {
    if (NeedsPlaceholder(QChar(units[k]))) {
      substituted.append(k);
      units[k] = kPlaceholder;
    } else if (units[k] == u'\n') {
      // Every kLinesPerBlock-th line break ends a block, the others stay inside it.
      if (grouped && ++linesInBlock < kLinesPerBlock)
        units[k] = kLineBreak;
      else
        linesInBlock = 0;
    }
  }
  QTextDocument *document = this->document();
  {
    // The lines are counted once the text is in, not at each step of putting it in.
    const QScopedValueRollback loading(fLoading, true);
    setPlainText(shown);
    // LF and U+2028 are the only line breaks left, so a document position is an index into the
    // text. The marks are not edits the user can undo.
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
  CountBreaks(0, document->characterCount());
}

void TMemoField::CountBreaks(int from, int to) {
  if (fLoading)
    return;
  const QTextDocument *document = this->document();
  const QTextBlock last = document->findBlock(to);
  bool found = false;
  for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next()) {
    const int breaks = int(block.text().count(QChar(kLineBreak)));
    block.setUserState(breaks);
    found = found || breaks > 0;
    if (block == last)
      break;
  }
  // A change over the whole text tells whether any block still holds a break.
  const bool whole = from == 0 && to >= document->characterCount() - 1;
  fBreaksInBlocks = found || (fBreaksInBlocks && !whole);
  EstimateLines();
  Q_EMIT LinesChanged();
}

void TMemoField::EstimateLines() {
  if (fLoading || !fBreaksInBlocks)
    return;
  // The view sizes its scroll range by the lines of each block and counts one for a block it
  // has not laid out yet: it is told the block's own number instead (a layout finds the same
  // number without wrapping, and its own with).
  QTextDocument *document = this->document();
  bool told = false;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const int lines = std::max(block.userState(), 0) + 1;
    if (block.lineCount() != lines && block.layout()->lineCount() == 0) {
      block.setLineCount(lines);
      told = true;
    }
  }
  if (told) {
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    Q_EMIT layout->documentSizeChanged(layout->documentSize());
  }
}

QString TMemoField::BlockText(const QTextBlock &block) const {
  // Breaks inside the block first: a placeholder may stand for a U+2028 of the text itself.
  QString text = block.text().replace(QChar(kLineBreak), u'\n');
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
  lines.reserve(LineCount() + 1);
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const QString text = BlockText(block);
    if (text.contains(u'\n'))
      lines.append(text.split(u'\n'));
    else
      lines.append(text);
  }
  // The empty line after a final line break (or of an empty field) is no line.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

qint32 TMemoField::LineCount() const {
  const QTextDocument *document = this->document();
  qint32 lines = document->blockCount();
  if (fBreaksInBlocks) {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
      lines += std::max(block.userState(), 0);
  }
  // The empty line after a final line break (or of an empty field) is no line.
  const QString last = document->lastBlock().text();
  if (last.isEmpty() || last.endsWith(QChar(kLineBreak)))
    --lines;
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
