// SPDX-License-Identifier: MIT
#include "mainwindow/commandlayout.h"

#include <QStringList>

namespace CommandLayout {
namespace {

// The grid has 26 rows of 3 captions and is read as kPanel[row][column], with row 0 at the top.
// The row made of three "Unused" captions appears in IsInertButton's list, so those buttons run
// nothing. A caption can repeat across cells, as "Unused" does.
const char *const kPanel[kPanelRows][kPanelColumns] = {
    {"New Tab", "Clone Tab", "Clear Tab"},  {"Open", "SingleSpace", "Add Breaks"},
    {"Save", "DoubleSpace", "Fix Symbols"}, {"Save As...", "HalfSpace", "No Space"},
    {"Copy", "Double Tab", "White Space"},  {"Cut", "Half Tab", "Make Chars"},
    {"Paste", "Fixed Tab", "SubString"},    {"Insert", "Sort", "Parse"},
    {"Delete", "Reverse", "UnParse"},       {"Compact", "Swap", "Unparse 2"},
    {"Inflate", "Uppercase", "UnParseX"},   {"Inflate Pattern", "Lowercase", "Line Count"},
    {"Trim", "Toggle Case", "Number"},      {"Indent", "Mixed Case", "Ruler"},
    {"Undent", "PiggyBack", "Keep Unique"}, {"RShave", "PiggyFront", "Keep Multiples"},
    {"LShave", "Merge", "No Dupes"},        {"FixLShave", "Prefix", "All Multiples"},
    {"FixRShave", "Suffix", "Rotate"},      {"Edit", "Del FOL", "Duplicate"},
    {"Undo", "Del EOL", "HexView"},         {"Redo", "Justify", "RTrim"},
    {"Unmark All", "Replace", "LTrim"},     {"Mark All", "Delete Lines", "Align"},
    {"Token", "Exp Template", "Align All"}, {"Unused", "Unused", "Unused"},
};

// Each item becomes a leaf node with no children and no tree. A caption of "-" becomes a
// separator, which LeafPaths skips.
TMenuNode Menu(const QString &caption, const QStringList &items) {
  TMenuNode node{caption};
  for (const QString &item : items)
    node.children.append(TMenuNode{item});
  return node;
}

// The root has 13 sub-menus, each with leaf items only, so every path has three parts, such as
// "Actions/Spacing/Justify". Captions are kept exactly as written, "]" included.
TMenuNode BuildActionsTree() {
  return TMenuNode{
      QStringLiteral("Actions"),
      {
          Menu("Clipboard", {"Copy", "Cut", "Paste", "Insert"}),
          Menu("Crop",
               {"Trim", "Trim Right", "Trim Left", "Shave Left", "Shave Right", "Fixed Shave Right",
                "Fixed Shave Left", "Delete to EOL", "Delete to FOL", "SubString"}),
          Menu("Manage Lines", {"Inflate", "Compact", "Edit", "Delete", "Unmark All", "Mark All",
                                "Delete Lines..."}),
          Menu("Spacing", {"]", "Align All Tokens", "Single Space", "Double Space", "Half Space",
                           "Justify", "No Space", "White Space"}),
          Menu("Action History", {"Undo", "Redo", "Revert..."}),
          Menu("Document", {"New", "Open", "Save", "Save As..."}),
          Menu("Indentation", {"Double Tab", "Half Tab", "Fixed Tab", "Indent", "Undent"}),
          Menu("Line Order", {"Sort", "Sort...", "Reverse", "Swap"}),
          Menu("Merging", {"Merge", "PiggyBack", "PiggyFront", "Prefix", "Suffix", "Replace"}),
          Menu("Case", {"Upper Case", "Lower Case", "Mixed Case"}),
          Menu("Transformations", {"Rotate", "Fix Symbols", "Parse", "Unparse", "Unparse2",
                                   "UnparseX", "Number", "Expand Template"}),
          Menu("Format", {"Add Breaks", "Ruler"}),
          Menu("Duplicate", {"No Dupes", "Duplicate Lines", "Keep Unique", "Keep Multiples",
                             "Keep ALL Multiples"}),
      }};
}

QList<TMenuNode> BuildMainMenu() {
  TMenuNode action = Menu("Action", {"Repeat Last Action", "-"});
  // These two nodes have a tree but no children. LeafPaths therefore skips them, and their items
  // are counted once, through ActionsTree and ToolsTree under the roots "Actions" and "Tools".
  action.children.append(TMenuNode{QStringLiteral("Actions"), {}, QStringLiteral("Actions")});
  action.children.append(TMenuNode{QStringLiteral("Tools"), {}, QStringLiteral("Tools")});
  TMenuNode file = Menu("&File", {"&New", "&Open"});
  // This node has both a tree and children, so LeafPaths keeps its children. The result is one
  // path, "&File/Recent &Files/Clear Recent Files", since the "-" child is skipped.
  file.children.append(TMenuNode{QStringLiteral("Recent &Files"),
                                 Menu(QString(), {"-", "Clear Recent Files"}).children,
                                 kRecentFilesTree});
  // Menu with an empty caption serves only to build a list of leaf nodes, which is appended after
  // Recent Files so Save, Save As and Exit follow it in order.
  file.children += Menu(QString(), {"&Save", "Save &As...", "-", "E&xit"}).children;
  return {
      file,
      Menu("&Edit", {"Undo", "Redo", "Truncate Redo Stack", "TruncateUndoStack", "-", "Copy", "Cut",
                     "Paste", "Delete", "-", "Mark All", "Unmark All", "-", "Go to Line...",
                     "Find...", "Find Next", "-", "Copy as Command Line"}),
      Menu("Tab",
           {"New Tab", "Close Tab", "Clone Tab", "Rename Tab", "Move Tab Left (Ctrl-LeftArrow)",
            "Move Tab Right (CTRL-RightArrow)", "Clear Tab Content"}),
      Menu("&View", {"History", "Command Palette..."}),
      Menu("Options", {"Appearance...", "History Budget...", "History Memory"}),
      Menu("Source", {"Obtain from Clipboard", "Obtain from Editor", "-", "Open Editor",
                      "Load file into clipboard", "Load file into editor",
                      "Write editor text to clipboard", "Write editor text to file",
                      "Paste clipboard text to editor", "Paste clipboard text to file"}),
      action,
      Menu("Filter", {"Active", "Edit Filter..."}),
      Menu("&Help", {"&About"}),
  };
}

} // namespace

QString PanelCaption(int row, int column) {
  // An out-of-range cell returns an empty QString rather than reading outside kPanel.
  if (row < 0 || row >= kPanelRows || column < 0 || column >= kPanelColumns)
    return QString();
  return QString::fromLatin1(kPanel[row][column]);
}

bool IsInertButton(const QString &caption) {
  // The list is built once, at the first call. The comparison is exact and case-sensitive.
  static const QStringList inert = {"Open", "Save", "Save As...", "Unused"};
  return inert.contains(caption);
}

const QList<TMenuNode> &MainMenu() {
  // A function-local static is built on first use, and C++ makes that first initialisation happen
  // only once even when several threads call. The returned reference stays valid for the rest of
  // the run.
  static const QList<TMenuNode> menu = BuildMainMenu();
  return menu;
}

const TMenuNode &ActionsTree() {
  static const TMenuNode tree = BuildActionsTree();
  return tree;
}

const TMenuNode &ToolsTree() {
  static const TMenuNode tree = Menu("Tools", {"Hex View", "Line Count"});
  return tree;
}

QStringList LeafPaths(const TMenuNode &node, const QString &prefix) {
  const QString path = prefix.isEmpty() ? node.caption : prefix + u'/' + node.caption;
  // A tree placeholder without children, or a separator, yields no path. A tree node that has
  // children, such as Recent Files, falls through and keeps them.
  if ((!node.tree.isEmpty() && node.children.isEmpty()) || node.caption == kSeparator)
    return {};
  // A node without children is a leaf. Its path joins every caption from the root with "/", for
  // example "&Edit" then "Undo" gives "&Edit/Undo".
  if (node.children.isEmpty())
    return {path};
  QStringList paths;
  for (const TMenuNode &child : node.children)
    paths += LeafPaths(child, path);
  return paths;
}

// The main menu's leaves come first, in menu order, followed by the Actions tree and then the
// Tools tree, for example "Tools/Hex View".
QStringList AllMenuPaths() {
  QStringList paths;
  for (const TMenuNode &menu : MainMenu())
    paths += LeafPaths(menu);
  paths += LeafPaths(ActionsTree());
  paths += LeafPaths(ToolsTree());
  return paths;
}

} // namespace CommandLayout
