// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QStringMatcher>
#include <memory>
#include <optional>

class TLineRegEx;

/// What to look for in the lines of a document: a text, or a regular expression (with the line
/// options of the line-deletion operation, see regexcheck.h), found anywhere in a line.
struct TFindQuery {
  QString text = {};
  bool regularExpression = false;
  bool matchCase = false;

  bool operator==(const TFindQuery &) const = default;
};

/// A line found by TLineFinder: its 0-based index, and whether the search passed the end of the
/// document and went on from the top to reach it.
struct TFoundLine {
  qint32 line = 0;
  bool wrapped = false;

  bool operator==(const TFoundLine &) const = default;
};

/// Finds lines that hold a query. The query is prepared once (a matcher for a text, a compiled
/// expression for a regular expression); testing a line allocates nothing for a text.
class TLineFinder {
public:
  /// Raises TError for an empty text or a faulty expression (its reason and position).
  explicit TLineFinder(const TFindQuery &aQuery);

  /// Whether aLine holds the text or a match. Raises TError when the expression library gives up
  /// on the line (runaway backtracking), since "no match" would then be a guess.
  bool Matches(const QString &aLine) const;
  /// The first line from aStart on that matches; past the end the search goes on from line 0 up
  /// to aStart - 1 (wrapped); a start past the last line searches from line 0, wrapped.
  /// std::nullopt when no line matches.
  std::optional<TFoundLine> FindFrom(const QStringList &aLines, qint32 aStart) const;

private:
  /// The first matching line in [aFirst, aEnd), or -1.
  qint32 FindIn(const QStringList &aLines, qint32 aFirst, qint32 aEnd) const;

  TFindQuery fQuery;
  QStringMatcher fMatcher;
  std::shared_ptr<const TLineRegEx> fRegEx;
};
