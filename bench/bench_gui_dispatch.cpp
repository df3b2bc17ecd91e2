// SPDX-License-Identifier: MIT
// Cost of one command through the window's dispatch (range from the marks, engine, history
// frame, scroll-bar refresh) and of Undo, Redo and a tab switch, for a small and a large document.
#include "mainwindow/frmmainunit.h"
#include "support/scriptedquestions.h"
#include "view/stringselectlistunit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <cstdio>

namespace {

double TimeMs(const std::function<void()> &aStep) {
  QElapsedTimer timer;
  timer.start();
  aStep();
  return double(timer.nsecsElapsed()) / 1e6;
}

void Measure(qint32 aLineCount) {
  TScriptedQuestions questions;
  TfrmMain window(&questions);
  QStringList lines;
  lines.reserve(aLineCount);
  for (qint32 i = 0; i < aLineCount; ++i)
    lines.append(
        QStringLiteral("  The quick brown fox jumps over the lazy dog, line %1.  ").arg(i));
  window.SetLines(lines);
  window.RecordUndo(QStringLiteral("Load"));
  window.RefreshView();

  const double trimAll = TimeMs([&] { window.Execute(QStringLiteral("Trim")); });
  const double undo = TimeMs([&] { window.Execute(QStringLiteral("Undo")); });
  const double redo = TimeMs([&] { window.Execute(QStringLiteral("Redo")); });
  window.ListBox().SetSelected(aLineCount / 2, true);
  window.ListBox().SetSelected(aLineCount / 2 + 10, true);
  const double upperFew = TimeMs([&] { window.Execute(QStringLiteral("UpperCase")); });
  window.Execute(QStringLiteral("NewTab"));
  const double switchTab = TimeMs([&] { window.TabSetMain()->setCurrentIndex(0); });

  std::printf("%9d lines: Trim (all) %.1f ms, Undo %.1f ms, Redo %.1f ms, "
              "Upper Case (11 lines) %.1f ms, tab switch %.1f ms\n",
              aLineCount, trimAll, undo, redo, upperFew, switchTab);
}

} // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Measure(1'000);
  Measure(1'000'000);
  return 0;
}
