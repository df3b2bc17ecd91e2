// SPDX-License-Identifier: MIT
// The command palette: every command of the table with its menu path and shortcut, fuzzy
// matching, and the keyboard: Ctrl+Shift+P, typing, arrows, Enter and Escape.
#include "mainwindow/palette.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Returns a pointer into aEntries to the first entry whose id equals aId, or nullptr when none
// matches. The pointer is only valid while the list it came from is alive and unmodified.
const Palette::TEntry *Entry(const QList<Palette::TEntry> &aEntries, const QString &aId) {
  for (const Palette::TEntry &entry : aEntries) {
    if (entry.id == aId)
      return &entry;
  }
  return nullptr;
}

// Collects the ids of the first aCount entries. The count is clamped to the list size because
// QList::first(n) requires n not to exceed size(), so a search with fewer matches than expected
// still gives a list to compare.
QStringList Ids(const QList<Palette::TEntry> &aEntries, qsizetype aCount) {
  QStringList ids;
  for (const Palette::TEntry &entry : aEntries.first(std::min(aCount, aEntries.size())))
    ids << entry.id;
  return ids;
}

} // namespace

class TestPalette : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void listsEveryCommandWithPathAndShortcut();
  void fuzzyMatching_data();
  void fuzzyMatching();
  void typingAndEnterRunLikeTheButton();
  void arrowsChooseAndEscapeCloses();
};

// Checks that the palette builds exactly one entry per command row. It also pins the caption, the
// menu path joined with " > ", and the shortcut for a few sample commands.
void TestPalette::listsEveryCommandWithPathAndShortcut() {
  TWindowFixture f;
  const QList<Palette::TEntry> entries = Palette::Entries(f.Window.Commands());
  QCOMPARE(entries.size(), qsizetype(f.Window.Commands().Rows().size()));
  const Palette::TEntry *undo = Entry(entries, QStringLiteral("Undo"));
  QVERIFY(undo != nullptr);
  QCOMPARE(undo->caption, QStringLiteral("Undo"));
  QCOMPARE(undo->path, QStringLiteral("Edit > Undo"));
  // The expected shortcut is converted to native text, the same form the entry holds, so the
  // comparison holds on any platform's key naming.
  QCOMPARE(undo->shortcut,
           QKeySequence(QStringLiteral("Ctrl+Z")).toString(QKeySequence::NativeText));
  const Palette::TEntry *trim = Entry(entries, QStringLiteral("Trim"));
  // A command nested several menus deep carries its full path, and a command without a key binding
  // has an empty shortcut.
  QCOMPARE(trim->path, QStringLiteral("Action > Actions > Crop > Trim"));
  QCOMPARE(trim->shortcut, QString());
  // This command is expected to show the path "Button panel" and the caption "FixLShave" rather
  // than its id.
  const Palette::TEntry *shave = Entry(entries, QStringLiteral("FixedLeftShave"));
  QCOMPARE(shave->caption, QStringLiteral("FixLShave"));
  QCOMPARE(shave->path, QStringLiteral("Button panel"));
  const Palette::TEntry *close = Entry(entries, QStringLiteral("CloseTab"));
  // Only the presence of a shortcut is checked here, not its exact text.
  QVERIFY(!close->shortcut.isEmpty());
}

// Each row gives a search pattern and the ids expected at the head of the ranked matches. Only
// that many leading ids are compared, so lower-ranked matches may vary.
void TestPalette::fuzzyMatching_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QStringList>("first");

  QTest::newRow("exact caption first") << "redo" << QStringList{"Redo"};
  // The pattern's letters must appear in order, but letters between them may be skipped.
  QTest::newRow("letters left out") << "uppr" << QStringList{"UpperCase"};
  QTest::newRow("word starts") << "kam" << QStringList{"KeepAllMultiples"};
  // Both letters of "dl" start words in DeleteLines, and that entry is expected to rank first.
  QTest::newRow("word starts before letters inside words") << "dl" << QStringList{"DeleteLines"};
  QTest::newRow("letter case and blanks ignored") << "UN DO" << QStringList{"Undo"};
  // The pattern matches the menu path "Action > Actions > Crop > Trim" once blanks and case are
  // ignored.
  QTest::newRow("by menu path alone") << "crop>trim" << QStringList{"Trim"};
  // An empty expected list means no entry may match at all, which the test checks separately.
  QTest::newRow("no match") << "qqqzz" << QStringList{};
}

void TestPalette::fuzzyMatching() {
  QFETCH(QString, pattern);
  QFETCH(QStringList, first);
  TWindowFixture f;
  const QList<Palette::TEntry> matches =
      Palette::Matches(Palette::Entries(f.Window.Commands()), pattern);
  // For the no-match row both sides are empty lists, so this comparison alone cannot fail; the
  // emptiness check below covers that row.
  QCOMPARE(Ids(matches, first.size()), first);
  if (first.isEmpty())
    QVERIFY(matches.isEmpty());
  // Score returns -1 when the pattern's letters cannot be found in order: in "ba" there is no "b"
  // after the "a".
  QCOMPARE(Palette::Score(QStringLiteral("ab"), QStringLiteral("ba")), -1);
  // A run of consecutive letters at the start of a caption is expected to score above the same
  // letters spread over two word starts.
  QVERIFY(Palette::Score(QStringLiteral("tr"), QStringLiteral("Trim")) >
          Palette::Score(QStringLiteral("tr"), QStringLiteral("Toggle Ruler")));
}

// Drives the palette from the keyboard. The shortcut opens it with focus in the field and every
// command listed; typing filters the list, and Enter runs the current match and hides the palette.
void TestPalette::typingAndEnterRunLikeTheButton() {
  TWindowFixture f;
  f.Load({"abc", "def"});
  f.Mark({1});
  f.Window.activateWindow();
  // The shortcut is delivered to the window only when it is active, so the test waits for
  // activation before sending keys.
  QVERIFY(QTest::qWaitForWindowActive(&f.Window));
  QTest::keyClick(&f.Window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  TCommandPalette &palette = TCommandPalette::Of(f.Window);
  QVERIFY(palette.isVisible());
  QCOMPARE(QApplication::focusWidget(), palette.Field());
  // With an empty field the list holds one item per command row.
  QCOMPARE(palette.List()->topLevelItemCount(), qsizetype(f.Window.Commands().Rows().size()));

  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("uppr"));
  // Items show the caption with its blank, while the command id has none; the best match becomes
  // the current item.
  QCOMPARE(palette.List()->currentItem()->text(0), QStringLiteral("Upper Case"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QVERIFY(!palette.isVisible());
  // As the button does: on the marked line, one frame, stored for Repeat Last Action.
  QCOMPARE(f.Window.Lines(), (QStringList{"abc", "DEF"}));
  QCOMPARE(f.Frames(), 3);
  QCOMPARE(f.Window.LastAction(), QStringLiteral("UpperCase"));

  // A command with a prompt asks it as from its button.
  f.Window.Execute(QStringLiteral("CommandPalette"));
  QCOMPARE(palette.Field()->text(), QString());
  QTest::keyClicks(palette.Field(), QStringLiteral("prefix"));
  // The answer is queued before Enter because the prompt is asked while the command runs.
  f.Questions.Answer(QStringLiteral("> "));
  // The keypad Enter key runs the current match just as Return does.
  QTest::keyClick(palette.Field(), Qt::Key_Enter);
  QCOMPARE(f.Questions.Last().text, QStringLiteral("Prefix: "));
  QCOMPARE(f.Window.Lines(), (QStringList{"abc", "> DEF"}));
}

// Escape closes the palette without running anything. Up and Down move the current item while
// focus stays in the field.
void TestPalette::arrowsChooseAndEscapeCloses() {
  TWindowFixture f;
  f.Load({"b", "a"});
  f.Window.Execute(QStringLiteral("CommandPalette"));
  TCommandPalette &palette = TCommandPalette::Of(f.Window);
  QTest::keyClicks(palette.Field(), QStringLiteral("sort"));
  QCOMPARE(palette.List()->currentItem()->text(0), QStringLiteral("Sort"));
  QTest::keyClick(palette.Field(), Qt::Key_Escape);
  QVERIFY(!palette.isVisible());
  // The lines are unchanged, which shows that Sort did not run when Escape was pressed.
  QCOMPARE(f.Window.Lines(), (QStringList{"b", "a"}));

  f.Window.Execute(QStringLiteral("CommandPalette"));
  QTest::keyClicks(palette.Field(), QStringLiteral("rev"));
  // The id of the second match is read from the item's user data before moving, so the test does
  // not depend on which command ranks second.
  const QString second = palette.List()->topLevelItem(1)->data(0, Qt::UserRole).toString();
  QTest::keyClick(palette.Field(), Qt::Key_Down);
  QCOMPARE(palette.List()->currentItem()->data(0, Qt::UserRole).toString(), second);
  QTest::keyClick(palette.Field(), Qt::Key_Up);
  // Up returns to the first match. Running Reverse on {"b", "a"} then gives {"a", "b"}.
  QCOMPARE(palette.List()->currentItem()->text(0), QStringLiteral("Reverse"));
  QTest::keyClick(palette.Field(), Qt::Key_Return);
  QCOMPARE(f.Window.Lines(), (QStringList{"a", "b"}));
}

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
