// SPDX-License-Identifier: MIT
// Sort...: the Sort dialog's orders (locale, numeric, natural, by field, descending, stable) and
// the seeded shuffle. The Sort button keeps its own order without a question.
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandline.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/questions.h"

namespace {

/// The command line of a sort answer. The dialog's plain locale order breaks ties by the whole
/// line, which `sort` without options does not, so that answer has no command line.
std::optional<TReplayStep> SortReplay(const TSortOptions &aOptions) {
  const bool plain = aOptions.key == TSortKey::Locale && aOptions.fieldDelimiter.isEmpty() &&
                     !aOptions.descending && !aOptions.stable;
  if (plain)
    return std::nullopt;
  QStringList arguments = CommandLine::Flag("--numeric", aOptions.key == TSortKey::Numeric) +
                          CommandLine::Flag("--natural", aOptions.key == TSortKey::Natural);
  if (!aOptions.fieldDelimiter.isEmpty())
    arguments += CommandLine::Option("--field-delimiter", aOptions.fieldDelimiter) +
                 CommandLine::Option("--field", aOptions.field);
  arguments += CommandLine::Flag("--reverse", aOptions.descending) +
               CommandLine::Flag("--stable", aOptions.stable);
  return TReplayStep{.step = "sort", .arguments = arguments};
}

void SortOptions(TCommandContext &w, const TCommand &command) {
  const std::optional<TSortAnswer> answer = AskSort(w.Questions());
  if (!answer)
    return;
  w.StoreLastAction(command.id);
  if (answer->shuffle) {
    if (answer->seed >= 0)
      w.SetReplay({.step = "shuffle", .arguments = CommandLine::Option("--seed", answer->seed)});
    w.RunEngineWhileBusy(
        QStringLiteral("Shuffle"),
        [seed = quint32(answer->seed)](TTTSEngine &e, const TRange &r) { e.TTSShuffle(r, seed); });
    return;
  }
  if (const std::optional<TReplayStep> replay = SortReplay(answer->options))
    w.SetReplay(*replay);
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
