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

TRegExSearch RegExSearch(const QRegularExpression &regex, const QString &text) {
  const QRegularExpressionMatch match = regex.match(text);
  if (!match.isValid())
    return TRegExSearch::Aborted;
  return match.hasMatch() ? TRegExSearch::Match : TRegExSearch::NoMatch;
}
