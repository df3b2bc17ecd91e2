// SPDX-License-Identifier: MIT
#include "documents/historybudget.h"
#include "mainwindow/historynotes.h"
#include "mainwindow/viewsyncunit.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

namespace {

/// aCount distinct lower-case lines of about 50 characters.
QStringList Document(int aCount) {
  QStringList lines;
  for (int i = 0; i < aCount; ++i)
    lines.append(QStringLiteral("line %1 of the document, in lower case letters").arg(i));
  return lines;
}

/// aLines indented aTimes by one space, as Indent does it.
QStringList Indented(const QStringList &aLines, qint32 aTimes) {
  QStringList lines;
  for (const QString &line : aLines)
    lines.append(QString(aTimes, u' ') + line);
  return lines;
}

void SetBudgetVariable(const QByteArray &aMegabytes) {
  if (aMegabytes.isNull())
    qunsetenv(HistoryLimit::kEnvironmentVariable);
  else
    qputenv(HistoryLimit::kEnvironmentVariable, aMegabytes);
}

void ClearSettings() {
  QSettings(QStringLiteral("Strandmill"), QStringLiteral("Strandmill")).clear();
}

QString HistoryNote(const TWindowFixture &f) {
  return f.Window.HistoryNote();
}

} // namespace

class TestHistoryBudgetWindow : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() {
    ClearSettings();
    SetBudgetVariable("1");
  }
  void cleanup() {
    SetBudgetVariable(QByteArray());
    ClearSettings();
  }

  // A 1 MB budget holds about six frames of this document: the oldest go, the document shown
  // is always the command's result, and Undo and Redo move through what is left.
  void oldestFramesGoAndTheDocumentStays() {
    TWindowFixture f;
    const QStringList document = Document(1000);
    f.Load(document);
    constexpr qint32 kCommands = 12;
    for (qint32 k = 1; k <= kCommands; ++k) {
      f.Window.Execute(QStringLiteral("Indent"));
      QCOMPARE(f.Window.Lines(), Indented(document, k));
      QCOMPARE(f.Current().Lines(), Indented(document, k));
      QCOMPARE(f.FrameIndex(), f.Frames() - 1);
      QVERIFY(f.Window.HistoryBudget().Fits());
      // What is left is the newest part of the history, in order.
      // (before the document came the tab's first, empty frame).
      for (qint32 i = 0; i < f.Frames(); ++i) {
        const qint32 indents = k - (f.Frames() - 1 - i);
        QCOMPARE(f.Current().UndoStack().Frame(i),
                 indents >= 0 ? Indented(document, indents) : QStringList());
      }
    }
    const qint32 left = f.Frames();
    QVERIFY2(left > 2 && left < kCommands, qPrintable(QString::number(left)));
    QVERIFY2(HistoryNote(f).contains(QStringLiteral("dropped to stay within the 1.0 MB budget")),
             qPrintable(HistoryNote(f)));

    for (qint32 step = 1; step < left + 2; ++step) {
      f.Window.Execute(QStringLiteral("Undo"));
      QCOMPARE(f.Window.Lines(), Indented(document, kCommands - std::min(step, left - 1)));
    }
    for (qint32 step = 1; step < left + 2; ++step) {
      f.Window.Execute(QStringLiteral("Redo"));
      QCOMPARE(f.Window.Lines(), Indented(document, kCommands - std::max(left - 1 - step, 0)));
    }
    QCOMPARE(f.Frames(), left);
  }

  void documentLargerThanTheBudgetHasNoUndo() {
    TWindowFixture f;
    const QStringList document = Document(12000); // well over 1 MB
    f.Load(document);
    const int width = f.Window.width();
    f.Window.Execute(QStringLiteral("UpperCase"));
    QStringList upper;
    for (const QString &line : document)
      upper.append(line.toUpper());
    QCOMPARE(f.Window.Lines(), upper);
    QCOMPARE(f.Frames(), 1);
    QCOMPARE(HistoryNote(f), QStringLiteral("History: the document is larger than the 1.0 MB "
                                            "budget: no undo beyond its current state."));
    // The note takes what room the status bar has: the window keeps its size, the scroll
    // figures stay.
    QCoreApplication::processEvents();
    QCOMPARE(f.Window.width(), width);
    QVERIFY(f.Window.minimumSizeHint().width() <= width);
    QCOMPARE(f.Window.StatusPanels().Text(0), QStringLiteral("vscroll.max: 11999"));
    f.Window.Execute(QStringLiteral("Undo"));
    QCOMPARE(f.Window.Lines(), upper);
    QVERIFY(f.Questions.Messages().isEmpty());
  }

  // Two documents that fit on their own but not together: each keeps its current frame.
  void documentsTogetherLargerThanTheBudget() {
    TWindowFixture f;
    const QStringList document = Document(4000); // about 0.6 MB
    f.Load(document);
    f.Window.Execute(QStringLiteral("NewTab"));
    f.Load(document);
    f.Window.Execute(QStringLiteral("Indent"));
    QCOMPARE(f.Window.Lines(), Indented(document, 1));
    QCOMPARE(f.Frames(), 1);
    QCOMPARE(f.Window.TabStates().Items(0)->Lines(), document);
    QCOMPARE(HistoryNote(f), QStringLiteral("History: the open documents together are larger "
                                            "than the 1.0 MB budget: no undo beyond their "
                                            "current states."));
  }

  // Upper Case, then Lower Case of lower-case lines: the lines come back with the texts of the
  // frame before, in the history and in the view, and the frame costs little beyond its array.
  void roundTripSharesTexts() {
    TWindowFixture f;
    const QStringList document = Document(300);
    f.Load(document);
    f.Window.Execute(QStringLiteral("UpperCase"));
    f.Window.Execute(QStringLiteral("LowerCase"));
    const IUndoStack &history = f.Current().UndoStack();
    QCOMPARE(history.FrameCount(), 4);
    const QStringList loaded = history.Frame(1);
    const QStringList back = history.CurrentFrame();
    QCOMPARE(back, document);
    for (qsizetype i = 0; i < document.size(); ++i) {
      QVERIFY(back.at(i).constData() == loaded.at(i).constData());
      QVERIFY(f.Window.Lines().at(i).constData() == loaded.at(i).constData());
    }
    QVERIFY(history.FrameBytes(3) < history.FrameBytes(2) / 4);
  }

  void memoryShownOnRequest() {
    TWindowFixture f;
    f.Load(Document(100));
    f.Window.Execute(QStringLiteral("Indent"));
    const QString text = f.Window.HistoryMemoryText();
    QVERIFY2(text.startsWith(QStringLiteral("History: ")) &&
                 text.contains(QStringLiteral("in 3 frames of 1 tabs; budget 1.0 MB "
                                              "(STRANDMILL_HISTORY_LIMIT_MB).")),
             qPrintable(text));
    QVERIFY(f.Window.MenuAction(QStringLiteral("Options/History Memory")) != nullptr);
    f.Window.MenuAction(QStringLiteral("Options/History Memory"))->trigger();
    QCOMPARE(HistoryNote(f), text);
    // The status bar's tooltip, asked for by hovering over it.
    QStatusBar *status = f.Window.statusBar();
    f.Window.Execute(QStringLiteral("Indent"));
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), status->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(status, &hover);
    QCOMPARE(status->toolTip(), f.Window.HistoryMemoryText());
    QVERIFY(status->toolTip().contains(QStringLiteral("in 4 frames of 1 tabs")));
  }

  void budgetFromOptions_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<qint64>("megabytes"); // the budget in force afterwards
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("new budget") << QByteArray() << QVariant(2) << qint64(2) << QStringList();
    QTest::newRow("cancelled") << QByteArray() << QVariant() << qint64(-1) << QStringList();
    QTest::newRow("environment in force")
        << QByteArray("5") << QVariant() << qint64(5)
        << QStringList({"The history budget is 5.0 MB, set by STRANDMILL_HISTORY_LIMIT_MB; unset "
                        "it to choose the budget here."});
  }
  void budgetFromOptions() {
    QFETCH(QByteArray, variable);
    QFETCH(QVariant, answer);
    QFETCH(qint64, megabytes);
    QFETCH(QStringList, messages);
    SetBudgetVariable(variable);
    TWindowFixture f;
    const qint64 before = f.Window.HistoryBudget().Limit();
    if (variable.isNull())
      f.Questions.Answer(answer);
    f.Window.MenuAction(QStringLiteral("Options/History Budget..."))->trigger();
    QCOMPARE(f.Questions.Messages(), messages);
    const qint64 expected = megabytes < 0 ? before : megabytes * THistoryBudget::kMegabyte;
    QCOMPARE(f.Window.HistoryBudget().Limit(), expected);
    if (variable.isNull()) {
      QCOMPARE(f.Questions.Last().kind, QStringLiteral("number"));
      QCOMPARE(f.Questions.Last().initial, QString::number(before / THistoryBudget::kMegabyte));
      // The budget is kept for the next run.
      TWindowFixture next;
      QCOMPARE(next.Window.HistoryBudget().Limit(), expected);
    }
  }

  // Lowering the budget in Options drops frames at once; 0 keeps only the current frames.
  void lowerBudgetDropsAtOnce() {
    SetBudgetVariable(QByteArray());
    TWindowFixture f;
    const QStringList document = Document(50);
    f.Load(document);
    f.Window.Execute(QStringLiteral("Indent"));
    f.Window.Execute(QStringLiteral("Indent"));
    f.Window.Execute(QStringLiteral("Undo"));
    QCOMPARE(f.Frames(), 4);
    f.Questions.Answer(0);
    f.Window.Execute(QStringLiteral("HistoryBudget"));
    QCOMPARE(f.Frames(), 1);
    QCOMPARE(f.Window.Lines(), Indented(document, 1));
    QCOMPARE(f.Current().Lines(), Indented(document, 1));
    QCOMPARE(HistoryNote(f),
             HistoryNotes::AfterCommand(3, HistoryNotes::TBudgetState::DocumentTooLarge, 0));
  }

  // The budget prompt as a user fills it in: the keys go to whatever has the focus.
  void budgetTypedIntoThePrompt() {
    SetBudgetVariable(QByteArray());
    TfrmMain window; // real dialogs
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool typed = false;
    QTimer poll;
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget *prompt = QApplication::activeModalWidget();
      QWidget *focus = QApplication::focusWidget();
      if (++tries > 500 && prompt != nullptr) {
        poll.stop();
        prompt->close(); // the focus never reached the prompt: fail, do not hang
        return;
      }
      if (prompt == nullptr || focus == nullptr || !prompt->isAncestorOf(focus))
        return;
      poll.stop();
      // Into the field if the prompt opened on a button, replace the value, Enter.
      if (qobject_cast<QAbstractButton *>(focus) != nullptr)
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      typed = true;
    });
    poll.start(10);
    window.Execute(QStringLiteral("HistoryBudget"));
    QVERIFY(typed);
    QCOMPARE(window.HistoryBudget().Limit(), 3 * THistoryBudget::kMegabyte);
    QCOMPARE(HistoryLimit::SavedMegabytes().value_or(-1), 3);
  }

  void unreadableVariableIsIgnoredAndSaid() {
    SetBudgetVariable("lots");
    HistoryLimit::SaveMegabytes(7);
    TWindowFixture f;
    QCOMPARE(f.Window.HistoryBudget().Limit(), 7 * THistoryBudget::kMegabyte);
    QCOMPARE(HistoryNote(f), QStringLiteral("STRANDMILL_HISTORY_LIMIT_MB=\"lots\" is not a whole "
                                            "number of megabytes and is ignored; the history "
                                            "budget is 7.0 MB."));
  }
};

QTEST_MAIN(TestHistoryBudgetWindow)
#include "tst_historybudget.moc"
