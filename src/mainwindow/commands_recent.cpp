// SPDX-License-Identifier: MIT
// File > Recent Files: the files opened or saved last, newest first, and Clear Recent Files.
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmainunit.h"
#include "mainwindow/openfiles.h"
#include "mainwindow/recentfiles.h"

#include <QDir>
#include <QMenu>
#include <QPointer>

namespace {

/// The menu place of Clear Recent Files, after the list.
const QString kClearPlace = QStringLiteral("&File/Recent &Files/Clear Recent Files");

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

/// Lists the recent files in aMenu before aCommands, the first of the command items that follow
/// the list (nullptr when there are none); the entries listed before are dropped.
void FillRecentFilesMenu(TfrmMain &w, QMenu &aMenu, QAction *aCommands) {
  for (QAction *entry : aMenu.actions()) {
    if (entry == aCommands)
      break;
    aMenu.removeAction(entry);
    delete entry;
  }
  const QStringList names = RecentFiles::List();
  if (QAction *clear = w.MenuAction(kClearPlace))
    clear->setEnabled(!names.isEmpty());
  if (names.isEmpty()) {
    auto *none = new QAction(QStringLiteral("(none)"), &aMenu);
    none->setEnabled(false);
    aMenu.insertAction(aCommands, none);
    return;
  }
  int number = 0;
  for (const QString &name : names) {
    ++number;
    // "&1" to "&9", then "1&0": each entry has its own key.
    const QString key = number < 10 ? QStringLiteral("&%1").arg(number) : QStringLiteral("1&0");
    QString caption = QDir::toNativeSeparators(name);
    caption.replace(u'&', QStringLiteral("&&"));
    auto *action = new QAction(key + u' ' + caption, &aMenu);
    action->setData(name);
    aMenu.insertAction(aCommands, action);
    QObject::connect(action, &QAction::triggered, &w, [&w, name] { OpenRecentFile(w, name); });
  }
}

} // namespace

void AttachRecentFilesMenu(TfrmMain &aWindow, QMenu &aMenu) {
  aMenu.setObjectName(QStringLiteral("RecentFilesMenu"));
  const QPointer<QAction> commands = aMenu.actions().value(0);
  QObject::connect(&aMenu, &QMenu::aboutToShow, &aWindow,
                   [&aWindow, &aMenu, commands] { FillRecentFilesMenu(aWindow, aMenu, commands); });
  FillRecentFilesMenu(aWindow, aMenu, commands);
}

void RegisterRecentCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "ClearRecentFiles",
                     .places = {{kClearPlace}},
                     .handler = [](TCommandContext &, const TCommand &) { RecentFiles::Clear(); }});
}
