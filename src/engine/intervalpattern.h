// SPDX-License-Identifier: MIT
#pragma once

#include "common/integerlistunit.h"

#include <QStringList>

/// Expands an interval pattern over `lineCount` lines: each pattern line holds one non-negative
/// whole number n, meaning "skip n lines, take the next one"; the numbers are used in turn, over
/// and over, until a step goes past the last line. Returns the taken 0-based positions in
/// ascending order.
///
/// Every pattern line is replaced by its blank-trimmed form as it is read. Raises TError with
/// "'t' is not a valid integer." for an entry that is not a digit string, the conversion error
/// for a number above 2147483647, and "List index out of bounds (0)" for an empty pattern.
TIntegerList ExpandIntervalPattern(QStringList &patternLines, qint32 lineCount);
