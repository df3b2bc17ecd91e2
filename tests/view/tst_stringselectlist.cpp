// SPDX-License-Identifier: MIT
#include "view/hrulerunit.h"
#include "view/stringselectlistunit.h"
#include "view/vruler.h"

#include <QFontDatabase>
#include <QImage>
#include <QTest>

namespace {

// Expected backgrounds for ordinary, marked and between-marks rows under the default colour set;
// every RowBack sample in these tests is compared against one of these.
const QColor kNormalBack(255, 255, 255);
const QColor kSelectedBack(136, 192, 255);
const QColor kBetweenBack(125, 255, 190);

/// The view as the main window sets it up: default colours, 12 rows of 40 columns.
struct TViewFixture {
  // Each test builds its own fixture, so marks, strings and offsets never carry over from one case
  // to the next.
  TStringSelectList View;

  // The colour set is applied before sizing, so RowHeight and ColumnWidth already reflect its face
  // when the size is computed; the spare 3 and 2 pixels keep the integer division at 40 columns
  // and 12 rows, as columnOffsetAndVisibleColumns checks.
  explicit TViewFixture(int aLineCount) {
    View.SetColorSet(TColorSet::CreateDefault());
    View.resize(40 * View.ColumnWidth() + 3, 12 * View.RowHeight() + 2);
    for (int i = 0; i < aLineCount; ++i) {
      View.Strings().append(QStringLiteral("line %1").arg(i));
    }
  }

  // Filling with magenta first makes any pixel the view leaves unpainted differ from every
  // expected background.
  QImage Render() {
    QImage image(View.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    View.render(&image);
    return image;
  }

  /// Background of row k, sampled right of any text (the band ends one pixel short of the edge).
  static QColor RowBack(const QImage &aImage, const TStringSelectList &aView, int aRow) {
    // y is the vertical middle of the row; with a RowHeight of 16, row 3 gives 3 * 16 + 8 = 56.
    const int y = aRow * aView.RowHeight() + aView.RowHeight() / 2;
    return QColor(aImage.pixel(aView.width() - 2, y));
  }

  // x = 5 lies inside the first column, so only aY decides which line the press hits.
  void Press(int aY, Qt::MouseButton aButton = Qt::LeftButton) {
    QTest::mouseClick(&View, aButton, Qt::NoModifier, QPoint(5, aY));
  }
};

} // namespace

class TestStringSelectList : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void shading_data();
  void shading();
  void pressTogglesTheLineUnderIt_data();
  void pressTogglesTheLineUnderIt();
  void secondPressAndDoubleClickUndoAPress();
  void pressBelowTheLastLineLeavesNoMark();
  void selectAll();
  void selectionWithinTheDocument();
  void marksPastTheEndDisappearAtPaint();
  void columnOffsetAndVisibleColumns();
  void rowIndexBeyondTheLastLine();
  void offsetsMoveTheRulers();
  void colorSetIsACopyAndAFaceChangesMetrics();
  void millionLinesManyMarks();
};

// Each row gives marks in any order and a twelve-character pattern, one character per visible row
// of the fixture.
void TestStringSelectList::shading_data() {
  QTest::addColumn<QList<qint32>>("marks");
  QTest::addColumn<QString>("rows"); // per row: S selected, B between, . ordinary
  QTest::newRow("no marks") << QList<qint32>{} << QStringLiteral("............");
  // The marks are set in reverse order, yet rows 4 to 6 still get the between colour, so the
  // shading does not depend on the order of SetSelected calls.
  QTest::newRow("3 and 7") << QList<qint32>{7, 3} << QStringLiteral("...SBBBS....");
  // Both gaps, 3 to 4 and 6 to 8, are shaded and mark 5 keeps the selected colour, so inner marks
  // stay distinct inside the span.
  QTest::newRow("2, 5 and 9") << QList<qint32>{2, 5, 9} << QStringLiteral("..SBBSBBBS..");
  QTest::newRow("one mark") << QList<qint32>{4} << QStringLiteral("....S.......");
  // Adjacent marks leave no row between them, so neither neighbour is shaded as between.
  QTest::newRow("neighbours") << QList<qint32>{0, 1} << QStringLiteral("SS..........");
}

void TestStringSelectList::shading() {
  QFETCH(QList<qint32>, marks);
  QFETCH(QString, rows);
  TViewFixture fixture(20);
  for (qint32 mark : marks) {
    fixture.View.SetSelected(mark, true);
  }
  const QImage image = fixture.Render();
  for (int k = 0; k < rows.size(); ++k) {
    const QColor expected = rows.at(k) == u'S'   ? kSelectedBack
                            : rows.at(k) == u'B' ? kBetweenBack
                                                 : kNormalBack;
    QCOMPARE(TViewFixture::RowBack(image, fixture.View, k), expected);
  }
  // The band stops one pixel short of the right edge.
  QCOMPARE(QColor(image.pixel(fixture.View.width() - 1, fixture.View.RowHeight() / 2)),
           kNormalBack);
}

// The top row shows RowIndex, which is 5 here, so line = 5 + y / RowHeight with integer division:
// y = 2H - 1 gives 5 + 1 = 6, while y = 2H gives 7.
void TestStringSelectList::pressTogglesTheLineUnderIt_data() {
  QTest::addColumn<int>("rowsOfY"); // y = rowsOfY * RowHeight + extra
  QTest::addColumn<int>("extra");
  QTest::addColumn<qint32>("line");
  QTest::newRow("topmost pixel row") << 0 << 0 << 5;
  QTest::newRow("y = 2H") << 2 << 0 << 7;
  QTest::newRow("y = 2H - 1") << 2 << -1 << 6;
}

void TestStringSelectList::pressTogglesTheLineUnderIt() {
  QFETCH(int, rowsOfY);
  QFETCH(int, extra);
  QFETCH(qint32, line);
  TViewFixture fixture(20);
  fixture.View.SetRowIndex(5);
  fixture.Press(rowsOfY * fixture.View.RowHeight() + extra);
  QVERIFY(fixture.View.GetSelected(line));
  // A single press makes exactly one mark, so the first and last selection both equal it.
  QCOMPARE(fixture.View.SelectedCount(), 1);
  QCOMPARE(fixture.View.FirstSelection(), line);
  QCOMPARE(fixture.View.LastSelection(), line);
}

void TestStringSelectList::secondPressAndDoubleClickUndoAPress() {
  TViewFixture fixture(20);
  const int y = 3 * fixture.View.RowHeight() + 1;
  fixture.Press(y, Qt::MiddleButton); // the middle button toggles as the left one does
  QVERIFY(fixture.View.GetSelected(3));
  fixture.Press(y);
  QVERIFY(!fixture.View.GetSelected(3));
  QCOMPARE(fixture.View.FirstSelection(), -1);

  // A double click as the platform delivers it: press, release, press, release.
  fixture.View.show();
  // The double click is sent through the window handle, so the widget must be shown and exposed
  // first or the events have no target.
  QVERIFY(QTest::qWaitForWindowExposed(&fixture.View));
  QTest::mouseDClick(fixture.View.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, y));
  QVERIFY(!fixture.View.GetSelected(3));
  QTest::mouseClick(fixture.View.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, y));
  QVERIFY(fixture.View.GetSelected(3));
}

void TestStringSelectList::pressBelowTheLastLineLeavesNoMark() {
  TViewFixture fixture(3);
  fixture.Press(6 * fixture.View.RowHeight());
  QVERIFY(fixture.View.GetSelected(6)); // kept until the next paint
  // Painting drops marks at or beyond the line count, so after this render first and last are both
  // -1.
  const QImage image = fixture.Render();
  QVERIFY(!fixture.View.GetSelected(6));
  QCOMPARE(fixture.View.FirstSelection(), -1);
  QCOMPARE(fixture.View.LastSelection(), -1);
  QCOMPARE(TViewFixture::RowBack(image, fixture.View, 6), kNormalBack);
}

void TestStringSelectList::selectAll() {
  // With no lines SelectAll has nothing to mark, and an empty view paints its top row with the
  // ordinary background.
  TViewFixture empty(0);
  empty.View.SelectAll();
  QImage image = empty.Render();
  QCOMPARE(empty.View.SelectedCount(), 0);
  QCOMPARE(empty.View.FirstSelection(), -1);
  QCOMPARE(empty.View.LastSelection(), -1);
  QCOMPARE(TViewFixture::RowBack(image, empty.View, 0), kNormalBack);

  TViewFixture one(1);
  one.View.SelectAll();
  QCOMPARE(one.View.SelectedCount(), 1);
  image = one.Render();
  QCOMPARE(TViewFixture::RowBack(image, one.View, 0), kSelectedBack);
  QCOMPARE(TViewFixture::RowBack(image, one.View, 1), kNormalBack);

  TViewFixture ten(10);
  ten.View.SetSelected(4, true);
  ten.View.SelectAll(); // replaces the marks by the first and the last line
  QVERIFY(!ten.View.GetSelected(4));
  QCOMPARE(ten.View.FirstSelection(), 0);
  QCOMPARE(ten.View.LastSelection(), 9);
  image = ten.Render();
  QCOMPARE(TViewFixture::RowBack(image, ten.View, 4), kBetweenBack);
  ten.View.ClearSelection();
  QCOMPARE(ten.View.SelectedCount(), 0);
  QCOMPARE(ten.View.LastSelection(), -1);
}

void TestStringSelectList::selectionWithinTheDocument() {
  // A bare view stores marks without any lines, even the negative -3.
  TStringSelectList view;
  for (qint32 mark : {-3, 2, 8, 15}) {
    view.SetSelected(mark, true);
  }
  QCOMPARE(view.FirstSelection(), -3);
  QCOMPARE(view.LastSelection(), 15);
  // SelectionWithin(n) considers only marks in 0..n-1: for 10 the marks -3 and 15 drop out,
  // leaving 2 to 8; for 3 only 2 remains; for 2 nothing is left, so First is -1.
  const auto inTen = view.SelectionWithin(10);
  QCOMPARE(inTen.First, 2);
  QCOMPARE(inTen.Last, 8);
  const auto inThree = view.SelectionWithin(3);
  QCOMPARE(inThree.First, 2);
  QCOMPARE(inThree.Last, 2);
  QCOMPARE(view.SelectionWithin(2).First, -1);
  QCOMPARE(view.SelectionWithin(0).Last, -1);
}

void TestStringSelectList::marksPastTheEndDisappearAtPaint() {
  TViewFixture fixture(10);
  fixture.View.SetSelected(3, true);
  fixture.View.SetSelected(7, true);
  fixture.View.Strings().erase(fixture.View.Strings().begin() + 5, fixture.View.Strings().end());
  const QImage image = fixture.Render();
  QVERIFY(!fixture.View.GetSelected(7));
  QCOMPARE(fixture.View.LastSelection(), 3);
  QCOMPARE(TViewFixture::RowBack(image, fixture.View, 3), kSelectedBack);
  // With mark 7 pruned, mark 3 is alone, so row 4 gets no between colour.
  QCOMPARE(TViewFixture::RowBack(image, fixture.View, 4), kNormalBack); // no between shading
  fixture.View.Strings().append(QStringLiteral("new"));
  // Lines appended after the paint do not bring back a pruned mark.
  QVERIFY(!fixture.View.GetSelected(7)); // the mark is gone for good
}

void TestStringSelectList::columnOffsetAndVisibleColumns() {
  TViewFixture fixture(0);
  TStringSelectList &view = fixture.View;
  QCOMPARE(view.ColsVisible(), 40);
  QCOMPARE(view.RowsVisible(), 12);
  view.Strings() = {QString(100, u'W'), QStringLiteral("WWWW"), QStringLiteral("ab")};
  view.SetSelected(2, true);
  // ColIndex 2 hides the first two characters of every line.
  view.SetColIndex(2);
  const QImage image = fixture.Render();
  const int cw = view.ColumnWidth();
  const int h = view.RowHeight();
  // Counts the pixels of row aRow between aFromX and aToX that differ from that row's sampled
  // background, in other words glyph ink.
  auto inkIn = [&](int aRow, int aFromX, int aToX) {
    int ink = 0;
    const QColor back = TViewFixture::RowBack(image, view, aRow);
    for (int y = aRow * h; y < (aRow + 1) * h; ++y) {
      for (int x = aFromX; x < aToX; ++x) {
        ink += QColor(image.pixel(x, y)) != back ? 1 : 0;
      }
    }
    return ink;
  };
  QVERIFY(inkIn(0, 0, 40 * cw) > 0);
  // Starting one pixel past the 40th column ignores a glyph edge that touches the column boundary.
  QCOMPARE(inkIn(0, 40 * cw + 1, view.width() - 1), 0); // only ColsVisible characters are drawn
  QVERIFY(inkIn(1, 0, 2 * cw) > 0);                     // "WW" left of "WWWW" after hiding two
  QCOMPARE(inkIn(1, 2 * cw + 1, view.width() - 1), 0);
  // "ab" is shorter than ColIndex: no text, but its band spans the row.
  QCOMPARE(inkIn(2, 0, view.width() - 1), 0);
  QCOMPARE(TViewFixture::RowBack(image, view, 2), kSelectedBack);
  QCOMPARE(QColor(image.pixel(0, 2 * h + 1)), kSelectedBack);
}

void TestStringSelectList::rowIndexBeyondTheLastLine() {
  TViewFixture fixture(10);
  fixture.View.SetSelected(9, true);
  fixture.View.SetRowIndex(100);
  const QImage image = fixture.Render();
  QCOMPARE(TViewFixture::RowBack(image, fixture.View, 0), kSelectedBack); // the last line on top
  QCOMPARE(TViewFixture::RowBack(image, fixture.View, 1), kNormalBack);
}

void TestStringSelectList::offsetsMoveTheRulers() {
  TStringSelectList view;
  THRuler hRuler;
  TVRuler vRuler;
  view.Strings() = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  hRuler.SetRuntimeDefaults();
  vRuler.SetRuntimeDefaults();
  // Ruler cells and rows line up with the view's.
  QCOMPARE(hRuler.CellWidth(), view.ColumnWidth());
  QCOMPARE(vRuler.RowHeight(), view.RowHeight());
  // Attaching the rulers afterwards does not push the stored index to them, so vRuler still reads
  // 0.
  view.SetRowIndex(2); // no ruler attached: a plain store
  view.SetHRuler(&hRuler);
  view.SetVRuler(&vRuler);
  QCOMPARE(vRuler.Offset(), 0);
  view.SetRowIndex(1);
  view.SetColIndex(7);
  // Once the rulers are attached, each Set*Index call passes the new offset to the matching ruler.
  QCOMPARE(vRuler.Offset(), 1);
  QCOMPARE(vRuler.LastLineNumber(), 4);
  QCOMPARE(hRuler.Offset(), 7);
  // A negative index is stored as 0.
  view.SetRowIndex(-5); // the owner never does this; the view keeps 0 as the floor
  QCOMPARE(view.RowIndex(), 0);
}

void TestStringSelectList::colorSetIsACopyAndAFaceChangesMetrics() {
  TViewFixture fixture(3);
  TStringSelectList &view = fixture.View;
  // ColorSet hands out a copy: changing it leaves the view unaffected until the copy is passed
  // back through SetColorSet.
  const IColorSetPtr copy = view.ColorSet();
  QCOMPARE(copy->FontName(), QStringLiteral("Courier New"));
  QCOMPARE(copy->SelectedBackColor(), TColor(16760968));
  QCOMPARE(copy->BetweenBackColor(), TColor(12517245));
  QCOMPARE(copy->NormalBackColor(), TColor(16777215));
  copy->SetNormalBackColor(RGBColor(0, 0, 0));
  QCOMPARE(view.ColorSet()->NormalBackColor(), TColor(16777215)); // the view kept its own

  const QImage before = fixture.Render();
  // Row 5 is past the three lines and shows only the normal background, so it picks up the new
  // colour once the copy is applied.
  QCOMPARE(TViewFixture::RowBack(before, view, 5), kNormalBack);
  view.SetColorSet(copy);
  QCOMPARE(TViewFixture::RowBack(fixture.Render(), view, 5), QColor(0, 0, 0));

  const QString wide = QStringLiteral("DejaVu Serif");
  // Without the font, the rest is skipped; the colour checks above have already run.
  if (!QFontDatabase::families().contains(wide)) {
    QSKIP("DejaVu Serif is not installed");
  }
  const qint32 cols = view.ColsVisible();
  copy->SetFontName(wide);
  view.SetColorSet(copy);
  QCOMPARE(view.ColorSet()->FontName(), wide);
  // Another face changes the column width, and ColsVisible and RowsVisible are recomputed by
  // integer division of the unchanged widget size.
  QVERIFY(view.ColsVisible() != cols);
  QCOMPARE(view.ColsVisible(), view.width() / view.ColumnWidth());
  QCOMPARE(view.RowsVisible(), view.height() / view.RowHeight());
}

void TestStringSelectList::millionLinesManyMarks() {
  TViewFixture fixture(0);
  TStringSelectList &view = fixture.View;
  // Reserving space up front avoids repeated reallocation over the million appends.
  view.Strings().reserve(1000000);
  for (int i = 0; i < 1000000; ++i) {
    view.Strings().append(QStringLiteral("row"));
  }
  // Marks all 500000 even lines; the last one below a million is 999998.
  for (qint32 i = 0; i < 1000000; i += 2) {
    view.SetSelected(i, true);
  }
  QCOMPARE(view.SelectionWithin(1000000).Last, 999998);
  // Each even line is marked, so toggling it through GetSelected clears it and the count falls to
  // 0.
  for (qint32 i = 0; i < 1000000; i += 2) {
    view.SetSelected(i, !view.GetSelected(i));
  }
  QCOMPARE(view.SelectedCount(), 0);
  view.SetSelected(999990, true);
  view.SetSelected(999995, true);
  view.SetRowIndex(999989);
  const QImage image = fixture.Render();
  QCOMPARE(TViewFixture::RowBack(image, view, 0), kNormalBack);
  QCOMPARE(TViewFixture::RowBack(image, view, 1), kSelectedBack);
  QCOMPARE(TViewFixture::RowBack(image, view, 3), kBetweenBack);
  QCOMPARE(TViewFixture::RowBack(image, view, 6), kSelectedBack);
  QCOMPARE(TViewFixture::RowBack(image, view, 11), kNormalBack); // line 999,999, the last
}

QTEST_MAIN(TestStringSelectList)
#include "tst_stringselectlist.moc"
