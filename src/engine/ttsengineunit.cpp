// SPDX-License-Identifier: MIT
// The engine frame: loading a range into the scratch list and writing it back.
#include "engine/ttsengineunit.h"

#include "common/error.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace {

/// Raises the list index error when a non-empty Range does not lie inside a list of `count`.
void CheckRange(const TRange &Range, qint64 count) {
  // An empty range (Last before First) passes whatever its indices are; only a non-empty one must
  // lie wholly inside the list.
  if (Range.Last < Range.First)
    return;
  // First must name an existing line: with count 5, a First of 5 raises here, although WriteRange
  // accepts 5 as the point just past the end.
  if (Range.First < 0 || Range.First >= count)
    throw TError::IndexOutOfBounds(Range.First);
  if (Range.Last >= count)
    throw TError::IndexOutOfBounds(Range.Last);
}

} // namespace

void TTTSEngine::LoadRange(const TRange &Range) {
  // An empty or missing target returns before the filter check, so on an empty document an
  // operation that refuses filters does nothing instead of raising.
  if (TargetEmpty())
    return;
  RefuseUnderFilter();
  CheckRange(Range, fStrings->size());
  fLoaded = Range;
  // The cached unit count belongs to the previous range; -1 makes OutsideUnits count again for
  // this one.
  fOutsideUnits = -1;
  fFilteredLoad = false;
  fPassing.clear();
  // Widened before subtracting so Last - First + 1 cannot overflow qint32; First 2 and Last 4 load
  // three lines.
  if (Range.Last >= Range.First)
    fLst = fStrings->mid(Range.First, qsizetype(Range.Last) - Range.First + 1);
  else
    fLst.clear();
}

bool TTTSEngine::BeginInPlace(const TRange &Range) {
  // Returns false only for an empty target; unlike LoadRange it accepts a filter and records which
  // lines pass it.
  if (TargetEmpty())
    return false;
  CheckRange(Range, fStrings->size());
  // As WriteRange has it: even an empty range starts inside the list or just past its end.
  if (Range.First < 0 || Range.First > fStrings->size())
    throw TError::IndexOutOfBounds(Range.First);
  // The last result's lines would otherwise be shared with the target's, and each change
  // would copy them.
  ReleaseScratch();
  fLoaded = Range;
  fOutsideUnits = -1;
  fFilteredLoad = LineFilter() != nullptr;
  fPassing.clear();
  if (fFilteredLoad) {
    const QStringList &target = *fStrings;
    // The filter is asked here, in range order, so fPassing is ascending and the cores in
    // EditInPlace never call the filter.
    for (qint32 i = Range.First; i <= Range.Last; ++i)
      if (fLineFilter.passes(target[i], i))
        fPassing.push_back(i);
  }
  return true;
}

qsizetype TTTSEngine::InPlaceCount() const {
  if (fFilteredLoad)
    return qsizetype(fPassing.size());
  // The max turns an empty range into 0 instead of a negative count.
  return std::max<qsizetype>(qsizetype(fLoaded.Last) - fLoaded.First + 1, 0);
}

void TTTSEngine::RefuseUnderFilter() const {
  if (LineFilter())
    throw TError(QStringLiteral("This command changes the lines of the range together, not each "
                                "line on its own, so it cannot honour %1. Turn the filter off "
                                "to run it.")
                     .arg(fLineFilter.name));
}

void TTTSEngine::LoadLines(const TRange &Range) {
  // Without a filter this is LoadRange, which clears fFilteredLoad, so WriteLines then takes the
  // WriteRange path.
  if (!LineFilter())
    return LoadRange(Range);
  if (TargetEmpty())
    return;
  CheckRange(Range, fStrings->size());
  fLoaded = Range;
  fOutsideUnits = -1;
  fFilteredLoad = true;
  fPassing.clear();
  fLst.clear();
  const QStringList &target = *fStrings;
  for (qint32 i = Range.First; i <= Range.Last; ++i) {
    if (fLineFilter.passes(target[i], i)) {
      fPassing.push_back(i);
      fLst.append(target[i]);
    }
  }
}

void TTTSEngine::WriteLines(const TRange &Range) {
  // fFilteredLoad, set at load time, chooses the path, not the filter in force now.
  if (!fFilteredLoad)
    return WriteRange(Range);
  if (TargetEmpty())
    return;
  // Scratch line i goes back to fPassing[i], so a changed count would leave lines without a place;
  // it raises before any line is written.
  if (qsizetype(fPassing.size()) != fLst.size())
    throw TError(QStringLiteral("A filtered operation changed the number of lines."));
  QStringList &target = *fStrings;
  for (qsizetype i = 0; i < fLst.size(); ++i)
    target[fPassing[std::size_t(i)]] = fLst[i];
}

void TTTSEngine::WriteRange(const TRange &Range) {
  if (TargetEmpty())
    return;
  QStringList &target = *fStrings;
  const qsizetype count = target.size();
  // First may equal count, which puts the scratch lines after the last line.
  if (Range.First < 0 || Range.First > count)
    throw TError::IndexOutOfBounds(Range.First);
  const qsizetype removed = Range.First <= Range.Last ? qsizetype(Range.Last) - Range.First + 1 : 0;
  // The whole list is replaced: the scratch list is assigned as it stands.
  if (Range.First == 0 && removed == count) {
    target = fLst;
    return;
  }
  // Same number of lines: each is assigned where it stands, keeping the target's array and the
  // lines outside the range.
  if (removed == fLst.size()) {
    for (qsizetype i = 0; i < removed; ++i)
      target[Range.First + i] = fLst[i];
    return;
  }
  // Otherwise a new list is built from the lines before, the scratch lines and the lines after:
  // count 10, range 2..4 and one scratch line give 2 + 1 + 5 = 8 lines.
  QStringList result;
  result.reserve(count - removed + fLst.size());
  result.append(target.mid(0, Range.First));
  result.append(fLst);
  result.append(target.mid(Range.First + removed));
  target = std::move(result);
}

qint64 TTTSEngine::OutsideLines() const {
  if (TargetEmpty())
    return 0;
  if (fFilteredLoad)
    return fStrings->size() - qint64(fPassing.size());
  const qint64 inside =
      fLoaded.Last >= fLoaded.First ? qint64(fLoaded.Last) - fLoaded.First + 1 : 0;
  return fStrings->size() - inside;
}

qint64 TTTSEngine::OutsideUnits() const {
  if (TargetEmpty())
    return 0;
  // Filtered: the units of all lines less those of the passing lines, counted once and kept until
  // the next load resets the cache.
  if (fOutsideUnits < 0 && fFilteredLoad) {
    qint64 units = 0;
    for (const QString &line : *fStrings)
      units += line.size();
    for (const qsizetype i : fPassing)
      units -= (*fStrings)[i].size();
    fOutsideUnits = units;
  }
  if (fOutsideUnits < 0) {
    const QStringList &target = *fStrings;
    // Clamped so that a loaded range reaching past the list's end counts only lines that exist.
    const qsizetype first = std::clamp<qsizetype>(fLoaded.First, 0, target.size());
    const qsizetype end =
        fLoaded.Last >= fLoaded.First
            ? std::clamp<qsizetype>(qsizetype(fLoaded.Last) + 1, first, target.size())
            : first;
    qint64 units = 0;
    for (qsizetype i = 0; i < first; ++i)
      units += target[i].size();
    for (qsizetype i = end; i < target.size(); ++i)
      units += target[i].size();
    fOutsideUnits = units;
  }
  return fOutsideUnits;
}

void TTTSEngine::CheckResultSize(const QString &what, qint64 lineCount, qint64 unitCount) const {
  // Saturating sums: the figures of a refused result may be near the 64-bit range already.
  const qint64 big = std::numeric_limits<qint64>::max() / 2;
  // Each figure is capped at half of INT64_MAX, so adding the outside counts cannot overflow, and
  // a capped figure still exceeds the limits.
  CheckSizeLimits(what, std::min(lineCount, big) + OutsideLines(),
                  std::min(unitCount, big) + OutsideUnits());
}

void TTTSEngine::CheckSizeLimits(const QString &what, qint64 lineCount, qint64 unitCount) {
  const QLocale c = QLocale::c();
  // Lines are checked before units, so a result past both limits names the line count.
  if (lineCount > kMaxResultLines)
    throw TError(QStringLiteral("%1 refused: the result would hold %2 lines, more than the "
                                "limit of %3.")
                     .arg(what, c.toString(lineCount), c.toString(kMaxResultLines)));
  if (unitCount > kMaxResultUnits)
    throw TError(QStringLiteral("%1 refused: the result would hold %2 characters, more than "
                                "the limit of %3.")
                     .arg(what, c.toString(unitCount), c.toString(kMaxResultUnits)));
}

qint64 TTTSEngine::SaturatedProduct(qint64 a, qint64 b) {
  qint64 product = 0;
  // On overflow the product is held at INT64_MAX, which exceeds both limits and is refused by
  // CheckSizeLimits.
  if (__builtin_mul_overflow(a, b, &product))
    return std::numeric_limits<qint64>::max();
  return product;
}
