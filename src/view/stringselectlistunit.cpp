// SPDX-License-Identifier: MIT
#include "view/stringselectlistunit.h"

#include "view/cellglyph.h"
#include "view/viewfont.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {

/// The text whose height is the row height: tall, deep and wide glyphs of the font.
const QString kMeasuringText = QStringLiteral("IygTW;:~`|!\"[]");

// Narrows a 64-bit count or index to qint32 by saturating at its bounds, so a line count beyond
// the qint32 range becomes the largest qint32 instead of wrapping round.
qint32 ClampToInt32(qint64 aValue) {
  return qint32(std::clamp<qint64>(aValue, std::numeric_limits<qint32>::min(),
                                   std::numeric_limits<qint32>::max()));
}

} // namespace

TStringSelectList::TStringSelectList(QWidget *aParent) : QWidget(aParent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  // The font is set before Resize so the first metrics come from it; this makes ColsVisible and
  // RowsVisible valid before the view is ever shown.
  ApplyFontName(QStringLiteral("Courier New"));
  Resize();
}

TStringSelectList::~TStringSelectList() = default;

// The face is kept so that ColorSet can hand it back.
void TStringSelectList::ApplyFontName(const QString &aName) {
  fFontName = aName;
  // A new font of that face at the default size, on the rulers' cell grid.
  setFont(MakeCellFont(aName));
}

// RowHeight is at least 1, so this never divides by zero; with a row height of 14, y 0..13 gives
// row 0 and y 30 gives row 2.
qint32 TStringSelectList::RowAt(int aY) const {
  return aY / RowHeight();
}

void TStringSelectList::Resize() {
  const QFontMetrics metrics(font());
  // The max(1, …) guards RowAt, ColsVisible and RowsVisible against a zero divisor; the ruler gets
  // the same height so its numbers stay level with the rows.
  fRowHeight = std::max(1, metrics.size(Qt::TextSingleLine, kMeasuringText).height());
  fColumnWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('W')));
  if (fVRuler)
    fVRuler->SetRowHeight(fRowHeight);
}

void TStringSelectList::SetVRuler(TVRuler *aRuler) {
  fVRuler = aRuler;
  // The newly attached ruler takes the current row height at once instead of waiting for the next
  // Resize.
  if (fVRuler)
    fVRuler->SetRowHeight(fRowHeight);
}

void TStringSelectList::SetRowIndex(qint32 aValue) {
  // Negative values become 0; the ruler's last line number is the line count + 1, computed in 64
  // bits and saturated. Neither this nor SetColIndex calls update.
  fRowIndex = std::max(aValue, 0);
  if (fVRuler) {
    fVRuler->SetOffset(fRowIndex);
    fVRuler->SetLastLineNumber(ClampToInt32(qint64(fStrings.size()) + 1));
  }
}

void TStringSelectList::SetColIndex(qint32 aValue) {
  fColIndex = std::max(aValue, 0);
  if (fHRuler) {
    fHRuler->SetOffset(fColIndex);
  }
}

// lower_bound(0) skips marks below 0 and prev(end) is the largest mark below aLineCount: marks
// {-2, 3, 7, 12} with aLineCount 10 give {3, 7}.
TStringSelectList::TSelectionBounds TStringSelectList::SelectionWithin(qint32 aLineCount) const {
  const auto first = fSelectedRows.lower_bound(0);
  const auto end = fSelectedRows.lower_bound(aLineCount);
  if (aLineCount <= 0 || first == end) {
    return {-1, -1};
  }
  return {*first, *std::prev(end)};
}

bool TStringSelectList::GetSelected(qint32 aIndex) const {
  return fSelectedRows.contains(aIndex);
}

// Adding an existing mark or removing an absent one leaves the set as it is, but the bounds are
// still recomputed, a repaint is queued and MarksChanged is emitted.
void TStringSelectList::SetSelected(qint32 aIndex, bool aValue) {
  if (aValue) {
    fSelectedRows.insert(aIndex);
  } else {
    fSelectedRows.erase(aIndex);
  }
  UpdateSelectionBounds();
  update();
  Q_EMIT MarksChanged();
}

void TStringSelectList::SelectAll() {
  fSelectedRows.clear();
  SetSelected(0, true);
  SetSelected(ClampToInt32(qint64(fStrings.size()) - 1), true);
}

void TStringSelectList::ClearSelection() {
  fSelectedRows.clear();
  UpdateSelectionBounds();
  update();
  Q_EMIT MarksChanged();
}

// The set is ordered, so begin and rbegin give the smallest and largest mark in constant time.
void TStringSelectList::UpdateSelectionBounds() {
  if (fSelectedRows.empty()) {
    fFirstSelection = -1;
    fLastSelection = -1;
  } else {
    fFirstSelection = *fSelectedRows.begin();
    fLastSelection = *fSelectedRows.rbegin();
  }
}

// Drops marks below 0 and at or past the line count, so after this every mark names an existing
// line; MarksChanged is not emitted.
void TStringSelectList::PruneMarks() {
  fSelectedRows.erase(fSelectedRows.begin(), fSelectedRows.lower_bound(0));
  fSelectedRows.erase(fSelectedRows.lower_bound(ClampToInt32(fStrings.size())),
                      fSelectedRows.end());
  UpdateSelectionBounds();
}

IColorSetPtr TStringSelectList::ColorSet() const {
  // The arguments go in the order face, normal fore and back, selected fore and back, between fore
  // and back.
  return TColorSet::Create(fFontName, fForeColor, fBackColor, fSelectedForeColor,
                           fSelectedBackColor, fBetweenForeColor, fBetweenBackColor);
}

// A null set still recomputes the metrics and repaints with the current font and colours.
void TStringSelectList::SetColorSet(const IColorSetPtr &aSet) {
  if (aSet) {
    ApplyFontName(aSet->FontName());
    fForeColor = aSet->NormalForeColor();
    fBackColor = aSet->NormalBackColor();
    fSelectedForeColor = aSet->SelectedForeColor();
    fSelectedBackColor = aSet->SelectedBackColor();
    fBetweenForeColor = aSet->BetweenForeColor();
    fBetweenBackColor = aSet->BetweenBackColor();
  }
  Resize();
  update();
}

void TStringSelectList::paintEvent(QPaintEvent *aEvent) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  // The buffer is reallocated only when its device-pixel size changes, so outside the exposed
  // rectangle it keeps what earlier paints drew before it is copied whole to the screen.
  if (fVideoBuffer.size() != pixels) {
    fVideoBuffer = QPixmap(pixels);
  }
  // The ratio is set on every paint so the painter below works in logical pixels.
  fVideoBuffer.setDevicePixelRatio(ratio);
  {
    // The buffer's painter is scoped so that it ends before the pixmap is drawn onto the widget.
    QPainter buffer(&fVideoBuffer);
    DrawRows(buffer, rect(), aEvent->rect());
  }
  QPainter screen(this);
  screen.drawPixmap(0, 0, fVideoBuffer);
}

void TStringSelectList::DrawRows(QPainter &aPainter, const QRect &aClient, const QRect &aExposed) {
  aPainter.setClipRect(aExposed);
  aPainter.setFont(font());
  aPainter.fillRect(aExposed, ColorToQColor(fBackColor));
  // Pruning first means the bounds used for between colouring cover only existing lines.
  PruneMarks();
  const qint32 count = ClampToInt32(fStrings.size());
  if (count == 0) {
    return;
  }
  // A RowIndex past the end still shows the last line in row 0.
  const qint32 top = std::min(fRowIndex, count - 1);
  const int rowHeight = RowHeight();
  const int ascent = QFontMetrics(font()).ascent();
  // With a row height of 14, an exposed band from y 20 to y 45 covers rows 1 to 3.
  const int firstRow = std::max(0, aExposed.top() / rowHeight);
  const int lastRow = aExposed.bottom() / rowHeight;
  // Only the cells under the exposed rectangle are drawn.
  const TCellSpan exposedCells{std::max(0, aExposed.left() / fColumnWidth),
                               std::min(ColsVisible(), aExposed.right() / fColumnWidth + 1)};
  // The end test is made in 64 bits so top + k cannot overflow.
  for (int k = firstRow; k <= lastRow && qint64(top) + k < count; ++k) {
    const qint32 i = top + k;
    const bool marked = GetSelected(i);
    // Only unmarked lines inside the outer marks count; with a single mark first equals last, so
    // no line is between.
    const bool between = !marked && fFirstSelection <= i && i <= fLastSelection;
    TColor fore = fForeColor;
    TColor back = fBackColor;
    if (marked) {
      fore = fSelectedForeColor;
      back = fSelectedBackColor;
    } else if (between) {
      fore = fBetweenForeColor;
      back = fBetweenBackColor;
    }
    if (marked || between) {
      // Only marked and between rows get a band; the others keep the background filled above. The
      // band leaves the rightmost pixel column in the normal background.
      aPainter.fillRect(QRect(0, k * rowHeight, aClient.width() - 1, rowHeight),
                        ColorToQColor(back));
    }
    aPainter.setPen(ColorToQColor(fore));
    // The baseline is the row's top plus the font's ascent.
    DrawCells(aPainter, fStrings.at(i), k * rowHeight, k * rowHeight + ascent, exposedCells);
  }
}

void TStringSelectList::DrawCells(QPainter &aPainter, const QString &aLine, int aTop, int aBaseline,
                                  TCellSpan aCells) const {
  // Cell c shows the code unit at fColIndex + c: runs of plain characters are drawn in one go
  // (the font's advance is the cell width), every other code unit on its own, fitted to its cell.
  const qint64 first = qint64(fColIndex) + aCells.First;
  // Short lines stop at their own length; when first is not below end, nothing is drawn.
  const qint64 end = std::min<qint64>(qint64(fColIndex) + aCells.End, aLine.size());
  qint64 k = first;
  while (k < end) {
    // Cells are counted from the leftmost visible one: with ColIndex 5 and a cell width of 7, code
    // unit 8 is drawn at x 21.
    const int x = int(k - fColIndex) * fColumnWidth;
    if (IsPlainCellUnit(aLine[k].unicode())) {
      qint64 runEnd = k + 1;
      while (runEnd < end && IsPlainCellUnit(aLine[runEnd].unicode()))
        ++runEnd;
      aPainter.drawText(x, aBaseline, aLine.mid(k, runEnd - k));
      k = runEnd;
      continue;
    }
    // The neighbours are read from the whole line, even outside the exposed span; 0 stands in at
    // either end of the line.
    const char16_t previous = k > 0 ? aLine[k - 1].unicode() : 0;
    const char16_t next = k + 1 < aLine.size() ? aLine[k + 1].unicode() : 0;
    DrawCellGlyph(aPainter, QRect(x, aTop, fColumnWidth, fRowHeight), aBaseline,
                  CellGlyph(aLine[k].unicode(), previous, next));
    ++k;
  }
}

void TStringSelectList::changeEvent(QEvent *aEvent) {
  QWidget::changeEvent(aEvent);
  // Any later font change, including one made by ApplyFontName, re-measures rows and cells here.
  if (aEvent->type() == QEvent::FontChange) {
    Resize();
  }
}

void TStringSelectList::mousePressEvent(QMouseEvent *aEvent) {
  const QPoint pos = aEvent->position().toPoint();
  // Computed in 64 bits because RowIndex plus the row may pass the qint32 range.
  const qint64 line = qint64(fRowIndex) + RowAt(pos.y());
  // The right button opens the context menu; it leaves the marks alone, so a command picked
  // from that menu runs on the range the user marked.
  if (aEvent->button() != Qt::RightButton && line >= std::numeric_limits<qint32>::min() &&
      line <= std::numeric_limits<qint32>::max()) {
    // A line past the document's end can be toggled here; the repaint that SetSelected queues
    // drops such a mark. Out-of-range lines are not toggled at all.
    SetSelected(qint32(line), !GetSelected(qint32(line)));
  }
  aEvent->accept();
  // Emitted for every button after the toggle, so receivers already see the updated marks; the
  // line is saturated to qint32.
  Q_EMIT MouseDown(aEvent->button(), aEvent->modifiers(), pos, ClampToInt32(line));
}

void TStringSelectList::mouseDoubleClickEvent(QMouseEvent *aEvent) {
  // The second press of a double click toggles again, like any press.
  mousePressEvent(aEvent);
}
