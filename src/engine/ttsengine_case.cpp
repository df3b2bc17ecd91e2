// SPDX-License-Identifier: MIT
// Case conversion.
#include "common/error.h"
#include "engine/ttsengineunit.h"

void TTTSEngine::TTSUpperCase(const TRange &Range) {
  (void)Range;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSLowerCase(const TRange &Range) {
  (void)Range;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSToggleCase(const TRange &Range) {
  (void)Range;
  throw TError(QStringLiteral("Not yet implemented."));
}

void TTTSEngine::TTSMixedCase(const TRange &Range) {
  (void)Range;
  throw TError(QStringLiteral("Not yet implemented."));
}
