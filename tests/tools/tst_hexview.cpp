// SPDX-License-Identifier: MIT
#include "tools/frahexviewunit.h"
#include "tools/frmbinaryviewunit.h"

#include <QAction>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

namespace {

// The texts of cells 1 .. count of a grid row.
QStringList RowCells(const QTableWidget *grid, int row, int count) {
  // Column 0 holds the row's address, so the byte cells start at column 1. Each requested cell
  // must exist, since its item is dereferenced without a check.
  QStringList cells;
  for (int column = 1; column <= count; ++column)
    cells << grid->item(row, column)->text();
  return cells;
}

void SetBytes(TfraHexView &view, const QByteArray &bytes) {
  // The byte count is narrowed to qint32 to fit TBuffer.
  view.SetData(TBuffer{reinterpret_cast<const quint8 *>(bytes.constData()), qint32(bytes.size())});
}

} // namespace

class TestHexView : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void lowBytesOfText_data();
  void lowBytesOfText();
  void byteFormats_data();
  void byteFormats();
  void gridTexts();
  void scrollingAndRowWidth();
  void emptyData();
  void cursorSelectsBothGrids();
  void windowOpensInHexadecimal();
  void windowMenusAndSummary();
};

// LowBytes keeps the low byte of each UTF-16 code unit: U+00E9 gives E9 and U+20AC gives AC.
// U+1F600 is the surrogate pair D83D DE00, so it gives the two bytes 3D 00.
void TestHexView::lowBytesOfText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("two lines") << QStringLiteral("AB\r\nC\r\n")
                             << QByteArray::fromHex("41420D0A430D0A");
  QTest::newRow("e acute") << QStringLiteral("\u00E9") << QByteArray("\xE9");
  QTest::newRow("euro") << QStringLiteral("\u20AC") << QByteArray("\xAC");
  QTest::newRow("outside the basic plane")
      << QString::fromUcs4(U"\U0001F600") << QByteArray::fromHex("3D00");
}

void TestHexView::lowBytesOfText() {
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  QCOMPARE(LowBytes(text), bytes);
}

// Decimal pads to three digits (7 gives "007"), binary to eight (65 gives "01000001"), and
// hexadecimal uses two upper-case digits (10 gives "0A").
void TestHexView::byteFormats_data() {
  QTest::addColumn<int>("value");
  QTest::addColumn<int>("style");
  QTest::addColumn<QString>("text");
  QTest::newRow("decimal 7") << 7 << int(gvsDecimal) << "007";
  QTest::newRow("decimal 255") << 255 << int(gvsDecimal) << "255";
  QTest::newRow("binary 65") << 65 << int(gvsBinary) << "01000001";
  QTest::newRow("hex 10") << 10 << int(gvsHexadecimal) << "0A";
  QTest::newRow("hex 233") << 233 << int(gvsHexadecimal) << "E9";
}

void TestHexView::byteFormats() {
  QFETCH(int, value);
  QFETCH(int, style);
  QFETCH(QString, text);
  QCOMPARE(TfraHexView::FormatByte(quint8(value), TGridViewStyle(style)), text);
}

void TestHexView::gridTexts() {
  TfraHexView view;
  QCOMPARE(view.ViewStyle(), gvsDecimal);
  QCOMPARE(view.RowWidth(), 8);
  // Nine columns: the address plus the default 8 bytes per row.
  QCOMPARE(view.gridbinary->columnCount(), 9);
  SetBytes(view, QByteArray("AB\r\n"));
  QCOMPARE(view.gridbinary->item(0, 0)->text(), QStringLiteral("00000000"));
  // Cells past the end of the data show a single space.
  const QStringList decimal{"065", "066", "013", "010", " ", " ", " ", " "};
  QCOMPARE(RowCells(view.gridbinary, 0, 8), decimal);
  QCOMPARE(RowCells(view.gridascii, 0, 4),
           (QStringList{"A", "B", QStringLiteral("\r"), QStringLiteral("\n")}));
  // Changing the style redraws the data already set.
  view.SetViewStyle(gvsHexadecimal);
  QCOMPARE(RowCells(view.gridbinary, 0, 4), (QStringList{"41", "42", "0D", "0A"}));

  // Two lines 'AB' and 'C', as the Hex View command hands them over.
  const QByteArray bytes = LowBytes(QStringLiteral("AB\r\nC\r\n"));
  SetBytes(view, bytes);
  QCOMPARE(RowCells(view.gridbinary, 0, 8),
           (QStringList{"41", "42", "0D", "0A", "43", "0D", "0A", " "}));
  // The two characters become the bytes 233 and 172. The text grid shows byte 233 as é, reading
  // each byte as its Latin-1 character.
  SetBytes(view, LowBytes(QStringLiteral("\u00E9\u20AC")));
  view.SetViewStyle(gvsDecimal);
  QCOMPARE(RowCells(view.gridbinary, 0, 2), (QStringList{"233", "172"}));
  QCOMPARE(view.gridascii->item(0, 1)->text(), QStringLiteral("\u00E9"));
}

// The scroll maximum works out as data size divided by row width, rounded down: 10/8 is 1, 10/4 is
// 2, 10/16 is 0 and 2/1 is 2.
void TestHexView::scrollingAndRowWidth() {
  TfraHexView view;
  SetBytes(view, QByteArray("0123456789"));
  QCOMPARE(view.scroll->maximum(), 1);
  view.scroll->setValue(1);
  QCOMPARE(view.RowIndex(), 1);
  QCOMPARE(view.gridbinary->item(0, 0)->text(), QStringLiteral("00000008"));
  // Row 1 starts at offset 8, where the bytes '8' and '9' are 056 and 057, and the third cell is
  // past the end.
  QCOMPARE(RowCells(view.gridbinary, 0, 3), (QStringList{"056", "057", " "}));
  QCOMPARE(view.gridascii->item(0, 2)->text(), QStringLiteral("9"));

  view.SetRowWidth(4);
  QCOMPARE(view.gridbinary->columnCount(), 5);
  QCOMPARE(view.scroll->maximum(), 2);
  // The top row index stays when it is still within the new maximum.
  QCOMPARE(view.RowIndex(), 1); // stays: still within the new maximum
  view.scroll->setValue(2);
  QCOMPARE(view.gridbinary->item(0, 0)->text(), QStringLiteral("00000008"));
  // Back to 16 per row: the top row is beyond the new maximum 0 and moves to it.
  view.SetRowWidth(16);
  QCOMPARE(view.scroll->maximum(), 0);
  QCOMPARE(view.RowIndex(), 0);
  QCOMPARE(view.gridbinary->item(0, 0)->text(), QStringLiteral("00000000"));
  // New data starts at the top again.
  view.SetRowWidth(1);
  // New data resets the scroll position to the top even when the old value was further down.
  view.scroll->setValue(5);
  SetBytes(view, QByteArray("xy"));
  QCOMPARE(view.RowIndex(), 0);
  QCOMPARE(view.scroll->value(), 0);
  QCOMPARE(view.scroll->maximum(), 2);
}

// Even with no data, the grid shows one row with address 00000000 and blank cells, and the summary
// counts 0 rows.
void TestHexView::emptyData() {
  TfrmBinaryView window;
  window.fraHexView1->SetData(TBuffer{});
  QCOMPARE(window.fraHexView1->gridbinary->item(0, 0)->text(), QStringLiteral("00000000"));
  QCOMPARE(RowCells(window.fraHexView1->gridbinary, 0, 8), QStringList(8, QStringLiteral(" ")));
  QCOMPARE(window.SummaryLines(), (QStringList{"Data Size : 0", "Rows: 0"}));
}

// The grids are shown and exposed before cells are selected. rowCount must exceed 2 so that row 1
// exists. Moving the current cell in either grid moves the other grid to the same row and column;
// Curx follows the column and Cury the row.
void TestHexView::cursorSelectsBothGrids() {
  TfraHexView view;
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  SetBytes(view, QByteArray("abcdefghijklmnop"));
  QVERIFY(view.gridascii->rowCount() > 2);
  view.gridascii->setCurrentCell(1, 3);
  QCOMPARE(view.gridbinary->currentRow(), 1);
  QCOMPARE(view.gridbinary->currentColumn(), 3);
  QCOMPARE(view.Curx(), 3);
  QCOMPARE(view.Cury(), 1);
  view.gridbinary->setCurrentCell(0, 5);
  QCOMPARE(view.gridascii->currentRow(), 0);
  QCOMPARE(view.gridascii->currentColumn(), 5);
}

// Each menu group checks one entry, so the hexadecimal style and 8 bytes per row start checked.
void TestHexView::windowOpensInHexadecimal() {
  TfrmBinaryView window;
  QCOMPARE(window.windowTitle(), QStringLiteral("frmbinaryview"));
  QCOMPARE(window.fraHexView1->ViewStyle(), gvsHexadecimal);
  QVERIFY(window.ViewItem(QStringLiteral("Hexadecimal"))->isChecked());
  QVERIFY(!window.ViewItem(QStringLiteral("Decimal"))->isChecked());
  QVERIFY(window.ViewItem(QStringLiteral("8"))->isChecked());
  const QByteArray bytes("AB\r\n");
  window.fraHexView1->SetData(
      TBuffer{reinterpret_cast<const quint8 *>(bytes.constData()), qint32(bytes.size())});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(window.fraHexView1->RowWidth(), 8);
  QCOMPARE(RowCells(window.fraHexView1->gridbinary, 0, 4), (QStringList{"41", "42", "0D", "0A"}));
  // Once the window is exposed, the grid holds more than one row although the 4 bytes fill only
  // the first.
  QVERIFY(window.fraHexView1->gridbinary->rowCount() > 1);
}

void TestHexView::windowMenusAndSummary() {
  TfrmBinaryView window;
  // 20 bytes give 2 rows at 8 per row (20/8) and 5 rows at 4 per row. Each 'x' is 120, shown in
  // binary as 01111000.
  SetBytes(*window.fraHexView1, QByteArray(20, 'x'));
  QCOMPARE(window.SummaryLines(), (QStringList{"Data Size : 20", "Rows: 2"}));
  window.ViewItem(QStringLiteral("Binary"))->trigger();
  QCOMPARE(window.fraHexView1->ViewStyle(), gvsBinary);
  QVERIFY(!window.ViewItem(QStringLiteral("Hexadecimal"))->isChecked());
  QCOMPARE(window.fraHexView1->gridbinary->item(0, 1)->text(), QStringLiteral("01111000"));
  window.ViewItem(QStringLiteral("4"))->trigger();
  QCOMPARE(window.fraHexView1->RowWidth(), 4);
  QVERIFY(!window.ViewItem(QStringLiteral("8"))->isChecked());
  QCOMPARE(window.SummaryLines(), (QStringList{"Data Size : 20", "Rows: 5"}));

  // The caller owns the summary dialog that CreateSummary returns, so the unique_ptr deletes it.
  std::unique_ptr<QDialog> summary(window.CreateSummary(&window));
  QCOMPARE(summary->windowTitle(), QStringLiteral("Information"));
  auto *list = summary->findChild<QListWidget *>();
  QVERIFY(list);
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->item(0)->text(), QStringLiteral("Data Size : 20"));
  QCOMPARE(list->item(1)->text(), QStringLiteral("Rows: 5"));

  // Restoring the window from the task bar keeps the row size its menu marks.
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.ViewItem(QStringLiteral("16"))->trigger();
  window.showMinimized();
  QCoreApplication::processEvents();
  window.showNormal();
  QCoreApplication::processEvents();
  QCOMPARE(window.fraHexView1->RowWidth(), 16);
}

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(TestHexView)
#include "tst_hexview.moc"
