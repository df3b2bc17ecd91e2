// SPDX-License-Identifier: MIT
// Case conversion. Only the ASCII letters change case; every other character stays as it is.
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>

namespace {

inline bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

/// a..z and A..Z exchanged.
QString ToggledCase(const QString &line) {
  const auto letter = [](QChar c) { return IsAsciiLetter(c.unicode()); };
  if (std::none_of(line.begin(), line.end(), letter))
    return line;
  QString result = line;
  for (QChar &c : result)
    if (letter(c))
      c = QChar(char16_t(c.unicode() ^ 0x20));
  return result;
}

/// Every space-separated word lower-cased with its first character upper-cased.
QString MixedCase(const QString &line) {
  QStringList words;
  SplitAtChar(line, u' ', words);
  for (QString &word : words) {
    word = AsciiLowerCase(word);
    if (!word.isEmpty() && word[0] >= u'a' && word[0] <= u'z')
      word[0] = QChar(char16_t(word[0].unicode() - 32));
  }
  return JoinWithDelimiter(words, QStringLiteral(" "));
}

} // namespace

void TTTSEngine::TTSUpperCase(const TRange &Range) {
  ForEachLine(Range, [](const QString &line) { return AsciiUpperCase(line); });
}

void TTTSEngine::TTSLowerCase(const TRange &Range) {
  ForEachLine(Range, [](const QString &line) { return AsciiLowerCase(line); });
}

void TTTSEngine::TTSToggleCase(const TRange &Range) {
  ForEachLine(Range, [](const QString &line) { return ToggledCase(line); });
}

void TTTSEngine::TTSMixedCase(const TRange &Range) {
  ForEachLine(Range, [](const QString &line) { return MixedCase(line); });
}
