// SPDX-License-Identifier: MIT
// File > Recent Files: the files opened or saved last, newest first.
#include "mainwindow/frmmainunit.h"
#include "mainwindow/openfiles.h"
#include "mainwindow/recentfiles.h"

#include <QDir>
#include <QMenu>

namespace {

void OpenRecentFile(TfrmMain &w, const QString &aFileName) {
  const QStringList missing = RecentFiles::Missing();
  if (!missing.contains(aFileName)) {
    w.OpenFiles({aFileName});
    return;
  }
  RecentFiles::Remove(missing);
  QStringList names;
  for (const QString &name : missing)
    names.append(QDir::toNativeSeparators(name));
  w.ShowMessage(missing.size() == 1
                    ? QStringLiteral("The file \"%1\" no longer exists; it was taken off the "
                                     "recent files.")
                          .arg(names.first())
                    : QStringLiteral("These files no longer exist and were taken off the recent "
                                     "files:\n%1")
                          .arg(names.join(u'\n')));
}

void FillRecentFilesMenu(TfrmMain &w, QMenu &aMenu) {
  aMenu.clear();
  const QStringList names = RecentFiles::List();
  if (names.isEmpty()) {
    aMenu.addAction(QStringLiteral("(none)"))->setEnabled(false);
    return;
  }
  int number = 0;
  for (const QString &name : names) {
    ++number;
    // "&1" to "&9", then "1&0": each entry has its own key.
    const QString key = number < 10 ? QStringLiteral("&%1").arg(number) : QStringLiteral("1&0");
    QString caption = QDir::toNativeSeparators(name);
    caption.replace(u'&', QStringLiteral("&&"));
    QAction *action = aMenu.addAction(key + u' ' + caption);
    action->setData(name);
    QObject::connect(action, &QAction::triggered, &w, [&w, name] { OpenRecentFile(w, name); });
  }
}

} // namespace

void AttachRecentFilesMenu(TfrmMain &aWindow, QMenu &aMenu) {
  aMenu.setObjectName(QStringLiteral("RecentFilesMenu"));
  QObject::connect(&aMenu, &QMenu::aboutToShow, &aWindow,
                   [&aWindow, &aMenu] { FillRecentFilesMenu(aWindow, aMenu); });
  FillRecentFilesMenu(aWindow, aMenu);
}
