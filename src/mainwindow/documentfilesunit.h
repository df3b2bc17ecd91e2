// SPDX-License-Identifier: MIT
#pragma once

#include "documents/documentfile.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class TTabState;
class Tfrmmain;

/// The file a tab document was opened from or saved to, and the encoding it is written in.
struct TDocumentFile {
  QString fileName;
  TTextEncoding encoding = kDefaultTextEncoding;
};

/// The window's files and its secondary data source, kept beside Tfrmmain (one per window,
/// created on first use as a child of the window).
///
/// Each tab document has its own file and encoding: Save writes the current tab's lines to the
/// file of that tab, and Undo, Redo and tab switches keep the tab's encoding. A document that
/// was never read from or written to a file has no file and is written as UTF-8 without a mark.
/// The window title names the current document's file ("Strandmill v0.09 - notes.txt") and each
/// tab's tooltip shows the full path of its file.
///
/// The secondary data source is the system clipboard, or the editor buffer when "Obtain from
/// Editor" is marked.
class TWindowFiles : public QObject {
  Q_OBJECT

public:
  /// Makes the reading progress of one file: gets the file name, returns the callback for
  /// ReadDocumentFile (which cancels the read by returning false).
  using TProgressFactory = std::function<TProgressProc(const QString &aFileName)>;

  /// The instance of aWindow.
  static TWindowFiles &Of(Tfrmmain &aWindow);

  // Secondary data source.

  bool ObtainFromEditor() const { return fObtainFromEditor; }
  /// Switches the source and marks the matching radio item of the Source menu.
  void SetObtainFromEditor(bool aEditor);
  /// The editor buffer and the encoding it was last loaded with.
  QStringList &EditorSource() { return fEditorSource; }
  TTextEncoding EditorEncoding() const { return fEditorEncoding; }
  void SetEditorEncoding(TTextEncoding aEncoding) { fEditorEncoding = aEncoding; }
  /// The clipboard's text, or the editor buffer's text (each line followed by CR LF).
  QString ReadSourceText() const;
  /// Replaces the clipboard's text, or sets the editor buffer from the text.
  void WriteSourceText(const QString &aText);
  /// The system clipboard's text; empty when it holds none.
  QString ClipboardText() const;
  void SetClipboardText(const QString &aText);
  /// Replaces the system clipboard by other reading and writing functions (tests use them to
  /// make the clipboard fail). Empty functions restore the system clipboard.
  void SetClipboard(std::function<QString()> aRead, std::function<void(const QString &)> aWrite);

  // Document files.

  /// The file of a tab document, or nullptr when it has none.
  const TDocumentFile *FileOf(const TTabState *aState) const;
  /// The current tab's file, or nullptr.
  const TDocumentFile *CurrentFile() const;
  /// Gives the current tab document a file (after a read or a save) and updates the window.
  void SetCurrentFile(const TDocumentFile &aFile);
  /// The encoding the current tab is written in.
  TTextEncoding CurrentEncoding() const;

  /// Reads a document file; a read that lasts longer than about half a second shows a progress
  /// dialog with a Cancel button. std::nullopt when the user cancelled; TError when the file
  /// cannot be read.
  std::optional<TDocumentText> Read(const QString &aFileName);
  /// Replaces the reading progress (tests use it to cancel reads).
  void SetProgressFactory(TProgressFactory aFactory) { fProgress = std::move(aFactory); }

  /// The window title for the current tab: the caption, plus " - " and the file name when the
  /// document has a file.
  QString Title() const;
  /// The tooltip of the tab at aPosition: the full path of its document's file, or empty.
  QString TabToolTip(int aPosition) const;
  /// Puts the title and the tab tooltips on the window.
  void SyncWindow();

protected:
  bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
  explicit TWindowFiles(Tfrmmain &aWindow);
  /// The progress shown by default: a dialog that appears once a read has taken 500 ms.
  TProgressProc DialogProgress(const QString &aFileName);
  /// Drops the files of documents that are gone.
  void Prune();

  Tfrmmain &fWindow;
  bool fObtainFromEditor = false;
  QStringList fEditorSource;
  TTextEncoding fEditorEncoding = kDefaultTextEncoding;
  QHash<const TTabState *, TDocumentFile> fFiles;
  TProgressFactory fProgress;
  std::function<QString()> fReadClipboard;
  std::function<void(const QString &)> fWriteClipboard;
};
