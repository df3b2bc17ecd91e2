// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TCommandContext;
class TTTSEngine;
struct TRange;

/// When a command stores itself as the command that Repeat Last Action runs.
enum class TRepeatRule {
  /// Leaves the stored command as it was.
  No,
  /// The dispatcher stores the command before its handler runs.
  Yes,
  /// The handler stores itself (TCommandContext::StoreLastAction) once its dialog was accepted or
  /// its
  /// entry was valid.
  AfterEntry,
};

/// How the command's menu items look.
enum class TItemKind { Plain, Check, Radio };

/// One place of a command in the menus. A path is the chain of captions, joined by '/', exactly
/// as the menus show them (ampersands included):
/// - main-menu items: "&Edit/Undo", "Tab/New Tab", "Action/Repeat Last Action";
/// - items of the Actions tree: "Actions/Crop/Trim"; of the Tools tree: "Tools/Line Count".
/// The trees appear under Action > Actions and Action > Tools and as the line view's context
/// menu. Only main-menu places carry shortcuts.
struct TMenuPlace {
  QString path = {};
  QKeySequence shortcut = {};
};

/// A shortcut from its portable text ("Ctrl+Alt+Z", "F4").
inline QKeySequence Shortcut(const char *aText) {
  return QKeySequence::fromString(QString::fromLatin1(aText), QKeySequence::PortableText);
}

class TCommand;
/// A command's body. It receives its command context (commandcontext.h) and its own row (for its
/// id and its label).
using TCommandHandler = std::function<void(TCommandContext &, const TCommand &)>;

/// One row of the command table: everything that says where a command appears and how it runs.
/// The window creates every button, main-menu item, tree item and extra key from these rows,
/// and connects each of them to TfrmMain::Execute(id); nothing is wired by hand.
class TCommand {
public:
  /// Unique, stable name used by Execute, Repeat and the tests ("Trim", "NewTab").
  QString id = {};
  /// Caption of the command's button on the button panel; empty for no button.
  QString button = {};
  /// The command's menu places.
  QList<TMenuPlace> places = {};
  /// Further window-wide keys outside the menus (Close Tab's Ctrl+W).
  QList<QKeySequence> keys = {};
  /// The label passed to RecordUndo; empty when the command records nothing.
  QString label = {};
  TRepeatRule repeat = TRepeatRule::No;
  TItemKind kind = TItemKind::Plain;
  /// Initial check mark of a Check or Radio item.
  bool checked = false;
  /// The body; a row without one says "Not yet implemented.".
  TCommandHandler handler = {};
};

/// Tree places start with the tree's name ("Actions/...", "Tools/..."); every other place is in
/// the main menu.
bool InMainMenu(const TMenuPlace &aPlace);
/// A menu path as the user reads it: "&Edit/Undo" gives "Edit > Undo"; a tree item sits under
/// Action > Actions or Action > Tools.
QString ShownPath(const QString &aPath);
/// The place a command is best found at: its first main-menu place, else its first tree place;
/// nullptr when it has none.
const TMenuPlace *MainPlace(const TCommand &aCommand);

/// The table of every command of the window.
class TCommandTable {
public:
  /// Adds a row. Two rows with one id, an empty id or a place used twice raise a TError.
  void Add(TCommand row);

  const std::vector<TCommand> &Rows() const { return fRows; }
  /// The row with that id, or nullptr.
  const TCommand *Find(const QString &id) const;
  /// The row whose button has that caption, or nullptr.
  const TCommand *ByButton(const QString &caption) const;
  /// The row that has a menu place with that path, or nullptr.
  const TCommand *ByPlace(const QString &path) const;
  /// How messages name the command with that id: its menu path as the user finds it
  /// ("Edit > Delete"), else its button's caption, else the id itself.
  QString ShownName(const QString &aId) const;

private:
  std::vector<TCommand> fRows;
};

/// The engine call of a command that needs no argument: gets the engine (already pointed at the
/// view's lines) and the selected range.
using TEngineCall = std::function<void(TTTSEngine &, const TRange &)>;

/// A row for a command that runs one engine operation on the selected range with the full
/// command frame (TfrmMain::RunEngineWhileBusy): label recorded on success, MarkModified always.
TCommand EngineCommand(const QString &id, const QString &button, QList<TMenuPlace> places,
                       const QString &label, TRepeatRule repeat, TEngineCall call);

/// Builds the table from every command family (see commandfamilies.cpp).
TCommandTable BuildCommandTable();
