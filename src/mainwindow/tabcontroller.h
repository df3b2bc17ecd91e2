// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <memory>

class IQuestions;
class QTabBar;
class THistoryBudget;
class TTabState;
class TTabStates;

/// What a key of the window's key table does (see TabKeyAction).
enum class TTabKey {
  /// Not a key of the table: the key goes on to its widget.
  None,
  /// A key of the table that does nothing here (a plain arrow, Tab with other modifiers): it is
  /// consumed so that it does not move the focus between buttons.
  Swallow,
  Previous,
  Next,
  MoveLeft,
  MoveRight,
  Rename,
  SourceMessage,
};

/// The window's key table for a key-down event: Ctrl+Page Up and Shift+Tab select the previous
/// tab, Ctrl+Page Down and Tab the next, Ctrl+Left and Ctrl+Right move the selected tab, F2
/// renames it, F3 shows the source message. The keypad flag is ignored; Qt's Backtab counts as
/// Tab with Shift.
TTabKey TabKeyAction(int aKey, Qt::KeyboardModifiers aModifiers);

/// The message of F3.
inline const QString kSourceMessage = QStringLiteral(
    "Secondary data source selection is not yet implemented.  Only the clipboard is available as "
    "a secondary data source.");

/// The tab commands: keeps the tab bar and the tab documents in step. The tab at position p shows
/// the name of the state whose TabIndex is p; the current state is the one whose tab is selected.
/// The order of the states never changes; moving tabs changes only their TabIndex.
///
/// The controller changes the tab bar with its signals blocked and runs the change step
/// (TabSetMainChange) itself, so the window only connects the bar's currentChanged (user clicks)
/// to TabSetMainChange. `aShowCurrent` copies the current state's lines into the view and
/// refreshes it.
class TTabController {
public:
  TTabController(QTabBar &aTabBar, std::function<void()> aShowCurrent);

  /// Creates the tab documents with one state named by NextTabName ("Tab 1"), their histories
  /// sharing aBudget when one is given. The caller owns them; they must outlive the controller.
  std::unique_ptr<TTabStates> CreateStates(std::shared_ptr<THistoryBudget> aBudget = {});

  /// Counter behind the default names; only ever increases.
  qint32 TabCounter() const { return fTabCounter; }
  /// Advances the counter and returns "Tab " + counter.
  QString NextTabName();
  /// Adds the tab of the first state (start-up): its name on a tab at position 0, selected.
  void AddFirstTab();

  /// The tab bar's selected position.
  int SelectedPosition() const;
  /// The text shown by the tab at aPosition (without the escaping of ampersands).
  QString TabText(int aPosition) const;
  /// Makes aState current and shows its lines.
  void SelectTab(TTabState *aState);
  /// Selects aState's tab in the bar and shows it, as a click on that tab does.
  void ShowTab(const TTabState &aState);
  /// The change step for a new selected position n: shows the state whose TabIndex is n.
  void TabSetMainChange(int aPosition);

  /// The "New Tab" button: a new empty tab, selected.
  TTabState *NewTab();
  /// Steps 1 to 5 of New: like NewTab, but makes the last state current by index. The window
  /// then empties the view, resets the history and records the "New Document" frame.
  TTabState *NewDocumentTab();
  /// Closes the selected tab; the last tab is reset and renamed instead.
  void CloseCurrentTab();
  /// A clone of the selected tab, named "<base> - Copy (<counter>)", selected.
  void CloneTab();
  /// Empties the selected tab's history (one empty frame).
  void ClearTab();
  /// Asks for a new name of the selected tab with the "Rename Tab" input box.
  void RenameTab(IQuestions &aQuestions);
  /// Gives the selected tab (its state and its caption) the name aName.
  void RenameSelectedTab(const QString &aName);
  void MoveTabLeft();
  void MoveTabRight();
  /// Exchanges the selected tab with the tab at aTarget; the moved document stays selected.
  void SwapTabs(int aTarget);
  void PreviousTab();
  void NextTab();

  /// The clone name rule: base (the name up to its first " - Copy (") + " - Copy (n)".
  static QString CloneName(const QString &aOldName, qint32 aCounter);

private:
  /// Appends a tab showing aState's name and stores its position in the state.
  void AppendTab(TTabState *aState);
  void SetTabText(int aPosition, const QString &aName);
  /// Selects aPosition in the bar; when the selection moves, runs TabSetMainChange.
  void SelectPosition(int aPosition);
  TTabStates &States() const;

  TTabStates *fStatesPtr = nullptr;
  QTabBar &fTabBar;
  std::function<void()> fShowCurrent;
  qint32 fTabCounter = 0;
};
