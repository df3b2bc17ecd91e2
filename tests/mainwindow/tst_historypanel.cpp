// SPDX-License-Identifier: MIT
// The history panel (View > History): one row per frame of the current tab with the command's
// label and arguments; a click moves the history to that frame.
#include "mainwindow/historypanel.h"
#include "windowfixture.h"

#include <QAction>
#include <QTreeWidget>

namespace {

// Returns the number, label and argument columns of one top-level row; a row index past the end
// gives an empty list, so a QCOMPARE on a missing row fails with a visible mismatch and never
// dereferences null.
QStringList RowTexts(const QTreeWidget &aRows, int aRow) {
  const QTreeWidgetItem *item = aRows.topLevelItem(aRow);
  return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList();
}

// Clicks the centre of the row's rectangle on the viewport, which is the widget that takes mouse
// events in an item view; visualItemRect is only meaningful once the panel has been laid out on
// screen.
void ClickRow(QTreeWidget &aRows, int aRow) {
  const QRect rect = aRows.visualItemRect(aRows.topLevelItem(aRow));
  QTest::mouseClick(aRows.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace

class TestHistoryPanel : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void rowsShowLabelsAndArguments();
  void clickingARowUndoesOrRedoesToIt();
  void followsTheCurrentTab();
  void notesSurviveUndoAndCloning();
};

void TestHistoryPanel::rowsShowLabelsAndArguments() {
  TWindowFixture f;
  // Load records a frame of its own, so after the four commands below the history holds the start
  // frame, Load and one frame per command.
  f.Load({" a,b,c ", " d,e,f ", "g"});
  f.Mark({1, 2});
  f.Window.Execute(QStringLiteral("Trim"));
  // Unmarking before Delete to EOL keeps any range out of that command's arguments.
  f.Window.UnmarkAllLines();
  // The scripted answer gives delimiter ", x", instance 2 and match case on; the delimiter shows
  // up quoted in the argument text because it contains a space.
  f.Questions.Answer(QVariant::fromValue(TDelimiterAnswer{QStringLiteral(", x"), 2, true}));
  f.Window.Execute(QStringLiteral("DeleteEOL"));
  // The answer to Prefix's prompt; in the argument column the option and its value are quoted
  // together as one argument.
  f.Questions.Answer(QStringLiteral("-> "));
  f.Window.Execute(QStringLiteral("Prefix"));
  f.Window.Execute(QStringLiteral("Paste"));

  // History toggles the panel: this first run shows it and checks the View menu entry, and the
  // second run at the end hides it and clears the check.
  f.Window.Execute(QStringLiteral("History"));
  THistoryPanel &panel = THistoryPanel::Of(f.Window);
  QVERIFY(panel.isVisible());
  QVERIFY(f.Window.MenuAction(QStringLiteral("&View/History"))->isChecked());
  QTreeWidget &rows = *panel.Rows();
  // Six rows: start, Load, Trim, Delete to EOL, Prefix and Paste, numbered from 1 in the first
  // column.
  QCOMPARE(rows.topLevelItemCount(), 6);
  QCOMPARE(RowTexts(rows, 0), (QStringList{"1", "(start)", ""}));
  QCOMPARE(RowTexts(rows, 1), (QStringList{"2", "Load", ""}));
  QCOMPARE(RowTexts(rows, 2), (QStringList{"3", "Trim", "trim --range 2:3"}));
  QCOMPARE(RowTexts(rows, 3),
           (QStringList{"4", "Delete to EOL",
                        "delete-eol --delimiter ', x' --instance 2 --match-case"}));
  QCOMPARE(RowTexts(rows, 4), (QStringList{"5", "Prefix", "prefix '--text=-> '"}));
  QCOMPARE(RowTexts(rows, 5), (QStringList{"6", "Paste", ""}));
  // The row of the current frame, Paste's, is bold and the row before it is not.
  QVERIFY(rows.topLevelItem(5)->font(1).bold());
  QVERIFY(!rows.topLevelItem(4)->font(1).bold());

  f.Window.Execute(QStringLiteral("History"));
  QVERIFY(panel.isHidden());
  QVERIFY(!f.Window.MenuAction(QStringLiteral("&View/History"))->isChecked());
}

void TestHistoryPanel::clickingARowUndoesOrRedoesToIt() {
  TWindowFixture f;
  // Frames: start, Load ("b","a"), UpperCase ("B","A") and Sort ("A","B"), which are rows 0 to 3.
  f.Load({"b", "a"});
  f.Window.Execute(QStringLiteral("UpperCase"));
  f.Window.Execute(QStringLiteral("Sort"));
  f.Window.Execute(QStringLiteral("History"));
  QTreeWidget &rows = *THistoryPanel::Of(f.Window).Rows();
  // Clicks need real row geometry, so the window must be on screen before ClickRow runs.
  QVERIFY(QTest::qWaitForWindowExposed(&f.Window));

  // A mark set before the jump is gone afterwards: moving to another frame restores that frame's
  // state, with no marks.
  f.Mark({0});
  // Row 1 is the Load frame, so the click undoes both Sort and UpperCase.
  ClickRow(rows, 1);
  QCOMPARE(f.FrameIndex(), 1);
  QCOMPARE(f.Window.Lines(), (QStringList{"b", "a"}));
  QCOMPARE(f.Marks(), QList<qint32>());
  // Jumping neither records a frame nor drops later ones; with four frames kept, row 3 can still
  // be reached.
  QCOMPARE(f.Frames(), 4); // nothing recorded, nothing dropped
  QVERIFY(rows.topLevelItem(1)->font(1).bold());
  // Rows after the current frame are drawn in a colour different from the current row's.
  QVERIFY(rows.topLevelItem(3)->foreground(1) != rows.topLevelItem(1)->foreground(1));

  // Row 3 is the Sort frame, so this click redoes both steps: "b","a" becomes "B","A" and then
  // "A","B".
  ClickRow(rows, 3);
  QCOMPARE(f.FrameIndex(), 3);
  QCOMPARE(f.Window.Lines(), (QStringList{"A", "B"}));

  // Enter on the chosen row does the same as a click.
  rows.setFocus();
  // Row 2 is the UpperCase frame, so Enter leaves "B","A", the state before Sort.
  rows.setCurrentItem(rows.topLevelItem(2));
  QTest::keyClick(&rows, Qt::Key_Return);
  QCOMPARE(f.FrameIndex(), 2);
  QCOMPARE(f.Window.Lines(), (QStringList{"B", "A"}));
}

void TestHistoryPanel::followsTheCurrentTab() {
  TWindowFixture f;
  // A single Load gives two rows in the first tab: start and Load.
  f.Load({"x"});
  f.Window.Execute(QStringLiteral("History"));
  THistoryPanel &panel = THistoryPanel::Of(f.Window);
  QCOMPARE(panel.Rows()->topLevelItemCount(), 2);
  // The new tab has only its start frame, so the panel shows one row and its title names tab 2.
  f.Window.Execute(QStringLiteral("NewTab"));
  QCOMPARE(panel.Rows()->topLevelItemCount(), 1);
  QCOMPARE(panel.windowTitle(), QStringLiteral("History: Tab 2"));
  // Switching through the tab widget instead of a command still rebuilds the rows and the title
  // for tab 1.
  f.Window.TabSetMain()->setCurrentIndex(0);
  QCOMPARE(panel.Rows()->topLevelItemCount(), 2);
  QCOMPARE(panel.windowTitle(), QStringLiteral("History: Tab 1"));
}

void TestHistoryPanel::notesSurviveUndoAndCloning() {
  TWindowFixture f;
  f.Load({"a"});
  // Duplicate asks for the number of copies; the answer "3" becomes the replay argument
  // --copies=3.
  f.Questions.Answer(QStringLiteral("3"));
  f.Window.Execute(QStringLiteral("Duplicate"));
  // After Undo the Duplicate frame is a redo frame, and cloning copies it along with its note.
  f.Window.Execute(QStringLiteral("Undo"));
  f.Window.Execute(QStringLiteral("CloneTab"));
  const IUndoStack &clone = f.Current().UndoStack();
  // Three frames: start, Load and the undone Duplicate at index 2.
  QCOMPARE(clone.FrameCount(), 3);
  const TFrameNote note = clone.FrameNote(2);
  QCOMPARE(note.command, QStringLiteral("Duplicate"));
  QVERIFY(note.replay.has_value());
  QCOMPARE(note.replay->arguments, QStringList{"--copies=3"});
  // A new command drops the redo frame and its note with it.
  f.Window.Execute(QStringLiteral("Trim"));
  // Trim runs at the Load frame, so it replaces the redo frame at index 2 and that index now
  // carries Trim's note.
  QCOMPARE(f.Current().UndoStack().FrameNote(2).command, QStringLiteral("Trim"));
}

QTEST_MAIN(TestHistoryPanel)
#include "tst_historypanel.moc"
