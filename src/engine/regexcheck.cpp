// SPDX-License-Identifier: MIT
#include "engine/regexcheck.h"

QRegularExpression CompileLineRegEx(const QString &pattern) {
  QRegularExpression regex(pattern, QRegularExpression::DotMatchesEverythingOption);
  if (regex.isValid())
    regex.optimize();
  return regex;
}

QString RegExErrorText(const QRegularExpression &regex) {
  if (regex.pattern().isEmpty())
    return QStringLiteral("empty expression (pos 1)");
  if (regex.isValid())
    return QString();
  return QStringLiteral("%1 (pos %2)").arg(regex.errorString()).arg(regex.patternErrorOffset() + 1);
}

QString RegExErrorText(const QString &pattern) {
  return RegExErrorText(CompileLineRegEx(pattern));
}

namespace {

/// `text` with every surrogate that is not part of a pair replaced by U+FFFD, or a null text when
/// it has none. The expression library refuses to search ill-formed UTF-16.
QString WithoutLoneSurrogates(const QString &text) {
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) {
      if (result.isNull())
        result = text;
      result[i] = QChar::ReplacementCharacter;
    }
  }
  return result;
}

TRegExSearch Outcome(const QRegularExpressionMatch &match) {
  if (!match.isValid())
    return TRegExSearch::Aborted;
  return match.hasMatch() ? TRegExSearch::Match : TRegExSearch::NoMatch;
}

} // namespace

TRegExSearch RegExSearch(const QRegularExpression &regex, const QString &text) {
  const TRegExSearch outcome = Outcome(regex.match(text));
  if (outcome != TRegExSearch::Aborted)
    return outcome;
  // A half of a surrogate pair (a line cut between the two) is searched as U+FFFD.
  const QString wellFormed = WithoutLoneSurrogates(text);
  return wellFormed.isNull() ? outcome : Outcome(regex.match(wellFormed));
}
