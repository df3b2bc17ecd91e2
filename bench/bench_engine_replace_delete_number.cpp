// SPDX-License-Identifier: MIT
// Times substring, replace, fix symbols, line deletion, numbering and template expansion on a
// generated 1,000,000-line document. Prints milliseconds per operation (wall clock, and the
// process CPU time, which a busy machine disturbs less).
#include "engine/ttsengineunit.h"

#include <QStringList>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// The generated document and the "SRC" paste source both have this many lines.
constexpr int kLines = 1000000;

QStringList MakeDocument() {
  // The words are chosen for the operations below. teh is a fix-symbols key, straße is there for
  // the ignore-case 'SS' search, and ECHO in capitals is found only when case is ignored.
  static const char16_t *const words[] = {u"alpha", u"teh",  u"Bravo",   u"straße", u"charlie",
                                          u"delta", u"ECHO", u"foxtrot", u"golf",   u"hotel"};
  QStringList lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    QString line = QString::number(i) + u": ";
    for (int w = 0; w < 6; ++w)
      line += QString::fromUtf16(words[(i * 7 + w * 3) % 10]) + u' ';
    if (i % 10 == 0)
      line.clear();
    lines.append(line);
  }
  return lines;
}

/// Runs `operation` on a fresh copy of the document and prints its time.
void Time(const char *name, const QStringList &document,
          const std::function<void(TTTSEngine &, const TRange &)> &operation) {
  QStringList lines = document;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  const TRange all{0, qint32(lines.size()) - 1};
  // std::clock measures the CPU time of the process, which is why the printed CPU figure is
  // disturbed less by other work on the machine than the wall-clock time is.
  const std::clock_t cpuStart = std::clock();
  const auto start = std::chrono::steady_clock::now();
  operation(engine, all);
  const auto stop = std::chrono::steady_clock::now();
  const std::clock_t cpuStop = std::clock();
  std::printf("%-44s %9.1f ms  (cpu %7.1f ms, %lld lines after)\n", name,
              std::chrono::duration<double, std::milli>(stop - start).count(),
              1000.0 * double(cpuStop - cpuStart) / CLOCKS_PER_SEC,
              static_cast<long long>(lines.size()));
}

} // namespace

int main() {
  const QStringList document = MakeDocument();
  std::printf("document: %d lines\n", kLines);

  // The paste source has one "SRC" line per document line, so paste, isolate and cut have a source
  // line for every line they touch.
  QStringList source(kLines, QStringLiteral("SRC"));
  const TColumnRange columns{3, 8};
  Time("SubString copy 3..8", document, [&](TTTSEngine &e, const TRange &r) {
    // out is a local, so what is copied is thrown away; building it still falls inside the timing.
    QStringList out;
    e.TTSSubString(r, sstCopy, columns, out);
  });
  Time("SubString paste 3..8", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSSubString(r, sstPaste, columns, source); });
  Time("SubString isolate 3..8", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSSubString(r, sstIsolate, columns, source); });
  Time("SubString cut 3..8", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSSubString(r, sstCut, columns, source); });

  Time("Replace 'golf' (match case)", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSReplace(r, "golf", "GOLF!", true); });
  Time("Replace 'echo' (ignore case)", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSReplace(r, "echo", "e", false); });
  Time("Replace 'SS' (ignore case, finds ß)", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSReplace(r, "SS", "ss", false); });

  // Each entry maps a key to its replacement with '='. The quoted entry puts an '=' inside its
  // key. zz occurs in no document line, and bravo matches only Bravo, and only when case is
  // ignored.
  const QStringList table{"teh=the",     "alpha=ALPHA",   "\"x=y\"=z",   "delta=d",   "hotel=motel",
                          "foxtrot=fox", "charlie=chuck", "bravo=BRAVO", "golf=GOLF", "zz=q"};
  Time("Fix Symbols, 10 keys, whole word", document, [&](TTTSEngine &e, const TRange &r) {
    e.TTSBatchReplace(r, table, sttKeyList, false, true);
  });
  Time("Fix Symbols, 10 keys, match case", document, [&](TTTSEngine &e, const TRange &r) {
    e.TTSBatchReplace(r, table, sttKeyList, true, false);
  });

  Time("Delete by interval '2' (remove)", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSDeleteLinesByInterval(r, false, {"2"}, dlaRemove);
  });
  Time("Delete by interval '2' (negated, clear)", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSDeleteLinesByInterval(r, true, {"2"}, dlaClear);
  });
  Time("Delete by match contains (ignore case)", document, [](TTTSEngine &e, const TRange &r) {
    // Fields not named in the designated initializer keep their defaults.
    e.TTSDeleteLinesByMatch(r, {.matches = {"zulu", "echo golf"}, .matchCase = false});
  });
  Time("Delete by match starts with", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSDeleteLinesByMatch(r, {.location = lfStartsWith, .matches = {"12", "9"}});
  });
  Time("Delete by match ends with", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSDeleteLinesByMatch(r, {.location = lfEndsWith, .matches = {"hotel "}});
  });
  // The pattern matches lines whose leading number ends in 7 and that contain golf somewhere after
  // the colon.
  Time("Delete by regex '^\\d+7: .*golf'", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSDeleteLinesByRegEx(r, false, "^\\d+7: .*golf", dlaRemove);
  });
  Time("Delete by regex '^$' (negated)", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSDeleteLinesByRegEx(r, true, "^$", dlaRemove); });

  Time("Number decimal, width 7, left", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSNumber(r, {1, 1, false, nlLeft, "", ". ", nrDecimal, 7});
  });
  Time("Number hexadecimal, right", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSNumber(r, {0, 1, false, nlRight, " [", "]", nrHexadecimal, 1});
  });
  Time("Number binary, decrement", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSNumber(r, {0, 3, true, nlLeft, "", " ", nrBinary, 1});
  });

  // Given 2, the 1,000,000 document lines form 500,000 groups of two, as the label counts.
  QStringList templateDocument{"Name: <:#0>", "Age: <:#1> (<:#0>)"};
  Time("Expand Template, 2 lines x 500,000 groups", templateDocument,
       [&](TTTSEngine &e, const TRange &r) { e.TTSExpandTemplate(r, document, 2); });

  // One long line: the scans must stay linear in the line length.
  const QStringList longLine{QStringLiteral("teh ab abc ").repeated(1000000)};
  // "teh ab abc " is 11 code units and is repeated 1,000,000 times, giving 11,000,000 units. The
  // keys ab and abc overlap, since ab is a prefix of abc.
  Time("Fix Symbols on one 11,000,000-unit line", longLine, [](TTTSEngine &e, const TRange &r) {
    e.TTSBatchReplace(r, {"teh=the", "ab=xy", "abc=abcd"}, sttKeyList, false, true);
  });
  // With case ignored, "AB" matches both the ab word and the start of abc, so it is found
  // 2,000,000 times on the one line.
  Time("Replace on one 11,000,000-unit line", longLine,
       [](TTTSEngine &e, const TRange &r) { e.TTSReplace(r, "AB", "x", false); });
  return 0;
}
