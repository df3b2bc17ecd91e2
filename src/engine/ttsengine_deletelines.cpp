// SPDX-License-Identifier: MIT
// Deleting lines by interval, match or regular expression.
#include "common/error.h"
#include "engine/ttsengineunit.h"

void TTTSEngine::TTSDeleteLinesByInterval(const TRange &Range, bool aInvertSelection, const QStringList &aIntervals, bool aKeepBlanks) {
  (void)Range;
  (void)aInvertSelection;
  (void)aIntervals;
  (void)aKeepBlanks;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSDeleteLinesByMatch(const TRange &Range, bool aInvertSelection, TLocationFlag aLocationFlag, const QStringList &amatches, bool aKeepBlanks, bool aMatchCase) {
  (void)Range;
  (void)aInvertSelection;
  (void)aLocationFlag;
  (void)amatches;
  (void)aKeepBlanks;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSDeleteLinesByRegEx(const TRange &Range, bool aInvertSelection, const QString &aRegularExpression, bool aKeepBlanks) {
  (void)Range;
  (void)aInvertSelection;
  (void)aRegularExpression;
  (void)aKeepBlanks;
  throw TError(QStringLiteral("Not yet implemented."));
}
