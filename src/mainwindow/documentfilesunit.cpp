// SPDX-License-Identifier: MIT
#include "mainwindow/documentfilesunit.h"

#include "engine/textprimitives.h"
#include "mainwindow/frmmainunit.h"
#include "tools/readprogress.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace {

// Menu paths are matched by their ending, so the Source items are found whatever menu prefix comes
// before them.
const QString kClipboardItem = QStringLiteral("Source/Obtain from Clipboard");
const QString kEditorItem = QStringLiteral("Source/Obtain from Editor");

} // namespace

// Looks only among the window's direct children for an existing instance; the first call creates
// one parented to the window, so it is deleted with the window. The constructor is private, so
// this is the only way to get one.
TWindowFiles &TWindowFiles::Of(TfrmMain &aWindow) {
  if (auto *files = aWindow.findChild<TWindowFiles *>(QString(), Qt::FindDirectChildrenOnly))
    return *files;
  return *new TWindowFiles(aWindow);
}

TWindowFiles::TWindowFiles(TfrmMain &aWindow) : QObject(&aWindow), fWindow(aWindow) {}

// Secondary data source.

void TWindowFiles::SetObtainFromEditor(bool aEditor) {
  fObtainFromEditor = aEditor;
  // Each menu action whose path ends in one of the two items gets its check set, so every copy of
  // the Source menu's radio pair stays in step with the flag.
  for (const auto &[path, action] : fWindow.MenuActions().asKeyValueRange()) {
    if (path.endsWith(kClipboardItem))
      action->setChecked(!aEditor);
    else if (path.endsWith(kEditorItem))
      action->setChecked(aEditor);
  }
}

QString TWindowFiles::ReadSourceText() const {
  return fObtainFromEditor ? LinesToText(fEditorSource) : ClipboardText();
}

// On the clipboard path the text is cut into lines and joined again by ClipboardTextOf, so the
// clipboard gets an LF after every line whatever line breaks aText had.
void TWindowFiles::WriteSourceText(const QString &aText) {
  if (fObtainFromEditor)
    fEditorSource = TextToLines(aText);
  else
    SetClipboardText(ClipboardTextOf(TextToLines(aText)));
}

// Example: {"a", "b"} gives "a\nb\n"; an empty list gives an empty string.
QString TWindowFiles::ClipboardTextOf(const QStringList &aLines) {
  QString text;
  for (const QString &line : aLines)
    text += line + u'\n';
  return text;
}

QString TWindowFiles::ClipboardText() const {
  // A reading function set by SetClipboard takes precedence; an empty std::function tests false,
  // so the system clipboard is read.
  return fReadClipboard ? fReadClipboard() : QGuiApplication::clipboard()->text();
}

void TWindowFiles::SetClipboardText(const QString &aText) {
  // Same rule for writing: the replacement when set, else the system clipboard.
  if (fWriteClipboard)
    fWriteClipboard(aText);
  else
    QGuiApplication::clipboard()->setText(aText);
}

void TWindowFiles::SetClipboard(std::function<QString()> aRead,
                                std::function<void(const QString &)> aWrite) {
  fReadClipboard = std::move(aRead);
  fWriteClipboard = std::move(aWrite);
}

// Reading files.

std::optional<TDocumentText> TWindowFiles::Read(const QString &aFileName) {
  try {
    // The injected factory, when set, replaces the progress dialog. Only TOperationCancelled
    // becomes std::nullopt; any other exception, such as TError, reaches the caller.
    return ReadDocumentFile(aFileName, fProgress ? fProgress(aFileName)
                                                 : ReadProgressDialog(&fWindow, aFileName));
  } catch (const TOperationCancelled &) {
    return std::nullopt;
  }
}
