// SPDX-License-Identifier: MIT
#pragma once

#include "common/savefile.h"

#include <QString>
#include <QStringList>
#include <functional>

/// Reports reading progress: the characters read so far (line breaks not counted) and the
/// file's size in bytes; a last call passes (100, 100).
using TTextFileProgress = std::function<void(qint64 aPosition, qint64 aTotal)>;

/// Reads a text file into aLines, which is cleared first. The file is decoded by the document
/// file rules (byte-order mark for UTF-8 or UTF-16; else UTF-8 when valid; else Windows-1252)
/// and split at CR LF, CR or LF. After each line aProgress, when given, receives the position
/// and the total; then it receives (100, 100) once more, also when the file does not exist.
/// A missing file gives an empty list and no error; a file that exists but cannot be read
/// raises TError with the system's reason and the file's name.
void ReadTextFileLines(const QString &aFileName, QStringList &aLines,
                       const TTextFileProgress &aProgress = {});

/// Saves aText followed by LF to the file, in UTF-8 without a mark (see SaveFile, which aWait
/// is passed to).
/// Raises TError with the system's reason and the file's name on failure; the old file, if
/// any, is then left as it was.
void WriteTextFileLine(const QString &aFileName, const QString &aText,
                       TFifoWait aWait = TFifoWait::ForReader);
