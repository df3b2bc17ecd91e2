// SPDX-License-Identifier: MIT
// The crop, spacing and order commands that ask for their arguments with the input prompts:
// fixed shaves, line-end deletion, prefix and suffix, fixed tab, inflating, rotate and duplicate.
#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/inflatepattern.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandline.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/questions.h"

namespace {

// The title shared by the shave boxes, the line-end delimiter prompt and Duplicate's number
// prompt; Fixed Tab, Inflate, Inflate pattern and Rotate pass their own titles instead.
const QString kTitle = QStringLiteral("Strandmill");
const QString kDelimiterPrompt = QStringLiteral("Enter delimiter:");
// The list prompt's caption for Inflate pattern; the prompt starts with the single item "[1][1]",
// one line skipped and one inserted.
const QString kInflatePatternCaption = QStringLiteral(
    "Enter the pattern to inflate.  The format of each line is \"[x][y]\", where x is the number "
    "of lines to skip, and y is the number of lines to insert.  Skipping will occur first.");

/// The window's step for a bounded number: the number prompt titled "Strandmill" with the text,
/// the bounds and the initial value; the entered value only on OK.
std::optional<qint32> PromptNumber(TCommandContext &w, const QString &aText, qint32 aMin,
                                   qint32 aValue, qint32 aMax) {
  return InputNumber(
      w.Questions(),
      TNumberPrompt{
          .title = kTitle, .text = aText, .minValue = aMin, .maxValue = aMax, .value = aValue});
}

/// The count of a fixed shave: the input box's answer when it is a digit string. Only then does
/// the command store itself for Repeat; a number beyond the 32-bit range is the conversion error.
std::optional<qint32> ShaveCount(TCommandContext &w, const TCommand &command,
                                 const QString &aPrompt) {
  // The box starts empty. A cancelled box and any answer that IsDigitString rejects end the
  // command here, before it is stored for Repeat and before any replay step is set.
  const std::optional<QString> answer = w.Questions().InputBox(kTitle, aPrompt, QString());
  if (!answer || !IsDigitString(*answer))
    return std::nullopt;
  // Storing comes before the conversion, so an answer such as "2147483648", all digits but beyond
  // qint32, is stored for Repeat and then raises the conversion error.
  w.StoreLastAction(command.id);
  bool ok = false;
  // toInt in base 10 sets ok to false only when the digit string does not fit in qint32.
  const qint32 count = answer->toInt(&ok, 10);
  if (!ok)
    throw TError::NotAnInteger(*answer);
  return count;
}

// Builds a shave row with no menu places, so it appears only as a button. It stores itself for
// Repeat only after a valid count. prompt and step are kept as raw pointers, so callers pass
// string literals that outlive the row.
TCommand FixedShave(const char *id, const char *button, const char *label, const char *prompt,
                    void (TTTSEngine::*shave)(const TRange &, qint32), const char *step) {
  return TCommand{
      .id = id,
      .button = button,
      .label = label,
      .repeat = TRepeatRule::AfterEntry,
      .handler = [prompt, shave, step](TCommandContext &w, const TCommand &command) {
        // The prompt literal is Latin-1 text, converted on each run.
        const std::optional<qint32> count = ShaveCount(w, command, QString::fromLatin1(prompt));
        if (!count)
          return;
        // The replay step is set before the engine runs and carries the count as --count; a
        // cancelled or rejected entry never reaches this line.
        w.SetReplay({.step = step, .arguments = CommandLine::Option("--count", *count)});
        // The member pointer picks lshave or rshave. The lambda reads the count by reference, so
        // it relies on count still being in scope when RunEngine calls it.
        w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) { (e.*shave)(r, *count); });
      }};
}

using TDelimiterCall = void (TTTSEngine::*)(const TRange &, const QString &, qint32, bool);

/// The options of a step that takes a delimiter prompt's answer.
QStringList DelimiterOptions(const TDelimiterAnswer &aAnswer) {
  // The three options are built in a fixed order from the answer's fields: delimiter text,
  // instance number, then the match-case flag.
  return CommandLine::Option("--delimiter", aAnswer.value) +
         CommandLine::Option("--instance", aAnswer.instance) +
         CommandLine::Flag("--match-case", aAnswer.matchCase);
}

// Shared by Delete to EOL, Delete to FOL and Rotate. The caller chooses the repeat rule, and the
// prompt is copied into the handler so each run asks with the same title and text.
TCommand DelimiterCommand(const char *id, const char *button, QList<TMenuPlace> places,
                          const char *label, TRepeatRule repeat, TDelimiterPrompt prompt,
                          TDelimiterCall call, const char *step) {
  return TCommand{.id = id,
                  .button = button,
                  .places = std::move(places),
                  .label = label,
                  .repeat = repeat,
                  .handler = [prompt, call, step](TCommandContext &w, const TCommand &command) {
                    const std::optional<TDelimiterAnswer> answer =
                        InputDelimiter(w.Questions(), prompt);
                    // A cancelled delimiter prompt ends the command with no replay step and no
                    // engine call.
                    if (!answer)
                      return;
                    w.SetReplay({.step = step, .arguments = DelimiterOptions(*answer)});
                    // The engine receives the answer's delimiter, instance and match-case flag in
                    // the same order as the replay options.
                    w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
                      (e.*call)(r, answer->value, answer->instance, answer->matchCase);
                    });
                  }};
}

/// Prefix and Suffix take the range before they ask, and run even when the box was cancelled
/// (with the empty text), so a cancelled box still records a frame.
TCommand AffixCommand(const char *id, QList<TMenuPlace> places, const char *prompt,
                      void (TTTSEngine::*aAffix)(const TRange &, const QString &),
                      const char *step) {
  // The id also serves as button caption and undo label, so "Prefix" and "Suffix" name the button,
  // the label and the command.
  return TCommand{
      .id = id,
      .button = id,
      .places = std::move(places),
      .label = id,
      .repeat = TRepeatRule::Yes,
      .handler = [prompt, aAffix, step](TCommandContext &w, const TCommand &command) {
        // The range is read before the box opens. The engine lambda ignores the range RunEngine
        // passes and uses this one instead.
        const TRange range = w.GetSelectedRange();
        // value_or turns a cancelled box into an empty text, so the command goes on running, as
        // the comment above says.
        const QString text = w.Questions()
                                 .InputBox(kTitle, QString::fromLatin1(prompt), QString())
                                 .value_or(QString());
        // The replay is set even for a cancelled box, with --text given the empty string.
        w.SetReplay({.step = step, .arguments = CommandLine::Option("--text", text)});
        w.RunEngine(command.label,
                    [&](TTTSEngine &e, const TRange &) { (e.*aAffix)(range, text); });
      }};
}

void FixedTab(TCommandContext &w, const TCommand &command) {
  // Only the title, text and initial value 0 are given; the bounds are whatever TNumberPrompt
  // defaults to.
  const std::optional<qint32> spaces = InputNumber(
      w.Questions(), TNumberPrompt{.title = QStringLiteral("Fixed Tab"),
                                   .text = QStringLiteral("Enter the number of spaces to indent:"),
                                   .value = 0});
  if (!spaces)
    return;
  // A negative count still runs in the engine, but this command sets no replay step for it; for
  // example, -2 calls TTSFixedTab(r, -2).
  if (*spaces >= 0) // the command line takes no negative count
    w.SetReplay({.step = "fixed-tab", .arguments = CommandLine::Option("--count", *spaces)});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) { e.TTSFixedTab(r, *spaces); });
}

void Inflate(TCommandContext &w, const TCommand &command) {
  // Inflate asks for the insert count first and the skip count second; cancelling either prompt
  // ends the command.
  const std::optional<qint32> insert = InputNumber(
      w.Questions(), TNumberPrompt{.title = QStringLiteral("Inflate"),
                                   .text = QStringLiteral("Enter the number of lines to insert:"),
                                   .value = 1});
  if (!insert)
    return;
  // The skip prompt allows 1 through 2100000000 and starts at 1, while the insert prompt gets only
  // an initial value of 1.
  const std::optional<qint32> skip = InputNumber(
      w.Questions(), TNumberPrompt{.title = QStringLiteral("Inflate"),
                                   .text = QStringLiteral("Enter the number of lines to skip:"),
                                   .minValue = 1,
                                   .maxValue = 2100000000,
                                   .value = 1});
  if (!skip)
    return;
  // As with Fixed Tab, only a non-negative insert count is written to the replay; both counts
  // still go to the engine.
  if (*insert >= 0) // the command line takes no negative count
    w.SetReplay({.step = "inflate",
                 .arguments = CommandLine::Option("--insert", *insert) +
                              CommandLine::Option("--skip", *skip)});
  w.RunEngine(command.label,
              [&](TTTSEngine &e, const TRange &r) { e.TTSInflate(r, *insert, *skip); });
}

void InflatePattern(TCommandContext &w, const TCommand &command) {
  const std::optional<QStringList> pattern =
      InputList(w.Questions(), TListPrompt{.title = QStringLiteral("Inflate pattern"),
                                           .caption = kInflatePatternCaption,
                                           .itemText = QStringLiteral("[1][1]")});
  if (!pattern)
    return;
  TIntegerList skips;
  TIntegerList inserts;
  // Splits each "[x][y]" line into a skip count and an insert count, filling the two lists that
  // the engine receives.
  ParseInflatePattern(*pattern, skips, inserts);
  // The replay keeps the pattern lines as entered, not the parsed numbers.
  w.SetReplay(
      {.step = "inflate-pattern", .arguments = CommandLine::Options("--pattern", *pattern)});
  // Both lists are captured by reference, so they must still be alive when RunEngine calls the
  // lambda.
  w.RunEngine(command.label,
              [&](TTTSEngine &e, const TRange &r) { e.TTSInflatePattern(r, skips, inserts); });
}

void Duplicate(TCommandContext &w, const TCommand &command) {
  // The prompt allows 1 through 1000000000 copies; the prompt text calls this count inclusive.
  const std::optional<qint32> copies = PromptNumber(
      w, QStringLiteral("Enter the number of copies you want (inclusive): "), 1, 0, 1000000000);
  if (!copies)
    return;
  // Every accepted count is written to the replay, with no sign check, because the lower bound is
  // 1.
  w.SetReplay({.step = "duplicate", .arguments = CommandLine::Option("--copies", *copies)});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) { e.TTSDuplicate(r, *copies); });
}

} // namespace

// Add raises a TError on a repeated id, a shared menu path or a shared non-empty button, so every
// row below differs from the others in all three.
void RegisterPromptsCommands(TCommandTable &table) {
  const auto yes = TRepeatRule::Yes;
  // The two shaves differ only in prompt, engine member and replay step; both have buttons and no
  // menu places.
  table.Add(FixedShave("FixedLeftShave", "FixLShave", "Fixed Left Shave",
                       "How many bytes to lshave?", &TTTSEngine::TTSLShave, "lshave"));
  table.Add(FixedShave("FixedRightShave", "FixRShave", "Fixed Right Shave",
                       "How many bytes to rshave?", &TTTSEngine::TTSRShave, "rshave"));
  // One prompt value serves both line-end deletions, so they ask with the same title and text.
  const TDelimiterPrompt lineEnd{.title = kTitle, .prompt = kDelimiterPrompt};
  table.Add(DelimiterCommand("DeleteEOL", "Del EOL", {{"Actions/Crop/Delete to EOL"}},
                             "Delete to EOL", yes, lineEnd, &TTTSEngine::TTSDeleteEOL,
                             "delete-eol"));
  table.Add(DelimiterCommand("DeleteFOL", "Del FOL", {{"Actions/Crop/Delete to FOL"}},
                             "Delete to FOL", yes, lineEnd, &TTTSEngine::TTSDeleteFOL,
                             "delete-fol"));
  table.Add(AffixCommand("Prefix", {{"Actions/Merging/Prefix"}}, "Prefix: ", &TTTSEngine::TTSPrefix,
                         "prefix"));
  table.Add(AffixCommand("Suffix", {{"Actions/Merging/Suffix"}}, "Suffix: ", &TTTSEngine::TTSSuffix,
                         "suffix"));
  // With repeat Yes the dispatcher stores Fixed Tab before its handler runs, so it is stored even
  // when the number prompt is cancelled.
  table.Add(TCommand{.id = "FixedTab",
                     .button = "Fixed Tab",
                     .places = {{"Actions/Indentation/Fixed Tab"}},
                     .label = "Fixed Tab",
                     .repeat = yes,
                     .handler = FixedTab});
  table.Add(TCommand{.id = "Inflate",
                     .button = "Inflate",
                     .places = {{"Actions/Manage Lines/Inflate"}},
                     .label = "Inflate",
                     .repeat = yes,
                     .handler = Inflate});
  // Inflate pattern has no menu place, so it is reached only through its button.
  table.Add(TCommand{.id = "InflatePattern",
                     .button = "Inflate Pattern",
                     .label = "Inflate pattern",
                     .repeat = yes,
                     .handler = InflatePattern});
  // Rotate uses TRepeatRule::No, so it never replaces the command that Repeat Last Action runs.
  table.Add(DelimiterCommand(
      "Rotate", "Rotate", {{"Actions/Transformations/Rotate"}}, "Rotate", TRepeatRule::No,
      TDelimiterPrompt{.title = QStringLiteral("Rotate"), .prompt = kDelimiterPrompt},
      &TTTSEngine::TTSRotate, "rotate"));
  // Duplicate leaves repeat at its default, No, so it is never stored for Repeat either.
  table.Add(TCommand{.id = "Duplicate",
                     .button = "Duplicate",
                     .places = {{"Actions/Duplicate/Duplicate Lines"}},
                     .label = "Duplicate",
                     .handler = Duplicate});
}
