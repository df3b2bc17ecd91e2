// SPDX-License-Identifier: MIT
#include "documents/tabstatesunit.h"

#include "common/error.h"
#include "documents/historybudget.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace {

TError ArgumentOutOfRange() {
  return TError(QStringLiteral("Argument out of range"));
}

/// The frames a frame is counted and shared against: the one before it, then the one before
/// that (null where there is none).
using TEarlierFrames = std::array<const QStringList *, 2>;

TEarlierFrames EarlierFrames(const QList<QStringList> &aFrames, qint32 aIndex) {
  // These are addresses into aFrames, valid only until that list changes. Frame 0 gets two nulls
  // and frame 1 gets one.
  return {aIndex >= 1 ? &aFrames.at(aIndex - 1) : nullptr,
          aIndex >= 2 ? &aFrames.at(aIndex - 2) : nullptr};
}

/// The heap a block of aPayload bytes takes: Qt's array header, the payload and the
/// allocator's own word, rounded up to the allocator's 16-byte granule.
qint64 Allocation(qint64 aPayload) {
  const qint64 raw = qint64(sizeof(QArrayData)) + aPayload + qint64(sizeof(void *));
  // This rounds up to a multiple of 16: for example, a raw size of 33 becomes (33 + 15) / 16 * 16
  // = 48.
  return (raw + 15) / 16 * 16;
}

qint64 TextBytes(const QString &aLine) {
  // Static texts (literals, the empty string) have no heap block: capacity 0.
  const qint64 capacity = aLine.capacity();
  // The count uses capacity rather than size, so reserved slack is charged, and + 1 covers the
  // terminating null character.
  return capacity > 0 ? Allocation((capacity + 1) * qint64(sizeof(char16_t))) : 0;
}

qint64 ArrayBytes(const QStringList &aFrame) {
  const qint64 capacity = aFrame.capacity();
  return capacity > 0 ? Allocation(capacity * qint64(sizeof(QString))) : 0;
}

/// Whether line aIndex of a frame of aCount lines holds the very text of the line at the same
/// index of aEarlier, counted from the start or from the end (a command that inserted or removed
/// lines shifts the lines after them).
bool SharesText(const QString &aLine, qsizetype aIndex, qsizetype aCount,
                const QStringList &aEarlier) {
  const qsizetype earlierCount = aEarlier.size();
  // Sharing means the same text block, compared by address. Equal texts held in separate blocks
  // count as separate.
  if (aIndex < earlierCount && aEarlier.at(aIndex).constData() == aLine.constData())
    return true;
  // This handles lines counted from the end. With 10 earlier lines and 12 now, index 11 maps to
  // earlier index 9. When the counts are equal, fromEnd equals aIndex, which was already checked
  // above.
  const qsizetype fromEnd = aIndex + earlierCount - aCount;
  return fromEnd != aIndex && fromEnd >= 0 && fromEnd < earlierCount &&
         aEarlier.at(fromEnd).constData() == aLine.constData();
}

/// What aFrame adds beyond aEarlier: its array, unless that is the array of the frame before
/// it, and each text that no earlier frame shares.
qint64 CountFrameBytes(const QStringList &aFrame, const TEarlierFrames &aEarlier) {
  const qsizetype count = aFrame.size();
  // The array is free only when it is the very block of the previous frame and that frame has the
  // same length.
  qint64 bytes = aEarlier[0] != nullptr && aEarlier[0]->constData() == aFrame.constData() &&
                         aEarlier[0]->size() == count
                     ? 0
                     : ArrayBytes(aFrame);
  for (qsizetype i = 0; i < count; ++i) {
    const QString &line = aFrame.at(i);
    // A line costs nothing when either of the two earlier frames shares its text.
    const bool shared = std::any_of(aEarlier.begin(), aEarlier.end(), [&](const QStringList *e) {
      return e != nullptr && SharesText(line, i, count, *e);
    });
    if (!shared)
      bytes += TextBytes(line);
  }
  return bytes;
}

/// Gives each line of aFrame that has the length and content of the line at the same index of
/// an earlier frame, but not its text, that frame's text. aFrame detaches only when a line is
/// replaced.
void ShareReturningTexts(QStringList &aFrame, const TEarlierFrames &aEarlier) {
  const qsizetype count = aFrame.size();
  for (qsizetype i = 0; i < count; ++i) {
    // Reading through a const view keeps the loop from detaching aFrame; only the assignment below
    // does that.
    const QString &line = std::as_const(aFrame).at(i);
    for (const QStringList *earlier : aEarlier) {
      if (earlier == nullptr || i >= earlier->size())
        continue;
      const QString &old = earlier->at(i);
      if (old.constData() == line.constData())
        break;
      // The sizes are compared first as a cheap test before the full content comparison.
      if (old.size() == line.size() && old == line) {
        aFrame[i] = old;
        break;
      }
    }
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TUndoStack

TUndoStack::TUndoStack(std::shared_ptr<THistoryBudget> aBudget) : fBudget(std::move(aBudget)) {
  // The stack is attached with 0 bytes before Reset, so the first frame's charge and any later
  // ones go through the budget.
  if (fBudget)
    fBudget->Attach(this, 0);
  Reset();
}

TUndoStack::~TUndoStack() {
  if (fBudget)
    fBudget->Detach(this);
}

IUndoStackPtr TUndoStack::Create(std::shared_ptr<THistoryBudget> aBudget) {
  return std::make_shared<TUndoStack>(std::move(aBudget));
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
  // Built unattached so that no frame is dropped half-way; the frames share their texts and
  // arrays with this stack's, but the clone is charged in full, since either may outlive the
  // other.
  auto clone = std::make_shared<TUndoStack>();
  // The frame that the constructor's Reset made here is replaced by the source's data. The clone
  // is still unattached at this point, so no budget sees that swap.
  clone->fFrames = fFrames;
  clone->fFrameBytes = fFrameBytes;
  clone->fBytes = fBytes;
  clone->fFramePointer = fFramePointer;
  clone->fFrameInfo = fFrameInfo;
  clone->fNextSerial = fNextSerial;
  clone->fSavedSerial = fSavedSerial;
  if (fBudget) {
    clone->fBudget = fBudget;
    fBudget->Attach(clone.get(), clone->fBytes);
    // This may drop frames from any attached stack, the clone and this stack included.
    fBudget->MakeRoom();
  }
  return clone;
}

void TUndoStack::Add(const QStringList &aStrings) {
  // The redo part goes first, so that the new frame directly follows the current one.
  TruncateRedoStack();
  // The frame shares the texts (and, until either side changes, the array) of aStrings.
  fFrames.append(aStrings);
  // Serials only grow, so a saved serial never matches a later frame. After ClearFrames the
  // pointer is -1, and the new frame gets an empty file.
  fFrameInfo.append(
      TFrameInfo{.serial = fNextSerial++,
                 .file = fFramePointer >= 0 ? fFrameInfo.at(fFramePointer).file : TFrameFile()});
  // The placeholder of 0 makes Recount return the frame's full count as the change to charge.
  fFrameBytes.append(0);
  fFramePointer = qint32(fFrames.size() - 1);
  // Returning texts are shared before counting, so they are counted as shared.
  ShareReturningTexts(fFrames.last(), EarlierFrames(fFrames, fFramePointer));
  Charge(Recount(fFramePointer, fFramePointer));
  // MakeRoom may drop this stack's oldest frames, which moves fFramePointer down.
  if (fBudget)
    fBudget->MakeRoom();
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
  // ClearFrames leaves no frame and a pointer of -1; the Add that follows restores the invariants.
  ClearFrames();
  Add(QStringList());
  MarkCurrentSaved();
}

void TUndoStack::TruncateUndoStack() {
  // Nothing is removed when the pointer is 0. The recount is needed because the new frame 0 has no
  // earlier frame and is charged in full, and frame 1 loses its second earlier frame. For example,
  // with the pointer at 3, frames 0–2 go and the old frame 3 becomes frame 0.
  const qint64 removed = RemoveFrames(0, fFramePointer - 1);
  fFramePointer = 0;
  Charge(removed + Recount(0, 1));
}

void TUndoStack::TruncateRedoStack() {
  // At the last frame the range is empty and nothing changes. If the saved frame is removed, the
  // saved serial stays but no longer matches any frame.
  Charge(RemoveFrames(fFramePointer + 1, FrameCount() - 1));
}

QStringList TUndoStack::Frame(qint32 aIndex) const {
  if (aIndex < 0 || aIndex >= fFrames.size())
    throw TError::IndexOutOfBounds(aIndex);
  return fFrames.at(aIndex);
}

TFrameFile TUndoStack::CurrentFile() const {
  return fFrameInfo.at(fFramePointer).file;
}

void TUndoStack::SetCurrentFile(const TFrameFile &aFile) {
  fFrameInfo[fFramePointer].file = aFile;
}

void TUndoStack::MarkCurrentSaved() {
  fSavedSerial = fFrameInfo.at(fFramePointer).serial;
}

bool TUndoStack::CurrentIsSaved() const {
  return fFrameInfo.at(fFramePointer).serial == fSavedSerial;
}

void TUndoStack::ForgetFiles() {
  for (TFrameInfo &info : fFrameInfo)
    info.file = TFrameFile();
}

void TUndoStack::ForgetCurrentFileName() {
  // Serials start at 1, so 0 matches no frame.
  if (CurrentIsSaved())
    fSavedSerial = 0;
  fFrameInfo[fFramePointer].file.fileName.clear();
}

TFrameFile TUndoStack::FrameFile(qint32 aIndex) const {
  if (aIndex < 0 || aIndex >= fFrameInfo.size())
    throw TError::IndexOutOfBounds(aIndex);
  return fFrameInfo.at(aIndex).file;
}

qint32 TUndoStack::SavedFrameIndex() const {
  // The search uses the serial because frame indices shift when old frames are dropped.
  for (qint32 i = 0; i < fFrameInfo.size(); ++i) {
    if (fFrameInfo.at(i).serial == fSavedSerial)
      return i;
  }
  return -1;
}

TFrameNote TUndoStack::FrameNote(qint32 aIndex) const {
  if (aIndex < 0 || aIndex >= fFrameInfo.size())
    throw TError::IndexOutOfBounds(aIndex);
  return fFrameInfo.at(aIndex).note;
}

void TUndoStack::SetCurrentNote(const TFrameNote &aNote) {
  fFrameInfo[fFramePointer].note = aNote;
}

qint64 TUndoStack::FrameBytes(qint32 aIndex) const {
  if (aIndex < 0 || aIndex >= fFrameBytes.size())
    throw TError::IndexOutOfBounds(aIndex);
  return fFrameBytes.at(aIndex);
}

void TUndoStack::ClearFrames() {
  // This leaves no frames and a pointer of -1, which is allowed only until the next Add, as Reset
  // does.
  Charge(RemoveFrames(0, FrameCount() - 1));
  fFramePointer = -1;
}

qint64 TUndoStack::CountFrame(qint32 aIndex) const {
  return CountFrameBytes(fFrames.at(aIndex), EarlierFrames(fFrames, aIndex));
}

qint64 TUndoStack::Recount(qint32 aFirst, qint32 aLast) {
  qint64 delta = 0;
  // The range is clamped, so Recount(0, 1) on a single frame recounts only frame 0.
  for (qint32 i = std::max(aFirst, 0); i <= std::min(aLast, FrameCount() - 1); ++i) {
    const qint64 bytes = CountFrame(i);
    delta += bytes - fFrameBytes.at(i);
    fFrameBytes[i] = bytes;
  }
  return delta;
}

void TUndoStack::Charge(qint64 aDelta) {
  if (aDelta == 0)
    return;
  if (fBudget)
    fBudget->Charge(this, aDelta);
  else
    fBytes += aDelta;
}

qint64 TUndoStack::RemoveFrames(qint32 aFirst, qint32 aLast) {
  if (aFirst > aLast)
    return 0;
  qint64 removed = 0;
  for (qint32 i = aFirst; i <= aLast; ++i)
    removed += fFrameBytes.at(i);
  fFrames.remove(aFirst, aLast - aFirst + 1);
  fFrameInfo.remove(aFirst, aLast - aFirst + 1);
  fFrameBytes.remove(aFirst, aLast - aFirst + 1);
  // The change is negative so that callers can add it like any other charge.
  return -removed;
}

qint64 TUndoStack::DropOldestUndoFrame() {
  const qint64 removed = RemoveFrames(0, 0);
  // HasUndoFrame ensured the pointer was above 0, so it stays valid while following its frame.
  --fFramePointer;
  return removed + Recount(0, 1);
}

qint64 TUndoStack::DropFarthestRedoFrame() {
  // HasRedoFrame ensured the pointer is before the last frame, so removing the last frame leaves
  // the pointer in place.
  return RemoveFrames(FrameCount() - 1, FrameCount() - 1);
}

// ---------------------------------------------------------------------------------------------
// TTabState

TTabState::TTabState(const QString &aTabName, std::shared_ptr<THistoryBudget> aBudget)
    : fUndoStack(TUndoStack::Create(std::move(aBudget))), fTabName(aTabName) {}

std::unique_ptr<TTabState> TTabState::Clone(const QString &aNewTabName) const {
  auto clone = std::make_unique<TTabState>(aNewTabName);
  // The constructor's unattached stack is replaced by a clone attached to this state's budget, if
  // there is one.
  clone->fUndoStack = fUndoStack->Clone();
  clone->fUndoStack->ForgetFiles();
  return clone;
}

TTabState &TTabState::CopyFrom(const TTabState &aOldState, const QString &aNewTabName) {
  // The old history is freed and detached when its last holder lets go.
  fUndoStack = aOldState.fUndoStack->Clone();
  fUndoStack->ForgetFiles();
  fTabIndex = aOldState.fTabIndex;
  fTabName = aNewTabName;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// TTabStates

TTabStates::TTabStates(const QString &aTabName, std::shared_ptr<THistoryBudget> aBudget)
    : fBudget(std::move(aBudget)) {
  // Add does not move the pointer, so it is set to 0 here.
  Add(aTabName);
  fTabStatePointer = 0;
}

TTabStates::~TTabStates() {
  // Removing from the end keeps the remaining indices valid. Afterwards, destroying fDisposals
  // waits for each std::async task.
  for (qint32 i = Count() - 1; i >= 0; --i)
    Remove(i);
}

TTabState *TTabStates::Add(const QString &aTabName) {
  auto state = std::make_unique<TTabState>(aTabName, fBudget);
  state->SetTabIndex(Count());
  fTabStateList.push_back(std::move(state));
  return fTabStateList.back().get();
}

qint32 TTabStates::Remove(qint32 aIndex) {
  CheckIndex(aIndex, "DestroyTab");
  // The state is moved out before the erase, so it survives until Dispose.
  std::unique_ptr<TTabState> removed = std::move(fTabStateList[size_t(aIndex)]);
  fTabStateList.erase(fTabStateList.begin() + aIndex);
  if (fTabStatePointer > Count() - 1)
    fTabStatePointer = Count() - 1;
  Dispose(std::move(removed));
  return fTabStatePointer;
}

void TTabStates::Dispose(std::unique_ptr<TTabState> aState) {
  // Finished tasks are dropped without waiting, which keeps the list from growing.
  std::erase_if(fDisposals, [](const std::future<void> &f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  try {
    // The worker owns the state. Its stack's Detach takes the budget's mutex, which is what makes
    // freeing it there possible.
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
  // The index is checked before assigning, so a bad index leaves the pointer as it was.
  if (aIndex < 0 || aIndex >= Count())
    throw ArgumentOutOfRange();
  fTabStatePointer = aIndex;
  return Current();
}

TTabState *TTabStates::ByTabIndex(qint32 aTabIndex) const {
  // TabIndex can differ from the list index once tabs are moved, so this search looks at each
  // state.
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
  // The swap puts the old state into aValue, which is then returned to the caller.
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
