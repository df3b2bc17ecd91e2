// SPDX-License-Identifier: MIT
#include "mainwindow/tabcontroller.h"

#include "common/error.h"
#include "documents/tabstatesunit.h"
#include "mainwindow/questions.h"

#include <QSignalBlocker>
#include <QTabBar>

// The keypad flag is dropped first, so keypad keys act like the main ones. For example,
// Ctrl+PageUp gives Previous, plain PageUp gives None, plain Left gives Swallow and Ctrl+Left
// gives MoveLeft.
TTabKey TabKeyAction(int aKey, Qt::KeyboardModifiers aModifiers) {
  const Qt::KeyboardModifiers mods = aModifiers & ~Qt::KeypadModifier;
  const bool ctrl = mods.testFlag(Qt::ControlModifier);
  switch (aKey) {
  case Qt::Key_PageUp:
    return ctrl ? TTabKey::Previous : TTabKey::None;
  case Qt::Key_PageDown:
    return ctrl ? TTabKey::Next : TTabKey::None;
  case Qt::Key_Tab:
    if (mods == Qt::NoModifier)
      return TTabKey::Next;
    // Shift+Tab gives Previous; any other combination, such as Ctrl+Tab, is swallowed.
    return mods == Qt::ShiftModifier ? TTabKey::Previous : TTabKey::Swallow;
  case Qt::Key_Backtab:
    // Qt sends Key_Backtab for Shift+Tab, so only plain Shift counts here.
    return mods == Qt::ShiftModifier ? TTabKey::Previous : TTabKey::Swallow;
  case Qt::Key_Left:
    return ctrl ? TTabKey::MoveLeft : TTabKey::Swallow;
  case Qt::Key_Right:
    return ctrl ? TTabKey::MoveRight : TTabKey::Swallow;
  case Qt::Key_Up:
  case Qt::Key_Down:
    return TTabKey::Swallow;
  case Qt::Key_F2:
    return TTabKey::Rename;
  case Qt::Key_F3:
    return TTabKey::SourceMessage;
  default:
    return TTabKey::None;
  }
}

TTabController::TTabController(QTabBar &aTabBar, std::function<void()> aShowCurrent)
    : fTabBar(aTabBar), fShowCurrent(std::move(aShowCurrent)) {}

// The controller keeps only a raw pointer to the states it creates while the caller owns them.
// They must outlive every later call here, and each call replaces the pointer and uses up one tab
// name.
std::unique_ptr<TTabStates> TTabController::CreateStates(std::shared_ptr<THistoryBudget> aBudget) {
  auto states = std::make_unique<TTabStates>(NextTabName(), std::move(aBudget));
  fStatesPtr = states.get();
  return states;
}

TTabStates &TTabController::States() const {
  // Any use before CreateStates throws here.
  if (fStatesPtr == nullptr)
    throw TError(QStringLiteral("State not found."));
  return *fStatesPtr;
}

QString TTabController::NextTabName() {
  // The counter only grows, so names are never reused after tabs close; the third call gives "Tab
  // 3".
  ++fTabCounter;
  return QStringLiteral("Tab %1").arg(fTabCounter);
}

// Adding the first tab makes it current on the bar by itself, so SelectPosition may return at
// once; fShowCurrent is therefore called explicitly before it.
void TTabController::AddFirstTab() {
  TTabState *state = States().Current();
  AppendTab(state);
  fShowCurrent();
  SelectPosition(state->TabIndex());
}

int TTabController::SelectedPosition() const {
  return fTabBar.currentIndex();
}

QString TTabController::TabText(int aPosition) const {
  // This undoes SetTabText's doubling, so "A && B" on the bar reads back as "A & B".
  return fTabBar.tabText(aPosition).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void TTabController::SetTabText(int aPosition, const QString &aName) {
  // The bar reads '&' as an access key; a name shows as it is.
  QString text = aName;
  // For example, "R&D" is stored on the bar as "R&&D".
  fTabBar.setTabText(aPosition, text.replace(u'&', QStringLiteral("&&")));
}

void TTabController::AppendTab(TTabState *aState) {
  // Signals are blocked so that a change of current tab during addTab is not announced before the
  // state has its index.
  const QSignalBlocker blocker(&fTabBar);
  const int position = fTabBar.addTab(QString());
  SetTabText(position, aState->TabName());
  // ByTabIndex finds states by this stored position, so it must match the bar.
  aState->SetTabIndex(position);
}

void TTabController::SelectPosition(int aPosition) {
  // Selecting the tab that is already current does nothing, so the view is not redisplayed.
  if (fTabBar.currentIndex() == aPosition)
    return;
  {
    // The bar's change signal is blocked; TabSetMainChange below makes the state switch exactly
    // once.
    const QSignalBlocker blocker(&fTabBar);
    fTabBar.setCurrentIndex(aPosition);
  }
  TabSetMainChange(aPosition);
}

void TTabController::SelectTab(TTabState *aState) {
  // The state becomes current in TTabStates first, and only then is the view redrawn.
  States().Use(aState);
  fShowCurrent();
}

void TTabController::ShowTab(const TTabState &aState) {
  SelectPosition(aState.TabIndex());
}

void TTabController::TabSetMainChange(int aPosition) {
  SelectTab(States().ByTabIndex(aPosition));
}

TTabState *TTabController::NewTab() {
  // The new state is made current before its tab exists. SelectPosition then switches to it again,
  // unless that position is already selected.
  TTabState *state = States().Add(NextTabName());
  States().Use(state);
  AppendTab(state);
  SelectPosition(state->TabIndex());
  fShowCurrent();
  return state;
}

TTabState *TTabController::NewDocumentTab() {
  TTabState *state = States().Add(NextTabName());
  // Count() - 1 picks the last state in the list, which is the new one only when Add appends at
  // the end.
  States().Use(States().Count() - 1);
  AppendTab(state);
  SelectPosition(state->TabIndex());
  fShowCurrent();
  return state;
}

void TTabController::CloseCurrentTab() {
  // The last tab is never removed; it is reset and renamed instead. Closing a sole "Tab 4" leaves
  // an empty "Tab 5" at position 0.
  if (fTabBar.count() < 2) {
    TTabState *state = States().Current();
    state->Reset();
    state->SetTabName(NextTabName());
    state->SetTabIndex(0);
    fShowCurrent();
    SetTabText(SelectedPosition(), state->TabName());
    return;
  }
  const int position = SelectedPosition();
  TTabState *state = States().ByTabIndex(position);
  if (state == nullptr)
    throw TError(QStringLiteral("State not found."));
  // Later states move down one position to match the bar after removeTab. Closing position 1 of 4
  // moves states at 2 and 3 to 1 and 2.
  for (int i = position + 1; i < fTabBar.count(); ++i) {
    if (TTabState *moved = States().ByTabIndex(i))
      moved->SetTabIndex(i - 1);
  }
  // The list index differs from the tab position, so it is taken here, before anything is removed.
  const qint32 index = States().IndexOf(state);
  {
    // The bar picks a new current tab as it removes one; blocking keeps that from selecting a
    // state while the closed one is still listed.
    const QSignalBlocker blocker(&fTabBar);
    fTabBar.removeTab(position);
  }
  States().Remove(index);
  // The bar has already moved to a neighbouring tab, and that tab's state is made current here.
  SelectTab(States().ByTabIndex(SelectedPosition()));
}

QString TTabController::CloneName(const QString &aOldName, qint32 aCounter) {
  static const QString marker = QStringLiteral(" - Copy (");
  // A previous " - Copy (n)" and everything after it is cut off so copies of copies don't stack.
  // "Notes - Copy (3)" with counter 5 gives "Notes - Copy (5)".
  const qsizetype at = aOldName.indexOf(marker);
  const QString base = at < 0 ? aOldName : aOldName.left(at);
  return base + marker + QString::number(aCounter) + u')';
}

void TTabController::CloneTab() {
  const TTabState *old = States().Current();
  TTabState *state = States().Add(NextTabName());
  // NextTabName has already raised fTabCounter, so the copy is numbered with the new count; a
  // counter of 4 gives "(5)".
  state->CopyFrom(*old, CloneName(old->TabName(), fTabCounter));
  AppendTab(state);
  // There is no explicit Use here: SelectPosition makes the clone current through TabSetMainChange
  // when the position changes.
  SelectPosition(state->TabIndex());
}

void TTabController::ClearTab() {
  TTabState *state = States().ByTabIndex(SelectedPosition());
  if (state == nullptr)
    throw TError(QStringLiteral("State not found."));
  state->Reset();
  fShowCurrent();
}

void TTabController::RenameTab(IQuestions &aQuestions) {
  const int position = SelectedPosition();
  TTabState *state = States().ByTabIndex(position);
  if (state == nullptr)
    throw TError(QStringLiteral("State not found."));
  const QString old = state->TabName();
  const std::optional<QString> answer = aQuestions.InputBox(
      QStringLiteral("Rename Tab"),
      QStringLiteral("Please enter the new name for tab (") + old + QStringLiteral("):"), old);
  // Cancel leaves the name unchanged, while an accepted empty name is applied as it is.
  if (!answer)
    return;
  RenameSelectedTab(*answer);
}

void TTabController::RenameSelectedTab(const QString &aName) {
  const int position = SelectedPosition();
  TTabState *state = States().ByTabIndex(position);
  if (state == nullptr)
    throw TError(QStringLiteral("State not found."));
  // The state's name and the bar's text are changed together, so TabText and TabName keep
  // agreeing.
  state->SetTabName(aName);
  SetTabText(position, aName);
}

void TTabController::MoveTabLeft() {
  const int position = SelectedPosition();
  if (position > 0)
    SwapTabs(position - 1);
}

void TTabController::MoveTabRight() {
  const int position = SelectedPosition();
  if (position < fTabBar.count() - 1)
    SwapTabs(position + 1);
}

// Only the states' indexes and the bar texts are exchanged; the bar's tabs stay where they are.
// The texts are copied raw, already escaped, so they are not escaped twice.
// SelectPosition(aTarget) then selects the same state at its new place.
void TTabController::SwapTabs(int aTarget) {
  const int position = SelectedPosition();
  TTabState *a = States().ByTabIndex(position);
  TTabState *b = States().ByTabIndex(aTarget);
  if (a == nullptr || b == nullptr)
    throw TError(QStringLiteral("State not found."));
  a->SetTabIndex(aTarget);
  b->SetTabIndex(position);
  const QString text = fTabBar.tabText(position);
  fTabBar.setTabText(position, fTabBar.tabText(aTarget));
  fTabBar.setTabText(aTarget, text);
  SelectPosition(aTarget);
}

void TTabController::PreviousTab() {
  const int position = SelectedPosition();
  // There is no wrap-around: nothing happens at the first tab.
  if (position <= 0)
    return;
  SelectPosition(position - 1);
  SelectTab(States().ByTabIndex(SelectedPosition()));
}

void TTabController::NextTab() {
  const int position = SelectedPosition();
  // There is no wrap-around: nothing happens at the last tab.
  if (position >= fTabBar.count() - 1)
    return;
  SelectPosition(position + 1);
  SelectTab(States().ByTabIndex(SelectedPosition()));
}
