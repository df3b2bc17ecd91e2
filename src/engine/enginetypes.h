// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The small value types of the engine's operations, apart from the engine itself so that a
// dialog or a command can name them without pulling in the whole engine.

/// A range of lines: 0-based indices, both inclusive. First > Last is an empty range.
struct TRange {
  qint32 First = 0;
  qint32 Last = -1;
};

/// A run of character columns within a line: 1-based positions, both inclusive.
struct TColumnRange {
  qint32 First = 1;
  qint32 Last = 0;
};

/// Delimiter actions of a split (Parse and the split primitive).
enum TDelimiterAction : int { daDiscard = 0, daKeepTop = 1, daMoveBottom = 2, daOwnLine = 3 };

/// Merge types of TTSMerge.
enum TMergeType : quint8 {
  mtAlternatingInsert = 0,
  mtIterativeInsert = 1,
  mtAlternateInBlanks = 2,
  mtIterateInBlanks = 3,
  mtOverlay = 4,
  mtUnderlay = 5
};

/// Where TTSDeleteLinesByMatch looks for its texts.
enum TLocationFlag : int { lfContains = 0, lfStartsWith = 1, lfEndsWith = 2 };

/// What happens to a line the line-deletion operations hit: emptied (it stays as a blank line)
/// or removed.
enum TDeleteLinesAction : int { dlaClear = 0, dlaRemove = 1 };

/// Substring tasks of TTSSubString.
enum TSubstringTask : int {
  sstCopy = 0,
  sstPaste = 1,
  sstIsolate = 2,
  sstCut = 3,
  sstCutToBeginning = 4,
  sstCutToEnd = 5
};

/// The form of TTSBatchReplace's symbol table; any other value yields no entries.
enum TSymbolTableType : qint32 { sttKeyList = 0, sttXml = 1 };

/// Justification types of TTSJustify.
enum TJustifyType : int { jtLeft = 1, jtRight = 2, jtCenter = 3 };

/// The radix TTSNumber writes numbers in; any other value counts as decimal.
enum TNumberRadix : qint32 { nrBinary = 2, nrDecimal = 10, nrHexadecimal = 16 };

/// Where TTSNumber puts the number; any other value leaves the lines unchanged.
enum TNumberLocation : qint32 { nlLeft = 0, nlRight = 1 };
