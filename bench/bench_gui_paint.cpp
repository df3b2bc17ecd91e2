// SPDX-License-Identifier: MIT
// Paint time of one screen of the line view (rendered into an image, off screen) for a small and
// a large document, plus the cost of the scroll-bar refresh that follows every command.
#include "mainwindow/viewsyncunit.h"
#include "view/stringselectlistunit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <cstdio>

namespace {

constexpr int kPaints = 200;

void Measure(qint32 aLineCount) {
  TStringSelectList view;
  view.SetColorSet(TColorSet::CreateDefault());
  view.resize(800, 600);
  QStringList &lines = view.Strings();
  lines.reserve(aLineCount);
  for (qint32 i = 0; i < aLineCount; ++i) {
    lines.append(
        QStringLiteral("%1\tThe quick brown fox jumps over the lazy dog, line %1.").arg(i));
  }
  // A range around the middle of the screen: marked, between and ordinary rows all appear.
  const qint32 top = aLineCount / 2;
  view.SetRowIndex(top);
  view.SetSelected(top + 5, true);
  view.SetSelected(top + 20, true);

  QImage image(view.size(), QImage::Format_RGB32);
  view.render(&image); // warm up font caches
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kPaints; ++i) {
    view.render(&image);
  }
  const double paintMs = double(timer.nsecsElapsed()) / 1e6 / kPaints;

  QScrollBar vscroll(Qt::Vertical);
  QScrollBar hscroll(Qt::Horizontal);
  TViewSync sync(&view, &vscroll, &hscroll, nullptr);
  timer.restart();
  sync.UpdateScrollBars();
  const double refreshMs = double(timer.nsecsElapsed()) / 1e6;

  std::printf("%9d lines: one screen (%d rows x %d columns) %.3f ms per paint; "
              "scroll-bar refresh %.3f ms\n",
              aLineCount, view.RowsVisible(), view.ColsVisible(), paintMs, refreshMs);
}

} // namespace

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  Measure(1000);
  Measure(1000000);
  return 0;
}
