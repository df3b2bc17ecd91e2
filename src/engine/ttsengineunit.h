// SPDX-License-Identifier: MIT
#pragma once

#include "common/bothcores.h"
#include "engine/enginetypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TIntegerList;

/// How TTSNumber numbers the lines of its range.
struct TNumberOptions {
  qint32 firstNumber = 0;
  qint32 incrementBy = 1;
  /// Counts down by incrementBy instead of up (32-bit arithmetic, wrapping on overflow).
  bool decrement = false;
  TNumberLocation location = nlLeft;
  QString prefix = {};
  QString suffix = {};
  TNumberRadix radix = nrDecimal;
  /// The least number of digits; shorter numbers are padded with zeros in front.
  qint32 width = 1;
};

/// How TTSUnParseEx joins the lines of its range.
struct TUnParseExOptions {
  /// Every block of lines (sizes from blockPattern, used in turn) becomes one line that ends
  /// with the next delimiter; off, the whole range becomes one line.
  bool useBlockUnparse = false;
  /// The delimiters put between items, one a line (LinesToText), used in turn; no line means one
  /// empty delimiter.
  QString delimiters = {};
  /// The block sizes, one whole number a line; no line means the single size 1.
  QString blockPattern = {};
  /// Written before and after every line of the range.
  QString prefix = {};
  QString suffix = {};
};

/// What TTSInsertToken inserts, and where.
struct TInsertTokenOptions {
  /// Entry i goes into line i of the range; entries past the range's last line are not used.
  QStringList newTokens = {};
  /// The token (counted from 0) the new one goes in front of; a line without it gets nothing.
  qint32 tokenNumber = 0;
  QString delimiter = {};
  bool matchCase = false;
};

/// Which lines TTSDeleteLinesByMatch hits, and what happens to them.
struct TDeleteLinesByMatchOptions {
  /// Hits the lines that match none of the texts instead.
  bool invertSelection = false;
  TLocationFlag location = lfContains;
  /// A line is hit when one of these texts stands in it where `location` says.
  QStringList matches = {};
  TDeleteLinesAction action = dlaRemove;
  bool matchCase = true;
};

/// The transformation engine: every operation replaces the lines of a range of the target list
/// (`Strings`) by their transformed form, in place.
///
/// Frame of every operation: the range is copied on entry; an empty target list means no change;
/// the range is loaded into the scratch list, the scratch list is rewritten, and only then is it
/// written back over the range. An error raised while rewriting (a TError) therefore leaves the
/// target list exactly as it was. Reverse, the case family, the trim family, numbering and
/// piggyback change the target list in place instead (no copy of the range): they raise nothing
/// once they have begun. The per-line work of a long range is shared by both cores.
///
/// A line filter (setLineFilter) narrows the operations that rewrite each line on its own (trim,
/// shave, line-end deletion, prefix, suffix, spacing, tabs and indentation, case, rotate, the
/// token operations but alignment, substring, replace, fix symbols and numbering): they load only
/// the lines of the range that pass it and leave the others as they are. Every other operation
/// refuses to run while a filter is set, with a TError that names the filter.
///
/// A document that would pass kMaxResultLines lines or kMaxResultUnits code units after an
/// operation is refused with a TError before anything is built, so that no value can make an
/// operation run away with memory. The limits hold for the whole document, the lines outside the
/// range included.
class TTTSEngine {
public:
  using TGetStrProc = std::function<void(const QString &)>;
  using TClipboardProc = std::function<void(const QString &)>;

  static constexpr qint64 kMaxResultLines = 100'000'000;
  static constexpr qint64 kMaxResultUnits = qint64(1) << 30; // 2 GiB of UTF-16

  TTTSEngine() = default;
  TTTSEngine(const TTTSEngine &) = delete;
  TTTSEngine &operator=(const TTTSEngine &) = delete;

  /// The target list; not owned. Must be set before an operation runs.
  QStringList *Strings() const { return fStrings; }
  void SetStrings(QStringList *strings) { fStrings = strings; }
  /// Log callback; no operation calls it.
  const TGetStrProc &LogProc() const { return fLog; }
  void SetLogProc(TGetStrProc proc) { fLog = std::move(proc); }
  /// Receives the clipboard text that Copy Token and Cut Token produce.
  const TClipboardProc &ClipboardProc() const { return fClipboard; }
  void SetClipboardProc(TClipboardProc proc) { fClipboard = std::move(proc); }
  /// The filter of the per-line operations, or null for every line of the range.
  const TLineFilter *LineFilter() const { return fLineFilter.passes ? &fLineFilter : nullptr; }
  /// Sets the filter; one without a `passes` function clears it.
  void SetLineFilter(TLineFilter aFilter) { fLineFilter = std::move(aFilter); }
  void ClearLineFilter() { fLineFilter = {}; }
  /// Raises the TError that names the filter, when one is set, for a change of lines that cannot
  /// honour it (every operation that does not rewrite each line on its own calls it).
  void RefuseUnderFilter() const;
  /// The scratch list: the lines of the last operation's result.
  const QStringList &Scratch() const { return fLst; }
  /// Empties the scratch list, so that the last result's lines and array live no longer than
  /// their other holders (the document, its history).
  void ReleaseScratch() { fLst = QStringList(); }

  // Trimming, shaving and line-end deletion.
  void TTSTrim(const TRange &Range);
  void TTSLTrim(const TRange &Range);
  void TTSRTrim(const TRange &Range);
  void TTSLShave(const TRange &Range, qint32 aValue);
  void TTSRShave(const TRange &Range, qint32 aValue);
  void TTSDeleteEOL(const TRange &Range, const QString &aValue, qint32 aInstance, bool aMatchCase);
  void TTSDeleteFOL(const TRange &Range, const QString &aValue, qint32 aInstance, bool aMatchCase);
  void TTSPrefix(const TRange &Range, const QString &aValue);
  void TTSSuffix(const TRange &Range, const QString &aValue);
  void TTSNoChar(const TRange &Range, QChar aChar);
  void TTSDelete(const TRange &Range);
  void TTSCompact(const TRange &Range);

  // Spacing, tabs and indentation.
  void TTSSingleChar(const TRange &Range, QChar aChar);
  void TTSDoubleChar(const TRange &Range, QChar aChar);
  void TTSHalfChar(const TRange &Range, QChar aChar);
  void TTSIndent(const TRange &Range, qint32 aValue);
  void TTSUndent(const TRange &Range, qint32 aValue);
  void TTSDoubleTab(const TRange &Range);
  void TTSHalfTab(const TRange &Range);
  void TTSFixedTab(const TRange &Range, qint32 aValue);
  void TTSInflate(const TRange &Range, qint32 aInsertLines, qint32 aSkipLines);
  void TTSInflatePattern(const TRange &Range, const TIntegerList &aSkipLines,
                         const TIntegerList &aInsertLines);
  void TTSJustify(const TRange &Range, TJustifyType aJustifyType, qint32 aPadChar);
  void TTSRuler(const TRange &Range, bool aInsert);
  void TTSAddBreaks(const TRange &Range, const QString &aTrigger, const QString &aBreak,
                    bool aPartialTrigger);

  // Case conversion.
  void TTSUpperCase(const TRange &Range);
  void TTSLowerCase(const TRange &Range);
  void TTSToggleCase(const TRange &Range);
  void TTSMixedCase(const TRange &Range);

  // Line order and duplicates.
  void TTSSort(const TRange &Range);
  /// Sorts the range by the options' key; see TSortOptions.
  void TTSSortBy(const TRange &Range, const TSortOptions &aOptions);
  /// Puts the range in a random order that depends only on the seed and the number of lines.
  void TTSShuffle(const TRange &Range, quint32 aSeed);
  void TTSReverse(const TRange &Range);
  void TTSSwap(const TRange &Range);
  void TTSRotate(const TRange &Range, const QString &aDelimiter, qint32 aInstance, bool aMatchCase);
  void TTSDuplicate(const TRange &Range, qint32 aCopyCount);
  void TTSNoDupes(const TRange &Range, bool aMatchCase);
  void TTSKeepUnique(const TRange &Range, bool aMatchCase);
  void TTSKeepMultiples(const TRange &Range, bool aMatchCase);
  void TTSKeepAllMultiples(const TRange &Range, bool aMatchCase);

  // Parse, unparse and merge.
  void TTSParse(const TRange &Range, const QString &aDelimiter, bool aQuoteAware,
                TDelimiterAction aDelimiterAction);
  void TTSUnParse(const TRange &Range, const QString &aDelimiter);
  void TTSUnparse2(const TRange &Range, const QString &aDelimiter);
  void TTSUnParseEx(const TRange &Range, const TUnParseExOptions &aOptions);
  void TTSMerge(const TRange &Range, const QString &aMergeText, TMergeType aAction,
                qint32 aSkipLines);
  void TTSPiggyBack(const TRange &Range, const QStringList &aValue);
  void TTSPiggyFront(const TRange &Range, const QStringList &aValue);
  /// TTSPiggyBack and TTSPiggyFront with the lines of a text (split as TextToLines splits it),
  /// read where they stand instead of being copied into a list first.
  void TTSPiggyBackText(const TRange &Range, const QString &aText);
  void TTSPiggyFrontText(const TRange &Range, const QString &aText);

  // Token operations and alignment. aSource is the target list again; it is not read.
  void TTSIsolateToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber,
                       const QString &aDelimiter, bool aMatchCase);
  void TTSDeleteToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber,
                      const QString &aDelimiter, bool aMatchCase);
  void TTSCopyToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber,
                    const QString &aDelimiter, bool aMatchCase);
  void TTSCutToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber,
                   const QString &aDelimiter, bool aMatchCase);
  void TTSInsertToken(const TRange &Range, const QStringList &aSource,
                      const TInsertTokenOptions &aOptions);
  void TTSAlign(const TRange &Range, const QString &aSymbol, qint32 aInstance, bool aMatchCase);
  void TTSAlignAll(const TRange &Range, const QString &aSymbol, bool aMatchCase);

  // Substring, replace and symbol tables.
  void TTSSubString(const TRange &Range, TSubstringTask aType, const TColumnRange &aValues,
                    QStringList &aSource);
  void TTSReplace(const TRange &Range, const QString &aSearchFor, const QString &aReplaceWith,
                  bool aMatchCase);
  void TTSBatchReplace(const TRange &Range, const QStringList &aSymbolList,
                       TSymbolTableType aTableType, bool aMatchCase, bool aWholeWord);

  // Deleting lines by interval, match or expression.
  void TTSDeleteLinesByInterval(const TRange &Range, bool aInvertSelection,
                                const QStringList &aIntervals, TDeleteLinesAction aAction);
  void TTSDeleteLinesByMatch(const TRange &Range, const TDeleteLinesByMatchOptions &aOptions);
  void TTSDeleteLinesByRegEx(const TRange &Range, bool aInvertSelection,
                             const QString &aRegularExpression, TDeleteLinesAction aAction);

  // Line numbering and template expansion.
  /// With a line filter, the lines that pass are numbered consecutively (the first gets
  /// aOptions.firstNumber, the next passing line the next number) and the others keep their text.
  void TTSNumber(const TRange &Range, const TNumberOptions &aOptions);
  void TTSExpandTemplate(const TRange &Range, const QStringList &aSource, qint32 aSkipValue);

  /// Refuses, with a TError that names `what`, a range result of `lineCount` lines and
  /// `unitCount` code units that would take the document past the limits together with the
  /// lines outside the range last loaded. Operations that grow the range call it before
  /// building.
  void CheckResultSize(const QString &what, qint64 lineCount, qint64 unitCount) const;
  /// During an operation, the lines the range's result may hold: kMaxResultLines less the lines
  /// outside the range.
  qint64 LineRoom() const { return kMaxResultLines - OutsideLines(); }
  /// During an operation, the code units the range's result may hold: kMaxResultUnits less the
  /// units outside the range.
  qint64 UnitRoom() const { return kMaxResultUnits - OutsideUnits(); }
  /// Refuses a text of more than kMaxResultLines lines or kMaxResultUnits code units with a
  /// TError that names `what`.
  static void CheckSizeLimits(const QString &what, qint64 lineCount, qint64 unitCount);
  /// a * b for the sizes handed to CheckResultSize: held at INT64_MAX instead of overflowing
  /// (both are 0 or more).
  static qint64 SaturatedProduct(qint64 a, qint64 b);

private:
  /// True when the target list is missing or holds no lines: the operation does nothing.
  bool TargetEmpty() const { return fStrings == nullptr || fStrings->isEmpty(); }
  /// Fills the scratch list with the lines of Range. An index outside the target raises the
  /// list index error before anything changes; so does a line filter, which these operations
  /// cannot honour.
  void LoadRange(const TRange &Range);
  /// Replaces the lines of Range in the target list by the scratch list.
  void WriteRange(const TRange &Range);
  /// LoadRange for an operation that rewrites each line on its own: with a line filter, the
  /// scratch list holds only the lines of Range that pass it, in order.
  void LoadLines(const TRange &Range);
  /// Writes back what LoadLines loaded: each scratch line over the line it came from. The
  /// operation keeps the number of scratch lines.
  void WriteLines(const TRange &Range);
  /// Copy Token and Cut Token: token N of every line goes to the clipboard text, and is removed
  /// from its line when aRemove is set.
  void CollectTokens(const TRange &Range, qint32 aTokenNumber, const QString &aDelimiter,
                     bool aMatchCase, bool aRemove);
  /// The lines and code units of the target list outside the range last loaded (the units are
  /// counted once per loaded range).
  qint64 OutsideLines() const;
  qint64 OutsideUnits() const;
  /// The frame of every operation: nothing happens when the target is empty; otherwise the
  /// range is copied, its lines are loaded into the scratch list, rewrite(lines) changes that
  /// list as it likes (a return leaves it as it stands), and the list is written back over the
  /// range. Whatever rewrite raises leaves the target list as it was.
  template <typename F> void RewriteRange(const TRange &Range, F &&rewrite);
  /// RewriteRange for operations that rewrite each line on its own: with a line filter, rewrite
  /// gets only the lines of the range that pass it (LoadLines) and must keep their number.
  template <typename F> void RewriteLines(const TRange &Range, F &&rewrite);
  /// The frame for operations that rewrite each line by itself: rewrite(line) gives the new line.
  /// The line filter narrows it (see RewriteLines).
  template <typename F> void ForEachLine(const TRange &Range, F &&rewrite);
  /// The frame for operations that change each line by itself and cannot fail: aEdit(line, k)
  /// changes the k-th line (from 0) of Range that passes the line filter where it stands in the
  /// target list, without a scratch copy. BeginInPlace is false when there is nothing to do (an
  /// empty target) and raises, before any change, the error the scratch frame gives a range
  /// outside the list; otherwise it settles which lines change (the filter is asked here, on
  /// this thread, once per line), so that an operation can size its result (CheckResultSize)
  /// before EditInPlace changes anything.
  bool BeginInPlace(const TRange &Range);
  /// After BeginInPlace: the number of lines to change, and the target index of the k-th.
  qsizetype InPlaceCount() const;
  qsizetype InPlaceIndex(qsizetype aOrdinal) const {
    return fFilteredLoad ? fPassing[std::size_t(aOrdinal)] : fLoaded.First + aOrdinal;
  }
  /// After BeginInPlace: runs aEdit(line, k) on every line to change, the two halves of a long
  /// range on both cores. aEdit must be safe to run on two lines at once (it writes only the
  /// line it is given) and must not raise.
  template <typename F> void EditInPlace(F &&aEdit);
  template <typename F> void EditLinesInPlace(const TRange &Range, F &&aEdit);

  /// Piggyback (aOtherInFront false) and piggyfront where the range stands: line k of the range
  /// is joined with line k of aOther, and the lines of aOther past the range's end are put after
  /// it. Each line is freed as soon as its joined line replaces it.
  template <typename Lines>
  void PiggyInPlace(const TRange &Range, const Lines &aOther, bool aOtherInFront,
                    const QString &aWhat);

  QStringList *fStrings = nullptr;
  QStringList fLst;
  TRange fLoaded; ///< the range LoadRange last filled the scratch list from
  /// After LoadLines or BeginInPlace with a filter: the target index of each scratch line, or
  /// of each line to change in place; otherwise empty.
  std::vector<qsizetype> fPassing;
  bool fFilteredLoad = false;        ///< only the passing lines are loaded (or changed in place)
  TLineFilter fLineFilter;           ///< in force when its `passes` is set
  mutable qint64 fOutsideUnits = -1; ///< OutsideUnits() once counted; -1 until then
  TGetStrProc fLog;
  TClipboardProc fClipboard;
};

template <typename F> void TTTSEngine::RewriteRange(const TRange &Range, F &&rewrite) {
  const TRange range = Range;
  if (TargetEmpty())
    return;
  LoadRange(range);
  rewrite(fLst);
  WriteRange(range);
}

template <typename F> void TTTSEngine::RewriteLines(const TRange &Range, F &&rewrite) {
  const TRange range = Range;
  if (TargetEmpty())
    return;
  LoadLines(range);
  rewrite(fLst);
  WriteLines(range);
}

template <typename F> void TTTSEngine::EditInPlace(F &&aEdit) {
  const qsizetype count = InPlaceCount();
  if (count == 0)
    return;
  // Detached here, once: the cores then write only the texts of their own lines.
  QString *lines = fStrings->data();
  ForBothHalves(count, [&](qsizetype aFirst, qsizetype aEnd) {
    for (qsizetype k = aFirst; k < aEnd; ++k)
      aEdit(lines[InPlaceIndex(k)], k);
  });
}

template <typename F> void TTTSEngine::EditLinesInPlace(const TRange &Range, F &&aEdit) {
  if (BeginInPlace(Range))
    EditInPlace(aEdit);
}

template <typename F> void TTTSEngine::ForEachLine(const TRange &Range, F &&rewrite) {
  RewriteLines(Range, [&rewrite](QStringList &lines) {
    for (QString &line : lines)
      line = rewrite(std::as_const(line));
  });
}
