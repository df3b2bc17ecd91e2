// SPDX-License-Identifier: MIT
// One code unit, one cell: what the line view and the hex view draw for awkward characters.
#include "tools/frahexviewunit.h"
#include "view/cellglyph.h"
#include "view/colorsetunit.h"
#include "view/stringselectlistunit.h"

#include <QImage>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QtTest>

namespace {

/// A view of one line, drawn black on white.
QImage Render(const QString &line, qint32 colIndex) {
  // Renders a one-line TStringSelectList black on white and checks, cell by cell, that each UTF-16
  // code unit of the line occupies one column. Each line is compared with the same view drawing
  // spaces, so the closing X must land on the same pixels it would on a plain grid. A second group
  // calls CellGlyph directly with a code unit and its neighbours. A last case checks that the hex
  // view's character column displays control pictures while its cells keep the raw bytes.
  TStringSelectList view;
  view.SetColorSet(TColorSet::Create(QStringLiteral("Courier New"), RGBColor(0, 0, 0),
                                     RGBColor(255, 255, 255), 0, 0, 0, 0));
  // Thirty columns and two rows hold every test line, and black text on white lets HasInk treat
  // any non-white pixel as drawn.
  view.resize(30 * view.ColumnWidth(), 2 * view.RowHeight());
  view.Strings() = QStringList{line};
  view.SetColIndex(colIndex);
  // RGB32 makes the pixel() values directly comparable with qRgb.
  return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Returns a column's rectangle in the first row, using the metrics of a fresh view.
QRect Cell(int column) {
  TStringSelectList view;
  return QRect(column * view.ColumnWidth(), 0, view.ColumnWidth(), view.RowHeight());
}

// Both edges are scanned inclusively, since QRect's bottom and right are the last pixels inside
// it.
bool HasInk(const QImage &image, const QRect &area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255))
        return true;
    }
  }
  return false;
}

} // namespace

class TestCellGrid : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void everyCodeUnitTakesOneCell_data();
  void everyCodeUnitTakesOneCell();
  void glyphs_data();
  void glyphs();
  void hexCharacterColumnShowsControls();
};

void TestCellGrid::everyCodeUnitTakesOneCell_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<qint32>("colIndex");
  QTest::addColumn<int>("xCell");        // where the final X must stand
  QTest::addColumn<QList<int>>("inked"); // cells before it that show a glyph

  // The surrogate pair uses two cells but only the first is inked. Scrolled to column 2, 'a' and
  // the tab are off screen, so the wide character takes cell 0 and the X takes cell 1.
  QTest::newRow("tab") << QStringLiteral("\tX") << 0 << 1 << QList<int>{0};
  QTest::newRow("two tabs") << QStringLiteral("a\t\tX") << 0 << 3 << QList<int>{0, 1, 2};
  QTest::newRow("control characters")
      << QStringLiteral("\x01\x1b\x7fX") << 0 << 3 << QList<int>{0, 1, 2};
  QTest::newRow("wide CJK") << QStringLiteral("\u4E2D\u6587X") << 0 << 2 << QList<int>{0, 1};
  QTest::newRow("combining mark") << QStringLiteral("e\u0301X") << 0 << 2 << QList<int>{0, 1};
  QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600X") << 0 << 2 << QList<int>{0};
  QTest::newRow("scrolled past a tab") << QStringLiteral("a\t\u4E2DX") << 2 << 1 << QList<int>{0};
}

void TestCellGrid::everyCodeUnitTakesOneCell() {
  QFETCH(QString, line);
  QFETCH(qint32, colIndex);
  QFETCH(int, xCell);
  QFETCH(QList<int>, inked);
  const QImage image = Render(line, colIndex);
  // The X is drawn exactly where a line of spaces puts it: on the ruler's column.
  const QImage reference = Render(QString(xCell, u' ') + u'X', 0);
  const QRect xRect = Cell(xCell);
  // Pixel equality with the reference cell shows that both the glyph and its position match.
  QCOMPARE(image.copy(xRect), reference.copy(xRect));
  QVERIFY(HasInk(image, xRect));
  for (int cell : inked)
    QVERIFY2(HasInk(image, Cell(cell)), qPrintable(QStringLiteral("cell %1 is blank").arg(cell)));
  // Nothing spills behind the X.
  QVERIFY(!HasInk(image, Cell(xCell + 1)));
}

void TestCellGrid::glyphs_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("glyph");
  // Tab, NUL and DEL map to their Unicode control pictures, and a C1 control maps to a middle dot.
  // A combining mark sits on a dotted circle. A high surrogate followed by a low one draws the
  // whole pair, while the low half draws nothing. A half without its partner becomes U+FFFD.
  QTest::newRow("tab") << QStringLiteral("\t") << 0 << QStringLiteral("\u2409");
  QTest::newRow("NUL") << QString(QChar(char16_t(0))) << 0 << QStringLiteral("\u2400");
  QTest::newRow("DEL") << QStringLiteral("\x7f") << 0 << QStringLiteral("\u2421");
  QTest::newRow("C1 control") << QStringLiteral("\u0085") << 0 << QStringLiteral("\u00B7");
  QTest::newRow("combining acute")
      << QStringLiteral("e\u0301") << 1 << QStringLiteral("\u25CC\u0301");
  QTest::newRow("pair, high half")
      << QStringLiteral("\U0001F600") << 0 << QStringLiteral("\U0001F600");
  QTest::newRow("pair, low half") << QStringLiteral("\U0001F600") << 1 << QString();
  QTest::newRow("lone high") << QString(QChar(char16_t(0xD800))) << 0 << QStringLiteral("\uFFFD");
  QTest::newRow("lone low") << QString(QChar(char16_t(0xDC00))) << 0 << QStringLiteral("\uFFFD");
  QTest::newRow("plain") << QStringLiteral("q") << 0 << QStringLiteral("q");
}

void TestCellGrid::glyphs() {
  QFETCH(QString, line);
  QFETCH(int, index);
  QFETCH(QString, glyph);
  // Neighbours past either end of the line are passed as 0.
  const char16_t previous = index > 0 ? line[index - 1].unicode() : 0;
  const char16_t next = index + 1 < line.size() ? line[index + 1].unicode() : 0;
  QCOMPARE(CellGlyph(line[index].unicode(), previous, next), glyph);
}

void TestCellGrid::hexCharacterColumnShowsControls() {
  TfraHexView view;
  const QByteArray bytes("\tA\r\n", 4);
  view.SetData(TBuffer{reinterpret_cast<const quint8 *>(bytes.constData()), 4});
  QTableWidget *grid = view.gridascii;
  const QString shown[] = {QStringLiteral("\u2409"), QStringLiteral("A"), QStringLiteral("\u240D"),
                           QStringLiteral("\u240A")};
  for (int k = 0; k < 4; ++k) {
    // Byte k sits in column k + 1 of this grid.
    const QModelIndex index = grid->model()->index(0, k + 1);
    const auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegate());
    QVERIFY(delegate != nullptr);
    // The delegate turns tab, CR and LF into control pictures for display only.
    QCOMPARE(delegate->displayText(index.data(), QLocale()), shown[k]);
    // The cell itself keeps the byte's character.
    QCOMPARE(index.data().toString(), QString(QChar(char16_t(quint8(bytes[k])))));
  }
}

QTEST_MAIN(TestCellGrid)
#include "tst_cellgrid.moc"
