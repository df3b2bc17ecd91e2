// SPDX-License-Identifier: MIT
// Document file commands (Open, Save, Save As), the editor on the marked lines (Edit) and the
// hex view of the document.
#include "documents/tabstatesunit.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/documentstate.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/openfiles.h"
#include "mainwindow/questions.h"
#include "tools/frahexviewunit.h"

#include <QApplication>

namespace {

/// Open replaces the current tab's document by a file's lines (see OpenInCurrentTab). A
/// cancelled chooser or read, or a read that fails, changes nothing and records nothing.
void Open(TCommandContext &w, const TCommand &) {
  const std::optional<QString> name =
      w.Questions().OpenFileName(QString(), QString(), StartFolder(w.Window()));
  if (name)
    OpenInCurrentTab(w.Window(), *name);
}

void SaveAs(TCommandContext &w, const TCommand &) {
  SaveCurrentDocumentAs(w.Window());
}

/// Save writes the shown text to the file of the shown frame (Save As when it has none).
void Save(TCommandContext &w, const TCommand &command) {
  if (w.Window().TabStates().Current()->File().fileName.isEmpty())
    SaveAs(w, command);
  else
    SaveCurrentDocument(w.Window());
}

/// The selected lines in the editor window; on OK they are replaced by the edited lines.
void Edit(TCommandContext &w, const TCommand &command) {
  w.Engine().RefuseUnderFilter(); // before the user's edits, which could not be applied
  const TRange range = w.GetSelectedRange();
  const std::optional<QString> edited = EditText(w.Questions(), LinesToText(w.LinesIn(range)));
  if (!edited)
    return;
  const QStringList before = w.Lines();
  try {
    w.ReplaceLines(range, TextToLines(*edited));
    w.RecordUndo(command.label);
  } catch (...) {
    w.SetLines(before);
    w.MarkModified();
    throw;
  }
  w.MarkModified();
}

/// The document's text as bytes (the low byte of every UTF-16 code unit) in the hex view.
void HexView(TCommandContext &w, const TCommand &) {
  ShowHexView(w.Questions(), LowBytes(LinesToText(w.Lines())));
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
