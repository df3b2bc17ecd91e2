// SPDX-License-Identifier: MIT
// Parse, unparse, merge and piggyback.
#include "common/error.h"
#include "engine/delimiterpattern.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

/// Refuses a parse whose pieces would pass the result limits. A cheap bound (every position a
/// cut) settles ordinary documents; only when it is exceeded are the cuts counted.
void CheckParseSize(const TTTSEngine &engine, const QStringList &lines, const QString &delimiter,
                    bool quoteAware, TDelimiterAction aAction) {
  const qint64 d = delimiter.size();
  const qint64 piecesPerCut = aAction == daOwnLine ? 2 : 1;
  const qint64 unitsPerCut = (aAction == daKeepTop || aAction == daOwnLine) ? d : 0;
  const qint64 units = TotalUnits(lines);
  if (qint64(lines.size()) + units * piecesPerCut <= engine.LineRoom() &&
      units + units * unitsPerCut <= engine.UnitRoom())
    return;
  qint64 cuts = 0;
  for (const QString &line : lines)
    cuts += CountCuts(line, delimiter, quoteAware);
  engine.CheckResultSize(QStringLiteral("Parse"), lines.size() + cuts * piecesPerCut,
                         units + cuts * unitsPerCut);
}

/// The first `count` lines of a text, split as TextToLines splits it; the rest is not read.
QStringList LeadingLines(const QString &text, qint64 count) {
  QStringList lines;
  qsizetype from = 0;
  const qsizetype length = text.size();
  for (qsizetype i = 0; i < length && lines.size() < count;) {
    const char16_t c = text[i].unicode();
    if (c != u'\n' && c != u'\r') {
      ++i;
      continue;
    }
    lines.append(text.mid(from, i - from));
    i += (c == u'\r' && i + 1 < length && text[i + 1].unicode() == u'\n') ? 2 : 1;
    from = i;
  }
  if (from < length && lines.size() < count)
    lines.append(text.mid(from));
  return lines;
}

/// The block sizes of the advanced unparse: one 32-bit integer per line, or the single size 1.
QList<qint32> ReadBlockSizes(const QString &pattern) {
  QList<qint32> sizes;
  for (const QString &line : TextToLines(pattern)) {
    bool ok = false;
    const qint32 size = line.toInt(&ok, 10);
    if (!ok)
      throw TError::NotAnInteger(line);
    sizes.append(size);
  }
  if (sizes.isEmpty())
    sizes.append(1);
  return sizes;
}

/// The advanced unparse walk. emit(text) appends to the current line; endLine() completes it.
template <typename Emit, typename EndLine>
void WalkUnparse(const QStringList &lines, bool useBlocks, const QStringList &delimiters,
                 const QList<qint32> &sizes, const QString &prefix, const QString &suffix,
                 Emit &&emit, EndLine &&endLine) {
  qsizetype d = 0;
  qsizetype b = 0;
  qint64 c = 0;
  auto nextDelimiter = [&] {
    emit(delimiters[d]);
    d = (d + 1) % delimiters.size();
  };
  for (const QString &line : lines) {
    if (c > 0)
      nextDelimiter();
    emit(prefix);
    emit(line);
    emit(suffix);
    ++c;
    if (useBlocks && c == sizes[b]) {
      nextDelimiter();
      endLine();
      c = 0;
      b = (b + 1) % sizes.size();
    }
  }
  endLine();
}

// The merge types. `s` is the skip count (0 or more).

QStringList AlternatingInsert(const QStringList &lines, const QStringList &merge, qint64 s) {
  QStringList result;
  result.reserve(lines.size() + merge.size());
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < lines.size() || j < merge.size()) {
    const qsizetype take = qsizetype(std::min<qint64>(s + 1, lines.size() - i));
    result.append(lines.mid(i, take));
    i += take;
    if (j < merge.size())
      result.append(merge[j++]);
  }
  return result;
}

QStringList IterativeInsert(const QStringList &lines, const QStringList &merge, qint64 s) {
  QStringList result;
  qsizetype i = 0;
  while (i < lines.size()) {
    const qsizetype take = qsizetype(std::min<qint64>(s + 1, lines.size() - i));
    result.append(lines.mid(i, take));
    i += take;
    if (i < lines.size())
      result.append(merge);
  }
  return result;
}

QStringList AlternateInBlanks(const QStringList &lines, const QStringList &merge, qint64 s) {
  QStringList result;
  result.reserve(lines.size() + merge.size());
  qint64 k = 0;
  qsizetype j = 0;
  for (const QString &line : lines) {
    if (!IsBlankLine(line) || j >= merge.size()) {
      result.append(line);
    } else if (k == s) {
      result.append(merge[j++]);
      k = 0;
    } else {
      result.append(line);
      ++k;
    }
  }
  result.append(merge.mid(j));
  return result;
}

QStringList IterateInBlanks(const QStringList &lines, const QStringList &merge, qint64 s) {
  QStringList result;
  qint64 k = 0;
  for (const QString &line : lines) {
    if (!IsBlankLine(line) || merge.isEmpty()) {
      result.append(line);
    } else if (k == s) {
      result.append(merge);
      k = 0;
    } else {
      result.append(line);
      ++k;
    }
  }
  return result;
}

/// Overlay (underlay false) or underlay, both lists padded with empty lines to the longer one.
QStringList Layer(const QStringList &lines, const QStringList &merge, bool underlay) {
  const qsizetype n = std::max(lines.size(), merge.size());
  QStringList result;
  result.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    const QString line = i < lines.size() ? lines[i] : QString();
    const QString over = i < merge.size() ? merge[i] : QString();
    if (underlay)
      result.append(IsBlankLine(line) ? over : line);
    else
      result.append(IsBlankLine(over) ? line : over);
  }
  return result;
}

/// Refuses a merge whose result would pass the limits: only the two types that repeat the whole
/// merge text can grow beyond the sum of both inputs.
void CheckMergeSize(const TTTSEngine &engine, const QStringList &lines, const QStringList &merge,
                    TMergeType type, qint64 s) {
  const qint64 n = lines.size();
  const qint64 m = merge.size();
  const qint64 units = TotalUnits(lines);
  const qint64 mergeUnits = TotalUnits(merge);
  qint64 repeats = 1; // how many times the merge text can occur in the result
  if (type == mtIterativeInsert) {
    repeats = n == 0 ? 0 : (n + s) / (s + 1) - 1; // one copy between every two groups
  } else if (type == mtIterateInBlanks) {
    const qint64 blanks = std::count_if(lines.begin(), lines.end(), IsBlankLine);
    repeats = blanks / (s + 1); // every (s + 1)-th blank line takes a turn
  }
  engine.CheckResultSize(QStringLiteral("Merge"), n + repeats * m, units + repeats * mergeUnits);
}

/// A line of the other side of a piggyback as a line of the result: a list's line is shared, a
/// view's text is copied.
const QString &ResultLine(const QString &line) {
  return line;
}
QString ResultLine(QStringView line) {
  return line.toString();
}

/// The lines of a list, walked as TTextLines walks a text's: a line is handed on as it stands,
/// to be shared.
class TListLines {
public:
  explicit TListLines(const QStringList &aLines) : fLines(aLines) {}
  qsizetype Count() const { return fLines.size(); }
  qint64 Units() const { return TotalUnits(fLines); }
  template <typename F> void ForEach(qsizetype aFirst, qsizetype aEnd, F &&aVisit) const {
    for (qsizetype k = aFirst; k < aEnd; ++k)
      aVisit(k, fLines[k]);
  }

private:
  const QStringList fLines; ///< a copy of its own: the target list may be the one passed
};

/// aFront followed by aBack, made in one piece.
QString Joined(QStringView aFront, QStringView aBack) {
  QString joined(aFront.size() + aBack.size(), Qt::Uninitialized);
  std::copy(aBack.begin(), aBack.end(), std::copy(aFront.begin(), aFront.end(), joined.begin()));
  return joined;
}

} // namespace

void TTTSEngine::TTSParse(const TRange &Range, const QString &aDelimiter, bool aQuoteAware,
                          TDelimiterAction aDelimiterAction) {
  RewriteRange(Range, [&](QStringList &lines) {
    CheckParseSize(*this, lines, aDelimiter, aQuoteAware, aDelimiterAction);
    QStringList result;
    result.reserve(lines.size());
    QStringList pieces;
    for (const QString &line : std::as_const(lines)) {
      SplitExact(line, aDelimiter, aQuoteAware, aDelimiterAction, pieces);
      result.append(pieces);
    }
    lines = std::move(result);
  });
}

void TTTSEngine::TTSUnParse(const TRange &Range, const QString &aDelimiter) {
  RewriteRange(Range, [&](QStringList &lines) {
    const qint64 separators = std::max<qint64>(lines.size() - 1, 0);
    CheckResultSize(QStringLiteral("Unparse"), 1,
                    TotalUnits(lines) + separators * aDelimiter.size());
    lines = QStringList{JoinWithDelimiter(lines, aDelimiter)};
  });
}

void TTTSEngine::TTSUnparse2(const TRange &Range, const QString &aDelimiter) {
  RewriteRange(Range, [&](QStringList &lines) {
    // A line that ends with the delimiter is joined with the next one; a chain of such lines
    // collapses into one line. The test is always made on a line's own text, and the last line of
    // the range never joins the line after the range.
    QStringList result;
    const qsizetype n = lines.size();
    for (qsizetype i = 0; i < n;) {
      qsizetype j = i;
      while (j + 1 < n && TextEndsWith(lines[j], aDelimiter, Qt::CaseSensitive))
        ++j;
      result.append(j == i ? lines[i] : lines.mid(i, j - i + 1).join(QString()));
      i = j + 1;
    }
    lines = std::move(result);
  });
}

void TTTSEngine::TTSUnParseEx(const TRange &Range, const TUnParseExOptions &aOptions) {
  const TUnParseExOptions &o = aOptions;
  RewriteRange(Range, [&](QStringList &lines) {
    // Only the delimiters that the walk can reach are read: the list is used from its start.
    QStringList delimiters = LeadingLines(o.delimiters, DelimitersUsedAtMost(lines.size()));
    if (delimiters.isEmpty())
      delimiters.append(QString());
    const QList<qint32> sizes = ReadBlockSizes(o.blockPattern);

    qint64 lineCount = 0;
    qint64 units = 0;
    WalkUnparse(
        lines, o.useBlockUnparse, delimiters, sizes, o.prefix, o.suffix,
        [&units](const QString &text) { units += text.size(); }, [&lineCount] { ++lineCount; });
    CheckResultSize(QStringLiteral("Advanced unparse"), lineCount, units);

    QStringList result;
    result.reserve(lineCount);
    QString current;
    WalkUnparse(
        lines, o.useBlockUnparse, delimiters, sizes, o.prefix, o.suffix,
        [&current](const QString &text) { current += text; },
        [&] { result.append(std::exchange(current, QString())); });
    lines = std::move(result);
  });
}

void TTTSEngine::TTSMerge(const TRange &Range, const QString &aMergeText, TMergeType aAction,
                          qint32 aSkipLines) {
  if (aSkipLines < 0)
    throw TError(QStringLiteral("Merge refused: the skip count %1 is negative; it must be 0 or "
                                "more, or the merge would never advance through the lines.")
                     .arg(aSkipLines));
  RewriteRange(Range, [&](QStringList &lines) {
    if (aAction > mtUnderlay)
      return;
    const QStringList merge = TextToLines(aMergeText);
    const qint64 s = aSkipLines;
    CheckMergeSize(*this, lines, merge, aAction, s);
    switch (aAction) {
    case mtAlternatingInsert:
      lines = AlternatingInsert(lines, merge, s);
      break;
    case mtIterativeInsert:
      lines = IterativeInsert(lines, merge, s);
      break;
    case mtAlternateInBlanks:
      lines = AlternateInBlanks(lines, merge, s);
      break;
    case mtIterateInBlanks:
      lines = IterateInBlanks(lines, merge, s);
      break;
    case mtOverlay:
      lines = Layer(lines, merge, false);
      break;
    case mtUnderlay:
      lines = Layer(lines, merge, true);
      break;
    }
  });
}

template <typename Lines>
void TTTSEngine::PiggyInPlace(const TRange &Range, const Lines &aOther, bool aOtherInFront,
                              const QString &aWhat) {
  if (TargetEmpty())
    return;
  RefuseUnderFilter();
  if (!BeginInPlace(Range))
    return;
  const qsizetype rangeCount = InPlaceCount();
  const qsizetype otherCount = aOther.Count();
  const qsizetype position = Range.First + rangeCount;
  qint64 units = aOther.Units();
  for (qsizetype i = Range.First; i < position; ++i)
    units += (*fStrings)[i].size();
  CheckResultSize(aWhat, std::max(rangeCount, otherCount), units);

  // The other side's lines past the range are taken before the range changes.
  QStringList extra;
  extra.reserve(std::max<qsizetype>(otherCount - rangeCount, 0));
  aOther.ForEach(rangeCount, otherCount,
                 [&extra](qsizetype, const auto &line) { extra.append(ResultLine(line)); });
  const qsizetype joined = std::min(rangeCount, otherCount);
  if (joined > 0) {
    // Detached here, once: the cores then write only the texts of their own lines.
    QString *lines = fStrings->data();
    ForBothHalves(joined, [&](qsizetype aFirst, qsizetype aEnd) {
      aOther.ForEach(aFirst, aEnd, [&](qsizetype k, QStringView other) {
        QString &line = lines[InPlaceIndex(k)];
        line = aOtherInFront ? Joined(other, line) : Joined(line, other);
      });
    });
  }
  if (extra.isEmpty())
    return;
  QStringList &target = *fStrings;
  if (position == target.size()) {
    target.append(extra);
    return;
  }
  QStringList result;
  result.reserve(target.size() + extra.size());
  result.append(target.mid(0, position));
  result.append(extra);
  result.append(target.mid(position));
  target = std::move(result);
}

void TTTSEngine::TTSPiggyBack(const TRange &Range, const QStringList &aValue) {
  PiggyInPlace(Range, TListLines(aValue), false, QStringLiteral("Piggyback"));
}

void TTTSEngine::TTSPiggyFront(const TRange &Range, const QStringList &aValue) {
  PiggyInPlace(Range, TListLines(aValue), true, QStringLiteral("Piggyfront"));
}

void TTTSEngine::TTSPiggyBackText(const TRange &Range, const QString &aText) {
  PiggyInPlace(Range, TTextLines(aText), false, QStringLiteral("Piggyback"));
}

void TTTSEngine::TTSPiggyFrontText(const TRange &Range, const QString &aText) {
  PiggyInPlace(Range, TTextLines(aText), true, QStringLiteral("Piggyfront"));
}
