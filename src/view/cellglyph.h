// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFontMetricsF;
class QPainter;
class QRect;

/// What a fixed-width text cell shows for one UTF-16 code unit, so that every code unit of a line
/// takes exactly one cell of the grid:
/// - a C0 control character (tab included) and DEL: its Unicode control picture (U+2400..U+2421);
///   a C1 control character: a middle dot;
/// - a combining mark: the mark on a dotted circle (U+25CC);
/// - a lone surrogate: U+FFFD; the high half of a pair: the whole character; the low half of a
///   pair: nothing (its character is drawn in the cell before);
/// - any other code unit: itself.
/// `next` and `previous` are the neighbouring code units (0 where there is none).
QString CellGlyph(char16_t unit, char16_t previous = 0, char16_t next = 0);

/// Whether a code unit is drawn as itself, at the font's own advance, with no help.
bool IsPlainCellUnit(char16_t unit);

/// Draws a glyph text in the cell `cell` of a fixed grid: narrow glyphs are centred, wider ones
/// are scaled down to the cell's width; nothing is drawn outside the cell. `baseline` is the
/// y of the text's baseline.
void DrawCellGlyph(QPainter &painter, const QRect &cell, int baseline, const QString &glyph);
