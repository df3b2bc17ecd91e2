// SPDX-License-Identifier: MIT
// Line order and duplicates.
//
// Sort and the duplicate operations compare lines with the locale-aware collation of the default
// locale, QLocale(): the system locale unless the application pinned another one with
// QLocale::setDefault(). A hash table finds the distinct texts; each gets one sort key, and they
// are ranked by one O(n log n) sort (on both cores), so that equal lines share a rank; the
// duplicate operations then work on the ranks. No Dupes in the C locale, where lines are equal
// exactly when their keys are, needs no sort: the table of the keys finds the first line of
// each text.
#include "common/bothcores.h"
#include "engine/sortkeys.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace {

/// Eight code units of line `line` from some offset, packed so that comparing two heads as
/// numbers orders them as the lines' units there do (missing units count as 0), and how many
/// units the line still has from the offset, counted up to kUnits + 1. Two lines that agree
/// before the offset compare as their heads do when the heads differ; with equal heads they are
/// identical when `more` is kUnits or less, and must be compared further on when it is
/// kUnits + 1. The line number takes no part in Compare: it says where to read on.
struct THead {
  static constexpr qsizetype kUnits = 8;
  quint64 high = 0, low = 0;
  qint32 line = 0;
  quint8 more = 0;

  THead() = default;
  THead(QStringView text, qsizetype offset, qint32 aLine) : line(aLine) { Read(text, offset); }
  /// Reads the units of `text` (line `line`) from `offset` on.
  void Read(QStringView text, qsizetype offset) {
    const qsizetype rest = std::max<qsizetype>(text.size() - offset, 0);
    more = quint8(std::min(rest, kUnits + 1));
    quint64 words[2] = {0, 0};
    if (rest >= kUnits)
      std::memcpy(words, text.utf16() + offset, sizeof words);
    else if (rest > 0)
      std::memcpy(words, text.utf16() + offset, std::size_t(rest) * sizeof(char16_t));
    high = FirstUnitHighest(words[0]);
    low = FirstUnitHighest(words[1]);
  }
  int Compare(const THead &other) const {
    if (high != other.high)
      return high < other.high ? -1 : 1;
    if (low != other.low)
      return low < other.low ? -1 : 1;
    return int(more) - int(other.more);
  }
  /// Whether two lines with this head in common differ only after it.
  bool Continues() const { return more > kUnits; }

private:
  /// Four code units as memory holds them, the first in the highest 16 bits.
  static quint64 FirstUnitHighest(quint64 units) {
    if constexpr (std::endian::native == std::endian::big)
      return units;
    units = (units << 32) | (units >> 32);
    return ((units & 0x0000FFFF0000FFFFull) << 16) | ((units >> 16) & 0x0000FFFF0000FFFFull);
  }
};

/// The lines of a list in the order of a comparison.
struct TCollation {
  /// Line indices, ascending; lines that compare equal keep their original order.
  std::vector<qint32> order;
  /// For each line, a number equal for lines that compare equal and growing with the order.
  std::vector<qint32> rank;
  /// The number of distinct ranks.
  qint32 groups = 0;
};

/// Ranks the lines of aEntries (each names its `line`, 0 .. size - 1) by aCompare, a three-way
/// comparison of two entries' keys. The line numbers break the ties, so lines of equal keys keep
/// their order without a stable sort.
template <typename Entry, typename Compare>
TCollation RankEntries(std::vector<Entry> &aEntries, Compare aCompare) {
  SortOnBothCores(aEntries, [&](const Entry &a, const Entry &b) {
    const int order = aCompare(a, b);
    return order != 0 ? order < 0 : a.line < b.line;
  });
  TCollation result;
  const std::size_t n = aEntries.size();
  result.order.resize(n);
  result.rank.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const qint32 line = aEntries[i].line;
    if (i == 0 || aCompare(aEntries[i - 1], aEntries[i]) != 0)
      ++result.groups;
    result.order[i] = line;
    result.rank[std::size_t(line)] = result.groups - 1;
  }
  return result;
}

/// Ranks texts by their code units, most significant first: the entries are sorted by the heads
/// of their texts, then each run of equal heads by the heads of the next units, and so on. Each
/// level reads each text of a run once, so texts that start alike cost no full comparisons.
TCollation RankByCodeUnits(const std::vector<QString> &aTexts) {
  using TEntry = THead;
  const auto load = [&](TEntry &aEntry, qsizetype aOffset) {
    aEntry.Read(aTexts[std::size_t(aEntry.line)], aOffset);
  };
  const auto sameUnits = [](const TEntry &a, const TEntry &b) { return a.Compare(b) == 0; };
  const auto less = [](const TEntry &a, const TEntry &b) {
    if (const int order = a.Compare(b); order != 0)
      return order < 0;
    return a.line < b.line;
  };

  const std::size_t n = aTexts.size();
  std::vector<TEntry> entries(n);
  ForBothHalves(qsizetype(n), [&](qsizetype aFirst, qsizetype aEnd) {
    for (qsizetype i = aFirst; i < aEnd; ++i)
      entries[std::size_t(i)] = THead(aTexts[std::size_t(i)], 0, qint32(i));
  });
  SortOnBothCores(entries, less);
  // Runs of entries whose texts agree up to `offset` and go on beyond it.
  struct TRun {
    std::size_t first, end;
    qsizetype offset;
  };
  std::vector<TRun> runs;
  const auto pushRunsOf = [&](std::size_t aFirst, std::size_t aEnd, qsizetype aOffset) {
    for (std::size_t first = aFirst; first < aEnd;) {
      std::size_t end = first + 1;
      while (end < aEnd && sameUnits(entries[first], entries[end]))
        ++end;
      if (end - first > 1 && entries[first].Continues())
        runs.push_back({first, end, aOffset + THead::kUnits});
      first = end;
    }
  };
  pushRunsOf(0, n, 0);
  while (!runs.empty()) {
    const TRun run = runs.back();
    runs.pop_back();
    for (std::size_t i = run.first; i < run.end; ++i)
      load(entries[i], run.offset);
    std::sort(entries.begin() + qsizetype(run.first), entries.begin() + qsizetype(run.end), less);
    pushRunsOf(run.first, run.end, run.offset);
  }

  TCollation result;
  result.order.resize(n);
  result.rank.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const qint32 line = entries[i].line;
    if (i == 0 || aTexts[std::size_t(entries[i - 1].line)] != aTexts[std::size_t(line)])
      ++result.groups;
    result.order[i] = line;
    result.rank[std::size_t(line)] = result.groups - 1;
  }
  return result;
}

/// The distinct texts of a list, numbered in the order of their first lines.
struct TDistinctTexts {
  /// For each line, the number of its text.
  std::vector<qint32> textOf;
  /// For each text, its first line.
  std::vector<qint32> firstLine;
};

/// Finds the distinct texts with an open-addressing table of text numbers; the lines are hashed
/// on both cores, with the process's seed as QHash does, so that no input is made to collide.
TDistinctTexts DistinctTexts(const QStringList &aTexts) {
  const std::size_t n = std::size_t(aTexts.size());
  std::vector<size_t> hashes(n);
  const size_t seed = QHashSeed::globalSeed();
  ForBothHalves(aTexts.size(), [&](qsizetype aFirst, qsizetype aEnd) {
    for (qsizetype i = aFirst; i < aEnd; ++i)
      hashes[std::size_t(i)] = qHash(QStringView(aTexts[i]), seed);
  });
  // At most half full, so that probes stay short. A slot holds a text number + 1, 0 when free.
  std::size_t capacity = 16;
  while (capacity < 2 * n)
    capacity *= 2;
  const std::size_t mask = capacity - 1;
  std::vector<qint32> slots(capacity, 0);
  TDistinctTexts result;
  result.textOf.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const size_t hash = hashes[i];
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      if (slots[slot] == 0) {
        result.firstLine.push_back(qint32(i));
        slots[slot] = qint32(result.firstLine.size());
      }
      const qint32 text = slots[slot] - 1;
      const std::size_t first = std::size_t(result.firstLine[std::size_t(text)]);
      if (first == i ||
          (hashes[first] == hash && aTexts[qsizetype(first)] == aTexts[qsizetype(i)])) {
        result.textOf[i] = text;
        break;
      }
    }
  }
  return result;
}

/// Whether the default locale is C, which orders by code units.
bool IsCLocale() {
  return QLocale().language() == QLocale::C;
}

/// QString::toCaseFolded(), quicker for the ASCII texts that most lines are: folding maps A-Z to
/// a-z and leaves every other ASCII unit alone.
QString CaseFolded(const QString &aText) {
  const char16_t *units = reinterpret_cast<const char16_t *>(aText.utf16());
  const qsizetype size = aText.size();
  qsizetype upper = -1;
  for (qsizetype i = 0; i < size; ++i) {
    if (units[i] >= 0x80)
      return aText.toCaseFolded();
    if (upper < 0 && units[i] >= u'A' && units[i] <= u'Z')
      upper = i;
  }
  if (upper < 0)
    return aText;
  QString folded = aText;
  char16_t *out = reinterpret_cast<char16_t *>(folded.data());
  for (qsizetype i = upper; i < size; ++i)
    if (out[i] >= u'A' && out[i] <= u'Z')
      out[i] = char16_t(out[i] + (u'a' - u'A'));
  return folded;
}

/// The comparison key of a line in the C locale: lines compare as their keys do, and equal
/// exactly when their keys are equal. Qt's C collator ignores the case setting in its sort keys,
/// so case-insensitive keys are the case-folded texts instead.
QString CLocaleKey(const QString &line, Qt::CaseSensitivity sensitivity, bool aAsciiUpperFirst) {
  const QString text = aAsciiUpperFirst ? AsciiUpperCase(line) : line;
  return sensitivity == Qt::CaseInsensitive ? CaseFolded(text) : text;
}

/// The C locale keys of the texts (see CLocaleKey), made on both cores.
std::vector<QString> CLocaleKeys(const QStringList &texts, Qt::CaseSensitivity sensitivity,
                                 bool aAsciiUpperFirst) {
  std::vector<QString> keys(std::size_t(texts.size()));
  ForBothHalves(texts.size(), [&](qsizetype aFirst, qsizetype aEnd) {
    for (qsizetype i = aFirst; i < aEnd; ++i)
      keys[std::size_t(i)] = CLocaleKey(texts[i], sensitivity, aAsciiUpperFirst);
  });
  return keys;
}

/// Ranks texts by the locale comparison (see Collate).
TCollation RankTexts(const QStringList &texts, Qt::CaseSensitivity sensitivity,
                     bool aAsciiUpperFirst) {
  if (IsCLocale())
    return RankByCodeUnits(CLocaleKeys(texts, sensitivity, aAsciiUpperFirst));
  // Each core makes the sort keys of its half with a collator of its own.
  const QLocale locale;
  std::vector<std::optional<QCollatorSortKey>> keys(std::size_t(texts.size()));
  ForBothHalves(texts.size(), [&](qsizetype aFirst, qsizetype aEnd) {
    QCollator collator(locale);
    collator.setCaseSensitivity(sensitivity);
    for (qsizetype i = aFirst; i < aEnd; ++i)
      keys[std::size_t(i)].emplace(
          collator.sortKey(aAsciiUpperFirst ? AsciiUpperCase(texts[i]) : texts[i]));
  });
  struct TEntry {
    qint32 line;
  };
  std::vector<TEntry> entries(keys.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    entries[i].line = qint32(i);
  return RankEntries(entries, [&](const TEntry &a, const TEntry &b) {
    return keys[std::size_t(a.line)]->compare(*keys[std::size_t(b.line)]);
  });
}

/// Ranks lines by the locale comparison, case-sensitive or not. With `aAsciiUpperFirst` each line
/// is passed through AsciiUpperCase before it is compared.
TCollation Collate(const QStringList &lines, Qt::CaseSensitivity sensitivity,
                   bool aAsciiUpperFirst) {
  // Identical texts always compare equal, so each distinct text gets one key only and is
  // sorted once.
  const qsizetype n = lines.size();
  const TDistinctTexts texts = DistinctTexts(lines);
  QStringList distinct;
  distinct.reserve(qsizetype(texts.firstLine.size()));
  for (const qint32 line : texts.firstLine)
    distinct.append(lines[line]);
  const std::vector<qint32> &textOf = texts.textOf;
  const TCollation ranked = RankTexts(distinct, sensitivity, aAsciiUpperFirst);
  // Lines by rank, lines of equal rank in their own order: a counting sort on the ranks.
  TCollation result;
  result.groups = ranked.groups;
  result.rank.resize(n);
  std::vector<qint32> next(std::size_t(ranked.groups) + 1, 0);
  for (qsizetype i = 0; i < n; ++i) {
    result.rank[i] = ranked.rank[textOf[i]];
    ++next[result.rank[i] + 1];
  }
  std::partial_sum(next.begin(), next.end(), next.begin());
  result.order.resize(n);
  for (qsizetype i = 0; i < n; ++i)
    result.order[next[result.rank[i]]++] = qint32(i);
  return result;
}

/// The lines for which keep(index) holds, in their order.
template <typename Keep> QStringList KeptLines(const QStringList &lines, Keep keep) {
  QStringList result;
  result.reserve(lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (keep(i))
      result.append(lines[i]);
  return result;
}

/// How often each rank occurs. Without match case, lines are compared by their ASCII upper-case
/// forms, without regard to case.
struct TOccurrences {
  TCollation collation;
  std::vector<qint32> count;

  TOccurrences(const QStringList &lines, bool matchCase)
      : collation(Collate(lines, CaseOf(matchCase), !matchCase)),
        count(std::size_t(collation.groups), 0) {
    for (qint32 r : collation.rank)
      ++count[r];
  }
  qint32 CountOf(qsizetype line) const { return count[collation.rank[line]]; }
};

} // namespace

void TTTSEngine::TTSSort(const TRange &Range) {
  RewriteRange(Range, [&](QStringList &lines) {
    const TCollation collation = Collate(lines, Qt::CaseInsensitive, false);
    QStringList sorted;
    sorted.reserve(lines.size());
    // Moved, not copied: a copy would touch each text's counter, in no order the cache likes.
    for (qint32 line : collation.order)
      sorted.append(std::move(lines[line]));
    lines = std::move(sorted);
  });
}

void TTTSEngine::TTSReverse(const TRange &Range) {
  // The lines are swapped where they stand: no text is copied and nothing can fail half-way.
  if (TargetEmpty())
    return;
  RefuseUnderFilter();
  if (!BeginInPlace(Range) || Range.Last <= Range.First)
    return;
  std::reverse(fStrings->begin() + Range.First, fStrings->begin() + Range.Last + 1);
}

void TTTSEngine::TTSSwap(const TRange &Range) {
  RewriteRange(Range, [&](QStringList &lines) {
    if (lines.size() >= 2)
      lines.swapItemsAt(0, lines.size() - 1);
  });
}

void TTTSEngine::TTSRotate(const TRange &Range, const QString &aDelimiter, qint32 aInstance,
                           bool aMatchCase) {
  const qint64 d = aDelimiter.size();
  ForEachLine(Range, [&](const QString &line) {
    const qint64 p = FindInstance(line, aDelimiter, CaseOf(aMatchCase), aInstance);
    if (p == 0)
      return line;
    const QString before = ClippedCopy(line, 1, p - 1);
    const QString found = ClippedCopy(line, p, d);
    const QString after = ClippedCopy(line, p + d, qint64(line.size()) - p - d + 1);
    return QString(after + found + before);
  });
}

void TTTSEngine::TTSDuplicate(const TRange &Range, qint32 aCopyCount) {
  RewriteRange(Range, [&](QStringList &lines) {
    const qint64 copies = std::max(aCopyCount, 0);
    CheckResultSize(QStringLiteral("Duplicate"), SaturatedProduct(lines.size(), copies),
                    SaturatedProduct(TotalUnits(lines), copies));
    QStringList result;
    result.reserve(lines.size() * copies);
    for (const QString &line : std::as_const(lines))
      for (qint64 i = 0; i < copies; ++i)
        result.append(line);
    lines = std::move(result);
  });
}

void TTTSEngine::TTSNoDupes(const TRange &Range, bool aMatchCase) {
  RewriteRange(Range, [&](QStringList &lines) {
    if (IsCLocale()) {
      // Lines compare equal exactly when their keys are equal: the first of each is kept.
      QStringList keys;
      if (!aMatchCase) {
        keys.reserve(lines.size());
        for (QString &key : CLocaleKeys(lines, Qt::CaseInsensitive, false))
          keys.append(std::move(key));
      }
      const TDistinctTexts texts = DistinctTexts(aMatchCase ? lines : keys);
      lines = KeptLines(lines, [&](qsizetype i) {
        return texts.firstLine[std::size_t(texts.textOf[std::size_t(i)])] == i;
      });
      return;
    }
    const TCollation collation = Collate(lines, CaseOf(aMatchCase), false);
    std::vector<bool> seen(std::size_t(collation.groups), false);
    lines = KeptLines(lines, [&](qsizetype i) {
      const qint32 r = collation.rank[i];
      const bool first = !seen[r];
      seen[r] = true;
      return first;
    });
  });
}

void TTTSEngine::TTSKeepUnique(const TRange &Range, bool aMatchCase) {
  RewriteRange(Range, [&](QStringList &lines) {
    const TOccurrences occurrences(lines, aMatchCase);
    lines = KeptLines(lines, [&](qsizetype i) { return occurrences.CountOf(i) == 1; });
  });
}

void TTTSEngine::TTSKeepMultiples(const TRange &Range, bool aMatchCase) {
  RewriteRange(Range, [&](QStringList &lines) {
    // Of a text met k times (k >= 2) the first k - 1 lines stay: its last line goes.
    TOccurrences occurrences(lines, aMatchCase);
    std::vector<qint32> &remaining = occurrences.count;
    lines = KeptLines(lines, [&](qsizetype i) {
      const qint32 r = occurrences.collation.rank[i];
      return --remaining[r] > 0;
    });
  });
}

void TTTSEngine::TTSKeepAllMultiples(const TRange &Range, bool aMatchCase) {
  RewriteRange(Range, [&](QStringList &lines) {
    const TOccurrences occurrences(lines, aMatchCase);
    lines = KeptLines(lines, [&](qsizetype i) { return occurrences.CountOf(i) > 1; });
  });
}

namespace {

/// One line of a sort by options: its key, and its head (which holds its index in the range) for
/// the last resort.
template <typename Key> struct TKeyed {
  Key key;
  THead head;
};

/// The key of a natural sort: the head of its field's natural code, and the field for the rest.
struct TNaturalKey {
  TNaturalHead head;
  QStringView field;
};

int CompareNatural(const TNaturalKey &a, const TNaturalKey &b) {
  if (a.head.high != b.head.high)
    return a.head.high < b.head.high ? -1 : 1;
  if (a.head.low != b.head.low)
    return a.head.low < b.head.low ? -1 : 1;
  return NaturalCompare(a.field, b.field);
}

/// The key of a numeric sort as one number that orders the keys: 0 for a line without a number,
/// then the numbers in their order, -0 together with 0.
quint64 NumberRank(QStringView field) {
  double value = 0;
  if (!LeadingNumber(field, value))
    return 0;
  if (value == 0)
    value = 0;
  const quint64 bits = std::bit_cast<quint64>(value);
  constexpr quint64 kSign = quint64(1) << 63;
  return (bits & kSign) ? ~bits : bits | kSign; // never 0: -infinity gives 0x000F...
}

int Sign(int value) {
  return (value > 0) - (value < 0);
}

/// Runs of equal entries of [first, last) as `equal` sees them; calls run(begin, end) for each
/// run of two or more.
template <typename It, typename Equal, typename Run>
void ForEachRun(It first, It last, Equal equal, Run run) {
  while (first != last) {
    It end = first + 1;
    while (end != last && equal(*first, *end))
      ++end;
    if (end - first > 1)
      run(first, end);
    first = end;
  }
}

/// Reads the heads of the entries [first, last) from `offset` on. The lines lie anywhere in
/// memory: each line's QString is fetched ahead of time, and its text a little later, so that
/// the reads overlap instead of waiting on each other.
template <typename It>
void ReadHeads(It first, It last, std::span<const QString> lines, qsizetype offset) {
  constexpr std::ptrdiff_t kStringAhead = 16, kTextAhead = 8;
  const std::ptrdiff_t n = last - first;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    if (i + kStringAhead < n)
      __builtin_prefetch(&lines[std::size_t(first[i + kStringAhead].head.line)]);
    if (i + kTextAhead < n) {
      const QString &ahead = lines[std::size_t(first[i + kTextAhead].head.line)];
      __builtin_prefetch(ahead.constData() + std::min(offset, ahead.size()));
    }
    first[i].head.Read(lines[std::size_t(first[i].head.line)], offset);
  }
}

/// Orders entries whose lines agree on their first `offset` units (and go on past them) by the
/// rest of their lines, code unit by code unit (`direction` -1 reverses it). The lines are read
/// eight units at a time, one pass over a run per step (MSD order), so that most comparisons are
/// made on numbers at hand rather than on texts somewhere in memory; short runs are sorted on
/// the texts directly. Runs whose heads are all equal are not sorted, so identical long lines
/// cost one pass over their text.
template <typename Key>
void SortByRest(typename std::vector<TKeyed<Key>>::iterator first,
                typename std::vector<TKeyed<Key>>::iterator last, std::span<const QString> lines,
                qsizetype offset, int direction) {
  using TIt = typename std::vector<TKeyed<Key>>::iterator;
  constexpr qsizetype kShortRun = 16;
  struct TRun {
    TIt first, last;
    qsizetype offset;
  };
  std::vector<TRun> pending{{first, last, offset}};
  while (!pending.empty()) {
    const TRun run = pending.back();
    pending.pop_back();
    if (run.last - run.first <= kShortRun) {
      std::sort(run.first, run.last, [&](const TKeyed<Key> &a, const TKeyed<Key> &b) {
        const QStringView x = lines[std::size_t(a.head.line)], y = lines[std::size_t(b.head.line)];
        return direction * Sign(x.sliced(run.offset).compare(y.sliced(run.offset))) < 0;
      });
      continue;
    }
    ReadHeads(run.first, run.last, lines, run.offset);
    const auto sameHead = [](const TKeyed<Key> &a, const TKeyed<Key> &b) {
      return a.head.Compare(b.head) == 0;
    };
    const bool allEqual = std::all_of(run.first + 1, run.last, [&](const TKeyed<Key> &entry) {
      return sameHead(*run.first, entry);
    });
    if (!allEqual)
      std::sort(run.first, run.last, [direction](const TKeyed<Key> &a, const TKeyed<Key> &b) {
        return direction * a.head.Compare(b.head) < 0;
      });
    ForEachRun(run.first, run.last, sameHead, [&](TIt begin, TIt end) {
      if (begin->head.Continues())
        pending.push_back({begin, end, run.offset + THead::kUnits});
    });
  }
}

/// Calls aWork(first, last) for each of the disjoint runs [first, last), the runs shared between
/// the two cores so that each gets about half of their entries.
template <typename It, typename Work>
void ForRunsOnBothCores(const std::vector<std::pair<It, It>> &aRuns, Work aWork) {
  const auto work = [&](std::size_t aFrom, std::size_t aTo) {
    for (std::size_t k = aFrom; k < aTo; ++k)
      aWork(aRuns[k].first, aRuns[k].second);
  };
  std::size_t total = 0;
  for (const auto &[first, last] : aRuns)
    total += std::size_t(last - first);
  if (total < std::size_t(kLinesWorthTwoCores))
    return work(0, aRuns.size());
  std::size_t split = 0;
  for (std::size_t before = 0; split < aRuns.size() && 2 * before < total; ++split)
    before += std::size_t(aRuns[split].second - aRuns[split].first);
  RunOnBothCores([&] { work(0, split); }, [&] { work(split, aRuns.size()); });
}

/// Sorts the entries by their keys (`compare` is three-way) as the options say. Equal keys go by
/// line index when the sort is stable, otherwise by their whole lines, code unit by code unit,
/// and identical lines (whose order cannot be seen) by index: a strict total order either way,
/// so that the two cores can share the sort.
template <typename Key, typename Compare>
void SortKeyed(std::vector<TKeyed<Key>> &keyed, std::span<const QString> lines, Compare compare,
               const TSortOptions &options) {
  using TEntry = TKeyed<Key>;
  const int direction = options.descending ? -1 : 1;
  if (options.stable) {
    SortOnBothCores(keyed, [&](const TEntry &a, const TEntry &b) {
      const int order = Sign(compare(a.key, b.key));
      return order != 0 ? direction * order < 0 : a.head.line < b.head.line;
    });
    return;
  }
  // Keys and heads first, without touching the lines; then each run of equal keys and heads by
  // the rest of its lines.
  const auto byKeyAndHead = [&compare](auto aDescending) {
    constexpr bool kDescending = decltype(aDescending)::value;
    return [&compare](const TEntry &a, const TEntry &b) {
      if (const int order = compare(a.key, b.key); order != 0)
        return (order < 0) != kDescending;
      if (a.head.high != b.head.high)
        return (a.head.high < b.head.high) != kDescending;
      if (a.head.low != b.head.low)
        return (a.head.low < b.head.low) != kDescending;
      if (a.head.more != b.head.more)
        return (a.head.more < b.head.more) != kDescending;
      return a.head.line < b.head.line;
    };
  };
  if (options.descending)
    SortOnBothCores(keyed, byKeyAndHead(std::true_type()));
  else
    SortOnBothCores(keyed, byKeyAndHead(std::false_type()));
  using TIt = typename std::vector<TEntry>::iterator;
  std::vector<std::pair<TIt, TIt>> runs;
  ForEachRun(
      keyed.begin(), keyed.end(),
      [&](const TEntry &a, const TEntry &b) {
        return compare(a.key, b.key) == 0 && a.head.Compare(b.head) == 0;
      },
      [&](TIt begin, TIt end) {
        if (begin->head.Continues())
          runs.emplace_back(begin, end);
      });
  ForRunsOnBothCores(runs, [&](TIt begin, TIt end) {
    SortByRest<Key>(begin, end, lines, THead::kUnits, direction);
  });
}

/// Each line's key, made on both cores from its field as the options choose it (the views point
/// into `lines`), and the head of the line when ties are broken by the lines.
template <typename Key, typename MakeKey>
std::vector<TKeyed<Key>> KeysOf(std::span<const QString> lines, const TSortOptions &options,
                                MakeKey makeKey) {
  std::vector<TKeyed<Key>> keyed(lines.size());
  ForBothHalves(qsizetype(lines.size()), [&](qsizetype aFirst, qsizetype aEnd) {
    for (qsizetype i = aFirst; i < aEnd; ++i) {
      const QString &line = lines[std::size_t(i)];
      TKeyed<Key> &entry = keyed[std::size_t(i)];
      entry.key = makeKey(SortField(line, options.fieldDelimiter, options.field));
      entry.head.line = qint32(i);
      if (!options.stable)
        entry.head.Read(line, 0);
    }
  });
  return keyed;
}

/// The line indices of the entries, in their order.
template <typename Key> std::vector<qint32> LinesOf(const std::vector<TKeyed<Key>> &keyed) {
  std::vector<qint32> order(keyed.size());
  std::transform(keyed.begin(), keyed.end(), order.begin(),
                 [](const TKeyed<Key> &entry) { return entry.head.line; });
  return order;
}

/// The indices of `lines` in the order the options give them.
std::vector<qint32> SortedOrder(std::span<const QString> lines, const TSortOptions &options) {
  switch (options.key) {
  case TSortKey::Numeric: {
    auto keyed = KeysOf<quint64>(lines, options, NumberRank);
    SortKeyed(
        keyed, lines, [](quint64 a, quint64 b) { return (a > b) - (a < b); }, options);
    return LinesOf(keyed);
  }
  case TSortKey::Natural: {
    auto keyed = KeysOf<TNaturalKey>(lines, options, [](QStringView field) {
      return TNaturalKey{NaturalHead(field), field};
    });
    SortKeyed(keyed, lines, CompareNatural, options);
    return LinesOf(keyed);
  }
  case TSortKey::Locale:
    break;
  }
  // Without a delimiter the fields are the lines themselves, shared rather than copied.
  QStringList fields;
  fields.reserve(qsizetype(lines.size()));
  for (const QString &line : lines)
    fields.append(options.fieldDelimiter.isEmpty()
                      ? line
                      : SortField(line, options.fieldDelimiter, options.field).toString());
  const TCollation collation = Collate(fields, Qt::CaseInsensitive, false);
  fields.clear();
  auto keyed = KeysOf<qint32>(lines, options, [](QStringView) { return qint32(0); });
  for (TKeyed<qint32> &entry : keyed)
    entry.key = collation.rank[std::size_t(entry.head.line)];
  SortKeyed(
      keyed, lines, [](qint32 a, qint32 b) { return a - b; }, options);
  return LinesOf(keyed);
}

/// A number from 0 to bound - 1 drawn from the generator; the same on every platform, unlike
/// std::uniform_int_distribution.
quint32 Draw(std::mt19937 &generator, quint32 bound) {
  return quint32((quint64(generator()) * bound) >> 32);
}

} // namespace

void TTTSEngine::TTSSortBy(const TRange &Range, const TSortOptions &aOptions) {
  // The order is found on the lines where they stand; then the lines are moved, not copied, into
  // it: a copy would touch each text's counter, in no order the cache likes.
  if (TargetEmpty())
    return;
  RefuseUnderFilter();
  if (!BeginInPlace(Range) || Range.Last <= Range.First)
    return;
  const qsizetype count = qsizetype(Range.Last) - Range.First + 1;
  const std::vector<qint32> order = SortedOrder(
      std::span<const QString>(std::as_const(*fStrings).data() + Range.First, std::size_t(count)),
      aOptions);
  if (std::is_sorted(order.begin(), order.end()))
    return; // the lines are in order already
  QStringList sorted(count);
  QString *const lines = fStrings->data() + Range.First;
  QString *const into = sorted.data();
  ForBothHalves(count, [&](qsizetype aFirst, qsizetype aEnd) {
    constexpr qsizetype kAhead = 16; // the lines are taken in no order the cache can guess
    for (qsizetype i = aFirst; i < aEnd; ++i) {
      if (i + kAhead < aEnd)
        __builtin_prefetch(lines + order[std::size_t(i + kAhead)], 1);
      into[i] = std::move(lines[order[std::size_t(i)]]);
    }
  });
  ForBothHalves(count, [&](qsizetype aFirst, qsizetype aEnd) {
    std::move(into + aFirst, into + aEnd, lines + aFirst);
  });
}

void TTTSEngine::TTSShuffle(const TRange &Range, quint32 aSeed) {
  const TRange range = Range;
  if (TargetEmpty())
    return;
  LoadRange(range);
  std::mt19937 generator(aSeed);
  for (qsizetype i = fLst.size() - 1; i > 0; --i)
    fLst.swapItemsAt(i, qsizetype(Draw(generator, quint32(i + 1))));
  WriteRange(range);
}
