// SPDX-License-Identifier: MIT
// Case conversion: engine commands without arguments.
#include "engine/ttsengineunit.h"
#include "mainwindow/commandtable.h"

// Registers four case commands. Each gets the command id, a button text, its menu places, its
// history label, the repeat rule and a lambda that runs the engine call on the range it is handed.
void RegisterCaseCommands(TCommandTable &table) {
  const auto yes = TRepeatRule::Yes;
  table.Add(EngineCommand("UpperCase", "Uppercase", {{"Actions/Case/Upper Case"}}, "Upper Case",
                          yes, [](TTTSEngine &e, const TRange &r) { e.TTSUpperCase(r); }));
  table.Add(EngineCommand("LowerCase", "Lowercase", {{"Actions/Case/Lower Case"}}, "Lower Case",
                          yes, [](TTTSEngine &e, const TRange &r) { e.TTSLowerCase(r); }));
  // ToggleCase gets an empty list of places, unlike the other three case commands, so no menu path
  // is registered for it here.
  table.Add(EngineCommand("ToggleCase", "Toggle Case", {}, "Toggle Case", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSToggleCase(r); }));
  // Every case command shares the TRepeatRule::Yes set at the top of this function.
  table.Add(EngineCommand("MixedCase", "Mixed Case", {{"Actions/Case/Mixed Case"}}, "Mixed Case",
                          yes, [](TTTSEngine &e, const TRange &r) { e.TTSMixedCase(r); }));
}
