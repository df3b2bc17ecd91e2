// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class TIntegerList;

/// Reads an inflate pattern: one step "[x][y]" per line, x the number of lines to skip and y the
/// number of empty lines to insert after them. x is the text between the line's first "[" and
/// its first "]"; y the text between the first "[" and the first "]" of what follows. Text
/// outside the brackets is ignored.
///
/// On success `skips` and `inserts` hold one value per line, in order (their previous contents
/// are replaced). An x or y that is empty or holds anything but the digits 0..9 raises
/// TError("Parse error."); a digit string beyond the 32-bit range raises the conversion error
/// TError::notAnInteger. On an error both lists are left as they were.
void ParseInflatePattern(const QStringList &lines, TIntegerList &skips, TIntegerList &inserts);
