// SPDX-License-Identifier: MIT
#include "filters/filtersunit.h"

#include "common/error.h"
#include "engine/textprimitives.h"

#include <algorithm>

// Decrements first and frees at zero or below. A condition whose count was never raised, because
// it was made with new and never wrapped or added, is freed by its first Release.
void TFilterCondition::Release() noexcept {
  if (--fRefCount <= 0)
    delete this;
}

// Text match.

TFilterConditionRef TTextMatchFilterCondition::Create() {
  // The new object starts with a count of 0. The TFilterConditionRef constructor raises it to 1,
  // so the condition lives as long as the returned reference or any collection that also holds it.
  return TFilterConditionRef(new TTextMatchFilterCondition);
}

bool TTextMatchFilterCondition::Matches(const QString &aText, qint32) const {
  // Held as qint64 so that it compares directly with aText.size() and feeds the position
  // arithmetic of the tmlEnd case.
  const qint64 length = fText.size();
  switch (fLocation) {
  case tmlAnywhere:
    // An empty fText never matches here. A result of FindInstance above zero counts as found.
    return !fText.isEmpty() && FindInstance(aText, fText, CaseOf(fMatchCase), 1) > 0;
  case tmlBeginning:
    // For a line "abcdef" and fText "abc", length is 3. The clipped copy starts at position 1 and
    // takes 3 characters, and that copy is compared with fText. An empty fText gives length 0,
    // which passes the size test for any line.
    return aText.size() >= length &&
           TextsEqual(ClippedCopy(aText, 1, length), fText, CaseOf(fMatchCase));
  // For a 6-character line and a 2-character fText, the start is 6 - 2 + 1 = 5, so the last two
  // characters are compared. The size test keeps that start at 1 or above.
  case tmlEnd:
    return aText.size() >= length &&
           TextsEqual(ClippedCopy(aText, aText.size() - length + 1, length), fText,
                      CaseOf(fMatchCase));
  }
  // Reached only when fLocation holds a value outside the three enumerators.
  return false;
}

QString TTextMatchFilterCondition::AsText() const {
  // Stays empty when fLocation is none of the three enumerators, so the text then reads
  // "Location=, ".
  QString location;
  switch (fLocation) {
  case tmlAnywhere:
    location = QStringLiteral("Anywhere");
    break;
  case tmlBeginning:
    location = QStringLiteral("Beginning");
    break;
  case tmlEnd:
    location = QStringLiteral("End");
    break;
  }
  // The text goes last and unquoted, so commas or spaces inside it do not disturb the earlier
  // fields.
  return QStringLiteral("MATCH: Location=") + location + QStringLiteral(", ") +
         (fMatchCase ? QStringLiteral("MatchCase, ") : QStringLiteral("AnyCase, ")) +
         QStringLiteral("Text=") + fText;
}

void TTextMatchFilterCondition::Assign(const TFilterCondition &aSource) {
  // The pointer form of dynamic_cast gives null for another kind instead of throwing. That null
  // becomes the TError before any field is written.
  const auto *source = dynamic_cast<const TTextMatchFilterCondition *>(&aSource);
  if (!source)
    throw TError(QStringLiteral("Filter condition is not a TTextMatchFilterCondition"));
  fLocation = source->fLocation;
  fText = source->fText;
  fMatchCase = source->fMatchCase;
}

// Line indices.

TFilterConditionRef TIntervalFilterCondition::Create() {
  return TFilterConditionRef(new TIntervalFilterCondition);
}

bool TIntervalFilterCondition::Matches(const QString &, qint32 aIndex) const {
  const QList<qint32> &values = fIntervals.Values();
  // Up to 8 values are scanned linearly. Beyond that, a sorted copy is searched.
  if (values.size() <= 8)
    return values.contains(aIndex);
  if (fSnapshot.size() != values.size() || fSnapshot.constData() != values.constData()) {
    fSnapshot = values;
    // fSorted is sorted as a separate list, so the list order of the Intervals, which AsText
    // prints, is left as entered.
    fSorted = values;
    std::sort(fSorted.begin(), fSorted.end());
  }
  // Duplicates in fSorted do not affect the binary search; it still reports found or not found.
  return std::binary_search(fSorted.cbegin(), fSorted.cend(), aIndex);
}

QString TIntervalFilterCondition::AsText() const {
  QStringList values;
  values.reserve(fIntervals.Count());
  for (const qint32 value : fIntervals.Values())
    values.append(QString::number(value));
  // With Intervals 5, 1, 7 this gives "INTERVAL: Pattern=5,1,7", unsorted.
  return QStringLiteral("INTERVAL: Pattern=") + values.join(QLatin1Char(','));
}

void TIntervalFilterCondition::Assign(const TFilterCondition &aSource) {
  const auto *source = dynamic_cast<const TIntervalFilterCondition *>(&aSource);
  if (!source)
    throw TError(QStringLiteral("Filter condition is not a TIntervalFilterCondition"));
  // Without this guard, assigning a condition to itself would clear the Intervals and then append
  // nothing from the now empty list.
  if (source != this) {
    fIntervals.Clear();
    fIntervals.Add(source->fIntervals);
  }
}

// Collections.

TFilterConditionCollection::~TFilterConditionCollection() {
  // Inside this destructor, virtual calls resolve to this class's overrides, so any Delete that
  // Clear dispatches to still releases references. A base destructor would no longer reach those
  // overrides.
  Clear();
}

TFilterCondition *TFilterConditionCollection::CheckedCondition(TObject *aObject) {
  // dynamic_cast on a null pointer gives null, so adding nothing raises the same TError as adding
  // a foreign object.
  auto *condition = dynamic_cast<TFilterCondition *>(aObject);
  if (!condition)
    throw TError(QStringLiteral("A filter holds filter conditions only"));
  return condition;
}

TFilterCondition *TFilterConditionCollection::Condition(qint32 aIndex) const {
  // The static_cast holds because every item entered through CheckedCondition.
  return static_cast<TFilterCondition *>(GetItems(aIndex));
}

void TFilterConditionCollection::SetItems(qint32 aIndex, TObject *aValue) {
  // The check runs first, so a foreign object raises before the list or any count changes.
  TFilterCondition *condition = CheckedCondition(aValue);
  TFilterCondition *previous = Condition(aIndex);
  TObjectCollection::SetItems(aIndex, condition);
  // The new reference is taken before the old one is dropped. Setting a condition at its own index
  // then goes from count 1 to 2 and back to 1, instead of being freed in between.
  condition->AddRef();
  previous->Release();
}

void TFilterConditionCollection::Add(TObject *aObject) {
  TFilterCondition *condition = CheckedCondition(aObject);
  // The base Add runs before AddRef, so if it raises, no extra reference is left behind.
  TObjectCollection::Add(condition);
  condition->AddRef();
}

void TFilterConditionCollection::Delete(qint32 aIndex) {
  // The condition is fetched first, so an out-of-range index raises before anything is removed.
  TFilterCondition *condition = Condition(aIndex);
  TObjectCollection::Delete(aIndex);
  // Released only after removal, so the list never holds a pointer that may already be freed.
  condition->Release();
}

void TFilterConditionCollection::Insert(qint32 aIndex, TObject *aObject) {
  TFilterCondition *condition = CheckedCondition(aObject);
  TObjectCollection::Insert(aIndex, condition);
  condition->AddRef();
}

// Selection filter.

bool TSelectionFilter::PassesConditions(const QString &aText, qint32 aLineNumber) const {
  // The false default is also the answer for an operator outside coAND and coOR.
  bool result = false;
  switch (fCriteriaOperator) {
  case coAND:
    result = true;
    // Stops at the first condition that fails. With conditions A true, B false and C, C is never
    // asked.
    for (qint32 i = 0; i < Count() && result; ++i)
      result = Condition(i)->Matches(aText, aLineNumber);
    break;
  case coOR:
    // Stops at the first condition that matches.
    for (qint32 i = 0; i < Count() && !result; ++i)
      result = Condition(i)->Matches(aText, aLineNumber);
    break;
  }
  // Negation also applies to an empty collection: coAND with no conditions passes every line
  // unless NegateSelection is on.
  return fNegateSelection ? !result : result;
}

void TSelectionFilter::AssignConditions(const TFilterConditionCollection &aOther) {
  if (&aOther == this)
    return;
  // Walks backwards so that a deletion does not shift the indices still to be visited.
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (aOther.IndexOf(Condition(i)) < 0)
      Delete(i);
  for (qint32 i = 0; i < aOther.Count(); ++i)
    if (IndexOf(aOther.Condition(i)) < 0)
      Add(aOther.Condition(i));
}

void TSelectionFilter::Apply(const QStringList &aLines) {
  // Built apart and moved in at the end, so SelectedLines keeps the previous result until the new
  // one is complete.
  auto selected = std::make_unique<TIntegerList>();
  for (qint32 i = 0; i < qint32(aLines.size()); ++i)
    if (PassesConditions(aLines[i], i))
      selected->Add(i);
  fSelectedLines = std::move(selected);
}

const TIntegerList &TSelectionFilter::SelectedLines() {
  // Created on first request, so the returned reference is always valid, even before any Apply.
  if (!fSelectedLines)
    fSelectedLines = std::make_unique<TIntegerList>();
  return *fSelectedLines;
}

TLineFilter EngineLineFilter(const TSelectionFilter &aFilter, const QString &aName) {
  // Captures by reference, so each call uses the filter's conditions, operator and negation as
  // they stand at that moment.
  return TLineFilter{[&aFilter](const QString &aLine, qint32 aIndex) {
                       return aFilter.PassesConditions(aLine, aIndex);
                     },
                     aName};
}
