// SPDX-License-Identifier: MIT
// Times the steps that bench/compare sets against line tools (the case family, trim, number,
// piggyback, unparse, delete by regular expression, numeric and natural sort) on the engine alone,
// the way the command-line tool calls them, and shows the memory each step adds to the document it
// works on.
//
//   bench_engine_steps [FILE [NAME]]
//
// NAME, when given, runs only the steps whose name contains it. FILE is read as a document
// (bench/corpus makes build-bench/corpus/headers.txt); without it a generated 1,000,000-line
// document of C-like lines is used. Every step runs in a child process forked from the loaded
// document, so that no step inherits another's heap; the memory figure is the child's peak resident
// size less its size before the step.
#include "common/documentfile.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <QStringList>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint32 kLines = 1'000'000;

QStringList GenerateDocument() {
  QStringList lines;
  lines.reserve(kLines);
  for (qint32 i = 0; i < kLines; ++i) {
    switch (i % 5) {
    case 0:
      lines.append(QStringLiteral("#define VALUE_%1 %2").arg(i).arg(i % 977));
      break;
    case 1:
      lines.append(QStringLiteral("  int field%1; /* %2 */").arg(i % 31).arg(i));
      break;
    case 2:
      lines.append(QString());
      break;
    case 3:
      lines.append(QStringLiteral("%1.%2 extern void f%3(void);").arg(i % 101).arg(i % 7).arg(i));
      break;
    default:
      lines.append(QStringLiteral("\t# include <header%1.h>").arg(i % 13));
    }
  }
  return lines;
}

/// A field of /proc/self/status in kB.
long StatusKb(const char *field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0)
      return std::stol(line.substr(prefix.size()));
  return -1;
}

/// Starts the peak resident size afresh at the current size.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

using TStep = std::function<void(TTTSEngine &, const TRange &)>;

/// The part of a step's name that selects it; empty for every step.
QString gOnly;

/// Runs `step` over the whole document in a child process and prints its times and memory.
void Time(const char *name, const QStringList &document, const TStep &step) {
  if (!QString::fromUtf8(name).contains(gOnly))
    return;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child != 0) {
    int status = 0;
    waitpid(child, &status, 0);
    return;
  }
  // Lines of its own, as the command-line tool holds them (no other holder, so that a step may
  // change them where they stand): the child's copies of the pages are made here, not in the
  // step.
  QStringList lines;
  lines.reserve(document.size());
  for (const QString &line : document)
    lines.append(QString(line.constData(), line.size()));
  TTTSEngine engine;
  engine.SetStrings(&lines);
  const TRange all{0, qint32(lines.size()) - 1};
  ResetPeak();
  const long before = StatusKb("VmRSS");
  const std::clock_t cpuStart = std::clock();
  const auto start = std::chrono::steady_clock::now();
  step(engine, all);
  const auto stop = std::chrono::steady_clock::now();
  const std::clock_t cpuStop = std::clock();
  std::printf("%-36s %8.1f ms  (cpu %7.1f ms)  +%6.1f MB peak  %8lld lines after\n", name,
              std::chrono::duration<double, std::milli>(stop - start).count(),
              1000.0 * double(cpuStop - cpuStart) / CLOCKS_PER_SEC,
              double(StatusKb("VmHWM") - before) / 1024.0, static_cast<long long>(lines.size()));
  std::fflush(stdout);
  _exit(0);
}

} // namespace

int main(int argc, char **argv) {
  if (argc > 2)
    gOnly = QString::fromLocal8Bit(argv[2]);
  const QStringList document =
      argc > 1 ? ReadDocumentFile(QString::fromLocal8Bit(argv[1])).lines : GenerateDocument();
  const QString text = LinesToText(document);
  std::printf("document: %lld lines, %lld code units%s\n", static_cast<long long>(document.size()),
              static_cast<long long>(TotalUnits(document)), argc > 1 ? "" : " (generated)");

  Time("Upper case", document, [](TTTSEngine &e, const TRange &r) { e.TTSUpperCase(r); });
  Time("Lower case", document, [](TTTSEngine &e, const TRange &r) { e.TTSLowerCase(r); });
  Time("Toggle case", document, [](TTTSEngine &e, const TRange &r) { e.TTSToggleCase(r); });
  Time("Mixed case", document, [](TTTSEngine &e, const TRange &r) { e.TTSMixedCase(r); });
  Time("Trim", document, [](TTTSEngine &e, const TRange &r) { e.TTSTrim(r); });
  Time("Number width 6, suffix TAB", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSNumber(r, {.firstNumber = 1, .suffix = QStringLiteral("\t"), .width = 6});
  });
  Time("PiggyBack (source lines = document)", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSPiggyBack(r, document); });
  Time("PiggyBack (source text split first)", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSPiggyBack(r, TextToLines(text)); });
  Time("PiggyBackText (source text in place)", document,
       [&](TTTSEngine &e, const TRange &r) { e.TTSPiggyBackText(r, text); });
  Time("UnParse ','", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSUnParse(r, QStringLiteral(",")); });
  Time("Delete by regex '^\\s*#'", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSDeleteLinesByRegEx(r, false, QStringLiteral("^\\s*#"), dlaRemove);
  });
  Time("Delete by regex 'include' (negated)", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSDeleteLinesByRegEx(r, true, QStringLiteral("include"), dlaRemove);
  });
  Time("Sort numeric", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSSortBy(r, {.key = TSortKey::Numeric}); });
  Time("Sort numeric, stable, descending", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSSortBy(r, {.key = TSortKey::Numeric, .descending = true, .stable = true});
  });
  Time("Sort natural", document,
       [](TTTSEngine &e, const TRange &r) { e.TTSSortBy(r, {.key = TSortKey::Natural}); });
  Time("Sort numeric by field 1 of ' '", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSSortBy(r, {.key = TSortKey::Numeric, .fieldDelimiter = QStringLiteral(" "), .field = 1});
  });
  // For a table such as bench/corpus's table.csv, whose third column is already in order.
  Time("Sort numeric by field 2 of ','", document, [](TTTSEngine &e, const TRange &r) {
    e.TTSSortBy(r, {.key = TSortKey::Numeric, .fieldDelimiter = QStringLiteral(","), .field = 2});
  });
  return 0;
}
