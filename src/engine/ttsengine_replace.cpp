// SPDX-License-Identifier: MIT
// Substring, replace and symbol tables.
#include "common/error.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Replace

/// The number of UTF-16 code units that the Unicode upper-case mapping gives for each BMP code
/// unit ("ß" gives "SS": 2). Lone surrogates keep their length of 1.
const std::array<quint8, 0x10000> &UpperCaseLengths() {
  static const std::array<quint8, 0x10000> lengths = [] {
    std::array<quint8, 0x10000> table{};
    for (char32_t c = 0; c < 0x10000; ++c) {
      const QChar ch{char16_t(c)};
      table[c] = ch.isSurrogate() ? 1 : quint8(QString(ch).toUpper().size());
    }
    return table;
  }();
  return lengths;
}

/// Finds the occurrences of one search text in lines, left to right and without overlap, either
/// exactly or after Unicode upper-casing of both texts.
///
/// Upper-casing can change a text's length ("ß" becomes "SS"). Without match case the line is
/// therefore upper-cased character by character, and an occurrence in the upper-cased text counts
/// only when it begins and ends on the boundary of a line character: a replacement then always
/// covers whole characters of the line, and positions are reported in the line itself.
class TOccurrenceFinder {
public:
  TOccurrenceFinder(const QString &searchFor, bool matchCase)
      : fMatchCase(matchCase), fKey(matchCase ? searchFor : searchFor.toUpper()) {}

  /// Calls found(start, length) for each occurrence, with 0-based positions in `line`.
  template <typename F> void Scan(const QString &line, F &&found) const {
    if (fKey.isEmpty() || line.isEmpty())
      return;
    if (fMatchCase) {
      ScanAligned(line, std::forward<F>(found));
      return;
    }
    const QString upper = line.toUpper();
    if (upper.size() == line.size() && !HasSurrogates(line)) {
      ScanAligned(upper, std::forward<F>(found)); // one code unit maps to one code unit
      return;
    }
    ScanMapped(line, upper, std::forward<F>(found));
  }

  /// The fewest code units of a line that one occurrence covers (upper-casing turns one code unit
  /// into at most three).
  qsizetype MinimumCover() const {
    return fMatchCase ? fKey.size() : std::max<qsizetype>(1, (fKey.size() + 2) / 3);
  }

private:
  static bool HasSurrogates(const QString &line) {
    for (QChar c : line)
      if (c.isSurrogate())
        return true;
    return false;
  }

  template <typename F> void ScanAligned(const QString &text, F &&found) const {
    for (qsizetype at = text.indexOf(fKey); at >= 0; at = text.indexOf(fKey, at + fKey.size()))
      found(at, fKey.size());
  }

  template <typename F>
  void ScanMapped(const QString &line, const QString &upper, F &&found) const {
    // origin[j]: the line position whose character produced upper[j]; origin[size] = line size.
    std::vector<qsizetype> origin;
    origin.reserve(size_t(upper.size()) + 1);
    const auto &lengths = UpperCaseLengths();
    for (qsizetype i = 0; i < line.size();) {
      const bool pair =
          line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate();
      const qsizetype width = pair ? 2 : 1;
      const qsizetype mapped = pair ? line.mid(i, 2).toUpper().size() : lengths[line[i].unicode()];
      origin.insert(origin.end(), size_t(mapped), i);
      i += width;
    }
    if (qsizetype(origin.size()) != upper.size())
      return ScanMapped(line, UpperCasedByCharacter(line), std::forward<F>(found));
    origin.push_back(line.size());

    const auto boundary = [&](qsizetype j) {
      return j == 0 || j == upper.size() || origin[size_t(j)] != origin[size_t(j) - 1];
    };
    const qsizetype k = fKey.size();
    for (qsizetype at = upper.indexOf(fKey); at >= 0;) {
      if (boundary(at) && boundary(at + k)) {
        const qsizetype start = origin[size_t(at)];
        found(start, origin[size_t(at + k)] - start);
        at = upper.indexOf(fKey, at + k);
      } else {
        at = upper.indexOf(fKey, at + 1);
      }
    }
  }

  /// The line upper-cased one character at a time (a safety net should the whole-text mapping
  /// ever depend on context).
  static QString UpperCasedByCharacter(const QString &line) {
    QString upper;
    for (qsizetype i = 0; i < line.size();) {
      const bool pair =
          line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate();
      const qsizetype width = pair ? 2 : 1;
      upper += line.mid(i, width).toUpper();
      i += width;
    }
    return upper;
  }

  bool fMatchCase;
  QString fKey;
};

/// `line` with every occurrence that `finder` reports replaced by `replaceWith`.
QString ReplaceOccurrences(const QString &line, const TOccurrenceFinder &finder,
                           const QString &replaceWith) {
  QString result;
  qsizetype copied = 0;
  bool matched = false;
  finder.Scan(line, [&](qsizetype start, qsizetype length) {
    result += QStringView(line).mid(copied, start - copied);
    result += replaceWith;
    copied = start + length;
    matched = true;
  });
  if (!matched)
    return line;
  result += QStringView(line).mid(copied);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Symbol tables

struct TSymbol {
  QString key;
  QString value;
  QString needle; ///< the key as it is searched for: ASCII letters folded without match case
};

/// Reads a key list: each non-empty line is cut at the "=" signs that stand outside double
/// quotes; the first field is the key, the second (if any) the value. Quotes stay in the texts.
std::vector<TSymbol> ReadKeyList(const QStringList &lines) {
  std::vector<TSymbol> symbols;
  for (const QString &line : lines) {
    if (line.isEmpty())
      continue;
    qsizetype cuts[2] = {-1, -1};
    int found = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size() && found < 2; ++i) {
      if (line[i] == u'"')
        quoted = !quoted;
      else if (line[i] == u'=' && !quoted)
        cuts[found++] = i;
    }
    if (found == 0)
      symbols.push_back({line, QString(), QString()});
    else if (found == 1)
      symbols.push_back({line.left(cuts[0]), line.mid(cuts[0] + 1), QString()});
    else
      symbols.push_back(
          {line.left(cuts[0]), line.mid(cuts[0] + 1, cuts[1] - cuts[0] - 1), QString()});
  }
  return symbols;
}

inline bool IsAsciiWordChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

/// Whether the `length` characters at 0-based `start` stand as a whole word in `line`.
bool StandsAsWord(const QString &line, qsizetype start, qsizetype length) {
  const qsizetype end = start + length;
  return (start == 0 || !IsAsciiWordChar(line[start - 1])) &&
         (end >= line.size() || !IsAsciiWordChar(line[end]));
}

/// Calls found(start) for each place where the symbol's key is replaced in `line`, scanning once
/// from left to right and going on after each replaced key. `hay` is the line as it is searched
/// (folded like the symbol's needle).
template <typename F>
void ForEachSymbolMatch(const QString &line, const QString &hay, const TSymbol &symbol,
                        bool aWholeWord, F &&found) {
  const qsizetype k = symbol.key.size();
  for (qsizetype at = hay.indexOf(symbol.needle); at >= 0;) {
    if (aWholeWord && !StandsAsWord(line, at, k)) {
      at = hay.indexOf(symbol.needle, at + 1);
      continue;
    }
    found(at);
    at = hay.indexOf(symbol.needle, at + k);
  }
}

/// Applies one symbol to `line`; returns false when nothing matched. `done` code units of the
/// result are already built: a line that would take the result past the size limit raises the
/// size error before it is built.
bool ApplySymbol(const TTTSEngine &engine, QString &line, const QString &hay, const TSymbol &symbol,
                 bool aWholeWord, qint64 done, qsizetype lineCount) {
  const qsizetype k = symbol.key.size();
  const qint64 growth = symbol.value.size() - k;
  if (growth > 0 && done + line.size() + line.size() / k * growth > engine.UnitRoom()) {
    qint64 matches = 0;
    ForEachSymbolMatch(line, hay, symbol, aWholeWord, [&](qsizetype) { ++matches; });
    engine.CheckResultSize(QStringLiteral("Fix Symbols"), lineCount,
                           done + line.size() + matches * growth);
  }
  QString result;
  qsizetype copied = 0;
  bool matched = false;
  ForEachSymbolMatch(line, hay, symbol, aWholeWord, [&](qsizetype aAt) {
    result += QStringView(line).mid(copied, aAt - copied);
    result += symbol.value;
    copied = aAt + k;
    matched = true;
  });
  if (!matched)
    return false;
  result += QStringView(line).mid(copied);
  line = std::move(result);
  return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------

void TTTSEngine::TTSSubString(const TRange &Range, TSubstringTask aType,
                              const TColumnRange &aValues, QStringList &aSource) {
  const qint64 s = aValues.First;
  const qint64 e = aValues.Last;
  const qint64 n = e - s + 1;
  RewriteLines(Range, [&](QStringList &lines) {
    switch (aType) {
    case sstCopy: {
      QStringList copies;
      copies.reserve(lines.size());
      for (const QString &line : std::as_const(lines))
        copies.append(ClippedCopy(line, s, n));
      aSource = std::move(copies);
      break;
    }
    case sstPaste: {
      const qsizetype pasted = std::min(lines.size(), aSource.size());
      qint64 units = 0;
      for (qsizetype i = 0; i < lines.size(); ++i)
        units += lines[i].size() + (i < pasted ? aSource[i].size() : 0);
      CheckResultSize(QStringLiteral("SubString"), lines.size(), units);
      for (qsizetype i = 0; i < pasted; ++i) {
        QString &line = lines[i];
        const qint64 l = line.size();
        line = ClippedCopy(line, 1, s - 1) + aSource[i] + ClippedCopy(line, e + 1, l - e);
      }
      break;
    }
    case sstIsolate:
      for (QString &line : lines)
        line = ClippedCopy(line, s, n);
      break;
    case sstCut:
      for (QString &line : lines) {
        const qint64 l = line.size();
        line = ClippedCopy(line, 1, s - 1) + ClippedCopy(line, e + 1, l - e);
      }
      break;
    case sstCutToBeginning:
      for (QString &line : lines)
        line = ClippedCopy(line, s + 1, qint64(line.size()) - s + 1);
      break;
    case sstCutToEnd:
      for (QString &line : lines)
        line = ClippedCopy(line, 1, s - 1);
      break;
    default:
      break;
    }
  });
}

void TTTSEngine::TTSReplace(const TRange &Range, const QString &aSearchFor,
                            const QString &aReplaceWith, bool aMatchCase) {
  RewriteLines(Range, [&](QStringList &lines) {
    const TOccurrenceFinder finder(aSearchFor, aMatchCase);

    // A replacement longer than what it covers grows the text: bound the growth cheaply and count
    // it exactly only when the bound passes the limit.
    const qint64 units = TotalUnits(lines);
    const qint64 cover = finder.MinimumCover();
    if (!aSearchFor.isEmpty() && aReplaceWith.size() > cover &&
        units + (units / cover) * (aReplaceWith.size() - cover) > UnitRoom()) {
      qint64 exact = 0;
      for (const QString &line : std::as_const(lines)) {
        exact += line.size();
        finder.Scan(line,
                    [&](qsizetype, qsizetype length) { exact += aReplaceWith.size() - length; });
      }
      CheckResultSize(QStringLiteral("Replace"), lines.size(), exact);
    }

    for (QString &line : lines)
      line = ReplaceOccurrences(line, finder, aReplaceWith);
  });
}

void TTTSEngine::TTSBatchReplace(const TRange &Range, const QStringList &aSymbolList,
                                 TSymbolTableType aTableType, bool aMatchCase, bool aWholeWord) {
  RewriteLines(Range, [&](QStringList &lines) {
    if (aTableType == sttXml)
      throw TError(QStringLiteral("OpenXMl not provided."));
    std::vector<TSymbol> symbols;
    if (aTableType == sttKeyList)
      symbols = ReadKeyList(aSymbolList);
    // Keys of fewer than two characters are never applied.
    std::erase_if(symbols, [](const TSymbol &symbol) { return symbol.key.size() < 2; });
    for (TSymbol &symbol : symbols)
      symbol.needle = aMatchCase ? symbol.key : AsciiUpperCase(symbol.key);

    // ASCII folding keeps every position, so the search runs on a folded copy of the line that
    // is refreshed only when a symbol changed the line.
    qint64 done = 0;
    for (QString &line : lines) {
      QString hay = aMatchCase ? QString() : AsciiUpperCase(line);
      for (const TSymbol &symbol : symbols) {
        if (ApplySymbol(*this, line, aMatchCase ? line : hay, symbol, aWholeWord, done,
                        lines.size()) &&
            !aMatchCase)
          hay = AsciiUpperCase(line);
      }
      done += line.size();
    }
    CheckResultSize(QStringLiteral("Fix Symbols"), lines.size(), done);
  });
}
