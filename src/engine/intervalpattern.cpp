// SPDX-License-Identifier: MIT
#include "engine/intervalpattern.h"

#include "common/error.h"
#include "engine/textprimitives.h"

#include <limits>
#include <vector>

namespace {

/// The value of a digit string, or the conversion error when it passes the 32-bit range.
qint32 DigitStringValue(const QString &digits) {
  qint64 value = 0;
  for (QChar c : digits) {
    // Checking after each digit keeps the 64-bit value at or below 2147483647 * 10 + 9.
    value = value * 10 + (c.unicode() - u'0');
    if (value > std::numeric_limits<qint32>::max())
      throw TError::NotAnInteger(digits);
  }
  return qint32(value);
}

} // namespace

TIntegerList ExpandIntervalPattern(QStringList &patternLines, qint32 lineCount) {
  std::vector<qint64> values;
  values.reserve(size_t(patternLines.size()));
  for (QString &line : patternLines) {
    line = TrimBlanks(line);
    if (!IsDigitString(line))
      throw TError(QStringLiteral("'%1' is not a valid integer.").arg(line));
    values.push_back(DigitStringValue(line));
  }
  // This throw also keeps the modulo below from dividing by zero.
  if (values.empty())
    throw TError::IndexOutOfBounds(0);

  TIntegerList result;
  qint64 pos = 0;
  // The ++pos steps past the taken line, so a 0 takes every line and the loop still ends. With
  // pattern {2} over 7 lines: 2 is taken, then 3 + 2 = 5 is taken, then 6 + 2 = 8 > 6 stops,
  // giving {2, 5}.
  for (size_t k = 0;; k = (k + 1) % values.size(), ++pos) {
    pos += values[k];
    if (pos > qint64(lineCount) - 1)
      break;
    result.Add(qint32(pos));
  }
  return result;
}
