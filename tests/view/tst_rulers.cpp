// SPDX-License-Identifier: MIT
#include "view/hrulerunit.h"
#include "view/vruler.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>

using TCaptions = QList<THRuler::TCaption>;
// Tests the horizontal ruler's caption placement and painting, and the vertical ruler's row
// labels, faded colour and painting. CaptionCells is checked as a pure function. The widget cases
// set the run-time defaults, size the ruler in whole cell widths and render it onto an image
// filled with magenta, so any pixel the ruler leaves unpainted shows as magenta instead of passing
// as white. Q_DECLARE_METATYPE lets QTest columns and QFETCH carry a caption list.
Q_DECLARE_METATYPE(TCaptions)

namespace {

QImage Render(QWidget &aWidget) {
  QImage image(aWidget.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  aWidget.render(&image);
  return image;
}

/// Number of pixels of exactly aColor in the rectangle.
int CountPixels(const QImage &aImage, const QRect &aRect, const QColor &aColor) {
  // Only exact matches count, so antialiased pixels in between colours are left out.
  int count = 0;
  for (int y = aRect.top(); y <= aRect.bottom(); ++y) {
    for (int x = aRect.left(); x <= aRect.right(); ++x) {
      count += QColor(aImage.pixel(x, y)) == aColor ? 1 : 0;
    }
  }
  return count;
}

} // namespace

class TestRulers : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void captionCells_data();
  void captionCells();
  void hRulerDefaults();
  void hRulerCaptionsFollowWidthAndOffset();
  void hRulerDrawsTicksAndBaseLine();
  void hRulerNarrowerThanACell();
  void vRulerLabels_data();
  void vRulerLabels();
  void vRulerFadedColour();
  void vRulerDrawsPaddedNumbers();
  void vRulerLongNumberExtendsLeft();
};

void TestRulers::captionCells_data() {
  QTest::addColumn<qint32>("cells");
  QTest::addColumn<quint32>("starting");
  QTest::addColumn<qint32>("offset");
  QTest::addColumn<quint32>("interval");
  QTest::addColumn<bool>("staticOffsets");
  QTest::addColumn<TCaptions>("expected");
  // Each caption pairs a cell with its number, cell + starting + offset, and captions fall where
  // that number is a multiple of the interval. With starting 1 and offset 0, cell 9 reads 10; with
  // offset -15, cell 4 reads 4 + 1 - 15 = -10. Static offsets keep the captions at cells 0, 10 and
  // 20 whatever the offset, so offset 5 numbers them 6, 16 and 26.
  QTest::newRow("tenth column") << 30 << 1u << 0 << 10u << false
                                << TCaptions{{9, 10}, {19, 20}, {29, 30}};
  QTest::newRow("scrolled by 5") << 30 << 1u << 5 << 10u << false
                                 << TCaptions{{4, 10}, {14, 20}, {24, 30}};
  QTest::newRow("static offsets") << 30 << 1u << 5 << 10u << true
                                  << TCaptions{{0, 6}, {10, 16}, {20, 26}};
  QTest::newRow("starting number 0")
      << 12 << 0u << 0 << 10u << false << TCaptions{{0, 0}, {10, 10}};
  QTest::newRow("negative offset")
      << 30 << 1u << -15 << 10u << false << TCaptions{{4, -10}, {14, 0}, {24, 10}};
  QTest::newRow("no cells") << 0 << 1u << 0 << 10u << false << TCaptions{};
  QTest::newRow("interval 0 writes nothing") << 30 << 1u << 0 << 0u << false << TCaptions{};
  // Numbers are computed wide: 4294967295 + 2147483647 + 0 = 6442450942, beyond both 32-bit
  // ranges. Interval 1 puts a caption on every cell.
  QTest::newRow("no overflow at the top")
      << 3 << 4294967295u << 2147483647 << 1u << false
      << TCaptions{{0, 6442450942}, {1, 6442450943}, {2, 6442450944}};
}

void TestRulers::captionCells() {
  QFETCH(qint32, cells);
  QFETCH(quint32, starting);
  QFETCH(qint32, offset);
  QFETCH(quint32, interval);
  QFETCH(bool, staticOffsets);
  QFETCH(TCaptions, expected);
  QCOMPARE(THRuler::CaptionCells(cells, starting, offset, interval, staticOffsets), expected);
}

void TestRulers::hRulerDefaults() {
  THRuler ruler;
  QCOMPARE(ruler.CaptionInterval(), 0u); // nothing set before the run-time defaults
  ruler.SetRuntimeDefaults();
  QVERIFY(ruler.ShowCaptions());
  QVERIFY(ruler.ShowHorizontalLine());
  QCOMPARE(ruler.CaptionInterval(), 10u);
  QCOMPARE(ruler.HashInterval(), 1u);
  QCOMPARE(ruler.HashSize(), 5u);
  QCOMPARE(ruler.BackColor(), clMenu);
  QCOMPARE(ruler.HashAlign(), THashAlign::haBottom);
  QCOMPARE(ruler.CaptionAlign(), TCaptionAlign::caTop);
  QCOMPARE(ruler.font().pointSize(), 8);
  // The height is twice the single-line height of a sample that has ascenders and descenders, in
  // the 8-point font.
  const int textHeight =
      QFontMetrics(ruler.font()).size(Qt::TextSingleLine, QStringLiteral("Wjpq!")).height();
  QCOMPARE(ruler.height(), 2 * textHeight);
}

void TestRulers::hRulerCaptionsFollowWidthAndOffset() {
  THRuler ruler;
  ruler.SetRuntimeDefaults();
  ruler.SetStartingNumber(1);
  const int cw = ruler.CellWidth();
  // The extra half cell is not counted. With 25 cells, the caption for 30 at cell 29 falls
  // outside, and offset 5 moves 30 to cell 24, which is inside.
  ruler.resize(25 * cw + cw / 2, ruler.height()); // 25 whole cells
  QCOMPARE(ruler.Captions(), (TCaptions{{9, 10}, {19, 20}}));
  ruler.SetOffset(5);
  QCOMPARE(ruler.Captions(), (TCaptions{{4, 10}, {14, 20}, {24, 30}}));
  ruler.SetShowCaptions(false);
  QVERIFY(ruler.Captions().isEmpty());
}

void TestRulers::hRulerDrawsTicksAndBaseLine() {
  THRuler ruler;
  ruler.SetRuntimeDefaults();
  // On a white background, black marks only what the ruler draws.
  ruler.SetBackColor(RGBColor(255, 255, 255));
  const int cw = ruler.CellWidth();
  ruler.resize(12 * cw, ruler.height());
  const QImage image = Render(ruler);
  const int h = ruler.height();
  QCOMPARE(QColor(image.pixel(0, h - 1)), QColor(Qt::black)); // base line at the bottom
  QCOMPARE(QColor(image.pixel(ruler.width() - 1, h - 1)), QColor(Qt::black));
  for (int k = 0; k < 12; ++k) {
    // Each tick stands in the middle of its cell, upward from the base line.
    QCOMPARE(QColor(image.pixel(k * cw + cw / 2, h - 2)), QColor(Qt::black));
    // The pixel right of the tick stays white, so each tick is one pixel wide.
    QCOMPARE(QColor(image.pixel(k * cw + cw / 2 + 1, h - 2)), QColor(Qt::white));
  }
  // Starting number 0: the number 10 is written from the left edge of cell 10.
  QVERIFY(CountPixels(image, QRect(10 * cw, 0, 2 * cw, h / 2), Qt::white) < 2 * cw * (h / 2));
}

void TestRulers::hRulerNarrowerThanACell() {
  THRuler ruler;
  ruler.SetRuntimeDefaults();
  ruler.SetBackColor(RGBColor(255, 255, 255));
  ruler.SetStartingNumber(10);
  // One pixel short of a cell leaves no whole cell, so there is neither a caption nor a tick. The
  // bottom row is all base line and everything above it is background.
  ruler.resize(ruler.CellWidth() - 1, ruler.height());
  QVERIFY(ruler.Captions().isEmpty());
  const QImage image = Render(ruler);
  const int h = ruler.height();
  QCOMPARE(CountPixels(image, QRect(0, h - 1, ruler.width(), 1), Qt::black), ruler.width());
  QCOMPARE(CountPixels(image, QRect(0, 0, ruler.width(), h - 1), Qt::white),
           ruler.width() * (h - 1));
}

void TestRulers::vRulerLabels_data() {
  QTest::addColumn<qint32>("offset");
  QTest::addColumn<qint32>("row");
  QTest::addColumn<QString>("label");
  // Labels count from 1 as row + offset + 1. So offset 41 at row 0 reads 42, and 2147483647 + 1 +
  // 1 gives 2147483649, past the qint32 range.
  QTest::newRow("first row") << 0 << 0 << QStringLiteral("1");
  QTest::newRow("second row") << 0 << 1 << QStringLiteral("2");
  QTest::newRow("offset 41") << 41 << 0 << QStringLiteral("42");
  QTest::newRow("past 32 bits") << 2147483647 << 1 << QStringLiteral("2147483649");
}

void TestRulers::vRulerLabels() {
  QFETCH(qint32, offset);
  QFETCH(qint32, row);
  QFETCH(QString, label);
  TVRuler ruler;
  ruler.SetRuntimeDefaults();
  ruler.SetOffset(offset);
  QCOMPARE(ruler.RowLabel(row), label);
}

void TestRulers::vRulerFadedColour() {
  TVRuler ruler;
  ruler.SetRuntimeDefaults();
  ruler.SetTextColor(RGBColor(0, 0, 0));
  ruler.SetTextBackColor(RGBColor(255, 255, 255));
  // The faded colour averages text and background per channel with integer halving: (0 + 255) / 2
  // = 127. For the second pair the channels are 10 / 2 = 5, 21 / 2 = 10 and 255 / 2 = 127.
  QCOMPARE(ruler.FadedColor(), QColor(127, 127, 127));
  ruler.SetTextColor(RGBColor(10, 21, 0));
  ruler.SetTextBackColor(RGBColor(0, 0, 255));
  QCOMPARE(ruler.FadedColor(), QColor(5, 10, 127));
  ruler.SetTextBackColor(clBtnFace); // a system colour counts at the value it stands for
  const QColor face = ColorToQColor(clBtnFace);
  QCOMPARE(ruler.FadedColor(),
           QColor((10 + face.red()) / 2, (21 + face.green()) / 2, (0 + face.blue()) / 2));
}

void TestRulers::vRulerDrawsPaddedNumbers() {
  TVRuler ruler;
  ruler.SetRuntimeDefaults();
  ruler.SetTextBackColor(RGBColor(255, 255, 255));
  const int w = QFontMetrics(ruler.font()).horizontalAdvance(QLatin1Char('W'));
  // The ruler is nine W-widths wide, with one cell per digit of the padded number.
  QCOMPARE(ruler.width(), 9 * w);
  const int h = ruler.RowHeight();
  ruler.resize(ruler.width(), 4 * h);
  const QImage image = Render(ruler);
  const QColor faded(127, 127, 127);
  // Row 0 shows a 1 after eight faded zeros. The last cell is measured one pixel short of w so
  // that the border column stays out of it.
  const QRect zerosOfRow0(0, 0, 8 * w, h);
  const QRect lastDigitOfRow0(8 * w, 0, w - 1, h);
  QVERIFY(CountPixels(image, zerosOfRow0, faded) > 0);
  QCOMPARE(CountPixels(image, zerosOfRow0, Qt::black), 0);
  QVERIFY(CountPixels(image, lastDigitOfRow0, Qt::black) > 0);
  QCOMPARE(CountPixels(image, lastDigitOfRow0, faded), 0); // the number covers its zero
  // Border line down the right edge.
  QCOMPARE(CountPixels(image, QRect(ruler.width() - 1, 0, 1, 4 * h), Qt::black), 4 * h);
}

void TestRulers::vRulerLongNumberExtendsLeft() {
  TVRuler ruler;
  ruler.SetRuntimeDefaults();
  ruler.SetTextBackColor(RGBColor(255, 255, 255));
  ruler.SetOffset(999999999); // row 0 shows 1000000000: ten digits in a nine-digit field
  const int w = QFontMetrics(ruler.font()).horizontalAdvance(QLatin1Char('W'));
  const int h = ruler.RowHeight();
  ruler.resize(ruler.width(), h);
  const QImage image = Render(ruler);
  // A ten-digit number leaves no room for padding, so no faded pixel appears, and the leading 1
  // lies left of the ruler's edge.
  QCOMPARE(CountPixels(image, QRect(0, 0, 8 * w, h), QColor(127, 127, 127)), 0);
  QVERIFY(CountPixels(image, QRect(0, 0, w, h), Qt::black) > 0); // the "0" after the 1
}

QTEST_MAIN(TestRulers)
#include "tst_rulers.moc"
