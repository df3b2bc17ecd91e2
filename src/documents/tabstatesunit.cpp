// SPDX-License-Identifier: MIT
#include "documents/tabstatesunit.h"

#include "common/error.h"

#include <system_error>

namespace {

TError ArgumentOutOfRange() {
  return TError(QStringLiteral("Argument out of range"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TUndoStack

TUndoStack::TUndoStack() {
  Reset();
}

IUndoStackPtr TUndoStack::Create() {
  return std::make_shared<TUndoStack>();
}

QStringList TUndoStack::CurrentFrame() const {
  return fFrames.at(fFramePointer);
}

qint32 TUndoStack::FrameCount() const {
  return qint32(fFrames.size());
}

qint32 TUndoStack::CurrentFrameIndex() const {
  return fFramePointer;
}

IUndoStackPtr TUndoStack::Clone() const {
  auto clone = std::make_shared<TUndoStack>();
  clone->ClearFrames();
  for (const QStringList &frame : fFrames)
    clone->Add(frame);
  clone->fFramePointer = fFramePointer;
  return clone;
}

void TUndoStack::Add(const QStringList &aStrings) {
  TruncateRedoStack();
  // The frame shares the texts (and, until either side changes, the array) of aStrings.
  fFrames.append(aStrings);
  fFramePointer = qint32(fFrames.size() - 1);
}

void TUndoStack::Undo() {
  if (fFramePointer > 0)
    --fFramePointer;
}

void TUndoStack::Redo() {
  if (fFramePointer < fFrames.size() - 1)
    ++fFramePointer;
}

void TUndoStack::Reset() {
  ClearFrames();
  Add(QStringList());
}

void TUndoStack::TruncateUndoStack() {
  fFrames.remove(0, fFramePointer);
  fFramePointer = 0;
}

void TUndoStack::TruncateRedoStack() {
  const qsizetype first = qsizetype(fFramePointer) + 1;
  if (first < fFrames.size())
    fFrames.remove(first, fFrames.size() - first);
}

QStringList TUndoStack::Frame(qint32 aIndex) const {
  if (aIndex < 0 || aIndex >= fFrames.size())
    throw TError::indexOutOfBounds(aIndex);
  return fFrames.at(aIndex);
}

void TUndoStack::ClearFrames() {
  fFrames.clear();
  fFramePointer = -1;
}

// ---------------------------------------------------------------------------------------------
// TTabState

TTabState::TTabState(const QString &aTabName)
    : fUndoStack(TUndoStack::Create()), fTabName(aTabName) {}

std::unique_ptr<TTabState> TTabState::Clone(const QString &aNewTabName) const {
  auto clone = std::make_unique<TTabState>(aNewTabName);
  clone->fUndoStack = fUndoStack->Clone();
  return clone;
}

TTabState &TTabState::CopyFrom(const TTabState &aOldState, const QString &aNewTabName) {
  fUndoStack = aOldState.fUndoStack->Clone();
  fTabIndex = aOldState.fTabIndex;
  fTabName = aNewTabName;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// TTabStates

TTabStates::TTabStates(const QString &aTabName) {
  Add(aTabName);
  fTabStatePointer = 0;
}

TTabStates::~TTabStates() {
  for (qint32 i = Count() - 1; i >= 0; --i)
    Remove(i);
}

TTabState *TTabStates::Add(const QString &aTabName) {
  auto state = std::make_unique<TTabState>(aTabName);
  state->SetTabIndex(Count());
  fTabStateList.push_back(std::move(state));
  return fTabStateList.back().get();
}

qint32 TTabStates::Remove(qint32 aIndex) {
  CheckIndex(aIndex, "DestroyTab");
  std::unique_ptr<TTabState> removed = std::move(fTabStateList[size_t(aIndex)]);
  fTabStateList.erase(fTabStateList.begin() + aIndex);
  if (fTabStatePointer > Count() - 1)
    fTabStatePointer = Count() - 1;
  Dispose(std::move(removed));
  return fTabStatePointer;
}

void TTabStates::Dispose(std::unique_ptr<TTabState> aState) {
  std::erase_if(fDisposals, [](const std::future<void> &f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  try {
    fDisposals.push_back(
        std::async(std::launch::async, [state = std::move(aState)]() mutable { state.reset(); }));
  } catch (const std::system_error &) {
    // No thread to be had: the state has been freed here instead.
  }
}

TTabState *TTabStates::Use(const TTabState *aTabState) {
  const qint32 index = IndexOf(aTabState);
  if (index < 0)
    throw TError(QStringLiteral("State not found."));
  fTabStatePointer = index;
  return fTabStateList[size_t(index)].get();
}

TTabState *TTabStates::Use(const QString &aTabName) {
  for (qint32 i = 0; i < Count(); ++i)
    if (fTabStateList[size_t(i)]->TabName() == aTabName) {
      fTabStatePointer = i;
      return Current();
    }
  return nullptr;
}

TTabState *TTabStates::Use(qint32 aIndex) {
  if (aIndex < 0 || aIndex >= Count())
    throw ArgumentOutOfRange();
  fTabStatePointer = aIndex;
  return Current();
}

TTabState *TTabStates::ByTabIndex(qint32 aTabIndex) const {
  for (const auto &state : fTabStateList)
    if (state->TabIndex() == aTabIndex)
      return state.get();
  return nullptr;
}

TTabState *TTabStates::ByTabName(const QString &aTabName) const {
  for (const auto &state : fTabStateList)
    if (state->TabName() == aTabName)
      return state.get();
  return nullptr;
}

qint32 TTabStates::IndexOf(const TTabState *aTabState) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (fTabStateList[size_t(i)].get() == aTabState)
      return i;
  return -1;
}

TTabState *TTabStates::Current() const {
  if (fTabStatePointer < 0 || fTabStatePointer >= Count())
    throw ArgumentOutOfRange();
  return fTabStateList[size_t(fTabStatePointer)].get();
}

TTabState *TTabStates::Items(qint32 aIndex) const {
  CheckIndex(aIndex, "GetItem");
  return fTabStateList[size_t(aIndex)].get();
}

std::unique_ptr<TTabState> TTabStates::SetItems(qint32 aIndex, std::unique_ptr<TTabState> aValue) {
  CheckIndex(aIndex, "SetItem");
  if (!aValue)
    throw ArgumentOutOfRange();
  std::swap(fTabStateList[size_t(aIndex)], aValue);
  return aValue;
}

void TTabStates::CheckIndex(qint32 aIndex, const char *aWhere) const {
  if (aIndex < 0 || aIndex >= Count())
    throw TError(QStringLiteral("Index (%1) must be between (0) and (%2) in TTabState.%3().")
                     .arg(aIndex)
                     .arg(Count() - 1)
                     .arg(QLatin1String(aWhere)));
}
