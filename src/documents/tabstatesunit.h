// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <future>
#include <memory>
#include <vector>

class IUndoStack;

/// Histories are reference counted: a stack lives as long as some holder keeps this pointer.
using IUndoStackPtr = std::shared_ptr<IUndoStack>;

/// A document's history: a row of full snapshots (frames) of its lines, oldest first, and a
/// pointer to the current frame, which is the document's present text.
///
/// Invariants after every operation: at least one frame, and
/// 0 <= CurrentFrameIndex() <= FrameCount() - 1. Frames after the pointer form the redo part,
/// frames before it the undo part. A frame is a QStringList value: recording one shares the line
/// texts of the recorded list (implicit sharing) and copies no text, and a frame never changes
/// once recorded.
class IUndoStack {
public:
  virtual ~IUndoStack() = default;

  /// The frame at the pointer. The returned list shares the stack's texts; changing it
  /// detaches it and leaves the stack alone.
  virtual QStringList CurrentFrame() const = 0;
  /// The number of frames (1 or more).
  virtual qint32 FrameCount() const = 0;
  /// The pointer: the 0-based index of the current frame.
  virtual qint32 CurrentFrameIndex() const = 0;
  /// A new, independent stack with the same frames and the same pointer.
  virtual IUndoStackPtr Clone() const = 0;
  /// Discards the redo part, appends a snapshot of aStrings and makes it current.
  virtual void Add(const QStringList &aStrings) = 0;
  /// Moves the pointer back by one; at frame 0 it does nothing.
  virtual void Undo() = 0;
  /// Moves the pointer forward by one; at the last frame it does nothing.
  virtual void Redo() = 0;
  /// Drops every frame and starts again with one empty frame, current.
  virtual void Reset() = 0;
  /// Drops every frame before the current one, which becomes frame 0; the redo part stays.
  virtual void TruncateUndoStack() = 0;
  /// Drops every frame after the current one; the pointer stays.
  virtual void TruncateRedoStack() = 0;
  /// The frame at aIndex; an index outside 0 .. FrameCount() - 1 raises
  /// "List index out of bounds (%d)".
  virtual QStringList Frame(qint32 aIndex) const = 0;
};

/// The undo stack of one tab document.
class TUndoStack final : public IUndoStack {
public:
  /// A new stack holds one empty frame, current.
  TUndoStack();
  /// A new reference-counted stack.
  static IUndoStackPtr Create();

  QStringList CurrentFrame() const override;
  qint32 FrameCount() const override;
  qint32 CurrentFrameIndex() const override;
  IUndoStackPtr Clone() const override;
  void Add(const QStringList &aStrings) override;
  void Undo() override;
  void Redo() override;
  void Reset() override;
  void TruncateUndoStack() override;
  void TruncateRedoStack() override;
  QStringList Frame(qint32 aIndex) const override;

private:
  void ClearFrames();

  QList<QStringList> fFrames;
  qint32 fFramePointer = -1;
};

/// One tab document: its name, the position of its tab in the tab bar and its history, whose
/// current frame is the document's present text. Not copyable: use Clone or CopyFrom.
class TTabState {
public:
  /// A new document named aTabName with one empty frame; tab position 0.
  explicit TTabState(const QString &aTabName);
  TTabState(const TTabState &) = delete;
  TTabState &operator=(const TTabState &) = delete;

  /// The current frame of the history (shares its texts; copying it copies no text).
  QStringList Lines() const { return fUndoStack->CurrentFrame(); }
  const QString &TabName() const { return fTabName; }
  void SetTabName(const QString &aTabName) { fTabName = aTabName; }
  /// 0-based position of the document's tab in the tab bar, kept by the window.
  qint32 TabIndex() const { return fTabIndex; }
  void SetTabIndex(qint32 aTabIndex) { fTabIndex = aTabIndex; }
  /// The history itself (frame count, current index, frames).
  const IUndoStack &UndoStack() const { return *fUndoStack; }

  /// Records a snapshot of aStrings as the new current frame (discards the redo part).
  void AddUndo(const QStringList &aStrings) { fUndoStack->Add(aStrings); }
  void Undo() { fUndoStack->Undo(); }
  void Redo() { fUndoStack->Redo(); }
  void Reset() { fUndoStack->Reset(); }
  void TruncateUndoStack() { fUndoStack->TruncateUndoStack(); }
  void TruncateRedoStack() { fUndoStack->TruncateRedoStack(); }

  /// A new document named aNewTabName with a clone of this history; tab position 0.
  std::unique_ptr<TTabState> Clone(const QString &aNewTabName) const;
  /// This document's history becomes a clone of aOldState's, its tab position aOldState's and
  /// its name aNewTabName. Returns this state.
  TTabState &CopyFrom(const TTabState &aOldState, const QString &aNewTabName);

private:
  IUndoStackPtr fUndoStack;
  QString fTabName;
  qint32 fTabIndex = 0;
};

/// Every tab document, in order of creation, and a pointer to the current one. Owns its states.
/// Moving tabs in the tab bar does not reorder the list; only the states' TabIndex changes.
class TTabStates {
public:
  /// A collection holding one document named aTabName, current.
  explicit TTabStates(const QString &aTabName);
  TTabStates(const TTabStates &) = delete;
  TTabStates &operator=(const TTabStates &) = delete;
  ~TTabStates();

  /// Appends a new document named aTabName whose TabIndex is its list index; the pointer
  /// does not move. The collection keeps ownership of the returned state.
  TTabState *Add(const QString &aTabName);
  /// Frees the state at aIndex (see Dispose) and returns the new pointer: it keeps its value unless
  /// that is now past the end, then it becomes the last index (-1 when the collection is empty). A
  /// bad index raises "Index (i) must be between (0) and (n) in TTabState.DestroyTab().".
  qint32 Remove(qint32 aIndex);
  /// Makes aTabState current; a state not in the collection raises "State not found.".
  TTabState *Use(const TTabState *aTabState);
  /// Makes the first state named exactly aTabName current; nullptr (pointer unchanged) when
  /// no state has that name.
  TTabState *Use(const QString &aTabName);
  /// Makes the state at aIndex current and returns it; a bad index raises
  /// "Argument out of range" and leaves the pointer unchanged.
  TTabState *Use(qint32 aIndex);
  /// The first state (in list order) whose TabIndex is aTabIndex, or nullptr.
  TTabState *ByTabIndex(qint32 aTabIndex) const;
  /// The first state (in list order) named exactly (case-sensitive) aTabName, or nullptr.
  TTabState *ByTabName(const QString &aTabName) const;
  /// The list index of that very state, or -1.
  qint32 IndexOf(const TTabState *aTabState) const;

  qint32 Count() const { return qint32(fTabStateList.size()); }
  /// The pointer: the list index of the current state (-1 only when the collection is empty).
  qint32 CurrentIndex() const { return fTabStatePointer; }
  /// The state at the pointer; raises "Argument out of range" when the collection is empty.
  TTabState *Current() const;
  /// The state at aIndex; a bad index raises
  /// "Index (i) must be between (0) and (n) in TTabState.GetItem().".
  TTabState *Items(qint32 aIndex) const;
  /// Puts aValue at aIndex and hands the state that stood there back to the caller; a bad
  /// index raises "Index (i) must be between (0) and (n) in TTabState.SetItem()." and leaves
  /// aValue unused (it is freed). A null aValue raises "Argument out of range".
  std::unique_ptr<TTabState> SetItems(qint32 aIndex, std::unique_ptr<TTabState> aValue);

private:
  void CheckIndex(qint32 aIndex, const char *aWhere) const;
  /// Frees a removed state on a worker thread: a long history holds millions of texts, and
  /// closing its tab need not wait for them. The texts' reference counts are atomic, so frames
  /// that share texts with other documents are safe to free there. The destructor waits.
  void Dispose(std::unique_ptr<TTabState> aState);

  std::vector<std::unique_ptr<TTabState>> fTabStateList;
  std::vector<std::future<void>> fDisposals;
  qint32 fTabStatePointer = -1;
};
