// SPDX-License-Identifier: MIT
// The window at 1,000,000 lines: Open; Sort, No Dupes and Trim as commands (worker thread,
// history frame, view refresh) each followed by Undo; the editor window filled with 2,000,000
// lines; closing a tab that holds 100 frames.
//
//   bench_gui_window [FILE]    (default: 1,000,000 synthetic lines; bench/corpus makes a real
//                               file, build-bench/corpus/headers.txt)
#include "common/documentfile.h"
#include "dialogs/memofield.h"
#include "documents/tabstatesunit.h"
#include "engine/textprimitives.h"
#include "mainwindow/frmmainunit.h"
#include "support/scriptedquestions.h"
#include "tools/frmeditunit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>

namespace {

/// The processor time of all the process's threads so far, in milliseconds.
double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// The wall time of a step and the processor time it took: on a shared machine the wall time
/// grows with the load, the processor time much less.
struct TTimes {
  double wall = 0, cpu = 0;
};

TTimes Time(const std::function<void()> &aStep) {
  QElapsedTimer timer;
  const double cpu = CpuMs();
  timer.start();
  aStep();
  return {double(timer.nsecsElapsed()) / 1e6, CpuMs() - cpu};
}

/// "1234 ms (cpu 2000 ms)".
std::string Ms(const TTimes &aTimes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f ms (cpu %.0f ms)", aTimes.wall, aTimes.cpu);
  return text;
}

double TimeMs(const std::function<void()> &aStep) {
  return Time(aStep).wall;
}

QString SyntheticFile(const QTemporaryDir &aDir) {
  QStringList lines;
  lines.reserve(1'000'000);
  for (qint32 i = 0; i < 1'000'000; ++i)
    lines.append(
        QStringLiteral("  The quick brown fox %1 jumps over the lazy dog.  ").arg(i % 7919));
  const QString path = aDir.filePath(QStringLiteral("doc.txt"));
  WriteDocumentFile(path, lines, TTextEncoding::Utf8, QStringLiteral("\n"));
  return path;
}

} // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : SyntheticFile(dir);

  TScriptedQuestions questions;
  TfrmMain window(&questions);
  window.show();
  questions.Answer(path);
  const TTimes open = Time([&] { window.Execute(QStringLiteral("Open")); });
  std::printf("%lld lines from %s\n", static_cast<long long>(window.Lines().size()),
              qPrintable(path));
  std::printf("Open %s\n", Ms(open).c_str());
  for (const char *id : {"Sort", "NoDupes", "Trim"}) {
    const TTimes run = Time([&] { window.Execute(QString::fromLatin1(id)); });
    const double undo = TimeMs([&] { window.Execute(QStringLiteral("Undo")); });
    std::printf("%-8s %s, Undo %.1f ms\n", id, Ms(run).c_str(), undo);
  }

  {
    const QStringList lines = window.Lines();
    const QString text = LinesToText(lines + lines);
    TfrmEdit editor;
    const TTimes fill = Time([&] { editor.SetTagText(text); });
    const double shown = TimeMs([&] {
      editor.show();
      QApplication::processEvents();
    });
    std::printf("editor window, %lld lines: filled %s, shown %.0f ms\n",
                static_cast<long long>(2 * lines.size()), Ms(fill).c_str(), shown);
    auto *memo = editor.findChild<TMemoField *>(QStringLiteral("memo"));
    memo->moveCursor(QTextCursor::End);
    const double typed = TimeMs([&] {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QApplication::sendEvent(memo, &press);
      QApplication::processEvents();
    });
    const double read = TimeMs([&] { (void)editor.tagText(); });
    std::printf("  typing a character %.1f ms, reading the text back %.0f ms\n", typed, read);
  }

  // 100 frames, each changing one line: every frame holds its own array of the lines.
  QStringList lines = window.Lines();
  for (qint32 f = 0; f < 100; ++f) {
    lines[f] = QStringLiteral("frame %1").arg(f);
    window.SetLines(lines);
    window.RecordUndo(QStringLiteral("frame"));
  }
  lines.clear();
  const qint32 frames = window.TabStates().Current()->UndoStack().FrameCount();
  window.Execute(QStringLiteral("NewTab"));
  window.TabSetMain()->setCurrentIndex(0);
  questions.Answer(QStringLiteral("Discard")); // the tab is modified: closing it asks first
  const double close = TimeMs([&] { window.Execute(QStringLiteral("CloseTab")); });
  std::printf("closing a tab with %d frames: %.0f ms\n", frames, close);
  return 0;
}
