// SPDX-License-Identifier: MIT
// The commands whose arguments come from the break, merge, replace, fix-symbols and
// character-builder dialogs.
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandline.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"

namespace {

/// The secondary text is read once the dialog was accepted.
void Merge(Tfrmmain &w, const TCommand &command) {
  const std::optional<TMergeAnswer> answer = w.Questions().AskMerge();
  if (!answer)
    return;
  const QString mergeText = TWindowFiles::Of(w).ReadSourceText();
  static const QStringList kTypes{"alternating-insert", "iterative-insert", "alternate-in-blanks",
                                  "iterate-in-blanks",  "overlay",          "underlay"};
  if (answer->type < kTypes.size())
    w.SetReplay({.step = "merge",
                 .arguments = CommandLine::Option("--type", kTypes.at(answer->type)) +
                              CommandLine::Option("--skip", answer->skipLines),
                 .sourceRead = mergeText});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    e.TTSMerge(r, mergeText, TMergeType(answer->type), answer->skipLines);
  });
}

void Replace(Tfrmmain &w, const TCommand &command) {
  const std::optional<TReplaceAnswer> answer = w.Questions().AskReplace();
  if (!answer)
    return;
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
void FixSymbols(Tfrmmain &w, const TCommand &command) {
  const std::optional<TFixSymbolsAnswer> answer = w.Questions().AskFixSymbols();
  if (!answer)
    return;
  w.StoreLastAction(command.id);
  const QString tableText = TWindowFiles::Of(w).ReadSourceText();
  const QStringList table = TextToLines(tableText);
  if (answer->tableType == 0 || answer->tableType == 1)
    w.SetReplay({.step = "batch-replace",
                 .arguments = CommandLine::Flag("--match-case", answer->matchCase) +
                              CommandLine::Flag("--no-whole-word", !answer->wholeWord) +
                              CommandLine::Option("--table-type", answer->tableType == 0
                                                                      ? QStringLiteral("key-list")
                                                                      : QStringLiteral("xml")),
                 .sourceRead = tableText});
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    e.TTSBatchReplace(r, table, answer->tableType, answer->matchCase, answer->wholeWord);
  });
}

/// Shows the break dialog and applies nothing: its values are not passed on.
void AddBreaks(Tfrmmain &w, const TCommand &) {
  w.Questions().AskAddBreaks();
}

/// Shows the character builder, whose result is the clipboard.
void MakeChars(Tfrmmain &w, const TCommand &) {
  TWindowFiles &files = TWindowFiles::Of(w);
  w.Questions().ShowMakeChars(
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
  table.Add(TCommand{.id = "AddBreaks",
                     .button = "Add Breaks",
                     .places = {{"Actions/Format/Add Breaks"}},
                     .handler = AddBreaks});
  table.Add(TCommand{
      .id = "MakeChars", .button = "Make Chars", .repeat = TRepeatRule::Yes, .handler = MakeChars});
}
