// SPDX-License-Identifier: MIT
#include "engine/inflatepattern.h"

#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/textprimitives.h"

namespace {

/// The text strictly between the first "[" and the first "]" of `text` (empty when either is
/// missing or "]" comes first), and in `rest` what follows that "]".
QStringView Bracketed(QStringView text, QStringView &rest) {
  const qsizetype open = text.indexOf(u'[');
  const qsizetype close = text.indexOf(u']');
  rest = close < 0 ? QStringView() : text.mid(close + 1);
  if (open < 0 || close < 0 || close < open)
    return QStringView();
  return text.mid(open + 1, close - open - 1);
}

qint32 ToInteger(QStringView digits) {
  bool ok = false;
  const qint32 value = digits.toInt(&ok, 10);
  if (!ok)
    throw TError::NotAnInteger(digits.toString());
  return value;
}

} // namespace

void ParseInflatePattern(const QStringList &lines, TIntegerList &skips, TIntegerList &inserts) {
  TIntegerList newSkips;
  TIntegerList newInserts;
  for (const QString &line : lines) {
    QStringView rest;
    const QStringView x = Bracketed(line, rest);
    QStringView unused;
    const QStringView y = Bracketed(rest, unused);
    if (!IsDigitString(x.toString()) || !IsDigitString(y.toString()))
      throw TError(QStringLiteral("Parse error."));
    newSkips.Add(ToInteger(x));
    newInserts.Add(ToInteger(y));
  }
  skips = newSkips;
  inserts = newInserts;
}
