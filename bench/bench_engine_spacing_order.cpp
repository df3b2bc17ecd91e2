// SPDX-License-Identifier: MIT
// Times the trimming, spacing, case, order and duplicate operations on a generated 1,000,000-line
// document: every operation runs once on a fresh copy of the document, over the whole of it.
#include "common/integerlistunit.h"
#include "engine/ttsengineunit.h"

#include <QLocale>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

namespace {

constexpr qint32 kLines = 1'000'000;

/// Lines of a few words with some indentation; about one line in three repeats an earlier text.
QStringList GenerateDocument() {
  static const char *const words[] = {"alpha", "Beta",  "gamma", "DELTA", "epsilon",   "zeta",
                                      "Eta",   "theta", "iota",  "kappa", "caf\u00e9", "lambda"};
  // The fixed seed makes every run generate the same document, so timings from separate runs can
  // be compared.
  std::mt19937 random(12345);
  QStringList lines;
  lines.reserve(kLines);
  for (qint32 i = 0; i < kLines; ++i) {
    // After the first line, roughly one line in three copies an earlier line chosen from 0 to i -
    // 1. The i > 0 guard keeps the modulo from dividing by zero. These copies give the duplicate
    // operations something to find.
    if (i > 0 && random() % 3 == 0) {
      lines.append(lines[qsizetype(random() % quint32(i))]);
      continue;
    }
    // Indentation of 0 to 7 spaces gives the trim, undent and tab operations leading whitespace to
    // work on.
    QString line(qsizetype(random() % 8), u' ');
    // 2 to 7 words per line.
    const int count = 2 + int(random() % 6);
    for (int w = 0; w < count; ++w) {
      line += QString::fromUtf8(words[random() % std::size(words)]);
      // One gap in four is a double space, which gives SingleChar, HalfChar and Compact runs to
      // collapse.
      line += (random() % 4 == 0) ? QStringLiteral("  ") : QStringLiteral(" ");
    }
    // A trailing number from 0 to 99999 keeps most non-copied lines distinct.
    line += QString::number(random() % 100000);
    lines.append(line);
  }
  return lines;
}

using TOperation = std::function<void(TTTSEngine &, const TRange &)>;

void Time(const char *name, const QStringList &document, const TOperation &operation) {
  // Each operation runs on a fresh copy, so results never build on one another. The engine holds a
  // pointer to lines, which lives until after the print.
  QStringList lines = document;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  const TRange all{0, qint32(lines.size()) - 1};
  const auto start = std::chrono::steady_clock::now();
  operation(engine, all);
  const auto end = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(end - start).count();
  // The line count after the operation shows which operations added or removed lines; trim and
  // case leave it at kLines.
  std::printf("%-32s %9.1f ms  (%lld lines after)\n", name, ms,
              static_cast<long long>(lines.size()));
}

} // namespace

int main() {
  const QStringList document = GenerateDocument();
  std::printf("%d lines\n", kLines);
  Time("Trim", document, [](TTTSEngine &e, const TRange &r) { e.TTSTrim(r); });
  Time("LTrim", document, [](TTTSEngine &e, const TRange &r) { e.TTSLTrim(r); });
  Time("RTrim", document, [](TTTSEngine &e, const TRange &r) { e.TTSRTrim(r); });
  Time("LShave 3", document, [](TTTSEngine &e, const TRange &r) { e.TTSLShave(r, 3); });
  Time("RShave 3", document, [](TTTSEngine &e, const TRange &r) { e.TTSRShave(r, 3); });
  Time("DeleteEOL ' ' 2", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSDeleteEOL(r, QStringLiteral(" "), 2, true); });
  Time("DeleteFOL 'a' 1 ignore case", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSDeleteFOL(r, QStringLiteral("a"), 1, false); });
  Time("Prefix", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSPrefix(r, QStringLiteral("> ")); });
  Time("Suffix", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSSuffix(r, QStringLiteral(";")); });
  Time("NoChar ' '", document, [](TTTSEngine &e, const TRange &r) { e.TTSNoChar(r, u' '); });
  Time("Compact", document, [](TTTSEngine &e, const TRange &r) { e.TTSCompact(r); });
  Time("Delete", document, [](TTTSEngine &e, const TRange &r) { e.TTSDelete(r); });
  Time("SingleChar", document, [](TTTSEngine &e, const TRange &r) { e.TTSSingleChar(r, u' '); });
  Time("DoubleChar", document, [](TTTSEngine &e, const TRange &r) { e.TTSDoubleChar(r, u' '); });
  Time("HalfChar", document, [](TTTSEngine &e, const TRange &r) { e.TTSHalfChar(r, u' '); });
  Time("Indent 1", document, [](TTTSEngine &e, const TRange &r) { e.TTSIndent(r, 1); });
  Time("Undent 1", document, [](TTTSEngine &e, const TRange &r) { e.TTSUndent(r, 1); });
  Time("DoubleTab", document, [](TTTSEngine &e, const TRange &r) { e.TTSDoubleTab(r); });
  Time("HalfTab", document, [](TTTSEngine &e, const TRange &r) { e.TTSHalfTab(r); });
  Time("FixedTab 4", document, [](TTTSEngine &e, const TRange &r) { e.TTSFixedTab(r, 4); });
  Time("Inflate 1/1", document, [](TTTSEngine &e, const TRange &r) { e.TTSInflate(r, 1, 1); });
  // The label pairs the two lists element by element: skip 1 with insert 0, then skip 2 with
  // insert 1.
  Time("InflatePattern [1][0][2][1]", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSInflatePattern(r, {1, 2}, {0, 1});
  });
  Time("Justify center", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSJustify(r, jtCenter, '.'); });
  Time("Ruler", document, [](TTTSEngine &e, const TRange &r) { e.TTSRuler(r, true); });
  Time("UpperCase", document, [](TTTSEngine &e, const TRange &r) { e.TTSUpperCase(r); });
  Time("LowerCase", document, [](TTTSEngine &e, const TRange &r) { e.TTSLowerCase(r); });
  Time("ToggleCase", document, [](TTTSEngine &e, const TRange &r) { e.TTSToggleCase(r); });
  Time("MixedCase", document, [](TTTSEngine &e, const TRange &r) { e.TTSMixedCase(r); });
  Time("Reverse", document, [](TTTSEngine &e, const TRange &r) { e.TTSReverse(r); });
  Time("Swap", document, [](TTTSEngine &e, const TRange &r) { e.TTSSwap(r); });
  Time("Rotate ' ' 2", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSRotate(r, QStringLiteral(" "), 2, false); });
  // Copying the whole document again here shows how much adding lines costs on a million-line
  // input.
  Time("Duplicate 2", document, [](TTTSEngine &e, const TRange &r) { e.TTSDuplicate(r, 2); });
  // The sort and duplicate operations are timed twice, once under US English and once under the C
  // locale. setDefault changes the default for the whole process, and the loop leaves it at C.
  for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
    QLocale::setDefault(locale);
    std::printf("-- collation locale %s\n", qPrintable(locale.name()));
    // Each pass reuses the unsorted generated document, so sorting is never timed on input that is
    // already in order.
    Time("Sort", document, [](TTTSEngine &e, const TRange &r) { e.TTSSort(r); });
    Time("NoDupes match case", document,
         [](TTTSEngine &e, const TRange &r) { e.TTSNoDupes(r, true); });
    Time("NoDupes ignore case", document,
         [](TTTSEngine &e, const TRange &r) { e.TTSNoDupes(r, false); });
    Time("KeepUnique match case", document,
         [](TTTSEngine &e, const TRange &r) { e.TTSKeepUnique(r, true); });
    Time("KeepUnique ignore case", document,
         [](TTTSEngine &e, const TRange &r) { e.TTSKeepUnique(r, false); });
    Time("KeepMultiples match case", document,
         [](TTTSEngine &e, const TRange &r) { e.TTSKeepMultiples(r, true); });
    Time("KeepAllMultiples match case", document,
         [](TTTSEngine &e, const TRange &r) { e.TTSKeepAllMultiples(r, true); });
  }
  return 0;
}
