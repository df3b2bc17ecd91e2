// SPDX-License-Identifier: MIT
// Spacing, tabs, indentation, inflating, justification and the ruler line.
#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

/// Number of U+0020 at the start of the line.
qsizetype LeadingSpaces(const QString &line) {
  qsizetype k = 0;
  while (k < line.size() && line[k] == u' ')
    ++k;
  return k;
}

/// The line with `count` spaces in front of its text from position `from` (0-based) on.
QString Reindented(const QString &line, qint64 count, qsizetype from) {
  QString result;
  const qsizetype spaces = qsizetype(std::max<qint64>(count, 0));
  result.reserve(spaces + line.size() - from);
  result.fill(u' ', spaces);
  result.append(QStringView(line).mid(from));
  return result;
}

/// Length of the longest line of a list (0 for no lines).
qint64 LongestLine(const QStringList &lines) {
  qint64 longest = 0;
  for (const QString &line : lines)
    longest = std::max<qint64>(longest, line.size());
  return longest;
}

/// Drops a character equal to ch that follows another ch. With `halve`, the character before
/// is forgotten after a drop, so that every other character of a run stays.
QString ShrinkRuns(const QString &line, QChar ch, bool halve) {
  const QChar *in = line.constData();
  const qsizetype length = line.size();
  qsizetype first = 1;
  while (first < length && !(in[first] == ch && in[first - 1] == ch))
    ++first;
  if (first >= length)
    return line;
  QString result(length, Qt::Uninitialized);
  QChar *out = result.data();
  qsizetype kept = 0;
  bool previousIsCh = false;
  for (qsizetype i = 0; i < length; ++i) {
    const QChar c = in[i];
    if (c == ch && previousIsCh) {
      previousIsCh = !halve;
      continue;
    }
    out[kept++] = c;
    previousIsCh = c == ch;
  }
  result.truncate(kept);
  return result;
}

/// Every ch followed by a second ch.
QString DoubledChar(const QString &line, QChar ch) {
  const qsizetype extra = line.count(ch);
  if (extra == 0)
    return line;
  QString result(line.size() + extra, Qt::Uninitialized);
  QChar *out = result.data();
  for (QChar c : line) {
    *out++ = c;
    if (c == ch)
      *out++ = c;
  }
  return result;
}

/// For lists of one length m: the step that follows step k once steps that neither copy nor
/// insert are passed over (cyclic; k itself when it is the only working step). Empty for lists
/// of different lengths, whose steps pair up differently from round to round. At least one skip
/// count must be above 0.
std::vector<qsizetype> NextWorkingSteps(const QList<qint32> &skips, const QList<qint32> &inserts) {
  std::vector<qsizetype> next;
  if (skips.size() != inserts.size())
    return next;
  const qsizetype m = skips.size();
  next.resize(size_t(m));
  qsizetype following = -1; // the first working step after k, looking on into the next round
  for (qsizetype k = 2 * m - 1; k >= 0; --k) {
    const qsizetype s = k % m;
    if (k < m)
      next[size_t(s)] = following;
    if (skips[s] > 0 || inserts[s] > 0)
      following = s;
  }
  return next;
}

/// Walks the passes of an inflate pattern over `lineCount` lines. For each pass calls
/// step(copied, inserted) with the number of lines the pass copies and the number of empty lines
/// it adds; a step returning false ends the walk. At least one pass runs. While lines remain, a
/// pass that would neither copy nor insert changes nothing, so such passes are jumped over where
/// the lists allow it: a pattern of many [0][0] steps then costs no more than its working steps.
template <typename F>
void WalkInflatePattern(qint64 lineCount, const QList<qint32> &skips, const QList<qint32> &inserts,
                        F &&step) {
  const std::vector<qsizetype> next = NextWorkingSteps(skips, inserts);
  qint64 i = 0;
  qsizetype skipIndex = 0;
  qsizetype insertIndex = 0;
  do {
    const qint64 copied = std::min<qint64>(std::max(skips[skipIndex], 0), lineCount - i);
    i += copied;
    const qint64 inserted = std::max(inserts[insertIndex], 0);
    if (next.empty()) {
      skipIndex = (skipIndex + 1) % skips.size();
      insertIndex = (insertIndex + 1) % inserts.size();
    } else {
      skipIndex = insertIndex = next[size_t(skipIndex)];
    }
    if (!step(copied, inserted))
      return;
  } while (i < lineCount);
}

/// The digit row of a ruler `width` columns wide for the power of ten `power`.
QString RulerLine(qint64 width, qint64 power) {
  QString line(qsizetype(width), Qt::Uninitialized);
  QChar *out = line.data();
  for (qint64 c = 1; c <= width; ++c)
    out[c - 1] = QChar(char16_t(u'0' + (c / power) % 10));
  return line;
}

} // namespace

void TTTSEngine::TTSSingleChar(const TRange &Range, QChar aChar) {
  ForEachLine(Range, [aChar](const QString &line) { return ShrinkRuns(line, aChar, false); });
}

void TTTSEngine::TTSDoubleChar(const TRange &Range, QChar aChar) {
  RewriteLines(Range, [&](QStringList &lines) {
    qint64 units = 0;
    for (const QString &line : std::as_const(lines))
      units += line.size() + line.count(aChar);
    CheckResultSize(QStringLiteral("Double Space"), lines.size(), units);
    for (QString &line : lines)
      line = DoubledChar(line, aChar);
  });
}

void TTTSEngine::TTSHalfChar(const TRange &Range, QChar aChar) {
  ForEachLine(Range, [aChar](const QString &line) { return ShrinkRuns(line, aChar, true); });
}

void TTTSEngine::TTSIndent(const TRange &Range, qint32 aValue) {
  RewriteLines(Range, [&](QStringList &lines) {
    if (aValue <= 0)
      return;
    CheckResultSize(QStringLiteral("Indent"), lines.size(),
                    TotalUnits(lines) + SaturatedProduct(lines.size(), aValue));
    for (QString &line : lines)
      line = Reindented(line, aValue, 0);
  });
}

void TTTSEngine::TTSUndent(const TRange &Range, qint32 aValue) {
  ForEachLine(Range, [aValue](const QString &line) {
    const qsizetype removed = std::min<qint64>(LeadingSpaces(line), std::max(aValue, 0));
    return removed == 0 ? line : line.mid(removed);
  });
}

namespace {

/// Shared body of Double Tab, Half Tab and Fixed Tab: `spaces(k)` gives the new indentation of a
/// line with k leading spaces and another character after them. `blankSpaces` is put in front of
/// a line without such a character (empty or all spaces).
struct TTabRule {
  qint64 (*spaces)(qint64 k, qint64 value);
  qint64 value;
  qint64 blankSpaces;

  qint64 ResultLength(const QString &line) const {
    const qsizetype k = LeadingSpaces(line);
    if (k == line.size())
      return line.size() + blankSpaces;
    return spaces(k, value) + line.size() - k;
  }
  QString Apply(const QString &line) const {
    const qsizetype k = LeadingSpaces(line);
    if (k == line.size())
      return blankSpaces == 0 ? line : Reindented(line, blankSpaces, 0);
    return Reindented(line, spaces(k, value), k);
  }
};

/// Applies a tab rule to every line, after refusing a result over the size limits.
void RewriteTabs(const TTTSEngine &engine, QStringList &lines, const QString &what,
                 const TTabRule &rule) {
  qint64 units = 0;
  for (const QString &line : std::as_const(lines))
    units += rule.ResultLength(line);
  engine.CheckResultSize(what, lines.size(), units);
  for (QString &line : lines)
    line = rule.Apply(line);
}

} // namespace

void TTTSEngine::TTSDoubleTab(const TRange &Range) {
  RewriteLines(Range, [&](QStringList &lines) {
    const TTabRule rule{[](qint64 k, qint64) { return 2 * (k + 1); }, 0, 0};
    RewriteTabs(*this, lines, QStringLiteral("Double Tab"), rule);
  });
}

void TTTSEngine::TTSHalfTab(const TRange &Range) {
  const TTabRule rule{[](qint64 k, qint64) { return (k + 1) / 2; }, 0, 0};
  ForEachLine(Range, [&rule](const QString &line) { return rule.Apply(line); });
}

void TTTSEngine::TTSFixedTab(const TRange &Range, qint32 aValue) {
  RewriteLines(Range, [&](QStringList &lines) {
    const qint64 value = std::max(aValue, 0);
    const TTabRule rule{[](qint64, qint64 v) { return v; }, value, value};
    RewriteTabs(*this, lines, QStringLiteral("Fixed Tab"), rule);
  });
}

void TTTSEngine::TTSInflate(const TRange &Range, qint32 aInsertLines, qint32 aSkipLines) {
  if (TargetEmpty())
    return;
  if (aSkipLines < 1)
    throw TError(QStringLiteral("Inflate refused: the number of lines to skip is %1; it must be 1 "
                                "or more, or inflating would never get past the first line.")
                     .arg(aSkipLines));
  RewriteRange(Range, [&](QStringList &lines) {
    const qint64 s = aSkipLines;
    const qint64 n = std::max(aInsertLines, 0);
    const qint64 count = lines.size();
    const qint64 groups = (count + s - 1) / s;
    CheckResultSize(QStringLiteral("Inflate"), count + SaturatedProduct(groups, n),
                    TotalUnits(lines));
    if (n == 0)
      return;
    QStringList result;
    result.reserve(count + groups * n);
    for (qint64 i = 0; i < count; ++i) {
      result.append(lines[i]);
      if ((i + 1) % s == 0 || i + 1 == count)
        for (qint64 j = 0; j < n; ++j)
          result.append(QString());
    }
    lines = std::move(result);
  });
}

void TTTSEngine::TTSInflatePattern(const TRange &Range, const TIntegerList &aSkipLines,
                                   const TIntegerList &aInsertLines) {
  if (TargetEmpty())
    return;
  const QList<qint32> &skips = aSkipLines.Values();
  const QList<qint32> &inserts = aInsertLines.Values();
  if (skips.isEmpty() || inserts.isEmpty())
    throw TError::IndexOutOfBounds(0);
  if (std::none_of(skips.begin(), skips.end(), [](qint32 s) { return s > 0; }))
    throw TError(QStringLiteral("Inflate pattern refused: every skip count is 0 or less; at "
                                "least one step must skip a line, or inflating would never get "
                                "past the first line."));
  RewriteRange(Range, [&](QStringList &lines) {
    const qint64 count = lines.size();
    qint64 total = count;
    const qint64 room = LineRoom();
    WalkInflatePattern(count, skips, inserts, [&total, room](qint64, qint64 inserted) {
      total += inserted;
      return total <= room;
    });
    CheckResultSize(QStringLiteral("Inflate pattern"), total, TotalUnits(lines));
    QStringList result;
    result.reserve(total);
    qint64 i = 0;
    WalkInflatePattern(count, skips, inserts, [&](qint64 copied, qint64 inserted) {
      for (const qint64 end = i + copied; i < end; ++i)
        result.append(lines[i]);
      for (qint64 j = 0; j < inserted; ++j)
        result.append(QString());
      return true;
    });
    lines = std::move(result);
  });
}

void TTTSEngine::TTSJustify(const TRange &Range, TJustifyType aJustifyType, qint32 aPadChar) {
  RewriteRange(Range, [&](QStringList &lines) {
    if (aJustifyType < jtLeft || aJustifyType > jtCenter)
      return;
    const qint64 width = LongestLine(lines);
    CheckResultSize(QStringLiteral("Justify"), lines.size(), SaturatedProduct(lines.size(), width));
    // The character code is taken modulo 2^16, as a UTF-16 code unit.
    const QChar pad(char16_t(quint32(aPadChar) & 0xFFFFu));
    for (QString &line : lines) {
      const qsizetype d = width - line.size();
      if (d == 0)
        continue;
      const qsizetype before = aJustifyType == jtLeft ? 0 : aJustifyType == jtRight ? d : d / 2;
      QString result;
      result.reserve(width);
      result.fill(pad, before);
      result.append(line);
      result.append(QString(d - before, pad));
      line = std::move(result);
    }
  });
}

void TTTSEngine::TTSRuler(const TRange &Range, bool aInsert) {
  RewriteRange(Range, [&](QStringList &lines) {
    const qint64 width = LongestLine(lines);
    qint64 top = 1; // the highest power of ten the ruler shows
    qint64 rows = 1;
    while (width / top >= 10) {
      top *= 10;
      ++rows;
    }
    CheckResultSize(QStringLiteral("Ruler"), lines.size() + rows,
                    TotalUnits(lines) + SaturatedProduct(rows, width));
    QStringList ruler;
    ruler.reserve(rows);
    for (qint64 power = top; power >= 1; power /= 10)
      ruler.append(RulerLine(width, power));
    if (aInsert)
      lines = ruler + lines;
    else
      lines.append(ruler);
  });
}

void TTTSEngine::TTSAddBreaks(const TRange &Range, const QString &aTrigger, const QString &aBreak,
                              bool aPartialTrigger) {
  // No rule for inserting breaks exists yet: the command leaves the lines as they are.
  (void)Range;
  (void)aTrigger;
  (void)aBreak;
  (void)aPartialTrigger;
}
