// SPDX-License-Identifier: MIT
// The history of the current tab: Undo, Redo, truncation, Revert, and Repeat Last Action; the
// budget of all histories (Options).
#include "documents/historybudget.h"
#include "documents/tabstatesunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentstate.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"

#include <algorithm>

namespace {

/// Options > History Budget...: asks for the budget in megabytes, up to the physical memory.
/// While the environment variable sets the budget, it says so and asks nothing.
void AskHistoryBudget(TCommandContext &w, const TCommand &) {
  TfrmMain &window = w.Window();
  const THistoryLimit &limit = window.HistoryLimitInForce();
  if (limit.Source == THistoryLimitSource::Environment) {
    w.ShowMessage(QStringLiteral("The history budget is %1, set by %2; unset it to choose the "
                                 "budget here.")
                      .arg(HistoryLimit::FormatMegabytes(limit.Bytes),
                           QString::fromLatin1(HistoryLimit::kEnvironmentVariable)));
    return;
  }
  const auto megabytes = [](qint64 bytes) {
    return qint32(std::min<qint64>(bytes / THistoryBudget::kMegabyte, 0x7fffffff));
  };
  TNumberPrompt prompt;
  prompt.title = QStringLiteral("History Budget");
  prompt.text = QStringLiteral("Memory for the undo history of all tabs, in MB (%1 in use):")
                    .arg(HistoryLimit::FormatMegabytes(window.HistoryBudget().Used()));
  prompt.minValue = 0;
  prompt.maxValue = megabytes(HistoryLimit::PhysicalMemory());
  prompt.value = megabytes(limit.Bytes);
  if (const std::optional<qint32> answer = InputNumber(w.Questions(), prompt))
    window.SetHistoryBudget(*answer);
}

/// Undo and Redo show the frame the pointer lands on and remove every mark, even at the ends of
/// the history (see ShowHistoryStep).
void MoveInHistory(TCommandContext &w, void (TTabState::*step)()) {
  (w.Window().TabStates().Current()->*step)();
  ShowHistoryStep(w.Window());
}

} // namespace

void RegisterHistoryCommands(TCommandTable &table) {
  table.Add(TCommand{
      .id = "Undo",
      .button = "Undo",
      .places = {{"&Edit/Undo", Shortcut("Ctrl+Z")}, {"Actions/Action History/Undo"}},
      .handler = [](TCommandContext &w, const TCommand &) { MoveInHistory(w, &TTabState::Undo); }});
  table.Add(TCommand{
      .id = "Redo",
      .button = "Redo",
      .places = {{"&Edit/Redo", Shortcut("Ctrl+Alt+Z")}, {"Actions/Action History/Redo"}},
      .handler = [](TCommandContext &w, const TCommand &) { MoveInHistory(w, &TTabState::Redo); }});
  // The current frame stays, so the view is not reloaded.
  table.Add(TCommand{.id = "TruncateRedoStack",
                     .places = {{"&Edit/Truncate Redo Stack"}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       w.Window().TabStates().Current()->TruncateRedoStack();
                     }});
  table.Add(TCommand{.id = "TruncateUndoStack",
                     .places = {{"&Edit/TruncateUndoStack"}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       w.Window().TabStates().Current()->TruncateUndoStack();
                     }});
  table.Add(TCommand{.id = "Revert",
                     .places = {{"Actions/Action History/Revert..."}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       w.ShowMessage(QStringLiteral("This function is not yet implemented."));
                     }});
  table.Add(TCommand{.id = "HistoryBudget",
                     .places = {{"Options/History Budget..."}},
                     .handler = AskHistoryBudget});
  table.Add(TCommand{.id = "HistoryMemory",
                     .places = {{"Options/History Memory"}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       w.Window().ShowHistoryNote(w.Window().HistoryMemoryText());
                     }});
  table.Add(TCommand{
      .id = "RepeatLastAction",
      .places = {{"Action/Repeat Last Action", Shortcut("Ctrl+R")}},
      .handler = [](TCommandContext &w, const TCommand &) { w.Window().RepeatLastAction(); }});
}
