// SPDX-License-Identifier: MIT
// Runs one engine operation, chosen by the bytes, with arguments at and beyond their bounds, on
// a document and a range taken from the bytes. Whatever the input, afterwards: a refused
// operation changed nothing, the lines outside the range are unchanged, no line holds CR or LF
// and the document is within the limits. The shared search routines are checked against their
// position-by-position definition on the way.
#include "common.h"
#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using TOperation = std::function<void(TTTSEngine &, const TRange &, FuzzedDataProvider &)>;

// Builds a list of zero to four numbers, each drawn by fuzz::Number, so pattern arguments can hold
// extremes, negatives and zero.
TIntegerList Integers(FuzzedDataProvider &data) {
  TIntegerList list;
  const int n = data.ConsumeIntegralInRange<int>(0, 4);
  for (int i = 0; i < n; ++i)
    list.Add(fuzz::Number(data));
  return list;
}

/// Clear or remove, as the bytes say.
TDeleteLinesAction Action(FuzzedDataProvider &data) {
  return data.ConsumeBool() ? dlaClear : dlaRemove;
}

// Up to six single-line texts joined with CRLF: the only line breaks in the result are the joins,
// which gives multi-line arguments to TTSUnParseEx and TTSMerge.
QString Texts(FuzzedDataProvider &data) {
  return fuzz::Lines(data, 6).join(QStringLiteral("\r\n"));
}

const std::vector<TOperation> &Operations() {
  using E = TTTSEngine;
  using D = FuzzedDataProvider;
  // Built once, on the first call, and reused by every run. The position of each entry is the
  // value of `which` that selects it, so inserting an entry shifts which operation an existing
  // input reaches. Each lambda draws its own arguments from the provider after the document and
  // range are taken.
  static const std::vector<TOperation> ops = {
      [](E &e, const TRange &r, D &) { e.TTSTrim(r); },
      [](E &e, const TRange &r, D &) { e.TTSLTrim(r); },
      [](E &e, const TRange &r, D &) { e.TTSRTrim(r); },
      [](E &e, const TRange &r, D &d) { e.TTSLShave(r, fuzz::Number(d)); },
      [](E &e, const TRange &r, D &d) { e.TTSRShave(r, fuzz::Number(d)); },
      [](E &e, const TRange &r, D &d) {
        e.TTSDeleteEOL(r, fuzz::Text(d, true), fuzz::Number(d), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSDeleteFOL(r, fuzz::Text(d, true), fuzz::Number(d), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) { e.TTSPrefix(r, fuzz::Text(d, true)); },
      [](E &e, const TRange &r, D &d) { e.TTSSuffix(r, fuzz::Text(d, true)); },
      [](E &e, const TRange &r, D &d) { e.TTSNoChar(r, QChar(d.ConsumeIntegral<char16_t>())); },
      [](E &e, const TRange &r, D &) { e.TTSDelete(r); },
      [](E &e, const TRange &r, D &) { e.TTSCompact(r); },
      [](E &e, const TRange &r, D &d) { e.TTSSingleChar(r, QChar(d.ConsumeIntegral<char16_t>())); },
      [](E &e, const TRange &r, D &d) { e.TTSDoubleChar(r, QChar(d.ConsumeIntegral<char16_t>())); },
      [](E &e, const TRange &r, D &d) { e.TTSHalfChar(r, QChar(d.ConsumeIntegral<char16_t>())); },
      [](E &e, const TRange &r, D &d) { e.TTSIndent(r, fuzz::Number(d)); },
      [](E &e, const TRange &r, D &d) { e.TTSUndent(r, fuzz::Number(d)); },
      [](E &e, const TRange &r, D &) { e.TTSDoubleTab(r); },
      [](E &e, const TRange &r, D &) { e.TTSHalfTab(r); },
      [](E &e, const TRange &r, D &d) { e.TTSFixedTab(r, fuzz::Number(d)); },
      [](E &e, const TRange &r, D &d) { e.TTSInflate(r, fuzz::Number(d), fuzz::Number(d)); },
      [](E &e, const TRange &r, D &d) { e.TTSInflatePattern(r, Integers(d), Integers(d)); },
      [](E &e, const TRange &r, D &d) {
        // The cast passes whatever number was drawn, extremes included, as the justify kind.
        e.TTSJustify(r, TJustifyType(fuzz::Number(d)), fuzz::Number(d));
      },
      [](E &e, const TRange &r, D &d) { e.TTSRuler(r, d.ConsumeBool()); },
      [](E &e, const TRange &r, D &) { e.TTSUpperCase(r); },
      [](E &e, const TRange &r, D &) { e.TTSLowerCase(r); },
      [](E &e, const TRange &r, D &) { e.TTSToggleCase(r); },
      [](E &e, const TRange &r, D &) { e.TTSMixedCase(r); },
      [](E &e, const TRange &r, D &) { e.TTSSort(r); },
      [](E &e, const TRange &r, D &) { e.TTSReverse(r); },
      [](E &e, const TRange &r, D &) { e.TTSSwap(r); },
      [](E &e, const TRange &r, D &d) {
        e.TTSRotate(r, fuzz::Text(d, true), fuzz::Number(d), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) { e.TTSDuplicate(r, fuzz::Number(d)); },
      [](E &e, const TRange &r, D &d) { e.TTSNoDupes(r, d.ConsumeBool()); },
      [](E &e, const TRange &r, D &d) { e.TTSKeepUnique(r, d.ConsumeBool()); },
      [](E &e, const TRange &r, D &d) { e.TTSKeepMultiples(r, d.ConsumeBool()); },
      [](E &e, const TRange &r, D &d) { e.TTSKeepAllMultiples(r, d.ConsumeBool()); },
      [](E &e, const TRange &r, D &d) {
        e.TTSParse(r, fuzz::Text(d, true), d.ConsumeBool(), TDelimiterAction(fuzz::Number(d)));
      },
      [](E &e, const TRange &r, D &d) { e.TTSUnParse(r, fuzz::Text(d, true)); },
      [](E &e, const TRange &r, D &d) { e.TTSUnparse2(r, fuzz::Text(d, true)); },
      [](E &e, const TRange &r, D &d) {
        // A braced list evaluates its elements in written order, so the bytes are consumed in the
        // order the fields appear.
        e.TTSUnParseEx(r, TUnParseExOptions{d.ConsumeBool(), Texts(d), Texts(d),
                                            fuzz::Text(d, true), fuzz::Text(d, true)});
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSMerge(r, Texts(d), TMergeType(d.ConsumeIntegralInRange<quint8>(0, 6)),
                   fuzz::Number(d));
      },
      [](E &e, const TRange &r, D &d) { e.TTSPiggyBack(r, fuzz::Lines(d, 6)); },
      [](E &e, const TRange &r, D &d) { e.TTSPiggyFront(r, fuzz::Lines(d, 6)); },
      [](E &e, const TRange &r, D &d) {
        // The source list is the engine's own lines (the list given to SetStrings), so the token
        // operations read the same list they may change.
        e.TTSIsolateToken(r, *e.Strings(), fuzz::Number(d), fuzz::Text(d, true), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSDeleteToken(r, *e.Strings(), fuzz::Number(d), fuzz::Text(d, true), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSCopyToken(r, *e.Strings(), fuzz::Number(d), fuzz::Text(d, true), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSCutToken(r, *e.Strings(), fuzz::Number(d), fuzz::Text(d, true), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) {
        const QStringList tokens = fuzz::Lines(d, 6);
        e.TTSInsertToken(
            r, *e.Strings(),
            TInsertTokenOptions{tokens, fuzz::Number(d), fuzz::Text(d, true), d.ConsumeBool()});
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSAlign(r, fuzz::Text(d, true), fuzz::Number(d), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) { e.TTSAlignAll(r, fuzz::Text(d, true), d.ConsumeBool()); },
      [](E &e, const TRange &r, D &d) {
        QStringList source = fuzz::Lines(d, 6);
        e.TTSSubString(r, TSubstringTask(fuzz::Number(d)),
                       TColumnRange{fuzz::Number(d), fuzz::Number(d)}, source);
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSReplace(r, fuzz::Text(d, true), fuzz::Text(d, true), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) {
        // The range includes -1, so a value below zero reaches the engine as a table type.
        e.TTSBatchReplace(r, fuzz::Lines(d, 6),
                          TSymbolTableType(d.ConsumeIntegralInRange<qint32>(-1, 2)),
                          d.ConsumeBool(), d.ConsumeBool());
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSDeleteLinesByInterval(r, d.ConsumeBool(), fuzz::Lines(d, 4), Action(d));
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSDeleteLinesByMatch(
            r, TDeleteLinesByMatchOptions{d.ConsumeBool(),
                                          TLocationFlag(d.ConsumeIntegralInRange<int>(0, 2)),
                                          fuzz::Lines(d, 4), Action(d), d.ConsumeBool()});
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSDeleteLinesByRegEx(r, d.ConsumeBool(), fuzz::Text(d, true), Action(d));
      },
      [](E &e, const TRange &r, D &d) {
        // The radix is drawn only from 2, 8, 10 and 16, while the location range also includes -1.
        e.TTSNumber(r, TNumberOptions{fuzz::Number(d), fuzz::Number(d), d.ConsumeBool(),
                                      TNumberLocation(d.ConsumeIntegralInRange<qint32>(-1, 2)),
                                      fuzz::Text(d, true), fuzz::Text(d, true),
                                      TNumberRadix(d.PickValueInArray({2, 8, 10, 16})),
                                      fuzz::Number(d)});
      },
      [](E &e, const TRange &r, D &d) {
        e.TTSExpandTemplate(r, fuzz::Lines(d, 8), fuzz::Number(d));
      },
  };
  return ops;
}

/// The search routines against their definition, on one line and one searched-for text.
void CheckSearch(const QString &text, const QString &sub, Qt::CaseSensitivity matchCase) {
  // The number of 1-based start positions at which `sub` fits; computed in qint64 so that a `sub`
  // longer than `text` gives zero or less and the loop is skipped. Example: text "abab", sub "ab":
  // last = 3; p=1 matches, p=2 ("ba") does not, p=3 matches, so count is 2 and firstTwo is {1, 3}.
  const qint64 last = qint64(text.size()) - sub.size() + 1;
  qint32 count = 0;
  // Zero stands for "no such instance", the result FindInstance is checked against when fewer than
  // two matches exist.
  qint32 firstTwo[2] = {0, 0};
  for (qint64 p = 1; p <= last; ++p) {
    // Every start position is tried, so overlapping matches count: "aaa" holds "aa" twice.
    if (!TextsEqual(ClippedCopy(text, p, sub.size()), sub, matchCase))
      continue;
    if (count < 2)
      firstTwo[count] = qint32(p);
    ++count;
  }
  fuzz::Require(CountInstances(text, sub, matchCase) == count, "CountInstances");
  fuzz::Require(FindInstance(text, sub, matchCase, 1) == firstTwo[0], "FindInstance 1");
  fuzz::Require(FindInstance(text, sub, matchCase, 2) == firstTwo[1], "FindInstance 2");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::vector<TOperation> &ops = Operations();
  // The range includes ops.size(): that one extra value runs the search check instead of an engine
  // operation.
  const size_t which = data.ConsumeIntegralInRange<size_t>(0, ops.size());
  QStringList lines = fuzz::Lines(data);
  const qint32 count = qint32(lines.size());
  TRange range;
  // First runs from -1 to count and Last from First-1 to count. This covers ranges that start
  // before the document, empty ranges (Last = First-1) and ranges that end past the last line.
  // Example: with 3 lines, First may be -1 or 3.
  range.First = data.ConsumeIntegralInRange<qint32>(-1, count);
  range.Last = data.ConsumeIntegralInRange<qint32>(range.First - 1, count);
  if (which == ops.size()) {
    const QString text = fuzz::Text(data, true, 64);
    CheckSearch(text, fuzz::Text(data, true, 12), CaseOf(data.ConsumeBool()));
    return 0;
  }

  // A copy kept to prove that a refused operation left the document as it was.
  const QStringList before = lines;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // Any text the engine hands to the clipboard callback is dropped.
  engine.SetClipboardProc([](const QString &) {});
  try {
    // Only TError counts as a refusal; any other exception leaves this function and the fuzzer
    // reports it.
    ops[which](engine, range, data);
  } catch (const TError &) {
    fuzz::Require(lines == before, "a refused operation changed the document");
    return 0;
  }
  if (count > 0 && range.First >= 0 && range.First <= range.Last && range.Last < count) {
    const qsizetype after = count - 1 - range.Last;
    fuzz::Require(lines.size() >= range.First + after, "lines outside the range were removed");
    fuzz::Require(lines.mid(0, range.First) == before.mid(0, range.First),
                  "lines before the range");
    fuzz::Require(lines.mid(lines.size() - after) == before.mid(range.Last + 1),
                  "lines after the range");
  }
  // With no lines, every range is outside the document, so no operation may add any.
  if (count == 0)
    fuzz::Require(lines.isEmpty(), "an empty document grew");
  fuzz::Require(lines.size() <= TTTSEngine::kMaxResultLines, "line limit");
  // The total of UTF-16 units over all lines, checked against the engine's result size limit once
  // every line has been checked for CR and LF.
  qint64 units = 0;
  for (const QString &line : std::as_const(lines)) {
    fuzz::Require(!line.contains(u'\r') && !line.contains(u'\n'), "a line holds CR or LF");
    units += line.size();
  }
  fuzz::Require(units <= TTTSEngine::kMaxResultUnits, "size limit");
  return 0;
}
