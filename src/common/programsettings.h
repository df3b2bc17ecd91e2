// SPDX-License-Identifier: MIT
#pragma once

#include <QSettings>

/// The program's settings (the history budget, the look, the recent files), in the user's
/// configuration folder.
inline QSettings ProgramSettings() {
  return QSettings(QStringLiteral("Strandmill"), QStringLiteral("Strandmill"));
}
