// SPDX-License-Identifier: MIT
#include "view/themes.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace Themes {
namespace {

const QString kLight = QStringLiteral("Light");
const QString kDark = QStringLiteral("Dark");

/// The entry applied last; empty until Apply succeeds once.
QString &AppliedTheme() {
  // A function-local static, created on first use and shared by Apply and Active.
  static QString theme;
  return theme;
}

QPalette DarkPalette() {
  const QColor window(53, 53, 53);
  const QColor base(35, 35, 35);
  const QColor text(230, 230, 230);
  const QColor disabled(127, 127, 127);
  const QColor highlight(42, 130, 218);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, window);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, disabled);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::red);
  palette.setColor(QPalette::Link, highlight);
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Light, window.lighter(150));
  palette.setColor(QPalette::Midlight, window.lighter(125));
  palette.setColor(QPalette::Mid, window.darker(125));
  palette.setColor(QPalette::Dark, window.darker(150));
  palette.setColor(QPalette::Shadow, Qt::black);
  // The disabled group greys the four text roles and dims Highlight; every other role has one
  // colour for all groups.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    palette.setColor(QPalette::Disabled, role, disabled);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, window.lighter(130));
  return palette;
}

/// Equal when only the case of ASCII letters differs.
bool SameAsciiText(const QString &a, const QString &b) {
  // Both tests must hold: Qt's case-insensitive comparison and equality after lower-casing the
  // Latin-1 bytes.
  return a.compare(b, Qt::CaseInsensitive) == 0 && a.toLatin1().toLower() == b.toLatin1().toLower();
}

} // namespace

const QStringList &SchemeNames() {
  static const QStringList names = {kLight, kDark};
  return names;
}

bool IsScheme(const QString &aTheme) {
  return SchemeNames().contains(aTheme);
}

QPalette SchemePalette(const QString &aScheme) {
  if (aScheme == kDark)
    return DarkPalette();
  // Any name but "Dark" gets Fusion's standard palette. The temporary style is deleted once its
  // palette is copied, and a default QPalette is returned if Fusion cannot be created.
  if (QStyle *fusion = QStyleFactory::create(kSchemeStyle)) {
    const QPalette palette = fusion->standardPalette();
    delete fusion;
    return palette;
  }
  return QPalette();
}

IColorSetPtr SchemeColorSet(const QString &aScheme, const QString &aFontName) {
  if (aScheme != kDark) {
    IColorSetPtr set = TColorSet::CreateDefault();
    set->SetFontName(aFontName);
    return set;
  }
  const TColor text = RGBColor(230, 230, 230);
  // Dark gives light text on (30,30,30), white on (38,79,120) for marked lines and light text on
  // (34,72,52) for between lines.
  return TColorSet::Create(aFontName, text, RGBColor(30, 30, 30), RGBColor(255, 255, 255),
                           RGBColor(38, 79, 120), text, RGBColor(34, 72, 52));
}

TColor RulerTextColor() {
  // A scheme is in force only while Active reports a scheme's name.
  return IsScheme(Active()) ? SystemColor(18) : TColor(0);
}

bool Apply(const QString &aTheme) {
  // "Dark" maps to "Fusion", "(NONE)" to "Windows", and any other entry is taken as a style name
  // as it stands.
  const QString styleName = IsScheme(aTheme)                  ? kSchemeStyle
                            : SameAsciiText(aTheme, kNoTheme) ? kSystemStyle
                                                              : aTheme;
  QStyle *style = QStyleFactory::create(styleName);
  // On failure nothing has changed, and AppliedTheme keeps the previous entry.
  if (style == nullptr)
    return false;
  // The application takes the style over; its palette goes with it unless a scheme has its own.
  QApplication::setStyle(style);
  QApplication::setPalette(IsScheme(aTheme) ? SchemePalette(aTheme) : style->standardPalette());
  // Recorded for every entry; Active uses it only when it is a scheme and Fusion is the active
  // style.
  AppliedTheme() = aTheme;
  return true;
}

QString Active() {
  // Qt reports style names in the case they were asked for ("windows" as often as "Windows"):
  // the answer is spelt as the style list spells it.
  const QString style =
      QApplication::style() != nullptr ? QApplication::style()->name() : QString();
  // If a scheme was applied but the style has since moved away from Fusion, the style is reported
  // instead.
  if (IsScheme(AppliedTheme()) && SameAsciiText(style, kSchemeStyle))
    return AppliedTheme();
  if (IsSystemStyle(style))
    return kNoTheme;
  // A style reported as "fusion" is answered with the factory key "Fusion"; a name the factory
  // does not list is returned as it is.
  for (const QString &key : QStyleFactory::keys()) {
    if (SameAsciiText(key, style))
      return key;
  }
  return style;
}

bool IsSystemStyle(const QString &aStyleName) {
  return SameAsciiText(aStyleName, kSystemStyle);
}

} // namespace Themes
