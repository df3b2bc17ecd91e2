// SPDX-License-Identifier: MIT
#pragma once

#include "view/colorsetunit.h"

#include <QPalette>
#include <QString>
#include <QStringList>

/// The look of the whole program: a visual style of the toolkit, or a colour scheme ("Light",
/// "Dark"), which is the Fusion style with a palette of its own. The appearance dialog lists the
/// styles first and the schemes after them; the choice is applied to every window at once.
///
/// A scheme colours the windows, the menus and the dialogs, not the line view: the view keeps
/// the colours of its colour set unless the user gives it the scheme's (SchemeColorSet).
namespace Themes {

/// The entry of the theme list that stands for the plain system style.
inline const QString kNoTheme = QStringLiteral("(None)");
/// The name of the plain system style.
inline const QString kSystemStyle = QStringLiteral("Windows");
/// The style the schemes are drawn with.
inline const QString kSchemeStyle = QStringLiteral("Fusion");

/// The schemes, in the order the theme list shows them: "Light", "Dark".
const QStringList &SchemeNames();
bool IsScheme(const QString &aTheme);
/// The palette of a scheme (Fusion's own palette for "Light").
QPalette SchemePalette(const QString &aScheme);
/// The line view's colours that go with a scheme, with the face aFontName: the default colours
/// for "Light", light text on a dark ground for "Dark".
IColorSetPtr SchemeColorSet(const QString &aScheme, const QString &aFontName);

/// The colour of the line numbers on the vertical ruler for the look in force: black, as
/// designed, under a style; the palette's button text under a scheme, so that the numbers stay
/// readable on the scheme's button face.
TColor RulerTextColor();

/// Makes a theme entry the program's look: "(None)" the system style, a scheme its style and
/// palette, any other entry the style of that name with the style's own palette. An unknown
/// style name leaves the look as it is; the answer is then false.
bool Apply(const QString &aTheme);
/// The entry of the look in force: the scheme last applied while its style is active, otherwise
/// the active style's name ("(None)" for the system style).
QString Active();
/// Whether a style name is the plain system style's (ASCII case ignored: "WINDOWS" is).
bool IsSystemStyle(const QString &aStyleName);

} // namespace Themes
