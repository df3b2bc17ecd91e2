// SPDX-License-Identifier: MIT
// The tab commands. None stores itself for Repeat; only New records a frame.
#include "documents/tabstatesunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentstate.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/tabcontroller.h"

namespace {

// Tab rows have no label and no repeat rule, so they record no undo frame and never replace the
// stored Repeat command; the step receives the window's tab controller.
TCommand TabCommand(const char *id, const char *button, QList<TMenuPlace> places,
                    std::function<void(TTabController &)> step) {
  return TCommand{
      .id = id,
      .button = button,
      .places = std::move(places),
      .handler = [step](TCommandContext &w, const TCommand &) { step(w.Window().Tabs()); }};
}

/// New: a new tab whose history holds two empty frames, the second current and unmodified.
void NewDocument(TCommandContext &w, const TCommand &command) {
  // The tab is created first so that SetLines and the state reset act on the new tab, not on the
  // previous one.
  w.Window().Tabs().NewDocumentTab();
  w.SetLines(QStringList());
  // The new tab's history is cleared before RecordUndo adds the frame labelled "New Document".
  w.Window().TabStates().Current()->Reset();
  w.RecordUndo(command.label);
  // This runs after RecordUndo so that the new document ends up unmodified.
  w.MarkUnmodified();
}

/// A tab command that drops the current document: asks first when it is modified.
TCommand DroppingTabCommand(const char *id, const char *button, QList<TMenuPlace> places,
                            void (TTabController::*step)()) {
  // The base row's handler would call an empty std::function, so it is replaced on the next line.
  TCommand command = TabCommand(id, button, std::move(places), nullptr);
  command.handler = [step](TCommandContext &w, const TCommand &) {
    // When the user declines to drop the modified document, the tab step is skipped and nothing
    // changes.
    if (MayDropCurrentDocument(w.Window()))
      (w.Window().Tabs().*step)();
  };
  return command;
}

} // namespace

void RegisterTabsCommands(TCommandTable &table) {
  table.Add(TabCommand("NewTab", "New Tab", {}, [](TTabController &tabs) { tabs.NewTab(); }));
  table.Add(TCommand{
      .id = "New",
      .places = {{"&File/&New"}, {"Tab/New Tab", Shortcut("Ctrl+N")}, {"Actions/Document/New"}},
      .label = "New Document",
      .handler = NewDocument});
  // Close Tab gets Ctrl+F4 from its menu place and Ctrl+W as an extra window-wide key.
  TCommand close = DroppingTabCommand("CloseTab", "[ X ]", {{"Tab/Close Tab", Shortcut("Ctrl+F4")}},
                                      &TTabController::CloseCurrentTab);
  close.keys = {Shortcut("Ctrl+W")};
  table.Add(std::move(close));
  // A member pointer such as &TTabController::CloneTab converts to the std::function step and is
  // invoked on the controller.
  table.Add(TabCommand("CloneTab", "Clone Tab", {{"Tab/Clone Tab", Shortcut("F4")}},
                       &TTabController::CloneTab));
  table.Add(DroppingTabCommand("ClearTab", "Clear Tab", {{"Tab/Clear Tab Content"}},
                               &TTabController::ClearTab));
  table.Add(TCommand{.id = "RenameTab",
                     .places = {{"Tab/Rename Tab", Shortcut("F2")}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       w.Window().Tabs().RenameTab(w.Questions());
                     }});
  // The empty button caption means no button. SharesPlace ignores empty buttons, so Move Tab Left
  // and Move Tab Right do not clash.
  table.Add(TabCommand("MoveTabLeft", "", {{"Tab/Move Tab Left (Ctrl-LeftArrow)"}},
                       &TTabController::MoveTabLeft));
  table.Add(TabCommand("MoveTabRight", "", {{"Tab/Move Tab Right (CTRL-RightArrow)"}},
                       &TTabController::MoveTabRight));
}
