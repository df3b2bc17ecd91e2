// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "common/integerlistunit.h"

#include <QtTest>

namespace {

// Runs the call and returns the message of the TError it raised, or a marker text when none was
// raised, so a missing throw shows up as a mismatch in QCOMPARE.
QString ErrorOf(const std::function<void()> &aCall) {
  try {
    aCall();
  } catch (const TError &e) {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

// Collects values from the enumerator's current position until MoveNext returns false; it does not
// call Reset first.
QList<qint32> Drain(IIntegerEnumerator &e) {
  QList<qint32> values;
  while (e.MoveNext())
    values.append(e.Current());
  return values;
}

// Compares by absolute value, to show that searching goes through Compare.
class TAbsoluteList : public TIntegerList {
public:
  using TIntegerList::TIntegerList;
  // Widened to qint64 before qAbs because the absolute value of the smallest qint32 does not fit
  // in 32 bits; returns -1, 0 or 1.
  int Compare(qint32 a, qint32 b) const override {
    const qint64 x = qAbs(qint64(a)), y = qAbs(qint64(b));
    return x < y ? -1 : (x > y ? 1 : 0);
  }
};

} // namespace

class TestIntegerList : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Add takes one value, an initializer list, another list or an enumerator, and appends them in
  // call order.
  void addForms() {
    TIntegerList list;
    list.Add(1);
    list.Add({2, 3});
    TIntegerList other{4, 4};
    list.Add(other);
    // The enumerator comes from a temporary list that is destroyed at the end of this statement,
    // and it is still used afterwards.
    IIntegerEnumeratorPtr e = TIntegerList{5, 6}.GetEnumerator();
    e->MoveNext(); // Add resets the enumerator first
    list.Add(*e);
    QCOMPARE(list.Values(), QList<qint32>({1, 2, 3, 4, 4, 5, 6}));
    list.Add(list); // appending itself doubles it once
    // Seven values doubled give 14, so self-appending copies the original count once and does not
    // keep reading what it adds.
    QCOMPARE(list.Count(), 14);
    list.Clear();
    QCOMPARE(list.Count(), 0);
  }

  // Delete removes only the first equal value: the 5 at index 1 goes, and the 5 at index 3 moves
  // to index 2.
  void deleteByValue() {
    TIntegerList list{1, 5, 7, 5};
    list.Delete(5);
    QCOMPARE(list.Values(), QList<qint32>({1, 7, 5}));
    // Deleting a value that is not present throws and leaves the list as it was.
    QCOMPARE(ErrorOf([&] { list.Delete(9); }), QStringLiteral("Item not found in collection."));
    QCOMPARE(list.Values(), QList<qint32>({1, 7, 5}));
    QVERIFY(list.Contains(7));
    QVERIFY(!list.Contains(5 + 1));
    QCOMPARE(list.IndexOf(5), 2);
  }

  void searchUsesCompare() {
    TAbsoluteList list{3, -7, 7};
    // Searching for 7 returns index 1 because Compare treats -7 as equal and it comes first.
    QCOMPARE(list.IndexOf(7), 1);
    QVERIFY(list.Contains(-3));
    list.Delete(-7);
    QCOMPARE(list.Values(), QList<qint32>({3, 7}));
    TAbsoluteList sorted{1, -1, 2, -3};
    // By absolute value the sequence 1, 1, 2, 3 never decreases, so it counts as sorted even
    // though -3 is the smallest number.
    QVERIFY(sorted.IsSorted());
  }

  void indexChecks_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<qint32>("index");
    QTest::addColumn<QString>("error");
    // The bad indexes are one past the end, -1 and the smallest qint32. RemoveAt, Insert and Swap
    // report "Index out of bounds", while Items and SetItems report "List index out of bounds".
    for (qint32 i : {3, -1, std::numeric_limits<qint32>::min()}) {
      const QString own = QStringLiteral("Index out of bounds (%1)").arg(i);
      const QString list = QStringLiteral("List index out of bounds (%1)").arg(i);
      QTest::addRow("RemoveAt %d", i) << "RemoveAt" << i << own;
      // Index 3 on a three-item list is refused, so Insert does not allow appending at Count.
      QTest::addRow("Insert %d", i) << "Insert" << i << own;
      QTest::addRow("Swap first %d", i) << "Swap1" << i << own;
      QTest::addRow("Swap second %d", i) << "Swap2" << i << own;
      QTest::addRow("Items %d", i) << "Items" << i << list;
      QTest::addRow("SetItems %d", i) << "SetItems" << i << list;
    }
  }
  void indexChecks() {
    QFETCH(QString, call);
    QFETCH(qint32, index);
    QFETCH(QString, error);
    TIntegerList list{10, 20, 30};
    const QString message = ErrorOf([&] {
      if (call == "RemoveAt")
        list.RemoveAt(index);
      else if (call == "Insert")
        list.Insert(index, 99);
      else if (call == "Swap1")
        list.Swap(index, 0);
      else if (call == "Swap2")
        list.Swap(0, index);
      else if (call == "Items")
        list.Items(index);
      else
        list.SetItems(index, 99);
    });
    QCOMPARE(message, error);
    // A refused call must leave the list unchanged.
    QCOMPARE(list.Values(), QList<qint32>({10, 20, 30}));
  }

  void indexedEdits() {
    TIntegerList list{10, 20, 30};
    // Trace: inserting 5 at 0 gives 5,10,20,30 and inserting 25 at 3 gives 5,10,20,25,30. Removing
    // index 4 drops 30, swapping 0 and 3 gives 25,10,20,5, and setting index 1 gives 25,-1,20,5.
    list.Insert(0, 5);
    list.Insert(3, 25);
    QCOMPARE(list.Values(), QList<qint32>({5, 10, 20, 25, 30}));
    list.RemoveAt(4);
    list.Swap(0, 3);
    list.SetItems(1, -1);
    QCOMPARE(list.Values(), QList<qint32>({25, -1, 20, 5}));
    QCOMPARE(list.Items(2), 20);
  }

  void isSorted_data() {
    QTest::addColumn<QList<qint32>>("values");
    QTest::addColumn<bool>("sorted");
    QTest::newRow("empty") << QList<qint32>{} << true;
    QTest::newRow("one") << QList<qint32>{4} << true;
    QTest::newRow("ties") << QList<qint32>{1, 1, 2} << true;
    QTest::newRow("descending pair") << QList<qint32>{2, 1} << false;
    // The lowest and highest qint32 must still compare in order.
    QTest::newRow("extremes") << QList<qint32>{std::numeric_limits<qint32>::min(), 0,
                                               std::numeric_limits<qint32>::max()}
                              << true;
    // The only descent is the last pair, so every neighbouring pair must be checked.
    QTest::newRow("late fault") << QList<qint32>{1, 2, 3, 0} << false;
  }
  void isSorted() {
    QFETCH(QList<qint32>, values);
    QFETCH(bool, sorted);
    TIntegerList list;
    for (qint32 v : values)
      list.Add(v);
    QCOMPARE(list.IsSorted(), sorted);
  }

  void enumerator() {
    TIntegerList empty;
    IIntegerEnumeratorPtr e = empty.GetEnumerator();
    // Current throws before the first MoveNext. On an empty list MoveNext returns false at once
    // and Current still throws.
    QCOMPARE(ErrorOf([&] { e->Current(); }), QStringLiteral("The enumeration is exhausted."));
    QVERIFY(!e->MoveNext());
    QCOMPARE(ErrorOf([&] { e->Current(); }), QStringLiteral("The enumeration is exhausted."));

    TIntegerList list{1, 2, 3};
    // The enumerator works on the values as they were when it was made, so the later change to 100
    // and the added 4 are not seen.
    IIntegerEnumeratorPtr copy = list.GetEnumerator();
    list.SetItems(0, 100);
    list.Add(4);
    QCOMPARE(Drain(*copy), QList<qint32>({1, 2, 3}));
    QVERIFY(!copy->MoveNext());
    QCOMPARE(copy->Current(), 3); // stays on the last value
    // Reset goes back to before the first value, so Current throws again until the next MoveNext.
    copy->Reset();
    QCOMPARE(ErrorOf([&] { copy->Current(); }), QStringLiteral("The enumeration is exhausted."));
    QCOMPARE(Drain(*copy), QList<qint32>({1, 2, 3}));
  }

  // The enumerator keeps its own values, so draining it after the list is destroyed still yields 7
  // and 8.
  void enumeratorOutlivesList() {
    IIntegerEnumeratorPtr e;
    {
      TIntegerList list{7, 8};
      e = list.GetEnumerator();
    }
    QCOMPARE(Drain(*e), QList<qint32>({7, 8}));
  }

  void shuffleKeepsValues() {
    TIntegerList list;
    for (qint32 i = 0; i < 200; ++i)
      list.Add(i);
    const QList<qint32> before = list.Values();
    list.Shuffle();
    QList<qint32> values = list.Values();
    QVERIFY(values != before); // 200 values staying in place is out of reach
    // Once sorted, the shuffled values must be exactly 0 to 199, which shows Shuffle only
    // reorders.
    std::sort(values.begin(), values.end());
    for (qint32 i = 0; i < 200; ++i)
      QCOMPARE(values[i], i);
    // Empty and one-value lists shuffle without error and stay unchanged.
    TIntegerList empty;
    empty.Shuffle();
    QCOMPARE(empty.Count(), 0);
    TIntegerList one{9};
    one.Shuffle();
    QCOMPARE(one.Values(), QList<qint32>({9}));
  }

  void sortIsRefused() {
    TIntegerList list{2, 1};
    // Sort throws and leaves the order untouched.
    QCOMPARE(ErrorOf([&] { list.Sort(); }), QStringLiteral("Sort not implemented."));
    QCOMPARE(list.Values(), QList<qint32>({2, 1}));
  }
};

QTEST_GUILESS_MAIN(TestIntegerList)
#include "tst_integerlist.moc"
