// SPDX-License-Identifier: MIT
// The command table against the designed controls: every button and menu item runs exactly one
// command, and the trees and the context menu are built from the same rows.
#include "common/error.h"
#include "mainwindow/commandlayout.h"
#include "mainwindow/recentfiles.h"
#include "windowfixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>

// Each private slot is a QtTest function run in declaration order; a slot ending in _data only
// adds rows, and the slot of the same name without that suffix runs once per row, reading the
// columns with QFETCH.
class TestCommandTable : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Test mode makes QStandardPaths return test-only locations, so anything written through it
  // while these functions run stays out of the user's own folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void everyControlHasOneCommand();
  void everyPlaceIsALayoutSlot();
  void everyWiringRunsItsCommandOnce();
  void menusInDesignedOrder();
  void shortcuts_data();
  void shortcuts();
  void radioAndCheckItems();
  void tableRejectsDoubleWiring();
  void repeatRules_data();
  void repeatRules();
};

// Walks the button grid cell by cell. An inert caption must map to no command, and every other
// caption must be new and must map to one through ByButton. Afterwards every menu path of the
// layout must resolve through ByPlace.
void TestCommandTable::everyControlHasOneCommand() {
  const TCommandTable table = BuildCommandTable();
  QStringList captions;
  for (int row = 0; row < CommandLayout::kPanelRows; ++row) {
    for (int column = 0; column < CommandLayout::kPanelColumns; ++column) {
      const QString caption = CommandLayout::PanelCaption(row, column);
      // Inert captions skip the duplicate check and are never added to captions, so several cells
      // may share one and none of them counts toward the total below.
      if (CommandLayout::IsInertButton(caption)) {
        QVERIFY2(table.ByButton(caption) == nullptr, qPrintable(caption));
        continue;
      }
      QVERIFY2(!captions.contains(caption), qPrintable(caption));
      captions << caption;
      QVERIFY2(table.ByButton(caption) != nullptr, qPrintable(caption));
    }
  }
  // The grid must hold 26 * 3 - 6 = 72 distinct non-inert captions; adding or removing a button,
  // or making one inert, changes this number.
  QCOMPARE(captions.size(), 26 * 3 - 6);
  for (const QString &path : CommandLayout::AllMenuPaths())
    QVERIFY2(table.ByPlace(path) != nullptr, qPrintable(path));
}

// Checks each table row against the layout. Ids are unique, each place names a layout path that
// occurs exactly once, and tree places carry no shortcut. A button caption must exist in the grid,
// and a row must be reachable by at least one place or button.
void TestCommandTable::everyPlaceIsALayoutSlot() {
  const TCommandTable table = BuildCommandTable();
  const QStringList paths = CommandLayout::AllMenuPaths();
  QSet<QString> ids;
  for (const TCommand &row : table.Rows()) {
    QVERIFY2(!ids.contains(row.id), qPrintable(row.id));
    ids.insert(row.id);
    for (const TMenuPlace &place : row.places) {
      // A count of exactly one proves both that the path exists and that the layout does not list
      // it twice.
      QVERIFY2(paths.count(place.path) == 1, qPrintable(place.path));
      // Places under the Actions and Tools trees must have no shortcut; the shortcuts data below
      // expects the empty string for a tree copy of Undo even though Edit/Undo has Ctrl+Z.
      if (place.path.startsWith(QLatin1String("Actions/")) ||
          place.path.startsWith(QLatin1String("Tools/")))
        QVERIFY2(place.shortcut.isEmpty(), qPrintable(place.path));
    }
    // "[ X ]" is the caption of the close-tab button, which sits outside the grid and is clicked
    // on its own in everyWiringRunsItsCommandOnce, so it is not searched for.
    if (!row.button.isEmpty() && row.button != QLatin1String("[ X ]")) {
      bool found = false;
      for (int r = 0; r < CommandLayout::kPanelRows; ++r) {
        for (int c = 0; c < CommandLayout::kPanelColumns; ++c)
          found = found || CommandLayout::PanelCaption(r, c) == row.button;
      }
      QVERIFY2(found, qPrintable(row.button));
    }
    // A row with neither a place nor a button could never be run from any control.
    QVERIFY2(!row.places.isEmpty() || !row.button.isEmpty(), qPrintable(row.id));
  }
}

// Clicks every grid button and the close-tab button, then triggers every menu action. For each one
// it checks, through the CommandStarted signal, that the control's own command starts first and
// only once.
void TestCommandTable::everyWiringRunsItsCommandOnce() {
  // Every item is enabled: Clear Recent Files is when there is a list to clear.
  RecentFiles::Add(QDir::temp().filePath(QStringLiteral("recent.txt")));
  TWindowFixture f;
  // Each emission is recorded as a list of arguments whose first element is the command id.
  QSignalSpy started(&f.Window, &TfrmMain::CommandStarted);
  // The control's own command starts first and exactly once (Repeat may start another one).
  const auto expectOnce = [&](const QString &id, const QString &where) {
    qsizetype runs = 0;
    for (const QList<QVariant> &arguments : std::as_const(started))
      runs += arguments.first().toString() == id ? 1 : 0;
    // The emptiness check keeps first() from being called on an empty spy.
    const bool ok = !started.isEmpty() && started.first().first().toString() == id && runs == 1;
    started.clear();
    if (!ok)
      qWarning("%s does not run %s once", qPrintable(where), qPrintable(id));
    return ok;
  };
  for (int row = 0; row < CommandLayout::kPanelRows; ++row) {
    for (int column = 0; column < CommandLayout::kPanelColumns; ++column) {
      QPushButton *button = f.Window.PanelButton(row, column);
      QVERIFY(button != nullptr);
      // The button's text must equal the layout caption, since the command is looked up by that
      // text.
      QCOMPARE(button->text(), CommandLayout::PanelCaption(row, column));
      button->click();
      const TCommand *command = f.Window.Commands().ByButton(button->text());
      // No command means an inert caption, and clicking it must start nothing.
      if (command == nullptr)
        QVERIFY2(started.isEmpty(), qPrintable(button->text()));
      else
        QVERIFY(expectOnce(command->id, button->text()));
    }
  }
  f.Window.CloseTabButton()->click();
  QVERIFY(expectOnce(QStringLiteral("CloseTab"), QStringLiteral("[ X ]")));

  // Every menu item: the main menu, its two tree copies and the context menu's trees.
  int items = 0;
  // MenuActions keys are place paths, and the tree copies carry an extra Action/ or Context/ root
  // that is stripped to match the table. For example, "Context/Actions/Crop/Trim" becomes
  // "Actions/Crop/Trim". "Action/Repeat Last Action" stays as it is, because "Repeat" begins with
  // neither "Actions/" nor "Tools/".
  for (auto it = f.Window.MenuActions().cbegin(); it != f.Window.MenuActions().cend(); ++it) {
    QString place = it.key();
    for (const char *root : {"Action/", "Context/"}) {
      const QString prefix = QString::fromLatin1(root);
      if (place.startsWith(prefix + "Actions/") || place.startsWith(prefix + "Tools/"))
        place = place.mid(prefix.size());
    }
    const TCommand *command = f.Window.Commands().ByPlace(place);
    QVERIFY2(command != nullptr, qPrintable(it.key()));
    it.value()->trigger();
    QVERIFY(expectOnce(command->id, it.key()));
    ++items;
  }
  // The expected total counts every layout path once, plus each leaf of the Actions and Tools
  // trees once more.
  const qsizetype treeItems = CommandLayout::LeafPaths(CommandLayout::ActionsTree()).size() +
                              CommandLayout::LeafPaths(CommandLayout::ToolsTree()).size();
  QCOMPARE(items, CommandLayout::AllMenuPaths().size() + treeItems);
  // These two lookups use the full keys, confirming that both roots exist as spelled.
  QVERIFY(f.Window.MenuAction("Context/Actions/Crop/Trim") != nullptr);
  QVERIFY(f.Window.MenuAction("Action/Tools/Line Count") != nullptr);
}

// Compares the menu bar titles, the Edit and File menus and the context menu's top level with
// fixed lists. Titles keep their ampersand mnemonics, and separators are written as "-".
void TestCommandTable::menusInDesignedOrder() {
  TWindowFixture f;
  QStringList titles;
  for (QAction *action : f.Window.menuBar()->actions())
    titles << action->text();
  QCOMPARE(titles, QStringList({"&File", "&Edit", "Tab", "&View", "Options", "Source", "Action",
                                "Filter", "&Help"}));
  QStringList edit;
  // Index 1 is the Edit menu and index 0 the File menu only because the title order was just
  // checked.
  for (QAction *action : f.Window.menuBar()->actions().at(1)->menu()->actions())
    edit << (action->isSeparator() ? QStringLiteral("-") : action->text());
  QCOMPARE(edit,
           QStringList({"Undo", "Redo", "Truncate Redo Stack", "TruncateUndoStack", "-", "Copy",
                        "Cut", "Paste", "Delete", "-", "Mark All", "Unmark All", "-",
                        "Go to Line...", "Find...", "Find Next", "-", "Copy as Command Line"}));
  QStringList file;
  for (QAction *action : f.Window.menuBar()->actions().at(0)->menu()->actions())
    file << (action->isSeparator() ? QStringLiteral("-") : action->text());
  QCOMPARE(file,
           QStringList({"&New", "&Open", "Recent &Files", "&Save", "Save &As...", "-", "E&xit"}));
  QStringList context;
  for (QAction *action : f.Window.ContextMenu()->actions())
    context << action->text();
  QCOMPARE(context, QStringList({"Actions", "Tools"}));
}

// Each row pairs a menu key with its expected shortcut text, and an empty string means no
// shortcut. New Tab has Ctrl+N while File/New has none, and a tree copy of Undo has none though
// Edit/Undo has Ctrl+Z.
void TestCommandTable::shortcuts_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("shortcut");
  QTest::newRow("undo") << "&Edit/Undo"
                        << "Ctrl+Z";
  QTest::newRow("redo") << "&Edit/Redo"
                        << "Ctrl+Alt+Z";
  QTest::newRow("unmark all") << "&Edit/Unmark All"
                              << "Ctrl+Alt+A";
  QTest::newRow("new on tab menu") << "Tab/New Tab"
                                   << "Ctrl+N";
  QTest::newRow("new on file menu") << "&File/&New"
                                    << "";
  QTest::newRow("close tab") << "Tab/Close Tab"
                             << "Ctrl+F4";
  QTest::newRow("clone tab") << "Tab/Clone Tab"
                             << "F4";
  QTest::newRow("repeat") << "Action/Repeat Last Action"
                          << "Ctrl+R";
  QTest::newRow("about") << "&Help/&About"
                         << "F1";
  QTest::newRow("command palette") << "&View/Command Palette..."
                                   << "Ctrl+Shift+P";
  QTest::newRow("go to line") << "&Edit/Go to Line..."
                              << "Ctrl+G";
  QTest::newRow("find") << "&Edit/Find..."
                        << "Ctrl+Shift+F";
  QTest::newRow("find next") << "&Edit/Find Next"
                             << "F5";
  QTest::newRow("tree item") << "Action/Actions/Action History/Undo"
                             << "";
}

void TestCommandTable::shortcuts() {
  QFETCH(QString, path);
  QFETCH(QString, shortcut);
  TWindowFixture f;
  QAction *action = f.Window.MenuAction(path);
  QVERIFY(action != nullptr);
  // PortableText gives names such as "Ctrl+Z" that do not depend on the platform's native key
  // names, and an empty key sequence gives the empty string.
  QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
}

// The two Source items share one action group, with Obtain from Clipboard checked at the start;
// Filter/Active is checkable but starts unchecked.
void TestCommandTable::radioAndCheckItems() {
  TWindowFixture f;
  QAction *clipboard = f.Window.MenuAction("Source/Obtain from Clipboard");
  QAction *editor = f.Window.MenuAction("Source/Obtain from Editor");
  QVERIFY(clipboard->isChecked() && clipboard->actionGroup() != nullptr);
  QVERIFY(!editor->isChecked() && editor->actionGroup() == clipboard->actionGroup());
  QAction *active = f.Window.MenuAction("Filter/Active");
  QVERIFY(active->isCheckable() && !active->isChecked());
}

// Add throws TError for a second row with the same id, the same place path or the same button
// caption, and the first row stays the only one.
void TestCommandTable::tableRejectsDoubleWiring() {
  TCommandTable table;
  table.Add(TCommand{.id = "A", .button = "Trim", .places = {{"Actions/Crop/Trim"}}});
  QCOMPARE(table.Rows().size(), size_t(1));
  QVERIFY_THROWS_EXCEPTION(TError, table.Add(TCommand{.id = "A"}));
  QVERIFY_THROWS_EXCEPTION(TError,
                           table.Add(TCommand{.id = "B", .places = {{"Actions/Crop/Trim"}}}));
  QVERIFY_THROWS_EXCEPTION(TError, table.Add(TCommand{.id = "C", .button = "Trim"}));
}

// Pairs each command id with whether running it must make it the stored last action.
void TestCommandTable::repeatRules_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<bool>("repeat");
  const QList<std::pair<const char *, bool>> rows = {
      {"Trim", true},          {"RTrim", true},
      {"LTrim", true},         {"LShave", true},
      {"RShave", true},        {"Compact", true},
      {"SingleSpace", true},   {"DoubleSpace", true},
      {"HalfSpace", true},     {"NoSpace", true},
      {"DoubleTab", true},     {"HalfTab", true},
      {"Indent", true},        {"Undent", true},
      {"Ruler", true},         {"Sort", true},
      {"Reverse", true},       {"Swap", true},
      {"NoDupes", true},       {"KeepUnique", true},
      {"KeepMultiples", true}, {"KeepAllMultiples", true},
      {"UpperCase", true},     {"LowerCase", true},
      {"ToggleCase", true},    {"MixedCase", true},
      {"Delete", false},       {"New", false},
      {"Undo", false},         {"LineCount", false},
      {"CloneTab", false},
  };
  // Each row is named after its id.
  for (const auto &[id, repeat] : rows)
    QTest::newRow(id) << QString::fromLatin1(id) << repeat;
}

/// Running a command makes it the one Repeat Last Action runs exactly when its rule says so.
void TestCommandTable::repeatRules() {
  QFETCH(QString, id);
  QFETCH(bool, repeat);
  TWindowFixture f;
  // A non-empty document gives each command lines to run on.
  f.Load({" b ", "a", "a"});
  // "Before" is a sentinel. A command whose rule says no must leave it in place, and one whose
  // rule says yes must replace it with its own id.
  f.Window.StoreLastAction(QStringLiteral("Before"));
  f.Window.Execute(id);
  QCOMPARE(f.Window.LastAction(), repeat ? id : QStringLiteral("Before"));
}

// QTEST_MAIN supplies main, which creates the application object and runs every slot; the moc
// include is needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
