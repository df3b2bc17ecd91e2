// SPDX-License-Identifier: MIT
// The tab commands. None stores itself for Repeat; only New records a frame.
#include "documents/tabstatesunit.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/tabcontroller.h"

namespace {

TCommand TabCommand(const char *id, const char *button, QList<TMenuPlace> places,
                    std::function<void(TTabController &)> step) {
  return TCommand{.id = id,
                  .button = button,
                  .places = std::move(places),
                  .handler = [step](Tfrmmain &w, const TCommand &) { step(w.Tabs()); }};
}

/// New: a new tab whose history holds two empty frames, the second current.
void NewDocument(Tfrmmain &w, const TCommand &command) {
  w.Tabs().NewDocumentTab();
  w.Lines().clear();
  w.TabStates().Current()->Reset();
  w.MarkUnmodified();
  w.RecordUndo(command.label);
}

} // namespace

void RegisterTabsCommands(TCommandTable &table) {
  table.Add(TabCommand("NewTab", "New Tab", {}, [](TTabController &tabs) { tabs.NewTab(); }));
  table.Add(TCommand{
      .id = "New",
      .places = {{"&File/&New"}, {"Tab/New Tab", Shortcut("Ctrl+N")}, {"Actions/Document/New"}},
      .label = "New Document",
      .handler = NewDocument});
  TCommand close = TabCommand("CloseTab", "[ X ]", {{"Tab/Close Tab", Shortcut("Ctrl+F4")}},
                              &TTabController::CloseCurrentTab);
  close.keys = {Shortcut("Ctrl+W")};
  table.Add(std::move(close));
  table.Add(TabCommand("CloneTab", "Clone Tab", {{"Tab/Clone Tab", Shortcut("F4")}},
                       &TTabController::CloneTab));
  table.Add(
      TabCommand("ClearTab", "Clear Tab", {{"Tab/Clear Tab Content"}}, &TTabController::ClearTab));
  table.Add(TCommand{
      .id = "RenameTab",
      .places = {{"Tab/Rename Tab", Shortcut("F2")}},
      .handler = [](Tfrmmain &w, const TCommand &) { w.Tabs().RenameTab(w.Questions()); }});
  table.Add(TabCommand("MoveTabLeft", "", {{"Tab/Move Tab Left (Ctrl-LeftArrow)"}},
                       &TTabController::MoveTabLeft));
  table.Add(TabCommand("MoveTabRight", "", {{"Tab/Move Tab Right (CTRL-RightArrow)"}},
                       &TTabController::MoveTabRight));
}
