// SPDX-License-Identifier: MIT
// Case conversion. Only the ASCII letters change case; every other character stays as it is.
#include "common/asciitext.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

namespace {

/// Every space-separated word lower-cased with its first character upper-cased, in place. Words
/// are the pieces between single spaces, so every space of the line stays where it was. A line
/// that this leaves as it is is not touched (nor detached from its copies).
void MixedCaseInPlace(QString &aLine) {
  const auto mixed = [](char16_t c, bool wordStart) {
    return wordStart ? AsciiUpper(c) : AsciiLower(c);
  };
  const char16_t *s = reinterpret_cast<const char16_t *>(aLine.constData());
  const qsizetype n = aLine.size();
  bool wordStart = true;
  qsizetype i = 0;
  for (; i < n && (s[i] == u' ' || mixed(s[i], wordStart) == s[i]); ++i)
    wordStart = s[i] == u' ';
  if (i == n)
    return;
  char16_t *d = reinterpret_cast<char16_t *>(aLine.data());
  for (; i < n; ++i) {
    if (d[i] == u' ') {
      wordStart = true;
      continue;
    }
    d[i] = mixed(d[i], wordStart);
    wordStart = false;
  }
}

} // namespace

// Every case change is made where the line stands: a line that it leaves as it is is not
// touched, and a text nobody else shares is changed without a copy.
void TTTSEngine::TTSUpperCase(const TRange &Range) {
  EditLinesInPlace(Range, [](QString &line, qsizetype) { AsciiUpperCaseInPlace(line); });
}

void TTTSEngine::TTSLowerCase(const TRange &Range) {
  EditLinesInPlace(Range, [](QString &line, qsizetype) { AsciiLowerCaseInPlace(line); });
}

void TTTSEngine::TTSToggleCase(const TRange &Range) {
  EditLinesInPlace(Range, [](QString &line, qsizetype) { AsciiToggleCaseInPlace(line); });
}

void TTTSEngine::TTSMixedCase(const TRange &Range) {
  EditLinesInPlace(Range, [](QString &line, qsizetype) { MixedCaseInPlace(line); });
}
