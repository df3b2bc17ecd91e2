// SPDX-License-Identifier: MIT
#include "common/collectionsunit.h"

#include "common/error.h"

#include <limits>

namespace {

TError CapacityError(qint64 aCapacity) {
  return TError(QStringLiteral("List capacity out of bounds (%1)").arg(aCapacity));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TAbstractEnumerableList

void TAbstractEnumerableList::SetItems(qint32 aIndex, TObject *) {
  CheckIndex(aIndex);
}

void TAbstractEnumerableList::Delete(qint32 aIndex) {
  CheckIndex(aIndex);
}

void TAbstractEnumerableList::Insert(qint32 aIndex, TObject *) {
  // Only existing indices 0 .. Count() - 1 pass, so inserting at Count() raises the index error;
  // Add appends.
  CheckIndex(aIndex);
}

void TAbstractEnumerableList::CheckIndex(qint32 aIndex) const {
  if (aIndex < 0 || aIndex >= Count())
    throw TError::IndexOutOfBounds(aIndex);
}

// ---------------------------------------------------------------------------------------------
// TObjectCollection

TObjectCollection::TObjectCollection() {
  // Ten null slots; fCount is still 0, so ReSize's check passes.
  ReSize(10);
}

TObject *TObjectCollection::First() {
  if (fCount == 0) {
    fCurrent = -1;
    return nullptr;
  }
  fCurrent = 0;
  return fItems[0];
}

TObject *TObjectCollection::Next() {
  // Objects deleted since First may leave the cursor past the end: nothing follows it then.
  if (fCurrent < 0 || fCurrent + 1 >= fCount)
    return nullptr;
  ++fCurrent;
  return fItems[fCurrent];
}

bool TObjectCollection::Eof() const {
  // Widened so fCurrent + 1 cannot overflow; on an empty list, -1 + 1 >= 0 gives true.
  return qint64(fCurrent) + 1 >= fCount;
}

TObject *TObjectCollection::GetItems(qint32 aIndex) const {
  CheckIndex(aIndex);
  return fItems[aIndex];
}

void TObjectCollection::SetItems(qint32 aIndex, TObject *aValue) {
  TAbstractEnumerableList::SetItems(aIndex, aValue);
  fItems[aIndex] = aValue;
}

void TObjectCollection::Clear() {
  // Going from the last down, each Delete removes the last reference, so no slot is shifted.
  for (qint32 i = fCount - 1; i >= 0; --i)
    Delete(i);
}

void TObjectCollection::Add(TObject *aObject) {
  Grow();
  fItems[fCount] = aObject;
  ++fCount;
}

void TObjectCollection::Delete(qint32 aIndex) {
  TAbstractEnumerableList::Delete(aIndex);
  // Deleting index 0 of 3 moves slots 1 and 2 to 0 and 1; slot 2 is then nulled below.
  for (qint32 i = aIndex; i + 1 < fCount; ++i)
    fItems[i] = fItems[i + 1];
  --fCount;
  fItems[fCount] = nullptr;
}

void TObjectCollection::Insert(qint32 aIndex, TObject *aObject) {
  TAbstractEnumerableList::Insert(aIndex, aObject);
  // Grows only after the index check, so a refused index leaves the storage as it was.
  Grow();
  // Shifts from the top down into slot fCount, which Grow made sure exists, so no reference is
  // overwritten.
  for (qint32 i = fCount; i > aIndex; --i)
    fItems[i] = fItems[i - 1];
  fItems[aIndex] = aObject;
  ++fCount;
}

qint32 TObjectCollection::IndexOf(const TObject *aObject) const {
  for (qint32 i = 0; i < fCount; ++i)
    if (fItems[i] == aObject)
      return i;
  return -1;
}

void TObjectCollection::ReSize(qint32 aNewSize) {
  if (aNewSize < fCount)
    throw CapacityError(aNewSize);
  fItems.resize(aNewSize, nullptr);
  fCapacity = aNewSize;
}

void TObjectCollection::AdjustCapacity() {
  if (!fAutoSize)
    return;
  // Count * 1.1 rounded down, in exact integer arithmetic.
  const qint64 size = qint64(fCount) * 11 / 10 + 1;
  // Count 10 gives 10 * 11 / 10 + 1 = 12, and count 20 gives 23. At the qint32 maximum the size is
  // clamped, and Grow's check then raises.
  ReSize(qint32(std::min<qint64>(size, std::numeric_limits<qint32>::max())));
}

void TObjectCollection::SetCapacity(qint32 aCapacity) {
  if (!fAutoSize)
    ReSize(aCapacity);
}

void TObjectCollection::SetAutoSize(bool aAutoSize) {
  fAutoSize = aAutoSize;
  // Switching on can shrink the storage: 100 slots holding 10 objects become 12.
  if (fAutoSize)
    AdjustCapacity();
}

void TObjectCollection::Grow() {
  // Widened so that Count() + 1 cannot overflow qint32.
  if (fCapacity >= qint64(fCount) + 1)
    return;
  AdjustCapacity();
  // With AutoSize off, AdjustCapacity changes nothing, so a full collection raises here with the
  // capacity it needs, Count() + 1.
  if (fCapacity < qint64(fCount) + 1)
    throw CapacityError(qint64(fCount) + 1);
}
