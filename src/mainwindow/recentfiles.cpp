// SPDX-License-Identifier: MIT
#include "mainwindow/recentfiles.h"

#include "common/programsettings.h"

#include <QFileInfo>

namespace RecentFiles {
namespace {

// One settings key holds the whole list as a string list.
const QString kSettingsKey = QStringLiteral("RecentFiles/Files");

void Store(QStringList aFileNames) {
  // removeDuplicates keeps the first copy of each name, so the newest one survives. The list is
  // then cut to kMaxFiles.
  aFileNames.removeDuplicates();
  ProgramSettings().setValue(kSettingsKey, aFileNames.mid(0, kMaxFiles));
}

} // namespace

QStringList List() {
  QStringList names = ProgramSettings().value(kSettingsKey).toStringList();
  // Empty entries and repeats in the stored value are dropped and the list is capped on every
  // read, even if the settings were edited by hand.
  names.removeAll(QString());
  names.removeDuplicates();
  return names.mid(0, kMaxFiles);
}

void Add(const QString &aFileName) {
  // The name is made absolute so the same file named two ways is one entry. Matching is by exact
  // string.
  const QString name = QFileInfo(aFileName).absoluteFilePath();
  QStringList names = List();
  names.removeAll(name);
  names.prepend(name);
  Store(names);
}

void Remove(const QStringList &aFileNames) {
  QStringList names = List();
  // Names are compared exactly, so they must be given as stored (absolute).
  for (const QString &name : aFileNames)
    names.removeAll(name);
  Store(names);
}

QStringList Missing() {
  QStringList missing;
  for (const QString &name : List()) {
    if (!QFileInfo::exists(name))
      missing.append(name);
  }
  return missing;
}

void Clear() {
  ProgramSettings().remove(kSettingsKey);
}

} // namespace RecentFiles
