// SPDX-License-Identifier: MIT
// The Filter menu: the "Active" check mark and the filter editor, both on the window's filter
// (see TWindowFilter).
#include "filters/filtersunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/filtercommands.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"
#include "mainwindow/windowfilter.h"

#include <QAction>

namespace {

/// Flips the window's filter flag and shows it as the item's check mark (a menu click has
/// already toggled the mark; setting it to the flag keeps both in step however the command ran).
void FilterActive(TCommandContext &w, const TCommand &) {
  TfrmMain &window = w.Window();
  const bool active = !IsFilterActive(window);
  TWindowFilter::Of(window).SetActive(active);
  if (QAction *item = window.MenuAction(QStringLiteral("Filter/Active")))
    item->setChecked(active);
}

/// The editor works on the window's filter, which keeps what OK left in it until the next edit.
void EditFilterCommand(TCommandContext &w, const TCommand &) {
  EditFilter(w.Questions(), TWindowFilter::Of(w.Window()).Filter());
}

} // namespace

bool IsFilterActive(TfrmMain &aWindow) {
  return TWindowFilter::Of(aWindow).Active();
}

void RegisterFilterCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "FilterActive",
                     .places = {{"Filter/Active"}},
                     .kind = TItemKind::Check,
                     .handler = FilterActive});
  table.Add(TCommand{.id = "EditFilter",
                     .places = {{"Filter/Edit Filter...", Shortcut("Ctrl+F")}},
                     .handler = EditFilterCommand});
}
