// SPDX-License-Identifier: MIT
// The engine frame: loading a range into the scratch list and writing it back.
#include "engine/ttsengineunit.h"

#include "common/error.h"

#include <QLocale>

void TTTSEngine::LoadRange(const TRange &Range) {
  if (TargetEmpty())
    return;
  const qint64 count = fstrings->size();
  if (Range.Last >= Range.First) {
    if (Range.First < 0 || Range.First >= count)
      throw TError::indexOutOfBounds(Range.First);
    if (Range.Last >= count)
      throw TError::indexOutOfBounds(Range.Last);
    flst = fstrings->mid(Range.First, qsizetype(Range.Last) - Range.First + 1);
  } else {
    flst.clear();
  }
}

void TTTSEngine::WriteRange(const TRange &Range) {
  if (TargetEmpty())
    return;
  QStringList &target = *fstrings;
  const qsizetype count = target.size();
  if (Range.First < 0 || Range.First > count)
    throw TError::indexOutOfBounds(Range.First);
  const qsizetype removed = Range.First <= Range.Last ? qsizetype(Range.Last) - Range.First + 1 : 0;
  if (Range.First == 0 && removed == count) {
    target = flst;
    return;
  }
  if (removed == flst.size()) {
    for (qsizetype i = 0; i < removed; ++i)
      target[Range.First + i] = flst[i];
    return;
  }
  QStringList result;
  result.reserve(count - removed + flst.size());
  result.append(target.mid(0, Range.First));
  result.append(flst);
  result.append(target.mid(Range.First + removed));
  target = std::move(result);
}

void TTTSEngine::CheckResultSize(const QString &what, qint64 lineCount, qint64 unitCount) {
  const QLocale c = QLocale::c();
  if (lineCount > kMaxResultLines)
    throw TError(QStringLiteral("%1 refused: the result would hold %2 lines, more than the "
                                "limit of %3.")
                     .arg(what, c.toString(lineCount), c.toString(kMaxResultLines)));
  if (unitCount > kMaxResultUnits)
    throw TError(QStringLiteral("%1 refused: the result would hold %2 characters, more than "
                                "the limit of %3.")
                     .arg(what, c.toString(unitCount), c.toString(kMaxResultUnits)));
}
