// SPDX-License-Identifier: MIT
// Deleting lines by interval, match or regular expression.
#include "common/error.h"
#include "engine/intervalpattern.h"
#include "engine/regexcheck.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <vector>

namespace {

/// One flag per line of the range: true for a selected line.
using TSelection = std::vector<bool>;

void Negate(TSelection &selection) {
  selection.flip();
}

/// Clears (aKeepBlanks) or removes the selected lines.
void ApplyAction(QStringList &lines, const TSelection &selection, bool aKeepBlanks) {
  if (aKeepBlanks) {
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (selection[size_t(i)])
        lines[i] = QString();
    return;
  }
  QStringList kept;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (!selection[size_t(i)])
      kept.append(lines[i]);
  lines = std::move(kept);
}

/// Whether the line holds `m` where aLocationFlag says. Without match case both `line` and `m`
/// come with their ASCII letters upper-cased, so that an exact comparison folds those letters.
bool LineMatches(const QString &line, const QString &m, TLocationFlag aLocationFlag) {
  if (m.isEmpty())
    return true;
  switch (aLocationFlag) {
  case lfContains:
    return line.contains(m);
  case lfStartsWith:
    return line.startsWith(m);
  case lfEndsWith:
    return line.endsWith(m);
  }
  return false;
}

} // namespace

void TTTSEngine::TTSDeleteLinesByInterval(const TRange &Range, bool aInvertSelection,
                                          const QStringList &aIntervals, bool aKeepBlanks) {
  const TRange range = Range;
  if (TargetEmpty())
    return;
  LoadRange(range);
  QStringList pattern = aIntervals;
  const TIntegerList picked = ExpandIntervalPattern(pattern, qint32(flst.size()));
  TSelection selection(size_t(flst.size()), false);
  for (qint32 index : picked.Values())
    selection[size_t(index)] = true;
  if (aInvertSelection)
    Negate(selection);
  ApplyAction(flst, selection, aKeepBlanks);
  WriteRange(range);
}

void TTTSEngine::TTSDeleteLinesByMatch(const TRange &Range, bool aInvertSelection,
                                       TLocationFlag aLocationFlag, const QStringList &amatches,
                                       bool aKeepBlanks, bool aMatchCase) {
  const TRange range = Range;
  if (TargetEmpty())
    return;
  LoadRange(range);
  QStringList entries = amatches;
  if (!aMatchCase)
    for (QString &entry : entries)
      entry = AsciiUpperCase(entry);
  TSelection selection(size_t(flst.size()), false);
  for (qsizetype i = 0; i < flst.size(); ++i) {
    const QString line = aMatchCase ? flst[i] : AsciiUpperCase(flst[i]);
    for (const QString &entry : std::as_const(entries)) {
      if (LineMatches(line, entry, aLocationFlag)) {
        selection[size_t(i)] = true;
        break;
      }
    }
  }
  if (aInvertSelection)
    Negate(selection);
  ApplyAction(flst, selection, aKeepBlanks);
  WriteRange(range);
}

void TTTSEngine::TTSDeleteLinesByRegEx(const TRange &Range, bool aInvertSelection,
                                       const QString &aRegularExpression, bool aKeepBlanks) {
  const TRange range = Range;
  if (TargetEmpty())
    return;
  LoadRange(range);
  const QRegularExpression regex = CompileLineRegEx(aRegularExpression);
  if (const QString error = RegExErrorText(regex); !error.isEmpty())
    throw TError(error);
  TSelection selection(size_t(flst.size()), false);
  for (qsizetype i = 0; i < flst.size(); ++i) {
    switch (RegExSearch(regex, flst[i])) {
    case TRegExSearch::Match:
      selection[size_t(i)] = true;
      break;
    case TRegExSearch::NoMatch:
      break;
    case TRegExSearch::Aborted:
      throw TError(QStringLiteral("The regular expression search gave up on line %1: the "
                                  "expression needs too many steps on it (runaway "
                                  "backtracking). Nothing was deleted.")
                       .arg(qint64(range.First) + i + 1));
    }
  }
  if (aInvertSelection)
    Negate(selection);
  ApplyAction(flst, selection, aKeepBlanks);
  WriteRange(range);
}
