// SPDX-License-Identifier: MIT
// Token operations and alignment.
#include "common/error.h"
#include "engine/ttsengineunit.h"

void TTTSEngine::TTSIsolateToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber, const QString &aDelimiter, bool aMatchCase) {
  (void)Range;
  (void)aSource;
  (void)aTokenNumber;
  (void)aDelimiter;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSDeleteToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber, const QString &aDelimiter, bool aMatchCase) {
  (void)Range;
  (void)aSource;
  (void)aTokenNumber;
  (void)aDelimiter;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSCopyToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber, const QString &aDelimiter, bool aMatchCase) {
  (void)Range;
  (void)aSource;
  (void)aTokenNumber;
  (void)aDelimiter;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSCutToken(const TRange &Range, const QStringList &aSource, qint32 aTokenNumber, const QString &aDelimiter, bool aMatchCase) {
  (void)Range;
  (void)aSource;
  (void)aTokenNumber;
  (void)aDelimiter;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSInsertToken(const TRange &Range, const QStringList &aSource, const QStringList &aNewTokens, qint32 aTokenNumber, const QString &aDelimiter, bool aMatchCase) {
  (void)Range;
  (void)aSource;
  (void)aNewTokens;
  (void)aTokenNumber;
  (void)aDelimiter;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSAlign(const TRange &Range, const QString &aSymbol, qint32 aInstance, bool aMatchCase) {
  (void)Range;
  (void)aSymbol;
  (void)aInstance;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSAlignAll(const TRange &Range, const QString &aSymbol, bool aMatchCase) {
  (void)Range;
  (void)aSymbol;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}
