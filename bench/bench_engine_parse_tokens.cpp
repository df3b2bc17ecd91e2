// SPDX-License-Identifier: MIT
// Times parse, unparse, merge, piggyback, the token operations, alignment and the delimiter
// pattern expansion on a generated 1,000,000-line document. Prints milliseconds per operation.
#include "common/error.h"
#include "engine/delimiterpattern.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Shared by MakeDocument and the second list in main, so both lists have the same length and the
// piggyback and merge operations pair them line for line.
constexpr qsizetype kLines = 1'000'000;

/// CSV-like lines of varying widths, every tenth one blank.
QStringList MakeDocument() {
  QStringList lines;
  lines.reserve(kLines);
  for (qsizetype i = 0; i < kLines; ++i) {
    if (i % 10 == 9)
      lines.append(QString());
    else
      lines.append(
          QStringLiteral("key%1,\"v,%2\",%3,x=%4").arg(i).arg(i % 97).arg(i * 7).arg(i % 13));
  }
  return lines;
}

void Time(const char *name, const QStringList &document,
          const std::function<void(TTTSEngine &, const TRange &)> &operation) {
  // Each operation gets its own copy, so no timing starts from a document an earlier operation has
  // already changed. SetStrings takes a pointer, so this copy must outlive the engine's use of it,
  // which it does as a local of the same scope.
  QStringList lines = document;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // The clipboard callback ignores its text, so whatever an operation hands to it costs nothing
  // beyond the call.
  engine.SetClipboardProc([](const QString &) {});
  const auto start = std::chrono::steady_clock::now();
  try {
    // The range is inclusive at both ends: for 1,000,000 lines it is {0, 999999}.
    operation(engine, TRange{0, qint32(lines.size()) - 1});
  } catch (const TError &e) {
    // An operation that throws TError is reported as failed with no time, and the run goes on with
    // the next operation.
    std::printf("%-28s failed: %s\n", name, e.what());
    return;
  }
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-28s %10.1f ms  (%lld lines)\n", name, ms, static_cast<long long>(lines.size()));
}

} // namespace

int main() {
  const QStringList document = MakeDocument();
  // Lines #0 to #999999 give piggyback, merge and insert-token a second list exactly as long as
  // the document. secondText is the same lines joined into one text.
  const QStringList second = [] {
    QStringList lines;
    lines.reserve(kLines);
    for (qsizetype i = 0; i < kLines; ++i)
      lines.append(QStringLiteral("#%1").arg(i));
    return lines;
  }();
  const QString secondText = LinesToText(second);

  Time("Parse", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSParse(r, ",", false, daDiscard); });
  Time("Parse quote-aware", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSParse(r, ",", true, daOwnLine); });
  Time("UnParse", document, [](TTTSEngine &e, const TRange &r) { e.TTSUnParse(r, ", "); });
  Time("Unparse2", document, [](TTTSEngine &e, const TRange &r) { e.TTSUnparse2(r, "3"); });
  Time("UnParseEx", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSUnParseEx(r, {.delimiters = ",\r\n;\r\n", .prefix = "(", .suffix = ")"});
  });
  Time("UnParseEx blocks", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSUnParseEx(r,
                   {.useBlockUnparse = true, .delimiters = ",\r\n;\r\n", .blockPattern = "2\r\n3"});
  });
  const char *mergeNames[] = {
      "Merge alternating insert", "Merge iterative insert", "Merge alternate in blanks",
      "Merge iterate in blanks",  "Merge overlay",          "Merge underlay"};
  // mergeNames is indexed by the type value, so the names must follow the merge enum in order from
  // mtAlternatingInsert, taken as zero, through mtUnderlay.
  for (quint8 type = mtAlternatingInsert; type <= mtUnderlay; ++type) {
    // The two iterating merge types get a two-line text and a count of 4. Every other type gets
    // the whole second document and a count of 0.
    const bool repeats = type == mtIterativeInsert || type == mtIterateInBlanks;
    const QString text = repeats ? QStringLiteral("m1\r\nm2\r\n") : secondText;
    Time(mergeNames[type], document, [&](TTTSEngine &e, const TRange &r) {
      e.TTSMerge(r, text, TMergeType(type), repeats ? 4 : 0);
    });
  }
  Time("PiggyBack", document, [&](TTTSEngine &e, const TRange &r) { e.TTSPiggyBack(r, second); });
  Time("PiggyFront", document, [&](TTTSEngine &e, const TRange &r) { e.TTSPiggyFront(r, second); });

  Time("IsolateToken", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSIsolateToken(r, document, 1, ",", true); });
  Time("DeleteToken", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSDeleteToken(r, document, 1, ",", false); });
  Time("CopyToken", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSCopyToken(r, document, 0, ",", true); });
  Time("CutToken", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSCutToken(r, document, 2, ",", true); });
  Time("InsertToken", document, [&](TTTSEngine &e, const TRange &r) {
    e.TTSInsertToken(r, document,
                     {.newTokens = second, .tokenNumber = 1, .delimiter = ",", .matchCase = true});
  });
  Time("Align", document, [](TTTSEngine &e, const TRange &r) { e.TTSAlign(r, ",", 2, true); });
  Time("AlignAll", document, [](TTTSEngine &e, const TRange &r) { e.TTSAlignAll(r, ",", true); });
  Time("AlignAll with spaces", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSAlignAll(r, ", ", false); });
  // One line of 200,000 instances: every instance moves once.
  Time("AlignAll one long line",
       {QString("a,").repeated(200'000), QString("bb,").repeated(200'000)},
       [](TTTSEngine &e, const TRange &r) { e.TTSAlignAll(r, ",", true); });

  // Pattern expansion needs no engine or lines, so it is timed directly instead of through Time.
  const auto start = std::chrono::steady_clock::now();
  const TDelimiterPatternExpansion expansion =
      ExpandDelimiterPattern({QStringLiteral("[, ][500000]"), QStringLiteral("[;][500000]")});
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-28s %10.1f ms  (%lld delimiters)\n", "ExpandDelimiterPattern", ms,
              static_cast<long long>(expansion.delimiters.size()));
  return 0;
}
