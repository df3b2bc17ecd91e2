// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

/// The designed arrangement of the window's controls: the button panel, the main menu and the
/// Actions and Tools trees. It holds captions only; the command table says which command each
/// caption runs (a button by its caption, a menu item by its path).
namespace CommandLayout {

constexpr int kPanelRows = 26;
constexpr int kPanelColumns = 3;

/// Caption of the panel button at 0-based row and column.
QString PanelCaption(int row, int column);
/// Whether a panel button with this caption runs nothing ("Open", "Save", "Save As...",
/// "Unused").
bool IsInertButton(const QString &caption);

/// A menu item or a menu: a caption ("-" for a separator) and its children. A node with a
/// non-empty `tree` is a sub-menu filled with that tree ("Actions" or "Tools"), or with the
/// recent files (kRecentFilesTree) followed by its children, the items that act on the list.
struct TMenuNode {
  QString caption;
  QList<TMenuNode> children = {};
  QString tree = {};
};

/// The `tree` of the File > Recent Files sub-menu, which the window fills as it opens.
inline const QString kRecentFilesTree = QStringLiteral("Recent Files");

/// The separator caption.
inline const QString kSeparator = QStringLiteral("-");

/// The main menu: one node per top-level menu, in order.
const QList<TMenuNode> &MainMenu();
/// The Actions tree; its root caption is "Actions", so item paths read "Actions/Crop/Trim".
const TMenuNode &ActionsTree();
/// The Tools tree; its root caption is "Tools".
const TMenuNode &ToolsTree();

/// Every leaf path of a tree or menu ("Actions/Crop/Trim", "&Edit/Undo"), in menu order,
/// separators and tree sub-menus left out (the children of the recent files included).
QStringList LeafPaths(const TMenuNode &node, const QString &prefix = QString());
/// Every leaf path of the main menu and of both trees.
QStringList AllMenuPaths();

} // namespace CommandLayout
