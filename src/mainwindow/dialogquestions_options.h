// SPDX-License-Identifier: MIT
#pragma once

#include "view/colorsetunit.h"

#include <QStringList>

class IQuestions;
class TSelectionFilter;

/// What the Appearance command puts into the appearance dialog: the font faces of its list, in
/// order, and the look to start from.
struct TAppearanceSettings {
  QStringList fontNames = {};
  IColorSetPtr colorSet = {};
};

// The questions (kinds "appearance" and "filter").

/// The appearance dialog on these settings; the look it shows when closed, however it closed
/// (its theme list switches the program's style at once).
IColorSetPtr EditAppearance(IQuestions &aQuestions, const TAppearanceSettings &aSettings);
/// The filter editor on aFilter's conditions, operator and negation; on OK aFilter takes the
/// edited ones and the answer is true.
bool EditFilter(IQuestions &aQuestions, TSelectionFilter &aFilter);
