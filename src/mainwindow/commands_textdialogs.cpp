// SPDX-License-Identifier: MIT
// The commands whose arguments come from the break, merge, replace, fix-symbols and
// character-builder dialogs.
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandline.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/questions.h"

namespace {

/// The secondary text is read once the dialog was accepted.
void Merge(TCommandContext &w, const TCommand &command) {
  const std::optional<TMergeAnswer> answer = AskMerge(w.Questions());
  if (!answer)
    return;
  // The source text is read once and used by both the replay and the engine, so a replay repeats
  // exactly the text this run merged.
  const QString mergeText = w.Files().ReadSourceText();
  // The merge type indexes this list of replay names; the static list is built on the first merge.
  static const QStringList kTypes{"alternating-insert", "iterative-insert", "alternate-in-blanks",
                                  "iterate-in-blanks",  "overlay",          "underlay"};
  // A type past the list's end, 6 or more, gets no replay step, but the merge below still runs.
  if (answer->type < kTypes.size())
    w.SetReplay({.step = "merge",
                 .arguments = CommandLine::Option("--type", kTypes.at(answer->type)) +
                              CommandLine::Option("--skip", answer->skipLines),
                 .sourceRead = mergeText});
  // The lambda captures answer and mergeText by reference, so both must still be alive when the
  // engine call runs.
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    e.TTSMerge(r, mergeText, answer->type, answer->skipLines);
  });
}

void Replace(TCommandContext &w, const TCommand &command) {
  const std::optional<TReplaceAnswer> answer = AskReplace(w.Questions());
  if (!answer)
    return;
  // The search text, the replacement and the match-case flag go to the replay in the order the
  // engine takes them.
  w.SetReplay({.step = "replace",
               .arguments = CommandLine::Option("--search", answer->searchFor) +
                            CommandLine::Option("--with", answer->replaceWith) +
                            CommandLine::Flag("--match-case", answer->matchCase)});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    e.TTSReplace(r, answer->searchFor, answer->replaceWith, answer->matchCase);
  });
}

/// The symbol table is the lines of the secondary data source; the dialog's table source and
/// file name are collected but not read.
void FixSymbols(TCommandContext &w, const TCommand &command) {
  const std::optional<TFixSymbolsAnswer> answer = AskFixSymbols(w.Questions());
  if (!answer)
    return;
  // Fix Symbols has repeat AfterEntry, so it stores itself only once the dialog has been accepted.
  w.StoreLastAction(command.id);
  const QString tableText = w.Files().ReadSourceText();
  // The engine receives the table as lines, while the replay keeps the raw text it read.
  const QStringList table = TextToLines(tableText);
  // Only key-list and XML tables get a batch-replace replay step; other table types run in the
  // engine without one.
  if (answer->tableType == sttKeyList || answer->tableType == sttXml)
    w.SetReplay({.step = "batch-replace",
                 .arguments = CommandLine::Flag("--match-case", answer->matchCase) +
                              CommandLine::Flag("--no-whole-word", !answer->wholeWord) +
                              CommandLine::Option("--table-type", answer->tableType == sttKeyList
                                                                      ? QStringLiteral("key-list")
                                                                      : QStringLiteral("xml")),
                 .sourceRead = tableText});
  // The table type, match-case flag and whole-word flag are passed straight from the dialog's
  // answer.
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    e.TTSBatchReplace(r, table, answer->tableType, answer->matchCase, answer->wholeWord);
  });
}

/// Shows the break dialog and applies nothing: its values are not passed on.
void AddBreaks(TCommandContext &w, const TCommand &) {
  AskAddBreaks(w.Questions());
}

/// Shows the character builder, whose result is the clipboard.
void MakeChars(TCommandContext &w, const TCommand &) {
  TWindowFiles &files = w.Files();
  // The builder reads and writes the clipboard through two lambdas that capture the window's files
  // by reference.
  ShowMakeChars(w.Questions(),
                TClipboardAccess{[&files] { return files.ClipboardText(); },
                                 [&files](const QString &text) { files.SetClipboardText(text); }});
}

} // namespace

void RegisterTextDialogsCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "Merge",
                     .button = "Merge",
                     .places = {{"Actions/Merging/Merge"}},
                     .label = "Merge",
                     .repeat = TRepeatRule::Yes,
                     .handler = Merge});
  table.Add(TCommand{.id = "Replace",
                     .button = "Replace",
                     .places = {{"Actions/Merging/Replace"}},
                     .label = "Replace",
                     .repeat = TRepeatRule::Yes,
                     .handler = Replace});
  table.Add(TCommand{.id = "FixSymbols",
                     .button = "Fix Symbols",
                     .places = {{"Actions/Transformations/Fix Symbols"}},
                     .label = "Fix Symbols",
                     .repeat = TRepeatRule::AfterEntry,
                     .handler = FixSymbols});
  // Add Breaks has no label and no repeat rule, so it records no undo frame and is never stored
  // for Repeat.
  table.Add(TCommand{.id = "AddBreaks",
                     .button = "Add Breaks",
                     .places = {{"Actions/Format/Add Breaks"}},
                     .handler = AddBreaks});
  // Make Chars has no menu place, only a button. Its repeat is Yes, but it has no label, so it
  // records no undo frame.
  table.Add(TCommand{
      .id = "MakeChars", .button = "Make Chars", .repeat = TRepeatRule::Yes, .handler = MakeChars});
}
