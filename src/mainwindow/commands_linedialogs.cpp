// SPDX-License-Identifier: MIT
// The commands that take their arguments from the line-deletion, token, substring, numbering and
// justify dialogs: Delete Lines, Token, SubString, Number and Justify.
#include "common/error.h"
#include "dialogs/frmdeletelinesunit.h"
#include "dialogs/frmtokenunit.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandline.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/questions.h"

#include <QScopeGuard>

namespace {

/// The substring task: sstCopy puts the copied pieces on the secondary data source and leaves
/// the document and its history alone; every other task changes the document.
void SubString(TCommandContext &w, const TCommand &command) {
  // AskSubString gives no answer when the dialog is cancelled, so nothing is read, recorded or
  // changed on that path.
  const std::optional<TSubstringAnswer> answer = AskSubString(w.Questions());
  if (!answer)
    return;
  TWindowFiles &files = w.Files();
  const TRange range = w.GetSelectedRange();
  TTTSEngine &engine = w.Engine();
  // The source text is read once and used twice: split into lines for the engine, and kept whole
  // for the replay step of a paste.
  const QString sourceText = files.ReadSourceText();
  QStringList source = TextToLines(sourceText);
  // The start and end positions from the dialog go to the engine unchanged as the column range.
  const TColumnRange values{answer->startPos, answer->endPos};
  // The name at index task is written as --task, so this order has to follow the numbering of the
  // task values; for example, a task of 1 is recorded as "paste".
  static const QStringList kTasks{"copy",      "paste", "isolate", "cut", "cut-to-beginning",
                                  "cut-to-end"};
  // A task outside the list records no replay step, but the engine below still runs with it.
  if (answer->task >= 0 && answer->task < kTasks.size()) {
    TReplayStep step{.step = "substring",
                     .arguments = CommandLine::Option("--task", kTasks.at(answer->task)) +
                                  CommandLine::Option("--start", answer->startPos) +
                                  CommandLine::Option("--end", answer->endPos)};
    // Only paste stores the text it read, so a replay can feed the same source lines back in.
    if (answer->task == sstPaste)
      step.sourceRead = sourceText;
    w.SetReplay(step);
  }
  // The source list is passed in so the engine can fill it; after a copy, the code writes that
  // list back to the secondary source.
  engine.TTSSubString(range, answer->task, values, source);
  // Copy returns before RecordUndo and MarkModified, so it leaves no undo frame and does not mark
  // the document changed.
  if (answer->task == sstCopy) {
    files.WriteSourceText(LinesToText(source));
    return;
  }
  // This handler calls the engine directly instead of through RunEngine, so it records the undo
  // frame and marks the document itself.
  w.RecordUndo(command.label);
  w.MarkModified();
}

/// Delete Lines records a frame even when no method was selected, and refreshes the view even
/// when the dialog was cancelled.
void DeleteLines(TCommandContext &w, const TCommand &command) {
  // The guard is created before the dialog, so MarkModified runs on every way out: the cancel
  // return, the normal end, and an exception thrown by the engine.
  const auto modified = qScopeGuard([&w] { w.MarkModified(); });
  const std::optional<TDeleteLinesAnswer> answer = AskDeleteLines(w.Questions());
  if (!answer)
    return;
  const TRange range = w.GetSelectedRange();
  TTTSEngine &engine = w.Engine();
  const TDeleteLinesAction action = answer->action;
  const bool invert = answer->negate;
  // These arguments end every delete-lines replay step: --action is "clear" for dlaClear and
  // "remove" for any other action, followed by the negate flag.
  const QStringList common =
      CommandLine::Option("--action",
                          action == dlaClear ? QStringLiteral("clear") : QStringLiteral("remove")) +
      CommandLine::Flag("--negate", invert);
  // The command line needs at least one text or interval entry.
  const auto replayByMatch = [&](const char *aLocation, const QStringList &aTexts) {
    // With an empty list no replay step is set, but the engine call in the second switch still
    // runs with that empty list.
    if (!aTexts.isEmpty())
      w.SetReplay({.step = "delete-lines-by-match",
                   .arguments = CommandLine::Option("--location", aLocation) +
                                CommandLine::Options("--text", aTexts) + common +
                                CommandLine::Flag("--ignore-case", !answer->caseSensitive)});
  };
  // This first switch only records the replay step, and the second one runs the engine, so the
  // step is always set before the document changes.
  switch (answer->method) {
  case dlmStartsWith:
    replayByMatch("starts-with", answer->startsWith);
    break;
  case dlmEndsWith:
    replayByMatch("ends-with", answer->endsWith);
    break;
  case dlmContains:
    replayByMatch("contains", answer->contains);
    break;
  case dlmInterval:
    if (!answer->intervals.isEmpty())
      w.SetReplay({.step = "delete-lines-by-interval",
                   .arguments = CommandLine::Options("--interval", answer->intervals) + common});
    break;
  // A regular expression is recorded even when it is empty; only the match and interval methods
  // check for empty input.
  case dlmRegEx:
    w.SetReplay({.step = "delete-lines-by-regex",
                 .arguments = CommandLine::Option("--regex", answer->regularExpression) + common});
    break;
  default:
    break;
  }
  // The dialog's caseSensitive feeds matchCase here, while the replay step stores its opposite as
  // --ignore-case.
  const auto byMatch = [&](TLocationFlag aFlag, const QStringList &aTexts) {
    engine.TTSDeleteLinesByMatch(range, {.invertSelection = invert,
                                         .location = aFlag,
                                         .matches = aTexts,
                                         .action = action,
                                         .matchCase = answer->caseSensitive});
  };
  switch (answer->method) {
  case dlmStartsWith:
    byMatch(lfStartsWith, answer->startsWith);
    break;
  case dlmEndsWith:
    byMatch(lfEndsWith, answer->endsWith);
    break;
  case dlmContains:
    byMatch(lfContains, answer->contains);
    break;
  case dlmInterval:
    // Intervals go to the engine as the dialog returned them, even when the list is empty.
    engine.TTSDeleteLinesByInterval(range, invert, answer->intervals, action);
    break;
  case dlmRegEx:
    engine.TTSDeleteLinesByRegEx(range, invert, answer->regularExpression, action);
    break;
  default:
    // An unknown method runs no engine call and only shows this message, then falls through to
    // RecordUndo below.
    w.ShowMessage(QStringLiteral("No method selected."));
    break;
  }
  // This is reached after any engine call or the message; only the cancel path leaves without an
  // undo frame.
  w.RecordUndo(command.label);
}

/// Runs one token action; Copy and Cut put the collected tokens on the system clipboard, Insert
/// takes the new tokens from the lines of the secondary data source.
void Token(TCommandContext &w, const TCommand &command) {
  const std::optional<TTokenAnswer> answer = AskToken(w.Questions());
  if (!answer)
    return;
  TWindowFiles &files = w.Files();
  TTTSEngine &engine = w.Engine();
  // The engine's current clipboard callback is saved here so the guard below can put it back when
  // the handler returns or an exception leaves it, such as the unknown-action error.
  const TTTSEngine::TClipboardProc previous = engine.ClipboardProc();
  std::optional<QString> written;
  // The temporary callback sets the system clipboard and also keeps the last text in written,
  // which the replay step reads after the engine has run.
  engine.SetClipboardProc([&files, &written](const QString &text) {
    files.SetClipboardText(text);
    written = text;
  });
  const auto restore = qScopeGuard([&] { engine.SetClipboardProc(previous); });
  // The name at index action is used as the step, so this order has to follow the numbering of the
  // token actions; at() is reached only after the switch has accepted the action.
  static const QStringList kSteps{"insert-token", "isolate-token", "copy-token", "cut-token",
                                  "delete-token"};
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    // The source is read on every run for every action, although only Insert uses newTokens.
    const QString sourceText = files.ReadSourceText();
    const QStringList newTokens = TextToLines(sourceText);
    // The document's current lines are given to the engine as the text the tokens are taken from.
    const QStringList &source = w.Lines();
    const qint32 n = answer->tokenNumber;
    const QString &delimiter = answer->delimiter;
    const bool matchCase = answer->matchCase;
    switch (answer->action) {
    case taInsert:
      e.TTSInsertToken(r, source,
                       {.newTokens = newTokens,
                        .tokenNumber = n,
                        .delimiter = delimiter,
                        .matchCase = matchCase});
      break;
    case taIsolate:
      e.TTSIsolateToken(r, source, n, delimiter, matchCase);
      break;
    case taCopy:
      e.TTSCopyToken(r, source, n, delimiter, matchCase);
      break;
    case taCut:
      e.TTSCutToken(r, source, n, delimiter, matchCase);
      break;
    case taDelete:
      e.TTSDeleteToken(r, source, n, delimiter, matchCase);
      break;
    default:
      throw TError(QStringLiteral("Unknown token action."));
    }
    // The step is built after the engine call, so written already holds whatever Copy or Cut put
    // on the clipboard; it stays empty for the other actions.
    TReplayStep step{.step = kSteps.at(answer->action),
                     .arguments = CommandLine::Option("--delimiter", delimiter) +
                                  CommandLine::Option("--token", n) +
                                  CommandLine::Flag("--match-case", matchCase)};
    // Only Insert stores the source text it read, because it is the only action that takes input
    // from the secondary source.
    if (answer->action == taInsert)
      step.sourceRead = sourceText;
    step.sourceWritten = written; // copy and cut replace the clipboard
    w.SetReplay(step);
  });
}

void Number(TCommandContext &w, const TCommand &command) {
  const std::optional<TNumberLinesAnswer> answer = AskNumberLines(w.Questions());
  if (!answer)
    return;
  // A replay step is recorded only for a left or right location and a binary, decimal or
  // hexadecimal radix; any other value still numbers the lines but records nothing.
  const bool sideKnown = answer->location == nlLeft || answer->location == nlRight;
  const bool radixKnown =
      answer->radix == nrBinary || answer->radix == nrDecimal || answer->radix == nrHexadecimal;
  if (sideKnown && radixKnown)
    w.SetReplay({.step = "number",
                 .arguments = CommandLine::Option("--start", answer->startingNumber) +
                              CommandLine::Option("--increment", answer->incrementBy) +
                              CommandLine::Flag("--decrement", answer->decrement) +
                              CommandLine::Flag("--right", answer->location == nlRight) +
                              CommandLine::Option("--prefix", answer->prefix) +
                              CommandLine::Option("--suffix", answer->suffix) +
                              CommandLine::Option("--radix", answer->radix) +
                              CommandLine::Option("--width", answer->minimumDigits)});
  // The dialog fields are copied into the engine's options one by one; startingNumber becomes
  // firstNumber and minimumDigits becomes width.
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    TNumberOptions options;
    options.firstNumber = answer->startingNumber;
    options.incrementBy = answer->incrementBy;
    options.decrement = answer->decrement;
    options.location = answer->location;
    options.prefix = answer->prefix;
    options.suffix = answer->suffix;
    options.radix = answer->radix;
    options.width = answer->minimumDigits;
    e.TTSNumber(r, options);
  });
}

void Justify(TCommandContext &w, const TCommand &command) {
  const std::optional<TJustifyAnswer> answer = AskJustify(w.Questions());
  if (!answer)
    return;
  // The command line has no "none" type and no empty pad character.
  static const QStringList kTypes{"left", "right", "center"};
  // The name is chosen by the offset from jtLeft, so jtLeft gives "left" and jtCenter gives
  // "center"; a pad character with code 0 skips the replay step but still runs the engine.
  if (answer->justifyType >= jtLeft && answer->justifyType <= jtCenter &&
      answer->padChar.unicode() != 0)
    w.SetReplay(
        {.step = "justify",
         .arguments = CommandLine::Option("--type", kTypes.at(answer->justifyType - jtLeft)) +
                      CommandLine::Option("--pad", QString(answer->padChar))});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    // The pad character goes to the engine as its UTF-16 code unit.
    e.TTSJustify(r, answer->justifyType, answer->padChar.unicode());
  });
}

} // namespace

void RegisterLineDialogsCommands(TCommandTable &table) {
  // Only SubString and Number set repeat to Yes; DeleteLines, Justify and Token keep the default
  // rule.
  table.Add(TCommand{.id = "SubString",
                     .button = "SubString",
                     .places = {{"Actions/Crop/SubString"}},
                     .label = "SubString",
                     .repeat = TRepeatRule::Yes,
                     .handler = SubString});
  table.Add(TCommand{.id = "DeleteLines",
                     .button = "Delete Lines",
                     .places = {{"Actions/Manage Lines/Delete Lines..."}},
                     .label = "DeleteLines",
                     .handler = DeleteLines});
  table.Add(TCommand{.id = "Justify",
                     .button = "Justify",
                     .places = {{"Actions/Spacing/Justify"}},
                     .label = "Justify",
                     .handler = Justify});
  table.Add(TCommand{.id = "Number",
                     .button = "Number",
                     .places = {{"Actions/Transformations/Number"}},
                     .label = "Number",
                     .repeat = TRepeatRule::Yes,
                     .handler = Number});
  // Token has no menu place, so it is reachable only through its button.
  table.Add(TCommand{.id = "Token", .button = "Token", .label = "Token", .handler = Token});
}
