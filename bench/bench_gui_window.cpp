// SPDX-License-Identifier: MIT
// The window at 1,000,000 lines: Open; Sort, No Dupes and Trim as commands (worker thread,
// history frame, view refresh) each followed by Undo; the editor window filled with 2,000,000
// lines; closing a tab that holds 100 frames.
//
//   bench_gui_window [FILE]    (default: 1,000,000 synthetic lines; bench/corpus makes a real
//                               file, build-bench/corpus/headers.txt)
#include "common/documentfile.h"
#include "engine/textprimitives.h"
#include "mainwindow/frmmainunit.h"
#include "support/scriptedquestions.h"
#include "tools/frmeditunit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

double TimeMs(const std::function<void()> &aStep) {
  QElapsedTimer timer;
  timer.start();
  aStep();
  return double(timer.nsecsElapsed()) / 1e6;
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
  const double open = TimeMs([&] { window.Execute(QStringLiteral("Open")); });
  std::printf("%lld lines from %s\n", static_cast<long long>(window.Lines().size()),
              qPrintable(path));
  std::printf("Open %.0f ms\n", open);
  for (const char *id : {"Sort", "NoDupes", "Trim"}) {
    const double run = TimeMs([&] { window.Execute(QString::fromLatin1(id)); });
    const double undo = TimeMs([&] { window.Execute(QStringLiteral("Undo")); });
    std::printf("%-8s %.0f ms, Undo %.1f ms\n", id, run, undo);
  }

  {
    const QStringList lines = window.Lines();
    const QString text = LinesToText(lines + lines);
    TfrmEdit editor;
    const double fill = TimeMs([&] { editor.SetTagText(text); });
    std::printf("editor window, %lld lines: %.0f ms\n", static_cast<long long>(2 * lines.size()),
                fill);
  }

  // 100 frames, each changing one line: every frame holds its own array of the lines.
  QStringList lines = window.Lines();
  for (qint32 f = 0; f < 100; ++f) {
    lines[f] = QStringLiteral("frame %1").arg(f);
    window.SetLines(lines);
    window.RecordUndo(QStringLiteral("frame"));
  }
  lines.clear();
  window.Execute(QStringLiteral("NewTab"));
  window.TabSetMain()->setCurrentIndex(0);
  questions.Answer(QStringLiteral("Discard")); // the tab is modified: closing it asks first
  const double close = TimeMs([&] { window.Execute(QStringLiteral("CloseTab")); });
  std::printf("closing a tab with 100 frames: %.0f ms\n", close);
  return 0;
}
