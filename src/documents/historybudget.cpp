// SPDX-License-Identifier: MIT
#include "documents/historybudget.h"

#include "common/programsettings.h"
#include "documents/tabstatesunit.h"

#include <algorithm>
#include <limits>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

// ---------------------------------------------------------------------------------------------
// THistoryBudget

qint64 THistoryBudget::Limit() const {
  const std::lock_guard lock(fMutex);
  return fLimit;
}

// The limit changes and frames are dropped under one hold of the lock; calling MakeRoom here
// instead would lock fMutex a second time on the same thread, which std::mutex does not allow.
void THistoryBudget::SetLimit(qint64 aLimitBytes) {
  const std::lock_guard lock(fMutex);
  fLimit = aLimitBytes;
  MakeRoomLocked();
}

qint64 THistoryBudget::Used() const {
  const std::lock_guard lock(fMutex);
  return fUsed;
}

qint32 THistoryBudget::MakeRoom() {
  const std::lock_guard lock(fMutex);
  return MakeRoomLocked();
}

qint32 THistoryBudget::TakeDropped() {
  const std::lock_guard lock(fMutex);
  // std::exchange reads the count and sets it to 0 in one step under the lock, so each dropped
  // frame is reported by exactly one call.
  return std::exchange(fDropped, 0);
}

// The stack's own fBytes is set to aBytes rather than added to, and the total grows by the same
// amount, so fUsed stays the sum of fBytes over fStacks.
void THistoryBudget::Attach(TUndoStack *aStack, qint64 aBytes) {
  const std::lock_guard lock(fMutex);
  fStacks.push_back(aStack);
  aStack->fBytes = aBytes;
  fUsed += aBytes;
}

void THistoryBudget::Detach(TUndoStack *aStack) {
  const std::lock_guard lock(fMutex);
  fStacks.erase(std::remove(fStacks.begin(), fStacks.end(), aStack), fStacks.end());
  // The stack's last charge leaves the total, which keeps fUsed equal to what the stacks still
  // attached hold.
  fUsed -= aStack->fBytes;
}

void THistoryBudget::Charge(TUndoStack *aStack, qint64 aDelta) {
  const std::lock_guard lock(fMutex);
  // The stack's bytes and the total change together, which is what lets MakeRoomLocked pick stacks
  // by fBytes and compare fUsed with fLimit.
  aStack->fBytes += aDelta;
  fUsed += aDelta;
}

qint32 THistoryBudget::MakeRoomLocked() {
  // The stack holding the most bytes among those that have a frame of the wanted kind.
  const auto largest = [this](bool (TUndoStack::*aHas)() const) -> TUndoStack * {
    TUndoStack *found = nullptr;
    for (TUndoStack *stack : fStacks) {
      if ((stack->*aHas)() && (found == nullptr || stack->fBytes > found->fBytes))
        found = stack;
    }
    return found;
  };
  qint32 dropped = 0;
  // Each pass drops one frame. Undo frames of every stack go before any redo frame: with stack A
  // at 30 MB holding undo frames and stack B at 50 MB holding only redo frames, A loses frames
  // first. The delta is usually negative, but it includes the recount of the new first frames.
  while (fUsed > fLimit) {
    qint64 delta = 0;
    if (TUndoStack *stack = largest(&TUndoStack::HasUndoFrame)) {
      delta = stack->DropOldestUndoFrame();
      // The drop functions return the change without charging it, so it is added here to the stack
      // and, below, to the total.
      stack->fBytes += delta;
    } else if (TUndoStack *redo = largest(&TUndoStack::HasRedoFrame)) {
      delta = redo->DropFarthestRedoFrame();
      redo->fBytes += delta;
    } else {
      break; // only current frames are left
    }
    fUsed += delta;
    ++dropped;
  }
  // This accumulates across SetLimit and MakeRoom calls until TakeDropped collects it.
  fDropped += dropped;
  return dropped;
}

// ---------------------------------------------------------------------------------------------
// The limit in force

namespace HistoryLimit {
namespace {

const QString kSettingsKey = QStringLiteral("History/BudgetMB");

} // namespace

qint64 PhysicalMemory() {
#ifdef Q_OS_UNIX
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // Both values are checked because sysconf returns -1 when it cannot tell. The product is formed
  // in qint64 so that it cannot overflow a 32-bit long.
  if (pages > 0 && pageSize > 0)
    return qint64(pages) * qint64(pageSize);
#endif
  return 4096 * THistoryBudget::kMegabyte;
}

std::optional<qint64> ParseMegabytes(const QString &aText) {
  // Trimming lets " 64 " parse. toLongLong accepts a leading '+', so it is rejected explicitly.
  // The upper bound keeps the multiplication below from overflowing. For example, "500" gives 500
  // * 1048576 = 524288000 bytes.
  const QString text = aText.trimmed();
  bool ok = false;
  const qint64 megabytes = text.toLongLong(&ok);
  if (!ok || megabytes < 0 || text.startsWith(u'+') ||
      megabytes > std::numeric_limits<qint64>::max() / THistoryBudget::kMegabyte)
    return std::nullopt;
  return megabytes * THistoryBudget::kMegabyte;
}

std::optional<qint64> SavedMegabytes() {
  // The stored value is read as text and passes through the same rules as the environment
  // variable. A stored value that fails them counts as no setting.
  const QVariant value = ProgramSettings().value(kSettingsKey);
  if (!value.isValid())
    return std::nullopt;
  const std::optional<qint64> bytes = ParseMegabytes(value.toString());
  if (!bytes)
    return std::nullopt;
  // The division is exact, since ParseMegabytes only multiplies by kMegabyte.
  return *bytes / THistoryBudget::kMegabyte;
}

void SaveMegabytes(qint64 aMegabytes) {
  ProgramSettings().setValue(kSettingsKey, aMegabytes);
}

THistoryLimit Resolve() {
  // Each later source overwrites the earlier one, so the environment variable beats the settings,
  // which beat half the physical memory.
  THistoryLimit limit{PhysicalMemory() / 2, THistoryLimitSource::Default};
  if (const std::optional<qint64> saved = SavedMegabytes())
    limit = {*saved * THistoryBudget::kMegabyte, THistoryLimitSource::Settings};
  // A variable that is set but does not parse keeps the limit from the settings or the default,
  // and its text is reported back through IgnoredEnvironment.
  if (qEnvironmentVariableIsSet(kEnvironmentVariable)) {
    const QString text = qEnvironmentVariable(kEnvironmentVariable);
    if (const std::optional<qint64> bytes = ParseMegabytes(text))
      limit = {*bytes, THistoryLimitSource::Environment};
    else
      limit.IgnoredEnvironment = text;
  }
  return limit;
}

QString FormatMegabytes(qint64 aBytes) {
  // For example, 1572864 bytes is 1.5 megabytes, which gives "1.5 MB".
  return QStringLiteral("%1 MB").arg(double(aBytes) / double(THistoryBudget::kMegabyte), 0, 'f', 1);
}

void ReturnFreedMemory() {
#ifdef __GLIBC__
  // An argument of 0 keeps no extra padding at the top of the heap when releasing memory.
  malloc_trim(0);
#endif
}

} // namespace HistoryLimit
