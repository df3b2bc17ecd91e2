// SPDX-License-Identifier: MIT
#include "view/colorsetunit.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

/// The palette role standing for each Windows-style system colour index 0..30.
constexpr std::array<QPalette::ColorRole, 31> kSystemRoles = {
    QPalette::Button,          // 0 scroll bar
    QPalette::Dark,            // 1 desktop
    QPalette::Highlight,       // 2 active caption
    QPalette::Mid,             // 3 inactive caption
    QPalette::Window,          // 4 menu background
    QPalette::Base,            // 5 window background
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 caption text
    QPalette::Window,          // 10 active border
    QPalette::Window,          // 11 inactive border
    QPalette::Mid,             // 12 application workspace
    QPalette::Highlight,       // 13 highlight
    QPalette::HighlightedText, // 14 highlighted text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::PlaceholderText, // 17 grey text
    QPalette::ButtonText,      // 18 button text
    QPalette::WindowText,      // 19 inactive caption text
    QPalette::Light,           // 20 button highlight
    QPalette::Shadow,          // 21 3-D dark shadow
    QPalette::Midlight,        // 22 3-D light
    QPalette::ToolTipText,     // 23 tooltip text
    QPalette::ToolTipBase,     // 24 tooltip background
    QPalette::Window,          // 25 (unused index)
    QPalette::Link,            // 26 hot-tracked item
    QPalette::Highlight,       // 27 active caption gradient
    QPalette::Mid,             // 28 inactive caption gradient
    QPalette::Highlight,       // 29 menu highlight
    QPalette::Window,          // 30 menu bar
};

QColor SystemQColor(quint8 aIndex) {
  const QPalette::ColorRole role =
      aIndex < kSystemRoles.size() ? kSystemRoles[aIndex] : QPalette::Window;
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
    // No GUI application yet: a neutral stand-in rather than a palette that does not exist.
    const bool text = role == QPalette::Text || role == QPalette::WindowText ||
                      role == QPalette::ButtonText || role == QPalette::ToolTipText;
    return text ? QColor(Qt::black) : QColor(240, 240, 240);
  }
  return QGuiApplication::palette().color(QPalette::Active, role);
}

} // namespace

QColor ColorToQColor(TColor aColor) {
  if ((aColor >> 24) == 0xFFu) {
    return SystemQColor(quint8(aColor & 0xFFu));
  }
  return QColor(int(aColor & 0xFFu), int((aColor >> 8) & 0xFFu), int((aColor >> 16) & 0xFFu));
}

TColor QColorToColor(const QColor &aColor) {
  const QColor rgb = aColor.toRgb();
  return RGBColor(quint8(rgb.red()), quint8(rgb.green()), quint8(rgb.blue()));
}

TColorSet::TColorSet(const QString &aFontName, TColor aNormalForeColor, TColor aNormalBackColor,
                     TColor aSelectedForeColor, TColor aSelectedBackColor, TColor aBetweenForeColor,
                     TColor aBetweenBackColor)
    : fFontName(aFontName), fNormalForeColor(aNormalForeColor),
      fBetweenBackColor(aBetweenBackColor), fBetweenForeColor(aBetweenForeColor),
      fSelectedBackColor(aSelectedBackColor), fNormalBackColor(aNormalBackColor),
      fSelectedForeColor(aSelectedForeColor) {}

IColorSetPtr TColorSet::Create(const QString &aFontName, TColor aNormalForeColor,
                               TColor aNormalBackColor, TColor aSelectedForeColor,
                               TColor aSelectedBackColor, TColor aBetweenForeColor,
                               TColor aBetweenBackColor) {
  return std::make_shared<TColorSet>(aFontName, aNormalForeColor, aNormalBackColor,
                                     aSelectedForeColor, aSelectedBackColor, aBetweenForeColor,
                                     aBetweenBackColor);
}

IColorSetPtr TColorSet::CreateDefault() {
  return Create(QStringLiteral("Courier New"), RGBColor(0, 0, 0), RGBColor(255, 255, 255),
                RGBColor(0, 0, 0), RGBColor(136, 192, 255), RGBColor(0, 0, 0),
                RGBColor(125, 255, 190));
}
