// SPDX-License-Identifier: MIT
// The tab commands and the key table.
#include "windowfixture.h"

#include <QPushButton>
#include <QScrollBar>

// Lets TTabKey be a QTest data column and be read with QFETCH in keyTable.
Q_DECLARE_METATYPE(TTabKey)

class TestTabs : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void startUp();
  void newTabAndNew();
  void cloneNamesAndHistories();
  void closeOnlyTab();
  void closeMiddleAndLastTab();
  void moveThenClose();
  void moveAtTheEnds();
  void renameTab();
  void clearTabThenUndo();
  void keyTable_data();
  void keyTable();
  void keysThroughButtons();
  void marksStayAcrossTabSwitch();
};

namespace {

// The ids are ASCII literals, so reading them as Latin-1 keeps them unchanged.
void Run(TWindowFixture &f, const char *id) {
  f.Window.Execute(QString::fromLatin1(id));
}

/// Three tabs 'Tab 1'..'Tab 3', each holding its own name as its one line.
void ThreeTabs(TWindowFixture &f) {
  f.Load({"Tab 1"});
  Run(f, "NewTab");
  f.Load({"Tab 2"});
  Run(f, "NewTab");
  f.Load({"Tab 3"});
}

// Moves only the tab bar. The tests then check that the view follows the bar's current index.
void Select(TWindowFixture &f, int position) {
  f.Window.TabSetMain()->setCurrentIndex(position);
}

} // namespace

// A fresh window has one tab named Tab 1 and a single frame. Its title holds the [*] placeholder
// while the window is not modified, and both scroll bars have a maximum of 0.
void TestTabs::startUp() {
  TWindowFixture f;
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1"}));
  QCOMPARE(f.Window.Tabs().TabCounter(), 1);
  QCOMPARE(f.Frames(), 1);
  QCOMPARE(f.Window.windowTitle(), QStringLiteral("Strandmill v0.09[*]"));
  QVERIFY(!f.Window.isWindowModified());
  QCOMPARE(f.Window.VScroll()->maximum(), 0);
  QCOMPARE(f.Window.HScroll()->maximum(), 0);
  QCOMPARE(f.Window.LastAction(), QString());
  QVERIFY(!f.Window.Modified());
  QVERIFY(f.TabsConsistent());
}

// NewTab adds an empty tab with one frame and selects it. New also opens a tab, but with two
// frames and index 1, and clears Modified; the first tab still holds "one".
void TestTabs::newTabAndNew() {
  TWindowFixture f;
  f.Load({"one"});
  Run(f, "NewTab");
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1", "Tab 2"}));
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 1);
  QCOMPARE(f.Frames(), 1);
  QVERIFY(f.Window.Lines().isEmpty());
  QVERIFY(f.TabsConsistent());

  f.Window.MarkModified();
  Run(f, "New");
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1", "Tab 2", "Tab 3"}));
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 2);
  QCOMPARE(f.Frames(), 2);
  QCOMPARE(f.FrameIndex(), 1);
  QVERIFY(!f.Window.Modified());
  QVERIFY(f.TabsConsistent());
  QCOMPARE(f.Window.LastAction(), QString());
  QCOMPARE(f.Window.TabStates().Items(0)->Lines(), QStringList({"one"}));
}

// Clone names take the tab counter's next number: two clones give Copy (2) and Copy (3), and the
// next NewTab gives Tab 4. Undo in the clone reaches the source's earlier frame.
void TestTabs::cloneNamesAndHistories() {
  TWindowFixture f;
  f.Load({"a"});
  f.Load({"b"});
  Run(f, "CloneTab");
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1", "Tab 1 - Copy (2)"}));
  QCOMPARE(f.Window.Lines(), QStringList({"b"}));
  QCOMPARE(f.Frames(), 3);
  Run(f, "CloneTab");
  QCOMPARE(f.TabTexts().constLast(), QStringLiteral("Tab 1 - Copy (3)"));
  QCOMPARE(f.Window.Tabs().TabCounter(), 3);

  // The clone's history reaches the source's frames; its commands leave the source alone.
  Run(f, "Undo");
  QCOMPARE(f.Window.Lines(), QStringList({"a"}));
  Run(f, "UpperCase");
  QCOMPARE(f.Window.TabStates().Items(0)->Lines(), QStringList({"b"}));
  QCOMPARE(f.Window.TabStates().Items(0)->UndoStack().FrameCount(), 3);

  Run(f, "NewTab");
  QCOMPARE(f.TabTexts().constLast(), QStringLiteral("Tab 4"));
  QVERIFY(f.TabsConsistent());
}

// Closing the only tab puts a fresh empty tab in its place, asks no question, and keeps counting:
// the new tab is Tab 2.
void TestTabs::closeOnlyTab() {
  TWindowFixture f;
  f.Load({"x"});
  Run(f, "CloseTab");
  QCOMPARE(f.TabTexts(), QStringList({"Tab 2"}));
  QCOMPARE(f.Frames(), 1);
  QVERIFY(f.Window.Lines().isEmpty());
  QVERIFY(f.TabsConsistent());
  QVERIFY(f.Questions.Asked().isEmpty());
}

// Closing the middle tab selects the tab that moves into its position. The current state's
// TabIndex follows that position.
void TestTabs::closeMiddleAndLastTab() {
  TWindowFixture f;
  ThreeTabs(f);
  Select(f, 1);
  QCOMPARE(f.Window.Lines(), QStringList({"Tab 2"}));
  Run(f, "CloseTab");
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1", "Tab 3"}));
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 1);
  QCOMPARE(f.Window.Lines(), QStringList({"Tab 3"}));
  QCOMPARE(f.Current().TabIndex(), 1);
  QVERIFY(f.TabsConsistent());

  Run(f, "CloseTab"); // the last tab: the new last one is shown
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1"}));
  QCOMPARE(f.Window.Lines(), QStringList({"Tab 1"}));
  QVERIFY(f.TabsConsistent());
}

// After two left moves Tab 3 is at position 0, but TabStates still has it at index 2. So moves
// reorder only the bar, and the checks map bar positions to states.
void TestTabs::moveThenClose() {
  TWindowFixture f;
  ThreeTabs(f);
  Run(f, "MoveTabLeft");
  Run(f, "MoveTabLeft");
  QCOMPARE(f.TabTexts(), QStringList({"Tab 3", "Tab 1", "Tab 2"}));
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 0);
  QCOMPARE(f.Window.Lines(), QStringList({"Tab 3"}));
  QCOMPARE(f.Window.TabStates().Items(2)->TabName(), QStringLiteral("Tab 3")); // order kept
  QVERIFY(f.TabsConsistent());
  Run(f, "CloseTab");
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1", "Tab 2"}));
  QCOMPARE(f.Window.Lines(), QStringList({"Tab 1"}));
  QVERIFY(f.TabsConsistent());
  Run(f, "MoveTabRight");
  QCOMPARE(f.TabTexts(), QStringList({"Tab 2", "Tab 1"}));
  QCOMPARE(f.Window.Lines(), QStringList({"Tab 1"}));
  QVERIFY(f.TabsConsistent());
}

// Moving right from the last position and left from the first do nothing; the order and the
// selection stay.
void TestTabs::moveAtTheEnds() {
  TWindowFixture f;
  ThreeTabs(f);
  Run(f, "MoveTabRight");
  Select(f, 0);
  Run(f, "MoveTabLeft");
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1", "Tab 2", "Tab 3"}));
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 0);
  QVERIFY(f.TabsConsistent());
}

// Cancel leaves the name as it is, and the prompt shows the current name as both text and initial
// value. The & stays literal, and an empty name is accepted, so its clone is named " - Copy (2)".
void TestTabs::renameTab() {
  TWindowFixture f;
  f.Questions.Cancel();
  Run(f, "RenameTab");
  QCOMPARE(f.Questions.Last().title, QStringLiteral("Rename Tab"));
  QCOMPARE(f.Questions.Last().text, QStringLiteral("Please enter the new name for tab (Tab 1):"));
  QCOMPARE(f.Questions.Last().initial, QStringLiteral("Tab 1"));
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1"}));

  f.Questions.Answer(QStringLiteral("R&D"));
  Run(f, "RenameTab");
  QCOMPARE(f.TabTexts(), QStringList({"R&D"}));
  QVERIFY(f.TabsConsistent());

  f.Questions.Answer(QString());
  Run(f, "RenameTab");
  QCOMPARE(f.TabTexts(), QStringList({""}));
  Run(f, "CloneTab");
  QCOMPARE(f.TabTexts(), QStringList({"", " - Copy (2)"}));
  QCOMPARE(f.Questions.Unanswered(), 0);
}

// ClearTab leaves a single empty frame, so Undo finds nothing to go back to.
void TestTabs::clearTabThenUndo() {
  TWindowFixture f;
  f.Load({"a"});
  f.Load({"b"});
  Run(f, "ClearTab");
  QVERIFY(f.Window.Lines().isEmpty());
  QCOMPARE(f.Frames(), 1);
  Run(f, "Undo");
  QVERIFY(f.Window.Lines().isEmpty());
  QCOMPARE(f.Frames(), 1);
}

// Ctrl+Tab, Ctrl+Shift+Tab and plain or keypad arrows are Swallow. Plain PageUp and a letter are
// None, so they pass on.
void TestTabs::keyTable_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<TTabKey>("action");
  const auto none = Qt::KeyboardModifiers();
  const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
  const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
  const auto ctrlShift = Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
  QTest::newRow("ctrl+pgup") << int(Qt::Key_PageUp) << ctrl << TTabKey::Previous;
  QTest::newRow("ctrl+shift+pgup") << int(Qt::Key_PageUp) << ctrlShift << TTabKey::Previous;
  QTest::newRow("pgup") << int(Qt::Key_PageUp) << none << TTabKey::None;
  QTest::newRow("ctrl+pgdn") << int(Qt::Key_PageDown) << ctrl << TTabKey::Next;
  QTest::newRow("tab") << int(Qt::Key_Tab) << none << TTabKey::Next;
  QTest::newRow("shift+tab") << int(Qt::Key_Tab) << shift << TTabKey::Previous;
  QTest::newRow("backtab") << int(Qt::Key_Backtab) << shift << TTabKey::Previous;
  QTest::newRow("ctrl+shift+tab") << int(Qt::Key_Backtab) << ctrlShift << TTabKey::Swallow;
  QTest::newRow("ctrl+tab") << int(Qt::Key_Tab) << ctrl << TTabKey::Swallow;
  QTest::newRow("ctrl+left") << int(Qt::Key_Left) << ctrl << TTabKey::MoveLeft;
  QTest::newRow("ctrl+right") << int(Qt::Key_Right) << ctrl << TTabKey::MoveRight;
  QTest::newRow("left") << int(Qt::Key_Left) << none << TTabKey::Swallow;
  QTest::newRow("keypad right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                << TTabKey::Swallow;
  QTest::newRow("down") << int(Qt::Key_Down) << none << TTabKey::Swallow;
  QTest::newRow("shift+f2") << int(Qt::Key_F2) << shift << TTabKey::Rename;
  QTest::newRow("f3") << int(Qt::Key_F3) << none << TTabKey::SourceMessage;
  QTest::newRow("letter") << int(Qt::Key_A) << none << TTabKey::None;
}

// Checks the key table as a function of the key and its modifiers alone, without a window.
void TestTabs::keyTable() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(TTabKey, action);
  QCOMPARE(TabKeyAction(key, modifiers), action);
}

// Sends keys to a focused panel button, which needs an active window. Tab does not wrap past the
// last tab and Backtab does not wrap past the first; Ctrl+W and Ctrl+F4 close the selected tab.
void TestTabs::keysThroughButtons() {
  TWindowFixture f;
  ThreeTabs(f);
  QPushButton *button = f.Window.PanelButton(12, 0); // "Trim"
  f.Window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f.Window));
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Tab); // on the last tab: nothing
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 2);
  QTest::keyClick(button, Qt::Key_PageUp, Qt::ControlModifier);
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 1);
  QCOMPARE(f.Window.Lines(), QStringList({"Tab 2"}));
  QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier); // on the first tab: nothing
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 0);
  QTest::keyClick(button, Qt::Key_Tab);
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 1);
  QTest::keyClick(button, Qt::Key_Right, Qt::ControlModifier);
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1", "Tab 3", "Tab 2"}));
  QCOMPARE(f.Window.Lines(), QStringList({"Tab 2"}));
  QTest::keyClick(button, Qt::Key_Left); // plain arrows do nothing, the focus stays
  QTest::keyClick(button, Qt::Key_Down);
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 2);
  QVERIFY(button->hasFocus());
  QTest::keyClick(button, Qt::Key_F3);
  QCOMPARE(f.Questions.Messages(), QStringList({kSourceMessage}));
  QVERIFY(f.TabsConsistent());
  QTest::keyClick(button, Qt::Key_W, Qt::ControlModifier); // closes the selected tab
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1", "Tab 3"}));
  QTest::keyClick(button, Qt::Key_F4, Qt::ControlModifier);
  QCOMPARE(f.TabTexts(), QStringList({"Tab 1"}));
  QVERIFY(f.TabsConsistent());
}

void TestTabs::marksStayAcrossTabSwitch() {
  TWindowFixture f;
  f.Load({"a", "b", "c"});
  Run(f, "NewTab");
  f.Load({" x", " y", " z"});
  f.Mark({1});
  Select(f, 0);
  QCOMPARE(f.Marks(), QList<qint32>({1}));
  Select(f, 1);
  Run(f, "Trim");
  QCOMPARE(f.Window.Lines(), QStringList({" x", "y", " z"}));
  QCOMPARE(f.Window.TabStates().Items(0)->Lines(), QStringList({"a", "b", "c"}));
}

QTEST_MAIN(TestTabs)
#include "tst_tabs.moc"
