// SPDX-License-Identifier: MIT
#include "mainwindow/commandtable.h"

// Every family of commands lives in its own file, commands_<family>.cpp, which defines
// Register<Family>Commands. To add a family, add its name here: one line.
#define STRANDMILL_COMMAND_FAMILIES(X)                                                             \
  X(Tabs)                                                                                          \
  X(History)                                                                                       \
  X(Lines)                                                                                         \
  X(Crop)                                                                                          \
  X(Spacing)                                                                                       \
  X(Order)                                                                                         \
  X(Sort)                                                                                          \
  X(Case)                                                                                          \
  X(Prompts)                                                                                       \
  X(Parse)                                                                                         \
  X(TextDialogs)                                                                                   \
  X(LineDialogs)                                                                                   \
  X(Document)                                                                                      \
  X(Recent)                                                                                        \
  X(Clipboard)                                                                                     \
  X(Options)                                                                                       \
  X(Filter)                                                                                        \
  X(Navigate)                                                                                      \
  X(Help)                                                                                          \
  X(CommandLine)                                                                                   \
  X(HistoryPanel)                                                                                  \
  X(Palette)

// Each name in STRANDMILL_COMMAND_FAMILIES becomes one declaration here, for example X(Tabs)
// becomes void RegisterTabsCommands(TCommandTable &table);. The same list expands again below into
// the calls, so one added name yields both the declaration and the call. The #undef keeps each
// helper macro from leaking past its single use.
#define STRANDMILL_DECLARE_FAMILY(name) void Register##name##Commands(TCommandTable &table);
STRANDMILL_COMMAND_FAMILIES(STRANDMILL_DECLARE_FAMILY)
#undef STRANDMILL_DECLARE_FAMILY

TCommandTable BuildCommandTable() {
  // A fresh table is built on each call and returned by value. Nothing here stores it, so callers
  // that need one table must keep the result themselves.
  TCommandTable table;
// The families register in the order of the list, from Tabs first to Palette last. That order is
// the order in which each family's Add calls reach the table.
#define STRANDMILL_REGISTER_FAMILY(name) Register##name##Commands(table);
  STRANDMILL_COMMAND_FAMILIES(STRANDMILL_REGISTER_FAMILY)
#undef STRANDMILL_REGISTER_FAMILY
  return table;
}
