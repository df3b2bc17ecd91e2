// SPDX-License-Identifier: MIT
// About and Exit.
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"

// Registers About and Exit; both call into the main window directly.
void RegisterHelpCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "About",
                     .places = {{"&Help/&About", Shortcut("F1")}},
                     .handler = [](TCommandContext &w, const TCommand &) { w.Window().About(); }});
  // close() sends the main window a close event, which the window may refuse.
  table.Add(TCommand{.id = "Exit",
                     .places = {{"&File/E&xit", Shortcut("Ctrl+Q")}},
                     .handler = [](TCommandContext &w, const TCommand &) { w.Window().close(); }});
}
