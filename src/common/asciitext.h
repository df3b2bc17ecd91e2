// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

// ASCII case folding, the one home for it. Only the letters a..z and A..Z change case; every
// other UTF-16 code unit is left as it is.

/// a..z folded to A..Z.
constexpr char16_t AsciiUpper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}
/// A..Z folded to a..z.
constexpr char16_t AsciiLower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}
/// True for a..z and A..Z.
constexpr bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
/// Whether the texts are equal once their ASCII letters are folded.
inline bool AsciiTextsEqual(QStringView a, QStringView b) {
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i].unicode()) != AsciiUpper(b[i].unicode()))
      return false;
  return true;
}
