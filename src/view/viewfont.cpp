// SPDX-License-Identifier: MIT
#include "view/viewfont.h"

#include <QFontMetricsF>
#include <cmath>

QFont MakeCellFont(const QString &aFace, qreal aPointSize) {
  QFont font;
  font.setFamily(aFace);
  font.setPointSizeF(aPointSize);
  font.setStyleHint(QFont::TypeWriter);
  font.setHintingPreference(QFont::PreferFullHinting);
  const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('W'));
  // An advance of 6.6 px rounds to 7, adding 0.4 px of spacing; advances below 0.5 px still become
  // 1.
  const qreal whole = std::max<qreal>(1, std::round(advance));
  // Differences within 1e-3 px leave the spacing alone.
  if (std::abs(whole - advance) > 1e-3) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, whole - advance);
  }
  return font;
}
