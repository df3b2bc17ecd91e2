// SPDX-License-Identifier: MIT
#include "engine/linesearch.h"

#include "common/error.h"
#include "engine/regexcheck.h"

#include <algorithm>
#include <cstdint>

TLineFinder::TLineFinder(const TFindQuery &aQuery) : fQuery(aQuery) {
  // This check comes first, so no matcher or expression is built for an empty text.
  if (fQuery.text.isEmpty())
    throw TError(QStringLiteral("There is nothing to find."));
  if (!fQuery.regularExpression) {
    fMatcher =
        QStringMatcher(fQuery.text, fQuery.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return;
  }
  // Only this path sets fRegEx; a text query leaves it null, and Matches never reaches it.
  fRegEx = std::make_shared<const TLineRegEx>(fQuery.text, fQuery.matchCase ? Qt::CaseSensitive
                                                                            : Qt::CaseInsensitive);
  const QString error = fRegEx->ErrorText();
  if (!error.isEmpty())
    throw TError(QStringLiteral("The regular expression is not valid: ") + error);
}

bool TLineFinder::Matches(const QString &aLine) const {
  if (!fQuery.regularExpression)
    return fMatcher.indexIn(QStringView(aLine)) >= 0;
  switch (fRegEx->Search(aLine)) {
  case TRegExSearch::Match:
    return true;
  case TRegExSearch::NoMatch:
    return false;
  case TRegExSearch::Aborted:
    break;
  }
  // An aborted search, or any outcome the switch does not name, ends here.
  throw TError(QStringLiteral("The regular expression is too complex to search this line."));
}

qint32 TLineFinder::FindIn(const QStringList &aLines, qint32 aFirst, qint32 aEnd) const {
  for (qint32 i = aFirst; i < aEnd; ++i) {
    if (Matches(aLines.at(i)))
      return i;
  }
  return -1;
}

std::optional<TFoundLine> TLineFinder::FindFrom(const QStringList &aLines, qint32 aStart) const {
  // The cap keeps every index within the qint32 that the search works in.
  const qint32 count = qint32(std::min<qsizetype>(aLines.size(), INT32_MAX));
  // A negative start searches the whole list unwrapped; a start past the end leaves the first pass
  // empty, so every hit is wrapped.
  const qint32 start = std::clamp(aStart, 0, count);
  if (const qint32 line = FindIn(aLines, start, count); line >= 0)
    return TFoundLine{line, false};
  if (const qint32 line = FindIn(aLines, 0, start); line >= 0)
    return TFoundLine{line, true};
  return std::nullopt;
}
