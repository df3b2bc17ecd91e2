// SPDX-License-Identifier: MIT
#pragma once
// Shared by the fuzz harnesses: turning fuzzer bytes into texts, numbers and documents.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace fuzz {

/// Stops the run with a finding when an invariant that holds for any input is broken.
inline void Require(bool condition, const char *what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

/// Numbers at and beyond every bound the engine and its callers know, plus small ones. Values
/// that would pass the size limits are refused at once; values just inside them (which would
/// build results of gigabytes, as they should) are left out so that every run stays small.
inline qint32 Number(FuzzedDataProvider &data) {
  static constexpr qint32 kExtremes[] = {
      INT32_MIN, -1000000000, -2, -1, 0, 1, 2, 3, 4, 7, 1000, 100000001, 1073741825, INT32_MAX};
  if (data.ConsumeBool())
    return data.PickValueInArray(kExtremes);
  return data.ConsumeIntegralInRange<qint32>(-3, 40);
}

/// A text of UTF-16 code units taken from the bytes, lone surrogates included. A single-line
/// text holds no CR or LF, as a one-line field cannot. Now and then a long run of one
/// character, so that long delimiters and symbols meet long lines.
inline QString Text(FuzzedDataProvider &data, bool singleLine, size_t maxUnits = 24) {
  if (data.ConsumeIntegralInRange<int>(0, 15) == 0) {
    const char16_t c = data.ConsumeBool() ? u'a' : data.ConsumeIntegral<char16_t>();
    QString run(data.ConsumeIntegralInRange<int>(0, 3000), QChar(c));
    if (data.ConsumeBool())
      run.append(QChar(u'b'));
    if (singleLine)
      run.remove(QChar(u'\r')).remove(QChar(u'\n'));
    return run;
  }
  const size_t units = data.ConsumeIntegralInRange<size_t>(0, maxUnits);
  QString text;
  text.reserve(qsizetype(units));
  static constexpr char16_t kCommon[] = u"aAbB ,;=\"[]<:#>0123456789\t\r\n\xE9\xD800\xFEFF";
  for (size_t i = 0; i < units && data.remaining_bytes() > 0; ++i) {
    const char16_t c =
        data.ConsumeBool() ? data.PickValueInArray(kCommon) : data.ConsumeIntegral<char16_t>();
    if (singleLine && (c == u'\r' || c == u'\n'))
      continue;
    text.append(QChar(c));
  }
  return text;
}

/// A document of up to `maxLines` lines; no line holds CR or LF.
inline QStringList Lines(FuzzedDataProvider &data, int maxLines = 40) {
  QStringList lines;
  const int count = data.ConsumeIntegralInRange<int>(0, maxLines);
  for (int i = 0; i < count && data.remaining_bytes() > 0; ++i)
    lines.append(Text(data, true));
  return lines;
}

} // namespace fuzz
