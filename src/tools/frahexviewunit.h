// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFont>
#include <QFrame>

class QScrollBar;
class QSplitter;
class QTableWidget;
class QWheelEvent;

/// A block of bytes handed to the hex view. The caller keeps ownership.
struct TBuffer {
  const quint8 *Address = nullptr;
  qint32 Size = 0;
};

/// The bytes the hex view shows for a text: byte k is the low 8 bits of UTF-16 code unit k, so
/// a character up to U+00FF gives its own code and a character beyond gives its low byte only.
QByteArray LowBytes(const QString &text);

/// How the value grid prints a byte.
enum TGridViewStyle : int { gvsDecimal = 0, gvsBinary = 1, gvsHexadecimal = 2 };

/// A read-only view of bytes: a grid of byte values (decimal, binary or hexadecimal) beside a
/// grid of the same bytes as characters, each row headed by the offset of its first byte, and a
/// scroll bar that picks the data row shown at the top.
///
/// The grids show as many whole rows as fit their height; the scroll bar's maximum is Size div
/// RowWidth, and the wheel over the grids scrolls the rows.
/// Selecting a cell in either grid selects the same cell in the other.
class TfraHexView : public QFrame {
  Q_OBJECT

public:
  explicit TfraHexView(QWidget *parent = nullptr);

  /// Bytes per row (at least 1).
  qint32 RowWidth() const { return fRowWidth; }
  void SetRowWidth(qint32 value);
  const QFont &Font() const { return fFont; }
  void setFont(const QFont &value);
  /// The data row shown in the top grid row (a negative value counts as 0).
  qint32 RowIndex() const { return fRowIndex; }
  void SetRowIndex(qint32 value);
  qint32 Curx() const { return fCurX; }
  void SetCurX(qint32 value);
  qint32 Cury() const { return fCurY; }
  void SetCurY(qint32 value);
  /// The view's own copy of the bytes.
  TBuffer Data() const;
  /// Copies the bytes, shows them from the first row and resets the scroll bar.
  void SetData(const TBuffer &value);
  TGridViewStyle ViewStyle() const { return fViewStyle; }
  void SetViewStyle(TGridViewStyle value);
  /// The largest top-row index the scroll bar allows: Size div RowWidth.
  qint32 RowCount() const { return fRowCount; }

  /// Lays the grids out for the current size and refills them.
  void Refresh();

  /// The text of one byte in a style: "007", "00000111" or "07".
  static QString FormatByte(quint8 value, TGridViewStyle style);

  QTableWidget *gridbinary;
  QSplitter *vsplit1;
  QTableWidget *gridascii;
  QScrollBar *scroll;

protected:
  void resizeEvent(QResizeEvent *event) override;
  /// The grids' viewports: a resize lays the grids out again; the wheel scrolls the rows.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void LayoutGrid(QTableWidget *grid, const QString &sample);
  void FillGrid(QTableWidget *grid, bool values);
  void UpdateScrollRange();
  void SelectCell(int row, int column);
  /// Moves the top row by the platform's lines per notch, through the scroll bar.
  void WheelScroll(const QWheelEvent &event);

  qint32 fRowWidth = 8;
  QByteArray fData;
  QFont fFont;
  qint32 fCurY = 0;
  qint32 fCurX = 0;
  qint32 fRowIndex = 0;
  TGridViewStyle fViewStyle = gvsDecimal;
  qint32 fRowCount = 0;
  bool fSelecting = false;
  int fWheelDelta = 0;
};
