// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The delimiter pattern of the advanced unparse: one rule "[D][N]" per line, expanded top to
// bottom into a list in which delimiter D occurs N times in a row.
//
// A rule is valid when, after trimming blanks, it begins with "[" and ends with "]", the text
// between the last "[" and the final "]" is one or more decimal digits (N), the character before
// that last "[" is "]", and the text D between the first character and that "]" is at least one
// character long. D may hold any characters, brackets included: '[a]b][2]' gives D = 'a]b'.
// Lines that are at most one character long once trimmed are not rules: they are dropped.

/// The outcome of an expansion: the delimiter list, or the index of the first faulty rule.
struct TDelimiterPatternExpansion {
  /// The expanded delimiters; empty when a rule is faulty.
  QStringList delimiters;
  /// -1, or the 0-based index of the first faulty rule among DelimiterPatternRules(lines).
  qsizetype faultyLine = -1;

  bool Ok() const { return faultyLine < 0; }
};

/// The pattern lines that count as rules: those whose trimmed form is longer than one character,
/// in order and as given. The advanced-unparse dialog shows this list in its pattern box, so that
/// a fault index names the line the user sees.
QStringList DelimiterPatternRules(const QStringList &patternLines);

/// Expands the pattern lines. A syntax fault stops the reading and is returned as faultyLine.
///
/// Raises TError with the conversion error "'%s' is not a valid integer value" when a run length
/// does not fit a 32-bit signed integer, and refuses (TError) an expansion of more than
/// TTTSEngine::kMaxResultLines delimiters or whose text (each delimiter followed by CR LF) would
/// pass TTTSEngine::kMaxResultUnits code units. Rules are checked in order: the first problem
/// found, syntax fault or conversion error, is the one reported; the size is checked only for a
/// pattern without either.
///
/// `maxDelimiters`, when 0 or more, stops the list after that many delimiters: an unparse of n
/// lines uses at most 2n of them in order, so the first ones give the same result as the whole
/// list (0 only checks the pattern). The checks above still cover the whole pattern.
TDelimiterPatternExpansion ExpandDelimiterPattern(const QStringList &patternLines,
                                                  qint64 maxDelimiters = -1);

/// The most delimiters an advanced unparse of `lineCount` lines can use: one between two lines
/// and one at the end of each block.
qint64 DelimitersUsedAtMost(qint64 lineCount);

/// The advanced-unparse dialog's message for a fault found when OK is pressed:
/// "There is a syntax error on line N of the delimiters list." with N = faultyLine + 1.
QString DelimiterPatternFaultMessage(qsizetype faultyLine);

/// The message of the pattern preview (a click on the pattern's label) for a fault:
/// "Syntax error in line N" with N = faultyLine + 1.
QString DelimiterPatternPreviewFaultMessage(qsizetype faultyLine);
