// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;
class TTabState;
class TTabStates;
class TfrmMain;

// Opening document files: the one path that File > Open, the command line, files dropped on the
// window and File > Recent Files take.

/// The folder of the current tab's file, where the file choosers start; empty (the working
/// folder) when the shown frame has no file.
QString StartFolder(TfrmMain &aWindow);

/// The tab whose shown frame belongs to the file aFileName, compared by canonical path (a
/// symbolic link or a path through ".." names the file it leads to), leaving out aSkip (when
/// given); nullptr when none. No way of opening or saving gives a file a second tab: two tabs
/// of one file could each be saved over the other's text.
TTabState *TabOfFile(const TTabStates &aStates, const QString &aFileName,
                     const TTabState *aSkip = nullptr);

/// Reads aFileName into the current tab: its lines become a new frame of the tab's history that
/// belongs to the file (its name, encoding and first line break) and is the saved one, and the
/// file goes to the front of the recent files. When another tab shows the file, that tab is
/// selected instead and nothing is read (the current tab's own file is read again). False when
/// the user cancelled the read; TError when the file cannot be read (the document is then
/// unchanged).
bool OpenInCurrentTab(TfrmMain &aWindow, const QString &aFileName);

/// Opens each file in a tab of its own, named after the file and selected; the first goes into
/// the current tab instead when that tab holds an untouched empty document (as at start-up). A
/// file that some tab shows already is not read again: its tab is selected. A file that cannot
/// be read gets no tab: one message lists every such file with the reason. Returns how many
/// files were read.
int OpenFilesInTabs(TfrmMain &aWindow, const QStringList &aFileNames);

/// Makes aMenu the File > Recent Files menu of aWindow: each time it opens it lists the recent
/// files above the command items it holds already (Clear Recent Files, enabled when the list is
/// not empty), and choosing one opens it with OpenFilesInTabs. Choosing a file that no longer
/// exists takes every missing file off the list and says so (commands_recent.cpp).
void AttachRecentFilesMenu(TfrmMain &aWindow, QMenu &aMenu);

/// Lets files be dropped anywhere on a window: local files are opened with OpenFilesInTabs once
/// the drop is over; other data is refused.
class TFileDrop : public QObject {
  Q_OBJECT
public:
  /// Installs itself on aWindow (which owns it) and makes the window accept drops.
  explicit TFileDrop(TfrmMain &aWindow);

  /// The local files among the dropped URLs, in order.
  static QStringList LocalFiles(const QList<QUrl> &aUrls);

protected:
  bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
  TfrmMain &fWindow;
};
