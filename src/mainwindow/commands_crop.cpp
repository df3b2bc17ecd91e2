// SPDX-License-Identifier: MIT
// Trimming, shaving and compacting: engine commands without arguments.
#include "engine/ttsengineunit.h"
#include "mainwindow/commandtable.h"

// Registers six crop commands, all repeatable. Each lambda runs one engine call on the range it is
// handed.
void RegisterCropCommands(TCommandTable &table) {
  const auto yes = TRepeatRule::Yes;
  table.Add(EngineCommand("Trim", "Trim", {{"Actions/Crop/Trim"}}, "Trim", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSTrim(r); }));
  table.Add(EngineCommand("RTrim", "RTrim", {{"Actions/Crop/Trim Right"}}, "RTrim", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSRTrim(r); }));
  // The history label "Left Trim" differs from the id and button text "LTrim".
  table.Add(EngineCommand("LTrim", "LTrim", {{"Actions/Crop/Trim Left"}}, "Left Trim", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSLTrim(r); }));
  // The tree's "Fixed Shave" items shave one character, like the plain Shave items.
  table.Add(EngineCommand(
      "LShave", "LShave", {{"Actions/Crop/Shave Left"}, {"Actions/Crop/Fixed Shave Left"}},
      "Left Shave", yes, [](TTTSEngine &e, const TRange &r) { e.TTSLShave(r, 1); }));
  // Like LShave, each of the two menu places runs the same command, and the fixed argument 1
  // removes one character per line.
  table.Add(EngineCommand(
      "RShave", "RShave", {{"Actions/Crop/Shave Right"}, {"Actions/Crop/Fixed Shave Right"}},
      "Right Shave", yes, [](TTTSEngine &e, const TRange &r) { e.TTSRShave(r, 1); }));
  // Compact is filed under Manage Lines rather than Crop, but it is registered with the crop
  // commands.
  table.Add(EngineCommand("Compact", "Compact", {{"Actions/Manage Lines/Compact"}}, "Compact", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSCompact(r); }));
}
