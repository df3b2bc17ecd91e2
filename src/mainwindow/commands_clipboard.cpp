// SPDX-License-Identifier: MIT
// The line clipboard commands (Copy, Cut, Paste, Insert) and the Source menu, which moves text
// between the clipboard, the editor buffer and files.
#include "common/files.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/openfiles.h"
#include "mainwindow/questions.h"

namespace {

/// The text of the selected lines, each followed by CR LF; empty for an empty document.
QString GetSelectedText(Tfrmmain &w) {
  w.GetSelectedRange();
  if (w.SelectedCount() == 0)
    return QString();
  return LinesToText(w.Lines().mid(w.FirstSelected(), w.SelectedCount()));
}

void Copy(Tfrmmain &w, const TCommand &) {
  TWindowFiles::Of(w).WriteSourceText(GetSelectedText(w));
}

void Cut(Tfrmmain &w, const TCommand &command) {
  w.Engine().RefuseUnderFilter(); // before the copy: Cut copies only what it deletes
  Copy(w, command);
  w.RunEngine(command.label, [&w](TTTSEngine &e, const TRange &r) {
    e.TTSDelete(r);
    w.UnmarkAllLines();
  });
}

/// Paste and Insert: the source lines go after (Paste) or before (Insert) the selected lines.
/// A failure restores the document, records nothing and goes on to the message box.
void PutSourceLines(Tfrmmain &w, const TCommand &command, bool aBefore) {
  const QStringList before = w.Lines();
  try {
    w.CopySelectionToBuffer();
    const QStringList source = TextToLines(TWindowFiles::Of(w).ReadSourceText());
    qint64 units = 0;
    for (const QStringList *lines : {&before, &source}) {
      for (const QString &line : *lines)
        units += line.size();
    }
    TTTSEngine::CheckSizeLimits(command.label, qint64(before.size()) + source.size(), units);
    if (aBefore)
      w.Buffer() = source + w.Buffer();
    else
      w.Buffer().append(source);
    w.ReplaceSelectionFromBuffer();
    w.RecordUndo(command.label);
  } catch (...) {
    w.Buffer().clear();
    w.Lines() = before;
    w.MarkModified();
    throw;
  }
  w.MarkModified();
}

void ObtainFrom(Tfrmmain &w, bool aEditor) {
  TWindowFiles::Of(w).SetObtainFromEditor(aEditor);
}

void OpenEditor(Tfrmmain &w, const TCommand &) {
  TWindowFiles &files = TWindowFiles::Of(w);
  const std::optional<QString> edited = w.Questions().EditText(LinesToText(files.EditorSource()));
  if (edited)
    files.EditorSource() = TextToLines(*edited);
}

void LoadFileIntoClipboard(Tfrmmain &w, const TCommand &) {
  const std::optional<QString> name =
      w.Questions().OpenFileName(QString(), QString(), StartFolder(w));
  if (!name)
    return;
  TWindowFiles &files = TWindowFiles::Of(w);
  const std::optional<TDocumentText> document = files.Read(*name);
  if (document)
    files.SetClipboardText(TWindowFiles::ClipboardTextOf(document->lines));
}

void LoadFileIntoEditor(Tfrmmain &w, const TCommand &) {
  const std::optional<QString> name =
      w.Questions().OpenFileName(QString(), QString(), StartFolder(w));
  if (!name)
    return;
  TWindowFiles &files = TWindowFiles::Of(w);
  std::optional<TDocumentText> document = files.Read(*name);
  if (!document)
    return;
  files.EditorSource() = std::move(document->lines);
  files.SetEditorEncoding(document->encoding);
  files.SetEditorLineBreak(document->lineBreak);
}

void WriteEditorToFile(Tfrmmain &w, const TCommand &) {
  const std::optional<QString> name =
      w.Questions().SaveFileName(QString(), QString(), StartFolder(w));
  if (!name)
    return;
  TWindowFiles &files = TWindowFiles::Of(w);
  WriteDocumentFile(*name, files.EditorSource(), files.EditorEncoding(), files.EditorLineBreak(),
                    TFifoWait::Never);
}

void PasteClipboardToFile(Tfrmmain &w, const TCommand &) {
  const std::optional<QString> name =
      w.Questions().SaveFileName(QString(), QString(), StartFolder(w));
  if (name)
    WriteTextFileLine(*name, TWindowFiles::Of(w).ClipboardText(), TFifoWait::Never);
}

} // namespace

void RegisterClipboardCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "Copy",
                     .button = "Copy",
                     .places = {{"&Edit/Copy", Shortcut("Ctrl+C")}, {"Actions/Clipboard/Copy"}},
                     .handler = Copy});
  table.Add(TCommand{.id = "Cut",
                     .button = "Cut",
                     .places = {{"&Edit/Cut", Shortcut("Ctrl+X")}, {"Actions/Clipboard/Cut"}},
                     .label = "Delete",
                     .handler = Cut});
  table.Add(TCommand{
      .id = "Paste",
      .button = "Paste",
      .places = {{"&Edit/Paste", Shortcut("Ctrl+V")}, {"Actions/Clipboard/Paste"}},
      .label = "Paste",
      .handler = [](Tfrmmain &w, const TCommand &command) { PutSourceLines(w, command, false); }});
  table.Add(TCommand{
      .id = "Insert",
      .button = "Insert",
      .places = {{"Actions/Clipboard/Insert"}},
      .label = "Insert",
      .handler = [](Tfrmmain &w, const TCommand &command) { PutSourceLines(w, command, true); }});

  table.Add(TCommand{.id = "ObtainFromClipboard",
                     .places = {{"Source/Obtain from Clipboard"}},
                     .kind = TItemKind::Radio,
                     .checked = true,
                     .handler = [](Tfrmmain &w, const TCommand &) { ObtainFrom(w, false); }});
  table.Add(TCommand{.id = "ObtainFromEditor",
                     .places = {{"Source/Obtain from Editor"}},
                     .kind = TItemKind::Radio,
                     .handler = [](Tfrmmain &w, const TCommand &) { ObtainFrom(w, true); }});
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
                     .handler = [](Tfrmmain &w, const TCommand &) {
                       TWindowFiles &files = TWindowFiles::Of(w);
                       files.SetClipboardText(TWindowFiles::ClipboardTextOf(files.EditorSource()));
                     }});
  table.Add(TCommand{.id = "WriteEditorToFile",
                     .places = {{"Source/Write editor text to file"}},
                     .handler = WriteEditorToFile});
  table.Add(TCommand{.id = "PasteClipboardToEditor",
                     .places = {{"Source/Paste clipboard text to editor"}},
                     .handler = [](Tfrmmain &w, const TCommand &) {
                       TWindowFiles &files = TWindowFiles::Of(w);
                       files.EditorSource() = TextToLines(files.ClipboardText());
                     }});
  table.Add(TCommand{.id = "PasteClipboardToFile",
                     .places = {{"Source/Paste clipboard text to file"}},
                     .handler = PasteClipboardToFile});
}
