// SPDX-License-Identifier: MIT
// The commands that cut lines apart and join them, lay the secondary data source's lines beside
// them, line them up at a delimiter and expand templates from the source: Parse, Unparse,
// Unparse 2, Unparse Advanced, PiggyBack, PiggyFront, Align, Align All and Expand Template.
#include "engine/delimiterpattern.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandline.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/questions.h"

namespace {

// The title and prompt are shared by Align and Align All, so both dialogs ask in the same words.
const QString kAlignTitle = QStringLiteral("Align");
const QString kAlignPrompt = QStringLiteral("Enter Delimiter:");

void Parse(TCommandContext &w, const TCommand &command) {
  const std::optional<TParseAnswer> answer = AskParse(w.Questions());
  if (!answer)
    return;
  // The delimiterAction value indexes this list, so its order has to follow the numbering of the
  // delimiter actions.
  static const QStringList kActions{"discard", "keep-top", "move-bottom", "own-line"};
  // An action outside the list records no replay step, but the engine below still gets the raw
  // value.
  if (answer->delimiterAction >= 0 && answer->delimiterAction < kActions.size())
    w.SetReplay(
        {.step = "parse",
         .arguments = CommandLine::Option("--delimiter", answer->delimiter) +
                      CommandLine::Option("--action", kActions.at(answer->delimiterAction)) +
                      CommandLine::Flag("--quote-aware", answer->quoteAware)});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    e.TTSParse(r, answer->delimiter, answer->quoteAware, answer->delimiterAction);
  });
}

using TUnparseCall = void (TTTSEngine::*)(const TRange &, const QString &);

/// Unparse and Unparse 2: the text prompt with these settings; the text as typed on OK.
TCommandHandler UnparseHandler(TStringPrompt prompt, TUnparseCall call, const char *step) {
  // The prompt, the member pointer and the step name are captured by value, so each handler built
  // here keeps its own settings after the call returns.
  return [prompt, call, step](TCommandContext &w, const TCommand &command) {
    const std::optional<TStringAnswer> answer = InputString(w.Questions(), prompt);
    if (!answer)
      return;
    // Only the typed text is recorded as --delimiter; the match-case field of the answer is not
    // passed to the engine or the replay step.
    w.SetReplay({.step = step, .arguments = CommandLine::Option("--delimiter", answer->value)});
    w.RunEngine(command.label,
                [&](TTTSEngine &e, const TRange &r) { (e.*call)(r, answer->value); });
  };
}

void UnparseAdvanced(TCommandContext &w, const TCommand &command) {
  const std::optional<TUnparseAdvancedAnswer> answer = AskUnparseAdvanced(w.Questions());
  if (!answer)
    return;
  // The block lines are joined into one text once, before the engine runs.
  const QString blocks = LinesToText(answer->blockPattern);
  // Block options are recorded only when block unparse is on, while prefix and suffix are always
  // written.
  w.SetReplay(
      {.step = "unparse-ex",
       .arguments = CommandLine::Options("--rule", answer->delimiterRules) +
                    (answer->useBlockUnparse ? CommandLine::Options("--block", answer->blockPattern)
                                             : QStringList()) +
                    CommandLine::Option("--prefix", answer->prefix) +
                    CommandLine::Option("--suffix", answer->suffix)});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    // Only the delimiters the range can use are built: a pattern of huge runs costs nothing more.
    const qint64 rangeLines = std::max<qint64>(qint64(r.Last) - r.First + 1, 0);
    // The rules are expanded only as far as DelimitersUsedAtMost allows for that many lines, and
    // the resulting delimiters are joined into one text for the engine.
    const TDelimiterPatternExpansion expansion =
        ExpandDelimiterPattern(answer->delimiterRules, DelimitersUsedAtMost(rangeLines));
    e.TTSUnParseEx(r, {.useBlockUnparse = answer->useBlockUnparse,
                       .delimiters = LinesToText(expansion.delimiters),
                       .blockPattern = blocks,
                       .prefix = answer->prefix,
                       .suffix = answer->suffix});
  });
}

using TPiggyCall = void (TTTSEngine::*)(const TRange &, const QString &);

// PiggyBack and PiggyFront differ only in the engine member and the step name; neither asks for
// anything.
TCommandHandler PiggyHandler(TPiggyCall call, const char *step) {
  return [call, step](TCommandContext &w, const TCommand &command) {
    // The source lines are read in place, not copied into a list of their own.
    const QString sourceText = w.Files().ReadSourceText();
    // The same text the engine gets is stored on the replay step, which has no arguments.
    w.SetReplay({.step = step, .sourceRead = sourceText});
    w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) { (e.*call)(r, sourceText); });
  };
}

void Align(TCommandContext &w, const TCommand &command) {
  // The delimiter prompt also returns which instance of the delimiter to align on, and that
  // instance goes to both the replay step and the engine.
  const std::optional<TDelimiterAnswer> answer =
      InputDelimiter(w.Questions(), TDelimiterPrompt{.title = kAlignTitle, .prompt = kAlignPrompt});
  if (!answer)
    return;
  w.SetReplay({.step = "align",
               .arguments = CommandLine::Option("--delimiter", answer->value) +
                            CommandLine::Option("--instance", answer->instance) +
                            CommandLine::Flag("--match-case", answer->matchCase)});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    e.TTSAlign(r, answer->value, answer->instance, answer->matchCase);
  });
}

// Align All uses the plain string prompt with the same title and records no instance, only the
// delimiter and the match-case flag.
void AlignAll(TCommandContext &w, const TCommand &command) {
  const std::optional<TStringAnswer> answer =
      InputString(w.Questions(), TStringPrompt{.title = kAlignTitle, .prompt = kAlignPrompt});
  if (!answer)
    return;
  w.SetReplay({.step = "align-all",
               .arguments = CommandLine::Option("--delimiter", answer->value) +
                            CommandLine::Flag("--match-case", answer->matchCase)});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    e.TTSAlignAll(r, answer->value, answer->matchCase);
  });
}

void ExpandTemplate(TCommandContext &w, const TCommand &command) {
  // The skip count ranges from 1 to 2147483647, the largest qint32 value, and starts at 1.
  const std::optional<qint32> skip =
      InputNumber(w.Questions(),
                  TNumberPrompt{.title = QStringLiteral("Expand Template"),
                                .text = QStringLiteral(
                                    "Enter the number of lines to increment after each iteration:"),
                                .minValue = 1,
                                .maxValue = 2147483647,
                                .value = 1});
  if (!skip)
    return;
  const QString sourceText = w.Files().ReadSourceText();
  // The source is split once, outside the engine run; the replay step keeps the unsplit text.
  const QStringList source = TextToLines(sourceText);
  w.SetReplay({.step = "expand-template",
               .arguments = CommandLine::Option("--skip", *skip),
               .sourceRead = sourceText});
  w.RunEngine(command.label,
              [&](TTTSEngine &e, const TRange &r) { e.TTSExpandTemplate(r, source, *skip); });
}

} // namespace

// Parse alone sets its rule to No; every other row here can be repeated.
void RegisterParseCommands(TCommandTable &table) {
  const auto yes = TRepeatRule::Yes;
  table.Add(TCommand{.id = "Parse",
                     .button = "Parse",
                     .places = {{"Actions/Transformations/Parse"}},
                     .label = "Parse",
                     .repeat = TRepeatRule::No,
                     .handler = Parse});
  table.Add(
      TCommand{.id = "Unparse",
               .button = "UnParse",
               .places = {{"Actions/Transformations/Unparse"}},
               .label = "Unparse",
               .repeat = yes,
               .handler = UnparseHandler(TStringPrompt{.title = QStringLiteral("Unparse"),
                                                       .prompt = QStringLiteral("Enter delimiter:"),
                                                       .showMatchCase = false},
                                         &TTTSEngine::TTSUnParse, "unparse")});
  // Unparse 2 uses a default-built prompt, unlike Unparse, which sets its own title and text and
  // hides match case.
  table.Add(
      TCommand{.id = "Unparse2",
               .button = "Unparse 2",
               .places = {{"Actions/Transformations/Unparse2"}},
               .label = "Unparse 2",
               .repeat = yes,
               .handler = UnparseHandler(TStringPrompt{}, &TTTSEngine::TTSUnparse2, "unparse2")});
  table.Add(TCommand{.id = "UnparseAdvanced",
                     .button = "UnParseX",
                     .places = {{"Actions/Transformations/UnparseX"}},
                     .label = "Unparse Advanced",
                     .repeat = yes,
                     .handler = UnparseAdvanced});
  table.Add(TCommand{.id = "PiggyBack",
                     .button = "PiggyBack",
                     .places = {{"Actions/Merging/PiggyBack"}},
                     .label = "PiggyBack",
                     .repeat = yes,
                     .handler = PiggyHandler(&TTTSEngine::TTSPiggyBackText, "piggyback")});
  table.Add(TCommand{.id = "PiggyFront",
                     .button = "PiggyFront",
                     .places = {{"Actions/Merging/PiggyFront"}},
                     .label = "PiggyFront",
                     .repeat = yes,
                     .handler = PiggyHandler(&TTTSEngine::TTSPiggyFrontText, "piggyfront")});
  table.Add(TCommand{.id = "Align",
                     .button = "Align",
                     .places = {{"Actions/Spacing/]"}},
                     .label = "Align",
                     .repeat = yes,
                     .handler = Align});
  // Align All uses the same undo label as Align.
  table.Add(TCommand{.id = "AlignAll",
                     .button = "Align All",
                     .places = {{"Actions/Spacing/Align All Tokens"}},
                     .label = "Align",
                     .repeat = yes,
                     .handler = AlignAll});
  table.Add(TCommand{.id = "ExpandTemplate",
                     .button = "Exp Template",
                     .places = {{"Actions/Transformations/Expand Template"}},
                     .label = "Expand Template",
                     .repeat = yes,
                     .handler = ExpandTemplate});
}
