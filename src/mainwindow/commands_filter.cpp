// SPDX-License-Identifier: MIT
// The Filter menu: the "Active" check mark and the filter editor. No command consults a filter:
// commands always work on every line of the selected range.
#include "filters/filtersunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/filtercommands.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"

#include <QAction>

namespace {

const char *const kFilterActive = "filterActive";

/// Flips the window's filter flag and shows it as the item's check mark (a menu click has
/// already toggled the mark; setting it to the flag keeps both in step however the command ran).
void FilterActive(TCommandContext &w, const TCommand &) {
  Tfrmmain &window = w.Window();
  const bool active = !IsFilterActive(window);
  window.setProperty(kFilterActive, active);
  if (QAction *item = window.MenuAction(QStringLiteral("Filter/Active")))
    item->setChecked(active);
}

/// The editor works on a fresh filter of its own, which is discarded when it closes. It opens
/// with "OR" checked, as the editor does when it is created.
void EditFilterCommand(TCommandContext &w, const TCommand &) {
  TSelectionFilter filter;
  filter.SetCriteriaOperator(coOR);
  EditFilter(w.Questions(), filter);
}

} // namespace

bool IsFilterActive(const Tfrmmain &aWindow) {
  return aWindow.property(kFilterActive).toBool();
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
