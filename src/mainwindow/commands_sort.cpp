// SPDX-License-Identifier: MIT
// Sort...: the Sort dialog's orders (locale, numeric, natural, by field, descending, stable) and
// the seeded shuffle. The Sort button keeps its own order without a question.
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandline.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/questions.h"

namespace {

/// Whether the answer asks for nothing beyond the locale order: then the dialog sorts exactly as
/// the Sort button and `strandmill-cli sort` do (lines that compare equal keep their order).
bool IsPlain(const TSortOptions &aOptions) {
  return aOptions.key == TSortKey::Locale && aOptions.fieldDelimiter.isEmpty() &&
         !aOptions.descending;
}

/// The command line of a sort answer.
TReplayStep SortReplay(const TSortOptions &aOptions) {
  if (IsPlain(aOptions))
    return TReplayStep{.step = "sort"};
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
  w.SetReplay(SortReplay(answer->options));
  w.RunEngineWhileBusy(command.label, [options = answer->options](TTTSEngine &e, const TRange &r) {
    if (IsPlain(options))
      e.TTSSort(r);
    else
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
