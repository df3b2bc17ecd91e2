// SPDX-License-Identifier: MIT
// The history of the current tab: Undo, Redo, truncation, Revert, and Repeat Last Action.
#include "documents/tabstatesunit.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"

namespace {

/// Undo and Redo show the frame the pointer lands on and remove every mark, even at the ends of
/// the history.
void MoveInHistory(Tfrmmain &w, void (TTabState::*step)()) {
  (w.TabStates().Current()->*step)();
  w.ShowCurrentLines();
  w.UnmarkAllLines();
}

} // namespace

void RegisterHistoryCommands(TCommandTable &table) {
  table.Add(TCommand{
      .id = "Undo",
      .button = "Undo",
      .places = {{"&Edit/Undo", Shortcut("Ctrl+Z")}, {"Actions/Action History/Undo"}},
      .handler = [](Tfrmmain &w, const TCommand &) { MoveInHistory(w, &TTabState::Undo); }});
  table.Add(TCommand{
      .id = "Redo",
      .button = "Redo",
      .places = {{"&Edit/Redo", Shortcut("Ctrl+Alt+Z")}, {"Actions/Action History/Redo"}},
      .handler = [](Tfrmmain &w, const TCommand &) { MoveInHistory(w, &TTabState::Redo); }});
  // The current frame stays, so the view is not reloaded.
  table.Add(TCommand{.id = "TruncateRedoStack",
                     .places = {{"&Edit/Truncate Redo Stack"}},
                     .handler = [](Tfrmmain &w, const TCommand &) {
                       w.TabStates().Current()->TruncateRedoStack();
                     }});
  table.Add(TCommand{.id = "TruncateUndoStack",
                     .places = {{"&Edit/TruncateUndoStack"}},
                     .handler = [](Tfrmmain &w, const TCommand &) {
                       w.TabStates().Current()->TruncateUndoStack();
                     }});
  table.Add(TCommand{.id = "Revert",
                     .places = {{"Actions/Action History/Revert..."}},
                     .handler = [](Tfrmmain &w, const TCommand &) {
                       w.ShowMessage(QStringLiteral("This function is not yet implemented."));
                     }});
  table.Add(TCommand{.id = "RepeatLastAction",
                     .places = {{"Action/Repeat Last Action", Shortcut("Ctrl+R")}},
                     .handler = [](Tfrmmain &w, const TCommand &) { w.RepeatLastAction(); }});
}
