// SPDX-License-Identifier: MIT
// Stand-in rows for the commands whose bodies come later: their buttons and menu items exist and
// say "Not yet implemented.". A real row with the same id replaces its stand-in.
#include "mainwindow/commandtable.h"

namespace {

// A pending row holds only what a placeholder needs: an id, button text, menu places, and an item
// kind and checked state that default to a plain, unchecked item.
struct TPending {
  const char *id;
  const char *button;
  QList<TMenuPlace> places;
  TItemKind kind = TItemKind::Plain;
  bool checked = false;
};

} // namespace

void RegisterPendingCommands(TCommandTable &table) {
  // Of the two radio rows, ObtainFromClipboard starts checked and ObtainFromEditor does not; rows
  // without places are reachable only through their buttons.
  const QList<TPending> rows = {
      // Crop, spacing and order commands with prompts.
      {"FixedLeftShave", "FixLShave", {}},
      {"FixedRightShave", "FixRShave", {}},
      {"DeleteEOL", "Del EOL", {{"Actions/Crop/Delete to EOL"}}},
      {"DeleteFOL", "Del FOL", {{"Actions/Crop/Delete to FOL"}}},
      {"Prefix", "Prefix", {{"Actions/Merging/Prefix"}}},
      {"Suffix", "Suffix", {{"Actions/Merging/Suffix"}}},
      {"FixedTab", "Fixed Tab", {{"Actions/Indentation/Fixed Tab"}}},
      {"Inflate", "Inflate", {{"Actions/Manage Lines/Inflate"}}},
      {"InflatePattern", "Inflate Pattern", {}},
      {"Rotate", "Rotate", {{"Actions/Transformations/Rotate"}}},
      {"Duplicate", "Duplicate", {{"Actions/Duplicate/Duplicate Lines"}}},
      // Parse, unparse, alignment and templates.
      {"Parse", "Parse", {{"Actions/Transformations/Parse"}}},
      {"Unparse", "UnParse", {{"Actions/Transformations/Unparse"}}},
      {"Unparse2", "Unparse 2", {{"Actions/Transformations/Unparse2"}}},
      {"UnparseAdvanced", "UnParseX", {{"Actions/Transformations/UnparseX"}}},
      {"PiggyBack", "PiggyBack", {{"Actions/Merging/PiggyBack"}}},
      {"PiggyFront", "PiggyFront", {{"Actions/Merging/PiggyFront"}}},
      {"Align", "Align", {{"Actions/Spacing/]"}}},
      {"AlignAll", "Align All", {{"Actions/Spacing/Align All Tokens"}}},
      {"ExpandTemplate", "Exp Template", {{"Actions/Transformations/Expand Template"}}},
      // Commands with parameter dialogs.
      {"SubString", "SubString", {{"Actions/Crop/SubString"}}},
      {"DeleteLines", "Delete Lines", {{"Actions/Manage Lines/Delete Lines..."}}},
      {"Justify", "Justify", {{"Actions/Spacing/Justify"}}},
      {"Merge", "Merge", {{"Actions/Merging/Merge"}}},
      {"Replace", "Replace", {{"Actions/Merging/Replace"}}},
      {"FixSymbols", "Fix Symbols", {{"Actions/Transformations/Fix Symbols"}}},
      {"Number", "Number", {{"Actions/Transformations/Number"}}},
      {"Token", "Token", {}},
      {"AddBreaks", "Add Breaks", {{"Actions/Format/Add Breaks"}}},
      {"MakeChars", "Make Chars", {}},
      // Documents, clipboard and tools.
      {"Open", "", {{"&File/&Open"}, {"Actions/Document/Open"}}},
      {"Save", "", {{"&File/&Save", Shortcut("Ctrl+S")}, {"Actions/Document/Save"}}},
      {"SaveAs", "", {{"&File/Save &As..."}, {"Actions/Document/Save As..."}}},
      {"Copy", "Copy", {{"&Edit/Copy", Shortcut("Ctrl+C")}, {"Actions/Clipboard/Copy"}}},
      {"Cut", "Cut", {{"&Edit/Cut", Shortcut("Ctrl+X")}, {"Actions/Clipboard/Cut"}}},
      {"Paste", "Paste", {{"&Edit/Paste", Shortcut("Ctrl+V")}, {"Actions/Clipboard/Paste"}}},
      {"Insert", "Insert", {{"Actions/Clipboard/Insert"}}},
      {"Edit", "Edit", {{"Actions/Manage Lines/Edit"}}},
      {"HexView", "HexView", {{"Tools/Hex View"}}},
      // The secondary data source.
      {"ObtainFromClipboard", "", {{"Source/Obtain from Clipboard"}}, TItemKind::Radio, true},
      {"ObtainFromEditor", "", {{"Source/Obtain from Editor"}}, TItemKind::Radio},
      {"OpenEditor", "", {{"Source/Open Editor", Shortcut("Ctrl+E")}}},
      {"LoadFileIntoClipboard", "", {{"Source/Load file into clipboard"}}},
      {"LoadFileIntoEditor", "", {{"Source/Load file into editor"}}},
      {"WriteEditorToClipboard", "", {{"Source/Write editor text to clipboard"}}},
      {"WriteEditorToFile", "", {{"Source/Write editor text to file"}}},
      {"PasteClipboardToEditor", "", {{"Source/Paste clipboard text to editor"}}},
      {"PasteClipboardToFile", "", {{"Source/Paste clipboard text to file"}}},
      // Appearance and the selection filter.
      {"Appearance", "", {{"Options/Appearance..."}}},
      {"FilterActive", "", {{"Filter/Active"}}, TItemKind::Check},
      {"EditFilter", "", {{"Filter/Edit Filter...", Shortcut("Ctrl+F")}}},
  };
  // Each row becomes a TCommand with no handler and no label set, so those keep the TCommand
  // defaults; the id and button text are read as Latin-1.
  for (const TPending &pending : rows) {
    TCommand row;
    row.id = QString::fromLatin1(pending.id);
    row.button = QString::fromLatin1(pending.button);
    row.places = pending.places;
    row.kind = pending.kind;
    row.checked = pending.checked;
    // The placeholder flag is what tells this row apart from a real command with the same id.
    row.placeholder = true;
    table.Add(std::move(row));
  }
}
