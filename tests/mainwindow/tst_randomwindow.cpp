// SPDX-License-Identifier: MIT
// Random sessions in the window: commands drawn from the command table with answers at and
// beyond every bound (huge and empty texts, bad patterns, lone surrogates, Cancel), random
// marks, tab switches, Undo and Redo, on documents of 0 to 100,000 lines. After every step the
// view shows the current frame of the current tab, the tab bar matches the tab states, a step
// that showed an error recorded nothing, and Undo then Redo gives the text back.
//
// Seeded and repeatable: a failure names the seed and the step. STRANDMILL_RANDOM_STEPS and
// STRANDMILL_RANDOM_SEED choose a longer or another run (scripts/fuzz runs a long one). A
// watchdog reports every step that takes more than a few seconds on a small document (at most
// 1,000 lines and 10,000,000 code units, before and after); with STRANDMILL_WATCHDOG_FAILS=1 such
// a step fails the run.
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSettings>
#include <QtTest>

namespace {

/// Commands that name files or leave the window: a random session must not write files where
/// it runs nor end the program.
bool Skipped(const QString &id) {
  static const QStringList kSkipped{"Open",
                                    "Save",
                                    "SaveAs",
                                    "LoadFileIntoClipboard",
                                    "LoadFileIntoEditor",
                                    "WriteEditorToFile",
                                    "PasteClipboardToFile",
                                    "Exit"};
  return kSkipped.contains(id);
}

/// Answers for any question: numbers at and past their bounds, texts empty, huge, faulty or
/// holding lone surrogates and line breaks, yes and no, and Cancel.
QVariant RandomAnswer(QRandomGenerator &random) {
  static const QStringList kTexts{
      "",
      ",",
      " ",
      "=",
      "a",
      "-1",
      "0",
      "1",
      "3",
      "2147483647",
      "2147483648",
      "-2147483648",
      "100000000",
      "100000001",
      "1000000000",
      "99999999999",
      "[1][2]",
      "[0][0]",
      "[x]",
      "[abc][99999999]",
      "[, ][1]",
      "a(",
      "^.*$",
      "<:#1>",
      "x\r\ny",
      QString(QChar(0xD800)) + "z",
      QString(QChar(0xDC00)),
      QString(QChar(0xFEFF)),
  };
  switch (random.bounded(10)) {
  case 0:
    return QVariant(); // Cancel
  case 1:
    return random.bounded(2) == 1;
  case 2:
    return QString(random.bounded(2) == 1 ? 100'000 : 5'000, QChar(u'a' + random.bounded(3)));
  case 3:
    return random.bounded(-5, 50);
  default:
    return kTexts[random.bounded(int(kTexts.size()))];
  }
}

QStringList RandomDocument(QRandomGenerator &random) {
  static const int kSizes[] = {0, 1, 2, 3, 7, 40, 1000, 100'000};
  // The largest size comes rarely: most steps should run on small documents.
  const int size = kSizes[random.bounded(random.bounded(20) == 0 ? 8 : 7)];
  static const QStringList kPieces{"a", "b,c", " ",      "=",     "[1][2]",
                                   "X", "\t",  "\u00e9", "<:#0>", "12"};
  QStringList lines;
  lines.reserve(size);
  for (int i = 0; i < size; ++i) {
    QString line;
    for (int k = random.bounded(0, 5); k > 0; --k)
      line += kPieces[random.bounded(int(kPieces.size()))];
    lines.append(line);
  }
  return lines;
}

qint64 Units(const QStringList &lines) {
  qint64 units = 0;
  for (const QString &line : lines)
    units += line.size();
  return units;
}

int EnvNumber(const char *name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

} // namespace

class TestRandomWindow : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void randomSession_data() {
    QTest::addColumn<quint32>("seed");
    const int steps = EnvNumber("STRANDMILL_RANDOM_STEPS", 0);
    if (qEnvironmentVariableIsSet("STRANDMILL_RANDOM_SEED")) {
      QTest::newRow("chosen seed") << quint32(EnvNumber("STRANDMILL_RANDOM_SEED", 1));
      return;
    }
    const quint32 seeds = steps > 1000 ? 8 : 3;
    for (quint32 seed = 1; seed <= seeds; ++seed)
      QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
  }

  void randomSession() {
    QFETCH(quint32, seed);
    const int steps = EnvNumber("STRANDMILL_RANDOM_STEPS", 120);
    const bool watchdogFails = EnvNumber("STRANDMILL_WATCHDOG_FAILS", 0) == 1;
    QRandomGenerator random(seed);
    // A session may save settings (the history budget among them); each seed starts afresh.
    QSettings(QStringLiteral("Strandmill"), QStringLiteral("Strandmill")).clear();
    TWindowFixture f;
    std::vector<const TCommand *> commands;
    for (const TCommand &row : f.Window.Commands().Rows())
      if (!Skipped(row.id))
        commands.push_back(&row);
    f.Load(RandomDocument(random));

    int changes = 0; // commands that recorded a frame: the session must reach the engine
    for (int step = 1; step <= steps; ++step) {
      const QString where = QStringLiteral("seed %1, step %2").arg(seed).arg(step);
      QString what;
      QElapsedTimer clock;
      clock.start();
      const qsizetype sizeBefore = f.Window.Lines().size();
      const qint64 unitsBefore = Units(f.Window.Lines());
      const qint32 framesBefore = f.Frames();
      qsizetype messages = 0;
      const int kind = random.bounded(20);
      if (kind == 0) {
        what = QStringLiteral("load");
        f.Load(RandomDocument(random));
      } else if (kind == 1) {
        what = QStringLiteral("marks");
        f.Window.ListBox().ClearSelection();
        const qint32 count = qint32(f.Window.Lines().size());
        for (int k = random.bounded(3); k > 0 && count > 0; --k)
          f.Window.ListBox().SetSelected(random.bounded(count), true);
      } else if (kind == 2) {
        what = QStringLiteral("switch tab");
        QTabBar *bar = f.Window.TabSetMain();
        bar->setCurrentIndex(random.bounded(bar->count()));
      } else {
        const TCommand *command = commands[random.bounded(quint32(commands.size()))];
        what = command->id;
        for (int k = random.bounded(4); k > 0; --k)
          f.Questions.Answer(RandomAnswer(random));
        f.Window.Execute(command->id);
        messages = f.Questions.Messages().size();
        f.Questions.Clear();
      }
      QCoreApplication::processEvents();
      const qint64 elapsed = clock.elapsed();
      const QString context = where + QStringLiteral(" (%1)").arg(what);

      const qsizetype lines = std::max(sizeBefore, f.Window.Lines().size());
      const qint64 units = std::max(unitsBefore, Units(f.Window.Lines()));
      if (elapsed > 5000 && lines <= 1000 && units <= 10'000'000) {
        const QString slow = QStringLiteral("SLOW STEP: %1 took %2 ms (%3 lines, %4 code units)")
                                 .arg(context)
                                 .arg(elapsed)
                                 .arg(lines)
                                 .arg(units);
        if (watchdogFails)
          QFAIL(qPrintable(slow));
        qWarning("%s", qPrintable(slow));
      }
      QVERIFY2(f.TabsConsistent(), qPrintable(context + ": view, tab bar and tab states differ"));
      QVERIFY2(f.Window.Lines() == f.Current().Lines(),
               qPrintable(context + ": the view is not the current frame"));
      if (kind >= 3 && f.Frames() > framesBefore)
        ++changes;
      if (messages > 0 && f.Frames() != framesBefore)
        QVERIFY2(false, qPrintable(context + ": a step that showed a message recorded a frame"));

      // Undo then Redo gives the text back, when there is something to undo.
      if (f.FrameIndex() > 0 && random.bounded(3) == 0) {
        const QStringList text = f.Window.Lines();
        const qint32 index = f.FrameIndex();
        f.Window.Execute(QStringLiteral("Undo"));
        f.Window.Execute(QStringLiteral("Redo"));
        QVERIFY2(f.FrameIndex() == index && f.Window.Lines() == text,
                 qPrintable(context + ": Undo then Redo did not restore the text"));
      }
    }
    QVERIFY2(changes > 0,
             qPrintable(QStringLiteral("seed %1: no command changed the document").arg(seed)));
  }
};

QTEST_MAIN(TestRandomWindow)
#include "tst_randomwindow.moc"
