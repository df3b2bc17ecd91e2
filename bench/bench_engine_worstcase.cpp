// SPDX-License-Identifier: MIT
// Times engine operations on 1,000,000-line documents with the arguments that cost them most:
// long inflate patterns of idle steps, chains that collapse into one line, symbols that occur
// many times per line, blank-line merges and one distinct text per line. Each runs once on a
// fresh copy of its document, over the whole of it.
#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/ttsengineunit.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Every document built by Document has this many lines, including the three made in main.
constexpr qint32 kLines = 1'000'000;

/// Lines built by `line(i)` for i = 0 .. kLines - 1.
QStringList Document(const std::function<QString(qint32)> &line) {
  // Reserving the full size keeps the list from regrowing while Document fills it.
  QStringList lines;
  lines.reserve(kLines);
  for (qint32 i = 0; i < kLines; ++i)
    lines.append(line(i));
  return lines;
}

using TOperation = std::function<void(TTTSEngine &, const TRange &)>;

void Time(const char *name, const QStringList &document, const TOperation &operation) {
  QStringList lines = document;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // The clipboard callback discards its text, so operations that hand text to it do nothing more.
  engine.SetClipboardProc([](const QString &) {});
  const TRange all{0, qint32(lines.size()) - 1};
  const auto start = std::chrono::steady_clock::now();
  try {
    operation(engine, all);
  } catch (const TError &error) {
    std::printf("%-40s refused: %s\n", name, qPrintable(error.Message()));
    return;
  }
  const auto end = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(end - start).count();
  std::printf("%-40s %9.1f ms  (%lld lines after)\n", name, ms,
              static_cast<long long>(lines.size()));
}

} // namespace

int main() {
  // The key repeats every 5000 lines, but the last field is i, so every line differs: i = 5001
  // gives "k1,a, b ,5001". The " b " field brings spaces next to the commas.
  const QStringList fields =
      Document([](qint32 i) { return QStringLiteral("k%1,a, b ,%2").arg(i % 5000).arg(i); });
  // Every line is "x,", so each line ends in the delimiter that Unparse2 is given.
  const QStringList chained = Document([](qint32) { return QStringLiteral("x,"); });
  // Even lines hold "a" and odd lines are blank, giving 500,000 blanks for the blank-line merges.
  const QStringList halfBlank =
      Document([](qint32 i) { return i % 2 ? QString() : QStringLiteral("a"); });
  std::printf("%d lines\n", kLines);

  Time("InflatePattern 999 x [0][0], [1][0]", fields, [](TTTSEngine &e, const TRange &r) {
    TIntegerList skips;
    TIntegerList inserts;
    // There are 1000 skip and insert pairs: 999 of them are skip 0, insert 0, and only the last
    // skips 1. Nearly every step in the pattern does nothing.
    for (int k = 0; k < 1000; ++k) {
      skips.Add(k == 999 ? 1 : 0);
      inserts.Add(0);
    }
    e.TTSInflatePattern(r, skips, inserts);
  });
  Time("Unparse2 one chain", chained,
       [](TTTSEngine &e, const TRange &r) { e.TTSUnparse2(r, QStringLiteral(",")); });
  Time("UnParseEx blocks 3, 0", fields, [](TTTSEngine &e, const TRange &r) {
    e.TTSUnParseEx(r, {.useBlockUnparse = true,
                       .delimiters = QStringLiteral(",\r\n;"),
                       .blockPattern = QStringLiteral("3\r\n0")});
  });
  Time("AlignAll ','", fields,
       [](TTTSEngine &e, const TRange &r) { e.TTSAlignAll(r, QStringLiteral(","), true); });
  Time("AlignAll ' '", fields,
       [](TTTSEngine &e, const TRange &r) { e.TTSAlignAll(r, QStringLiteral(" "), true); });
  Time("Merge iterate in blanks", halfBlank, [](TTTSEngine &e, const TRange &r) {
    e.TTSMerge(r, QStringLiteral("X\r\nY"), mtIterateInBlanks, 0);
  });
  Time("Merge alternating, 500,000 merge lines", halfBlank, [](TTTSEngine &e, const TRange &r) {
    // 500,000 merge lines, as many as halfBlank has blank lines.
    e.TTSMerge(r, QStringLiteral("X\r\n").repeated(500'000), mtAlternatingInsert, 0);
  });
  // The template is a single line, and the group size of 1 gives one expansion for each of the
  // 1,000,000 lines of fields.
  Time("ExpandTemplate over 1,000,000 source", QStringList{QStringLiteral("<:#0>=<:#1>")},
       [&fields](TTTSEngine &e, const TRange &r) { e.TTSExpandTemplate(r, fields, 1); });
  // Since every line of fields differs, none of them has a duplicate, even with case ignored.
  Time("KeepMultiples, 1,000,000 distinct", fields,
       [](TTTSEngine &e, const TRange &r) { e.TTSKeepMultiples(r, false); });
  Time("DeleteLinesByInterval negated 0,1", fields, [](TTTSEngine &e, const TRange &r) {
    // Negated interval deletion with indices 0 and 1 removes lines from the whole million-line
    // document in one call.
    e.TTSDeleteLinesByInterval(r, true, {QStringLiteral("0"), QStringLiteral("1")}, dlaRemove);
  });
  return 0;
}
