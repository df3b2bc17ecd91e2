// SPDX-License-Identifier: MIT
#include "view/cellglyph.h"

#include <QChar>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>

namespace {

// The control pictures are laid out in code order, so code unit 0x09 (tab) maps to U+2409.
constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kMiddleDot = 0x00B7;
constexpr char16_t kDottedCircle = 0x25CC;
constexpr char16_t kReplacement = 0xFFFD;

} // namespace

bool IsPlainCellUnit(char16_t unit) {
  // Printable ASCII and Latin-1: no controls, marks, surrogates or right-to-left text.
  return (unit >= 0x20 && unit < 0x7F) || (unit >= 0xA0 && unit <= 0xFF);
}

QString CellGlyph(char16_t unit, char16_t previous, char16_t next) {
  if (unit < 0x20)
    return QString(QChar(char16_t(kControlPictures + unit)));
  if (unit == 0x7F)
    return QString(QChar(kDeletePicture));
  if (unit >= 0x80 && unit < 0xA0)
    return QString(QChar(kMiddleDot));
  // For a valid pair, the high half's cell shows the whole character and the low half's cell shows
  // nothing.
  if (QChar::isHighSurrogate(unit)) {
    if (QChar::isLowSurrogate(next))
      return QString(QChar(unit)) + QChar(next);
    return QString(QChar(kReplacement));
  }
  if (QChar::isLowSurrogate(unit))
    return QChar::isHighSurrogate(previous) ? QString() : QString(QChar(kReplacement));
  // Marks are put on a dotted circle so they do not combine with the neighbouring cell's
  // character.
  const QChar::Category category = QChar::category(char32_t(unit));
  if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
      category == QChar::Mark_Enclosing)
    return QString(QChar(kDottedCircle)) + QChar(unit);
  return QString(QChar(unit));
}

void DrawCellGlyph(QPainter &painter, const QRect &cell, int baseline, const QString &glyph) {
  if (glyph.isEmpty())
    return;
  const QFontMetricsF metrics(painter.font());
  const qreal advance = metrics.horizontalAdvance(glyph);
  // save and restore keep the clip and the transform from leaking into later drawing.
  painter.save();
  painter.setClipRect(cell, Qt::IntersectClip);
  // Checking advance <= 0 avoids dividing by zero below; for a cell 10 wide and an advance of 20,
  // the glyph is scaled by 0.5 horizontally only.
  if (advance <= cell.width() || advance <= 0) {
    painter.drawText(QPointF(cell.left() + (cell.width() - advance) / 2, baseline), glyph);
  } else {
    painter.translate(cell.left(), baseline);
    painter.scale(cell.width() / advance, 1.0);
    painter.drawText(QPointF(0, 0), glyph);
  }
  painter.restore();
}
