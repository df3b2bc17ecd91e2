// SPDX-License-Identifier: MIT
#include "tools/frahexviewunit.h"

#include "view/cellglyph.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWheelEvent>

namespace {

// Padding added to every cell's width and height on top of the text.
constexpr int kCellPadding = 5;
// Starting width of the character grid in the splitter; the value grid gets the rest of the
// 648-pixel frame.
constexpr int kCharGridWidth = 272;

/// Draws a byte of the character grid as the line view draws a code unit: a control character
/// as its visible placeholder glyph, in its own cell. The cell keeps the character itself.
class TCharDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only single-character texts are drawn as glyphs. The offset column's eight digits and any
  // other text use the default display.
  QString displayText(const QVariant &value, const QLocale &locale) const override {
    const QString text = value.toString();
    if (text.size() == 1)
      return CellGlyph(text[0].unicode());
    return QStyledItemDelegate::displayText(value, locale);
  }
};

// The grids are read-only and have no headers. Their own vertical scroll bar is off because the
// frame's bar picks the top row. A minimum section size of 1 lets small default sizes apply.
QTableWidget *MakeGrid(const QString &name, QWidget *parent) {
  auto *grid = new QTableWidget(parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setShowGrid(true);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setWordWrap(false);
  grid->setTextElideMode(Qt::ElideNone);
  grid->horizontalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setMinimumSectionSize(1);
  return grid;
}

// The offset is shown as eight upper-case hex digits with zero padding, for example 300 gives
// "0000012C".
QString OffsetText(qint64 offset) {
  return QStringLiteral("%1").arg(offset, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Keeps the low 8 bits of each UTF-16 code unit, so the result has one byte per code unit. For
// example, both 'A' and U+0141 give 0x41.
QByteArray LowBytes(const QString &text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype k = 0; k < text.size(); ++k)
    bytes[k] = char(text[k].unicode() & 0xFF);
  return bytes;
}

TfraHexView::TfraHexView(QWidget *parent)
    : QFrame(parent), gridbinary(MakeGrid(QStringLiteral("gridbinary"), this)),
      vsplit1(new QSplitter(Qt::Horizontal, this)),
      gridascii(MakeGrid(QStringLiteral("gridascii"), this)),
      scroll(new QScrollBar(Qt::Vertical, this)), fFont(QStringLiteral("Lucida Console"), 8) {
  gridascii->setItemDelegate(new TCharDelegate(gridascii));
  vsplit1->setObjectName(QStringLiteral("vsplit1"));
  scroll->setObjectName(QStringLiteral("scroll"));
  fFont.setStyleHint(QFont::TypeWriter);
  vsplit1->setHandleWidth(5);
  vsplit1->setChildrenCollapsible(false);
  vsplit1->addWidget(gridbinary);
  vsplit1->addWidget(gridascii);
  vsplit1->setStretchFactor(0, 1);
  vsplit1->setStretchFactor(1, 0);
  // The splitter starts at 376 pixels for the value grid and 272 for the character grid; only the
  // value grid stretches.
  vsplit1->setSizes({648 - kCharGridWidth, kCharGridWidth});

  auto *box = new QHBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  box->addWidget(vsplit1, 1);
  box->addWidget(scroll);
  resize(648, 350);

  // Every change of the top row made through the bar ends here, including wheel scrolling, which
  // only sets the bar's value.
  connect(scroll, &QScrollBar::valueChanged, this, [this](int value) { SetRowIndex(value); });
  for (QTableWidget *grid : {gridbinary, gridascii}) {
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { SelectCell(row, column); });
    // The viewports are watched for their resizes (rows are recounted) and their wheel events
    // (taken over).
    grid->viewport()->installEventFilter(this);
  }
  UpdateScrollRange();
  Refresh();
}

// The width is at least 1, so the divisions by fRowWidth never divide by zero. Each grid then has
// that many byte columns plus the offset column.
void TfraHexView::SetRowWidth(qint32 value) {
  fRowWidth = qMax(1, value);
  UpdateScrollRange();
  Refresh();
}

void TfraHexView::setFont(const QFont &value) {
  fFont = value;
  Refresh();
}

// There is no upper bound here; only calls through the scroll bar stay in range. A top row past
// the data shows blank cells.
void TfraHexView::SetRowIndex(qint32 value) {
  fRowIndex = qMax(0, value);
  Refresh();
}

void TfraHexView::SetCurX(qint32 value) {
  fCurX = value;
  Refresh();
}

void TfraHexView::SetCurY(qint32 value) {
  fCurY = value;
  Refresh();
}

// The pointer refers to fData's own storage, so it is valid only until the data is replaced.
TBuffer TfraHexView::Data() const {
  return TBuffer{reinterpret_cast<const quint8 *>(fData.constData()), qint32(fData.size())};
}

// A null address or a negative size gives empty data. The signal blocker stops setValue from
// calling SetRowIndex, so Refresh runs once. For example, 100 bytes with a width of 16 give a
// range of 0 to 6, and top row 6 shows the last 4 bytes.
void TfraHexView::SetData(const TBuffer &value) {
  const qint32 size = value.Address == nullptr ? 0 : qMax(0, value.Size);
  fData = QByteArray(reinterpret_cast<const char *>(value.Address), size);
  fRowIndex = 0;
  fRowCount = qint32(fData.size()) / fRowWidth;
  const QSignalBlocker block(scroll);
  scroll->setRange(0, fRowCount);
  scroll->setValue(0);
  Refresh();
}

void TfraHexView::SetViewStyle(TGridViewStyle value) {
  fViewStyle = value;
  Refresh();
}

// Needed after the width changes: the row count is recomputed and the top row is pulled down into
// the new range without emitting valueChanged.
void TfraHexView::UpdateScrollRange() {
  fRowCount = qint32(fData.size()) / fRowWidth;
  if (fRowIndex > fRowCount)
    fRowIndex = fRowCount;
  const QSignalBlocker block(scroll);
  scroll->setRange(0, fRowCount);
  scroll->setValue(fRowIndex);
}

// The byte 5 gives "00000101" in binary, "05" in hex and "005" in decimal. Any other style value
// also falls through to the decimal form.
QString TfraHexView::FormatByte(quint8 value, TGridViewStyle style) {
  switch (style) {
  case gvsBinary:
    return QStringLiteral("%1").arg(value, 8, 2, QLatin1Char('0'));
  case gvsHexadecimal:
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
  case gvsDecimal:
    break;
  }
  return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

void TfraHexView::Refresh() {
  // The sample is picked by the style's numeric value, so the array must follow the enum's order.
  // Each sample is as wide as FormatByte's text for that style. The layout comes before the fill
  // because the fill walks the row count that the layout sets.
  static const QString samples[] = {QStringLiteral("WWw"), QStringLiteral("WWWWWWWW"),
                                    QStringLiteral("WW")};
  LayoutGrid(gridbinary, samples[fViewStyle]);
  LayoutGrid(gridascii, QStringLiteral("W"));
  FillGrid(gridbinary, true);
  FillGrid(gridascii, false);
}

void TfraHexView::resizeEvent(QResizeEvent *event) {
  QFrame::resizeEvent(event);
  Refresh();
}

// Wheel events are consumed so that the grids never scroll themselves away from the top row that
// fRowIndex holds.
bool TfraHexView::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::Resize:
    // The grids get their new size after the frame: count their rows again then.
    Refresh();
    break;
  case QEvent::Wheel:
    WheelScroll(*static_cast<QWheelEvent *>(event));
    return true;
  default:
    break;
  }
  return QFrame::eventFilter(watched, event);
}

// For example, a delta of 200 gives one notch and keeps 80. The remainder keeps the sign of the
// sum, and a positive delta (away from the user) moves the top row up by the system's wheel scroll
// lines per notch.
void TfraHexView::WheelScroll(const QWheelEvent &event) {
  fWheelDelta += event.angleDelta().y();
  const int notches = fWheelDelta / 120;
  if (notches == 0)
    return;
  fWheelDelta -= notches * 120;
  // The scroll bar keeps the top row in range and moves the view through valueChanged.
  scroll->setValue(scroll->value() - notches * QApplication::wheelScrollLines());
}

// For example, a font height of 11 gives cells 16 pixels high and rows of 17 with the grid line,
// so a 340-pixel viewport holds 20 rows. The row count is only set when it changes, so existing
// items are kept.
void TfraHexView::LayoutGrid(QTableWidget *grid, const QString &sample) {
  grid->setFont(fFont);
  const QFontMetrics metrics(fFont);
  // The grid draws its text inside the style's focus margins: the padding comes on top of them.
  const int textMargins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  const int padding = kCellPadding + textMargins;
  const int cellWidth = metrics.horizontalAdvance(sample) + padding;
  const int cellHeight = metrics.height() + kCellPadding;
  const int gridLine = grid->showGrid() ? 1 : 0;
  // A row of the grid holds its grid line: as many whole rows as fit the grid's own height.
  const int rowHeight = gridLine + cellHeight;
  const int rows = qMax(1, grid->viewport()->height() / rowHeight);
  grid->setColumnCount(fRowWidth + 1);
  if (grid->rowCount() != rows)
    grid->setRowCount(rows);
  grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  grid->horizontalHeader()->setDefaultSectionSize(cellWidth);
  const int offsetWidth =
      fRowWidth > 0 ? metrics.horizontalAdvance(QStringLiteral("FFFFFFFF")) + padding : 20;
  grid->setColumnWidth(0, offsetWidth);
  for (int column = 1; column <= fRowWidth; ++column)
    grid->setColumnWidth(column, cellWidth);
}

// Items are created once and reused. The offset column shows the offset of the row's first byte on
// the button colour and is enabled but not selectable. Cells past the data show a space. The
// character grid holds each byte as the character of the same code, which the delegate draws.
void TfraHexView::FillGrid(QTableWidget *grid, bool values) {
  const qint64 size = fData.size();
  const QPalette palette = grid->palette();
  for (int row = 0; row < grid->rowCount(); ++row) {
    const qint64 dataRow = qint64(fRowIndex) + row;
    for (int column = 0; column <= fRowWidth; ++column) {
      QTableWidgetItem *cell = grid->item(row, column);
      if (cell == nullptr) {
        cell = new QTableWidgetItem;
        grid->setItem(row, column, cell);
      }
      if (column == 0) {
        cell->setText(OffsetText(dataRow * fRowWidth));
        cell->setBackground(palette.button());
        cell->setFlags(Qt::ItemIsEnabled);
        continue;
      }
      // For example, top row 2, a width of 16 and column 1 give byte 32.
      const qint64 pos = dataRow * fRowWidth + column - 1;
      if (pos < 0 || pos >= size) {
        cell->setText(QStringLiteral(" "));
        continue;
      }
      const auto byte = quint8(fData[pos]);
      cell->setText(values ? FormatByte(byte, fViewStyle) : QString(QChar(byte)));
    }
  }
}

// Calling setCurrentCell on one grid makes that grid emit currentCellChanged back into this
// method, and fSelecting stops that re-entry. A cleared current cell (negative row or column) is
// ignored. Both grids end up on the same cell, so a byte and its character are highlighted
// together.
void TfraHexView::SelectCell(int row, int column) {
  if (fSelecting || row < 0 || column < 0)
    return;
  fSelecting = true;
  fCurX = column;
  fCurY = row;
  for (QTableWidget *grid : {gridbinary, gridascii}) {
    if (grid->currentRow() != row || grid->currentColumn() != column)
      grid->setCurrentCell(row, column);
  }
  fSelecting = false;
}
