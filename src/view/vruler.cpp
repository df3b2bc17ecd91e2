// SPDX-License-Identifier: MIT
#include "view/vruler.h"

#include "view/viewfont.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

TVRuler::TVRuler(QWidget *aParent) : QWidget(aParent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void TVRuler::SetRuntimeDefaults() {
  fOffset = 0;
  fLastLineNumber = 0;
  fTextColor = 0;
  fTextBackColor = clBtnFace;
  fBorderColor = 0;
  fMaxDigits = 9;
  // The size of the designed window's font, which is also the line view's: rows line up.
  QFont rulerFont = MakeCellFont(QStringLiteral("Courier New"));
  rulerFont.setStyleStrategy(QFont::NoAntialias);
  setFont(rulerFont);
  // The width holds exactly MaxDigits cells of "W" in the ruler's own font.
  setFixedWidth(fMaxDigits * QFontMetrics(font()).horizontalAdvance(QLatin1Char('W')));
  update();
}

QString TVRuler::RowLabel(qint32 aRow) const {
  // Computed in 64 bits so row + 1 + offset cannot overflow: row 0 with offset 41 shows "42".
  return QString::number(qint64(aRow) + 1 + fOffset);
}

void TVRuler::SetRowHeight(int aValue) {
  // An equal value returns without a repaint; a negative one becomes 0, which falls back to the
  // font-based height.
  if (aValue == fRowHeight)
    return;
  fRowHeight = std::max(aValue, 0);
  update();
}

int TVRuler::RowHeight() const {
  if (fRowHeight > 0)
    return fRowHeight;
  return QFontMetrics(font()).size(Qt::TextSingleLine, QStringLiteral("Wjpq|")).height();
}

QColor TVRuler::FadedColor() const {
  const QColor text = ColorToQColor(fTextColor);
  const QColor back = ColorToQColor(fTextBackColor);
  // Black text on (240,240,240) gives (120,120,120).
  return QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                (text.blue() + back.blue()) / 2);
}

void TVRuler::paintEvent(QPaintEvent *aEvent) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (fVideoBuffer.size() != pixels) {
    fVideoBuffer = QPixmap(pixels);
  }
  fVideoBuffer.setDevicePixelRatio(ratio);
  {
    QPainter buffer(&fVideoBuffer);
    DrawRows(buffer, aEvent->rect());
  }
  QPainter screen(this);
  screen.drawPixmap(0, 0, fVideoBuffer);
}

void TVRuler::DrawRows(QPainter &aPainter, const QRect &aExposed) {
  const int w = width();
  const int h = height();
  const QColor back = ColorToQColor(fTextBackColor);
  aPainter.setClipRect(aExposed);
  aPainter.fillRect(aExposed, back);
  aPainter.setFont(font());
  const QFontMetrics metrics(font());
  const int rowHeight = RowHeight();
  const int cellWidth = metrics.horizontalAdvance(QLatin1Char('W'));
  if (rowHeight > 0) {
    const int fieldWidth = fMaxDigits * cellWidth;
    // Centres the field; when the width is exactly MaxDigits cells, x0 is 0.
    const int x0 = (w - fieldWidth) / 2;
    const QString zeros(std::max(fMaxDigits, 0), QLatin1Char('0'));
    const QColor faded = FadedColor();
    const QColor text = ColorToQColor(fTextColor);
    aPainter.setBackground(back);
    // Only whole rows are drawn; the loop starts one row above the exposed top, so a row
    // straddling it is redrawn whole.
    const int lastRow = std::min(h / rowHeight - 1, aExposed.bottom() / rowHeight);
    for (int i = std::max(0, aExposed.top() / rowHeight - 1); i <= lastRow; ++i) {
      const int y = i * rowHeight + 1 + metrics.ascent();
      const QString label = RowLabel(i);
      // The zeros go down transparently in the faded colour, then the label right-aligned and
      // opaque, so its background covers the zeros beneath: "42" in 9 digits starts 7 cells into
      // the field.
      aPainter.setBackgroundMode(Qt::TransparentMode);
      aPainter.setPen(faded);
      aPainter.drawText(x0, y, zeros);
      aPainter.setBackgroundMode(Qt::OpaqueMode);
      aPainter.setPen(text);
      aPainter.drawText(x0 + fieldWidth - int(label.size()) * cellWidth, y, label);
    }
  }
  aPainter.setPen(ColorToQColor(fBorderColor));
  // The border line in the rightmost column is drawn on every paint, even when no rows are.
  aPainter.drawLine(w - 1, 0, w - 1, h - 1);
}

void TVRuler::SetOffset(qint32 aValue) {
  // Each setter stores the value without a range check and queues a repaint.
  fOffset = aValue;
  update();
}

void TVRuler::SetLastLineNumber(qint32 aValue) {
  fLastLineNumber = aValue;
  update();
}

void TVRuler::SetTextColor(TColor aValue) {
  fTextColor = aValue;
  update();
}

void TVRuler::SetTextBackColor(TColor aValue) {
  fTextBackColor = aValue;
  update();
}

void TVRuler::SetBorderColor(TColor aValue) {
  fBorderColor = aValue;
  update();
}
