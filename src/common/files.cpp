// SPDX-License-Identifier: MIT
#include "common/files.h"

#include "common/documentfile.h"

#include <QFileInfo>

void ReadTextFileLines(const QString &aFileName, QStringList &aLines,
                       const TTextFileProgress &aProgress) {
  aLines.clear();
  const QFileInfo info(aFileName);
  if (info.exists()) {
    const qint64 total = info.size();
    // The file is read and decoded whole before any progress call, so the later per-line calls
    // only replay line lengths against the byte size.
    aLines = ReadDocumentFile(aFileName).lines;
    if (aProgress) {
      qint64 position = 0;
      for (const QString &line : std::as_const(aLines)) {
        position += line.size();
        aProgress(position, total);
      }
    }
  }
  // This final call also comes when the file is missing.
  if (aProgress)
    aProgress(100, 100);
}

void WriteTextFileLine(const QString &aFileName, const QString &aText, TFifoWait aWait) {
  // A one-line list yields the text followed by a single LF.
  SaveFile(aFileName, EncodeDocument({aText}, TTextEncoding::Utf8, QStringLiteral("\n")), aWait);
}
