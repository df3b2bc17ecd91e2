// SPDX-License-Identifier: MIT
#pragma once

#include "documents/framenote.h"
#include "documents/historybudget.h"
#include "engine/ttsengineunit.h"
#include "mainwindow/commandlayout.h"
#include "mainwindow/commandtable.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class IQuestions;
class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTabBar;
class THRuler;
class TDocumentStatus;
class TStatusPanels;
class TStringSelectList;
class TTabController;
class TTabStates;
class TVRuler;
class TViewSync;

/// The workbench window: the tabs, the line view with its rulers and scroll bars, the button
/// panel, the menus and the machinery every command shares.
///
/// Every button, menu item, tree item and extra key is created from the command table and runs
/// Execute(id), which hands the command a TCommandContext (commandcontext.h): the document, its
/// selected range, the engine and the steps of the command frame. Every modal question goes
/// through Questions(), so the window runs under tests with scripted answers.
class TfrmMain : public QMainWindow {
  Q_OBJECT
public:
  /// The window's caption.
  static inline const QString kCaption = QStringLiteral("Strandmill v0.09");

  /// A window asking its questions through aQuestions (not owned; it must outlive the window),
  /// or through real dialogs when aQuestions is null.
  explicit TfrmMain(IQuestions *aQuestions = nullptr, QWidget *aParent = nullptr);
  ~TfrmMain() override;

  // Commands and controls.

  const TCommandTable &Commands() const { return fCommands; }
  /// Runs a command exactly as its button or menu item does: stores it for Repeat when its rule
  /// says so, runs its handler and shows any error in a message box. An unknown id does nothing.
  void Execute(const QString &aId);
  /// Runs any row through the same dispatch (Execute(id) looks the row up and calls this).
  void Execute(const TCommand &aCommand);
  /// The menu item at a path ("&Edit/Undo", "Action/Actions/Crop/Trim", "Action/Tools/Hex View"),
  /// or nullptr.
  QAction *MenuAction(const QString &aPath) const;
  /// Every menu item of the window (main menu with its tree copies, and the context menu) by path;
  /// context menu paths start with "Context/".
  const QHash<QString, QAction *> &MenuActions() const { return fMenuActions; }
  /// The panel button at 0-based row and column.
  QPushButton *PanelButton(int aRow, int aColumn) const;
  QPushButton *CloseTabButton() const { return fBtnCloseTab; }
  QTabBar *TabSetMain() const { return fTabSetMain; }
  /// The line view's context menu: the Actions and Tools trees.
  QMenu *ContextMenu() const { return fContextMenu; }

  // Window state.

  IQuestions &Questions() const { return *fQuestions; }
  /// The engine the commands run (commands reach it through their TCommandContext).
  const TTTSEngine &Engine() const { return fEngine; }
  TStringSelectList &ListBox() const { return *fListBox; }
  /// The view's line list: the text of the current document as shown (the window's fLst).
  const QStringList &Lines() const;
  /// Replaces the lines shown; RecordUndo makes them a frame of the current tab's history.
  void SetLines(QStringList aLines);
  TTabStates &TabStates() const { return *fTabStates; }
  TTabController &Tabs() const { return *fTabs; }
  TViewSync &ViewSync() const { return *fViewSync; }
  TStatusPanels &StatusPanels() const { return *fStatusPanels; }
  QScrollBar *VScroll() const { return fVScroll; }
  QScrollBar *HScroll() const { return fHScroll; }
  THRuler *HRuler() const { return fHRuler; }
  TVRuler *VRuler() const { return fVRuler; }
  /// True when the current tab shows another frame than the one last opened or saved.
  bool Modified() const;
  /// The id of the command Repeat Last Action runs; empty when none is stored.
  const QString &LastAction() const { return fLastAction; }
  /// The budget all tabs' histories share, and the limit in force with its source.
  THistoryBudget &HistoryBudget() const { return *fHistoryBudget; }
  const THistoryLimit &HistoryLimitInForce() const { return fHistoryLimit; }

  // Steps shared by the commands.

  /// The selected range from the marks: first to last mark inside the document, or the whole
  /// document when no mark lies in it; (0, 0) for an empty document, which selects no line. The
  /// range taken last is the one a replay step of the running command applies to.
  TRange GetSelectedRange();
  /// Records the lines as the current tab's new current frame, noted with the running command's
  /// id, aLabel and the replay step the command gave (SetReplay) with the selected range.
  void RecordUndo(const QString &aLabel);
  /// The strandmill-cli step that does what the running command is about to record; the next
  /// RecordUndo of this command keeps it. Execute starts every command with the step of a
  /// command without arguments (CommandLine::PlainStep) or none; a command with arguments sets
  /// its own once they are known.
  void SetReplay(TReplayStep aStep) { fPendingReplay = std::move(aStep); }
  /// Refreshes the view and the modified markers after the document changed.
  void MarkModified();
  /// Makes the current frame the saved one (after Open, Save, New) and refreshes.
  void MarkUnmodified();
  /// Shows the current tab's current frame.
  void ShowCurrentLines();
  /// Recomputes the scroll bars and status figures and repaints the view.
  void RefreshView();
  void MarkAllLines();
  void UnmarkAllLines();
  /// Runs the stored command again, or says that none is stored.
  void RepeatLastAction();
  /// A new history budget in megabytes from Options: kept in the settings and in force at once
  /// (frames are dropped to meet it).
  void SetHistoryBudget(qint64 aMegabytes);
  /// What the history holds and its budget, as the status bar's tooltip shows it.
  QString HistoryMemoryText() const;
  /// Shows a note about the history in the status bar, after the scroll figures; a note too
  /// long for the window is cut, it never widens the window.
  void ShowHistoryNote(const QString &aText);
  /// The note shown (empty when there is none).
  QString HistoryNote() const;
  /// Stores a command for Repeat Last Action (commands whose rule is AfterEntry call it).
  void StoreLastAction(const QString &aId) { fLastAction = aId; }
  /// The frame of an engine command: GetSelectedRange, the engine pointed at the view's lines,
  /// aCall, RecordUndo(aLabel) when aCall returned normally, and MarkModified in every case.
  /// Errors go on to the caller (Execute shows them).
  void RunEngine(const QString &aLabel, const TEngineCall &aCall);
  /// RunEngine for a call that only calls the engine: it runs on a worker thread, on a copy of
  /// the lines and with an engine of its own, while the window repaints and ignores input (see
  /// RunWhileBusy); the result replaces the view's lines when it is done.
  void RunEngineWhileBusy(const QString &aLabel, const TEngineCall &aCall);
  /// Opens each file in a tab of its own (see OpenFilesInTabs); the command line and files
  /// dropped on the window come here.
  void OpenFiles(const QStringList &aFileNames);
  /// The status bar's lines, marked range, encoding and line break.
  TDocumentStatus &DocumentStatus() const { return *fDocumentStatus; }
  /// A message box titled with the application's title.
  void ShowMessage(const QString &aText);
  /// The About box.
  void About();
  /// "x86_64 (64-bit)": the processor architecture of this build and its pointer width.
  static QString BuildArchitecture();
  /// The notes of the About box.
  static QStringList AboutNotes();

Q_SIGNALS:
  /// Emitted by Execute before a command runs.
  void CommandStarted(const QString &aId);
  /// Emitted after a command ran and whenever another frame or tab is shown: the history of the
  /// current tab may look different.
  void HistoryShown();

protected:
  bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
  /// Asks before modified documents are discarded; a Cancel, or a save that fails, keeps the
  /// window open.
  void closeEvent(QCloseEvent *aEvent) override;

private:
  /// Builds the controls and lays them out: the tab bar with the close button above, the line
  /// view and the button panel side by side, the status bar below.
  void BuildControls();
  /// The tab bar and its close button.
  void BuildTabBar(QWidget *aParent);
  /// The line view with its rulers, scroll bars and context menu, laid out in a grid.
  QGridLayout *BuildLineView(QWidget *aParent);
  void BuildButtonPanel(QWidget *aPanel);
  void BuildStatusBar();
  void BuildMenus();
  void BuildExtraKeys();
  /// A menu item at aPath (the key of MenuActions) for the command whose place is aPlace (the
  /// path inside the main menu or inside a tree), connected to Execute.
  QAction *AddCommandItem(QMenu *aMenu, const QString &aPath, const QString &aPlace,
                          const QString &aCaption);
  /// Fills aMenu with the children of a layout node; aPath and aPlace are the node's own.
  void FillMenu(QMenu *aMenu, const CommandLayout::TMenuNode &aNode, const QString &aPath,
                const QString &aPlace);
  void InstallKeyTable();
  /// Runs aStep and shows any error it raises in a message box.
  void Guarded(const std::function<void()> &aStep);
  bool HandleTableKey(int aKey, Qt::KeyboardModifiers aModifiers);
  /// After a command: says in the status bar when the budget dropped frames or cannot be met,
  /// and returns the memory the command freed to the system.
  void ReportHistoryBudget();

  std::unique_ptr<IQuestions> fOwnQuestions;
  IQuestions *fQuestions;
  TCommandTable fCommands;
  QHash<QString, QAction *> fMenuActions;
  QHash<QString, QPushButton *> fPanelButtons;
  QMenu *fContextMenu = nullptr;

  QTabBar *fTabSetMain = nullptr;
  QPushButton *fBtnCloseTab = nullptr;
  TStringSelectList *fListBox = nullptr;
  THRuler *fHRuler = nullptr;
  TVRuler *fVRuler = nullptr;
  QScrollBar *fVScroll = nullptr;
  QScrollBar *fHScroll = nullptr;
  std::unique_ptr<TStatusPanels> fStatusPanels;
  QLabel *fHistoryNote = nullptr;
  TViewSync *fViewSync = nullptr;
  TDocumentStatus *fDocumentStatus = nullptr;

  TTTSEngine fEngine;
  THistoryLimit fHistoryLimit;
  std::shared_ptr<THistoryBudget> fHistoryBudget;
  std::unique_ptr<TTabStates> fTabStates;
  std::unique_ptr<TTabController> fTabs;
  QString fLastAction;
  /// The command Execute is running (the innermost one) and the replay step it gave.
  QString fRunningCommand;
  std::optional<TReplayStep> fPendingReplay;
  /// The range GetSelectedRange gave last.
  TRange fSelectedRange{0, 0};

  friend class TCommandContext; // runs the engine on the lines shown
  friend class TWindowFilter;   // puts the filter on the engine
};
