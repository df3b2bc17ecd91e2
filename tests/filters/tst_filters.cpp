// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "filters/filtersunit.h"

#include <QTest>

namespace {

// Builds a text match condition with all three settings; the returned reference holds it.
TFilterConditionRef Match(const QString &text, TTextMatchLocation location, bool matchCase) {
  TFilterConditionRef ref = TTextMatchFilterCondition::Create();
  auto *condition = static_cast<TTextMatchFilterCondition *>(ref.Get());
  condition->SetText(text);
  condition->SetLocation(location);
  condition->SetMatchCase(matchCase);
  return ref;
}

// The values are added in the given order, and duplicates are kept.
TFilterConditionRef Interval(std::initializer_list<qint32> values) {
  TFilterConditionRef ref = TIntervalFilterCondition::Create();
  static_cast<TIntervalFilterCondition *>(ref.Get())->Intervals().Add(values);
  return ref;
}

/// A condition that counts its own destruction.
class TCountedCondition : public TIntervalFilterCondition {
public:
  // Only a reference to the counter is stored, so the counter must outlive every instance.
  explicit TCountedCondition(int &aFreed) : fFreed(aFreed) {}
  // Counting in the destructor lets a test see exactly when a collection drops the last reference.
  ~TCountedCondition() override { ++fFreed; }

private:
  int &fFreed;
};

} // namespace

Q_DECLARE_METATYPE(TTextMatchLocation)
Q_DECLARE_METATYPE(TCriteriaOperator)
Q_DECLARE_METATYPE(TFilterConditionRef)

class TestFilters : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void textMatch_data();
  void textMatch();
  void asText_data();
  void asText();
  void intervalMatchesItsIndicesOnly();
  void verdict_data();
  void verdict();
  void assignCopiesValuesAndRefusesTheOtherKind();
  void assignConditionsSharesObjectsInOrder();
  void collectionReleasesWhatItDrops();
  void collectionRefusesOtherObjects();
  void applySelectsPassingIndices();
};

// Each row gives the search text, location, case flag, the line tested, and whether it matches.
void TestFilters::textMatch_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<TTextMatchLocation>("location");
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<QString>("line");
  QTest::addColumn<bool>("matches");
  // With AnyCase, abc matches ABC anywhere; the match-case rows below refuse the same lines.
  QTest::newRow("anywhere, any case") << "abc" << tmlAnywhere << false << "xxABCxx" << true;
  QTest::newRow("beginning, any case") << "abc" << tmlBeginning << false << "ABCd" << true;
  QTest::newRow("end, any case") << "abc" << tmlEnd << false << "dAbC" << true;
  QTest::newRow("anywhere, match case") << "abc" << tmlAnywhere << true << "xxABCxx" << false;
  QTest::newRow("beginning, match case") << "abc" << tmlBeginning << true << "ABCd" << false;
  QTest::newRow("end, match case") << "abc" << tmlEnd << true << "dAbC" << false;
  QTest::newRow("end, exact") << "abc" << tmlEnd << true << "dabc" << true;
  QTest::newRow("beginning, not at start") << "abc" << tmlBeginning << false << "xabc" << false;
  QTest::newRow("end, not at end") << "abc" << tmlEnd << false << "abcx" << false;
  // Accented letters are not folded even when case is ignored, at any location.
  QTest::newRow("accents never fold")
      << QString("é") << tmlAnywhere << false << QString("É") << false;
  QTest::newRow("accents never fold, beginning")
      << QString("É") << tmlBeginning << false << QString("éa") << false;
  // A text longer than the line cannot match at the beginning or at the end.
  QTest::newRow("longer than line, beginning") << "abcd" << tmlBeginning << false << "abc" << false;
  QTest::newRow("longer than line, end") << "abcd" << tmlEnd << false << "abc" << false;
  // Empty text matches nothing anywhere, yet it matches at the beginning of a line and at the end
  // of an empty line.
  QTest::newRow("empty text, anywhere") << "" << tmlAnywhere << false << "abc" << false;
  QTest::newRow("empty text, beginning") << "" << tmlBeginning << false << "abc" << true;
  QTest::newRow("empty text, end") << "" << tmlEnd << true << "" << true;
  // A location outside the known three never matches.
  QTest::newRow("unknown location") << "a" << TTextMatchLocation(7) << false << "a" << false;
}

void TestFilters::textMatch() {
  QFETCH(QString, text);
  QFETCH(TTextMatchLocation, location);
  QFETCH(bool, matchCase);
  QFETCH(QString, line);
  QFETCH(bool, matches);
  const TFilterConditionRef condition = Match(text, location, matchCase);
  QCOMPARE(condition->Matches(line, 0), matches);
  QCOMPARE(condition->Matches(line, 12345), matches); // the index plays no part
}

void TestFilters::asText_data() {
  QTest::addColumn<TFilterConditionRef>("condition");
  QTest::addColumn<QString>("text");
  QTest::newRow("match") << Match("abc", tmlBeginning, false)
                         << "MATCH: Location=Beginning, AnyCase, Text=abc";
  QTest::newRow("match case, blanks kept")
      << Match(" a b ", tmlEnd, true) << "MATCH: Location=End, MatchCase, Text= a b ";
  QTest::newRow("anywhere") << Match("", tmlAnywhere, false)
                            << "MATCH: Location=Anywhere, AnyCase, Text=";
  // An unknown location leaves the value after Location= empty.
  QTest::newRow("unknown location")
      << Match("x", TTextMatchLocation(9), false) << "MATCH: Location=, AnyCase, Text=x";
  // Interval values are joined by commas in the order they were added.
  QTest::newRow("interval") << Interval({1, 5, 7}) << "INTERVAL: Pattern=1,5,7";
  QTest::newRow("interval, duplicates and negatives")
      << Interval({3, 7, 3, -2}) << "INTERVAL: Pattern=3,7,3,-2";
  QTest::newRow("interval, empty") << Interval({}) << "INTERVAL: Pattern=";
}

void TestFilters::asText() {
  QFETCH(TFilterConditionRef, condition);
  QFETCH(QString, text);
  QCOMPARE(condition->AsText(), text);
}

void TestFilters::intervalMatchesItsIndicesOnly() {
  const TFilterConditionRef condition = Interval({1, 5, 7, 5});
  QList<qint32> matching;
  // Trying indices -1 to 8 covers values on both sides of the list; the duplicate 5 appears once
  // because each index is tried once.
  for (qint32 i = -1; i <= 8; ++i)
    if (condition->Matches(QStringLiteral("whatever"), i))
      matching.append(i);
  QCOMPARE(matching, QList<qint32>({1, 5, 7}));

  // A long list, changed between verdicts: every change counts at once.
  const TFilterConditionRef many = Interval({40, 30, 20, 10, 90, 80, 70, 60, 50, 0});
  auto &values = static_cast<TIntervalFilterCondition &>(*many).Intervals();
  QVERIFY(many->Matches(QString(), 70) && !many->Matches(QString(), 71));
  values.Add(71);
  QVERIFY(many->Matches(QString(), 71));
  // Replaces the first value, 40, with 41, so 41 now matches and 40 no longer does.
  values.SetItems(0, 41);
  QVERIFY(many->Matches(QString(), 41) && !many->Matches(QString(), 40));
  values.Clear();
  QVERIFY(!many->Matches(QString(), 41));
}

void TestFilters::verdict_data() {
  QTest::addColumn<QList<TFilterConditionRef>>("conditions");
  QTest::addColumn<TCriteriaOperator>("op");
  QTest::addColumn<bool>("negate");
  QTest::addColumn<bool>("passes");
  const QList<TFilterConditionRef> none;
  // On the line "abc" at index 2: the first condition matches, the second does not.
  const QList<TFilterConditionRef> mixed = {Match("b", tmlAnywhere, false), Interval({0, 1})};
  const QList<TFilterConditionRef> both = {Match("A", tmlBeginning, false), Interval({2})};
  // Without conditions, AND passes and OR fails; negation then flips each result.
  QTest::newRow("no conditions, AND") << none << coAND << false << true;
  QTest::newRow("no conditions, OR") << none << coOR << false << false;
  QTest::newRow("no conditions, AND, negated") << none << coAND << true << false;
  QTest::newRow("no conditions, OR, negated") << none << coOR << true << true;
  // In mixed, "b" matches "abc" anywhere, but 2 is not in {0,1}, so AND fails and OR passes.
  QTest::newRow("one fails, AND") << mixed << coAND << false << false;
  QTest::newRow("one fails, OR") << mixed << coOR << false << true;
  QTest::newRow("one fails, AND, negated") << mixed << coAND << true << true;
  QTest::newRow("both match, AND") << both << coAND << false << true;
  // An unknown operator fails, and negation turns that into a pass.
  QTest::newRow("unknown operator") << both << TCriteriaOperator(5) << false << false;
  QTest::newRow("unknown operator, negated") << both << TCriteriaOperator(5) << true << true;
}

void TestFilters::verdict() {
  QFETCH(QList<TFilterConditionRef>, conditions);
  QFETCH(TCriteriaOperator, op);
  QFETCH(bool, negate);
  QFETCH(bool, passes);
  TSelectionFilter filter;
  for (const TFilterConditionRef &condition : conditions)
    filter.Add(condition);
  filter.SetCriteriaOperator(op);
  filter.SetNegateSelection(negate);
  // The verdict is for one line with its index; the interval conditions look only at the index.
  QCOMPARE(filter.PassesConditions(QStringLiteral("abc"), 2), passes);
}

void TestFilters::assignCopiesValuesAndRefusesTheOtherKind() {
  const TFilterConditionRef source = Match("Key", tmlEnd, true);
  const TFilterConditionRef target = Match("", tmlAnywhere, false);
  // Assign copies text, location and case, so the two texts become equal.
  target->Assign(*source);
  QCOMPARE(target->AsText(), source->AsText());

  const TFilterConditionRef intervals = Interval({4, 2});
  const TFilterConditionRef copy = Interval({9});
  copy->Assign(*intervals);
  // Adding 6 to the source after Assign does not reach the copy.
  static_cast<TIntervalFilterCondition *>(intervals.Get())->Intervals().Add(6);
  QCOMPARE(copy->AsText(), QStringLiteral("INTERVAL: Pattern=4,2")); // a copy, not a share

  struct Row {
    TFilterConditionRef target, source;
    QString message;
  };
  // Assigning from the other kind throws a TError naming the expected kind, and the target keeps
  // its text.
  const QList<Row> wrong = {
      {target, intervals, "Filter condition is not a TTextMatchFilterCondition"},
      {copy, source, "Filter condition is not a TIntervalFilterCondition"}};
  for (const Row &row : wrong) {
    const QString before = row.target->AsText();
    try {
      row.target->Assign(*row.source);
      QFAIL("Assign from the other kind must fail");
    } catch (const TError &error) {
      QCOMPARE(error.Message(), row.message);
    }
    QCOMPARE(row.target->AsText(), before);
  }
}

void TestFilters::assignConditionsSharesObjectsInOrder() {
  const TFilterConditionRef a = Interval({1}), b = Interval({2}), c = Interval({3}),
                            d = Interval({4});
  TSelectionFilter filter, other;
  for (const auto &condition : {a, b, c})
    filter.Add(condition);
  for (const auto &condition : {d, c, a})
    other.Add(condition);
  // filter holds a,b,c and other holds d,c,a. b is dropped, a and c keep their old order, and d is
  // appended, giving a,c,d.
  filter.AssignConditions(other);
  // Kept ones first, in their old order; the rest in the other's order; the very same objects.
  QCOMPARE(filter.Count(), 3);
  QCOMPARE(filter.Condition(0), a.Get());
  QCOMPARE(filter.Condition(1), c.Get());
  QCOMPARE(filter.Condition(2), d.Get());
  // A reference count of 1 shows that filter released b.
  QCOMPARE(b->RefCount(), 1); // only the test holds b now

  // Assigning a filter to itself keeps all three; assigning an empty filter empties it.
  filter.AssignConditions(filter);
  QCOMPARE(filter.Count(), 3);
  TSelectionFilter empty;
  filter.AssignConditions(empty);
  QCOMPARE(filter.Count(), 0);
}

void TestFilters::collectionReleasesWhatItDrops() {
  int freed = 0;
  {
    TSelectionFilter filter;
    {
      // One counted condition is added to filter once and to second twice, so it outlives second's
      // destruction.
      TFilterConditionRef shared(new TCountedCondition(freed));
      filter.Add(shared);
      TSelectionFilter second;
      second.Add(shared);
      second.Add(shared); // twice in one collection
    }
    QCOMPARE(freed, 0); // the first filter still holds it
    filter.Add(TFilterConditionRef(new TCountedCondition(freed)));
    // The second counted condition sits at index 1, and deleting it frees it at once.
    filter.Delete(1);
    QCOMPARE(freed, 1);
    // Replacing index 0 frees the shared condition, since filter held its last reference. The new
    // condition is freed when filter leaves scope, making 3.
    filter.SetItems(0, new TCountedCondition(freed));
    QCOMPARE(freed, 2);
  }
  QCOMPARE(freed, 3);
}

void TestFilters::collectionRefusesOtherObjects() {
  TSelectionFilter filter;
  TObject plain;
  // A null pointer and a plain TObject are both refused with the same message, and the filter
  // stays empty.
  for (TObject *object : {static_cast<TObject *>(nullptr), &plain}) {
    try {
      filter.Add(object);
      QFAIL("only conditions may be added");
    } catch (const TError &error) {
      QCOMPARE(error.Message(), QStringLiteral("A filter holds filter conditions only"));
    }
  }
  QCOMPARE(filter.Count(), 0);
  const TFilterConditionRef condition = Interval({});
  // With auto size off and a capacity of 0, the add throws, and the reference count shows that no
  // reference was kept.
  filter.SetAutoSize(false);
  filter.SetCapacity(0);
  QVERIFY_THROWS_EXCEPTION(TError, filter.Add(condition));
  QCOMPARE(condition->RefCount(), 1); // a refused add takes no reference
}

void TestFilters::applySelectsPassingIndices() {
  TSelectionFilter filter;
  // Before any Apply, no line is selected.
  QCOMPARE(filter.SelectedLines().Count(), 0);
  filter.Add(Match("x", tmlBeginning, false));
  filter.Add(Interval({0, 3}));
  filter.SetCriteriaOperator(coOR);
  // The OR of "x" at the beginning ignoring case and indices {0,3} selects 0 and 3 by index and 2
  // for "Xa"; "ax" has its x at the end, not the beginning.
  filter.Apply({"a", "a", "Xa", "b", "ax"});
  QCOMPARE(filter.SelectedLines().Values(), QList<qint32>({0, 2, 3}));
  filter.SetNegateSelection(true);
  filter.Apply({"a", "a", "Xa", "b", "ax"});
  // Negation selects the remaining indices, 1 and 4.
  QCOMPARE(filter.SelectedLines().Values(), QList<qint32>({1, 4}));
}

QTEST_GUILESS_MAIN(TestFilters)
#include "tst_filters.moc"
