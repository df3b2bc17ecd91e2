// SPDX-License-Identifier: MIT
// The line clipboard commands (Copy, Cut, Paste, Insert) and the Source menu, which moves text
// between the clipboard, the editor buffer and files.
#include "common/files.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/openfiles.h"
#include "mainwindow/questions.h"

namespace {

/// The text of the selected lines, each followed by CR LF; empty for an empty document.
QString GetSelectedText(TCommandContext &w) {
  // An empty selection gives a null QString directly, so LinesToText only ever sees at least one
  // line.
  const QStringList lines = w.LinesIn(w.GetSelectedRange());
  return lines.isEmpty() ? QString() : LinesToText(lines);
}

void Copy(TCommandContext &w, const TCommand &) {
  // Copy changes no document line and records no history frame. It only hands the selected text to
  // WriteSourceText on the window's files object.
  w.Files().WriteSourceText(GetSelectedText(w));
}

void Cut(TCommandContext &w, const TCommand &command) {
  w.Engine().RefuseUnderFilter(); // before the copy: Cut copies only what it deletes
  // The copy must come before RunEngine: afterwards the range holds other lines, and the copied
  // text would not be what Cut deletes.
  Copy(w, command);
  // command.label is "Delete" for Cut (see its registration), so the history frame is named by
  // that label, not by the id.
  w.RunEngine(command.label, [&w](TTTSEngine &e, const TRange &r) {
    e.TTSDelete(r);
    // Every mark is cleared inside the same engine run, after the delete.
    w.UnmarkAllLines();
  });
}

/// Paste and Insert: the source lines go after (Paste) or before (Insert) the selected lines.
/// A failure restores the document, records nothing and goes on to the message box.
void PutSourceLines(TCommandContext &w, const TCommand &command, bool aBefore) {
  // The whole document is captured before the try, so the catch can restore it whatever step
  // failed.
  const QStringList before = w.Lines();
  try {
    const TRange range = w.GetSelectedRange();
    const QStringList selected = w.LinesIn(range);
    const QStringList source = TextToLines(w.Files().ReadSourceText());
    // Counts the UTF-16 code units of the current document plus the source. For example, 3 lines
    // of 10 and 2 lines of 5 give 5 lines and 40 units, which is an upper bound for the result.
    qint64 units = 0;
    for (const QStringList *lines : {&before, &source}) {
      for (const QString &line : *lines)
        units += line.size();
    }
    // The check runs before ReplaceLines, so if it throws, the document has not yet changed.
    TTTSEngine::CheckSizeLimits(command.label, qint64(before.size()) + source.size(), units);
    // For example, with selected [a, b] and source [x], Paste gives a, b, x and Insert gives x, a,
    // b, in place of the selected range.
    w.ReplaceLines(range, aBefore ? source + selected : selected + source);
    // The frame is recorded only after the replacement succeeds; a failure in either step lands in
    // the catch.
    w.RecordUndo(command.label);
  } catch (...) {
    // Restore the snapshot, mark the document modified and rethrow, so the caller reports the
    // error and no partial paste remains.
    w.SetLines(before);
    w.MarkModified();
    throw;
  }
  // Reached only on success; the catch path has already marked the document and left.
  w.MarkModified();
}

void ObtainFrom(TCommandContext &w, bool aEditor) {
  // Both Source radio items call this, with false for the clipboard and true for the editor.
  w.Files().SetObtainFromEditor(aEditor);
}

void OpenEditor(TCommandContext &w, const TCommand &) {
  TWindowFiles &files = w.Files();
  // A cancelled editor gives no value, and the editor buffer is left as it was.
  const std::optional<QString> edited = EditText(w.Questions(), LinesToText(files.EditorSource()));
  if (edited)
    files.EditorSource() = TextToLines(*edited);
}

void LoadFileIntoClipboard(TCommandContext &w, const TCommand &) {
  const std::optional<QString> name =
      w.Questions().OpenFileName(QString(), QString(), StartFolder(w.Window()));
  if (!name)
    return;
  TWindowFiles &files = w.Files();
  // A failed read gives no value, and the clipboard keeps its previous text.
  const std::optional<TDocumentText> document = files.Read(*name);
  if (document)
    files.SetClipboardText(TWindowFiles::ClipboardTextOf(document->lines));
}

void LoadFileIntoEditor(TCommandContext &w, const TCommand &) {
  const std::optional<QString> name =
      w.Questions().OpenFileName(QString(), QString(), StartFolder(w.Window()));
  if (!name)
    return;
  TWindowFiles &files = w.Files();
  std::optional<TDocumentText> document = files.Read(*name);
  if (!document)
    return;
  // The buffer takes the file's encoding and line break along with its lines, so WriteEditorToFile
  // writes the text back in the same form.
  files.EditorSource() = std::move(document->lines);
  files.SetEditorEncoding(document->encoding);
  files.SetEditorLineBreak(document->lineBreak);
}

void WriteEditorToFile(TCommandContext &w, const TCommand &) {
  const std::optional<QString> name =
      w.Questions().SaveFileName(QString(), QString(), StartFolder(w.Window()));
  if (!name)
    return;
  TWindowFiles &files = w.Files();
  // Writes the buffer with the encoding and line break last loaded into it.
  WriteDocumentFile(*name, files.EditorSource(), files.EditorEncoding(), files.EditorLineBreak(),
                    TFifoWait::Never);
}

void PasteClipboardToFile(TCommandContext &w, const TCommand &) {
  const std::optional<QString> name =
      w.Questions().SaveFileName(QString(), QString(), StartFolder(w.Window()));
  // The clipboard text goes out as one text through WriteTextFileLine, with no encoding or
  // line-break choice.
  if (name)
    WriteTextFileLine(*name, w.Files().ClipboardText(), TFifoWait::Never);
}

} // namespace

void RegisterClipboardCommands(TCommandTable &table) {
  // Copy has no label; it records no history frame.
  table.Add(TCommand{.id = "Copy",
                     .button = "Copy",
                     .places = {{"&Edit/Copy", Shortcut("Ctrl+C")}, {"Actions/Clipboard/Copy"}},
                     .handler = Copy});
  // The label "Delete" is what Cut passes to RunEngine to name its history frame.
  table.Add(TCommand{.id = "Cut",
                     .button = "Cut",
                     .places = {{"&Edit/Cut", Shortcut("Ctrl+X")}, {"Actions/Clipboard/Cut"}},
                     .label = "Delete",
                     .handler = Cut});
  table.Add(TCommand{.id = "Paste",
                     .button = "Paste",
                     .places = {{"&Edit/Paste", Shortcut("Ctrl+V")}, {"Actions/Clipboard/Paste"}},
                     .label = "Paste",
                     .handler = [](TCommandContext &w, const TCommand &command) {
                       PutSourceLines(w, command, false);
                     }});
  table.Add(TCommand{.id = "Insert",
                     .button = "Insert",
                     .places = {{"Actions/Clipboard/Insert"}},
                     .label = "Insert",
                     .handler = [](TCommandContext &w, const TCommand &command) {
                       PutSourceLines(w, command, true);
                     }});

  // ObtainFromClipboard starts checked, so the clipboard is the initial source until the editor
  // item is chosen.
  table.Add(
      TCommand{.id = "ObtainFromClipboard",
               .places = {{"Source/Obtain from Clipboard"}},
               .kind = TItemKind::Radio,
               .checked = true,
               .handler = [](TCommandContext &w, const TCommand &) { ObtainFrom(w, false); }});
  table.Add(TCommand{.id = "ObtainFromEditor",
                     .places = {{"Source/Obtain from Editor"}},
                     .kind = TItemKind::Radio,
                     .handler = [](TCommandContext &w, const TCommand &) { ObtainFrom(w, true); }});
  // OpenEditor changes only the editor buffer and can be repeated with Repeat Last Action.
  table.Add(TCommand{.id = "OpenEditor",
                     .places = {{"Source/Open Editor", Shortcut("Ctrl+E")}},
                     .repeat = TRepeatRule::Yes,
                     .handler = OpenEditor});
  table.Add(TCommand{.id = "LoadFileIntoClipboard",
                     .places = {{"Source/Load file into clipboard"}},
                     .handler = LoadFileIntoClipboard});
  table.Add(TCommand{.id = "LoadFileIntoEditor",
                     .places = {{"Source/Load file into editor"}},
                     .handler = LoadFileIntoEditor});
  table.Add(TCommand{.id = "WriteEditorToClipboard",
                     .places = {{"Source/Write editor text to clipboard"}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       TWindowFiles &files = w.Files();
                       // Uses the same ClipboardTextOf conversion as LoadFileIntoClipboard, so the
                       // editor lines reach the clipboard as they would from a file.
                       files.SetClipboardText(TWindowFiles::ClipboardTextOf(files.EditorSource()));
                     }});
  table.Add(TCommand{.id = "WriteEditorToFile",
                     .places = {{"Source/Write editor text to file"}},
                     .handler = WriteEditorToFile});
  table.Add(TCommand{.id = "PasteClipboardToEditor",
                     .places = {{"Source/Paste clipboard text to editor"}},
                     .handler = [](TCommandContext &w, const TCommand &) {
                       TWindowFiles &files = w.Files();
                       // The clipboard text is split into lines, and they replace the whole editor
                       // buffer; its encoding and line break are left unchanged.
                       files.EditorSource() = TextToLines(files.ClipboardText());
                     }});
  table.Add(TCommand{.id = "PasteClipboardToFile",
                     .places = {{"Source/Paste clipboard text to file"}},
                     .handler = PasteClipboardToFile});
}
