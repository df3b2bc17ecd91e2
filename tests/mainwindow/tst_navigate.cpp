// SPDX-License-Identifier: MIT
// Getting around a large document: Go to Line, Find and Find Next, the page keys, and the
// status bar's lines, marked range, encoding and line break.
#include "mainwindow/documentstatus.h"
#include "mainwindow/navigation.h"
#include "windowfixture.h"

#include <QScrollBar>
#include <QtTest>

namespace {

// One million lines: big enough that Go to Line and Find must handle six-digit line numbers and
// the status texts need grouping commas.
constexpr qint32 kLarge = 1'000'000;

/// kLarge lines "row <i>", except "NEEDLE" at 10 and "a needle here" at 700,000.
QStringList LargeDocument() {
  QStringList lines;
  // Reserving up front avoids regrowing the list a million times while it fills.
  lines.reserve(kLarge);
  for (qint32 i = 0; i < kLarge; ++i)
    lines.append(QStringLiteral("row ") + QString::number(i));
  // Indices are zero-based. No "row <i>" line contains "needle", so a search that ignores case
  // matches only these two lines.
  lines[10] = QStringLiteral("NEEDLE");
  lines[700'000] = QStringLiteral("a needle here");
  return lines;
}

qint32 TopLine(const TWindowFixture &f) {
  return f.Window.ListBox().RowIndex();
}

} // namespace

class TestNavigate : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The document is built once and shared by every test that loads it, rather than rebuilt each
  // time.
  void initTestCase() { fLarge = LargeDocument(); }
  void goToLineAndFindOnALargeDocument();
  void findRefusalsAndMisses();
  void pageKeys_data();
  void pageKeys();
  void scrolledRowStaysInTheDocument_data();
  void scrolledRowStaysInTheDocument();
  void statusTexts_data();
  void statusTexts();
  void statusFollowsMarksAndTabs();

private:
  QStringList fLarge;
};

void TestNavigate::goToLineAndFindOnALargeDocument() {
  TWindowFixture f;
  f.Load(fLarge);
  // The frame count taken before any navigation lets the end of the test show that nothing was
  // added to the history.
  const qint32 frames = f.Frames();

  // The answer is queued before Execute, so the prompt that the command opens takes it.
  f.Questions.Answer(700'000);
  f.Window.Execute(QStringLiteral("GoToLine"));
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("number"));
  QCOMPARE(f.Questions.Last().title, QStringLiteral("Go to Line"));
  QCOMPARE(f.Questions.Last().text, QStringLiteral("Line number (1 - 1,000,000):"));
  QCOMPARE(f.Questions.Last().initial, QStringLiteral("1"));
  QCOMPARE(TopLine(f), 699'999);
  QCOMPARE(f.Window.VScroll()->value(), 699'999);
  // Out of range: the prompt refuses it and nothing moves.
  f.Questions.Answer(1'000'001);
  f.Window.Execute(QStringLiteral("GoToLine"));
  QCOMPARE(TopLine(f), 699'999);
  QCOMPARE(f.Questions.Messages(),
           QStringList({QStringLiteral("Value must be between 1 and 1000000")}));
  f.Questions.Clear();

  // Find from the top line on: the needle at 700,000 (case ignored), then Find Next passes the
  // end and goes on from the top to line 10, saying so.
  f.Questions.Answer(QStringLiteral("needle"));
  // The search starts at the top line, 699,999, so the match at 700,000 comes before the one at
  // 10.
  f.Window.Execute(QStringLiteral("Find"));
  QCOMPARE(TopLine(f), 700'000);
  QVERIFY(f.Questions.Messages().isEmpty());
  // The search from 700,000 runs past the last line, wraps to the top and finds index 10, and a
  // message reports the wrap.
  f.Window.Execute(QStringLiteral("FindNext"));
  QCOMPARE(TopLine(f), 10);
  QCOMPARE(
      f.Questions.Messages(),
      QStringList({QStringLiteral("Passed the end of the document; continued from the top.")}));
  // From 10, the search reaches 700,000 without wrapping.
  f.Window.Execute(QStringLiteral("FindNext"));
  QCOMPARE(TopLine(f), 700'000);

  // A regular expression with case: the dialog opens with the last query.
  f.Questions.Answer(
      QVariantMap{{"text", "^NEE.LE$"}, {"regularExpression", true}, {"matchCase", true}});
  f.Window.Execute(QStringLiteral("Find"));
  // The wrap message is the last question, so the find dialog is the one before it. Its text still
  // holds the previous query, "needle".
  const TAskedQuestion find = f.Questions.Asked().at(f.Questions.Asked().size() - 2);
  QCOMPARE(find.kind, QStringLiteral("find"));
  QCOMPARE(find.text, QStringLiteral("needle"));
  QCOMPARE(f.Questions.Last().text,
           QStringLiteral("Passed the end of the document; continued from the top."));
  // With case matched, "^NEE.LE$" fits only "NEEDLE". From 700,000 the search wraps to index 10.
  QCOMPARE(TopLine(f), 10);
  QCOMPARE(f.Window.VScroll()->value(), 10);

  // Nothing of it touched the document.
  QCOMPARE(f.Frames(), frames);
  QVERIFY(!f.Window.Modified());
}

void TestNavigate::findRefusalsAndMisses() {
  TWindowFixture f;
  f.Load({"alpha", "beta", "gamma"});
  // Find Next before any Find asks first; an expression that does not compile is refused by
  // the dialog and nothing is searched.
  f.Questions.Answer(QVariantMap{{"text", "a(b"}, {"regularExpression", true}});
  // With no earlier query, Find Next opens the find dialog first. The invalid expression is
  // refused there, so no search runs.
  f.Window.Execute(QStringLiteral("FindNext"));
  QCOMPARE(f.Questions.Asked().first().kind, QStringLiteral("find"));
  QCOMPARE(f.Questions.Messages(),
           QStringList({QStringLiteral(
               "The regular expression is not valid: missing closing parenthesis (pos 4)")}));
  QCOMPARE(TopLine(f), 0);
  f.Questions.Clear();

  f.Questions.Answer(QStringLiteral("delta"));
  f.Window.Execute(QStringLiteral("Find"));
  QCOMPARE(f.Questions.Messages(), QStringList({QStringLiteral("Cannot find \"delta\".")}));
  QCOMPARE(TopLine(f), 0);

  // Go to Line on an empty document says there is nowhere to go.
  f.Questions.Clear();
  // After ClearTab the document is empty, so Go to Line shows a message instead of asking for a
  // number.
  f.Window.Execute(QStringLiteral("ClearTab"));
  f.Window.Execute(QStringLiteral("GoToLine"));
  QCOMPARE(f.Questions.Messages(), QStringList({QStringLiteral("The document has no lines.")}));
  QCOMPARE(f.Questions.Unanswered(), 0);
}

void TestNavigate::pageKeys_data() {
  QTest::addColumn<QList<int>>("keys");  // key codes, with Qt::ControlModifier or'ed in
  QTest::addColumn<QString>("expected"); // "page" multiples: "2p", "end", or a number
  const int ctrl = int(Qt::ControlModifier);
  QTest::newRow("page down twice") << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << "2p";
  QTest::newRow("page down, up") << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << "0";
  QTest::newRow("page up at the top") << QList<int>{Qt::Key_PageUp} << "0";
  QTest::newRow("ctrl+end") << QList<int>{ctrl | Qt::Key_End} << "end";
  QTest::newRow("ctrl+end, ctrl+home")
      << QList<int>{ctrl | Qt::Key_End, ctrl | Qt::Key_Home} << "0";
  QTest::newRow("plain arrows do nothing")
      << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right} << "0";
  QTest::newRow("plain home and end do nothing") << QList<int>{Qt::Key_End, Qt::Key_Home} << "0";
}

void TestNavigate::pageKeys() {
  QFETCH(QList<int>, keys);
  QFETCH(QString, expected);
  TWindowFixture f;
  // Key clicks go to the focus widget, which an inactive window may not have.
  QVERIFY(QTest::qWaitForWindowActive(&f.Window));
  QStringList lines;
  for (int i = 0; i < 500; ++i)
    lines << QString::number(i);
  f.Load(lines);
  // Every expectation is in whole pages. With 20 visible rows, "2p" means 40 and "end" means 480,
  // so the last page fills the view.
  const qint32 page = f.Window.ListBox().RowsVisible();
  QVERIFY(page > 1);
  for (const int key : keys) {
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &f.Window;
    // Each list entry packs a key and its modifiers. The mask splits them back into the two
    // arguments keyClick takes.
    QTest::keyClick(focus, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
                    Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
  }
  const qint32 row = expected == QLatin1String("2p")    ? 2 * page
                     : expected == QLatin1String("end") ? 500 - page
                                                        : expected.toInt();
  QCOMPARE(TopLine(f), row);
  QCOMPARE(f.Window.VScroll()->value(), row);
  // A single tab shows that none of the keys opened another tab.
  QCOMPARE(f.Window.TabSetMain()->count(), 1);
}

void TestNavigate::scrolledRowStaysInTheDocument_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<qint32>("row");
  QTest::addColumn<qint32>("count");
  QTest::addColumn<qint32>("rows");
  QTest::addColumn<qint32>("expected");
  const int down = int(TScrollKey::PageDown), up = int(TScrollKey::PageUp);
  const int bottom = int(TScrollKey::Bottom);
  // 95 + 10 = 105, which is past the last index, 99, so the result is held at 99 rather than at
  // count minus rows.
  QTest::newRow("page down stops at the last line") << down << 95 << 100 << 10 << 99;
  QTest::newRow("page up stops at the top") << up << 3 << 100 << 10 << 0;
  // Five lines fit in a ten-row view, so the bottom row is still 0.
  QTest::newRow("bottom of a short document") << bottom << 0 << 5 << 10 << 0;
  // With no lines, the row stays at 0 instead of going negative.
  QTest::newRow("empty document") << down << 0 << 0 << 10 << 0;
  // A view with zero rows still moves one row per page, 4 to 5, so paging cannot get stuck.
  QTest::newRow("a view without a whole row pages by one") << down << 4 << 100 << 0 << 5;
}

void TestNavigate::scrolledRowStaysInTheDocument() {
  QFETCH(int, key);
  QFETCH(qint32, row);
  QFETCH(qint32, count);
  QFETCH(qint32, rows);
  QFETCH(qint32, expected);
  // ScrolledRow needs no window: it works only from the key, the current row, the line count and
  // the visible rows.
  QCOMPARE(ScrolledRow(TScrollKey(key), row, count, rows), expected);
}

void TestNavigate::statusTexts_data() {
  QTest::addColumn<qint64>("count");
  QTest::addColumn<qint32>("first");
  QTest::addColumn<qint32>("last");
  QTest::addColumn<QString>("text");
  // A first and last of -1 mean no marked range, so only the line count shows, with "line"
  // singular for 1.
  QTest::newRow("empty") << qint64(0) << -1 << -1 << "0 lines";
  QTest::newRow("one line") << qint64(1) << -1 << -1 << "1 line";
  QTest::newRow("a million") << qint64(kLarge) << -1 << -1 << "1,000,000 lines";
  QTest::newRow("range") << qint64(kLarge) << 2 << 9 << "lines 3-10 of 1,000,000";
  QTest::newRow("one marked line") << qint64(12) << 2 << 2 << "line 3 of 12";
}

void TestNavigate::statusTexts() {
  QFETCH(qint64, count);
  QFETCH(qint32, first);
  QFETCH(qint32, last);
  QFETCH(QString, text);
  QCOMPARE(LinesStatusText(count, first, last), text);
}

void TestNavigate::statusFollowsMarksAndTabs() {
  TWindowFixture f;
  TDocumentStatus &status = f.Window.DocumentStatus();
  QCOMPARE(status.LinesText(), QStringLiteral("0 lines"));
  // A fresh window reports UTF-8 and LF before any file is loaded.
  QCOMPARE(status.FileText(), QStringLiteral("UTF-8 \u00B7 LF"));
  f.Load(fLarge);
  QCOMPARE(status.LinesText(), QStringLiteral("1,000,000 lines"));
  f.Mark({2, 9});
  QCOMPARE(status.LinesText(), QStringLiteral("lines 3-10 of 1,000,000"));
  f.Window.Execute(QStringLiteral("UnmarkAll"));
  QCOMPARE(status.LinesText(), QStringLiteral("1,000,000 lines"));
  f.Window.Execute(QStringLiteral("MarkAll"));
  QCOMPARE(status.LinesText(), QStringLiteral("lines 1-1,000,000 of 1,000,000"));
  // A command that shortens the document: the range shrinks to the lines that are left.
  f.Window.Execute(QStringLiteral("UnmarkAll"));
  f.Mark({0, 999'999});
  f.Load({"a", "b"});
  QCOMPARE(status.LinesText(), QStringLiteral("line 1 of 2"));
  f.Window.Execute(QStringLiteral("NewTab"));
  // The status follows the new empty tab, not the tab that was shown before it.
  QCOMPARE(status.LinesText(), QStringLiteral("0 lines"));
}

QTEST_MAIN(TestNavigate)
#include "tst_navigate.moc"
