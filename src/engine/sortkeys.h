// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>
#include <QtGlobal>

// The keys of the sort options (TTSSortBy): each is read once per line, and comparing two keys
// allocates nothing.

/// Token `field` of `line` (tokens count from 0 and lie between occurrences of `delimiter`,
/// matched with case); empty when the line has fewer tokens. An empty delimiter gives the line.
QStringView SortField(QStringView line, QStringView delimiter, qint32 field);

/// The number at the start of `text`, after blanks: an optional sign, digits, and a decimal point
/// with more digits (at least one digit in all). Returns false, leaving `value` alone, when the
/// text does not start with one. Numbers beyond the double range become infinities.
bool LeadingNumber(QStringView text, double &value);

/// Natural order: runs of ASCII digits compare by their value (leading zeros do not count) and
/// everything else code unit by code unit with ASCII letters folded, so "file2" < "File10".
/// Returns <0, 0 or >0. Texts that differ only in leading zeros or ASCII case compare equal.
int NaturalCompare(QStringView a, QStringView b);

/// The first eight units of a code of `text` that orders texts as NaturalCompare does (ASCII
/// letters folded; a run of digits as a marker, its length without leading zeros and its digits),
/// packed into two numbers and padded with zeros. Texts whose heads differ compare as their
/// heads do; texts with equal heads must be compared with NaturalCompare.
struct TNaturalHead {
  quint64 high = 0, low = 0;
};
TNaturalHead NaturalHead(QStringView text);
