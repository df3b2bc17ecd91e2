// SPDX-License-Identifier: MIT
#include "mainwindow/historypanel.h"

#include "documents/tabstatesunit.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandline.h"
#include "mainwindow/commandtable.h"
#include "mainwindow/documentstate.h"
#include "mainwindow/frmmainunit.h"

#include <QAction>
#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>

// Looks the panel up among the window's children, so a window gets a single panel, created on
// first use. The window is its parent and owner, and the panel starts docked on the right and
// hidden.
THistoryPanel &THistoryPanel::Of(TfrmMain &aWindow) {
  if (auto *panel = aWindow.findChild<THistoryPanel *>())
    return *panel;
  auto *panel = new THistoryPanel(aWindow);
  aWindow.addDockWidget(Qt::RightDockWidgetArea, panel);
  panel->hide();
  return *panel;
}

THistoryPanel::THistoryPanel(TfrmMain &aWindow)
    : QDockWidget(QStringLiteral("History"), &aWindow), fWindow(aWindow),
      fRows(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("HistoryPanel"));
  fRows->setObjectName(QStringLiteral("HistoryRows"));
  // The number and command columns size to their contents, and the arguments column stretches to
  // take the rest of the width.
  fRows->setColumnCount(3);
  fRows->setHeaderLabels(
      {QStringLiteral("#"), QStringLiteral("Command"), QStringLiteral("Arguments")});
  fRows->setRootIsDecorated(false);
  fRows->setUniformRowHeights(true);
  fRows->setAllColumnsShowFocus(true);
  fRows->header()->setStretchLastSection(true);
  fRows->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  fRows->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  setWidget(fRows);
  // Rows are updated in place (Undo and Redo keep the count), so the clicked item lives on.
  const auto moveToItem = [this](QTreeWidgetItem *item) {
    // The row index is the frame index, because Refresh keeps exactly one row per frame of the
    // current history, in order.
    if (item != nullptr)
      MoveTo(fRows->indexOfTopLevelItem(item));
  };
  connect(fRows, &QTreeWidget::itemClicked, this, moveToItem);
  connect(fRows, &QTreeWidget::itemActivated, this, moveToItem);
  // A hidden panel skips this work. The visibilityChanged handler below refreshes it when it is
  // shown again.
  connect(&aWindow, &TfrmMain::HistoryShown, this, [this] {
    if (isVisible())
      Refresh();
  });
  // The menu item is kept apart: the panel is also hidden while the window is destroyed.
  QPointer<QAction> item = aWindow.MenuAction(QStringLiteral("&View/History"));
  // The QPointer turns null if the action is destroyed before the panel, so the check skips it.
  // Closing the dock by its own button also unchecks the menu item here.
  connect(this, &QDockWidget::visibilityChanged, this, [this, item](bool visible) {
    if (item)
      item->setChecked(visible);
    if (visible)
      Refresh();
  });
}

// The second column is the replay step name, then each argument shell-quoted, then a "--range"
// part when RangeText gives one. RangeText is handed the line count of the frame before. A frame
// with no replay step shows only its name, and one with no name shows "(start)".
QStringList THistoryPanel::RowTexts(const TFrameNote &aNote, qsizetype aLinesBefore) {
  QString command = CommandLine::FrameName(aNote);
  if (command.isEmpty())
    command = QStringLiteral("(start)");
  if (!aNote.replay)
    return {command, QString()};
  const TReplayStep &step = *aNote.replay;
  QStringList words;
  for (const QString &word : CommandLine::ArgumentWords(step.arguments))
    words << CommandLine::ShellQuote(word);
  const QString range = CommandLine::RangeText(step, aLinesBefore);
  if (!range.isEmpty())
    words << QStringLiteral("--range ") + range;
  return {command, (QStringList{step.step} + words).join(u' ')};
}

// Rows are numbered from 1. The current frame is bold, and frames after it, which Redo would
// reach, use the disabled text colour. With five frames and current index 2, row 3 is bold and
// rows 4 and 5 are grey.
void THistoryPanel::ShowRow(QTreeWidgetItem &aItem, qint32 aIndex, qint32 aCurrent,
                            const QStringList &aTexts) {
  aItem.setText(0, QString::number(aIndex + 1));
  aItem.setText(1, aTexts.at(0));
  aItem.setText(2, aTexts.at(1));
  aItem.setToolTip(2, aTexts.at(1));
  for (int column = 0; column < 3; ++column) {
    QFont font = fRows->font();
    font.setBold(aIndex == aCurrent);
    aItem.setFont(column, font);
    aItem.setForeground(column, aIndex > aCurrent
                                    ? palette().brush(QPalette::Disabled, QPalette::Text)
                                    : palette().brush(QPalette::Text));
  }
}

// Rows are trimmed or appended only at the end and then rewritten in place. This keeps existing
// items alive across Undo and Redo. For each row, before is the previous frame's line count, and
// the first row gets 0.
void THistoryPanel::Refresh() {
  const IUndoStack &history = fWindow.TabStates().Current()->UndoStack();
  const qint32 count = history.FrameCount();
  const qint32 current = history.CurrentFrameIndex();
  while (fRows->topLevelItemCount() > count)
    delete fRows->takeTopLevelItem(fRows->topLevelItemCount() - 1);
  while (fRows->topLevelItemCount() < count)
    fRows->addTopLevelItem(new QTreeWidgetItem);
  for (qint32 i = 0; i < count; ++i) {
    const qsizetype before = i > 0 ? history.Frame(i - 1).size() : 0;
    ShowRow(*fRows->topLevelItem(i), i, current, RowTexts(history.FrameNote(i), before));
  }
  fRows->setCurrentItem(fRows->topLevelItem(current));
  setWindowTitle(QStringLiteral("History: ") + fWindow.TabStates().Current()->TabName());
}

// An index outside the history is ignored. Otherwise the tab takes one Undo or Redo per step until
// the current index equals aIndex, so moving from 4 to 1 runs three Undos. The window then shows
// the result.
void THistoryPanel::MoveTo(qint32 aIndex) {
  TTabState &state = *fWindow.TabStates().Current();
  if (aIndex < 0 || aIndex >= state.UndoStack().FrameCount())
    return;
  while (state.UndoStack().CurrentFrameIndex() > aIndex)
    state.Undo();
  while (state.UndoStack().CurrentFrameIndex() < aIndex)
    state.Redo();
  ShowHistoryStep(fWindow);
}

// The handler toggles the panel: it shows it when hidden and hides it otherwise. The menu item's
// check mark follows through the panel's visibilityChanged connection.
void RegisterHistoryPanelCommands(TCommandTable &table) {
  table.Add(TCommand{.id = "History",
                     .places = {{"&View/History"}},
                     .kind = TItemKind::Check,
                     .handler = [](TCommandContext &w, const TCommand &) {
                       THistoryPanel &panel = THistoryPanel::Of(w.Window());
                       panel.setVisible(panel.isHidden());
                     }});
}
