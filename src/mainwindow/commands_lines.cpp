// SPDX-License-Identifier: MIT
// Commands on the marked lines as a whole: Delete, Mark All, Unmark All, and Line Count.
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"

// Only Delete changes the document and goes through RunEngine with an undo label; the marking
// commands and Line Count have no label.
void RegisterLinesCommands(TCommandTable &table) {
  table.Add(
      TCommand{.id = "Delete",
               .button = "Delete",
               .places = {{"&Edit/Delete", Shortcut("Ctrl+D")}, {"Actions/Manage Lines/Delete"}},
               .label = "Delete",
               .handler = [](TCommandContext &w, const TCommand &command) {
                 // After the engine deletes the marked lines, the marks are cleared as part of the
                 // same engine run, so none is left on the lines that move up.
                 w.RunEngine(command.label, [&w](TTTSEngine &e, const TRange &r) {
                   e.TTSDelete(r);
                   w.UnmarkAllLines();
                 });
               }});
  // Mark All goes through the main window itself rather than the command context, and no undo
  // frame is recorded.
  table.Add(TCommand{
      .id = "MarkAll",
      .button = "Mark All",
      .places = {{"&Edit/Mark All", Shortcut("Ctrl+A")}, {"Actions/Manage Lines/Mark All"}},
      .handler = [](TCommandContext &w, const TCommand &) { w.Window().MarkAllLines(); }});
  table.Add(TCommand{
      .id = "UnmarkAll",
      .button = "Unmark All",
      .places = {{"&Edit/Unmark All", Shortcut("Ctrl+Alt+A")}, {"Actions/Manage Lines/Unmark All"}},
      .handler = [](TCommandContext &w, const TCommand &) { w.UnmarkAllLines(); }});
  table.Add(TCommand{.id = "LineCount",
                     .button = "Line Count",
                     .places = {{"Tools/Line Count"}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       // The count covers every line of the document, marked or not.
                       w.ShowMessage(QString::number(w.Lines().size()) + QStringLiteral(" lines."));
                     }});
}
