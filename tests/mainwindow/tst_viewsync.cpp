// SPDX-License-Identifier: MIT
#include "mainwindow/viewsyncunit.h"
#include "view/hrulerunit.h"
#include "view/stringselectlistunit.h"
#include "view/vruler.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <limits>
#include <memory>

namespace {

/// The pieces of the window that scroll: view, rulers, two scroll bars and the status panels,
/// wired as the main window wires them. The view shows 10 rows of 20 columns.
struct TScrollFixture {
  // Every widget below is parented to Window, so all of them are destroyed with the fixture.
  // wheelOverTheWindow relies on wheel events over any of these children being handled once
  // WatchWheel(&Window) has run.
  QWidget Window;
  TStringSelectList *View = new TStringSelectList(&Window);
  THRuler *HRuler = new THRuler(&Window);
  TVRuler *VRuler = new TVRuler(&Window);
  QScrollBar *VScroll = new QScrollBar(Qt::Vertical, &Window);
  QScrollBar *HScroll = new QScrollBar(Qt::Horizontal, &Window);
  QStatusBar *Status = new QStatusBar(&Window);
  // Panels and Sync are declared after the widgets they take because members are initialized in
  // declaration order. If they were moved above those widgets, they would receive pointers that
  // are not yet set.
  TStatusPanels Panels{Status};
  TViewSync Sync{View, VScroll, HScroll, &Panels};

  TScrollFixture() {
    HRuler->SetRuntimeDefaults();
    HRuler->SetStartingNumber(1);
    VRuler->SetRuntimeDefaults();
    View->SetHRuler(HRuler);
    View->SetVRuler(VRuler);
    View->SetColorSet(TColorSet::CreateDefault());
    // The view is sized to exactly 20 columns by 10 rows. That is why scrollBarsMoveViewAndRulers
    // expects page steps of 10 and 20, and why a Ctrl wheel notch moves 10 rows.
    View->resize(20 * View->ColumnWidth(), 10 * View->RowHeight());
    Sync.WatchWheel(&Window);
    // With no lines yet, both maxima start at 0, which statusAfterStartup checks.
    Sync.UpdateScrollBars();
  }

  // Strings() is edited in place, so the scroll bars and panels are refreshed explicitly
  // afterwards. shrinkingPullsTheViewUp depends on that refresh to clamp the old position.
  void SetLines(int aCount, int aLength) {
    View->Strings().clear();
    for (int i = 0; i < aCount; ++i) {
      View->Strings().append(QString(aLength, u'x'));
    }
    Sync.UpdateScrollBars();
  }

  QStringList StatusTexts() const {
    QStringList texts;
    // Only the first four panels carry the scroll state, in the order vertical max, vertical
    // position, horizontal max, horizontal position. The fifth panel is checked separately.
    for (int i = 0; i < 4; ++i) {
      texts.append(Panels.Text(i));
    }
    return texts;
  }
};

// A positive y delta scrolls up and a negative one scrolls down. A full notch is 120. The event
// must come back accepted, meaning the watched window handled it.
void SendWheel(QWidget *aTarget, int aDelta, Qt::KeyboardModifiers aModifiers = {}) {
  QWheelEvent event(QPointF(5, 5), aTarget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, aDelta),
                    Qt::NoButton, aModifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(aTarget, &event);
  QVERIFY(event.isAccepted());
}

} // namespace

class TestViewSync : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void scrollMaxima_data();
  void scrollMaxima();
  void statusAfterStartup();
  void scrollBarsMoveViewAndRulers();
  void shrinkingPullsTheViewUp();
  void wheelArithmetic_data();
  void wheelArithmetic();
  void wheelOverTheWindow();
  void millionLines();
};

// Each maximum is the count minus one, floored at 0: the vertical one from the line count and the
// horizontal one from the longest line. Lengths are counted in UTF-16 units, so the emoji (2
// units) plus "ab" gives 4 units and a maximum of 3. A single empty line gives 0, not -1.
void TestViewSync::scrollMaxima_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<qint32>("vertical");
  QTest::addColumn<qint32>("horizontal");
  QStringList ten(10, QStringLiteral("short"));
  ten[6] = QString(30, u'a');
  QTest::newRow("10 lines, longest 30") << ten << 9 << 29;
  QTest::newRow("empty document") << QStringList{} << 0 << 0;
  QTest::newRow("one empty line") << QStringList{QString()} << 0 << 0;
  QTest::newRow("lengths in UTF-16 units") << QStringList{QStringLiteral("\U0001F600ab")} << 0 << 3;
}

void TestViewSync::scrollMaxima() {
  QFETCH(QStringList, lines);
  QFETCH(qint32, vertical);
  QFETCH(qint32, horizontal);
  const TScrollMaxima maxima = ComputeScrollMaxima(lines);
  QCOMPARE(maxima.Vertical, vertical);
  QCOMPARE(maxima.Horizontal, horizontal);
}

// Each status panel's minimum width is its text's advance plus 5. The empty fifth panel is
// therefore exactly 5 wide.
void TestViewSync::statusAfterStartup() {
  TScrollFixture fixture;
  QCOMPARE(fixture.VScroll->maximum(), 0);
  QCOMPARE(fixture.HScroll->maximum(), 0);
  QCOMPARE(fixture.StatusTexts(),
           (QStringList{QStringLiteral("vscroll.max: 0"), QStringLiteral("vscroll.pos: 0"),
                        QStringLiteral("hscroll.max: 0"), QStringLiteral("hscroll.pos: 0")}));
  for (int i = 0; i < 4; ++i) {
    const QLabel *panel = fixture.Panels.Panel(i);
    QCOMPARE(panel->minimumWidth(),
             QFontMetrics(panel->font()).horizontalAdvance(panel->text()) + 5);
  }
  QCOMPARE(fixture.Panels.Count(), 5);
  QCOMPARE(fixture.Panels.Panel(4)->minimumWidth(), 5);
  QVERIFY(fixture.Panels.Text(4).isEmpty());
  QCOMPARE(ScrollStatusTexts(9, 3, 29, 7),
           (QStringList{QStringLiteral("vscroll.max: 9"), QStringLiteral("vscroll.pos: 3"),
                        QStringLiteral("hscroll.max: 29"), QStringLiteral("hscroll.pos: 7")}));
}

// With 50 lines of 40 characters, the maxima are 49 and 39. Moving each scroll bar must carry the
// same offset to the view, its ruler and the status text.
void TestViewSync::scrollBarsMoveViewAndRulers() {
  TScrollFixture fixture;
  fixture.SetLines(50, 40);
  QCOMPARE(fixture.VScroll->pageStep(), 10);
  QCOMPARE(fixture.HScroll->pageStep(), 20);
  fixture.VScroll->setValue(17);
  fixture.HScroll->setValue(6);
  QCOMPARE(fixture.View->RowIndex(), 17);
  QCOMPARE(fixture.View->ColIndex(), 6);
  QCOMPARE(fixture.VRuler->Offset(), 17);
  QCOMPARE(fixture.VRuler->LastLineNumber(), 51);
  QCOMPARE(fixture.HRuler->Offset(), 6);
  QCOMPARE(fixture.StatusTexts(),
           (QStringList{QStringLiteral("vscroll.max: 49"), QStringLiteral("vscroll.pos: 17"),
                        QStringLiteral("hscroll.max: 39"), QStringLiteral("hscroll.pos: 6")}));
}

// Shrinking from 100x40 to 50x10 lowers the maxima to 49 and 9. The old positions 80 and 30 are
// therefore clamped to 49 and 9, and the view and the status text follow.
void TestViewSync::shrinkingPullsTheViewUp() {
  TScrollFixture fixture;
  fixture.SetLines(100, 40);
  fixture.VScroll->setValue(80);
  fixture.HScroll->setValue(30);
  fixture.SetLines(50, 10);
  QCOMPARE(fixture.VScroll->value(), 49);
  QCOMPARE(fixture.View->RowIndex(), 49);
  QCOMPARE(fixture.View->ColIndex(), 9);
  QCOMPARE(fixture.StatusTexts().at(1), QStringLiteral("vscroll.pos: 49"));
}

// Rows are given as line count, row, column, expected row, expected column and leftover delta.
// Worked example: -250 is two notches down (-240), so row 5 goes to 7 and -10 is kept for the next
// event. 100 followed by -100 never reaches a notch and sums to 0. Ctrl moves a page of 7 rows, so
// row 2 goes to 9. Shift moves columns, so 4 goes to 5, and with Ctrl a page of 8 takes 4 to 12.
void TestViewSync::wheelArithmetic_data() {
  QTest::addColumn<QList<qint32>>("deltas");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<qint32>("lineCount");
  QTest::addColumn<qint32>("rowIndex");
  QTest::addColumn<qint32>("colIndex");
  QTest::addColumn<qint32>("expectedRow");
  QTest::addColumn<qint32>("expectedCol");
  QTest::addColumn<qint32>("remainder");
  const int shift = Qt::ShiftModifier;
  const int ctrl = Qt::ControlModifier;
  // The view shows 7 rows and 8 columns; the horizontal maximum is 50.
  QTest::newRow("two half notches") << QList<qint32>{60, 60} << 0 << 100 << 5 << 0 << 4 << 0 << 0;
  QTest::newRow("half a notch only") << QList<qint32>{60} << 0 << 100 << 5 << 0 << 5 << 0 << 60;
  QTest::newRow("+250: two up, 10 left")
      << QList<qint32>{250} << 0 << 100 << 5 << 0 << 3 << 0 << 10;
  QTest::newRow("-250: two down, -10 left")
      << QList<qint32>{-250} << 0 << 100 << 5 << 0 << 7 << 0 << -10;
  QTest::newRow("remainders cancel")
      << QList<qint32>{100, -100} << 0 << 100 << 5 << 0 << 5 << 0 << 0;
  QTest::newRow("down at the last line") << QList<qint32>{-120} << 0 << 10 << 9 << 0 << 9 << 0 << 0;
  QTest::newRow("up at the first line") << QList<qint32>{120} << 0 << 10 << 0 << 0 << 0 << 0 << 0;
  QTest::newRow("ctrl: a page down") << QList<qint32>{-120} << ctrl << 100 << 2 << 0 << 9 << 0 << 0;
  QTest::newRow("ctrl: a page up, floor 0")
      << QList<qint32>{120} << ctrl << 100 << 3 << 0 << 0 << 0 << 0;
  QTest::newRow("shift: a column right")
      << QList<qint32>{-120} << shift << 100 << 5 << 4 << 5 << 5 << 0;
  QTest::newRow("shift+ctrl: a page right")
      << QList<qint32>{-120} << (shift | ctrl) << 100 << 5 << 4 << 5 << 12 << 0;
  QTest::newRow("shift: right stops at the maximum")
      << QList<qint32>{-360} << shift << 100 << 5 << 49 << 5 << 50 << 0;
  QTest::newRow("shift: left stops at 0")
      << QList<qint32>{240} << shift << 100 << 5 << 1 << 5 << 0 << 0;
  QTest::newRow("empty document") << QList<qint32>{-120} << 0 << 0 << 0 << 0 << 0 << 0 << 0;
  // INT32_MIN is -2147483648, which is 17895697 notches plus a remainder of -8. With Ctrl those
  // notches are pages of 7 rows, and the expected row is clamped to 99, so the product must not
  // wrap around.
  QTest::newRow("huge delta") << QList<qint32>{std::numeric_limits<qint32>::min()} << ctrl << 100
                              << 5 << 0 << 99 << 0 << -8;
}

void TestViewSync::wheelArithmetic() {
  QFETCH(QList<qint32>, deltas);
  QFETCH(int, modifiers);
  QFETCH(qint32, lineCount);
  QFETCH(qint32, rowIndex);
  QFETCH(qint32, colIndex);
  QFETCH(qint32, expectedRow);
  QFETCH(qint32, expectedCol);
  QFETCH(qint32, remainder);
  // The horizontal maximum is 50, and the page sizes are 7 rows and 8 columns.
  TWheelView view{rowIndex, colIndex, lineCount, 50, 7, 8};
  // cumulative is passed by reference and carries each remainder into the next delta, which is how
  // two half notches add up to one row.
  qint32 cumulative = 0;
  for (qint32 delta : deltas) {
    ApplyWheelDelta(cumulative, delta, modifiers & Qt::ShiftModifier,
                    modifiers & Qt::ControlModifier, view);
  }
  QCOMPARE(view.RowIndex, expectedRow);
  QCOMPARE(view.ColIndex, expectedCol);
  QCOMPARE(cumulative, remainder);
}

// The two unmodified notches on different widgets each move one row, giving row 2. Ctrl over the
// scroll bar moves a 10-row page, giving row 12.
void TestViewSync::wheelOverTheWindow() {
  TScrollFixture fixture;
  fixture.SetLines(100, 40);
  SendWheel(fixture.View, -120);
  SendWheel(fixture.VRuler, -120);
  QCOMPARE(fixture.View->RowIndex(), 2);
  QCOMPARE(fixture.VScroll->value(), 2);
  QCOMPARE(fixture.VRuler->Offset(), 2);
  SendWheel(fixture.VScroll, -120, Qt::ControlModifier); // a page of 10 rows
  QCOMPARE(fixture.View->RowIndex(), 12);
  SendWheel(fixture.View, -60, Qt::ShiftModifier);
  // The -60 is kept in the sync object, not in the widget. The next -60 over another widget with
  // different modifiers completes the notch, and Shift+Ctrl turns it into a 20-column page.
  QCOMPARE(fixture.Sync.CumulativeWheelDelta(), -60); // only accumulated, still handled
  SendWheel(fixture.HScroll, -60, Qt::ShiftModifier | Qt::ControlModifier);
  QCOMPARE(fixture.View->ColIndex(), 20);
  QCOMPARE(fixture.HScroll->value(), 20);
  QCOMPARE(fixture.HRuler->Offset(), 20);
  QCOMPARE(fixture.StatusTexts().at(1), QStringLiteral("vscroll.pos: 12"));
  QCOMPARE(fixture.StatusTexts().at(3), QStringLiteral("hscroll.pos: 20"));

  // Nothing is asserted about acceptance here; only the unchanged row shows that the event was
  // ignored.
  QWidget outside; // a widget of another window is not watched
  QWheelEvent event(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, -120), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&outside, &event);
  QCOMPARE(fixture.View->RowIndex(), 12);
}

// Lines are the numbers 0 to 999999, so the vertical maximum is 999999. Two lines are selected so
// that the rendered pixels show which line sits on top.
void TestViewSync::millionLines() {
  TScrollFixture fixture;
  QStringList &lines = fixture.View->Strings();
  lines.reserve(1000000);
  for (int i = 0; i < 1000000; ++i) {
    lines.append(QString::number(i));
  }
  fixture.Sync.UpdateScrollBars();
  QCOMPARE(fixture.VScroll->maximum(), 999999);
  fixture.View->SetSelected(999999, true);
  fixture.View->SetSelected(999990, true);
  fixture.VScroll->setValue(fixture.VScroll->maximum());
  QCOMPARE(fixture.View->RowIndex(), 999999);
  QCOMPARE(fixture.VRuler->Offset(), 999999);
  // The view is already at the vertical maximum, so a notch down leaves the row unchanged.
  SendWheel(fixture.View, -120); // at the last line already
  QCOMPARE(fixture.View->RowIndex(), 999999);
  QCOMPARE(fixture.StatusTexts().at(0), QStringLiteral("vscroll.max: 999999"));
  QCOMPARE(fixture.StatusTexts().at(1), QStringLiteral("vscroll.pos: 999999"));

  QImage image(fixture.View->size(), QImage::Format_RGB32);
  fixture.View->render(&image);
  const int h = fixture.View->RowHeight();
  // Pixels are sampled two pixels inside the right edge, in the middle of a row (h / 2), where
  // only the line background is drawn.
  const int x = fixture.View->width() - 2;
  QCOMPARE(QColor(image.pixel(x, h / 2)), QColor(136, 192, 255));     // line 999,999 on top
  // Below the last line the view paints plain background, and it does not repeat lines.
  QCOMPARE(QColor(image.pixel(x, h + h / 2)), QColor(255, 255, 255)); // nothing below it

  SendWheel(fixture.View, 120, Qt::ControlModifier); // a page up: line 999,989 on top
  // The image is filled with magenta before rendering again, so any pixel that the second render
  // did not paint cannot pass as white or as a line color.
  image.fill(Qt::magenta);
  fixture.View->render(&image);
  QCOMPARE(fixture.View->RowIndex(), 999989);
  QCOMPARE(QColor(image.pixel(x, h / 2)), QColor(255, 255, 255));
  QCOMPARE(QColor(image.pixel(x, h + h / 2)), QColor(136, 192, 255)); // line 999,990
  QCOMPARE(QColor(image.pixel(x, 5 * h + h / 2)), QColor(125, 255, 190));
}

// QTEST_MAIN creates the QApplication that the widget fixtures need before running the slots in
// declaration order.
QTEST_MAIN(TestViewSync)
#include "tst_viewsync.moc"
