// SPDX-License-Identifier: MIT
#include "mainwindow/frmmainunit.h"

#include "common/error.h"
#include "documents/tabstatesunit.h"
#include "mainwindow/appearancesettings.h"
#include "mainwindow/busywork.h"
#include "mainwindow/commandcontext.h"
#include "mainwindow/commandlayout.h"
#include "mainwindow/commandline.h"
#include "mainwindow/documentstate.h"
#include "mainwindow/documentstatus.h"
#include "mainwindow/historynotes.h"
#include "mainwindow/navigation.h"
#include "mainwindow/openfiles.h"
#include "mainwindow/questions.h"
#include "mainwindow/tabcontroller.h"
#include "mainwindow/viewsyncunit.h"
#include "view/colorsetunit.h"
#include "view/hrulerunit.h"
#include "view/stringselectlistunit.h"
#include "view/themes.h"
#include "view/vruler.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QSysInfo>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <new>
#include <utility>

namespace {

// Shown by Execute for a command that has no handler.
const QString kNotYetImplemented = QStringLiteral("Not yet implemented.");

/// Designed sizes of the panel buttons and of the close button, in pixels.
constexpr int kButtonWidth = 75;
// These are minimums: BuildButtonPanel grows the width and height when the font needs more.
constexpr int kButtonHeight = 18;
constexpr int kButtonGap = 5;

QString JoinPath(const QString &prefix, const QString &caption) {
  // JoinPath("File", "Open") gives "File/Open"; an empty prefix gives the caption alone.
  return prefix.isEmpty() ? caption : prefix + u'/' + caption;
}

} // namespace

TfrmMain::TfrmMain(IQuestions *aQuestions, QWidget *aParent)
    : QMainWindow(aParent), fQuestions(aQuestions), fCommands(BuildCommandTable()),
      fHistoryLimit(HistoryLimit::Resolve()),
      fHistoryBudget(std::make_shared<THistoryBudget>(fHistoryLimit.Bytes)) {
  // Without an injected IQuestions the window makes its own dialog-based one; fOwnQuestions owns
  // it and fQuestions points at whichever is used.
  if (fQuestions == nullptr) {
    fOwnQuestions = std::make_unique<TDialogQuestions>(this);
    fQuestions = fOwnQuestions.get();
  }
  QFont windowFont(QStringLiteral("Microsoft Sans Serif"), 8);
  windowFont.setStyleHint(QFont::SansSerif);
  setFont(windowFont);
  setMinimumSize(500, 530);

  // Order matters: BuildControls creates the context menu that BuildMenus fills and the tab bar
  // the controller below takes; InstallKeyTable runs last because it only filters buttons that
  // exist at that moment.
  BuildControls();
  setWindowTitle(kCaption);
  BuildMenus();
  BuildExtraKeys();

  // The controller calls ShowCurrentLines whenever it switches to another document.
  fTabs = std::make_unique<TTabController>(*fTabSetMain, [this] { ShowCurrentLines(); });
  // Every tab's history draws on the window's one shared budget.
  fTabStates = fTabs->CreateStates(fHistoryBudget);
  fTabs->AddFirstTab();
  if (fHistoryLimit.IgnoredEnvironment)
    ShowHistoryNote(
        HistoryNotes::IgnoredEnvironment(*fHistoryLimit.IgnoredEnvironment, fHistoryLimit.Bytes));
  // The bar reports -1 when it has no tabs left, and nothing is shown then. Exceptions are caught
  // here so none escapes from a signal handler into Qt's event loop; a TError shows its message,
  // others their what() text.
  connect(fTabSetMain, &QTabBar::currentChanged, this, [this](int position) {
    if (position < 0)
      return;
    try {
      fTabs->TabSetMainChange(position);
    } catch (const std::exception &error) {
      const auto *tsError = dynamic_cast<const TError *>(&error);
      ShowMessage(tsError ? tsError->Message() : QString::fromUtf8(error.what()));
    }
  });
  InstallKeyTable();
  new TFileDrop(*this);
  // The menu bar's height is added, so the area below it keeps the designed 471 pixels.
  resize(692, 471 + menuBar()->sizeHint().height());
}

TfrmMain::~TfrmMain() = default;

// Layout.

void TfrmMain::BuildControls() {
  // BuildLineView must come before BuildStatusBar, because TDocumentStatus watches fListBox;
  // TViewSync below needs the view, both scroll bars and the status panels.
  auto *central = new QWidget(this);
  setCentralWidget(central);
  BuildTabBar(central);
  QGridLayout *viewGrid = BuildLineView(central);
  auto *panel = new QWidget(central);
  panel->setObjectName(QStringLiteral("ButtonPanel"));
  BuildButtonPanel(panel);

  auto *top = new QHBoxLayout;
  top->setSpacing(kButtonGap);
  top->addWidget(fTabSetMain, 1);
  top->addWidget(fBtnCloseTab, 0, Qt::AlignRight);

  auto *body = new QHBoxLayout;
  body->setSpacing(kButtonGap);
  body->addLayout(viewGrid, 1);
  body->addWidget(panel, 0, Qt::AlignTop | Qt::AlignRight);

  auto *outer = new QVBoxLayout(central);
  // Only a right margin, so the close button and the panel keep a gap from the window's edge.
  outer->setContentsMargins(0, 0, kButtonGap, 0);
  outer->setSpacing(2);
  outer->addLayout(top);
  outer->addLayout(body, 1);

  BuildStatusBar();
  // UpdateScrollBars sets the first ranges from the still empty view.
  fViewSync = new TViewSync(fListBox, fVScroll, fHScroll, fStatusPanels.get(), this);
  fViewSync->WatchWheel(this);
  fViewSync->UpdateScrollBars();
}

void TfrmMain::BuildTabBar(QWidget *aParent) {
  fTabSetMain = new QTabBar(aParent);
  fTabSetMain->setObjectName(QStringLiteral("TabSetMain"));
  QFont tabFont(QStringLiteral("Segoe UI"), 9);
  tabFont.setStyleHint(QFont::SansSerif);
  fTabSetMain->setFont(tabFont);
  fTabSetMain->setFocusPolicy(Qt::NoFocus);
  fTabSetMain->setExpanding(false);
  fTabSetMain->setDrawBase(false);
  fTabSetMain->setUsesScrollButtons(true);
  fTabSetMain->setSelectionBehaviorOnRemove(QTabBar::SelectRightTab);
  fTabSetMain->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  // The close button runs a command only when one is bound to its caption; otherwise clicking it
  // does nothing.
  const TCommand *close = fCommands.ByButton(QStringLiteral("[ X ]"));
  fBtnCloseTab = new QPushButton(QStringLiteral("[ X ]"), aParent);
  fBtnCloseTab->setObjectName(QStringLiteral("btnCloseTab"));
  // At least 39 by 21 pixels, wider for the caption's width plus 10, taller for the tab font's
  // height plus 8.
  fBtnCloseTab->setFixedSize(
      std::max(39, fBtnCloseTab->fontMetrics().horizontalAdvance(fBtnCloseTab->text()) + 10),
      std::max(21, fTabSetMain->fontMetrics().height() + 8));
  if (close != nullptr)
    connect(fBtnCloseTab, &QPushButton::clicked, this, [this, id = close->id] { Execute(id); });
}

QGridLayout *TfrmMain::BuildLineView(QWidget *aParent) {
  fListBox = new TStringSelectList(aParent);
  fListBox->setObjectName(QStringLiteral("ListBox"));
  fListBox->SetColorSet(AppearanceSettings::Restore());

  fHRuler = new THRuler(aParent);
  fHRuler->SetRuntimeDefaults();
  fHRuler->SetStartingNumber(1);
  // Each ruler is fixed at the size its defaults gave it, so the grid stretches only the view.
  fHRuler->setFixedHeight(fHRuler->height());
  fVRuler = new TVRuler(aParent);
  fVRuler->SetRuntimeDefaults();
  fVRuler->SetLastLineNumber(0);
  fVRuler->SetTextColor(Themes::RulerTextColor());
  fVRuler->setFixedWidth(fVRuler->width());
  fListBox->SetHRuler(fHRuler);
  fListBox->SetVRuler(fVRuler);

  fVScroll = new QScrollBar(Qt::Vertical, aParent);
  fHScroll = new QScrollBar(Qt::Horizontal, aParent);
  for (QScrollBar *bar : {fVScroll, fHScroll}) {
    // Empty until TViewSync sets ranges; no focus, so keys reach the window's filter instead of a
    // scroll bar.
    bar->setRange(0, 0);
    bar->setPageStep(0);
    bar->setFocusPolicy(Qt::NoFocus);
  }

  fContextMenu = new QMenu(this);
  fListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is empty here; BuildMenus fills it with the Actions and Tools trees.
  connect(fListBox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &pos) { fContextMenu->popup(fListBox->mapToGlobal(pos)); });

  auto *grid = new QGridLayout;
  grid->setSpacing(0);
  grid->addWidget(fHRuler, 0, 1);
  grid->addWidget(fVRuler, 1, 0);
  grid->addWidget(fListBox, 1, 1);
  grid->addWidget(fVScroll, 1, 2);
  grid->addWidget(fHScroll, 2, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);
  return grid;
}

void TfrmMain::BuildStatusBar() {
  auto *status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("Status"));
  setStatusBar(status);
  fStatusPanels = std::make_unique<TStatusPanels>(status, 5);
  fHistoryNote = new QLabel(status);
  fHistoryNote->setObjectName(QStringLiteral("HistoryNote"));
  // Ignored width lets a long note shrink inside the bar rather than widen the window.
  fHistoryNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  status->addWidget(fHistoryNote, 1);
  status->installEventFilter(this); // its tooltip shows the history's memory when asked for

  fDocumentStatus = new TDocumentStatus(status, fListBox);
}

void TfrmMain::BuildButtonPanel(QWidget *aPanel) {
  // The designed width, or wider when the platform's font needs it for the longest caption.
  int width = kButtonWidth;
  // One width for every button: the larger of 75 and the widest caption plus 8; a widest caption
  // of 90 pixels gives 98.
  for (int row = 0; row < CommandLayout::kPanelRows; ++row) {
    for (int column = 0; column < CommandLayout::kPanelColumns; ++column)
      width = std::max(
          width,
          aPanel->fontMetrics().horizontalAdvance(CommandLayout::PanelCaption(row, column)) + 8);
  }
  const int height = std::max(kButtonHeight, aPanel->fontMetrics().height() + 4);
  auto *grid = new QGridLayout(aPanel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(kButtonGap);
  grid->setVerticalSpacing(0);
  for (int row = 0; row < CommandLayout::kPanelRows; ++row) {
    for (int column = 0; column < CommandLayout::kPanelColumns; ++column) {
      const QString caption = CommandLayout::PanelCaption(row, column);
      auto *button = new QPushButton(caption, aPanel);
      button->setFixedSize(width, height);
      grid->addWidget(button, row, column);
      // Keyed "row,column", e.g. "2,1", the key PanelButton looks up.
      fPanelButtons.insert(QStringLiteral("%1,%2").arg(row).arg(column), button);
      // Inert captions get a button with no command and stay enabled; any other caption without a
      // command gets a disabled button.
      if (CommandLayout::IsInertButton(caption))
        continue;
      const TCommand *command = fCommands.ByButton(caption);
      if (command == nullptr) {
        button->setEnabled(false);
        continue;
      }
      connect(button, &QPushButton::clicked, this, [this, id = command->id] { Execute(id); });
    }
  }
}

// Menus.

QAction *TfrmMain::AddCommandItem(QMenu *aMenu, const QString &aPath, const QString &aPlace,
                                  const QString &aCaption) {
  // Each item is recorded under its full path, tree copies included; the place, not the path,
  // finds the command.
  QAction *action = aMenu->addAction(aCaption);
  fMenuActions.insert(aPath, action);
  const TCommand *command = fCommands.ByPlace(aPlace);
  if (command == nullptr) {
    action->setEnabled(false);
    return action;
  }
  // Shortcuts belong to main-menu places; a tree copy never carries one.
  for (const TMenuPlace &place : command->places) {
    // Only an item whose path is its place, that is one not reached through a tree copy, gets the
    // shortcut; the same key on several enabled actions would be ambiguous to Qt and trigger none
    // of them.
    if (place.path == aPlace && aPath == aPlace)
      action->setShortcut(place.shortcut);
  }
  // Check and radio items become checkable and start from the command's checked flag.
  if (command->kind != TItemKind::Plain) {
    action->setCheckable(true);
    action->setChecked(command->checked);
  }
  connect(action, &QAction::triggered, this, [this, id = command->id] { Execute(id); });
  return action;
}

void TfrmMain::FillMenu(QMenu *aMenu, const CommandLayout::TMenuNode &aNode, const QString &aPath,
                        const QString &aPlace) {
  // At most one group per menu level, made on its first radio item and parented to the menu; the
  // radio items of one menu then exclude each other.
  QActionGroup *radioGroup = nullptr;
  for (const CommandLayout::TMenuNode &child : aNode.children) {
    const QString path = JoinPath(aPath, child.caption);
    const QString place = JoinPath(aPlace, child.caption);
    if (child.caption == CommandLayout::kSeparator) {
      aMenu->addSeparator();
    } else if (child.tree == CommandLayout::kRecentFilesTree) {
      QMenu *recent = aMenu->addMenu(child.caption);
      FillMenu(recent, child, path, place);
      AttachRecentFilesMenu(*this, *recent);
    } else if (!child.tree.isEmpty()) {
      // Any other tree name takes the Tools tree. The place starts again from the tree's own
      // caption, so a command is found by the same place wherever the tree is copied, while each
      // copy keeps its own path.
      const CommandLayout::TMenuNode &tree = child.tree == QLatin1String("Actions")
                                                 ? CommandLayout::ActionsTree()
                                                 : CommandLayout::ToolsTree();
      FillMenu(aMenu->addMenu(child.caption), tree, path, tree.caption);
    } else if (!child.children.isEmpty()) {
      FillMenu(aMenu->addMenu(child.caption), child, path, place);
    } else {
      QAction *action = AddCommandItem(aMenu, path, place, child.caption);
      // ByPlace cannot be null here: AddCommandItem makes an action checkable only when it found a
      // command.
      if (action->isCheckable() && fCommands.ByPlace(place)->kind == TItemKind::Radio) {
        if (radioGroup == nullptr)
          radioGroup = new QActionGroup(aMenu);
        radioGroup->addAction(action);
      }
    }
  }
}

void TfrmMain::BuildMenus() {
  // For a top-level menu the path and the place are both its caption.
  for (const CommandLayout::TMenuNode &menu : CommandLayout::MainMenu())
    FillMenu(menuBar()->addMenu(menu.caption), menu, menu.caption, menu.caption);
  for (const CommandLayout::TMenuNode *tree :
       {&CommandLayout::ActionsTree(), &CommandLayout::ToolsTree()}) {
    // Context copies get paths under "Context/", so they do not overwrite the main menu's entries
    // in fMenuActions, while their places match the main menu's.
    FillMenu(fContextMenu->addMenu(tree->caption), *tree,
             QStringLiteral("Context/") + tree->caption, tree->caption);
  }
}

void TfrmMain::BuildExtraKeys() {
  // Each extra key of a command becomes a hidden action on the window, outside any menu, that runs
  // the command.
  for (const TCommand &command : fCommands.Rows()) {
    for (const QKeySequence &key : command.keys) {
      auto *action = new QAction(this);
      action->setShortcut(key);
      addAction(action);
      connect(action, &QAction::triggered, this, [this, id = command.id] { Execute(id); });
    }
  }
}

QAction *TfrmMain::MenuAction(const QString &aPath) const {
  // Null for a path no item was recorded under.
  return fMenuActions.value(aPath);
}

QPushButton *TfrmMain::PanelButton(int aRow, int aColumn) const {
  return fPanelButtons.value(QStringLiteral("%1,%2").arg(aRow).arg(aColumn));
}

// Keys.

void TfrmMain::InstallKeyTable() {
  // The window and every push button made so far: a key press on a focused button also goes
  // through the table.
  installEventFilter(this);
  for (QPushButton *button : findChildren<QPushButton *>())
    button->installEventFilter(this);
}

bool TfrmMain::eventFilter(QObject *aWatched, QEvent *aEvent) {
  // The tooltip is refreshed just before it is shown, so it gives the history's memory at that
  // moment; the event is not consumed, so the normal tooltip follows.
  if (aEvent->type() == QEvent::ToolTip && aWatched == statusBar())
    statusBar()->setToolTip(HistoryMemoryText());
  if (aEvent->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(aEvent);
    // The tab keys are tried before scrolling; a handled key is consumed.
    if (HandleTableKey(key->key(), key->modifiers()) ||
        ScrollByKey(*this, key->key(), key->modifiers()))
      return true;
  }
  return QMainWindow::eventFilter(aWatched, aEvent);
}

bool TfrmMain::HandleTableKey(int aKey, Qt::KeyboardModifiers aModifiers) {
  // Swallow consumes the key with no action. Tab switches run through Guarded, as they may throw;
  // moving and renaming run as commands, so they get Execute's reporting.
  switch (TabKeyAction(aKey, aModifiers)) {
  case TTabKey::None:
    return false;
  case TTabKey::Swallow:
    return true;
  case TTabKey::Previous:
    Guarded([this] { fTabs->PreviousTab(); });
    return true;
  case TTabKey::Next:
    Guarded([this] { fTabs->NextTab(); });
    return true;
  case TTabKey::MoveLeft:
    Execute(QStringLiteral("MoveTabLeft"));
    return true;
  case TTabKey::MoveRight:
    Execute(QStringLiteral("MoveTabRight"));
    return true;
  case TTabKey::Rename:
    Execute(QStringLiteral("RenameTab"));
    return true;
  case TTabKey::SourceMessage:
    ShowMessage(kSourceMessage);
    return true;
  }
  return false;
}

// Dispatch.

void TfrmMain::Guarded(const std::function<void()> &aStep) {
  // TError gives its own message and std::bad_alloc a fixed text; any other std::exception its
  // what() text. Exceptions of other types are not caught here.
  try {
    aStep();
  } catch (const TError &error) {
    ShowMessage(error.Message());
  } catch (const std::bad_alloc &) {
    ShowMessage(QStringLiteral("Out of memory."));
  } catch (const std::exception &error) {
    ShowMessage(QString::fromUtf8(error.what()));
  }
}

void TfrmMain::Execute(const QString &aId) {
  // An unknown id does nothing.
  if (const TCommand *command = fCommands.Find(aId))
    Execute(*command);
}

void TfrmMain::Execute(const TCommand &aCommand) {
  // CommandStarted is emitted even for a command without a handler.
  Q_EMIT CommandStarted(aCommand.id);
  if (!aCommand.handler) {
    ShowMessage(kNotYetImplemented);
    return;
  }
  // A command run by another (Repeat Last Action) notes its own frames; the outer one's
  // state comes back afterwards.
  const QString outerCommand = std::exchange(fRunningCommand, aCommand.id);
  // The replay step starts as the plain step of this command; RecordUndo uses it for the first
  // frame the command records.
  const std::optional<TReplayStep> outerReplay =
      std::exchange(fPendingReplay, CommandLine::PlainStep(aCommand.id));
  // The guard restores the outer state however the block is left, even by an exception Guarded
  // does not catch.
  const auto restore = qScopeGuard([&] {
    fRunningCommand = outerCommand;
    fPendingReplay = outerReplay;
  });
  Guarded([&] {
    // The id is stored before the handler runs, so a command that fails still becomes the one
    // Repeat Last Action runs.
    if (aCommand.repeat == TRepeatRule::Yes)
      fLastAction = aCommand.id;
    TCommandContext context(*this);
    aCommand.handler(context, aCommand);
  });
  // The budget report and HistoryShown follow every handled command, whether or not it failed.
  ReportHistoryBudget();
  Q_EMIT HistoryShown();
}

void TfrmMain::ReportHistoryBudget() {
  // With no tabs the current history counts 0 bytes.
  const qint64 current =
      fTabStates->Count() > 0 ? fTabStates->Current()->UndoStack().HistoryBytes() : 0;
  // A note is shown only when AfterCommand returns text; otherwise the previous note stays.
  const QString note = HistoryNotes::AfterCommand(fHistoryBudget->TakeDropped(),
                                                  HistoryNotes::StateOf(*fHistoryBudget, current),
                                                  fHistoryBudget->Limit());
  if (!note.isEmpty())
    ShowHistoryNote(note);
  HistoryLimit::ReturnFreedMemory();
}

void TfrmMain::SetHistoryBudget(qint64 aMegabytes) {
  HistoryLimit::SaveMegabytes(aMegabytes);
  // Saved first, then applied: 64 megabytes become 64 times kMegabyte bytes, with Settings as the
  // source.
  fHistoryLimit =
      THistoryLimit{aMegabytes * THistoryBudget::kMegabyte, THistoryLimitSource::Settings};
  fHistoryBudget->SetLimit(fHistoryLimit.Bytes);
}

QString TfrmMain::HistoryMemoryText() const {
  return HistoryNotes::Memory(*fTabStates, *fHistoryBudget, fHistoryLimit.Source);
}

void TfrmMain::ShowHistoryNote(const QString &aText) {
  fHistoryNote->setText(aText);
}

QString TfrmMain::HistoryNote() const {
  return fHistoryNote->text();
}

void TfrmMain::RepeatLastAction() {
  // Empty until a command whose repeat rule is Yes has started.
  if (fLastAction.isEmpty()) {
    ShowMessage(QStringLiteral("Cannot repeat action because no action is stored."));
    return;
  }
  Execute(fLastAction);
}

void TfrmMain::RunEngine(const QString &aLabel, const TEngineCall &aCall) {
  // MarkModified runs even when aCall throws, so the view is refreshed; RecordUndo is then
  // skipped, so no history frame is added, and the exception goes on to the caller.
  const auto modified = qScopeGuard([this] { MarkModified(); });
  const TRange range = GetSelectedRange();
  // This engine changes the view's own list in place.
  fEngine.SetStrings(&fListBox->Strings());
  aCall(fEngine, range);
  RecordUndo(aLabel);
}

void TfrmMain::RunEngineWhileBusy(const QString &aLabel, const TEngineCall &aCall) {
  const auto modified = qScopeGuard([this] { MarkModified(); });
  const TRange range = GetSelectedRange();
  // The copy shares its texts with the view's lines; the worker's changes detach from them.
  QStringList lines = Lines();
  // The worker's engine gets a copy of the window engine's line filter, or a default filter when
  // it has none.
  const TLineFilter filter = fEngine.LineFilter() ? *fEngine.LineFilter() : TLineFilter{};
  RunWhileBusy(this, [&lines, &range, &aCall, &filter] {
    TTTSEngine engine;
    engine.SetLineFilter(filter);
    engine.SetStrings(&lines);
    aCall(engine, range);
  });
  // The view gets the worker's lines only after RunWhileBusy returned; if it throws, the view
  // keeps its old lines.
  SetLines(std::move(lines));
  RecordUndo(aLabel);
}

void TfrmMain::ShowMessage(const QString &aText) {
  fQuestions->ShowMessage(aText);
}

// Steps shared by the commands.

const QStringList &TfrmMain::Lines() const {
  return fListBox->Strings();
}

void TfrmMain::SetLines(QStringList aLines) {
  fListBox->Strings() = std::move(aLines);
}

TRange TfrmMain::GetSelectedRange() {
  const qint32 count = qint32(Lines().size());
  const TStringSelectList::TSelectionBounds bounds = fListBox->SelectionWithin(count);
  // Without a mark the whole document: 12 lines give 0 to 11, and an empty one gives 0 to 0. The
  // range is kept for RecordUndo's replay step.
  fSelectedRange =
      bounds.First < 0 ? TRange{0, count > 0 ? count - 1 : 0} : TRange{bounds.First, bounds.Last};
  return fSelectedRange;
}

void TfrmMain::RecordUndo(const QString &aLabel) {
  TTabState &state = *fTabStates->Current();
  TFrameNote note{.command = fRunningCommand, .label = aLabel};
  if (fPendingReplay) {
    // Exchange clears the pending step, so only the command's first frame carries a replay; later
    // frames of the same command get none.
    note.replay = std::exchange(fPendingReplay, std::nullopt);
    note.replay->first = fSelectedRange.First;
    note.replay->last = fSelectedRange.Last;
  }
  // The frame is taken from the view's lines as they are after the command.
  state.AddUndo(Lines());
  state.SetNote(note);
  // Lines that came back after a round trip now share the history's texts: so does the view,
  // and the engine lets go of the copies it made.
  SetLines(state.Lines());
  fEngine.ReleaseScratch();
}

bool TfrmMain::Modified() const {
  // False while the states do not exist yet, during construction, and when there are no tabs.
  return fTabStates != nullptr && fTabStates->Count() > 0 && fTabStates->Current()->Modified();
}

void TfrmMain::MarkModified() {
  RefreshView();
  ShowDocumentState(*this);
}

void TfrmMain::MarkUnmodified() {
  // Marked saved before the refresh, so the title and tab marker show it unmodified.
  fTabStates->Current()->MarkSaved();
  RefreshView();
  ShowDocumentState(*this);
}

void TfrmMain::closeEvent(QCloseEvent *aEvent) {
  // The close goes ahead only when every modified document was saved or discarded.
  if (MayCloseWindow(*this))
    aEvent->accept();
  else
    aEvent->ignore();
}

void TfrmMain::RefreshView() {
  fViewSync->UpdateScrollBars();
  // The file panel changes only when there is a current tab.
  if (fTabStates != nullptr && fTabStates->Count() > 0)
    fDocumentStatus->ShowFile(fTabStates->Current()->File());
}

void TfrmMain::OpenFiles(const QStringList &aFileNames) {
  // Errors from opening are shown as messages instead of leaving this call.
  Guarded([&] { OpenFilesInTabs(*this, aFileNames); });
}

void TfrmMain::ShowCurrentLines() {
  // The view takes the current tab's lines, then the scroll bars, panels, title and markers
  // follow.
  SetLines(fTabStates->Current()->Lines());
  RefreshView();
  ShowDocumentState(*this);
  Q_EMIT HistoryShown();
}

void TfrmMain::MarkAllLines() {
  fListBox->SelectAll();
}

void TfrmMain::UnmarkAllLines() {
  fListBox->ClearSelection();
  // An explicit repaint, so the cleared marks disappear at once.
  fListBox->update();
}

// About.

QString TfrmMain::BuildArchitecture() {
  // With 8-byte pointers this gives the architecture name followed by " (64-bit)".
  return QSysInfo::buildCpuArchitecture() + QStringLiteral(" (%1-bit)").arg(QT_POINTER_SIZE * 8);
}

QStringList TfrmMain::AboutNotes() {
  return {QStringLiteral("Application Version      : 0.09"),
          QStringLiteral("Application Architecture : ") + BuildArchitecture(),
          QStringLiteral("TTSEngine Version        : 0.01")};
}

void TfrmMain::About() {
  fQuestions->ShowAbout(QStringLiteral("Strandmill"), AboutNotes());
}
