// SPDX-License-Identifier: MIT
#include "view/colorsetunit.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

// Checks TColorSet and the colour conversions: the default look, the order in which Create takes
// its six colours, and that copies of an IColorSetPtr share one set. It also checks how
// ColorToQColor and QColorToColor map packed values. Plain values keep red in the lowest byte, and
// system colours resolve through the application palette.
class TestColorSet : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void defaultSetHoldsTheStartupLook();
  void createTakesTheColoursInOrderAndIsShared();
  void colorValues_data();
  void colorValues();
  void qColorRoundTrip();
};

void TestColorSet::defaultSetHoldsTheStartupLook() {
  const IColorSetPtr set = TColorSet::CreateDefault();
  QCOMPARE(set->FontName(), QStringLiteral("Courier New"));
  QCOMPARE(set->NormalForeColor(), TColor(0));
  QCOMPARE(set->NormalBackColor(), TColor(16777215));
  QCOMPARE(set->SelectedForeColor(), TColor(0));
  QCOMPARE(set->SelectedBackColor(), TColor(16760968));
  QCOMPARE(set->BetweenForeColor(), TColor(0));
  QCOMPARE(set->BetweenBackColor(), TColor(12517245));
}

void TestColorSet::createTakesTheColoursInOrderAndIsShared() {
  // Constructor order: face, normal fore/back, selected fore/back, between fore/back.
  const IColorSetPtr set = TColorSet::Create(QStringLiteral("Mono"), 1, 2, 3, 4, 5, 6);
  QCOMPARE(set->NormalForeColor(), TColor(1));
  QCOMPARE(set->NormalBackColor(), TColor(2));
  QCOMPARE(set->SelectedForeColor(), TColor(3));
  QCOMPARE(set->SelectedBackColor(), TColor(4));
  QCOMPARE(set->BetweenForeColor(), TColor(5));
  QCOMPARE(set->BetweenBackColor(), TColor(6));

  // Reference counted: a dialog editing the view's set changes what the view paints.
  const IColorSetPtr holder = set;
  holder->SetNormalForeColor(99);
  QCOMPARE(set->NormalForeColor(), TColor(99));
}

void TestColorSet::colorValues_data() {
  QTest::addColumn<TColor>("value");
  QTest::addColumn<QColor>("expected");
  // The palette is read when the rows are built, so the system-colour rows expect whatever the
  // running style's palette holds.
  const QPalette palette = QGuiApplication::palette();
  QTest::newRow("red is the lowest byte") << TColor(0x0000FF) << QColor(255, 0, 0);
  QTest::newRow("blue is the third byte") << TColor(0xFF0000) << QColor(0, 0, 255);
  QTest::newRow("light blue") << TColor(16760968) << QColor(136, 192, 255);
  QTest::newRow("light green") << TColor(12517245) << QColor(125, 255, 190);
  QTest::newRow("menu background") << clMenu << palette.color(QPalette::Window);
  QTest::newRow("button face") << clBtnFace << palette.color(QPalette::Button);
  QTest::newRow("window text") << SystemColor(8) << palette.color(QPalette::Text);
  // A system index with no palette role falls back to the Window colour, as clMenu does.
  QTest::newRow("unknown system index") << SystemColor(200) << palette.color(QPalette::Window);
  // A high byte of 0x02 is ignored, leaving 0x123456, which reads as red 0x56, green 0x34 and blue
  // 0x12.
  QTest::newRow("other high byte keeps the RGB part")
      << TColor(0x02123456) << QColor(0x56, 0x34, 0x12);
}

void TestColorSet::colorValues() {
  QFETCH(TColor, value);
  QFETCH(QColor, expected);
  QCOMPARE(ColorToQColor(value), expected);
}

void TestColorSet::qColorRoundTrip() {
  // 136, 192, 255 packs to 255·65536 + 192·256 + 136 = 16760968.
  QCOMPARE(QColorToColor(QColor(136, 192, 255)), TColor(16760968));
  QCOMPARE(QColorToColor(QColor(10, 20, 30, 40)), RGBColor(10, 20, 30)); // alpha dropped
  QCOMPARE(ColorToQColor(QColorToColor(QColor(1, 2, 3))), QColor(1, 2, 3));
}

QTEST_MAIN(TestColorSet)
#include "tst_colorset.moc"
