// SPDX-License-Identifier: MIT
// Spacing, indentation and the ruler: engine commands without arguments.
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"

// Each engine row here runs through EngineCommand's busy frame, except White Space and Ruler,
// which have their own handlers.
void RegisterSpacingCommands(TCommandTable &table) {
  const auto yes = TRepeatRule::Yes;
  // The space is copied into each lambda through [=]; each single, double, half or none member
  // receives the character it works on.
  const QChar space = u' ';
  table.Add(EngineCommand("SingleSpace", "SingleSpace", {{"Actions/Spacing/Single Space"}},
                          "Single Space", yes,
                          [=](TTTSEngine &e, const TRange &r) { e.TTSSingleChar(r, space); }));
  table.Add(EngineCommand("DoubleSpace", "DoubleSpace", {{"Actions/Spacing/Double Space"}},
                          "Double Space", yes,
                          [=](TTTSEngine &e, const TRange &r) { e.TTSDoubleChar(r, space); }));
  table.Add(EngineCommand("HalfSpace", "HalfSpace", {{"Actions/Spacing/Half Space"}}, "Half Space",
                          yes, [=](TTTSEngine &e, const TRange &r) { e.TTSHalfChar(r, space); }));
  table.Add(EngineCommand("NoSpace", "No Space", {{"Actions/Spacing/No Space"}}, "No Space", yes,
                          [=](TTTSEngine &e, const TRange &r) { e.TTSNoChar(r, space); }));
  // White Space has no label and no repeat rule, so it records no undo frame and is never stored
  // for Repeat; it only shows a message.
  table.Add(TCommand{.id = "WhiteSpace",
                     .button = "White Space",
                     .places = {{"Actions/Spacing/White Space"}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       w.ShowMessage(QStringLiteral("Not yet implemented."));
                     }});
  table.Add(EngineCommand("DoubleTab", "Double Tab", {{"Actions/Indentation/Double Tab"}},
                          "Double Tab", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSDoubleTab(r); }));
  table.Add(EngineCommand("HalfTab", "Half Tab", {{"Actions/Indentation/Half Tab"}}, "Half Tab",
                          yes, [](TTTSEngine &e, const TRange &r) { e.TTSHalfTab(r); }));
  // Indent and Undent both pass a fixed step of 1.
  table.Add(EngineCommand("Indent", "Indent", {{"Actions/Indentation/Indent"}}, "Indent", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSIndent(r, 1); }));
  table.Add(EngineCommand("Undent", "Undent", {{"Actions/Indentation/Undent"}}, "Undent", yes,
                          [](TTTSEngine &e, const TRange &r) { e.TTSUndent(r, 1); }));
  // Ruler uses its own handler so it can route the engine's log to the window; it calls RunEngine
  // rather than the RunEngineWhileBusy that EngineCommand uses.
  table.Add(TCommand{.id = "Ruler",
                     .button = "Ruler",
                     .places = {{"Actions/Format/Ruler"}},
                     .label = "Ruler",
                     .repeat = yes,
                     .handler = [](TCommandContext &w, const TCommand &command) {
                       // The log callback is set before the run so the ruler's log text appears as
                       // messages. It captures w by reference, and this handler never clears it
                       // afterwards.
                       w.Engine().SetLogProc([&w](const QString &text) { w.ShowMessage(text); });
                       // The ruler runs on the selected range with its flag set to true.
                       w.RunEngine(command.label,
                                   [](TTTSEngine &e, const TRange &r) { e.TTSRuler(r, true); });
                     }});
}
