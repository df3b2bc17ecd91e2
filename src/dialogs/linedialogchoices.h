// SPDX-License-Identifier: MIT
#pragma once

// The choices of the line-deletion and token dialogs, apart from the dialogs so that an answer or
// a command can name them without pulling in the widgets.

/// Which lines the line-deletion dialog hits.
enum TDeleteLinesMethod : int {
  dlmStartsWith = 0,
  dlmEndsWith = 1,
  dlmContains = 2,
  dlmInterval = 3,
  dlmRegEx = 4
};

/// What the Token command does with the chosen token of every line.
enum TTokenAction : int { taInsert = 0, taIsolate = 1, taCopy = 2, taCut = 3, taDelete = 4 };
