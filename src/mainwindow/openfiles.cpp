// SPDX-License-Identifier: MIT
#include "mainwindow/openfiles.h"

#include "common/error.h"
#include "documents/tabstatesunit.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/recentfiles.h"
#include "mainwindow/tabcontroller.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

/// The label of the frame a file's lines make.
const QString kOpenLabel = QStringLiteral("FileOpen");

/// An empty document that was never opened, saved or changed: a file may take its tab.
bool IsUntouched(TfrmMain &aWindow) {
  const TTabState &state = *aWindow.TabStates().Current();
  return aWindow.Lines().isEmpty() && !state.Modified() && state.File().fileName.isEmpty() &&
         state.UndoStack().FrameCount() == 1;
}

/// The name that stands for a file when names are compared: its canonical path, so that a
/// symbolic link or a path through ".." names the file it leads to; the cleaned absolute path
/// when the file does not exist.
QString FileIdentity(const QString &aFileName) {
  const QFileInfo info(aFileName);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

/// Opening aFileName when aTab shows it already: the tab is selected, nothing is read.
void ShowTabOfFile(TfrmMain &aWindow, const TTabState &aTab, const QString &aFileName) {
  aWindow.Tabs().ShowTab(aTab);
  RecentFiles::Add(aFileName);
}

void ShowDocument(TfrmMain &aWindow, const QString &aFileName, TDocumentText &&aDocument) {
  aWindow.SetLines(std::move(aDocument.lines));
  aWindow.RecordUndo(kOpenLabel);
  aWindow.TabStates().Current()->SetFile(
      TFrameFile{aFileName, aDocument.encoding, aDocument.lineBreak});
  aWindow.MarkUnmodified();
  RecentFiles::Add(aFileName);
}

} // namespace

QString StartFolder(TfrmMain &aWindow) {
  const QString file = aWindow.TabStates().Current()->File().fileName;
  return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

TTabState *TabOfFile(const TTabStates &aStates, const QString &aFileName, const TTabState *aSkip) {
  const QString identity = FileIdentity(aFileName);
  for (qint32 i = 0; i < aStates.Count(); ++i) {
    TTabState *state = aStates.Items(i);
    const QString shown = state->File().fileName;
    if (state != aSkip && !shown.isEmpty() && FileIdentity(shown) == identity)
      return state;
  }
  return nullptr;
}

bool OpenInCurrentTab(TfrmMain &aWindow, const QString &aFileName) {
  const TTabState *tab = TabOfFile(aWindow.TabStates(), aFileName);
  if (tab != nullptr && tab != aWindow.TabStates().Current()) {
    ShowTabOfFile(aWindow, *tab, aFileName);
    return true;
  }
  std::optional<TDocumentText> document = TWindowFiles::Of(aWindow).Read(aFileName);
  if (!document)
    return false;
  ShowDocument(aWindow, aFileName, std::move(*document));
  return true;
}

int OpenFilesInTabs(TfrmMain &aWindow, const QStringList &aFileNames) {
  QStringList failures;
  int opened = 0;
  for (const QString &given : aFileNames) {
    const QString name = QFileInfo(given).absoluteFilePath();
    if (const TTabState *tab = TabOfFile(aWindow.TabStates(), name)) {
      ShowTabOfFile(aWindow, *tab, name);
      continue;
    }
    std::optional<TDocumentText> document;
    try {
      document = TWindowFiles::Of(aWindow).Read(name);
    } catch (const TError &error) {
      failures.append(error.Message());
      continue;
    }
    if (!document)
      continue; // cancelled by the user
    if (!IsUntouched(aWindow))
      aWindow.Tabs().NewTab();
    aWindow.Tabs().RenameSelectedTab(QFileInfo(name).fileName());
    ShowDocument(aWindow, name, std::move(*document));
    ++opened;
  }
  if (!failures.isEmpty())
    aWindow.ShowMessage(failures.join(u'\n'));
  return opened;
}

TFileDrop::TFileDrop(TfrmMain &aWindow) : QObject(&aWindow), fWindow(aWindow) {
  aWindow.setAcceptDrops(true);
  aWindow.installEventFilter(this);
}

QStringList TFileDrop::LocalFiles(const QList<QUrl> &aUrls) {
  QStringList files;
  for (const QUrl &url : aUrls) {
    if (url.isLocalFile())
      files.append(url.toLocalFile());
  }
  return files;
}

bool TFileDrop::eventFilter(QObject *aWatched, QEvent *aEvent) {
  if (aWatched != &fWindow)
    return QObject::eventFilter(aWatched, aEvent);
  switch (aEvent->type()) {
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto *drag = static_cast<QDragMoveEvent *>(aEvent);
    if (drag->mimeData() != nullptr && !LocalFiles(drag->mimeData()->urls()).isEmpty())
      drag->acceptProposedAction();
    else
      drag->ignore();
    return true;
  }
  case QEvent::Drop: {
    auto *drop = static_cast<QDropEvent *>(aEvent);
    const QStringList files =
        drop->mimeData() != nullptr ? LocalFiles(drop->mimeData()->urls()) : QStringList();
    if (files.isEmpty()) {
      drop->ignore();
      return true;
    }
    drop->acceptProposedAction();
    // Opened after the drop is over: a read may show a progress dialog, and the program that
    // dragged the files should not wait for it.
    QTimer::singleShot(0, this, [this, files] { fWindow.OpenFiles(files); });
    return true;
  }
  default:
    return QObject::eventFilter(aWatched, aEvent);
  }
}
