// SPDX-License-Identifier: MIT
// Line order and duplicates.
#include "common/error.h"
#include "engine/ttsengineunit.h"

void TTTSEngine::TTSSort(const TRange &Range) {
  (void)Range;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSReverse(const TRange &Range) {
  (void)Range;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSSwap(const TRange &Range) {
  (void)Range;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSRotate(const TRange &Range, const QString &aDelimiter, qint32 aInstance, bool aMatchCase) {
  (void)Range;
  (void)aDelimiter;
  (void)aInstance;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSDuplicate(const TRange &Range, qint32 aCopyCount) {
  (void)Range;
  (void)aCopyCount;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSNoDupes(const TRange &Range, bool aMatchCase) {
  (void)Range;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSKeepUnique(const TRange &Range, bool aMatchCase) {
  (void)Range;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSKeepMultiples(const TRange &Range, bool aMatchCase) {
  (void)Range;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSKeepAllMultiples(const TRange &Range, bool aMatchCase) {
  (void)Range;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}
