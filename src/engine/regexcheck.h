// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QString>

// Regular expressions as the line-deletion operation uses them: case-sensitive unless the
// expression switches case off itself, greedy, "." matching any character, "^" and "$" anchoring
// at the start and the end of the tested text. The command-line tool and the line-deletion
// dialog use these functions so that they accept exactly what the engine accepts.

/// The outcome of one search.
enum class TRegExSearch { NoMatch, Match, Aborted };

/// The expression compiled with the line options (and JIT-optimised when it is valid). The
/// result may be invalid; RegExErrorText tells why.
QRegularExpression CompileLineRegEx(const QString &pattern);

/// Why `pattern` cannot be used: "<reason> (pos N)" with N the 1-based position of the fault,
/// or the empty text when the expression is valid. An empty expression is refused.
QString RegExErrorText(const QString &pattern);

/// Same as RegExErrorText for an expression already compiled with CompileLineRegEx.
QString RegExErrorText(const QRegularExpression &regex);

/// Searches `text` for a match anywhere in it. A surrogate without its partner (a line cut
/// between the two halves of a pair) is searched as U+FFFD. Aborted means the expression library
/// gave up (match limit or stack exhausted by runaway backtracking): the answer is then unknown and
/// must not be taken as "no match".
TRegExSearch RegExSearch(const QRegularExpression &regex, const QString &text);
