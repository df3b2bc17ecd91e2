// SPDX-License-Identifier: MIT
// Token operations and alignment.
#include "common/error.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

/// Whether the token list has token number n (0-based). A negative number is never present.
bool HasToken(const QStringList &tokens, qint32 n) {
  return n >= 0 && n < tokens.size();
}

/// One line during Align All. Its current text is `done`, then a run of `run` spaces, then the
/// original line from `src` on, so that inserting spaces costs only what it adds: spaces
/// inserted where spaces were just inserted (a symbol that matches spaces finds its next
/// occurrence there) only lengthen the run. The search for the symbol carries on from where it
/// last stopped instead of starting over at every step, and reads each character once between
/// two insertions, however long the symbol is.
class TAlignCursor {
public:
  TAlignCursor(qsizetype lineIndex, const QString &original, const TTextSearcher *searcher)
      : index(lineIndex), fOrig(&original), fSearcher(searcher) {}

  qsizetype index;
  qint64 found = 0;

  /// The 1-based position of occurrence `instance` in the current text (overlaps count), or 0.
  /// Instances are asked for in increasing order.
  qint64 Find(qint64 instance) {
    while (qint64(fStarts.size()) < instance) {
      const qint64 p = NextStart();
      if (p == 0)
        return 0;
      fStarts.push_back(p);
    }
    return fStarts[size_t(instance - 1)];
  }

  /// Inserts `spaces` spaces before position p, the occurrence just found.
  void InsertSpaces(qint64 p, qint64 spaces, bool symbolMayMatchSpaces) {
    // Occurrences that began in the D - 1 positions before p straddle the insertion point.
    const qint64 windowStart = std::max<qint64>(1, p - SymbolLength() + 1);
    const qint64 dropFrom = symbolMayMatchSpaces ? std::min(windowStart, p) : windowStart;
    while (!fStarts.empty() && fStarts.back() >= dropFrom)
      fStarts.pop_back();
    if (symbolMayMatchSpaces) {
      // The spaces can form new occurrences: search again from the first position they touch.
      Restart(windowStart);
    } else {
      // Straddling occurrences are broken by the spaces, none can begin inside them, and the one
      // at p moves on unchanged.
      fStarts.push_back(p + spaces);
      Restart(p + spaces + 1);
    }
    const qint64 before = p - 1;
    const qint64 doneSize = fDone.size();
    if (before > doneSize + fRun) {
      // Past the run: the built part takes the run and the original text up to p.
      fDone.append(QString(qsizetype(fRun), u' '));
      const qsizetype take = qsizetype(before - doneSize - fRun);
      fDone.append(QStringView(*fOrig).mid(fSrc, take));
      fSrc += take;
      fRun = spaces;
    } else if (before >= doneSize) {
      fRun += spaces; // within the run or at its end
    } else {
      fDone.insert(qsizetype(before), QString(qsizetype(spaces), u' '));
    }
  }

  /// The current text.
  QString Text() const {
    if (fDone.isEmpty() && fRun == 0)
      return fSrc == 0 ? *fOrig : fOrig->mid(fSrc);
    QString text;
    text.reserve(qsizetype(Length()));
    text.append(fDone);
    text.append(QString(qsizetype(fRun), u' '));
    text.append(QStringView(*fOrig).mid(fSrc));
    return text;
  }

private:
  qint64 Length() const { return fDone.size() + fRun + fOrig->size() - fSrc; }
  qint64 SymbolLength() const { return fSearcher ? fSearcher->Length() : 0; }

  /// The code unit at 1-based position `at` of the current text.
  char16_t At(qint64 aAt) const {
    const qint64 doneSize = fDone.size();
    if (aAt <= doneSize)
      return fDone[aAt - 1].unicode();
    if (aAt <= doneSize + fRun)
      return u' ';
    return (*fOrig)[qsizetype(fSrc + aAt - doneSize - fRun - 1)].unicode();
  }

  /// The next occurrence from the scan position on, or 0. The empty symbol (no searcher) occurs
  /// at every position, the one after the last character included.
  qint64 NextStart() {
    if (!fSearcher)
      return fNext <= Length() + 1 ? fNext++ : 0;
    while (fNext <= Length()) {
      if (fSearcher->Step(fState, At(fNext++)))
        return fNext - SymbolLength();
    }
    return 0;
  }

  /// Searches on for occurrences that start at position `from` or later.
  void Restart(qint64 from) {
    fNext = from;
    fState = 0;
  }

  const QString *fOrig;
  const TTextSearcher *fSearcher; ///< null for the empty symbol
  QString fDone;
  qint64 fRun = 0; ///< spaces after done
  qsizetype fSrc = 0;
  std::vector<qint64> fStarts; ///< the occurrences found so far, in order
  qint64 fNext = 1;            ///< the next position to read (or, for the empty symbol, to match)
  qsizetype fState = 0;        ///< the searcher's state after the characters read so far
};

} // namespace

void TTTSEngine::TTSIsolateToken(const TRange &Range, const QStringList &aSource,
                                 qint32 aTokenNumber, const QString &aDelimiter, bool aMatchCase) {
  (void)aSource;
  QStringList tokens;
  ForEachLine(Range, [&](const QString &line) {
    SplitAtDelimiter(line, aDelimiter, CaseOf(aMatchCase), daDiscard, tokens);
    return HasToken(tokens, aTokenNumber) ? tokens[aTokenNumber] : QString();
  });
}

void TTTSEngine::TTSDeleteToken(const TRange &Range, const QStringList &aSource,
                                qint32 aTokenNumber, const QString &aDelimiter, bool aMatchCase) {
  (void)aSource;
  QStringList tokens;
  ForEachLine(Range, [&](const QString &line) {
    SplitAtDelimiter(line, aDelimiter, CaseOf(aMatchCase), daDiscard, tokens);
    if (HasToken(tokens, aTokenNumber))
      tokens.removeAt(aTokenNumber);
    return JoinWithDelimiter(tokens, aDelimiter);
  });
}

void TTTSEngine::TTSCopyToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber,
                              const QString &aDelimiter, bool aMatchCase) {
  (void)aSource;
  CollectTokens(Range, aTokenNumber, aDelimiter, aMatchCase, false);
}

void TTTSEngine::TTSCutToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber,
                             const QString &aDelimiter, bool aMatchCase) {
  (void)aSource;
  CollectTokens(Range, aTokenNumber, aDelimiter, aMatchCase, true);
}

void TTTSEngine::CollectTokens(const TRange &Range, qint32 aTokenNumber, const QString &aDelimiter,
                               bool aMatchCase, bool aRemove) {
  RewriteLines(Range, [&](QStringList &lines) {
    QStringList collected;
    QStringList tokens;
    for (QString &line : lines) {
      SplitAtDelimiter(line, aDelimiter, CaseOf(aMatchCase), daDiscard, tokens);
      if (HasToken(tokens, aTokenNumber))
        collected.append(aRemove ? tokens.takeAt(aTokenNumber) : tokens[aTokenNumber]);
      line = JoinWithDelimiter(tokens, aDelimiter);
    }
    if (fClipboard)
      fClipboard(LinesToText(collected));
  });
}

void TTTSEngine::TTSInsertToken(const TRange &Range, const QStringList &aSource,
                                const TInsertTokenOptions &aOptions) {
  (void)aSource;
  const TInsertTokenOptions &o = aOptions;
  RewriteLines(Range, [&](QStringList &lines) {
    const qsizetype used = std::min(lines.size(), o.newTokens.size());
    qint64 growth = 0;
    for (qsizetype i = 0; i < used; ++i)
      growth += o.newTokens[i].size() + o.delimiter.size();
    CheckResultSize(QStringLiteral("Insert token"), lines.size(), TotalUnits(lines) + growth);
    QStringList tokens;
    for (qsizetype i = 0; i < used; ++i) {
      SplitAtDelimiter(lines[i], o.delimiter, CaseOf(o.matchCase), daDiscard, tokens);
      if (HasToken(tokens, o.tokenNumber))
        tokens.insert(o.tokenNumber, o.newTokens[i]);
      lines[i] = JoinWithDelimiter(tokens, o.delimiter);
    }
  });
}

void TTTSEngine::TTSAlign(const TRange &Range, const QString &aSymbol, qint32 aInstance,
                          bool aMatchCase) {
  RewriteRange(Range, [&](QStringList &lines) {
    QList<qint32> positions(lines.size());
    qint64 column = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      positions[i] = FindInstance(lines[i], aSymbol, CaseOf(aMatchCase), aInstance);
      column = std::max<qint64>(column, positions[i]);
    }
    qint64 growth = 0;
    for (const qint32 p : std::as_const(positions))
      if (p > 0)
        growth += column - p;
    CheckResultSize(QStringLiteral("Align"), lines.size(), TotalUnits(lines) + growth);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const qint64 p = positions[i];
      if (p > 0 && p < column) {
        const QString &line = lines[i];
        QString aligned;
        aligned.reserve(line.size() + qsizetype(column - p));
        aligned.append(QStringView(line).first(qsizetype(p - 1)));
        aligned.append(QString(qsizetype(column - p), u' '));
        aligned.append(QStringView(line).mid(qsizetype(p - 1)));
        lines[i] = std::move(aligned);
      }
    }
  });
}

void TTTSEngine::TTSAlignAll(const TRange &Range, const QString &aSymbol, bool aMatchCase) {
  RewriteRange(Range, [&](QStringList &lines) {
    const QStringList original = lines;
    QStringList result = lines;
    const bool symbolMayMatchSpaces = aSymbol.isEmpty() || aSymbol.contains(u' ');
    const std::optional<TTextSearcher> searcher =
        aSymbol.isEmpty()
            ? std::nullopt
            : std::optional<TTextSearcher>(std::in_place, aSymbol, CaseOf(aMatchCase));

    // Every line is aligned at its instance 1, then 2, ..., up to the largest count over the
    // range. A line that lacks instance k is left alone from then on: it cannot gain one later.
    qint64 instances = 0;
    std::vector<TAlignCursor> active;
    for (qsizetype i = 0; i < original.size(); ++i) {
      const qint32 n = CountInstances(original[i], aSymbol, CaseOf(aMatchCase));
      instances = std::max<qint64>(instances, n);
      if (n > 0)
        active.emplace_back(i, original[i], searcher ? &*searcher : nullptr);
    }
    const qint64 baseUnits = TotalUnits(original);
    qint64 growth = 0;
    for (qint64 k = 1; k <= instances && !active.empty(); ++k) {
      qint64 column = 0;
      std::size_t kept = 0;
      for (std::size_t i = 0; i < active.size(); ++i) {
        TAlignCursor &cursor = active[i];
        cursor.found = cursor.Find(k);
        if (cursor.found == 0) {
          result[cursor.index] = cursor.Text();
          continue;
        }
        column = std::max(column, cursor.found);
        if (kept != i)
          active[kept] = std::move(cursor);
        ++kept;
      }
      active.erase(active.begin() + qsizetype(kept), active.end());
      for (const TAlignCursor &cursor : active)
        growth += column - cursor.found;
      CheckResultSize(QStringLiteral("Align all"), original.size(), baseUnits + growth);
      for (TAlignCursor &cursor : active)
        if (cursor.found < column)
          cursor.InsertSpaces(cursor.found, column - cursor.found, symbolMayMatchSpaces);
    }
    for (const TAlignCursor &cursor : active)
      result[cursor.index] = cursor.Text();
    lines = std::move(result);
  });
}
