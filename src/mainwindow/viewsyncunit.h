// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QLabel;
class QScrollBar;
class QStatusBar;
class QWidget;
class TStringSelectList;

/// Scroll bar maxima for a document: vertical max(count - 1, 0), horizontal max(longest - 1, 0)
/// where longest is the greatest line length in UTF-16 code units (0 for an empty document).
struct TScrollMaxima {
  qint32 Vertical;
  qint32 Horizontal;
};
TScrollMaxima ComputeScrollMaxima(const QStringList &aLines);

/// The four status texts: "vscroll.max: N", "vscroll.pos: N", "hscroll.max: N", "hscroll.pos: N".
QStringList ScrollStatusTexts(qint32 aVMax, qint32 aVPos, qint32 aHMax, qint32 aHPos);

/// What the wheel arithmetic needs to know about the view.
struct TWheelView {
  qint32 RowIndex;
  qint32 ColIndex;
  qint32 LineCount;
  qint32 HMax; ///< the horizontal scroll bar's maximum
  qint32 RowsVisible;
  qint32 ColsVisible;
};

/// One wheel event of aDelta (positive away from the user, 120 per notch) with the keyboard
/// modifiers: accumulates into aCumulative and, once a whole notch is there, moves aView's
/// RowIndex (or ColIndex with Shift; Ctrl scrolls by a page). aCumulative keeps the remainder
/// (same sign as the sum). Returns true when whole steps were taken (then the owner refreshes).
bool ApplyWheelDelta(qint32 &aCumulative, qint32 aDelta, bool aShift, bool aCtrl,
                     TWheelView &aView);

/// A row of text panels on a status bar; panel i is as wide as its text in the bar's font + 5.
class TStatusPanels {
public:
  /// Adds aCount empty panels, each 5 pixels wide, to aStatusBar (which owns the labels).
  explicit TStatusPanels(QStatusBar *aStatusBar, int aCount = 5);
  /// Sets panel aIndex's text and width (text width + 5); an index off the panels is ignored.
  void SetStatusText(int aIndex, const QString &aText);
  QString Text(int aIndex) const;
  QLabel *Panel(int aIndex) const;
  int Count() const { return int(fPanels.size()); }

private:
  QList<QPointer<QLabel>> fPanels;
};

/// Keeps the line view, its rulers, the two scroll bars and the scroll figures of the status bar
/// in step: the main window's scrolling and wheel logic in one piece.
///
/// Wiring (in the window's set-up, after creating the widgets):
///   fViewSync = new TViewSync(fListBox, vscroll, hscroll, fStatusPanels, this);
///   fViewSync->WatchWheel(this);        // wheel anywhere over the window (and its children)
///   fViewSync->UpdateScrollBars();      // start-up: maxima 0, figures 0
/// The scroll bars' valueChanged is connected here: moving one sets the view's RowIndex/ColIndex
/// (which moves the rulers), repaints the view and shows the status figures.
/// After every change of the displayed lines (a command, Undo/Redo, tab switch, open...):
///   MarkModified/MarkUnmodified/"refresh the view" -> fViewSync->UpdateScrollBars();
/// which recomputes both maxima (pulling a position down moves the view), the page steps, the
/// status figures and repaints the view. Marks need no refresh here: SetSelected, SelectAll and
/// ClearSelection repaint the view themselves.
class TViewSync : public QObject {
  Q_OBJECT
public:
  /// aView and both scroll bars must be given; aStatus may be null (no status figures). None of
  /// the pointers is owned. Both scroll bars start at range 0..0.
  TViewSync(TStringSelectList *aView, QScrollBar *aVScroll, QScrollBar *aHScroll,
            TStatusPanels *aStatus, QObject *aParent = nullptr);

  /// Recomputes the scroll bars from the document, shows the status figures, repaints the view.
  void UpdateScrollBars();
  /// Same as UpdateScrollBars (the window's "refresh the view").
  void RefreshView() { UpdateScrollBars(); }
  /// Writes the four scroll figures into status panels 0 to 3.
  void ShowScrollStatus();
  /// One wheel event (see ApplyWheelDelta), then, after whole steps, UpdateScrollBars and the
  /// scroll bar positions follow the view.
  void WheelScroll(qint32 aDelta, Qt::KeyboardModifiers aModifiers);
  /// Routes wheel events over aWidget and all its children (present and future) to WheelScroll;
  /// they are always reported handled. A horizontal wheel (no vertical movement) scrolls
  /// columns, as Shift with the wheel does.
  void WatchWheel(QWidget *aWidget);

  qint32 CumulativeWheelDelta() const { return fCumulativeWheelDelta; }

protected:
  bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
  QPointer<TStringSelectList> fView;
  QPointer<QScrollBar> fVScroll;
  QPointer<QScrollBar> fHScroll;
  TStatusPanels *fStatus;
  QPointer<QWidget> fWheelRoot;
  qint32 fCumulativeWheelDelta = 0;
};
