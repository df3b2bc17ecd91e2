// SPDX-License-Identifier: MIT
#pragma once

#include <QDockWidget>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class TfrmMain;
struct TFrameNote;

/// View > History: a dockable list of the current tab's frames, oldest first, each with the
/// label of the command that recorded it and its arguments as strandmill-cli options. The
/// current frame is bold; the frames after it (the redo part) are grey. Clicking a row, or
/// pressing Enter on it, moves the history there: the window undoes or redoes to that frame.
///
/// The panel follows the window: it shows the history again whenever the window says it may
/// have changed (TfrmMain::HistoryShown).
class THistoryPanel : public QDockWidget {
  Q_OBJECT
public:
  /// The panel of aWindow, created (hidden, docked on the right) on first use.
  static THistoryPanel &Of(TfrmMain &aWindow);

  /// The rows: columns "#", "Command", "Arguments".
  QTreeWidget *Rows() const { return fRows; }
  /// Shows the current tab's history.
  void Refresh();
  /// Undoes or redoes the current tab's history to frame aIndex and shows it, as that many
  /// Undo or Redo commands would (the marks are removed). An index outside the history does
  /// nothing.
  void MoveTo(qint32 aIndex);

  /// The texts of a frame's row: its command and its arguments ("--delimiter , --range 2:4").
  static QStringList RowTexts(const TFrameNote &aNote, qsizetype aLinesBefore);

private:
  explicit THistoryPanel(TfrmMain &aWindow);
  void ShowRow(QTreeWidgetItem &aItem, qint32 aIndex, qint32 aCurrent, const QStringList &aTexts);

  TfrmMain &fWindow;
  QTreeWidget *fRows;
};
