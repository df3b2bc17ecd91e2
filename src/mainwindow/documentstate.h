// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class TfrmMain;

// The modified state, title and tab markers of the window's documents.

/// Puts the current document's state on the window: the title is the caption, plus " - " and
/// the file's name when the shown frame has a file, with the "[*]" marker set when the document
/// is modified; each tab's tooltip is the full path of its file, and a modified document's tab
/// shows a marker beside its name (the name itself does not change).
void ShowDocumentState(TfrmMain &aWindow);
/// The window title ShowDocumentState sets, "[*]" included.
QString DocumentTitle(const TfrmMain &aWindow);
/// True when the tab at aPosition shows the modified marker.
bool TabShowsModified(const TfrmMain &aWindow, int aPosition);

/// Saves the current tab's document to the file of its shown frame, asking for a name when it
/// has none. False when the name was not given, was refused (another tab has that file), or
/// the save failed (the refusal or failure is shown).
bool SaveCurrentDocument(TfrmMain &aWindow);
/// Save As: asks for a name (suggesting the current one) and saves there. False when no name
/// was given or it was refused (another tab has that file; the refusal is shown); a failed save
/// raises TError.
bool SaveCurrentDocumentAs(TfrmMain &aWindow);
/// After Undo or Redo moved the current tab's history: shows the frame it landed on and removes
/// every mark. A frame whose file another tab shows gives up that file's name (it keeps its
/// text, encoding and line break, and counts as modified), and the user is told: two tabs of
/// one file could each be saved over the other's text.
void ShowHistoryStep(TfrmMain &aWindow);
/// Before the current tab's document is dropped: when it is modified, asks "Save", "Discard" or
/// "Cancel". True when the document may go (saved or discarded, or not modified).
bool MayDropCurrentDocument(TfrmMain &aWindow);
/// Before the window closes: when any document is modified, asks once, listing them. Save saves
/// each in turn; True when the window may close.
bool MayCloseWindow(TfrmMain &aWindow);
