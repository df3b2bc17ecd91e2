// SPDX-License-Identifier: MIT
// Stages the workbench window as the README shows it and saves pictures of it:
//   strandmill_screenshots OUTPUT_FOLDER
// writes window.png (the tour), dark.png (the dark scheme), large.png (a million lines after Go
// to Line, with a marked range) and find.png (the Find dialog over that window). Run it through
// scripts/screenshots, which starts it under Xvfb with settings of its own.
#include "dialogs/frmfindunit.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"
#include "view/stringselectlistunit.h"
#include "view/themes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>

namespace {

const QSize kWindowSize(980, 660);

/// Lets the window lay itself out and paint.
void Settle() {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 300) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
}

bool Save(const QPixmap &aPicture, const QString &aFolder, const QString &aName) {
  const QString path = QDir(aFolder).filePath(aName);
  if (!aPicture.save(path, "PNG", 0)) { // 0: the smallest file
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool WriteLines(const QString &aPath, const QStringList &aLines) {
  QFile file(aPath);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QTextStream out(&file);
  for (const QString &line : aLines)
    out << line << '\n';
  return true;
}

/// A small table to work on: a header and twenty rows.
QStringList Inventory() {
  const char *const items[] = {"anchor", "bolt",   "cable", "chain",  "clamp", "drill", "file",
                               "gasket", "hammer", "hinge", "hook",   "lathe", "nail",  "pulley",
                               "rivet",  "saw",    "screw", "spring", "valve", "wrench"};
  QStringList lines{QStringLiteral("item,bin,count,price")};
  int n = 0;
  for (const char *item : items) {
    ++n;
    lines << QStringLiteral("  %1,%2,%3,%4.%5  ")
                 .arg(QString::fromLatin1(item))
                 .arg(QChar(u'A' + n % 5))
                 .arg(n * 7 % 40 + 1)
                 .arg(n * 3 % 17 + 1)
                 .arg(n * 13 % 100, 2, 10, QChar(u'0'));
  }
  return lines;
}

/// A window of the usual size with aFile open and lines aFirst to aLast marked.
void Stage(Tfrmmain &aWindow, const QString &aFile, qint32 aFirst, qint32 aLast) {
  aWindow.resize(kWindowSize);
  aWindow.show();
  aWindow.OpenFiles({aFile});
  aWindow.ListBox().SetSelected(aFirst, true);
  aWindow.ListBox().SetSelected(aLast, true);
  Settle();
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QTemporaryDir dir;
  const QString inventory = dir.filePath(QStringLiteral("inventory.csv"));
  const QString large = dir.filePath(QStringLiteral("million.txt"));
  QStringList million;
  million.reserve(1'000'000);
  for (int i = 0; i < 1'000'000; ++i)
    million << QStringLiteral("%1 sensor-%2 reading=%3").arg(i, 7).arg(i % 97).arg(i * 37 % 1000);
  if (!WriteLines(inventory, Inventory()) || !WriteLines(large, million))
    return 1;
  million.clear();

  bool ok = true;
  Themes::Apply(QStringLiteral("Light"));
  {
    TScriptedQuestions questions;
    Tfrmmain window(&questions);
    Stage(window, inventory, 3, 8);
    ok = Save(window.grab(), out, QStringLiteral("window.png")) && ok;
  }
  {
    Themes::Apply(QStringLiteral("Dark"));
    TScriptedQuestions questions;
    Tfrmmain window(&questions);
    window.ListBox().SetColorSet(
        Themes::SchemeColorSet(QStringLiteral("Dark"), window.ListBox().ColorSet()->FontName()));
    Stage(window, inventory, 3, 8);
    ok = Save(window.grab(), out, QStringLiteral("dark.png")) && ok;
    Themes::Apply(QStringLiteral("Light"));
  }
  {
    TScriptedQuestions questions;
    Tfrmmain window(&questions);
    Stage(window, large, 700'002, 700'009);
    questions.Answer(700'000);
    window.Execute(QStringLiteral("GoToLine"));
    Settle();
    ok = Save(window.grab(), out, QStringLiteral("large.png")) && ok;

    // The Find dialog where it opens, over the middle of the window.
    TfrmFind find(&window);
    find.setTagQuery(TFindQuery{QStringLiteral("reading=99[0-9]"), true, false});
    find.show();
    Settle();
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(find.frameGeometry().topLeft()), find.grab());
    painter.end();
    ok = Save(picture, out, QStringLiteral("find.png")) && ok;
  }
  return ok ? 0 : 1;
}
