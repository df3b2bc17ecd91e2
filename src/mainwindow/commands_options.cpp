// SPDX-License-Identifier: MIT
// Options > Appearance...: the look of the line view and the program's visual style.
#include "mainwindow/appearancesettings.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"
#include "view/stringselectlistunit.h"
#include "view/themes.h"
#include "view/vruler.h"

namespace {

/// The faces the appearance dialog offers, in this order; the view's own face is added when it
/// is not among them.
const QStringList kFontNames = {"Courier New", "Lucida Console", "MS Mincho", "FixedSys",
                                "Terminal"};

void Appearance(Tfrmmain &w, const TCommand &) {
  TStringSelectList &view = w.ListBox();
  const QString themeBefore = Themes::Active();
  const IColorSetPtr look =
      w.Questions().EditAppearance(TAppearanceSettings{kFontNames, view.ColorSet()});
  // However the dialog closed, its look is applied, and kept for the next run; the theme is
  // kept once the user chose one, so that the platform's default style is not pinned.
  view.SetColorSet(look);
  w.VRuler()->SetTextColor(Themes::RulerTextColor());
  w.RefreshView();
  const QString theme = Themes::Active();
  const bool chosen = theme != themeBefore || !AppearanceSettings::SavedTheme().isEmpty();
  AppearanceSettings::Save(view.ColorSet(), chosen ? theme : QString());
}

} // namespace

void RegisterOptionsCommands(TCommandTable &table) {
  table.Add(
      TCommand{.id = "Appearance", .places = {{"Options/Appearance..."}}, .handler = Appearance});
}
