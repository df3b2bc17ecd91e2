// SPDX-License-Identifier: MIT
#include "common/collectionsunit.h"
#include "common/error.h"

#include <QtTest>
#include <deque>

namespace {

// Every object these tests add is a TNamed. The tests cast items back with static_cast to read the
// name, so adding any other TObject would make Names and walkAll read garbage.
struct TNamed : TObject {
  explicit TNamed(QString aName) : name(std::move(aName)) {}
  QString name;
};

// Runs the call and returns the message of the TError it throws. If nothing is thrown, it returns
// the "<no error>" marker, so a failing QCOMPARE shows whether the call threw at all. Exceptions
// of other types are not caught and end the test.
QString ErrorOf(const std::function<void()> &aCall) {
  try {
    aCall();
  } catch (const TError &e) {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

// Lists the names in index order, joined by commas, with "-" for a null slot; for example A, null,
// B gives "A,-,B".
QString Names(const TObjectCollection &c) {
  QStringList names;
  for (qint32 i = 0; i < c.Count(); ++i)
    names.append(c.Items(i) ? static_cast<TNamed *>(c.Items(i))->name : QStringLiteral("-"));
  return names.join(u',');
}

// Objects that outlive the collections of a test.
class TPool {
public:
  // std::deque::emplace_back never moves the elements already stored, so every pointer handed out
  // stays valid until the pool is destroyed. This is why the pool is declared before the
  // collections in each test.
  TNamed *Make(const QString &aName) { return &fObjects.emplace_back(aName); }
  // Splits on commas and adds one new object per name, in order; "A,B" adds A at index 0 and B at
  // index 1.
  void Fill(TObjectCollection &c, const QString &aNames) {
    for (const QString &name : aNames.split(u','))
      c.Add(Make(name));
  }

private:
  std::deque<TNamed> fObjects;
};

} // namespace

class TestCollections : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The expected capacities show the default of 10 growing by 2 up to 20 and then by 3 (23, 26)
  // while 24 items are added. Clear empties the collection but keeps the storage at 26.
  void growth() {
    TPool pool;
    TObjectCollection c;
    QVERIFY(c.AutoSize());
    QCOMPARE(c.Capacity(), 10);
    QList<qint32> capacities;
    for (int i = 0; i < 24; ++i) {
      c.Add(pool.Make(QString::number(i)));
      // Records a capacity only when it differs from the last one recorded, so the list holds each
      // size the storage took once.
      if (capacities.isEmpty() || capacities.last() != c.Capacity())
        capacities.append(c.Capacity());
    }
    QCOMPARE(capacities, QList<qint32>({10, 12, 14, 16, 18, 20, 23, 26}));
    QCOMPARE(c.Count(), 24);
    c.Clear();
    QCOMPARE(c.Count(), 0);
    QCOMPARE(c.Capacity(), 26);
  }

  void capacityAndAutoSize() {
    TPool pool;
    TObjectCollection c;
    c.SetCapacity(3); // ignored while AutoSize is on
    QCOMPARE(c.Capacity(), 10);
    c.SetAutoSize(true); // switching it on sizes the storage at once
    // With 0 items the storage becomes 1, which is Count + 1; the later switch with 2 items gives
    // 3.
    QCOMPARE(c.Capacity(), 1);

    c.SetAutoSize(false);
    c.SetCapacity(2);
    QCOMPARE(c.Capacity(), 2);
    pool.Fill(c, "A,B");
    // A full collection without AutoSize refuses to grow and stays as it was.
    QCOMPARE(ErrorOf([&] { c.Add(pool.Make("C")); }),
             QStringLiteral("List capacity out of bounds (3)"));
    QCOMPARE(ErrorOf([&] { c.Insert(0, pool.Make("C")); }),
             QStringLiteral("List capacity out of bounds (3)"));
    // A capacity below Count (1 < 2) or a negative one is refused, and the message carries the
    // asked value. The Add and Insert messages carry 3, the size they would have needed.
    QCOMPARE(ErrorOf([&] { c.SetCapacity(1); }), QStringLiteral("List capacity out of bounds (1)"));
    QCOMPARE(ErrorOf([&] { c.SetCapacity(-5); }),
             QStringLiteral("List capacity out of bounds (-5)"));
    QCOMPARE(Names(c), QStringLiteral("A,B"));
    QCOMPARE(c.Capacity(), 2);

    // Turning AutoSize back on sizes the storage to Count + 1 = 3, so the next Add fits without an
    // error.
    c.SetAutoSize(true);
    QCOMPARE(c.Capacity(), 3);
    c.Add(pool.Make("C"));
    QCOMPARE(Names(c), QStringLiteral("A,B,C"));
  }

  // Delete shifts the later items down, Insert(i) puts the new item before the current item i, and
  // SetItems replaces in place, where a null slot shows as "-".
  void deleteInsertSet() {
    TPool pool;
    TObjectCollection c;
    pool.Fill(c, "A,B,C,D");
    c.Delete(1);
    QCOMPARE(Names(c), QStringLiteral("A,C,D"));
    c.Delete(2);
    QCOMPARE(Names(c), QStringLiteral("A,C"));

    TObjectCollection d;
    pool.Fill(d, "A,B,C");
    d.Insert(1, pool.Make("X"));
    QCOMPARE(Names(d), QStringLiteral("A,X,B,C"));
    d.Insert(0, pool.Make("Y"));
    d.SetItems(4, pool.Make("Z"));
    d.SetItems(1, nullptr);
    QCOMPARE(Names(d), QStringLiteral("Y,-,X,B,Z"));
  }

  // Inserting into a full collection of 10 grows it to 12, like Add does, and moves the old item 9
  // to index 10.
  void insertGrowsFullCollection() {
    TPool pool;
    TObjectCollection c;
    pool.Fill(c, "0,1,2,3,4,5,6,7,8,9");
    c.Insert(9, pool.Make("X"));
    QCOMPARE(c.Capacity(), 12);
    QCOMPARE(Names(c), QStringLiteral("0,1,2,3,4,5,6,7,8,X,9"));
  }

  // Each of the four calls is tried on a 3-item collection at -1, at 3 (equal to Count) and at the
  // largest qint32. Insert at Count is refused as well, so Insert cannot append.
  void indexChecks_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<qint32>("index");
    for (qint32 i : {-1, 3, std::numeric_limits<qint32>::max()}) {
      for (const char *call : {"GetItems", "SetItems", "Delete", "Insert"})
        QTest::addRow("%s %d", call, i) << QString::fromLatin1(call) << i;
    }
  }
  void indexChecks() {
    QFETCH(QString, call);
    QFETCH(qint32, index);
    TPool pool;
    TObjectCollection c;
    pool.Fill(c, "A,B,C");
    TNamed *x = pool.Make("X");
    const QString message = ErrorOf([&] {
      if (call == "GetItems")
        c.GetItems(index);
      else if (call == "SetItems")
        c.SetItems(index, x);
      else if (call == "Delete")
        c.Delete(index);
      else
        c.Insert(index, x);
    });
    // The message carries the refused index, and the check after it confirms that a refused call
    // changes nothing.
    QCOMPARE(message, QStringLiteral("List index out of bounds (%1)").arg(index));
    QCOMPARE(Names(c), QStringLiteral("A,B,C"));
  }

  // Index 0 is not below Count 0, so Insert refuses it; on an empty collection only Add can put an
  // item in.
  void insertIntoEmptyIsRefused() {
    TPool pool;
    TObjectCollection c;
    QCOMPARE(ErrorOf([&] { c.Insert(0, pool.Make("X")); }),
             QStringLiteral("List index out of bounds (0)"));
    QCOMPARE(c.Count(), 0);
  }

  void cursor() {
    TPool pool;
    TObjectCollection c;
    QVERIFY(c.Eof());
    QCOMPARE(c.Next(), nullptr);
    QCOMPARE(c.First(), nullptr);
    QVERIFY(c.Eof());

    TNamed *a = pool.Make("A"), *b = pool.Make("B");
    c.Add(a);
    c.Add(b);
    // The cursor starts before the first item, so Next returns null until First has placed it.
    QCOMPARE(c.Next(), nullptr); // no First yet
    QCOMPARE(c.First(), a);
    QVERIFY(!c.Eof());
    QCOMPARE(c.Next(), b);
    QVERIFY(c.Eof());
    QCOMPARE(c.Next(), nullptr);
    QVERIFY(c.Eof());

    // A walk that deletes behind the cursor ends instead of reading past the objects.
    pool.Fill(c, "C,D");
    c.First();
    c.Next();
    c.Next(); // on C, index 2
    // With the cursor on index 2, deleting indexes 3 and 2 leaves 2 items. The cursor now points
    // past the end, and Eof reports that.
    c.Delete(3);
    c.Delete(2);
    QVERIFY(c.Eof());
    QCOMPARE(c.Next(), nullptr);
  }

  void walkAll() {
    TPool pool;
    TObjectCollection c;
    pool.Fill(c, "A,B,C");
    QStringList seen;
    // First followed by Next until null visits every item once, in index order.
    for (TObject *o = c.First(); o; o = c.Next())
      seen.append(static_cast<TNamed *>(o)->name);
    QCOMPARE(seen, QStringList({"A", "B", "C"}));
  }

  void indexOfIsIdentity() {
    TNamed one("same"), two("same");
    TObjectCollection c;
    c.Add(&one);
    c.Add(&two);
    c.Add(&one);
    // IndexOf compares pointers and returns the first match, so &one is found at 0 even though it
    // is also at 2. A distinct object with the same name is not found.
    QCOMPARE(c.IndexOf(&two), 1);
    QCOMPARE(c.IndexOf(&one), 0);
    TNamed three("same");
    QCOMPARE(c.IndexOf(&three), -1);
    QCOMPARE(c.IndexOf(nullptr), -1);
  }

  void holdsReferencesOnly() {
    // The objects are plain locals: a collection that freed them would be caught by ASan.
    TNamed a("A"), b("B");
    {
      TObjectCollection c;
      c.Add(&a);
      c.Add(&b);
      c.Delete(0);
      c.Clear();
    }
    QCOMPARE(a.name + b.name, QStringLiteral("AB"));
  }

  // Both interface pointers share the one collection, so an item added through IList is visible to
  // the IEnumerable cursor. With a single item, Eof is already true right after First.
  void sharedThroughInterfaces() {
    TPool pool;
    auto c = std::make_shared<TObjectCollection>();
    std::shared_ptr<IList> list = c;
    std::shared_ptr<IEnumerable> walk = c;
    list->Add(pool.Make("A"));
    QCOMPARE(static_cast<TNamed *>(walk->First())->name, QStringLiteral("A"));
    QVERIFY(walk->Eof());
  }
};

QTEST_GUILESS_MAIN(TestCollections)
#include "tst_collections.moc"
