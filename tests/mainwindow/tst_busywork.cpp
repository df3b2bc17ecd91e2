// SPDX-License-Identifier: MIT
// Long commands run on a worker thread while the window repaints and ignores input.
#include "common/error.h"
#include "mainwindow/busywork.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>

class TstBusyWork : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void windowRepaintsAndIgnoresInputWhileWorking();
  void failureComesBackAndCursorIsRestored();
  void commandOnWorkerGivesTheSameLinesAndOneFrame();
};

// The worker waits until the window, still running its events, has been checked: a timer
// fires, the cursor is busy, a typed key and a clicked button change nothing.
void TstBusyWork::windowRepaintsAndIgnoresInputWhileWorking() {
  TWindowFixture f;
  f.Load({"b", "a"});
  QLineEdit field(&f.Window);
  field.show();
  field.setFocus();
  QSignalSpy started(&f.Window, &TfrmMain::CommandStarted);
  QSemaphore checked;
  bool timerRan = false;
  Qt::CursorShape cursor = Qt::ArrowCursor;
  QTimer::singleShot(0, &f.Window, [&] {
    timerRan = true;
    if (QApplication::overrideCursor())
      cursor = QApplication::overrideCursor()->shape();
    QTest::keyClick(&field, Qt::Key_X);
    QTest::mouseClick(f.Window.PanelButton(0, 0), Qt::LeftButton);
    checked.release();
  });
  f.Window.RunEngineWhileBusy(QStringLiteral("Sort"), [&](TTTSEngine &e, const TRange &r) {
    checked.acquire();
    e.TTSSort(r);
  });
  QVERIFY(timerRan);
  QCOMPARE(cursor, Qt::BusyCursor);
  QCOMPARE(field.text(), QString());
  QCOMPARE(started.count(), 0);
  QCOMPARE(f.Window.Lines(), QStringList({"a", "b"}));
  QVERIFY(!QApplication::overrideCursor());
  // Input reaches the window again afterwards.
  QTest::keyClick(&field, Qt::Key_X);
  QCOMPARE(field.text(), QStringLiteral("x"));
}

void TstBusyWork::failureComesBackAndCursorIsRestored() {
  QWidget window;
  try {
    RunWhileBusy(&window, [] { throw TError(QStringLiteral("Parse error.")); });
    QFAIL("no error");
  } catch (const TError &e) {
    QCOMPARE(e.Message(), QStringLiteral("Parse error."));
  }
  QVERIFY(!QApplication::overrideCursor());
  bool ran = false;
  RunWhileBusy(&window, [&ran] { ran = true; });
  QVERIFY(ran);
}

// A command of the table through its button: the frame, the lines and the marks as before,
// and the window's own lines untouched when the step fails.
void TstBusyWork::commandOnWorkerGivesTheSameLinesAndOneFrame() {
  TWindowFixture f;
  f.Load({"pear", "Apple", "fig", "apple", "fig"});
  f.Mark({1, 3});
  f.RunAndCheck(QStringLiteral("Sort"), {}, QString(),
                {{"pear", "Apple", "apple", "fig", "fig"}, true, true, {}});
  if (QTest::currentTestFailed())
    return;
  f.Window.ListBox().SetSelected(1, false);
  f.Window.ListBox().SetSelected(3, false);
  f.RunAndCheck(QStringLiteral("NoDupes"), {}, QStringLiteral("Sort"),
                {{"pear", "Apple", "apple", "fig"}, true, true, {}});
  if (QTest::currentTestFailed())
    return;
  const qint32 frames = f.Frames();
  QVERIFY_THROWS_EXCEPTION(
      TError, f.Window.RunEngineWhileBusy(QStringLiteral("x"), [](TTTSEngine &, const TRange &) {
        throw TError(QStringLiteral("Parse error."));
      }));
  QCOMPARE(f.Window.Lines(), QStringList({"pear", "Apple", "apple", "fig"}));
  QCOMPARE(f.Frames(), frames);
}

QTEST_MAIN(TstBusyWork)
#include "tst_busywork.moc"
