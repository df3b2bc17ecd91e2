// SPDX-License-Identifier: MIT
// Spacing, tabs, indentation, inflating, justification and the ruler line.
#include "common/error.h"
#include "engine/ttsengineunit.h"

void TTTSEngine::TTSSingleChar(const TRange &Range, QChar aChar) {
  (void)Range;
  (void)aChar;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSDoubleChar(const TRange &Range, QChar aChar) {
  (void)Range;
  (void)aChar;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSHalfChar(const TRange &Range, QChar aChar) {
  (void)Range;
  (void)aChar;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSIndent(const TRange &Range, qint32 aValue) {
  (void)Range;
  (void)aValue;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSUndent(const TRange &Range, qint32 aValue) {
  (void)Range;
  (void)aValue;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSDoubleTab(const TRange &Range) {
  (void)Range;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSHalfTab(const TRange &Range) {
  (void)Range;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSFixedTab(const TRange &Range, qint32 aValue) {
  (void)Range;
  (void)aValue;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSInflate(const TRange &Range, qint32 aInsertLines, qint32 aSkipLines) {
  (void)Range;
  (void)aInsertLines;
  (void)aSkipLines;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSInflatePattern(const TRange &Range, const TIntegerList &aSkipLines, const TIntegerList &aInsertLines) {
  (void)Range;
  (void)aSkipLines;
  (void)aInsertLines;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSJustify(const TRange &Range, qint32 aJustifyType, qint32 aPadChar) {
  (void)Range;
  (void)aJustifyType;
  (void)aPadChar;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSRuler(const TRange &Range, bool aInsert) {
  (void)Range;
  (void)aInsert;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSAddBreaks(const TRange &Range, const QString &aTrigger, const QString &aBreak, bool aPartialTrigger) {
  (void)Range;
  (void)aTrigger;
  (void)aBreak;
  (void)aPartialTrigger;
  throw TError(QStringLiteral("Not yet implemented."));
}
