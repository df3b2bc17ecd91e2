// SPDX-License-Identifier: MIT
#pragma once

#include "common/documentfile.h"
#include "documents/framenote.h"

#include <QString>
#include <QStringList>
#include <future>
#include <memory>
#include <vector>

class IUndoStack;
class THistoryBudget;

/// The file a history frame belongs to: the name, encoding and line break in force when the
/// frame was recorded. A frame without a file has an empty name; it is written as UTF-8 with
/// the platform's line break.
struct TFrameFile {
  QString fileName;
  TTextEncoding encoding = kDefaultTextEncoding;
  /// "\r\n", "\r" or "\n"; empty for the default (kDefaultLineBreak).
  QString lineBreak;

  bool operator==(const TFrameFile &) const = default;
};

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

  // The file of each frame. Add gives the new frame the current frame's file; Reset starts
  // without a file; Clone copies the files and the saved mark.

  /// The file of the current frame.
  virtual TFrameFile CurrentFile() const = 0;
  /// Gives the current frame a file (after the document was read from or written to it).
  virtual void SetCurrentFile(const TFrameFile &aFile) = 0;
  /// Marks the current frame as the one last opened or saved (Reset marks its empty frame).
  virtual void MarkCurrentSaved() = 0;
  /// True while the current frame is the one last opened or saved; false once that frame was
  /// dropped by truncation or a new recording.
  virtual bool CurrentIsSaved() const = 0;
  /// Takes every frame's file away (a clone is a new document with no file of its own).
  virtual void ForgetFiles() = 0;
  /// Takes the current frame's file name away; its encoding and line break stay. When it was
  /// the frame last opened or saved, it no longer is: its text is then in no file of this
  /// history's own, so the document counts as modified.
  virtual void ForgetCurrentFileName() = 0;
  /// The file of frame aIndex; an index outside 0 .. FrameCount() - 1 raises
  /// "List index out of bounds (%d)".
  virtual TFrameFile FrameFile(qint32 aIndex) const = 0;
  /// The index of the frame last opened or saved; -1 when that frame is gone.
  virtual qint32 SavedFrameIndex() const = 0;

  // What each frame remembers of the command that recorded it. Add starts the new frame with
  // an empty note; Reset drops every note; Clone copies them.

  /// The note of frame aIndex; an index outside 0 .. FrameCount() - 1 raises
  /// "List index out of bounds (%d)".
  virtual TFrameNote FrameNote(qint32 aIndex) const = 0;
  /// Gives the current frame its note (right after the command recorded it).
  virtual void SetCurrentNote(const TFrameNote &aNote) = 0;
  /// The bytes that frame aIndex adds beyond the frames before it (see TUndoStack); an index
  /// outside 0 .. FrameCount() - 1 raises "List index out of bounds (%d)".
  virtual qint64 FrameBytes(qint32 aIndex) const = 0;
  /// The bytes of the whole history: the sum of FrameBytes over every frame.
  virtual qint64 HistoryBytes() const = 0;
};

/// The undo stack of one tab document.
///
/// Memory: each frame is charged with the bytes it adds beyond the two frames before it: its
/// line array (unless it is the very array of the frame before it) and every line text that the
/// line at the same index of one of those frames does not share, the index counted from the
/// start or, when the line counts differ, from the end. So a command that changes a few lines
/// costs the array and those texts; one that rewrites every line costs a whole copy. The charge
/// never undercounts: a text is charged at least by the first frame that holds it. When the
/// oldest frames go, the two new first frames are charged again against what is left.
///
/// A line recorded with the same length and content as the line at the same index of one of
/// the two frames before it takes over that frame's text, so texts that come back after a round
/// trip (Upper Case, then Lower Case) are kept once.
///
/// A stack attached to a THistoryBudget keeps its charge in the budget and, after every Add and
/// Clone, lets the budget drop frames of any attached stack to stay within its limit.
class TUndoStack final : public IUndoStack {
public:
  /// A new stack holds one empty frame, current; attached to aBudget when one is given.
  explicit TUndoStack(std::shared_ptr<THistoryBudget> aBudget = {});
  ~TUndoStack() override;
  TUndoStack(const TUndoStack &) = delete;
  TUndoStack &operator=(const TUndoStack &) = delete;
  /// A new reference-counted stack, attached to aBudget when one is given.
  static IUndoStackPtr Create(std::shared_ptr<THistoryBudget> aBudget = {});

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
  TFrameFile CurrentFile() const override;
  void SetCurrentFile(const TFrameFile &aFile) override;
  void MarkCurrentSaved() override;
  bool CurrentIsSaved() const override;
  void ForgetFiles() override;
  void ForgetCurrentFileName() override;
  TFrameFile FrameFile(qint32 aIndex) const override;
  qint32 SavedFrameIndex() const override;
  TFrameNote FrameNote(qint32 aIndex) const override;
  void SetCurrentNote(const TFrameNote &aNote) override;

  qint64 FrameBytes(qint32 aIndex) const override;
  qint64 HistoryBytes() const override { return fBytes; }

private:
  friend class THistoryBudget;
  /// What a frame carries besides its lines: a serial number unique within the stack (which
  /// identifies the saved frame however frames move), its file and its note. The notes are not
  /// charged to the budget: they hold a few words (and the secondary text a command read, which
  /// shares its characters with the text read).
  struct TFrameInfo {
    quint64 serial = 0;
    TFrameFile file;
    TFrameNote note = {};
  };

  void ClearFrames();
  /// What frame aIndex adds beyond the two frames before it.
  qint64 CountFrame(qint32 aIndex) const;
  /// Charges frames aFirst .. aLast (those that exist) again; returns the change.
  qint64 Recount(qint32 aFirst, qint32 aLast);
  /// Adds aDelta to this stack's bytes, through the budget when attached.
  void Charge(qint64 aDelta);
  /// Removes frames aFirst .. aLast; returns the change of bytes (not yet charged).
  qint64 RemoveFrames(qint32 aFirst, qint32 aLast);
  // For the budget, which charges the returned change itself.
  bool HasUndoFrame() const { return fFramePointer > 0; }
  bool HasRedoFrame() const { return fFramePointer < fFrames.size() - 1; }
  qint64 DropOldestUndoFrame();
  qint64 DropFarthestRedoFrame();

  QList<QStringList> fFrames;
  /// One entry per frame, in step with fFrames.
  QList<TFrameInfo> fFrameInfo;
  quint64 fNextSerial = 1;
  /// The serial of the frame last opened or saved; 0 when that frame is gone.
  quint64 fSavedSerial = 0;
  qint32 fFramePointer = -1;
  /// fFrameBytes[i] is what frame i adds (see the class comment); fBytes their sum.
  QList<qint64> fFrameBytes;
  qint64 fBytes = 0;
  std::shared_ptr<THistoryBudget> fBudget;
};

/// One tab document: its name, the position of its tab in the tab bar and its history, whose
/// current frame is the document's present text. Not copyable: use Clone or CopyFrom.
class TTabState {
public:
  /// A new document named aTabName with one empty frame; tab position 0. Its history is
  /// attached to aBudget when one is given.
  explicit TTabState(const QString &aTabName, std::shared_ptr<THistoryBudget> aBudget = {});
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
  /// The file of the shown frame, and giving it one (see IUndoStack).
  TFrameFile File() const { return fUndoStack->CurrentFile(); }
  void SetFile(const TFrameFile &aFile) { fUndoStack->SetCurrentFile(aFile); }
  /// The shown frame gives up its file name (see IUndoStack::ForgetCurrentFileName).
  void ForgetFileName() { fUndoStack->ForgetCurrentFileName(); }
  /// Modified: the shown frame is not the one last opened or saved.
  bool Modified() const { return !fUndoStack->CurrentIsSaved(); }
  void MarkSaved() { fUndoStack->MarkCurrentSaved(); }
  /// Gives the shown frame its note (see IUndoStack).
  void SetNote(const TFrameNote &aNote) { fUndoStack->SetCurrentNote(aNote); }

  /// A new document named aNewTabName with a clone of this history, whose frames have no file;
  /// tab position 0.
  std::unique_ptr<TTabState> Clone(const QString &aNewTabName) const;
  /// This document's history becomes a clone of aOldState's (its frames without a file), its
  /// tab position aOldState's and its name aNewTabName. Returns this state.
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
  /// A collection holding one document named aTabName, current. The histories of all its
  /// documents share aBudget when one is given (and are not bounded otherwise).
  explicit TTabStates(const QString &aTabName, std::shared_ptr<THistoryBudget> aBudget = {});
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
  /// The budget the histories share; null when they are not bounded.
  const std::shared_ptr<THistoryBudget> &Budget() const { return fBudget; }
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

  std::shared_ptr<THistoryBudget> fBudget;
  std::vector<std::unique_ptr<TTabState>> fTabStateList;
  std::vector<std::future<void>> fDisposals;
  qint32 fTabStatePointer = -1;
};
