// SPDX-License-Identifier: MIT
#include "engine/sortkeys.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool IsDigit(QChar c) {
  return c.unicode() >= u'0' && c.unicode() <= u'9';
}

char16_t FoldAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

/// The end of the run of digits that starts at `from`.
qsizetype DigitsEnd(QStringView text, qsizetype from) {
  while (from < text.size() && IsDigit(text[from]))
    ++from;
  return from;
}

} // namespace

QStringView SortField(QStringView line, QStringView delimiter, qint32 field) {
  if (delimiter.isEmpty())
    return line;
  // A delimiter of one unit, the usual case, is looked for unit by unit near the start, where
  // fields are short and a call to the library's search costs more than the search.
  const auto find = [&](qsizetype aFrom) {
    if (delimiter.size() != 1)
      return line.indexOf(delimiter, aFrom);
    constexpr qsizetype kNear = 64;
    const char16_t unit = delimiter.front().unicode();
    const qsizetype near = std::min(line.size(), aFrom + kNear);
    for (qsizetype i = aFrom; i < near; ++i)
      if (line[i].unicode() == unit)
        return i;
    return near < line.size() ? line.indexOf(delimiter.front(), near) : qsizetype(-1);
  };
  qsizetype start = 0;
  for (qint32 k = 0; k < field; ++k) {
    const qsizetype p = find(start);
    if (p < 0)
      return {};
    start = p + delimiter.size();
  }
  const qsizetype end = find(start);
  return line.sliced(start, (end < 0 ? line.size() : end) - start);
}

bool LeadingNumber(QStringView text, double &value) {
  qsizetype i = 0;
  while (i < text.size() && text[i].unicode() <= 0x20)
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
    negative = text[i++] == u'-';
  while (i < text.size() && text[i] == u'0' && i + 1 < text.size() && IsDigit(text[i + 1]))
    ++i; // leading zeros
  const qsizetype intStart = i, intEnd = DigitsEnd(text, i);
  qsizetype fracStart = intEnd, fracEnd = intEnd;
  if (intEnd < text.size() && text[intEnd] == u'.') {
    fracStart = intEnd + 1;
    fracEnd = DigitsEnd(text, fracStart);
  }
  if (intEnd == intStart && fracEnd == fracStart)
    return false;

  // A whole number of up to 19 digits is exact in 64 bits, and its conversion to double rounds
  // to nearest as the parser does: no parser needed.
  constexpr qsizetype kExactDigits = 19;
  if (fracEnd == fracStart && intEnd > intStart && intEnd - intStart <= kExactDigits) {
    quint64 whole = 0;
    for (qsizetype k = intStart; k < intEnd; ++k)
      whole = whole * 10 + (text[k].unicode() - u'0');
    value = negative ? -double(whole) : double(whole);
    return true;
  }
  // At most kKept significant digits go to the parser; the integer digits beyond them become a
  // power of ten, the fraction digits beyond them are dropped: far below a double's precision.
  constexpr qsizetype kKept = 40;
  char buffer[2 * kKept + 16];
  char *out = buffer;
  const qsizetype intDigits = intEnd - intStart;
  for (qsizetype k = intStart; k < intEnd && k < intStart + kKept; ++k)
    *out++ = char(text[k].unicode());
  if (intDigits == 0)
    *out++ = '0';
  if (intDigits <= kKept && fracEnd > fracStart) {
    *out++ = '.';
    for (qsizetype k = fracStart; k < fracEnd && k < fracStart + kKept; ++k)
      *out++ = char(text[k].unicode());
  }
  if (intDigits > kKept) {
    *out++ = 'e';
    out = std::to_chars(out, buffer + sizeof buffer, intDigits - kKept).ptr;
  }
  double parsed = 0;
  const auto result = std::from_chars(buffer, out, parsed);
  if (result.ec == std::errc::result_out_of_range)
    parsed = std::numeric_limits<double>::infinity();
  value = negative ? -parsed : parsed;
  return true;
}

int NaturalCompare(QStringView a, QStringView b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      while (i < a.size() && a[i] == u'0')
        ++i;
      while (j < b.size() && b[j] == u'0')
        ++j;
      const qsizetype ei = DigitsEnd(a, i), ej = DigitsEnd(b, j);
      if (ei - i != ej - j)
        return ei - i < ej - j ? -1 : 1;
      for (; i < ei; ++i, ++j) {
        if (a[i] != b[j])
          return a[i] < b[j] ? -1 : 1;
      }
      continue;
    }
    const char16_t ca = FoldAscii(a[i].unicode()), cb = FoldAscii(b[j].unicode());
    if (ca != cb)
      return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  const qsizetype restA = a.size() - i, restB = b.size() - j;
  return restA == restB ? 0 : (restA < restB ? -1 : 1);
}

TNaturalHead NaturalHead(QStringView text) {
  constexpr qsizetype kUnits = 8;
  char16_t code[kUnits] = {};
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size() && n < kUnits;) {
    if (!IsDigit(text[i])) {
      code[n++] = FoldAscii(text[i++].unicode());
      continue;
    }
    while (i < text.size() && text[i] == u'0')
      ++i;
    const qsizetype end = DigitsEnd(text, i);
    // The marker stands among the digits, as a run's first digit does against any other unit;
    // runs of digits then compare by their length and their digits, as NaturalCompare has it.
    code[n++] = u'0';
    if (n == kUnits)
      break;
    if (end - i >= 0xFFFF) {
      code[n++] = 0xFFFF; // a run this long is left to NaturalCompare: the head ends here
      break;
    }
    code[n++] = char16_t(end - i);
    for (; i < end && n < kUnits; ++i)
      code[n++] = text[i].unicode();
    i = end;
  }
  TNaturalHead head;
  for (qsizetype k = 0; k < kUnits; ++k)
    (k < 4 ? head.high : head.low) |= quint64(code[k]) << (16 * (3 - k % 4));
  return head;
}
