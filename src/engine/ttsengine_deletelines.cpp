// SPDX-License-Identifier: MIT
// Deleting lines by interval, match or regular expression.
#include "common/bothcores.h"
#include "common/error.h"
#include "engine/intervalpattern.h"
#include "engine/regexcheck.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>
#include <vector>

namespace {

/// One flag per line of the range: true for a selected line. One byte a flag, so that two
/// cores may set the flags of their own lines at once.
using TSelection = std::vector<char>;

void Negate(TSelection &selection) {
  for (char &selected : selection)
    selected = !selected;
}

/// Clears (dlaClear) or removes (any other action) the selected lines.
void ApplyAction(QStringList &lines, const TSelection &selection, TDeleteLinesAction aAction) {
  if (aAction == dlaClear) {
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (selection[size_t(i)])
        lines[i] = QString();
    return;
  }
  // Read through a const list: the loaded lines are shared with the target, and a write access
  // would copy the whole list first.
  const QStringList &from = lines;
  QStringList kept;
  kept.reserve(from.size() - std::count(selection.begin(), selection.end(), true));
  for (qsizetype i = 0; i < from.size(); ++i)
    if (!selection[size_t(i)])
      kept.append(from[i]);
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
                                          const QStringList &aIntervals,
                                          TDeleteLinesAction aAction) {
  RewriteRange(Range, [&](QStringList &lines) {
    QStringList pattern = aIntervals;
    const TIntegerList picked = ExpandIntervalPattern(pattern, qint32(lines.size()));
    TSelection selection(size_t(lines.size()), false);
    for (qint32 index : picked.Values())
      selection[size_t(index)] = true;
    if (aInvertSelection)
      Negate(selection);
    ApplyAction(lines, selection, aAction);
  });
}

void TTTSEngine::TTSDeleteLinesByMatch(const TRange &Range,
                                       const TDeleteLinesByMatchOptions &aOptions) {
  const TDeleteLinesByMatchOptions &o = aOptions;
  RewriteRange(Range, [&](QStringList &lines) {
    QStringList entries = o.matches;
    if (!o.matchCase)
      for (QString &entry : entries)
        entry = AsciiUpperCase(entry);
    TSelection selection(size_t(lines.size()), false);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString &loaded = std::as_const(lines)[i];
      const QString line = o.matchCase ? loaded : AsciiUpperCase(loaded);
      for (const QString &entry : std::as_const(entries)) {
        if (LineMatches(line, entry, o.location)) {
          selection[size_t(i)] = true;
          break;
        }
      }
    }
    if (o.invertSelection)
      Negate(selection);
    ApplyAction(lines, selection, o.action);
  });
}

void TTTSEngine::TTSDeleteLinesByRegEx(const TRange &Range, bool aInvertSelection,
                                       const QString &aRegularExpression,
                                       TDeleteLinesAction aAction) {
  RewriteRange(Range, [&](QStringList &lines) {
    const std::shared_ptr<const TLineRegEx> regex = TLineRegEx::Shared(aRegularExpression);
    if (const QString error = regex->ErrorText(); !error.isEmpty())
      throw TError(error);
    // The halves are searched on both cores with the one compiled expression; each half notes
    // the first line the search gave up on, and the first of all is reported, as a search from
    // the top would.
    const qsizetype n = lines.size();
    TSelection selection(size_t(n), false);
    qsizetype abandoned[2] = {n, n};
    ForBothHalves(n, [&](qsizetype aFirst, qsizetype aEnd) {
      for (qsizetype i = aFirst; i < aEnd; ++i) {
        const TRegExSearch outcome = regex->Search(std::as_const(lines)[i]);
        if (outcome == TRegExSearch::Aborted) {
          abandoned[aFirst == 0 ? 0 : 1] = i;
          return;
        }
        selection[size_t(i)] = outcome == TRegExSearch::Match;
      }
    });
    if (const qsizetype line = std::min(abandoned[0], abandoned[1]); line < n)
      throw TError(QStringLiteral("The regular expression search gave up on line %1: the "
                                  "expression needs too many steps on it (runaway "
                                  "backtracking). Nothing was deleted.")
                       .arg(qint64(fLoaded.First) + line + 1));
    if (aInvertSelection)
      Negate(selection);
    ApplyAction(lines, selection, aAction);
  });
}
