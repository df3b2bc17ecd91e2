// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

/// Point size of the line view's and the rulers' fonts: the size of a new font in the designed
/// window, so that ruler cells and rows line up with the view's.
inline constexpr qreal kViewFontPointSize = 8;

/// A font of face aFace at aPointSize whose "W" advances a whole number of pixels: fully hinted,
/// and where the face still has a fractional advance, letter spacing makes up the difference.
/// Character cells of a fixed-pitch face then fall on an exact pixel grid (column k starts at
/// k * the width of "W"), as the rulers assume.
QFont MakeCellFont(const QString &aFace, qreal aPointSize = kViewFontPointSize);
