// SPDX-License-Identifier: MIT
// Options > Appearance...: the look of the line view and the program's visual style.
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"
#include "view/stringselectlistunit.h"

namespace {

/// The faces the appearance dialog offers, in this order; the view's own face is added when it
/// is not among them.
const QStringList kFontNames = {"Courier New", "Lucida Console", "MS Mincho", "FixedSys",
                                "Terminal"};

void Appearance(TCommandContext &w, const TCommand &) {
  TStringSelectList &view = w.Window().ListBox();
  const IColorSetPtr look =
      EditAppearance(w.Questions(), TAppearanceSettings{kFontNames, view.ColorSet()});
  // However the dialog closed, its look is applied.
  view.SetColorSet(look);
  w.Window().RefreshView();
}

} // namespace

void RegisterOptionsCommands(TCommandTable &table) {
  table.Add(
      TCommand{.id = "Appearance", .places = {{"Options/Appearance..."}}, .handler = Appearance});
}
