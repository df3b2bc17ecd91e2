// SPDX-License-Identifier: MIT
// Line order and duplicates: engine commands without arguments. The duplicate commands always
// compare with match case.
#include "engine/ttsengineunit.h"
#include "mainwindow/commandtable.h"

// Each row gives, in order, the id, button, menu places, undo label, repeat rule and engine body;
// all seven rows can be repeated.
void RegisterOrderCommands(TCommandTable &table) {
  const auto yes = TRepeatRule::Yes;
  table.Add(EngineCommand("Sort", "Sort", {{"Actions/Line Order/Sort"}}, "Sort", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSSort(r); }));
  table.Add(EngineCommand("Reverse", "Reverse", {{"Actions/Line Order/Reverse"}}, "Reverse", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSReverse(r); }));
  table.Add(EngineCommand("Swap", "Swap", {{"Actions/Line Order/Swap"}}, "Swap", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSSwap(r); }));
  // The true argument fixes the comparison for the duplicate commands; no dialog lets the user
  // change it.
  table.Add(EngineCommand("NoDupes", "No Dupes", {{"Actions/Duplicate/No Dupes"}}, "No Dupes", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSNoDupes(r, true); }));
  table.Add(EngineCommand("KeepUnique", "Keep Unique", {{"Actions/Duplicate/Keep Unique"}},
                          "Keep Unique", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSKeepUnique(r, true); }));
  table.Add(EngineCommand("KeepMultiples", "Keep Multiples", {{"Actions/Duplicate/Keep Multiples"}},
                          "Keep Multiples", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSKeepMultiples(r, true); }));
  // The button text "All Multiples" is shorter than the undo label "Keep All Multiples".
  table.Add(EngineCommand("KeepAllMultiples", "All Multiples",
                          {{"Actions/Duplicate/Keep ALL Multiples"}}, "Keep All Multiples", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSKeepAllMultiples(r, true); }));
}
