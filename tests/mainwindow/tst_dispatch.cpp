// SPDX-License-Identifier: MIT
// The command frame: range from marks, history, Undo/Redo, Repeat, and errors.
#include "common/error.h"
#include "mainwindow/commandcontext.h"
#include "windowfixture.h"

#include <QSysInfo>

// Runs commands through the window's Execute and checks what the frame around each one does: the
// range taken from marks, the frame count, Undo and Redo, the stored last action, and the messages
// shown.
class TestDispatch : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void rangeFromMarks_data();
  void rangeFromMarks();
  void commandWorksOnRangeAndRecords();
  void undoRedoAndNewCommandAfterUndo();
  void undoInNewTabAndAtTheEnds();
  void repeatLastAction();
  void errorRecordsNothing();
  void emptyDocumentRecordsEmptyFrame();
  void deleteUnmarksAndStaleMarksAreIgnored();
  void markAllAndUnmarkAll();
  void messagesOfSimpleCommands_data();
  void messagesOfSimpleCommands();
  void rulerShowsLogInMessageBox();
  void aboutShowsBuildArchitecture();
};

// Rows give a document size, its marks, and the expected range and line count. Marks are sorted,
// marks at or past the end are dropped, and with no valid mark the whole document is the range.
// For example, marks {2, 9} on 5 lines keep only 2, giving 2..2 and one line, while {7} alone
// gives 0..4.
void TestDispatch::rangeFromMarks_data() {
  QTest::addColumn<int>("lineCount");
  QTest::addColumn<QList<qint32>>("marks");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("last");
  QTest::addColumn<int>("count");
  QTest::newRow("no mark") << 5 << QList<qint32>{} << 0 << 4 << 5;
  QTest::newRow("marks 1 and 3") << 5 << QList<qint32>{3, 1} << 1 << 3 << 3;
  QTest::newRow("only line 4") << 5 << QList<qint32>{4} << 4 << 4 << 1;
  QTest::newRow("empty document") << 0 << QList<qint32>{} << 0 << 0 << 0;
  QTest::newRow("mark past the end ignored") << 5 << QList<qint32>{2, 9} << 2 << 2 << 1;
  QTest::newRow("only marks past the end") << 5 << QList<qint32>{7} << 0 << 4 << 5;
  QTest::newRow("mark past the end of empty") << 0 << QList<qint32>{0} << 0 << 0 << 0;
}

void TestDispatch::rangeFromMarks() {
  QFETCH(int, lineCount);
  QFETCH(QList<qint32>, marks);
  TWindowFixture f;
  // Lines are named by their index, so line n holds "n".
  QStringList lines;
  for (int i = 0; i < lineCount; ++i)
    lines << QString::number(i);
  f.Load(lines);
  f.Mark(marks);
  QFETCH(int, first);
  QFETCH(int, last);
  QFETCH(int, count);
  // An empty document's range is 0..0, the same as a single line at index 0; only LinesIn, giving
  // zero lines, tells them apart.
  const TRange range = f.Window.GetSelectedRange();
  QCOMPARE(range.First, first);
  QCOMPARE(range.Last, last);
  // The lines a command gets for that range.
  QCOMPARE(TCommandContext(f.Window).LinesIn(range).size(), count);
}

void TestDispatch::commandWorksOnRangeAndRecords() {
  TWindowFixture f;
  f.Load({" a ", " b ", " c ", " d "});
  f.Mark({1, 2});
  const qint32 frames = f.Frames();
  f.Window.Execute(QStringLiteral("Trim"));
  QCOMPARE(f.Window.Lines(), QStringList({" a ", "b", "c", " d "}));
  QCOMPARE(f.Frames(), frames + 1);
  QCOMPARE(f.Current().Lines(), f.Window.Lines());
  QCOMPARE(f.Window.LastAction(), QStringLiteral("Trim"));
  QVERIFY(f.Window.Modified());
  QCOMPARE(f.Marks(), QList<qint32>({1, 2})); // marks stay on their indices
  QVERIFY(f.Questions.Asked().isEmpty());
}

// Undo restores the loaded lines and clears marks, Redo reapplies Trim, and neither replaces Trim
// as the last action. A command run after Undo drops the frames ahead of the current one. A fresh
// window, Load and Trim give three frames, and Undo leaves the index at 1. UpperCase then ends
// with 1 + 2 = 3 frames, replacing the Trim frame, so the following Redo has nothing to redo.
void TestDispatch::undoRedoAndNewCommandAfterUndo() {
  TWindowFixture f;
  const QStringList before = {" a", "b "};
  f.Load(before);
  f.Window.Execute(QStringLiteral("Trim"));
  const QStringList trimmed = f.Window.Lines();
  f.Mark({0});
  f.Window.Execute(QStringLiteral("Undo"));
  QCOMPARE(f.Window.Lines(), before);
  QVERIFY(f.Marks().isEmpty());
  f.Window.Execute(QStringLiteral("Redo"));
  QCOMPARE(f.Window.Lines(), trimmed);
  QCOMPARE(f.Window.LastAction(), QStringLiteral("Trim")); // Undo and Redo are not repeatable

  f.Window.Execute(QStringLiteral("Undo"));
  // FrameIndex is read after the Undo, so the new frame lands at index + 1 and the count becomes
  // index + 2.
  const qint32 index = f.FrameIndex();
  f.Window.Execute(QStringLiteral("UpperCase"));
  QCOMPARE(f.Window.Lines(), QStringList({" A", "B "}));
  QCOMPARE(f.Frames(), index + 2); // the Trim frame is gone
  f.Window.Execute(QStringLiteral("Redo"));
  QCOMPARE(f.Window.Lines(), QStringList({" A", "B "}));
}

// Undo in a fresh window keeps its single frame and leaves the document empty and unmodified. Redo
// with nothing ahead keeps the lines but still clears the marks.
void TestDispatch::undoInNewTabAndAtTheEnds() {
  TWindowFixture f;
  f.Window.Execute(QStringLiteral("Undo"));
  QCOMPARE(f.Frames(), 1);
  QVERIFY(f.Window.Lines().isEmpty());
  QVERIFY(!f.Window.Modified());
  f.Load({"x"});
  f.Mark({0});
  f.Window.Execute(QStringLiteral("Redo")); // at the end: same lines, marks removed
  QCOMPARE(f.Window.Lines(), QStringList({"x"}));
  QVERIFY(f.Marks().isEmpty());
}

// Repeat with nothing stored shows a message and records nothing, leaving the fresh frame plus the
// Load frame. LineCount does not replace UpperCase as the last action, and Undo reverts UpperCase
// itself, so Repeat turns "ab" into "AB" again.
void TestDispatch::repeatLastAction() {
  TWindowFixture f;
  f.Load({"ab"});
  f.Window.Execute(QStringLiteral("RepeatLastAction"));
  QCOMPARE(f.Questions.Messages(),
           QStringList({"Cannot repeat action because no action is stored."}));
  QCOMPARE(f.Frames(), 2);

  f.Window.Execute(QStringLiteral("UpperCase"));
  f.Window.Execute(QStringLiteral("LineCount")); // not repeatable
  f.Window.Execute(QStringLiteral("Undo"));
  QCOMPARE(f.Window.Lines(), QStringList({"ab"}));
  f.Window.Execute(QStringLiteral("RepeatLastAction"));
  QCOMPARE(f.Window.Lines(), QStringList({"AB"}));
  QCOMPARE(f.Window.LastAction(), QStringLiteral("UpperCase"));

  // Repeat works on the tab that is current now.
  f.Window.Execute(QStringLiteral("NewTab"));
  f.Load({"cd"});
  f.Window.Execute(QStringLiteral("RepeatLastAction"));
  QCOMPARE(f.Window.Lines(), QStringList({"CD"}));
}

// When a body throws TError, its message is shown and the lines, frame count and modified state
// stay as they were. A row with no body shows a fixed message and records nothing either.
void TestDispatch::errorRecordsNothing() {
  TWindowFixture f;
  f.Load({"a", "b"});
  const qint32 frames = f.Frames();
  const TCommand failing =
      EngineCommand("Failing", QString(), {}, "Failing", TRepeatRule::Yes,
                    [](TTTSEngine &, const TRange &) { throw TError(QStringLiteral("boom")); });
  f.Window.Execute(failing);
  QCOMPARE(f.Questions.Messages(), QStringList({"boom"}));
  QCOMPARE(f.Frames(), frames);
  QCOMPARE(f.Window.Lines(), QStringList({"a", "b"}));
  QVERIFY(!f.Window.Modified()); // nothing recorded: the shown frame is still the saved one

  // A command not built yet (a row without a body) says so and records nothing.
  f.Questions.Clear();
  // Only the id is set, so the row has no body.
  f.Window.Execute(TCommand{.id = QStringLiteral("NotBuilt")});
  QCOMPARE(f.Questions.Messages(), QStringList({"Not yet implemented."}));
  QCOMPARE(f.Frames(), frames);
}

// Sort on an empty document still records a frame, taking the count from 1 to 2, and that frame is
// empty.
void TestDispatch::emptyDocumentRecordsEmptyFrame() {
  TWindowFixture f;
  f.Window.Execute(QStringLiteral("Sort"));
  QCOMPARE(f.Frames(), 2);
  QVERIFY(f.Current().Lines().isEmpty());
}

void TestDispatch::deleteUnmarksAndStaleMarksAreIgnored() {
  TWindowFixture f;
  f.Load({"0", "1", "2", "3", "4"});
  f.Mark({3, 4});
  f.Window.Execute(QStringLiteral("Delete"));
  QCOMPARE(f.Window.Lines(), QStringList({"0", "1", "2"}));
  QVERIFY(f.Marks().isEmpty());
  QCOMPARE(f.Window.LastAction(), QString()); // Delete is not repeatable

  // Marks left past the end after a command that removes lines do not bound the next range.
  f.Load({"a", "", "b", "", "c"});
  f.Mark({1, 4});
  f.Window.Execute(QStringLiteral("Compact"));
  QCOMPARE(f.Window.Lines(), QStringList({"a", "b", "c"}));
  QCOMPARE(f.Window.GetSelectedRange().First, 1);
  QCOMPARE(f.Window.GetSelectedRange().Last, 1);
}

// MarkAll on three lines sets marks 0 and 2, the first and last line, which as a range cover all
// of them. Neither MarkAll nor UnmarkAll records a frame or becomes the last action.
void TestDispatch::markAllAndUnmarkAll() {
  TWindowFixture f;
  f.Load({"a", "b", "c"});
  const qint32 frames = f.Frames();
  f.Window.Execute(QStringLiteral("MarkAll"));
  QCOMPARE(f.Marks(), QList<qint32>({0, 2}));
  f.Window.Execute(QStringLiteral("UnmarkAll"));
  QVERIFY(f.Marks().isEmpty());
  QCOMPARE(f.Frames(), frames);
  QCOMPARE(f.Window.LastAction(), QString());
}

// LineCount says "lines" even for one line, and WhiteSpace and Revert show two different
// not-implemented texts. None of them records a frame or becomes the last action.
void TestDispatch::messagesOfSimpleCommands_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QString>("message");
  QTest::newRow("line count of empty") << "LineCount" << QStringList() << "0 lines.";
  QTest::newRow("line count of one") << "LineCount" << QStringList{"x"} << "1 lines.";
  QTest::newRow("white space") << "WhiteSpace" << QStringList{"x"} << "Not yet implemented.";
  QTest::newRow("revert") << "Revert" << QStringList{"x"}
                          << "This function is not yet implemented.";
}

void TestDispatch::messagesOfSimpleCommands() {
  QFETCH(QString, id);
  QFETCH(QStringList, lines);
  QFETCH(QString, message);
  TWindowFixture f;
  // The empty row skips Load, keeping the fresh window's empty document.
  if (!lines.isEmpty())
    f.Load(lines);
  const qint32 frames = f.Frames();
  f.Window.Execute(id);
  QCOMPARE(f.Questions.Messages(), QStringList({message}));
  QCOMPARE(f.Frames(), frames);
  QCOMPARE(f.Window.LastAction(), QString());
}

// Ruler records a frame (fresh window, Load and Ruler make 3) and is stored as the last action.
// The engine's log callback is set, and calling it shows its text as a message.
void TestDispatch::rulerShowsLogInMessageBox() {
  TWindowFixture f;
  f.Load({"abc"});
  f.Window.Execute(QStringLiteral("Ruler"));
  QCOMPARE(f.Frames(), 3);
  QCOMPARE(f.Window.LastAction(), QStringLiteral("Ruler"));
  QVERIFY(f.Window.Engine().LogProc());
  f.Window.Engine().LogProc()(QStringLiteral("logged"));
  QCOMPARE(f.Questions.Messages().constLast(), QStringLiteral("logged"));
}

// The About text has three lines. The bit count comes from the pointer size, so 8-byte pointers
// give "64", and the architecture is Qt's build name, as in "x86_64 (64-bit)".
void TestDispatch::aboutShowsBuildArchitecture() {
  TWindowFixture f;
  f.Window.Execute(QStringLiteral("About"));
  const TAskedQuestion about = f.Questions.Last();
  QCOMPARE(about.kind, QStringLiteral("about"));
  QCOMPARE(about.title, QStringLiteral("Strandmill"));
  const QString bits = QString::number(sizeof(void *) * 8);
  QCOMPARE(about.text.split(u'\n'),
           QStringList({"Application Version      : 0.09",
                        "Application Architecture : " + QSysInfo::buildCpuArchitecture() + " (" +
                            bits + "-bit)",
                        "TTSEngine Version        : 0.01"}));
}

QTEST_MAIN(TestDispatch)
#include "tst_dispatch.moc"
