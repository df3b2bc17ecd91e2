// SPDX-License-Identifier: MIT
#pragma once

#include "common/collectionsunit.h"
#include "common/integerlistunit.h"
#include "engine/ttsengineunit.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

/// One test a selection filter applies to a line. Conditions are reference counted: a collection
/// holds a reference to each condition it lists and a TFilterConditionRef holds one more; the
/// condition is freed when the last reference goes. Conditions that go into a collection must be
/// created with new.
class TFilterCondition : public TObject {
public:
  /// Copies the values of aSource, which must be a condition of the same kind; otherwise raises
  /// a TError and leaves this condition unchanged.
  virtual void Assign(const TFilterCondition &aSource) = 0;
  /// Whether the line aText, at 0-based index aIndex of its list, passes this condition.
  virtual bool Matches(const QString &aText, qint32 aIndex) const = 0;
  /// The one-line description shown in the filter editor.
  virtual QString AsText() const = 0;

  void AddRef() noexcept { ++fRefCount; }
  /// Drops one reference; the last one frees the condition.
  void Release() noexcept;
  qint32 RefCount() const noexcept { return fRefCount; }

private:
  qint32 fRefCount = 0;
};

/// A counted reference to a condition (null when empty).
class TFilterConditionRef {
public:
  TFilterConditionRef() = default;
  /// Takes a reference to aCondition (typically fresh from new).
  explicit TFilterConditionRef(TFilterCondition *aCondition) : fCondition(aCondition) {
    if (fCondition)
      fCondition->AddRef();
  }
  TFilterConditionRef(const TFilterConditionRef &aOther) : TFilterConditionRef(aOther.fCondition) {}
  TFilterConditionRef(TFilterConditionRef &&aOther) noexcept
      : fCondition(std::exchange(aOther.fCondition, nullptr)) {}
  TFilterConditionRef &operator=(TFilterConditionRef aOther) noexcept {
    std::swap(fCondition, aOther.fCondition);
    return *this;
  }
  ~TFilterConditionRef() {
    if (fCondition)
      fCondition->Release();
  }

  TFilterCondition *Get() const noexcept { return fCondition; }
  TFilterCondition *operator->() const noexcept { return fCondition; }
  TFilterCondition &operator*() const noexcept { return *fCondition; }
  explicit operator bool() const noexcept { return fCondition != nullptr; }

private:
  TFilterCondition *fCondition = nullptr;
};

/// The class-reference type of the condition kinds: a function that creates a condition of one
/// kind.
using TFilterConditionClass = TFilterConditionRef (*)();

/// Where a text-match condition looks for its text.
enum TTextMatchLocation : quint8 { tmlAnywhere = 0, tmlBeginning = 1, tmlEnd = 2 };

/// The line contains Text at Location; without MatchCase only the ASCII letters are folded.
class TTextMatchFilterCondition : public TFilterCondition {
public:
  /// A new condition: empty Text, tmlAnywhere, MatchCase off.
  static TFilterConditionRef Create();

  /// Anywhere: a non-empty Text occurs in the line. Beginning, End: the line starts or ends with
  /// Text (an empty Text matches every line, a line shorter than Text none). Any other location
  /// matches nothing. The index is not used.
  bool Matches(const QString &aText, qint32 aIndex) const override;
  /// "MATCH: Location=Beginning, AnyCase, Text=abc".
  QString AsText() const override;
  /// Raises "Filter condition is not a TTextMatchFilterCondition" for another kind.
  void Assign(const TFilterCondition &aSource) override;

  bool MatchCase() const { return fMatchCase; }
  void SetMatchCase(bool aValue) { fMatchCase = aValue; }
  const QString &Text() const { return fText; }
  void SetText(const QString &aValue) { fText = aValue; }
  TTextMatchLocation Location() const { return fLocation; }
  void SetLocation(TTextMatchLocation aValue) { fLocation = aValue; }

private:
  bool fMatchCase = false;
  QString fText;
  TTextMatchLocation fLocation = tmlAnywhere;
};

/// The line's 0-based index is one of Intervals (duplicates allowed, changing nothing).
class TIntervalFilterCondition : public TFilterCondition {
public:
  /// A new condition without indices.
  static TFilterConditionRef Create();

  /// Whether aIndex is one of Intervals; the text is not used.
  bool Matches(const QString &aText, qint32 aIndex) const override;
  /// "INTERVAL: Pattern=1,5,7" (values in list order).
  QString AsText() const override;
  /// Raises "Filter condition is not a TIntervalFilterCondition" for another kind.
  void Assign(const TFilterCondition &aSource) override;

  TIntegerList &Intervals() { return fIntervals; }
  const TIntegerList &Intervals() const { return fIntervals; }

private:
  TIntegerList fIntervals;
  // Matches searches a sorted copy of the values. fSnapshot shares the values' storage while
  // they are unchanged; any change to them detaches it, which marks the sorted copy stale.
  mutable QList<qint32> fSnapshot;
  mutable QList<qint32> fSorted;
};

/// A collection that holds filter conditions only, each by a counted reference: adding takes a
/// reference, dropping releases it. Adding anything else (or nothing) raises a TError.
class TFilterConditionCollection : public TObjectCollection {
public:
  TFilterConditionCollection() = default;
  TFilterConditionCollection(const TFilterConditionCollection &) = delete;
  TFilterConditionCollection &operator=(const TFilterConditionCollection &) = delete;
  ~TFilterConditionCollection() override;

  void SetItems(qint32 aIndex, TObject *aValue) override;
  void Add(TObject *aObject) override;
  void Delete(qint32 aIndex) override;
  void Insert(qint32 aIndex, TObject *aObject) override;

  void Add(const TFilterConditionRef &aCondition) { Add(aCondition.Get()); }
  /// The condition at aIndex ("List index out of bounds (%d)" outside the list).
  TFilterCondition *Condition(qint32 aIndex) const;

private:
  static TFilterCondition *CheckedCondition(TObject *aObject);
};

/// How a selection filter joins the answers of its conditions.
enum TCriteriaOperator : quint8 { coAND = 0, coOR = 1 };

/// Decides line by line whether a line qualifies: the conditions joined by CriteriaOperator,
/// the result inverted when NegateSelection is on.
class TSelectionFilter : public TFilterConditionCollection {
public:
  bool NegateSelection() const { return fNegateSelection; }
  void SetNegateSelection(bool aValue) { fNegateSelection = aValue; }
  TCriteriaOperator CriteriaOperator() const { return fCriteriaOperator; }
  void SetCriteriaOperator(TCriteriaOperator aValue) { fCriteriaOperator = aValue; }

  /// The verdict on one line at 0-based index aLineNumber. coAND: every condition matches (true
  /// without conditions); coOR: some condition matches (false without conditions); any other
  /// operator: false. NegateSelection inverts the result.
  bool PassesConditions(const QString &aText, qint32 aLineNumber) const;
  /// Makes this collection hold exactly the condition objects of aOther: conditions held already
  /// keep their order at the front, the others follow in aOther's order.
  void AssignConditions(const TFilterConditionCollection &aOther);
  /// Runs PassesConditions over every line with its index and puts the indices of the lines
  /// that pass, in ascending order, into SelectedLines.
  void Apply(const QStringList &aLines);
  /// The indices of the lines that passed the last Apply; empty before the first.
  const TIntegerList &SelectedLines();

private:
  bool fNegateSelection = false;
  TCriteriaOperator fCriteriaOperator = coAND;
  std::unique_ptr<TIntegerList> fSelectedLines;
};

/// The engine's line filter that asks aFilter for each line's verdict (PassesConditions with the
/// line's 0-based index in the document); aFilter must outlive it. aName is how refusals name it.
TLineFilter EngineLineFilter(const TSelectionFilter &aFilter, const QString &aName);
