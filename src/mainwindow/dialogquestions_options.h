// SPDX-License-Identifier: MIT
#pragma once

#include "view/colorsetunit.h"

#include <QStringList>

class TSelectionFilter;

/// What the Appearance command puts into the appearance dialog: the font faces of its list, in
/// order, and the look to start from.
struct TAppearanceSettings {
  QStringList fontNames = {};
  IColorSetPtr colorSet = {};
};
