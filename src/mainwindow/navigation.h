// SPDX-License-Identifier: MIT
#pragma once

#include "engine/linesearch.h"

#include <QObject>
#include <Qt>
#include <optional>

class TfrmMain;

// Getting around a document: scrolling a line to the top of the view, the page keys, and the
// query that Find Next searches for again.

/// What a key does to the line view (see ScrollKeyAction).
enum class TScrollKey { None, PageUp, PageDown, Top, Bottom };

/// Page Up and Page Down (no modifier) scroll by a page; Ctrl+Home and Ctrl+End go to the top
/// and to the last page. Ctrl+Page Up/Down belong to the tab keys; the keypad flag is ignored.
TScrollKey ScrollKeyAction(int aKey, Qt::KeyboardModifiers aModifiers);

/// The top line after aKey, from the top line aRow of a view aRowsVisible rows high on aCount
/// lines: a page is aRowsVisible rows (at least 1), as the wheel with Ctrl scrolls; the top line
/// stays between 0 and aCount - 1, and Bottom shows the last aRowsVisible lines.
qint32 ScrolledRow(TScrollKey aKey, qint32 aRow, qint32 aCount, qint32 aRowsVisible);

/// Scrolls the view for a key of ScrollKeyAction; false (nothing done) for any other key.
bool ScrollByKey(TfrmMain &aWindow, int aKey, Qt::KeyboardModifiers aModifiers);

/// Makes line aLine (0-based, clamped to the document) the top line of the view; the scroll
/// bar, the rulers and the status figures follow.
void ScrollToLine(TfrmMain &aWindow, qint32 aLine);

/// The query of a window's last Find, kept for Find Next (one per window, created on first use
/// as a child of the window).
class TFindMemory : public QObject {
  Q_OBJECT
public:
  static TFindMemory &Of(TfrmMain &aWindow);

  const std::optional<TFindQuery> &Query() const { return fQuery; }
  void SetQuery(const TFindQuery &aQuery) { fQuery = aQuery; }

private:
  explicit TFindMemory(QObject *aParent) : QObject(aParent) {}

  std::optional<TFindQuery> fQuery;
};
