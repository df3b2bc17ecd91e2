// SPDX-License-Identifier: MIT
#include "view/hrulerunit.h"

#include "view/viewfont.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

/// Cells left of the exposed area whose number may still reach into it (the longest number).
constexpr int kCaptionReach = 21;

} // namespace

// Draws a character ruler: a filled background, an optional base line, a tick in the middle of
// every cell (a cell is as wide as "W") and the column numbers chosen by CaptionCells. Every
// setter writes through Store, which schedules a repaint. SetRuntimeDefaults must run to give the
// fields usable values and to set the font and height. Captions and paintEvent share CaptionCells,
// so the written numbers can be checked without painting. The widget is marked as opaque-painting
// because paintEvent fills every exposed pixel.
THRuler::THRuler(QWidget *aParent) : QWidget(aParent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void THRuler::SetRuntimeDefaults() {
  fShowCaptions = true;
  fShowHorizontalLine = true;
  fOffset = 0;
  fHashInterval = 1;
  fCaptionInterval = 10;
  fStartingNumber = 0;
  fBackColor = clMenu;
  fHashColor = 0;
  fHorizontalColor = 0;
  fHashAlign = THashAlign::haBottom;
  fShowHashes = false;
  fHashSize = 5;
  fAutoHashSize = true;
  fCaptionAlign = TCaptionAlign::caTop;
  fStaticCaptionOffsets = false;
  const QFont rulerFont = MakeCellFont(QStringLiteral("courier new"), 8);
  setFont(rulerFont);
  // The height is twice one line of text, measured on a string with tall letters and descenders,
  // e.g. a 13-pixel line gives 26.
  setFixedHeight(
      2 * QFontMetrics(rulerFont).size(Qt::TextSingleLine, QStringLiteral("Wjpq!")).height());
  update();
}

QList<THRuler::TCaption> THRuler::CaptionCells(qint32 aCells, quint32 aStartingNumber,
                                               qint32 aOffset, quint32 aCaptionInterval,
                                               bool aStaticOffsets) {
  QList<TCaption> captions;
  // A zero interval returns before the modulo below, which would divide by zero.
  if (aCaptionInterval == 0) {
    return captions;
  }
  for (qint32 k = 0; k < aCells; ++k) {
    // n is 64-bit, so a starting number near the quint32 limit plus the offset cannot overflow;
    // e.g. start 0, offset 5 and interval 10 write 10 at cell 5 and 20 at cell 15, while static
    // offsets write at cells 0, 10 and 20 whatever n is.
    const qint64 n = qint64(aStartingNumber) + k + aOffset;
    const bool written =
        aStaticOffsets ? quint32(k) % aCaptionInterval == 0 : n % qint64(aCaptionInterval) == 0;
    if (written) {
      captions.append({k, n});
    }
  }
  return captions;
}

int THRuler::CellWidth() const {
  return QFontMetrics(font()).horizontalAdvance(QLatin1Char('W'));
}

QList<THRuler::TCaption> THRuler::Captions() const {
  const int cw = CellWidth();
  if (!fShowCaptions || cw <= 0) {
    return {};
  }
  // Only whole cells count, e.g. width 95 with an 8-pixel cell gives 11 cells.
  return CaptionCells(width() / cw, fStartingNumber, fOffset, fCaptionInterval,
                      fStaticCaptionOffsets);
}

void THRuler::paintEvent(QPaintEvent *aEvent) {
  const QRect exposed = aEvent->rect();
  const int w = width();
  const int h = height();
  QPainter painter(this);
  painter.fillRect(exposed, ColorToQColor(fBackColor));

  // Middle alignment puts the base line at half height with ticks both ways; haTop draws ticks
  // only downward from row 0, and haBottom only upward from the last row.
  int baseY = h / 2;
  bool up = true;
  bool down = true;
  if (fHashAlign == THashAlign::haTop) {
    baseY = 0;
    up = false;
  } else if (fHashAlign == THashAlign::haBottom) {
    baseY = h - 1;
    down = false;
  }
  if (fShowHorizontalLine) {
    painter.setPen(ColorToQColor(fHorizontalColor));
    painter.drawLine(0, baseY, w - 1, baseY);
  }

  const QFontMetrics metrics(font());
  const int cw = metrics.horizontalAdvance(QLatin1Char('W'));
  const int ch = metrics.height();
  // A zero-width cell would divide by zero below, so only the background and base line are drawn.
  if (cw <= 0) {
    return;
  }
  int captionY = h / 2;
  if (fShowCaptions) {
    switch (fCaptionAlign) {
    case TCaptionAlign::caTop:
      captionY = 0;
      break;
    case TCaptionAlign::caBottom:
      captionY = h - 1;
      break;
    case TCaptionAlign::caMiddle:
      captionY = h / 2;
      break;
    case TCaptionAlign::caAboveHash:
      captionY = int(qint64(baseY) - fHashSize - 1 - ch);
      break;
    case TCaptionAlign::caBelowhash:
      captionY = int(qint64(baseY) + fHashSize + 1);
      break;
    }
  }
  // An automatic tick fills the height left after one text line, e.g. height 26 and text height 13
  // give 12; a length of zero or less draws no ticks.
  const qint64 tickLength = fAutoHashSize ? qint64(h) - 1 - ch : qint64(fHashSize);

  const int cells = w / cw;
  // Captions start up to kCaptionReach cells left of the exposed area because a number drawn there
  // can extend into it; ticks start one cell left; both stop one cell past the right edge but
  // never past the last whole cell.
  const int firstCell = std::max(0, exposed.left() / cw - kCaptionReach);
  const int lastCell = std::min(cells - 1, exposed.right() / cw + 1);
  painter.setPen(ColorToQColor(fHashColor));
  if (tickLength > 0) {
    // The tick length is capped at the height, less one because drawLine includes both ends, e.g.
    // length 12 spans baseY to baseY-11.
    const int reach = int(std::min<qint64>(tickLength, h)) - 1;
    for (int k = std::max(0, exposed.left() / cw - 1); k <= lastCell; ++k) {
      const int tickX = k * cw + cw / 2;
      if (up) {
        painter.drawLine(tickX, baseY, tickX, baseY - reach);
      }
      if (down) {
        painter.drawLine(tickX, baseY, tickX, baseY + reach);
      }
    }
  }
  if (!fShowCaptions || fCaptionInterval == 0 || lastCell < firstCell) {
    return;
  }
  painter.setPen(Qt::black);
  painter.setFont(font());
  // Cells are counted from 0, so each number lands on the same cell as in Captions(); cells left
  // of firstCell are skipped.
  const QList<TCaption> captions =
      CaptionCells(lastCell + 1, fStartingNumber, fOffset, fCaptionInterval, fStaticCaptionOffsets);
  for (const TCaption &caption : captions) {
    if (caption.Cell >= firstCell) {
      // captionY is the top of the text, so the ascent is added to reach the baseline; the text
      // starts at the cell's left edge.
      painter.drawText(caption.Cell * cw, captionY + metrics.ascent(),
                       QString::number(caption.Number));
    }
  }
}

template <typename T> void THRuler::Store(T &aField, T aValue) {
  // The field is assigned and repainted even when the value is unchanged.
  aField = aValue;
  update();
}

void THRuler::SetShowCaptions(bool aValue) {
  Store(fShowCaptions, aValue);
}
void THRuler::SetShowHorizontalLine(bool aValue) {
  Store(fShowHorizontalLine, aValue);
}
void THRuler::SetOffset(qint32 aValue) {
  Store(fOffset, aValue);
}
void THRuler::SetHashInterval(quint32 aValue) {
  Store(fHashInterval, aValue);
}
void THRuler::SetCaptionInterval(quint32 aValue) {
  Store(fCaptionInterval, aValue);
}
void THRuler::SetStartingNumber(quint32 aValue) {
  Store(fStartingNumber, aValue);
}
void THRuler::SetBackColor(TColor aValue) {
  Store(fBackColor, aValue);
}
void THRuler::SetHashColor(TColor aValue) {
  Store(fHashColor, aValue);
}
void THRuler::SetHorizontalColor(TColor aValue) {
  Store(fHorizontalColor, aValue);
}
void THRuler::SetHashAlign(THashAlign aValue) {
  Store(fHashAlign, aValue);
}
void THRuler::SetShowHashes(bool aValue) {
  Store(fShowHashes, aValue);
}
void THRuler::SetHashSize(quint32 aValue) {
  Store(fHashSize, aValue);
}
void THRuler::SetAutoHashSize(bool aValue) {
  Store(fAutoHashSize, aValue);
}
void THRuler::SetCaptionAlign(TCaptionAlign aValue) {
  Store(fCaptionAlign, aValue);
}
void THRuler::SetStaticCaptionOffsets(bool aValue) {
  Store(fStaticCaptionOffsets, aValue);
}
