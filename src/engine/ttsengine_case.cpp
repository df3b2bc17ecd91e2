// SPDX-License-Identifier: MIT
// Case conversion. Only the ASCII letters change case; every other character stays as it is.
#include "common/asciitext.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>

namespace {

/// a..z and A..Z exchanged.
QString ToggledCase(const QString &line) {
  const auto isLetter = [](QChar c) { return IsAsciiLetter(c.unicode()); };
  const qsizetype first = std::find_if(line.begin(), line.end(), isLetter) - line.begin();
  if (first == line.size())
    return line;
  QString result = line;
  QChar *c = result.data();
  for (qsizetype i = first; i < result.size(); ++i)
    if (isLetter(c[i]))
      c[i] = QChar(char16_t(c[i].unicode() ^ 0x20));
  return result;
}

/// Every space-separated word lower-cased with its first character upper-cased. Words are the
/// pieces between single spaces, so every space of the line stays where it was.
QString MixedCase(const QString &line) {
  QString result = line;
  QChar *c = result.data();
  bool wordStart = true;
  for (qsizetype i = 0; i < result.size(); ++i) {
    const char16_t u = c[i].unicode();
    if (u == u' ') {
      wordStart = true;
      continue;
    }
    c[i] = QChar(wordStart ? AsciiUpper(u) : AsciiLower(u));
    wordStart = false;
  }
  return result;
}

} // namespace

// Upper and lower case change the lines where they stand: a line that holds no letter to
// change is not touched, and a text nobody else shares is changed without a copy.
void TTTSEngine::TTSUpperCase(const TRange &Range) {
  EditLinesInPlace(Range, [](QString &line) { AsciiUpperCaseInPlace(line); });
}

void TTTSEngine::TTSLowerCase(const TRange &Range) {
  EditLinesInPlace(Range, [](QString &line) { AsciiLowerCaseInPlace(line); });
}

void TTTSEngine::TTSToggleCase(const TRange &Range) {
  ForEachLine(Range, [](const QString &line) { return ToggledCase(line); });
}

void TTTSEngine::TTSMixedCase(const TRange &Range) {
  ForEachLine(Range, [](const QString &line) { return MixedCase(line); });
}
