// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <initializer_list>
#include <memory>

/// Walks over a copy of a list's values, taken when the enumerator was made.
class IIntegerEnumerator {
public:
  virtual ~IIntegerEnumerator() = default;
  /// The value at the position; raises "The enumeration is exhausted." off the values.
  virtual qint32 Current() const = 0;
  /// Back before the first value.
  virtual void Reset() = 0;
  /// Advances by one; false when the position is at or past the last value.
  virtual bool MoveNext() = 0;
};

/// Enumerators are reference counted: freed with their last holder.
using IIntegerEnumeratorPtr = std::shared_ptr<IIntegerEnumerator>;

/// An ordered list of 32-bit signed integers; duplicates allowed. Indices are 0-based.
class TIntegerList {
public:
  TIntegerList() = default;
  TIntegerList(std::initializer_list<qint32> items) : fItems(items) {}
  virtual ~TIntegerList() = default;

  void Add(qint32 aItem) { fItems.append(aItem); }
  void Add(std::initializer_list<qint32> aItems) { fItems.append(QList<qint32>(aItems)); }
  void Add(const TIntegerList &aItems) { fItems.append(aItems.fItems); }
  void Add(IIntegerEnumerator &aItems);
  void Clear() { fItems.clear(); }
  /// Negative, 0 or positive as aItem1 is below, equal to or above aItem2.
  virtual int Compare(qint32 aItem1, qint32 aItem2) const;
  bool Contains(qint32 aItem) const { return IndexOf(aItem) >= 0; }
  /// Removes the first occurrence of the value; raises "Item not found in collection.".
  void Delete(qint32 aItem);
  virtual IIntegerEnumeratorPtr GetEnumerator() const;
  qint32 IndexOf(qint32 aItem) const;
  /// Inserts before an existing index; inserting at Count is refused.
  void Insert(qint32 aIndex, qint32 aItem);
  bool IsSorted() const;
  void RemoveAt(qint32 aIndex);
  /// Swaps every position with one drawn from the whole list.
  void Shuffle();
  /// Not provided: raises "Sort not implemented.".
  [[noreturn]] void Sort();
  void Swap(qint32 aIndex1, qint32 aIndex2);

  /// The value at aIndex; a bad index raises "List index out of bounds (%d)".
  qint32 Items(qint32 aIndex) const;
  void SetItems(qint32 aIndex, qint32 aValue);
  qint32 Count() const { return qint32(fItems.size()); }
  const QList<qint32> &Values() const { return fItems; }

private:
  void CheckIndex(qint32 aIndex) const;
  QList<qint32> fItems;
};
