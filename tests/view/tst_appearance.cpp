// SPDX-License-Identifier: MIT
#include "common/programsettings.h"
#include "mainwindow/appearancesettings.h"
#include "mainwindow/frmmainunit.h"
#include "support/scriptedquestions.h"
#include "view/frmappearanceunit.h"
#include "view/frmcolorpickerunit.h"
#include "view/stringselectlistunit.h"
#include "view/themes.h"
#include "view/vruler.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

namespace {

// Tests the appearance dialog, the colour picker it opens, and the path from the main window's
// Appearance command to the view, the application style and the saved settings. Picker and dialog
// cases build the widgets alone and drive them through their public controls. Command cases run
// TfrmMain with scripted questions, queue an answer with Answer and read what was asked through
// Last. Style and scheme cases change the application-wide style, so they read the active style
// first and reapply it at the end. kFaces holds the five faces the Appearance command offers, in
// the order it lists them.
const QStringList kFaces = {"Courier New", "Lucida Console", "MS Mincho", "FixedSys", "Terminal"};

// Collects a combo box's entries in display order, so a whole list can be checked in one QCOMPARE.
QStringList Items(const QComboBox &box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i)
    items.append(box.itemText(i));
  return items;
}

/// The seven values of a look, for comparing two sets at once.
QStringList Look(const IColorSetPtr &set) {
  // The face comes first, then the six colours as decimal text in a fixed order, so a failed
  // comparison names the differing value.
  QStringList look{set->FontName()};
  for (TColor colour : {set->NormalForeColor(), set->NormalBackColor(), set->SelectedForeColor(),
                        set->SelectedBackColor(), set->BetweenForeColor(), set->BetweenBackColor()})
    look.append(QString::number(colour));
  return look;
}

// Compares style names ignoring case, so 'WINDOWS' and 'Windows' count as the same style.
bool SameStyle(const QString &a, const QString &b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Each slot with a _data partner runs once per row that partner adds, and reads that row's columns
// with QFETCH.
class TestAppearance : public QObject {
  Q_OBJECT
private Q_SLOTS:
  /// Every case starts from a program without saved settings.
  void init() { ProgramSettings().clear(); }
  void pickerComposesChannels_data();
  void pickerComposesChannels();
  void pickerScrollBarsSetChannels();
  void dialogRoundTripsTheColorSet_data();
  void dialogRoundTripsTheColorSet();
  void swatchTakesThePickedColorOnlyOnOk_data();
  void swatchTakesThePickedColorOnlyOnOk();
  void escapeClosesWithOk();
  void themeList_data();
  void themeList();
  void themeSwitchesTheStyle();
  void commandAppliesTheDialogsLook();
  void schemesColourTheWindowsNotTheView();
  void lookAndThemeLastAcrossRuns();
};

// Each row gives the colour handed to SetColor, the colour the picker reports back, and its red,
// green and blue channels. Red is the lowest byte, so 0x12345678 reads as 0x78, 0x56, 0x34 and
// composes back to 0x345678. Whatever sits in the high byte is dropped, and that includes the
// system colour clBtnFace.
void TestAppearance::pickerComposesChannels_data() {
  QTest::addColumn<TColor>("color");
  QTest::addColumn<TColor>("composed");
  QTest::addColumn<QList<int>>("rgb");
  QTest::newRow("black") << TColor(0) << TColor(0) << QList<int>{0, 0, 0};
  QTest::newRow("light blue") << TColor(16760968) << TColor(16760968) << QList<int>{136, 192, 255};
  QTest::newRow("system colour drops its high byte")
      << clBtnFace << TColor(15) << QList<int>{15, 0, 0};
  QTest::newRow("any high byte") << TColor(0x12345678) << TColor(0x345678)
                                 << QList<int>{0x78, 0x56, 0x34};
}

// A single SetColor must reach every place the picker shows a channel: the accessors, the scroll
// bars, the value labels, the three one-channel swatches and the combined swatch.
void TestAppearance::pickerComposesChannels() {
  QFETCH(TColor, color);
  QFETCH(TColor, composed);
  QFETCH(QList<int>, rgb);
  TfrmColorPicker picker;
  picker.SetColor(color);
  QCOMPARE(picker.Color(), composed);
  QCOMPARE((QList<int>{picker.Red(), picker.Green(), picker.Blue()}), rgb);
  QCOMPARE((QList<int>{picker.scrollred->value(), picker.scrollgreen->value(),
                       picker.scrollblue->value()}),
           rgb);
  QCOMPARE(
      (QStringList{picker.lblredvalue->text(), picker.lblgreenvalue->text(),
                   picker.lblbluevalue->text()}),
      (QStringList{QString::number(rgb[0]), QString::number(rgb[1]), QString::number(rgb[2])}));
  // Each channel swatch shows its own channel alone, with the other two at zero.
  QCOMPARE(picker.shpred->Color(), RGBColor(quint8(rgb[0]), 0, 0));
  QCOMPARE(picker.shpgreen->Color(), RGBColor(0, quint8(rgb[1]), 0));
  QCOMPARE(picker.shpblue->Color(), RGBColor(0, 0, quint8(rgb[2])));
  QCOMPARE(picker.shpcolor->Color(), composed);
}

// The scroll bars run from 0 to 255 with a page step of 16. Moving a bar updates the label and the
// swatches at once. A page step on blue from 0 reaches 16, so the picker composes RGBColor(255, 0,
// 16).
void TestAppearance::pickerScrollBarsSetChannels() {
  TfrmColorPicker picker;
  QCOMPARE(picker.windowTitle(), QStringLiteral("Color Picker"));
  QCOMPARE(picker.scrollred->maximum(), 255);
  QCOMPARE(picker.scrollred->pageStep(), 16);
  picker.scrollred->setValue(255);
  QCOMPARE(picker.lblredvalue->text(), QStringLiteral("255"));
  QCOMPARE(picker.shpred->Color(), TColor(255));
  QCOMPARE(picker.shpcolor->Color(), TColor(255));
  picker.scrollblue->triggerAction(QAbstractSlider::SliderPageStepAdd);
  QCOMPARE(picker.Color(), RGBColor(255, 0, 16));
  QCOMPARE(picker.shpblue->Color(), RGBColor(0, 0, 16));
}

// Each row gives the face in the colour set, the entries expected in the font box and the text the
// box shows. A face that matches a listed entry in another case selects that entry as the list
// spells it. A face that is not listed is appended as the last entry and selected.
void TestAppearance::dialogRoundTripsTheColorSet_data() {
  QTest::addColumn<QString>("face");
  QTest::addColumn<QStringList>("list");
  QTest::addColumn<QString>("shown");
  QTest::newRow("default face") << "Courier New" << kFaces << "Courier New";
  QTest::newRow("face in other case") << "TERMINAL" << kFaces << "Terminal";
  QTest::newRow("face not listed")
      << "DejaVu Sans Mono" << (kFaces + QStringList{"DejaVu Sans Mono"}) << "DejaVu Sans Mono";
}

void TestAppearance::dialogRoundTripsTheColorSet() {
  QFETCH(QString, face);
  QFETCH(QStringList, list);
  QFETCH(QString, shown);
  TfrmAppearance dialog;
  // The list is cleared before adding, so the box holds exactly kFaces plus whatever SetColorSet
  // appends.
  dialog.ClearFontNameList();
  for (const QString &name : kFaces)
    dialog.AddFontName(name);
  // The distinct values 1 to 5 and clMenu let the swatch check catch any two swatches that are
  // swapped.
  const IColorSetPtr set = TColorSet::Create(face, 1, 2, 3, 4, 5, clMenu);
  dialog.SetColorSet(set);
  QCOMPARE(Items(*dialog.cboFont), list);
  QCOMPARE(dialog.cboFont->currentText(), shown);
  // Each swatch shows the colour the table pairs it with.
  QCOMPARE(
      (QList<TColor>{dialog.shpNormalForeColor->Color(), dialog.shpNormalBackColor->Color(),
                     dialog.shpSelectedForeColor->Color(), dialog.shpSelectedBackColor->Color(),
                     dialog.shpBetweenForeColor->Color(), dialog.shpBetweenBackColor->Color()}),
      (QList<TColor>{1, 2, 3, 4, 5, clMenu}));
  // The set read back carries the face as the box spells it, so 'TERMINAL' is expected back as
  // 'Terminal'.
  set->SetFontName(shown);
  QCOMPARE(Look(dialog.ColorSet()), Look(set));

  // With the list empty there is no current entry, and the face read back is empty.
  dialog.ClearFontNameList();
  QCOMPARE(dialog.ColorSet()->FontName(), QString());
}

// With Ok the swatch takes the pure red the picker is driven to. With Cancel it keeps the default
// selected background, 16760968.
void TestAppearance::swatchTakesThePickedColorOnlyOnOk_data() {
  QTest::addColumn<bool>("ok");
  QTest::addColumn<TColor>("result");
  QTest::newRow("Ok") << true << RGBColor(255, 0, 0);
  QTest::newRow("Cancel") << false << TColor(16760968);
}

// SetPickerRunner replaces how the dialog runs the picker. The lambda records the colour offered,
// sets the bars to pure red, closes with Ok or Cancel, and returns whether the picker was
// accepted. A right click on a swatch is what opens the picker for that swatch.
void TestAppearance::swatchTakesThePickedColorOnlyOnOk() {
  QFETCH(bool, ok);
  QFETCH(TColor, result);
  TfrmAppearance dialog;
  dialog.SetColorSet(TColorSet::CreateDefault());
  dialog.show();
  TColor offered = 0;
  dialog.SetPickerRunner([&](TfrmColorPicker &picker) {
    offered = picker.Color();
    picker.scrollred->setValue(255);
    picker.scrollgreen->setValue(0);
    picker.scrollblue->setValue(0);
    (ok ? picker.cmdOk : picker.cmdCancel)->click();
    return picker.result() == QDialog::Accepted;
  });
  QTest::mouseClick(dialog.shpSelectedBackColor, Qt::RightButton);
  QCOMPARE(offered, TColor(16760968));
  QCOMPARE(dialog.shpSelectedBackColor->Color(), result);
  QCOMPARE(dialog.ColorSet()->SelectedBackColor(), result);
  // Only the clicked swatch changes; its neighbour keeps the default black.
  QCOMPARE(dialog.shpSelectedForeColor->Color(), TColor(0));
}

// Escape hides the dialog with an Accepted result, unlike QDialog's usual Escape, which rejects.
void TestAppearance::escapeClosesWithOk() {
  TfrmAppearance dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Appearances"));
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// '(None)' leads each expected list. Every case form of 'Windows' is dropped, and the rest are
// sorted ignoring case, so 'alpha' comes before 'Fusion'. Names that merely begin with Windows
// stay: 'Windows XP' sorts before 'WindowsVista' because the space orders before 'V'.
void TestAppearance::themeList_data() {
  QTest::addColumn<QStringList>("styles");
  QTest::addColumn<QStringList>("themes");
  QTest::newRow("system style dropped in any case, rest sorted ignoring case")
      << QStringList{"zeta", "Windows", "Fusion", "WINDOWS", "alpha", "windows"}
      << QStringList{"(None)", "alpha", "Fusion", "zeta"};
  QTest::newRow("only the system style") << QStringList{"Windows"} << QStringList{"(None)"};
  QTest::newRow("similar names stay") << QStringList{"WindowsVista", "Windows XP"}
                                      << QStringList{"(None)", "Windows XP", "WindowsVista"};
}

void TestAppearance::themeList() {
  QFETCH(QStringList, styles);
  QFETCH(QStringList, themes);
  QCOMPARE(TfrmAppearance::ThemeList(styles), themes);
}

// The box lists the installed styles through ThemeList, followed by the two schemes 'Light' and
// 'Dark', and shows up to 50 entries without scrolling.
void TestAppearance::themeSwitchesTheStyle() {
  const QString before = TfrmAppearance::ActiveStyleName();
  TfrmAppearance dialog;
  dialog.show();
  QCOMPARE(Items(*dialog.cboTheme),
           TfrmAppearance::ThemeList(QStyleFactory::keys()) + QStringList({"Light", "Dark"}));
  QCOMPARE(dialog.cboTheme->maxVisibleItems(), 50);

  // Choosing '(None)' applies the 'Windows' style.
  dialog.cboTheme->setCurrentIndex(0);
  dialog.CboThemeChange();
  QVERIFY(SameStyle(TfrmAppearance::ActiveStyleName(), QStringLiteral("Windows")));
  // With no entry selected, FillThemeList selects the entry for the style in force, which is
  // '(None)' while that style is 'Windows'.
  dialog.cboTheme->setCurrentIndex(-1);
  dialog.FillThemeList();
  QCOMPARE(dialog.cboTheme->currentText(), QStringLiteral("(None)"));

  // Fusion is checked only where the platform offers it.
  if (QStyleFactory::keys().contains(QStringLiteral("Fusion"))) {
    dialog.cboTheme->setCurrentIndex(dialog.cboTheme->findText(QStringLiteral("Fusion")));
    dialog.CboThemeChange();
    QVERIFY(SameStyle(TfrmAppearance::ActiveStyleName(), QStringLiteral("Fusion")));
    dialog.FillThemeList();
    QCOMPARE(dialog.cboTheme->currentText(), QStringLiteral("Fusion"));
  }
  // The style is application-wide and would otherwise carry into the later cases.
  QApplication::setStyle(before);
}

void TestAppearance::commandAppliesTheDialogsLook() {
  // The window asks its questions through this object. Last returns the latest question's kind,
  // text and initial value. Answer queues the fields the next dialog returns.
  TScriptedQuestions questions;
  TfrmMain window(&questions);
  window.show();
  TStringSelectList &view = window.ListBox();
  const QStringList startLook = Look(view.ColorSet());

  // Closed at once: nothing changes; the dialog offered the five faces with the view's selected.
  window.Execute(QStringLiteral("Appearance"));
  QCOMPARE(questions.Last().kind, QStringLiteral("appearance"));
  // The faces arrive joined by newlines, in list order.
  QCOMPARE(questions.Last().text, kFaces.join('\n'));
  QCOMPARE(questions.Last().initial, QStringLiteral("Courier New"));
  QCOMPARE(Look(view.ColorSet()), startLook);
  QVERIFY(questions.Messages().isEmpty());

  // Only the answered fields change. 0x0000FF is pure red because red is the lowest byte, and the
  // normal background keeps 16777215.
  questions.Answer(QVariantMap{{"font", "Terminal"}, {"shpSelectedBackColor", 0x0000FF}});
  window.Execute(QStringLiteral("Appearance"));
  QCOMPARE(view.ColorSet()->FontName(), QStringLiteral("Terminal"));
  QCOMPARE(view.ColorSet()->SelectedBackColor(), RGBColor(255, 0, 0));
  QCOMPARE(view.ColorSet()->NormalBackColor(), TColor(16777215));

  // A face outside the list is offered as a sixth entry.
  view.SetColorSet(TColorSet::Create("Monospace", 0, 16777215, 0, 1, 0, 2));
  window.Execute(QStringLiteral("Appearance"));
  QCOMPARE(questions.Last().text, (kFaces + QStringList{"Monospace"}).join('\n'));
  QCOMPARE(questions.Last().initial, QStringLiteral("Monospace"));
}

void TestAppearance::schemesColourTheWindowsNotTheView() {
  const QString before = TfrmAppearance::ActiveStyleName();
  TScriptedQuestions questions;
  TfrmMain window(&questions);
  TStringSelectList &view = window.ListBox();
  const QStringList startLook = Look(view.ColorSet());

  // The dark scheme: Fusion with a dark palette; the view keeps its colour set.
  questions.Answer(QVariantMap{{"theme", "Dark"}});
  window.Execute(QStringLiteral("Appearance"));
  QVERIFY(SameStyle(TfrmAppearance::ActiveStyleName(), QStringLiteral("Fusion")));
  QCOMPARE(Themes::Active(), QStringLiteral("Dark"));
  // A window colour with lightness below 100 is how these cases recognise a dark palette.
  QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
  QCOMPARE(Look(view.ColorSet()), startLook);
  QCOMPARE(window.VRuler()->TextColor(), SystemColor(18)); // the numbers stay readable

  // The dialog opens on the scheme in force; the scheme's colours go to the view only on request,
  // and the face stays.
  questions.Answer(QVariantMap{{"font", "Terminal"}, {"schemeColours", true}});
  window.Execute(QStringLiteral("Appearance"));
  // SchemeColorSet pairs the scheme's colours with the face that was answered, here Terminal.
  QCOMPARE(Look(view.ColorSet()), Look(Themes::SchemeColorSet("Dark", "Terminal")));
  QVERIFY(ColorToQColor(view.ColorSet()->NormalBackColor()).lightness() < 100);

  // A style after a scheme brings the style's own palette back.
  questions.Answer(QVariantMap{{"theme", "Fusion"}});
  window.Execute(QStringLiteral("Appearance"));
  QCOMPARE(Themes::Active(), QStringLiteral("Fusion"));
  // A lightness above 150 means the light palette is back.
  QVERIFY(QApplication::palette().color(QPalette::Window).lightness() > 150);
  // With the scheme gone, the ruler's text returns to black.
  QCOMPARE(window.VRuler()->TextColor(), TColor(0));
  // Style and palette are application-wide, so the style read at the start is restored.
  Themes::Apply(before);
}

// Settings outlive the window. Each block's window is destroyed at its closing brace, and the next
// one is built afresh and reads the saved look and theme back.
void TestAppearance::lookAndThemeLastAcrossRuns() {
  const QString before = TfrmAppearance::ActiveStyleName();
  // The colours are all different, so a swapped or dropped field would show in the comparison.
  const IColorSetPtr chosen =
      TColorSet::Create("Lucida Console", RGBColor(1, 2, 3), RGBColor(250, 240, 230), 0,
                        RGBColor(9, 8, 7), RGBColor(4, 5, 6), RGBColor(200, 100, 50));
  {
    TScriptedQuestions questions;
    TfrmMain window(&questions);
    window.ListBox().SetColorSet(chosen);
    questions.Answer(QVariantMap{{"theme", "Dark"}});
    // Answering the dialog saves both the view's look and the chosen theme, as the next block's
    // window reads both back.
    window.Execute(QStringLiteral("Appearance"));
  }
  // The next run starts with another style in force, as a fresh program would.
  Themes::Apply(Themes::kNoTheme);
  {
    TScriptedQuestions questions;
    TfrmMain window(&questions);
    QCOMPARE(Look(window.ListBox().ColorSet()), Look(chosen));
    QCOMPARE(Themes::Active(), QStringLiteral("Dark"));
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
  }

  // Without saved settings a window starts with the default look; a look saved without a theme
  // leaves the style alone.
  ProgramSettings().clear();
  Themes::Apply(QStringLiteral("Fusion"));
  // An empty theme name saves the look alone.
  AppearanceSettings::Save(chosen, QString());
  {
    TfrmMain window;
    QCOMPARE(Look(window.ListBox().ColorSet()), Look(chosen));
    QCOMPARE(Themes::Active(), QStringLiteral("Fusion"));
  }
  ProgramSettings().clear();
  {
    TfrmMain window;
    // With nothing saved, the view takes CreateDefault's look.
    QCOMPARE(Look(window.ListBox().ColorSet()), Look(TColorSet::CreateDefault()));
  }
  Themes::Apply(before);
}

// QTEST_MAIN supplies main, which creates the application object and runs the private slots in
// declaration order, calling init before each one.
QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
