// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

/// A multi-line text field that hands back exactly the text it was given.
///
/// QPlainTextEdit::toPlainText() turns a no-break space into a space and U+2028, U+2029, U+FDD0
/// and U+FDD1 into line breaks, and inserting text breaks the block at U+2029, U+FDD0, U+FDD1 and
/// CR as well as at LF. This field keeps one block per line (LF is its only line break) and
/// shows every other character that the document would turn into structure (CR, U+2028, U+2029,
/// U+FDD0, U+FDD1) as a placeholder glyph that remembers the code unit it stands for, so
/// ExactText() == the text given to SetExactText() for any text, untouched lines included.
/// (Text typed right after a placeholder takes its character format, so a U+FFFD typed at that
/// very place would come back as the remembered code unit; any other typed text comes back as
/// typed.)
///
/// A line break inside a block (U+2028, which the document draws as a line break and which
/// Shift+Return types) ends a line too. Texts of many lines are loaded kLinesPerBlock lines to a
/// block, joined by U+2028: the document's cost grows with its blocks, and the view lays out
/// only the blocks it shows, so a long text opens fast and reads back line for line. Each
/// block's user state holds the number of line breaks inside it.
///
/// Tab: in a dialog field (TTabKey::MovesFocus) Tab and Shift+Tab move the focus and Ctrl+Tab
/// inserts a tab; in an editor's main text (TTabKey::Inserts) Tab inserts a tab.
class TMemoField : public QPlainTextEdit {
  Q_OBJECT

public:
  enum class TTabKey { MovesFocus, Inserts };

  explicit TMemoField(QWidget *parent = nullptr, TTabKey tabKey = TTabKey::MovesFocus);

  /// The text, lines joined by LF, exactly as given and edited.
  QString ExactText() const;
  /// Replaces the content; LF starts a new line, every other code unit is kept as it is.
  void SetExactText(const QString &text);

  /// The field's lines: a final line break starts no extra line, an empty field has none.
  QStringList Lines() const;
  /// Replaces the content by these lines (a last empty line keeps its own line break).
  void SetLines(const QStringList &lines);
  /// The number of lines Lines() returns, without reading them.
  qint32 LineCount() const;

  /// Texts of more lines than this are loaded kLinesPerBlock lines to a block.
  static constexpr qsizetype kGroupedFrom = 16384;
  static constexpr qint32 kLinesPerBlock = 64;

  /// The glyph shown for a code unit the document cannot hold inside a line.
  static constexpr char16_t kPlaceholder = u'\uFFFD';

Q_SIGNALS:
  /// The text changed and LineCount() tells its new number of lines.
  void LinesChanged();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  QString BlockText(const class QTextBlock &block) const;
  /// Counts the line breaks inside the blocks that hold the document positions from .. to.
  void CountBreaks(int from, int to);
  /// Gives each block the view has not laid out its number of lines.
  void EstimateLines();

  /// False while no block holds a line break of its own: every block is one line.
  bool fBreaksInBlocks = false;
  /// True while SetExactText puts a text in.
  bool fLoading = false;
};
