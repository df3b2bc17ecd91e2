// SPDX-License-Identifier: MIT
#pragma once

#include "view/colorsetunit.h"
#include "view/hrulerunit.h"
#include "view/vruler.h"

#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <set>

/// The line view: draws the lines of Strings one per row in a fixed-pitch font, from the top line
/// RowIndex and with ColIndex leading characters hidden, every UTF-16 code unit in its own cell
/// of the grid (controls, wide characters and combining marks included, see CellGlyph), so the
/// ruler and the column numbers of the commands agree with the picture, and keeps a set of marked
/// lines that the user toggles with the left (or middle) mouse button; the right button only opens
/// the context menu. Marked lines are drawn in the selected colours, unmarked lines between the
/// first and the last mark in the between colours.
///
/// The view has no scroll bars and takes no keyboard focus; the owner moves RowIndex/ColIndex (see
/// TViewSync) and repaints. A paint draws only the visible rows, so it costs the same for any
/// number of lines. Wheel events are not consumed (they reach the parent or an event filter).
///
/// Marks are kept in an ordered set: toggling is O(log marks), FirstSelection/LastSelection are
/// O(1), and SelectionWithin gives the bounds of the marks inside the document cheaply.
class TStringSelectList : public QWidget {
  Q_OBJECT
public:
  explicit TStringSelectList(QWidget *aParent = nullptr);
  ~TStringSelectList() override;

  /// The displayed lines, owned by the view: the main window's working list. Change it freely;
  /// then repaint (update()) or let TViewSync refresh.
  QStringList &Strings() { return fStrings; }
  const QStringList &Strings() const { return fStrings; }

  /// Attach or detach a ruler (plain store; the rulers are not owned).
  THRuler *HRuler() const { return fHRuler; }
  void SetHRuler(THRuler *aRuler) { fHRuler = aRuler; }
  TVRuler *VRuler() const { return fVRuler; }
  void SetVRuler(TVRuler *aRuler);

  /// 0-based index of the line in the top row. Setting it moves the vertical ruler (its Offset,
  /// and LastLineNumber := line count + 1) but does not repaint the view.
  qint32 RowIndex() const { return fRowIndex; }
  void SetRowIndex(qint32 aValue);
  /// Number of leading characters hidden on every row. Setting it moves the horizontal ruler's
  /// Offset but does not repaint the view.
  qint32 ColIndex() const { return fColIndex; }
  void SetColIndex(qint32 aValue);

  /// Whole character cells across and whole rows down the client area (current size, also
  /// before the view is first shown).
  qint32 ColsVisible() const { return width() / fColumnWidth; }
  qint32 RowsVisible() const { return height() / fRowHeight; }
  /// Height of a row (text height of a tall measuring text) and width of a cell (width of "W") in
  /// the view's font, in pixels; at least 1.
  int RowHeight() const { return fRowHeight; }
  int ColumnWidth() const { return fColumnWidth; }
  /// The row (0-based) at client y: y div RowHeight.
  qint32 RowAt(int aY) const;

  /// Smallest and largest mark, -1 when there is none. Updated by every SetSelected and by every
  /// paint (which drops marks outside the lines).
  qint32 FirstSelection() const { return fFirstSelection; }
  qint32 LastSelection() const { return fLastSelection; }

  /// The first and last mark inside lines 0..aLineCount-1, or {-1, -1} when none lies there.
  /// O(log marks): what GetSelectedRange needs, whatever the number of lines.
  struct TSelectionBounds {
    qint32 First;
    qint32 Last;
  };
  TSelectionBounds SelectionWithin(qint32 aLineCount) const;
  /// Number of marks held (including any outside the lines not yet dropped by a paint).
  qint32 SelectedCount() const { return qint32(fSelectedRows.size()); }

  /// Whether line aIndex is marked; false for any index without a mark.
  bool GetSelected(qint32 aIndex) const;
  /// Adds (aValue true) or removes a mark, updates the bounds and requests a repaint. The index
  /// may lie outside the lines; the next paint drops such a mark.
  void SetSelected(qint32 aIndex, bool aValue);
  /// Replaces every mark by marks on the first and the last line (whole document as range).
  void SelectAll();
  /// Removes every mark and requests a repaint (the window's Unmark All).
  void ClearSelection();

  /// A new colour set holding the view's font face and six colours (a copy).
  IColorSetPtr ColorSet() const;
  /// Takes the face and the six colours of aSet (when given), recomputes the metrics and requests
  /// a repaint.
  void SetColorSet(const IColorSetPtr &aSet);

  /// Recomputes the metrics behind ColsVisible and RowsVisible from the view's font (run on
  /// every font change and by SetColorSet).
  void Resize();

Q_SIGNALS:
  /// After SetSelected, SelectAll and ClearSelection (not when a paint drops marks outside the
  /// lines).
  void MarksChanged();
  /// After a mouse press (any button) and the view's own mark toggling; aLine is the line under
  /// the pointer (toggled unless the button is the right one).
  void MouseDown(Qt::MouseButton aButton, Qt::KeyboardModifiers aModifiers, QPoint aPos,
                 qint32 aLine);

protected:
  void paintEvent(QPaintEvent *aEvent) override;
  void mousePressEvent(QMouseEvent *aEvent) override;
  void mouseDoubleClickEvent(QMouseEvent *aEvent) override;
  void changeEvent(QEvent *aEvent) override;

private:
  /// Cells First..End-1 of a row (0 is the leftmost cell on screen).
  struct TCellSpan {
    qint32 First;
    qint32 End;
  };
  void DrawRows(QPainter &aPainter, const QRect &aClient, const QRect &aExposed);
  /// One line's code units, each in its own cell of the grid (see CellGlyph).
  void DrawCells(QPainter &aPainter, const QString &aLine, int aTop, int aBaseline,
                 TCellSpan aCells) const;
  void PruneMarks();
  void UpdateSelectionBounds();
  void ApplyFontName(const QString &aName);

  QStringList fStrings;
  QPixmap fVideoBuffer;
  std::set<qint32> fSelectedRows;
  qint32 fRowIndex = 0;
  qint32 fColIndex = 0;
  QPointer<THRuler> fHRuler;
  QPointer<TVRuler> fVRuler;
  int fRowHeight = 1;
  int fColumnWidth = 1;
  qint32 fFirstSelection = -1;
  qint32 fLastSelection = -1;
  TColor fSelectedForeColor = 0;
  TColor fSelectedBackColor = 0;
  TColor fBackColor = 0;
  TColor fForeColor = 0;
  TColor fBetweenBackColor = 0;
  TColor fBetweenForeColor = 0;
  QString fFontName;
};
