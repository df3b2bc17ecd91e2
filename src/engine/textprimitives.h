// SPDX-License-Identifier: MIT
#pragma once

#include "engine/enginetypes.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Pure text routines shared by the engine operations, the window and the filter.
//
// A character is one UTF-16 code unit; positions are 1-based. The routines that compare take a
// Qt::CaseSensitivity: Qt::CaseInsensitive folds only the ASCII letters. Blank characters are the
// code units U+0000 to U+0020. None of these functions raises an error.

/// The case sensitivity a "match case" choice stands for.
constexpr Qt::CaseSensitivity CaseOf(bool matchCase) {
  return matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

/// The substring from 1-based `start`, at most `count` characters. A start below 1 counts as 1
/// (without shortening the result); a start past the end or a count of 0 or less gives "".
QString ClippedCopy(const QString &s, qint64 start, qint64 count);
/// a..z folded to A..Z; every other character unchanged.
QString AsciiUpperCase(const QString &s);
/// A..Z folded to a..z; every other character unchanged.
QString AsciiLowerCase(const QString &s);
/// AsciiUpperCase in place: a text with no a..z is not touched (nor detached from its copies).
void AsciiUpperCaseInPlace(QString &aText);
/// AsciiLowerCase in place: a text with no A..Z is not touched (nor detached from its copies).
void AsciiLowerCaseInPlace(QString &aText);
/// a..z and A..Z exchanged in place: a text with no ASCII letter is not touched (nor detached).
void AsciiToggleCaseInPlace(QString &aText);
/// True for U+0000..U+0020.
inline bool IsBlankChar(QChar c) {
  return c.unicode() <= 0x20;
}
/// Blanks removed at both ends.
QString TrimBlanks(const QString &s);
/// The text cut down to its code units aFrom .. aTo - 1 (0 <= aFrom <= aTo <= size) where it
/// stands: a text nobody else shares is cut without a copy, a shared one is copied, and one that
/// keeps every unit is not touched.
void SliceInPlace(QString &aText, qsizetype aFrom, qsizetype aTo);
/// TrimBlanks where the text stands (SliceInPlace).
void TrimBlanksInPlace(QString &aText);
/// The code units of all the lines together.
qint64 TotalUnits(const QStringList &lines);
/// True when the text is empty or made only of blanks.
bool IsBlankLine(const QString &s);
/// Exact equality when case-sensitive; equality of the ASCII upper-case forms otherwise.
bool TextsEqual(const QString &a, const QString &b, Qt::CaseSensitivity sensitivity);
/// Whether `sub` occurs in `text` at 1-based position `pos` (which must leave room for it).
bool MatchesAt(const QString &text, qsizetype pos, const QString &sub,
               Qt::CaseSensitivity sensitivity);
/// Finds every occurrence of one text, overlapping ones included, in time linear in the length of
/// the text searched however long the searched-for text is (a Knuth-Morris-Pratt automaton; ASCII
/// letters are folded once when case does not matter). The searched-for text must not be empty.
///
/// The automaton at rest only moves on the searched-for text's first code unit, so the search
/// jumps from one such unit to the next with the toolkit's vectorised character search: a long
/// line that seldom holds that unit is scanned at memory speed, not one step per code unit.
class TTextSearcher {
public:
  TTextSearcher(const QString &sub, Qt::CaseSensitivity sensitivity);

  qsizetype Length() const { return qsizetype(fPattern.size()); }
  /// Feeds the next code unit of a text; `state` starts at 0. True when an occurrence ends here.
  bool Step(qsizetype &state, char16_t c) const;
  /// Calls found(p) with the 1-based start of each occurrence in text, in order, while it
  /// returns true. Returns the number of code units fed to the automaton (the others were
  /// skipped at rest).
  template <typename F> qint64 ForEach(QStringView text, F &&found) const {
    qint64 stepped = 0;
    qsizetype state = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (state == 0) {
        i = NextStart(text, i);
        if (i < 0)
          break;
      }
      ++stepped;
      if (Step(state, text[i].unicode()) && !found(qint64(i) - Length() + 2))
        break;
    }
    return stepped;
  }

private:
  char16_t Fold(char16_t c) const;
  /// The first index from `from` on whose unit folds to the pattern's first unit, or -1.
  qsizetype NextStart(QStringView text, qsizetype from) const;

  std::vector<char16_t> fPattern;
  std::vector<qsizetype> fBorder; ///< longest proper border of each prefix of the pattern
  bool fMatchCase;
};

/// Calls found(p) with the 1-based start of each occurrence of a non-empty sub in text, in order
/// and overlapping ones included, while it returns true. Linear in the length of the text for
/// a long sub; a short one is compared where it may start.
template <typename F>
void ForEachInstance(const QString &text, const QString &sub, Qt::CaseSensitivity sensitivity,
                     F &&found) {
  constexpr qsizetype kShortSub = 8;
  const qsizetype last = text.size() - sub.size() + 1;
  if (last <= 0)
    return;
  if (sub.size() > kShortSub) {
    TTextSearcher(sub, sensitivity).ForEach(text, found);
    return;
  }
  if (sensitivity ==
      Qt::CaseSensitive) { // jump from match to match; each search resumes one position later
    for (qsizetype at = text.indexOf(sub); at >= 0; at = text.indexOf(sub, at + 1))
      if (!found(qint64(at) + 1))
        return;
    return;
  }
  for (qsizetype p = 1; p <= last; ++p)
    if (MatchesAt(text, p, sub, sensitivity) && !found(qint64(p)))
      return;
}
/// 1-based position of the instance-th occurrence of sub (overlaps count), or 0.
qint32 FindInstance(const QString &text, const QString &sub, Qt::CaseSensitivity sensitivity,
                    qint64 instance);
/// The number of positions at which sub occurs (overlaps count; an empty sub counts L + 1).
qint32 CountInstances(const QString &text, const QString &sub, Qt::CaseSensitivity sensitivity);
/// The text without the run of ch at its start.
QString StripLeadingChar(const QString &text, QChar ch);
/// The text without the run of ch at its end.
QString StripTrailingChar(const QString &text, QChar ch);
/// Cuts text at every position where the delimiter matches (scanning on at the next position),
/// treating the delimiter by `action`. `pieces` is cleared first.
void SplitAtDelimiter(const QString &text, const QString &delimiter,
                      Qt::CaseSensitivity sensitivity, TDelimiterAction aAction,
                      QStringList &pieces);
/// The pieces of SplitAtDelimiter with exact case. With `quoteAware` a position inside a
/// double-quoted run never cuts: a run opens at a quote outside a run and closes at the next
/// single quote; a doubled quote inside a run is a literal quote. The quotes themselves belong to
/// their run. An unclosed run lasts to the end of the line.
void SplitExact(const QString &text, const QString &delimiter, bool quoteAware,
                TDelimiterAction aAction, QStringList &pieces);
/// The number of positions at which SplitExact cuts the text.
qint64 CountCuts(const QString &text, const QString &delimiter, bool quoteAware);
/// The pieces joined with the delimiter between them.
QString JoinWithDelimiter(const QStringList &pieces, const QString &delimiter);
/// Cuts text at every occurrence of ch; the character belongs to no piece.
void SplitAtChar(const QString &text, QChar ch, QStringList &pieces);
/// True for a non-empty text made only of the digits 0..9.
bool IsDigitString(const QString &s);
/// Whether the text ends with suffix.
bool TextEndsWith(const QString &text, const QString &suffix, Qt::CaseSensitivity sensitivity);
/// Splits a text into lines at CR LF, CR or LF; a break at the end starts no extra line.
void TextToLines(const QString &text, QStringList &lines);
/// Convenience form of TextToLines.
QStringList TextToLines(const QString &text);
/// The lines TextToLines gives, read where they stand in a text (which must outlive this): no
/// line is copied and no list of them is made. One pass counts them and notes where every
/// aStride-th one begins, so that a walk can start at any line.
class TTextLines {
public:
  explicit TTextLines(QStringView aText, qsizetype aStride = 1024);

  qsizetype Count() const { return fCount; }
  /// The code units of all the lines together.
  qint64 Units() const { return fUnits; }
  /// Calls aVisit(k, line) with every line k from aFirst up to aEnd - 1 (<= Count()), in order.
  template <typename F> void ForEach(qsizetype aFirst, qsizetype aEnd, F &&aVisit) const {
    qsizetype k = aFirst - aFirst % fStride;
    qsizetype from = k < aEnd ? fStarts[std::size_t(k / fStride)] : 0;
    for (; k < aEnd; ++k) {
      const qsizetype end = LineEnd(from);
      if (k >= aFirst)
        aVisit(k, fText.sliced(from, end - from));
      from = AfterBreak(end);
    }
  }

private:
  /// The index of the first line break at or after aFrom, or the text's size.
  qsizetype LineEnd(qsizetype aFrom) const;
  /// The index just past the line break at aEnd (CR LF is one break).
  qsizetype AfterBreak(qsizetype aEnd) const;

  QStringView fText;
  qsizetype fStride;
  qsizetype fCount = 0;
  qint64 fUnits = 0;
  std::vector<qsizetype> fStarts; ///< where lines 0, aStride, 2 * aStride ... begin
};
/// Every line followed by CR LF, the last one included.
QString LinesToText(const QStringList &lines);
