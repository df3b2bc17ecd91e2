// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

/// The files opened or saved last, newest first, kept in the program's settings between runs.
/// Names are stored as absolute paths, each at most once.
namespace RecentFiles {

inline constexpr int kMaxFiles = 10;

/// The list as kept (at most kMaxFiles names).
QStringList List();
/// Puts aFileName (made absolute) at the front; the oldest name beyond kMaxFiles goes.
void Add(const QString &aFileName);
/// Takes the names of aFileNames out of the list.
void Remove(const QStringList &aFileNames);
/// The names of the list whose files no longer exist.
QStringList Missing();
/// Empties the list and takes it out of the settings.
void Clear();

} // namespace RecentFiles
