// SPDX-License-Identifier: MIT
// The history budget through the window: 40 commands that change every line of a
// 1,000,000-line document, under a 500 MB budget (STRANDMILL_HISTORY_LIMIT_MB, unless it is set
// already). Prints the history's bytes, its frames and the process's resident memory every
// five commands, and the peak resident memory at the end.
//
//   bench_gui_history case     Upper Case and Lower Case in turn (texts come back: shared)
//   bench_gui_history indent   Indent every time (every command makes new texts)
//
// Run each mode in its own process: the peak is the process's. Meaningful without sanitizers.
#include "documents/historybudget.h"
#include "documents/tabstatesunit.h"
#include "mainwindow/frmmainunit.h"
#include "support/scriptedquestions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr qint32 kLines = 1000000;
constexpr qint32 kCommands = 40;

/// A field of /proc/self/status ("VmRSS", "VmHWM") in MB; -1 when it cannot be read.
double StatusMegabytes(const char *aField) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray prefix = QByteArray(aField) + ':';
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith(prefix))
      return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return -1;
}

/// The heap in use (small blocks and mapped ones), in MB: what RSS holds beyond it is the
/// allocator's free memory it has not returned.
double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / 1024.0 / 1024.0;
}

double Megabytes(qint64 aBytes) {
  return double(aBytes) / double(THistoryBudget::kMegabyte);
}

} // namespace

int main(int argc, char *argv[]) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet(HistoryLimit::kEnvironmentVariable))
    qputenv(HistoryLimit::kEnvironmentVariable, "500");
  QApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("case");
  if (mode != QLatin1String("case") && mode != QLatin1String("indent")) {
    std::fprintf(stderr, "usage: bench_gui_history [case|indent]\n");
    return 2;
  }
  const double rssStart = StatusMegabytes("VmRSS");

  TScriptedQuestions questions;
  TfrmMain window(&questions);
  {
    QStringList lines;
    lines.reserve(kLines);
    for (qint32 i = 0; i < kLines; ++i)
      lines.append(QStringLiteral("%1: the quick brown fox jumps").arg(i));
    window.SetLines(std::move(lines));
  }
  window.RecordUndo(QStringLiteral("Load"));
  window.RefreshView();
  const THistoryBudget &budget = window.HistoryBudget();
  const IUndoStack &history = window.TabStates().Current()->UndoStack();
  const double rssLoaded = StatusMegabytes("VmRSS");
  std::printf("mode %s, budget %.0f MB, %d lines: document loaded, history %.1f MB, "
              "RSS %.1f MB (%.1f MB before loading)\n",
              qPrintable(mode), Megabytes(budget.Limit()), kLines, Megabytes(budget.Used()),
              rssLoaded, rssStart);

  QElapsedTimer timer;
  timer.start();
  for (qint32 command = 1; command <= kCommands; ++command) {
    if (mode == QLatin1String("indent"))
      window.Execute(QStringLiteral("Indent"));
    else
      window.Execute(command % 2 ? QStringLiteral("UpperCase") : QStringLiteral("LowerCase"));
    if (command % 5 == 0)
      std::printf("after %2d commands: history %7.1f MB in %2d frames (newest frame %6.1f MB), "
                  "RSS %7.1f MB (heap in use %7.1f MB), %.0f ms/command\n",
                  command, Megabytes(budget.Used()), history.FrameCount(),
                  Megabytes(history.FrameBytes(history.FrameCount() - 1)), StatusMegabytes("VmRSS"),
                  HeapInUse(), double(timer.elapsed()) / command);
  }
  std::printf("status note: %s\n", qPrintable(window.HistoryNote()));
  std::printf("peak RSS %.1f MB; history %.1f MB of %.0f MB; RSS with the document loaded "
              "%.1f MB\n",
              StatusMegabytes("VmHWM"), Megabytes(budget.Used()), Megabytes(budget.Limit()),
              rssLoaded);
  return 0;
}
