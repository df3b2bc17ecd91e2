// SPDX-License-Identifier: MIT
// Document file commands (Open, Save, Save As), the editor on the marked lines (Edit) and the
// hex view of the document.
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/questions.h"
#include "tools/frahexviewunit.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

/// Open replaces the current tab's document by a file's lines. A cancelled chooser or read, or
/// a read that fails, changes nothing and records nothing.
void Open(Tfrmmain &w, const TCommand &command) {
  const std::optional<QString> name = w.Questions().OpenFileName(QString(), QString());
  if (!name)
    return;
  TWindowFiles &files = TWindowFiles::Of(w);
  std::optional<TDocumentText> document = files.Read(*name);
  if (!document)
    return;
  w.MarkUnmodified();
  w.Lines() = std::move(document->lines);
  w.RecordUndo(command.label);
  files.SetCurrentFile(TDocumentFile{*name, document->encoding});
  w.RefreshView();
}

/// Writes the current tab's lines to aFileName in the tab's encoding, every line followed by
/// CR LF; the file is replaced atomically, so a failed save leaves the old file whole.
/// A document that would not read back as its lines in the tab's encoding is saved in one that
/// keeps them only when the user agrees; otherwise nothing is written.
void SaveTo(Tfrmmain &w, const QString &aFileName) {
  TWindowFiles &files = TWindowFiles::Of(w);
  TTextEncoding encoding = files.CurrentEncoding();
  const QString problem = ReadBackProblem(w.Lines(), encoding, kDefaultLineBreak);
  if (!problem.isEmpty()) {
    const TTextEncoding keeping = ReadBackEncoding(w.Lines(), kDefaultLineBreak);
    if (!w.Questions().AskYesNo(
            QApplication::applicationDisplayName(),
            problem + QStringLiteral("\n\nSave it in %1 instead?").arg(EncodingName(keeping))))
      return;
    encoding = keeping;
  }
  WriteDocumentFile(aFileName, w.Lines(), encoding, kDefaultLineBreak);
  files.SetCurrentFile(TDocumentFile{aFileName, encoding});
  w.MarkUnmodified();
}

void SaveAs(Tfrmmain &w, const TCommand &) {
  const TDocumentFile *file = TWindowFiles::Of(w).CurrentFile();
  const std::optional<QString> name =
      w.Questions().SaveFileName(QString(), QString(), file ? file->fileName : QString());
  if (name)
    SaveTo(w, *name);
}

void Save(Tfrmmain &w, const TCommand &command) {
  const TDocumentFile *file = TWindowFiles::Of(w).CurrentFile();
  if (file == nullptr)
    SaveAs(w, command);
  else
    SaveTo(w, file->fileName);
}

/// The selected lines in the editor window; on OK they are replaced by the edited lines.
void Edit(Tfrmmain &w, const TCommand &command) {
  w.CopySelectionToBuffer();
  const auto clearBuffer = qScopeGuard([&w] { w.Buffer().clear(); });
  const std::optional<QString> edited = w.Questions().EditText(LinesToText(w.Buffer()));
  if (!edited)
    return;
  const QStringList before = w.Lines();
  try {
    w.Buffer() = TextToLines(*edited);
    w.ReplaceSelectionFromBuffer();
    w.RecordUndo(command.label);
  } catch (...) {
    w.Lines() = before;
    w.MarkModified();
    throw;
  }
  w.MarkModified();
}

/// The document's text as bytes (the low byte of every UTF-16 code unit) in the hex view.
void HexView(Tfrmmain &w, const TCommand &) {
  w.Questions().ShowHexView(LowBytes(LinesToText(w.Lines())));
}

} // namespace

void RegisterDocumentCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "Open",
                     .places = {{"&File/&Open"}, {"Actions/Document/Open"}},
                     .label = "FileOpen",
                     .handler = Open});
  table.Add(TCommand{.id = "Save",
                     .places = {{"&File/&Save", Shortcut("Ctrl+S")}, {"Actions/Document/Save"}},
                     .handler = Save});
  table.Add(TCommand{.id = "SaveAs",
                     .places = {{"&File/Save &As..."}, {"Actions/Document/Save As..."}},
                     .handler = SaveAs});
  table.Add(TCommand{.id = "Edit",
                     .button = "Edit",
                     .places = {{"Actions/Manage Lines/Edit"}},
                     .label = "Edit",
                     .repeat = TRepeatRule::Yes,
                     .handler = Edit});
  table.Add(TCommand{.id = "HexView",
                     .button = "HexView",
                     .places = {{"Tools/Hex View"}},
                     .repeat = TRepeatRule::Yes,
                     .handler = HexView});
}
