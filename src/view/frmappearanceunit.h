// SPDX-License-Identifier: MIT
#pragma once

#include "view/colorsetunit.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QPushButton;
class TColorShape;
class TfrmColorPicker;

/// Edits a colour set (a font face from a short list and six colour swatches) and switches the
/// program's visual style at once.
///
/// Fill the font list, write ColorSet, show modally; read ColorSet back however the dialog
/// closed. "&Ok" is both the default and the cancel button and always closes with OK.
class TfrmAppearance : public QDialog {
  Q_OBJECT
public:
  /// Shows the picker modally; true when it closed with OK.
  using TPickerRunner = std::function<bool(TfrmColorPicker &)>;

  explicit TfrmAppearance(QWidget *aParent = nullptr);

  void ClearFontNameList();
  void AddFontName(const QString &aFontName);
  /// A new set with the face shown in cboFont (empty when none) and the six swatch colours.
  IColorSetPtr ColorSet() const;
  /// Selects the set's face (appended first when the list lacks it, compared without regard to
  /// case) and gives the swatches the set's colours.
  void SetColorSet(const IColorSetPtr &aSet);

  /// The picker every swatch uses; it lives as long as the dialog.
  TfrmColorPicker &Picker() const { return *fPicker; }
  /// Replaces how the picker is shown (tests answer it without a modal loop).
  void SetPickerRunner(TPickerRunner aRunner) { fRunPicker = std::move(aRunner); }
  /// A swatch press: the picker starts on the swatch's colour; OK gives the swatch its colour.
  void PickColor(TColorShape &aShape);

  /// Refills the theme list (the styles, then the colour schemes) and selects the look in force
  /// (also done on every show).
  void FillThemeList();
  /// Makes the chosen theme entry the program's look (see Themes::Apply).
  void CboThemeChange();
  /// Gives the swatches the colours of the chosen scheme (cmdSchemeColours); the face stays.
  void UseSchemeColours();

  /// The style part of the theme list for these style names: "(None)", then the names without
  /// the system style (ASCII case ignored), sorted locale-aware ignoring case.
  static QStringList ThemeList(const QStringList &aStyleNames);
  /// The name of the application's active style.
  static QString ActiveStyleName();

  QComboBox *cboFont;
  TColorShape *shpNormalBackColor;
  TColorShape *shpNormalForeColor;
  TColorShape *shpSelectedBackColor;
  TColorShape *shpSelectedForeColor;
  TColorShape *shpBetweenBackColor;
  TColorShape *shpBetweenForeColor;
  QComboBox *cboTheme;
  /// Enabled while a colour scheme is chosen.
  QPushButton *cmdSchemeColours;
  QPushButton *cmdOk;

protected:
  void showEvent(QShowEvent *aEvent) override;
  void keyPressEvent(QKeyEvent *aEvent) override;

private:
  TfrmColorPicker *fPicker;
  TPickerRunner fRunPicker;
};
