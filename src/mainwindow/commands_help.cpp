// SPDX-License-Identifier: MIT
// About and Exit.
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"

void RegisterHelpCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "About",
                     .places = {{"&Help/&About", Shortcut("F1")}},
                     .handler = [](Tfrmmain &w, const TCommand &) { w.About(); }});
  table.Add(TCommand{.id = "Exit",
                     .places = {{"&File/E&xit", Shortcut("Ctrl+Q")}},
                     .handler = [](Tfrmmain &w, const TCommand &) { w.close(); }});
}
