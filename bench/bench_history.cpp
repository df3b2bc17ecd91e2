// SPDX-License-Identifier: MIT
// Recording history frames of a large document: the time of each Add and the heap it costs.
//
// Three runs over a 1,000,000-line document, 100 frames each:
//   unchanged   - the same list recorded again (a command that changed nothing);
//   one line    - every command changes one line of the working list before recording it;
//   every line  - every command rewrites all lines (new texts: the upper bound).
// Heap figures come from mallinfo2() and are meaningful in a build without sanitizers.
#include "documents/tabstatesunit.h"

#include <QElapsedTimer>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int kLines = 1000000;
constexpr int kFrames = 100;

qint64 HeapInUse() {
  return qint64(mallinfo2().uordblks);
}

QStringList MakeDocument() {
  QStringList lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i)
    lines.append(QStringLiteral("%1: the quick brown fox jumps over the lazy dog").arg(i));
  return lines;
}

enum class TChange { None, OneLine, EveryLine };

void Run(const char *aName, TChange aChange, int aFrames) {
  QStringList document = MakeDocument();
  const qint64 heapBefore = HeapInUse();
  IUndoStackPtr stack = TUndoStack::Create();
  QElapsedTimer timer;
  qint64 changeNs = 0, addNs = 0;
  for (int f = 0; f < aFrames; ++f) {
    timer.start();
    if (aChange == TChange::OneLine)
      document[f * 7919 % kLines] = QStringLiteral("changed by command %1").arg(f);
    else if (aChange == TChange::EveryLine)
      for (QString &line : document)
        line = f % 2 ? line.toLower() : line.toUpper(); // always a new text
    changeNs += timer.nsecsElapsed();
    timer.start();
    stack->Add(document);
    addNs += timer.nsecsElapsed();
  }
  const qint64 heapAfter = HeapInUse();
  timer.start();
  stack.reset();
  const qint64 freeNs = timer.nsecsElapsed();
  std::printf("%-11s %3d frames: Add %8.3f ms/frame, command's own change %8.3f ms/frame, "
              "heap %8.1f MB in all (%6.2f MB/frame), freeing %7.1f ms\n",
              aName, aFrames, addNs / 1e6 / aFrames, changeNs / 1e6 / aFrames,
              (heapAfter - heapBefore) / 1e6, (heapAfter - heapBefore) / 1e6 / aFrames,
              freeNs / 1e6);
}

} // namespace

int main() {
  const qint64 heapStart = HeapInUse();
  {
    const QStringList document = MakeDocument();
    std::printf("document: %d lines, %.1f MB of heap (texts and the list's array)\n", kLines,
                (HeapInUse() - heapStart) / 1e6);
  }
  Run("unchanged", TChange::None, kFrames);
  Run("one line", TChange::OneLine, kFrames);
  Run("every line", TChange::EveryLine, 10);
  return 0;
}
