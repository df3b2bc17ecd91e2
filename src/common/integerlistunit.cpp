// SPDX-License-Identifier: MIT
#include "common/integerlistunit.h"

#include "common/error.h"

#include <QRandomGenerator>
#include <chrono>

namespace {

// Walks its own copy of the values, so later changes to the list do not reach it; the position
// starts at -1, before the first value.
class TIntegerEnumerator final : public IIntegerEnumerator {
public:
  explicit TIntegerEnumerator(QList<qint32> items) : fItems(std::move(items)) {}
  // Before the first MoveNext, or once it has returned false, the position is off the values.
  qint32 Current() const override {
    if (fIndex < 0 || fIndex >= fItems.size())
      throw TError(QStringLiteral("The enumeration is exhausted."));
    return fItems[fIndex];
  }
  void Reset() override { fIndex = -1; }
  bool MoveNext() override {
    // On an empty list size() - 1 is -1, so the first call returns false and Current keeps
    // raising.
    if (fIndex >= fItems.size() - 1)
      return false;
    ++fIndex;
    return true;
  }

private:
  qsizetype fIndex = -1;
  QList<qint32> fItems;
};

} // namespace

void TIntegerList::Add(IIntegerEnumerator &aItems) {
  // Reset first, so every value is added whatever position the enumerator was left at.
  aItems.Reset();
  while (aItems.MoveNext())
    fItems.append(aItems.Current());
}

int TIntegerList::Compare(qint32 aItem1, qint32 aItem2) const {
  return aItem1 < aItem2 ? -1 : (aItem1 > aItem2 ? 1 : 0);
}

// Only the first equal value goes: from {3, 5, 3}, Delete(3) leaves {5, 3}.
void TIntegerList::Delete(qint32 aItem) {
  const qint32 index = IndexOf(aItem);
  if (index < 0)
    throw TError(QStringLiteral("Item not found in collection."));
  fItems.removeAt(index);
}

IIntegerEnumeratorPtr TIntegerList::GetEnumerator() const {
  return std::make_shared<TIntegerEnumerator>(fItems);
}

qint32 TIntegerList::IndexOf(qint32 aItem) const {
  for (qsizetype i = 0; i < fItems.size(); ++i)
    if (Compare(aItem, fItems[i]) == 0)
      return qint32(i);
  return -1;
}

void TIntegerList::CheckIndex(qint32 aIndex) const {
  if (aIndex < 0 || aIndex >= fItems.size())
    throw TError(QStringLiteral("Index out of bounds (%1)").arg(aIndex));
}

void TIntegerList::Insert(qint32 aIndex, qint32 aItem) {
  CheckIndex(aIndex);
  fItems.insert(aIndex, aItem);
}

// An empty or one-value list counts as sorted; the virtual Compare decides the order.
bool TIntegerList::IsSorted() const {
  for (qsizetype i = 0; i + 1 < fItems.size(); ++i)
    if (Compare(fItems[i], fItems[i + 1]) > 0)
      return false;
  return true;
}

void TIntegerList::RemoveAt(qint32 aIndex) {
  CheckIndex(aIndex);
  fItems.removeAt(aIndex);
}

void TIntegerList::Shuffle() {
  QRandomGenerator random(
      quint32(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
  // An empty list skips the loop, so bounded is never asked for a value below 0.
  const qint32 count = Count();
  for (qint32 i = 0; i < count; ++i)
    Swap(i, qint32(random.bounded(count)));
}

void TIntegerList::Sort() {
  throw TError(QStringLiteral("Sort not implemented."));
}

void TIntegerList::Swap(qint32 aIndex1, qint32 aIndex2) {
  // Both indices are checked before anything moves, so a bad second index leaves the list
  // unchanged.
  CheckIndex(aIndex1);
  CheckIndex(aIndex2);
  std::swap(fItems[aIndex1], fItems[aIndex2]);
}

qint32 TIntegerList::Items(qint32 aIndex) const {
  if (aIndex < 0 || aIndex >= fItems.size())
    throw TError::IndexOutOfBounds(aIndex);
  return fItems[aIndex];
}

void TIntegerList::SetItems(qint32 aIndex, qint32 aValue) {
  if (aIndex < 0 || aIndex >= fItems.size())
    throw TError::IndexOutOfBounds(aIndex);
  fItems[aIndex] = aValue;
}
