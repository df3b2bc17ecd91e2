// SPDX-License-Identifier: MIT
#include "engine/delimiterpattern.h"

#include "common/error.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>
#include <optional>

namespace {

// The two parts of a rule as read: D, and the digits of N not yet converted.
struct TRule {
  QString delimiter;
  QString runText;
};

// Only the ASCII digits 0..9 count, so a digit of another script makes a rule faulty.
bool IsDigit(QChar c) {
  return c.unicode() >= u'0' && c.unicode() <= u'9';
}

/// Reads one trimmed rule "[D][N]"; nothing when it is faulty. Positions in the comments are
/// 1-based, as the rule's syntax is described.
std::optional<TRule> ReadRule(const QString &s) {
  const qsizetype length = s.size();
  if (length < 1 || s[length - 1] != u']')
    return std::nullopt;
  // Walk back from position L - 1 over the digits of N to the "[" that opens it (position b).
  qsizetype b = 0;
  for (qsizetype pos = length - 1; pos >= 1; --pos) {
    const QChar c = s[pos - 1];
    if (c == u'[') {
      b = pos;
      break;
    }
    // A digit at position 4 or less leaves no room for "[D]" before its "[", so the rule fails at
    // once.
    if (!IsDigit(c) || pos <= 4)
      return std::nullopt;
  }
  if (b == 0 || b == length - 1) // no "[" at all, or no digit between it and the final "]"
    return std::nullopt;
  // Requiring b ≥ 4 leaves D at least one character. With '[a]b][2]' (L = 8), b = 6 and s[4] is
  // "]", so D = mid(1, 3) = 'a]b' and N = mid(6, 1) = '2'.
  if (s[0] != u'[' || b - 1 < 3 || s[b - 2] != u']')
    return std::nullopt;
  return TRule{s.mid(1, b - 3), s.mid(b, length - 1 - b)};
}

} // namespace

QStringList DelimiterPatternRules(const QStringList &patternLines) {
  QStringList rules;
  rules.reserve(patternLines.size());
  for (const QString &line : patternLines)
    if (TrimBlanks(line).size() > 1)
      rules.append(line);
  return rules;
}

TDelimiterPatternExpansion ExpandDelimiterPattern(const QStringList &patternLines,
                                                  qint64 maxDelimiters) {
  const QStringList rules = DelimiterPatternRules(patternLines);
  struct TRun {
    QString delimiter;
    qint32 count;
  };
  QList<TRun> runs;
  runs.reserve(rules.size());
  qint64 lines = 0;
  qint64 units = 0;
  for (qsizetype i = 0; i < rules.size(); ++i) {
    const std::optional<TRule> rule = ReadRule(TrimBlanks(rules[i]));
    // The index i counts only the kept rules, not the raw pattern lines.
    if (!rule)
      return TDelimiterPatternExpansion{{}, i};
    bool ok = false;
    const qint32 count = rule->runText.toInt(&ok, 10);
    if (!ok)
      throw TError::NotAnInteger(rule->runText);
    lines += count;
    // Each delimiter's text is D plus CR LF, hence the 2; the product is taken in 64 bits.
    units += qint64(count) * (rule->delimiter.size() + 2);
    runs.append(TRun{rule->delimiter, count});
  }
  // The limits are checked over the whole pattern before any delimiter is built, which bounds the
  // reserve below.
  TTTSEngine::CheckSizeLimits(QStringLiteral("Delimiter pattern expansion"), lines, units);

  // For example, 12 lines with maxDelimiters 5 give 5, and with -1 they give 12.
  const qint64 wanted = maxDelimiters < 0 ? lines : std::min(lines, maxDelimiters);
  TDelimiterPatternExpansion expansion;
  expansion.delimiters.reserve(qsizetype(wanted));
  for (const TRun &run : runs)
    for (qint32 k = 0; k < run.count && expansion.delimiters.size() < wanted; ++k)
      expansion.delimiters.append(run.delimiter);
  return expansion;
}

qint64 DelimitersUsedAtMost(qint64 lineCount) {
  // A negative count counts as 0, so 3 lines give 6 and -2 lines give 0.
  return 2 * std::max<qint64>(lineCount, 0);
}

QString DelimiterPatternFaultMessage(qsizetype faultyLine) {
  return QStringLiteral("There is a syntax error on line %1 of the delimiters list.")
      .arg(faultyLine + 1);
}

QString DelimiterPatternPreviewFaultMessage(qsizetype faultyLine) {
  return QStringLiteral("Syntax error in line %1").arg(faultyLine + 1);
}
