// SPDX-License-Identifier: MIT
// The commands that take their arguments from the line-deletion, token, substring, numbering and
// justify dialogs: Delete Lines, Token, SubString, Number and Justify.
#include "common/error.h"
#include "dialogs/frmdeletelinesunit.h"
#include "dialogs/frmtokenunit.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/questions.h"

#include <QScopeGuard>

namespace {

/// The substring task: sstCopy puts the copied pieces on the secondary data source and leaves
/// the document and its history alone; every other task changes the document.
void SubString(TCommandContext &w, const TCommand &command) {
  const std::optional<TSubstringAnswer> answer = AskSubString(w.Questions());
  if (!answer)
    return;
  TWindowFiles &files = w.Files();
  const TRange range = w.GetSelectedRange();
  TTTSEngine &engine = w.Engine();
  QStringList source = TextToLines(files.ReadSourceText());
  const TColumnRange values{answer->startPos, answer->endPos};
  engine.TTSSubString(range, TSubstringTask(answer->task), values, source);
  if (answer->task == sstCopy) {
    files.WriteSourceText(LinesToText(source));
    return;
  }
  w.RecordUndo(command.label);
  w.MarkModified();
}

/// Delete Lines records a frame even when no method was selected, and refreshes the view even
/// when the dialog was cancelled.
void DeleteLines(TCommandContext &w, const TCommand &command) {
  const auto modified = qScopeGuard([&w] { w.MarkModified(); });
  const std::optional<TDeleteLinesAnswer> answer = AskDeleteLines(w.Questions());
  if (!answer)
    return;
  const TRange range = w.GetSelectedRange();
  TTTSEngine &engine = w.Engine();
  const TDeleteLinesAction action = TDeleteLinesAction(answer->action);
  const bool invert = answer->negate;
  const auto byMatch = [&](TLocationFlag aFlag, const QStringList &aTexts) {
    engine.TTSDeleteLinesByMatch(range, invert, aFlag, aTexts, action, answer->caseSensitive);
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
    engine.TTSDeleteLinesByInterval(range, invert, answer->intervals, action);
    break;
  case dlmRegEx:
    engine.TTSDeleteLinesByRegEx(range, invert, answer->regularExpression, action);
    break;
  default:
    w.ShowMessage(QStringLiteral("No method selected."));
    break;
  }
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
  const TTTSEngine::TClipboardProc previous = engine.ClipboardProc();
  engine.setClipboardProc([&files](const QString &text) { files.SetClipboardText(text); });
  const auto restore = qScopeGuard([&] { engine.setClipboardProc(previous); });
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    const QStringList newTokens = TextToLines(files.ReadSourceText());
    const QStringList &source = w.Lines();
    const qint32 n = answer->tokenNumber;
    const QString &delimiter = answer->delimiter;
    const bool matchCase = answer->matchCase;
    switch (answer->action) {
    case taInsert:
      e.TTSInsertToken(r, source, newTokens, n, delimiter, matchCase);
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
  });
}

void Number(TCommandContext &w, const TCommand &command) {
  const std::optional<TNumberLinesAnswer> answer = AskNumberLines(w.Questions());
  if (!answer)
    return;
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    TNumberOptions options;
    options.firstNumber = answer->startingNumber;
    options.incrementBy = answer->incrementBy;
    options.decrement = answer->decrement;
    options.location = TNumberLocation(answer->location);
    options.prefix = answer->prefix;
    options.suffix = answer->suffix;
    options.radix = TNumberRadix(answer->radix);
    options.width = answer->minimumDigits;
    e.TTSNumber(r, options);
  });
}

void Justify(TCommandContext &w, const TCommand &command) {
  const std::optional<TJustifyAnswer> answer = AskJustify(w.Questions());
  if (!answer)
    return;
  w.RunEngine(command.label, [&](TTTSEngine &e, const TRange &r) {
    e.TTSJustify(r, TJustifyType(answer->justifyType), answer->padChar.unicode());
  });
}

} // namespace

void RegisterLineDialogsCommands(TCommandTable &table) {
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
  table.Add(TCommand{.id = "Token", .button = "Token", .label = "Token", .handler = Token});
}
