// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>
#include <mutex>
#include <optional>
#include <vector>

class TUndoStack;

/// The memory that the histories of all tabs may hold together, and what they hold now.
///
/// Every stack attached to a budget charges it with the bytes each of its frames adds beyond
/// the frames before it (see TUndoStack), and keeps that charge up to date as frames come and
/// go. When a recorded frame takes the total past the limit, MakeRoom drops frames until the
/// total fits again, in this order:
///  1. the oldest undo frame of the stack that holds the most bytes, again and again, until no
///     stack has an undo frame left;
///  2. then the redo frame farthest from the current one, again of the largest stack first.
/// A current frame is never dropped, so no document changes; a document that does not fit on
/// its own keeps its current frame and the total stays above the limit (Fits() is false).
///
/// Stacks may be destroyed on any thread: the accounting is guarded by one mutex. Every other
/// operation on a stack (and MakeRoom, which changes stacks) belongs to the thread that owns the
/// documents.
class THistoryBudget {
public:
  static constexpr qint64 kMegabyte = 1024 * 1024;

  explicit THistoryBudget(qint64 aLimitBytes) : fLimit(aLimitBytes) {}
  THistoryBudget(const THistoryBudget &) = delete;
  THistoryBudget &operator=(const THistoryBudget &) = delete;

  qint64 Limit() const;
  /// A new limit; frames are dropped to meet it (MakeRoom).
  void SetLimit(qint64 aLimitBytes);
  /// The bytes all attached stacks hold together.
  qint64 Used() const;
  /// Whether the attached stacks hold no more than the limit.
  bool Fits() const { return Used() <= Limit(); }
  /// Drops frames as described above until the total fits or only current frames are left.
  /// Returns the number of frames dropped.
  qint32 MakeRoom();
  /// The frames dropped since the last call, and starts counting again from 0.
  qint32 TakeDropped();

private:
  friend class TUndoStack;
  void Attach(TUndoStack *aStack, qint64 aBytes);
  void Detach(TUndoStack *aStack);
  /// Adds aDelta (negative when frames go) to aStack's bytes and to the total.
  void Charge(TUndoStack *aStack, qint64 aDelta);
  qint32 MakeRoomLocked();

  mutable std::mutex fMutex;
  std::vector<TUndoStack *> fStacks;
  qint64 fLimit;
  qint64 fUsed = 0;
  qint32 fDropped = 0;
};

/// Where the history budget in force comes from.
enum class THistoryLimitSource {
  /// Half of the machine's physical memory.
  Default,
  /// The value kept in the program's settings (Options > History Budget...).
  Settings,
  /// The environment variable STRANDMILL_HISTORY_LIMIT_MB, which overrides the settings.
  Environment,
};

/// The history budget in force, in bytes, and where it comes from.
struct THistoryLimit {
  qint64 Bytes;
  THistoryLimitSource Source;
  /// Set when STRANDMILL_HISTORY_LIMIT_MB holds something that is not a whole number of
  /// megabytes: the text that was ignored.
  std::optional<QString> IgnoredEnvironment = {};
};

namespace HistoryLimit {

/// The environment variable that overrides the budget (whole megabytes, 0 or more).
inline const char *const kEnvironmentVariable = "STRANDMILL_HISTORY_LIMIT_MB";

/// The machine's physical memory in bytes (4 GB when the system does not tell).
qint64 PhysicalMemory();
/// A budget text in megabytes ("500", " 64 ") as bytes; nothing for anything else (negative
/// numbers, fractions, units, overflow).
std::optional<qint64> ParseMegabytes(const QString &aText);
/// The budget kept in the settings, in megabytes, if any.
std::optional<qint64> SavedMegabytes();
/// Keeps aMegabytes as the budget in the settings.
void SaveMegabytes(qint64 aMegabytes);
/// The budget in force: the environment variable when it holds a valid value, else the saved
/// setting, else half of the physical memory.
THistoryLimit Resolve();
/// "12.3 MB": a byte count in megabytes with one decimal.
QString FormatMegabytes(qint64 aBytes);
/// Hands the free memory of the heap back to the system, so that frames dropped and the
/// transient copies of a command do not keep the process large (glibc keeps freed small blocks
/// otherwise). Does nothing where the C library offers no such call.
void ReturnFreedMemory();

} // namespace HistoryLimit
