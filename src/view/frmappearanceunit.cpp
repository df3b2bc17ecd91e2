// SPDX-License-Identifier: MIT
#include "view/frmappearanceunit.h"

#include "engine/textprimitives.h"
#include "view/frmcolorpickerunit.h"
#include "view/themes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

namespace {

// Builds the appearance dialog: a font combo, six colour swatches in a three-row grid, and a theme
// combo with a scheme-colours button, with every swatch press routed to one shared colour picker.
// The caller fills the font list and calls SetColorSet before showing it, and ColorSet reads the
// face and swatch colours back into a new set. Each show the program requests refills the theme
// list from the Qt styles and the Themes scheme names. Choosing a theme entry applies it at once
// through Themes::Apply. The scheme button copies that scheme's colours onto the swatches and
// keeps the chosen face.
TColorShape *Swatch(const char *aName, QWidget *aParent) {
  auto *shape = new TColorShape(QSize(25, 25), aParent);
  shape->setObjectName(QString::fromLatin1(aName));
  shape->setCursor(Qt::PointingHandCursor);
  return shape;
}

} // namespace

// fRunPicker starts as a modal exec that reports whether the picker closed with OK, and
// SetPickerRunner can replace it.
TfrmAppearance::TfrmAppearance(QWidget *aParent)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      cboFont(new QComboBox(this)), shpNormalBackColor(Swatch("shpNormalBackColor", this)),
      shpNormalForeColor(Swatch("shpNormalForeColor", this)),
      shpSelectedBackColor(Swatch("shpSelectedBackColor", this)),
      shpSelectedForeColor(Swatch("shpSelectedForeColor", this)),
      shpBetweenBackColor(Swatch("shpBetweenBackColor", this)),
      shpBetweenForeColor(Swatch("shpBetweenForeColor", this)), cboTheme(new QComboBox(this)),
      cmdSchemeColours(new QPushButton(tr("Use Scheme &Colours"), this)),
      cmdOk(new QPushButton(tr("&Ok"), this)), fPicker(new TfrmColorPicker(this)),
      fRunPicker([](TfrmColorPicker &picker) { return picker.exec() == QDialog::Accepted; }) {
  setWindowTitle(tr("Appearances"));
  cboFont->setObjectName(QStringLiteral("cboFont"));
  cboTheme->setObjectName(QStringLiteral("cboTheme"));
  cmdSchemeColours->setObjectName(QStringLiteral("cmdSchemeColours"));
  // cmdOk is the default button, so the scheme button must not take Enter as an auto-default; it
  // stays disabled until a scheme is found selected.
  cmdSchemeColours->setAutoDefault(false);
  cmdSchemeColours->setEnabled(false);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cboFont->setEditable(false);
  cboTheme->setEditable(false);
  cboTheme->setMaxVisibleItems(50);
  cmdOk->setDefault(true);

  auto *fontGroup = new QGroupBox(tr("Font"), this);
  auto *fontRow = new QHBoxLayout(fontGroup);
  fontRow->addWidget(new QLabel(tr("Face"), fontGroup));
  fontRow->addWidget(cboFont, 1);

  auto *colourGroup = new QGroupBox(tr("Highlighting"), this);
  auto *grid = new QGridLayout(colourGroup);
  grid->addWidget(new QLabel(tr("BackGround"), colourGroup), 0, 1, Qt::AlignHCenter);
  grid->addWidget(new QLabel(tr("ForeGround"), colourGroup), 0, 2, Qt::AlignHCenter);
  // Grid row 0 holds the column headings, so the swatch rows start at row 1, with the back swatch
  // in column 1 and the fore swatch in column 2.
  const struct {
    const char *caption;
    TColorShape *back, *fore;
  } rows[] = {{"Unselected Line", shpNormalBackColor, shpNormalForeColor},
              {"Selected Line", shpSelectedBackColor, shpSelectedForeColor},
              {"Between Line", shpBetweenBackColor, shpBetweenForeColor}};
  int row = 1;
  for (const auto &line : rows) {
    grid->addWidget(new QLabel(tr(line.caption), colourGroup), row, 0);
    grid->addWidget(line.back, row, 1, Qt::AlignHCenter);
    grid->addWidget(line.fore, row, 2, Qt::AlignHCenter);
    ++row;
  }
  // Each lambda captures its own swatch, so PickColor edits the swatch that was pressed; the mouse
  // button carried by Pressed is ignored, so any button opens the picker.
  for (TColorShape *shape : {shpNormalBackColor, shpNormalForeColor, shpSelectedBackColor,
                             shpSelectedForeColor, shpBetweenBackColor, shpBetweenForeColor})
    connect(shape, &TColorShape::Pressed, this, [this, shape] { PickColor(*shape); });

  auto *themeGroup = new QGroupBox(tr("Theme"), this);
  auto *themeRow = new QVBoxLayout(themeGroup);
  themeRow->addWidget(cboTheme);
  themeRow->addWidget(cmdSchemeColours);

  auto *box = new QVBoxLayout(this);
  box->addWidget(fontGroup);
  box->addWidget(colourGroup);
  box->addWidget(themeGroup);
  box->addStretch(1);
  box->addWidget(cmdOk, 0, Qt::AlignHCenter);
  // Each dimension is 249x328 or the layout's hint, whichever is larger; for example, a hint of
  // 260x300 gives 260x328.
  setFixedSize(QSize(249, 328).expandedTo(sizeHint()));

  connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
  // activated fires only on a user's choice, not on the setCurrentIndex in FillThemeList, so
  // refilling the list never reapplies a theme.
  connect(cboTheme, &QComboBox::activated, this, [this] { CboThemeChange(); });
  connect(cmdSchemeColours, &QPushButton::clicked, this, [this] { UseSchemeColours(); });
}

void TfrmAppearance::ClearFontNameList() {
  cboFont->clear();
}

void TfrmAppearance::AddFontName(const QString &aFontName) {
  cboFont->addItem(aFontName);
}

IColorSetPtr TfrmAppearance::ColorSet() const {
  // With no entry selected (index -1) the face is an empty string; Create takes each pair fore
  // colour first, then back.
  return TColorSet::Create(cboFont->currentIndex() < 0 ? QString() : cboFont->currentText(),
                           shpNormalForeColor->Color(), shpNormalBackColor->Color(),
                           shpSelectedForeColor->Color(), shpSelectedBackColor->Color(),
                           shpBetweenForeColor->Color(), shpBetweenBackColor->Color());
}

void TfrmAppearance::SetColorSet(const IColorSetPtr &aSet) {
  if (!aSet)
    return;
  // MatchFixedString ignores case, so a set naming "Courier New" selects an entry "courier new";
  // an unknown face is appended and selected, so the set's face is never dropped.
  int index = cboFont->findText(aSet->FontName(), Qt::MatchFixedString);
  if (index < 0) {
    cboFont->addItem(aSet->FontName());
    index = cboFont->count() - 1;
  }
  cboFont->setCurrentIndex(index);
  shpNormalBackColor->SetColor(aSet->NormalBackColor());
  shpNormalForeColor->SetColor(aSet->NormalForeColor());
  shpSelectedBackColor->SetColor(aSet->SelectedBackColor());
  shpSelectedForeColor->SetColor(aSet->SelectedForeColor());
  shpBetweenBackColor->SetColor(aSet->BetweenBackColor());
  shpBetweenForeColor->SetColor(aSet->BetweenForeColor());
}

// The shared picker is reseeded with this swatch's colour on every press, and the swatch changes
// only when the runner reports OK.
void TfrmAppearance::PickColor(TColorShape &aShape) {
  fPicker->SetColor(aShape.Color());
  if (fRunPicker(*fPicker))
    aShape.SetColor(fPicker->Color());
}

QStringList TfrmAppearance::ThemeList(const QStringList &aStyleNames) {
  QStringList names;
  // For example, if IsSystemStyle rejects only "A", {"c","A","B"} becomes {kNoTheme,"B","c"}; the
  // stable sort keeps Qt's order for names that compare equal.
  for (const QString &name : aStyleNames)
    if (!Themes::IsSystemStyle(name))
      names.append(name);
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
    return collator.compare(a, b) < 0;
  });
  names.prepend(Themes::kNoTheme);
  return names;
}

QString TfrmAppearance::ActiveStyleName() {
  return QApplication::style() ? QApplication::style()->name() : QString();
}

void TfrmAppearance::FillThemeList() {
  cboTheme->clear();
  cboTheme->addItems(ThemeList(QStyleFactory::keys()) + Themes::SchemeNames());
  // If Themes::Active() is not listed, index -1 selects nothing, so currentText is empty and the
  // button's state follows IsScheme of an empty name.
  cboTheme->setCurrentIndex(cboTheme->findText(Themes::Active(), Qt::MatchFixedString));
  cmdSchemeColours->setEnabled(Themes::IsScheme(cboTheme->currentText()));
}

void TfrmAppearance::CboThemeChange() {
  // An empty list gives index -1, and nothing is applied.
  if (cboTheme->currentIndex() < 0)
    return;
  // The list holds only the names Qt reported, so the style is always found; should it vanish,
  // Qt keeps the active style.
  Themes::Apply(cboTheme->currentText());
  cmdSchemeColours->setEnabled(Themes::IsScheme(cboTheme->currentText()));
  // Raising and activating after the look changes puts this dialog back in front with focus.
  raise();
  activateWindow();
}

void TfrmAppearance::UseSchemeColours() {
  const QString theme = cboTheme->currentText();
  if (Themes::IsScheme(theme))
    SetColorSet(Themes::SchemeColorSet(theme, ColorSet()->FontName()));
}

void TfrmAppearance::showEvent(QShowEvent *aEvent) {
  QDialog::showEvent(aEvent);
  // Spontaneous shows come from the window system, such as un-minimizing, so only shows the
  // program requests refill the list and reset its selection.
  if (!aEvent->spontaneous())
    FillThemeList();
}

void TfrmAppearance::keyPressEvent(QKeyEvent *aEvent) {
  // "&Ok" is the cancel button as well: Escape closes with OK.
  if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
    accept();
    return;
  }
  // Every other key, including Escape with a modifier, gets QDialog's own handling.
  QDialog::keyPressEvent(aEvent);
}
