// SPDX-License-Identifier: MIT
// Sort...: the Sort dialog's orders (locale, numeric, natural, by field, descending, stable) and
// the seeded shuffle. The Sort button keeps its own order without a question.
#include "engine/ttsengineunit.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"

namespace {

void SortOptions(Tfrmmain &w, const TCommand &command) {
  const std::optional<TSortAnswer> answer = w.Questions().AskSort();
  if (!answer)
    return;
  w.StoreLastAction(command.id);
  if (answer->shuffle) {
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
