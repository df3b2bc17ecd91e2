// SPDX-License-Identifier: MIT
// Sorting by options (numeric, natural, by field, descending, stable) and the seeded shuffle.
#include "common/bothcores.h"
#include "engine/sortkeys.h"
#include "engine/ttsengineunit.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

// Registers TSortKey with the meta-type system so that QTest can hold it in a data column;
// addColumn<TSortKey> and QFETCH both need this.
Q_DECLARE_METATYPE(TSortKey)

namespace {

// Takes the lines by value, so the engine sorts a copy and the caller's list keeps its order. The
// range runs from index 0 to the last index inclusive, so an empty list gives {0, -1}.
QStringList SortedBy(QStringList lines, const TSortOptions &options) {
  TTTSEngine engine;
  // The engine edits the list it is pointed at in place, which is why the local list itself is the
  // result.
  engine.SetStrings(&lines);
  engine.TTSSortBy(TRange{0, qint32(lines.size()) - 1}, options);
  return lines;
}

// Works the same way for the shuffle, where the seed alone fixes the resulting order, as
// shuffleIsSeeded checks.
QStringList Shuffled(QStringList lines, quint32 seed) {
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSShuffle(TRange{0, qint32(lines.size()) - 1}, seed);
  return lines;
}

} // namespace

class TestSortBy : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // init runs before each test function, so every row using the locale key sees US English
  // whatever the machine's default is.
  void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  // Puts the system locale back once all test functions have run.
  void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

  void sortBy_data() {
    QTest::addColumn<TSortKey>("key");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<bool>("stable");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const auto numeric = TSortKey::Numeric, natural = TSortKey::Natural;
    const auto locale = TSortKey::Locale;

    // Worked order: "x" has no leading number and sorts first. " +4" reads as 4 despite the blank
    // and the sign, "007" reads as 7 and ".5" as 0.5. "1e3" reads as 1 because the exponent is not
    // taken, so it lands between 0.5 and 3.
    QTest::newRow("numeric: negatives, decimals, non-numbers first")
        << numeric << "" << 0 << false << false
        << QStringList{"10", "-2.5", "x", "3", ".5", "-10", " +4", "1e3", "007"}
        << QStringList{"x", "-10", "-2.5", ".5", "1e3", "3", " +4", "007", "10"};
    // A 401-digit value lies past the largest double, yet it still sorts after 99, and the
    // negative run of 400 nines sorts before it.
    QTest::newRow("numeric: a number longer than a double's digits")
        << numeric << "" << 0 << false << false
        << QStringList{"1" + QString(400, u'0'), "99", "-" + QString(400, u'9')}
        << QStringList{"-" + QString(400, u'9'), "99", "1" + QString(400, u'0')};
    // 10^19 - 1 rounds to the double of 10^19: the keys tie and the lines decide.
    QTest::newRow("numeric: whole numbers round to the nearest double")
        << numeric << "" << 0 << false << false
        << QStringList{"9999999999999999999", "10000000000000000000", "9999999999999998000"}
        << QStringList{"9999999999999998000", "10000000000000000000", "9999999999999999999"};
    // "2 b" and "2 a" tie on key 2, and "x" and "a" tie as lines without a number. Each tie falls
    // back to comparing whole lines, so "a" precedes "x" and "2 a" precedes "2 b".
    QTest::newRow("numeric ties: whole line as last resort")
        << numeric << "" << 0 << false << false << QStringList{"2 b", "2 a", "1", "x", "a"}
        << QStringList{"a", "x", "1", "2 a", "2 b"};
    // With stable set, the same ties keep their input order instead: "x" stays ahead of "a", and
    // "2 b" stays ahead of "2 a".
    QTest::newRow("numeric ties, stable: original order")
        << numeric << "" << 0 << false << true << QStringList{"2 b", "2 a", "1", "x", "a"}
        << QStringList{"x", "a", "1", "2 b", "2 a"};
    // Descending reverses the group without a number too, so "x" moves from first to last.
    QTest::newRow("numeric descending")
        << numeric << "" << 0 << true << false << QStringList{"1", "3", "x", "2"}
        << QStringList{"3", "2", "1", "x"};
    // Descending reverses the key order but not the order of ties: "2 b" still precedes "2 a".
    QTest::newRow("descending and stable keeps ties in order")
        << numeric << "" << 0 << true << true << QStringList{"2 b", "1", "2 a"}
        << QStringList{"2 b", "2 a", "1"};
    // Digit runs compare by value, so "file2" precedes "file10" and "v1.9" precedes "v1.10". "a"
    // before "File1" shows that case does not decide, since code-unit order would put 'F' before
    // 'a'.
    QTest::newRow("natural: versions and case")
        << natural << "" << 0 << false << false
        << QStringList{"file10", "file2", "File1", "v1.10", "v1.9.1", "v1.9", "v10", "a"}
        << QStringList{"a", "File1", "file2", "file10", "v1.9", "v1.9.1", "v1.10", "v10"};
    // "x02" and "x2" both have the value 2. The non-stable whole-line fallback puts "x02" first
    // because '0' precedes '2'.
    QTest::newRow("natural: leading zeros compare by value")
        << natural << "" << 0 << false << false << QStringList{"x010", "x9", "x2", "x02", "x0"}
        << QStringList{"x0", "x02", "x2", "x9", "x010"};
    // The lines keep their input order, so the natural key reports "x2", "x02" and "x002" as equal
    // rather than ordering them by their zeros.
    QTest::newRow("natural: leading zeros, stable")
        << natural << "" << 0 << false << true << QStringList{"x2", "x02", "x002"}
        << QStringList{"x2", "x02", "x002"};
    // Fields count from 0, so field 1 of "a,3" is "3". "c" has no field 1, gets an empty key with
    // no number, and sorts first.
    QTest::newRow("field: numeric by token 1")
        << numeric << "," << 1 << false << false << QStringList{"a,3", "b,1", "c", "d,2,x"}
        << QStringList{"c", "b,1", "d,2,x", "a,3"};
    // With every key empty, all lines tie and the whole-line fallback alone gives the order.
    QTest::newRow("field beyond the last token: all keys empty")
        << locale << "," << 5 << false << false << QStringList{"b,1", "a,2", "c"}
        << QStringList{"a,2", "b,1", "c"};
    QTest::newRow("field beyond the last token, stable: unchanged")
        << locale << "," << 5 << false << true << QStringList{"b,1", "a,2", "c"}
        << QStringList{"b,1", "a,2", "c"};
    // The delimiter may be several units long. Field 1 yields "B", "a" and "c", and "a" before "B"
    // shows that the locale key ignores case; "z::c::a" keys on "c" only.
    QTest::newRow("field: locale order ignores case")
        << locale << "::" << 1 << false << false << QStringList{"x::B", "y::a", "z::c::a"}
        << QStringList{"y::a", "x::B", "z::c::a"};
    // "r1" holds no tab, so its whole line is field 0; the natural descending order is then 10, 2,
    // 1.
    QTest::newRow("field: natural descending")
        << natural << "\t" << 0 << true << false << QStringList{"r2\tx", "r10\ty", "r1"}
        << QStringList{"r10\ty", "r2\tx", "r1"};
  }

  void sortBy() {
    QFETCH(TSortKey, key);
    QFETCH(QString, delimiter);
    QFETCH(int, field);
    QFETCH(bool, descending);
    QFETCH(bool, stable);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // The brace list fills TSortOptions in the order key, delimiter, field, descending, stable,
    // and the data columns must keep matching that order.
    const TSortOptions options{key, delimiter, field, descending, stable};
    QCOMPARE(SortedBy(lines, options), expected);
  }

  // TRange is inclusive at both ends: {1, 3} sorts "3", "1", "2" into "1", "2", "3", while "9" and
  // "0" stay where they are.
  void sortByKeepsLinesOutsideTheRange() {
    QStringList lines{"9", "3", "1", "2", "0"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSSortBy(TRange{1, 3}, TSortOptions{.key = TSortKey::Numeric});
    QCOMPARE(lines, (QStringList{"9", "1", "2", "3", "0"}));
  }

  void sortByMatchesAReferenceOrder_data() {
    QTest::addColumn<TSortKey>("key");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<bool>("stable");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<int>("count");
    const auto numeric = TSortKey::Numeric, natural = TSortKey::Natural;
    // Above kLinesWorthTwoCores the keys are made and sorted on both cores, and the halves
    // merged: ties must still go by the lines (or keep their order when stable).
    const int many = 2 * int(kLinesWorthTwoCores) + 3;
    QTest::newRow("numeric") << numeric << false << false << "" << 3000;
    QTest::newRow("numeric descending") << numeric << true << false << "" << 3000;
    QTest::newRow("natural") << natural << false << false << "" << 3000;
    QTest::newRow("natural descending") << natural << true << false << "" << 3000;
    QTest::newRow("numeric, two cores") << numeric << false << false << "" << many;
    QTest::newRow("numeric descending, two cores") << numeric << true << false << "" << many;
    QTest::newRow("numeric stable, two cores") << numeric << false << true << "" << many;
    QTest::newRow("numeric stable descending, two cores") << numeric << true << true << "" << many;
    // No piece holds "+" except "+0", so field 1 exists only in lines that contain such a piece;
    // every other line gets an empty key.
    QTest::newRow("numeric by field, two cores") << numeric << false << false << "+" << many;
    QTest::newRow("natural, two cores") << natural << false << false << "" << many;
    QTest::newRow("natural stable descending by field, two cores")
        << natural << true << true << "+" << many;
  }

  void sortByMatchesAReferenceOrder() {
    // Lines that share long beginnings, differ in length by a unit, hold U+0000 (which must not
    // pass for a missing unit) and signed zeros, against the plain definition of the order: the
    // key, then (unless stable) the whole line code unit by code unit, then the line's place.
    QFETCH(TSortKey, key);
    QFETCH(bool, descending);
    QFETCH(bool, stable);
    QFETCH(QString, delimiter);
    QFETCH(int, count);
    const QString pieces[] = {QStringLiteral("#define LONG_COMMON_PREFIX_"),
                              QStringLiteral("        "),
                              QStringLiteral("-0"),
                              QStringLiteral("+0"),
                              QStringLiteral("0"),
                              QStringLiteral("12"),
                              QStringLiteral("x"),
                              QStringLiteral("X"),
                              QStringLiteral("007"),
                              QString(QChar(0)),
                              QStringLiteral(" 3.5"),
                              QStringLiteral("\u00e9")};
    // The fixed seed makes the lines the same on every run. bounded(6) joins 0 to 5 pieces, so
    // empty lines occur as well.
    QRandomGenerator random(7);
    QStringList lines;
    for (int i = 0; i < count; ++i) {
      QString line;
      for (int k = int(random.bounded(6)); k > 0; --k)
        line += pieces[random.bounded(int(std::size(pieces)))];
      lines.append(line);
    }
    // The reference key comparison always uses field 1, matching the options built below, and
    // returns a negative, zero or positive value. For the numeric key, a line with a leading
    // number ranks above one without. (x > y) - (x < y) turns two doubles into -1, 0 or 1, so "-0"
    // and "+0" tie because -0.0 equals 0.0.
    const auto keyOrder = [&](const QString &line1, const QString &line2) {
      const QStringView a = SortField(line1, delimiter, 1), b = SortField(line2, delimiter, 1);
      if (key == TSortKey::Natural)
        return NaturalCompare(a, b);
      double x = 0, y = 0;
      const bool hasX = LeadingNumber(a, x), hasY = LeadingNumber(b, y);
      if (hasX != hasY)
        return hasX ? 1 : -1;
      return (x > y) - (x < y);
    };
    QStringList expected = lines;
    // std::stable_sort supplies the last resort, the line's place, because equal elements keep
    // their input order. Descending flips only nonzero results, so with stable set, tied lines
    // stay in input order exactly as the engine must keep them.
    std::stable_sort(expected.begin(), expected.end(), [&](const QString &a, const QString &b) {
      int order = keyOrder(a, b);
      if (order == 0 && !stable)
        order = a.compare(b);
      return descending ? order > 0 : order < 0;
    });
    // The document shares its lines with another list, as a window's history does: that list
    // must not change.
    const QStringList unsorted(lines.cbegin(), lines.cend());
    const TSortOptions options{key, delimiter, 1, descending, stable};
    QCOMPARE(SortedBy(lines, options), expected);
    QCOMPARE(lines, unsorted);
  }

  void naturalCompareIsAnOrder() {
    // Antisymmetric on a mixed sample, so that the sort gets a strict weak order.
    const QStringList sample{"", "0", "00", "a", "A1", "a01", "a1b", "a1", "1a", "~", "z9", "Z10"};
    // Requiring exact negation, not just opposite signs, also forces NaturalCompare(a, a) to be 0
    // on the diagonal.
    for (const QString &a : sample)
      for (const QString &b : sample)
        QCOMPARE(NaturalCompare(a, b), -NaturalCompare(b, a));
  }

  void shuffleIsSeeded() {
    QStringList lines;
    for (int i = 0; i < 50; ++i)
      lines.append(QString::number(i));
    const QStringList first = Shuffled(lines, 42);
    QCOMPARE(Shuffled(lines, 42), first);
    // Confirms that the shuffle actually moved something.
    QVERIFY(first != lines);
    QVERIFY(Shuffled(lines, 43) != first);
    // Sorting both lists as text and comparing them checks that the shuffle is a permutation, with
    // no line lost, doubled or changed.
    QStringList sorted = first;
    sorted.sort();
    QStringList original = lines;
    original.sort();
    QCOMPARE(sorted, original);
    // The order depends on the seed alone, on every platform: pinned for one small case.
    QCOMPARE(Shuffled({"a", "b", "c", "d", "e"}, 1), (QStringList{"a", "b", "e", "d", "c"}));
  }
};

QTEST_GUILESS_MAIN(TestSortBy)
#include "tst_sortby.moc"
