// SPDX-License-Identifier: MIT
// Sort...: the Sort dialog's orders (locale, numeric, natural, by field, descending, stable) and
// the seeded shuffle. The Sort button keeps its own order without a question.
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandline.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/questions.h"

namespace {

void SortOptions(TCommandContext &w, const TCommand &command) {
  const std::optional<TSortAnswer> answer = AskSort(w.Questions());
  if (!answer)
    return;
  w.StoreLastAction(command.id);
  if (answer->shuffle) {
    if (answer->seed >= 0) // the command line takes no negative seed
      w.SetReplay({.step = "shuffle", .arguments = CommandLine::Option("--seed", answer->seed)});
    w.RunEngineWhileBusy(
        QStringLiteral("Shuffle"),
        [seed = quint32(answer->seed)](TTTSEngine &e, const TRange &r) { e.TTSShuffle(r, seed); });
    return;
  }
  w.RunEngineWhileBusy(command.label, [options = answer->options](TTTSEngine &e, const TRange &r) {
    e.TTSSortBy(r, options);
  });
}

} // namespace

void RegisterSortCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "SortOptions",
                     .places = {{"Actions/Line Order/Sort..."}},
                     .label = "Sort",
                     .repeat = TRepeatRule::AfterEntry,
                     .handler = SortOptions});
}
