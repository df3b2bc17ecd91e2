// SPDX-License-Identifier: MIT
// Line numbering and template expansion.
#include "common/error.h"
#include "engine/ttsengineunit.h"

void TTTSEngine::TTSNumber(const TRange &Range, qint32 aFirstnumber, qint32 aIncrementBy, bool aDecrement, qint32 aLocation, const QString &aPrefix, const QString &aSuffix, qint32 aradix, qint32 awidth) {
  (void)Range;
  (void)aFirstnumber;
  (void)aIncrementBy;
  (void)aDecrement;
  (void)aLocation;
  (void)aPrefix;
  (void)aSuffix;
  (void)aradix;
  (void)awidth;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSExpandTemplate(const TRange &Range, const QStringList &aSource, qint32 aSkipValue) {
  (void)Range;
  (void)aSource;
  (void)aSkipValue;
  throw TError(QStringLiteral("Not yet implemented."));
}
