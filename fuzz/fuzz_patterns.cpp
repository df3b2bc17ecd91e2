// SPDX-License-Identifier: MIT
// The pattern readers on any lines: the inflate pattern, the delimiter pattern of the advanced
// unparse, the interval pattern and the line expression. Each either reads the pattern or
// raises TError; the delimiter pattern expands no further than it is asked to, the interval
// pattern takes ascending positions inside the document, and the line expression refuses,
// matches and gives up exactly where the toolkit's expressions with the same options do.
#include "common.h"
#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/delimiterpattern.h"
#include "engine/inflatepattern.h"
#include "engine/intervalpattern.h"
#include "engine/regexcheck.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace {

/// An expression: mostly the characters that make one, now and then any code unit.
QString Expression(FuzzedDataProvider &data) {
  static constexpr char16_t kSyntax[] = u"()[]{}*+?|\\.^$-:<>=!#,12aAbBdswDSW \xE9\xD800\xDC00";
  const size_t units = data.ConsumeIntegralInRange<size_t>(0, 16);
  QString pattern;
  for (size_t i = 0; i < units && data.remaining_bytes() > 0; ++i)
    pattern.append(QChar(data.ConsumeBool() ? data.PickValueInArray(kSyntax)
                                            : data.ConsumeIntegral<char16_t>()));
  return pattern;
}

/// aText with every surrogate that has no partner replaced by U+FFFD.
QString Paired(QString aText) {
  for (qsizetype i = 0; i < aText.size(); ++i) {
    if (aText[i].isHighSurrogate() && i + 1 < aText.size() && aText[i + 1].isLowSurrogate())
      ++i;
    else if (aText[i].isSurrogate())
      aText[i] = QChar::ReplacementCharacter;
  }
  return aText;
}

/// The line expression against the toolkit's, on every line.
void CompareExpressions(FuzzedDataProvider &data, const QStringList &lines) {
  const QString pattern = Expression(data);
  const bool caseless = data.ConsumeBool();
  QRegularExpression::PatternOptions options = QRegularExpression::DotMatchesEverythingOption;
  if (caseless)
    options |= QRegularExpression::CaseInsensitiveOption;
  const QRegularExpression toolkit(pattern, options);
  const std::shared_ptr<const TLineRegEx> ours =
      caseless ? std::make_shared<const TLineRegEx>(pattern, Qt::CaseInsensitive)
               : TLineRegEx::Shared(pattern);
  const QString refusal = pattern.isEmpty()   ? QStringLiteral("empty expression (pos 1)")
                          : toolkit.isValid() ? QString()
                                              : QStringLiteral("%1 (pos %2)")
                                                    .arg(toolkit.errorString())
                                                    .arg(toolkit.patternErrorOffset() + 1);
  fuzz::Require(ours->ErrorText() == refusal, "the expression is refused otherwise");
  if (!toolkit.isValid())
    return;
  for (const QString &line : lines) {
    const QRegularExpressionMatch match = toolkit.match(Paired(line));
    const TRegExSearch expected = !match.isValid()   ? TRegExSearch::Aborted
                                  : match.hasMatch() ? TRegExSearch::Match
                                                     : TRegExSearch::NoMatch;
    fuzz::Require(ours->Search(line) == expected, "the expression searches otherwise");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int reader = data.ConsumeIntegralInRange<int>(0, 3);
  QStringList lines = fuzz::Lines(data, 8);
  try {
    if (reader == 0) {
      TIntegerList skips, inserts;
      ParseInflatePattern(lines, skips, inserts);
      fuzz::Require(skips.Count() == lines.size() && inserts.Count() == lines.size(),
                    "one inflate step per line");
    } else if (reader == 1) {
      const qint64 wanted = data.ConsumeIntegralInRange<qint64>(0, 64);
      const TDelimiterPatternExpansion checked = ExpandDelimiterPattern(lines, 0);
      const TDelimiterPatternExpansion some = ExpandDelimiterPattern(lines, wanted);
      fuzz::Require(checked.faultyLine == some.faultyLine, "the check and the expansion disagree");
      fuzz::Require(checked.delimiters.isEmpty(), "a check expanded delimiters");
      fuzz::Require(some.delimiters.size() <= wanted, "expanded past what was asked");
      fuzz::Require(checked.Ok() || some.delimiters.isEmpty(), "a faulty pattern expanded");
    } else if (reader == 3) {
      CompareExpressions(data, lines);
    } else {
      const qint32 lineCount = data.ConsumeIntegralInRange<qint32>(0, 5000);
      const TIntegerList taken = ExpandIntervalPattern(lines, lineCount);
      qint32 previous = -1;
      for (const qint32 p : taken.Values()) {
        fuzz::Require(p > previous && p < lineCount, "interval positions out of order or range");
        previous = p;
      }
    }
  } catch (const TError &) {
  }
  return 0;
}
