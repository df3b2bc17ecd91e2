// SPDX-License-Identifier: MIT
// Parse, unparse and merge.
#include "common/error.h"
#include "engine/ttsengineunit.h"

void TTTSEngine::TTSParse(const TRange &Range, const QString &aDelimiter, bool aQuoteAware, qint32 aDelimiterAction) {
  (void)Range;
  (void)aDelimiter;
  (void)aQuoteAware;
  (void)aDelimiterAction;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSUnParse(const TRange &Range, const QString &aDelimiter) {
  (void)Range;
  (void)aDelimiter;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSUnparse2(const TRange &Range, const QString &aDelimiter) {
  (void)Range;
  (void)aDelimiter;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSUnParseEx(const TRange &Range, bool auseblockunparse, const QString &adelimiters, const QString &ablockunparsepattern, const QString &aprefix, const QString &asuffix) {
  (void)Range;
  (void)auseblockunparse;
  (void)adelimiters;
  (void)ablockunparsepattern;
  (void)aprefix;
  (void)asuffix;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSMerge(const TRange &Range, const QString &aMergeText, quint8 aAction, qint32 aSkipLines) {
  (void)Range;
  (void)aMergeText;
  (void)aAction;
  (void)aSkipLines;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSPiggyBack(const TRange &Range, const QStringList &aValue) {
  (void)Range;
  (void)aValue;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSPiggyFront(const TRange &Range, const QStringList &aValue) {
  (void)Range;
  (void)aValue;
  throw TError(QStringLiteral("Not yet implemented."));
}
