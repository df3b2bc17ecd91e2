// SPDX-License-Identifier: MIT
// Substring, replace and symbol tables.
#include "common/error.h"
#include "engine/ttsengineunit.h"

void TTTSEngine::TTSSubString(const TRange &Range, qint32 aType, const TRange &aValues, QStringList &aSource) {
  (void)Range;
  (void)aType;
  (void)aValues;
  (void)aSource;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSReplace(const TRange &Range, const QString &aSearchFor, const QString &aReplaceWith, bool aMatchCase) {
  (void)Range;
  (void)aSearchFor;
  (void)aReplaceWith;
  (void)aMatchCase;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSBatchReplace(const TRange &Range, const QStringList &aSymbolList, qint32 aTableType, bool aMatchCase, bool aWholeWord) {
  (void)Range;
  (void)aSymbolList;
  (void)aTableType;
  (void)aMatchCase;
  (void)aWholeWord;
  throw TError(QStringLiteral("Not yet implemented."));
}
