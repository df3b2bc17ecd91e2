// SPDX-License-Identifier: MIT
// Cost of the document file and clipboard commands through the window, for a small and a large
// document: Open, Save, Copy of everything, Paste of a large text into the middle, Edit of every
// line (the editor window's round trip) and Hex View (bytes of the text into the view).
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/frmmainunit.h"
#include "support/scriptedquestions.h"
#include "tools/frahexviewunit.h"
#include "tools/frmbinaryviewunit.h"
#include "tools/frmeditunit.h"
#include "view/stringselectlistunit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

/// Answers like a user who accepts at once: the real editor and hex view windows are built and
/// filled, but not run modally.
class TAcceptingQuestions : public TScriptedQuestions {
public:
  std::optional<QVariant> RunDialog(QDialog &aDialog, const QString &aKind,
                                    const std::function<QVariant()> &aRead) override {
    if (aKind == QLatin1String("edit"))
      return aRead();
    if (aKind == QLatin1String("hexview"))
      return std::nullopt;
    return TScriptedQuestions::RunDialog(aDialog, aKind, aRead);
  }
};

double TimeMs(const std::function<void()> &aStep) {
  QElapsedTimer timer;
  timer.start();
  aStep();
  return double(timer.nsecsElapsed()) / 1e6;
}

void Measure(qint32 aLineCount) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.txt"));
  QStringList lines;
  lines.reserve(aLineCount);
  for (qint32 i = 0; i < aLineCount; ++i)
    lines.append(QStringLiteral("The quick brown fox jumps over the lazy dog, line %1.").arg(i));
  WriteDocumentFile(path, lines, TTextEncoding::Utf8Bom, kDefaultLineBreak);

  TAcceptingQuestions questions;
  TfrmMain window(&questions);
  questions.Answer(path);
  const double open = TimeMs([&] { window.Execute(QStringLiteral("Open")); });
  const double save = TimeMs([&] { window.Execute(QStringLiteral("Save")); });
  const double copy = TimeMs([&] { window.Execute(QStringLiteral("Copy")); });
  window.ListBox().SetSelected(aLineCount / 2, true);
  const double paste = TimeMs([&] { window.Execute(QStringLiteral("Paste")); });
  window.Execute(QStringLiteral("UnmarkAll"));
  const double edit = TimeMs([&] { window.Execute(QStringLiteral("Edit")); });
  const double hex = TimeMs([&] { window.Execute(QStringLiteral("HexView")); });

  std::printf("%9d lines: Open %.1f ms, Save %.1f ms, Copy (all) %.1f ms, Paste (all, middle) "
              "%.1f ms, Edit (all) %.1f ms, Hex View %.1f ms\n",
              aLineCount, open, save, copy, paste, edit, hex);
}

} // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Measure(1'000);
  Measure(1'000'000);
  return 0;
}
