// SPDX-License-Identifier: MIT
// Trimming, shaving, line-end deletion, prefix, suffix, character removal, delete and compact.
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>

namespace {

/// The code units of the lines once `added` has been put on every one of them.
qint64 UnitsAfterAdding(const QStringList &lines, const QString &aAdded) {
  return qint64(lines.size()) * aAdded.size() + TotalUnits(lines);
}

/// The length of the run of aChar at the start (aFromEnd false) or the end of the text.
qsizetype RunLength(const QString &aText, QChar aChar, bool aFromEnd) {
  const qsizetype n = aText.size();
  qsizetype k = 0;
  while (k < n && aText[aFromEnd ? n - 1 - k : k] == aChar)
    ++k;
  return k;
}

/// aCount clamped to 0 .. the text's length.
qsizetype ClampedCount(qint32 aCount, const QString &aText) {
  return std::clamp<qsizetype>(aCount, 0, aText.size());
}

} // namespace

// The trim family cuts every line where it stands (SliceInPlace): a line nobody else shares
// loses its ends without a copy.
void TTTSEngine::TTSTrim(const TRange &Range) {
  EditLinesInPlace(Range, [](QString &line, qsizetype) { TrimBlanksInPlace(line); });
}

void TTTSEngine::TTSLTrim(const TRange &Range) {
  EditLinesInPlace(Range, [](QString &line, qsizetype) {
    SliceInPlace(line, RunLength(line, u' ', false), line.size());
  });
}

void TTTSEngine::TTSRTrim(const TRange &Range) {
  EditLinesInPlace(Range, [](QString &line, qsizetype) {
    SliceInPlace(line, 0, line.size() - RunLength(line, u' ', true));
  });
}

void TTTSEngine::TTSLShave(const TRange &Range, qint32 aValue) {
  EditLinesInPlace(Range, [aValue](QString &line, qsizetype) {
    SliceInPlace(line, ClampedCount(aValue, line), line.size());
  });
}

void TTTSEngine::TTSRShave(const TRange &Range, qint32 aValue) {
  EditLinesInPlace(Range, [aValue](QString &line, qsizetype) {
    SliceInPlace(line, 0, line.size() - ClampedCount(aValue, line));
  });
}

void TTTSEngine::TTSDeleteEOL(const TRange &Range, const QString &aValue, qint32 aInstance,
                              bool aMatchCase) {
  ForEachLine(Range, [&](const QString &line) {
    const qint32 p = FindInstance(line, aValue, CaseOf(aMatchCase), aInstance);
    return p == 0 ? line : ClippedCopy(line, 1, p - 1);
  });
}

void TTTSEngine::TTSDeleteFOL(const TRange &Range, const QString &aValue, qint32 aInstance,
                              bool aMatchCase) {
  const qint64 d = aValue.size();
  ForEachLine(Range, [&](const QString &line) {
    const qint64 p = FindInstance(line, aValue, CaseOf(aMatchCase), aInstance);
    return p == 0 ? line : ClippedCopy(line, p + d, qint64(line.size()) - p - d + 1);
  });
}

void TTTSEngine::TTSPrefix(const TRange &Range, const QString &aValue) {
  RewriteLines(Range, [&](QStringList &lines) {
    if (!aValue.isEmpty()) {
      CheckResultSize(QStringLiteral("Prefix"), lines.size(), UnitsAfterAdding(lines, aValue));
      for (QString &line : lines)
        line.prepend(aValue);
    }
  });
}

void TTTSEngine::TTSSuffix(const TRange &Range, const QString &aValue) {
  RewriteLines(Range, [&](QStringList &lines) {
    if (!aValue.isEmpty()) {
      CheckResultSize(QStringLiteral("Suffix"), lines.size(), UnitsAfterAdding(lines, aValue));
      for (QString &line : lines)
        line.append(aValue);
    }
  });
}

void TTTSEngine::TTSNoChar(const TRange &Range, QChar aChar) {
  ForEachLine(Range, [aChar](const QString &line) {
    if (!line.contains(aChar))
      return line;
    QString result = line;
    result.remove(aChar);
    return result;
  });
}

void TTTSEngine::TTSDelete(const TRange &Range) {
  RewriteRange(Range, [&](QStringList &lines) { lines.clear(); });
}

void TTTSEngine::TTSCompact(const TRange &Range) {
  RewriteRange(Range, [&](QStringList &lines) {
    lines.removeIf([](const QString &line) { return IsBlankLine(line); });
  });
}
