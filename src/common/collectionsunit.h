// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

/// The root of every object a TObjectCollection can refer to.
class TObject {
public:
  virtual ~TObject() = default;
};

/// Indexed access to a list of object references.
class IList {
public:
  virtual ~IList() = default;
  virtual TObject *GetItems(qint32 aIndex) const = 0;
  virtual void SetItems(qint32 aIndex, TObject *aValue) = 0;
  virtual qint32 Count() const = 0;
  virtual void Clear() = 0;
  virtual void Add(TObject *aObject) = 0;
  virtual void Delete(qint32 aIndex) = 0;
  virtual void Insert(qint32 aIndex, TObject *aObject) = 0;
};

/// A forward cursor over a list: First, then Next until Eof.
class IEnumerable {
public:
  virtual ~IEnumerable() = default;
  /// Puts the cursor on the first object and returns it; nullptr (cursor -1) when empty.
  virtual TObject *First() = 0;
  /// Advances the cursor and returns the object there; nullptr (cursor unchanged) when the
  /// cursor stands before First or on the last object.
  virtual TObject *Next() = 0;
  /// True when the cursor stands on the last object or there is nothing after it.
  virtual bool Eof() const = 0;
};

/// The base of the object lists: holds the cursor and checks the indices of SetItems, Delete
/// and Insert ("List index out of bounds (%d)" for an index outside 0 .. Count() - 1).
/// Hold one by std::shared_ptr where it must be reference counted.
class TAbstractEnumerableList : public IList, public IEnumerable {
public:
  void SetItems(qint32 aIndex, TObject *aValue) override;
  void Delete(qint32 aIndex) override;
  void Insert(qint32 aIndex, TObject *aObject) override;

protected:
  void CheckIndex(qint32 aIndex) const;

  /// The cursor of First, Next and Eof; -1 before First.
  qint32 fCurrent = -1;
};

/// A growable list of object references with a First/Next cursor. It never frees an object:
/// dropping one only removes the reference. IndexOf compares identity.
///
/// The storage holds Capacity() slots. With AutoSize on (the default) a full collection grows to
/// Count() * 1.1 + 1 slots (rounded down): 10, 12, 14, 16, 18, 20, 23... With AutoSize off it
/// never grows: Add or Insert on a full collection raises "List capacity out of bounds (%d)"
/// with the capacity needed.
class TObjectCollection : public TAbstractEnumerableList {
public:
  /// An empty collection with 10 slots, AutoSize on.
  TObjectCollection();

  TObject *First() override;
  TObject *Next() override;
  bool Eof() const override;

  TObject *GetItems(qint32 aIndex) const override;
  void SetItems(qint32 aIndex, TObject *aValue) override;
  qint32 Count() const override { return fCount; }
  /// Deletes every reference, from the last to the first; the capacity stays.
  void Clear() override;
  void Add(TObject *aObject) override;
  /// Removes the reference at aIndex; the ones after it move down by one.
  void Delete(qint32 aIndex) override;
  /// Puts aObject before the object at aIndex, an existing index (inserting at Count() is
  /// refused).
  void Insert(qint32 aIndex, TObject *aObject) override;

  /// The index of the first slot holding this very object, or -1.
  qint32 IndexOf(const TObject *aObject) const;
  /// Makes the storage aNewSize slots long. A size below Count() raises
  /// "List capacity out of bounds (%d)" and changes nothing.
  void ReSize(qint32 aNewSize);
  /// With AutoSize on: ReSize(Count() * 1.1 + 1); otherwise nothing.
  void AdjustCapacity();

  TObject *Items(qint32 aIndex) const { return GetItems(aIndex); }
  qint32 Capacity() const { return fCapacity; }
  /// Only with AutoSize off: ReSize(aCapacity); ignored otherwise.
  void SetCapacity(qint32 aCapacity);
  bool AutoSize() const { return fAutoSize; }
  /// Switching AutoSize on runs AdjustCapacity at once.
  void SetAutoSize(bool aAutoSize);

private:
  /// Makes room for one more object, or raises the capacity error.
  void Grow();

  qint32 fCount = 0;
  QList<TObject *> fItems;
  bool fAutoSize = true;
  qint32 fCapacity = 0;
};
