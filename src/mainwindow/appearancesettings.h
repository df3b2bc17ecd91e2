// SPDX-License-Identifier: MIT
#pragma once

#include "view/colorsetunit.h"

#include <QString>

/// The look kept between runs in the program's settings: the line view's face and six colours,
/// and the theme entry (a style or a colour scheme, see Themes) when the user chose one.
namespace AppearanceSettings {

/// Keeps the view's look, and aTheme unless it is empty (an empty theme keeps the saved one).
void Save(const IColorSetPtr &aLook, const QString &aTheme);
/// The saved look; nullptr when none was saved or a value of it is missing or unreadable.
IColorSetPtr SavedLook();
/// The saved theme entry; empty when none was saved.
QString SavedTheme();
/// At start-up: makes the saved theme the program's look (when one was saved and it is not in
/// force already) and returns the look for the line view: the saved one, or the default.
IColorSetPtr Restore();

} // namespace AppearanceSettings
