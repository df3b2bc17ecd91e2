// SPDX-License-Identifier: MIT
#pragma once

#include "common/documentfile.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class TfrmMain;

/// The secondary data source of a window and the reading of files with a progress dialog,
/// kept beside TfrmMain (one per window, created on first use as a child of the window).
///
/// The secondary data source is the system clipboard, or the editor buffer when "Obtain from
/// Editor" is marked. Text put on the clipboard as lines ends every line with LF.
///
/// The files of the tab documents are not kept here: each history frame carries its file (see
/// TFrameFile in documents/tabstatesunit.h), so that Undo, Redo and tab switches bring the
/// file of the shown text back with it.
class TWindowFiles : public QObject {
  Q_OBJECT

public:
  /// Makes the reading progress of one file: gets the file name, returns the callback for
  /// ReadDocumentFile (which cancels the read by returning false).
  using TProgressFactory = std::function<TProgressProc(const QString &aFileName)>;

  /// The instance of aWindow.
  static TWindowFiles &Of(TfrmMain &aWindow);

  // Secondary data source.

  bool ObtainFromEditor() const { return fObtainFromEditor; }
  /// Switches the source and marks the matching radio item of the Source menu.
  void SetObtainFromEditor(bool aEditor);
  /// The editor buffer and the encoding it was last loaded with.
  QStringList &EditorSource() { return fEditorSource; }
  TTextEncoding EditorEncoding() const { return fEditorEncoding; }
  void SetEditorEncoding(TTextEncoding aEncoding) { fEditorEncoding = aEncoding; }
  /// The first line break of the file the buffer was last loaded from; empty for the default.
  const QString &EditorLineBreak() const { return fEditorLineBreak; }
  void SetEditorLineBreak(const QString &aLineBreak) { fEditorLineBreak = aLineBreak; }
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

  /// The text the clipboard gets for these lines: each line followed by LF.
  static QString ClipboardTextOf(const QStringList &aLines);

  /// Reads a document file; a read that lasts longer than about half a second shows a progress
  /// dialog with a Cancel button. std::nullopt when the user cancelled; TError when the file
  /// cannot be read.
  std::optional<TDocumentText> Read(const QString &aFileName);
  /// Replaces the reading progress (tests use it to cancel reads).
  void SetProgressFactory(TProgressFactory aFactory) { fProgress = std::move(aFactory); }

private:
  explicit TWindowFiles(TfrmMain &aWindow);

  TfrmMain &fWindow;
  bool fObtainFromEditor = false;
  QStringList fEditorSource;
  TTextEncoding fEditorEncoding = kDefaultTextEncoding;
  QString fEditorLineBreak;
  TProgressFactory fProgress;
  std::function<QString()> fReadClipboard;
  std::function<void(const QString &)> fWriteClipboard;
};
