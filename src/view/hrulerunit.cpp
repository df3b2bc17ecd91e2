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

THRuler::THRuler(QWidget *aParent) : QWidget(aParent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void THRuler::SetRuntimeDefaults() {
  fshowcaptions = true;
  fshowhorizontalline = true;
  foffset = 0;
  fhashinterval = 1;
  fcaptioninterval = 10;
  fstartingnumber = 0;
  fbackcolor = clMenu;
  fhashcolor = 0;
  fhorizontalcolor = 0;
  fhashalign = THashAlign::haBottom;
  fshowhashes = false;
  fhashsize = 5;
  fautohashsize = true;
  fcaptionalign = TCaptionAlign::caTop;
  fstaticcaptionoffsets = false;
  const QFont rulerFont = MakeCellFont(QStringLiteral("courier new"), 8);
  setFont(rulerFont);
  setFixedHeight(
      2 * QFontMetrics(rulerFont).size(Qt::TextSingleLine, QStringLiteral("Wjpq!")).height());
  update();
}

QList<THRuler::TCaption> THRuler::CaptionCells(qint32 aCells, quint32 aStartingNumber,
                                               qint32 aOffset, quint32 aCaptionInterval,
                                               bool aStaticOffsets) {
  QList<TCaption> captions;
  if (aCaptionInterval == 0) {
    return captions;
  }
  for (qint32 k = 0; k < aCells; ++k) {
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
  if (!fshowcaptions || cw <= 0) {
    return {};
  }
  return CaptionCells(width() / cw, fstartingnumber, foffset, fcaptioninterval,
                      fstaticcaptionoffsets);
}

void THRuler::paintEvent(QPaintEvent *aEvent) {
  const QRect exposed = aEvent->rect();
  const int w = width();
  const int h = height();
  QPainter painter(this);
  painter.fillRect(exposed, ColorToQColor(fbackcolor));

  int baseY = h / 2;
  bool up = true;
  bool down = true;
  if (fhashalign == THashAlign::haTop) {
    baseY = 0;
    up = false;
  } else if (fhashalign == THashAlign::haBottom) {
    baseY = h - 1;
    down = false;
  }
  if (fshowhorizontalline) {
    painter.setPen(ColorToQColor(fhorizontalcolor));
    painter.drawLine(0, baseY, w - 1, baseY);
  }

  const QFontMetrics metrics(font());
  const int cw = metrics.horizontalAdvance(QLatin1Char('W'));
  const int ch = metrics.height();
  if (cw <= 0) {
    return;
  }
  int captionY = h / 2;
  if (fshowcaptions) {
    switch (fcaptionalign) {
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
      captionY = int(qint64(baseY) - fhashsize - 1 - ch);
      break;
    case TCaptionAlign::caBelowhash:
      captionY = int(qint64(baseY) + fhashsize + 1);
      break;
    }
  }
  const qint64 tickLength = fautohashsize ? qint64(h) - 1 - ch : qint64(fhashsize);

  const int cells = w / cw;
  const int firstCell = std::max(0, exposed.left() / cw - kCaptionReach);
  const int lastCell = std::min(cells - 1, exposed.right() / cw + 1);
  painter.setPen(ColorToQColor(fhashcolor));
  if (tickLength > 0) {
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
  if (!fshowcaptions || fcaptioninterval == 0 || lastCell < firstCell) {
    return;
  }
  painter.setPen(Qt::black);
  painter.setFont(font());
  const QList<TCaption> captions =
      CaptionCells(lastCell + 1, fstartingnumber, foffset, fcaptioninterval, fstaticcaptionoffsets);
  for (const TCaption &caption : captions) {
    if (caption.Cell >= firstCell) {
      painter.drawText(caption.Cell * cw, captionY + metrics.ascent(),
                       QString::number(caption.Number));
    }
  }
}

template <typename T> void THRuler::Store(T &aField, T aValue) {
  aField = aValue;
  update();
}

void THRuler::SetShowCaptions(bool aValue) {
  Store(fshowcaptions, aValue);
}
void THRuler::SetShowHorizontalLine(bool aValue) {
  Store(fshowhorizontalline, aValue);
}
void THRuler::SetOffset(qint32 aValue) {
  Store(foffset, aValue);
}
void THRuler::SetHashInterval(quint32 aValue) {
  Store(fhashinterval, aValue);
}
void THRuler::SetCaptionInterval(quint32 aValue) {
  Store(fcaptioninterval, aValue);
}
void THRuler::SetStartingNumber(quint32 aValue) {
  Store(fstartingnumber, aValue);
}
void THRuler::SetBackColor(TColor aValue) {
  Store(fbackcolor, aValue);
}
void THRuler::SetHashColor(TColor aValue) {
  Store(fhashcolor, aValue);
}
void THRuler::SetHorizontalColor(TColor aValue) {
  Store(fhorizontalcolor, aValue);
}
void THRuler::SetHashAlign(THashAlign aValue) {
  Store(fhashalign, aValue);
}
void THRuler::SetShowHashes(bool aValue) {
  Store(fshowhashes, aValue);
}
void THRuler::SetHashSize(quint32 aValue) {
  Store(fhashsize, aValue);
}
void THRuler::SetAutoHashSize(bool aValue) {
  Store(fautohashsize, aValue);
}
void THRuler::SetCaptionAlign(TCaptionAlign aValue) {
  Store(fcaptionalign, aValue);
}
void THRuler::SetStaticCaptionOffsets(bool aValue) {
  Store(fstaticcaptionoffsets, aValue);
}
