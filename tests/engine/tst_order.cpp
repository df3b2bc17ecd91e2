// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <QCollator>
#include <QtTest>
#include <functional>

namespace {

using TOperation = std::function<void(TTTSEngine &, const TRange &)>;

// Applies one operation to the whole of a copy of `lines` and returns the edited copy. Each call
// therefore starts from the caller's unchanged list.
QStringList RunOnAll(QStringList lines, const TOperation &operation) {
  TTTSEngine engine;
  engine.SetStrings(&lines);
  operation(engine, TRange{0, qint32(lines.size()) - 1});
  return lines;
}

/// The operations of this family by name, each with its arguments written into the name.
const QHash<QString, TOperation> &Operations() {
  // Built once, on first use, and shared by every test. The rotate entries pass the separator,
  // which instance of it to use, and whether case must match.
  static const QHash<QString, TOperation> operations = {
      {"sort", [](TTTSEngine &e, const TRange &r) { e.TTSSort(r); }},
      {"reverse", [](TTTSEngine &e, const TRange &r) { e.TTSReverse(r); }},
      {"swap", [](TTTSEngine &e, const TRange &r) { e.TTSSwap(r); }},
      {"rotate =", [](TTTSEngine &e, const TRange &r) { e.TTSRotate(r, "=", 1, false); }},
      {"rotate = 2", [](TTTSEngine &e, const TRange &r) { e.TTSRotate(r, "=", 2, false); }},
      {"rotate x", [](TTTSEngine &e, const TRange &r) { e.TTSRotate(r, "x", 1, false); }},
      {"rotate x case", [](TTTSEngine &e, const TRange &r) { e.TTSRotate(r, "x", 1, true); }},
      {"rotate ::", [](TTTSEngine &e, const TRange &r) { e.TTSRotate(r, "::", 2, true); }},
      {"duplicate 1", [](TTTSEngine &e, const TRange &r) { e.TTSDuplicate(r, 1); }},
      {"duplicate 3", [](TTTSEngine &e, const TRange &r) { e.TTSDuplicate(r, 3); }},
      {"duplicate 0", [](TTTSEngine &e, const TRange &r) { e.TTSDuplicate(r, 0); }},
      {"nodupes case", [](TTTSEngine &e, const TRange &r) { e.TTSNoDupes(r, true); }},
      {"nodupes", [](TTTSEngine &e, const TRange &r) { e.TTSNoDupes(r, false); }},
      {"unique case", [](TTTSEngine &e, const TRange &r) { e.TTSKeepUnique(r, true); }},
      {"unique", [](TTTSEngine &e, const TRange &r) { e.TTSKeepUnique(r, false); }},
      {"multiples case", [](TTTSEngine &e, const TRange &r) { e.TTSKeepMultiples(r, true); }},
      {"multiples", [](TTTSEngine &e, const TRange &r) { e.TTSKeepMultiples(r, false); }},
      {"all case", [](TTTSEngine &e, const TRange &r) { e.TTSKeepAllMultiples(r, true); }},
      {"all", [](TTTSEngine &e, const TRange &r) { e.TTSKeepAllMultiples(r, false); }},
  };
  return operations;
}

/// Lines that differ only in case may come in either order after a sort: compare lower-cased.
QStringList Lowered(const QStringList &lines) {
  QStringList result;
  for (const QString &line : lines)
    result.append(line.toLower());
  return result;
}

} // namespace

class TestOrder : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Locale-aware comparison follows the default locale: pin it so that results do not depend on
  // the machine's settings.
  void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  // Restores the system locale after the last test, undoing the default that init pins and that
  // some tests change.
  void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

  void operations_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const QStringList abc{"a", "b", "c"};

    QTest::newRow("reverse") << "reverse" << QStringList{"a", "b", "c", "d"}
                             << QStringList{"d", "c", "b", "a"};
    // Swap exchanges only the first and last lines of the range and leaves the lines between them
    // where they were.
    QTest::newRow("swap one line") << "swap" << QStringList{"a"} << QStringList{"a"};
    QTest::newRow("swap three") << "swap" << abc << QStringList{"c", "b", "a"};
    QTest::newRow("swap four") << "swap" << QStringList{"a", "b", "c", "d"}
                               << QStringList{"d", "b", "c", "a"};
    // Rotate swaps the text before and after the separator. An empty side moves across ("x="
    // becomes "=x"), and a line without the separator stays unchanged.
    QTest::newRow("rotate") << "rotate =" << QStringList{"key=value", "x=", "=y", "none"}
                            << QStringList{"value=key", "=x", "y=", "none"};
    // Instance 2 rotates around the second "=": "a=b" and "c" trade places to give "c=a=b". The
    // line "a=b" has no second "=", so it stays unchanged.
    QTest::newRow("rotate instance 2")
        << "rotate = 2" << QStringList{"a=b=c", "a=b"} << QStringList{"c=a=b", "a=b"};
    // When case does not have to match, "x" finds "X", and the separator is written back as the
    // line spelled it.
    QTest::newRow("rotate keeps the line's spelling")
        << "rotate x" << QStringList{"aXb"} << QStringList{"bXa"};
    QTest::newRow("rotate match case")
        << "rotate x case" << QStringList{"aXb", "axb"} << QStringList{"aXb", "bxa"};
    // Instances of "::" may overlap: they start at index 1 and index 2. Rotating around the second
    // gives "b" + "::" + "a:".
    QTest::newRow("rotate overlapping instances")
        << "rotate ::" << QStringList{"a:::b"} << QStringList{"b::a:"};
    // Duplicate n writes each line n times in a row, so 1 changes nothing and 0 removes the whole
    // range.
    QTest::newRow("duplicate 1") << "duplicate 1" << abc << abc;
    QTest::newRow("duplicate 3") << "duplicate 3" << QStringList{"a", "b"}
                                 << QStringList{"a", "a", "a", "b", "b", "b"};
    QTest::newRow("duplicate 0 empties") << "duplicate 0" << abc << QStringList{};
    // The first line of each set of equals is kept, and the later ones are dropped.
    QTest::newRow("no dupes match case")
        << "nodupes case" << QStringList{"a", "A", "a", "b", "a"} << QStringList{"a", "A", "b"};
    QTest::newRow("no dupes ignoring case")
        << "nodupes" << QStringList{"a", "A", "a", "b", "a"} << QStringList{"a", "b"};
    // Case is ignored for accented letters too, but "elan" without the accent stays a different
    // line.
    QTest::newRow("no dupes ignores case beyond ASCII")
        << "nodupes" << QStringList{"Élan", "élan", "ÉLAN", "elan"} << QStringList{"Élan", "elan"};
    QTest::newRow("no dupes empty lines")
        << "nodupes case" << QStringList{"", "x", "", "x"} << QStringList{"", "x"};
    // In the English locale that init sets, a precomposed é and e followed by a combining acute
    // count as duplicates even when case must match.
    QTest::newRow("no dupes canonically equal texts")
        << "nodupes case" << QStringList{"caf\u00e9", "cafe\u0301", "cafe"}
        << QStringList{"caf\u00e9", "cafe"};
    QTest::newRow("keep unique") << "unique case" << QStringList{"a", "b", "a", "c"}
                                 << QStringList{"b", "c"};
    QTest::newRow("keep unique ignoring case")
        << "unique" << QStringList{"a", "B", "A", "c", "b"} << QStringList{"c"};
    QTest::newRow("keep all multiples")
        << "all case" << QStringList{"a", "b", "a", "c", "a"} << QStringList{"a", "a", "a"};
    QTest::newRow("keep all multiples ignoring case")
        << "all" << QStringList{"a", "b", "A", "c", "Ä", "ä"} << QStringList{"a", "A", "Ä", "ä"};
    // Every occurrence of a repeated line is kept except its last. Here a appears three times, so
    // two copies remain.
    QTest::newRow("keep multiples")
        << "multiples case" << QStringList{"a", "b", "a", "c", "a"} << QStringList{"a", "a"};
    // The a at index 2 and the b at index 4 are each the last of their kind and are dropped,
    // leaving a, b, b.
    QTest::newRow("keep multiples drops each last")
        << "multiples case" << QStringList{"a", "b", "a", "b", "b"} << QStringList{"a", "b", "b"};
    QTest::newRow("keep multiples of uniques")
        << "multiples case" << QStringList{"x", "y"} << QStringList{};
    QTest::newRow("keep multiples ignoring case")
        << "multiples" << QStringList{"a", "A", "b", "a"} << QStringList{"a", "A"};
  }

  // The lookup is checked first: value() on a missing name returns an empty std::function, and
  // calling that would throw rather than report which name was wrong.
  void operations() {
    QFETCH(QString, operation);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QVERIFY2(Operations().contains(operation), qPrintable(operation));
    QCOMPARE(RunOnAll(lines, Operations().value(operation)), expected);
  }

  void sort_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    // Results are compared lower-cased, so in a row like this the relative order of "A" and "a" is
    // left open.
    QTest::newRow("case ignored") << english << QStringList{"b", "A", "a", "B"}
                                  << QStringList{"a", "a", "b", "b"};
    QTest::newRow("accents by the locale")
        << english << QStringList{"f", "é", "E", "e", "z", "Zebra", "apple"}
        << QStringList{"apple", "e", "e", "é", "f", "z", "zebra"};
    // Swedish collation places å and ö after z.
    QTest::newRow("locale's own alphabet")
        << swedish << QStringList{"ö", "z", "a", "å"} << QStringList{"a", "z", "å", "ö"};
    QTest::newRow("C locale case ignored")
        << QLocale::c() << QStringList{"b", "A", "a", "B"} << QStringList{"a", "a", "b", "b"};
    // The C locale orders by code unit, so é (U+00E9) comes after f.
    QTest::newRow("C locale by code units")
        << QLocale::c() << QStringList{"é", "f", "E"} << QStringList{"e", "f", "é"};
    QTest::newRow("empty lines first")
        << english << QStringList{"b", "", "a", ""} << QStringList{"", "", "a", "b"};
  }

  void sort() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // Sort collates in the default locale, so each row sets it before running.
    QLocale::setDefault(locale);
    const QStringList sorted = RunOnAll(lines, Operations().value("sort"));
    QCOMPARE(Lowered(sorted), expected);
    QStringList sameLines = sorted;
    QStringList original = lines;
    sameLines.sort();
    original.sort();
    // Sorting both lists the same plain way shows the result holds exactly the input lines, with
    // their case and accents intact.
    QCOMPARE(sameLines, original); // the lines themselves are kept as they were
  }

  // The duplicate operations and Sort against a plain pairwise use of the collator, on lines
  // full of texts that differ only in case or in how an accent is encoded.
  void agreesWithPairwiseComparison() {
    // The pieces include upper- and lower-case letters, é both precomposed and decomposed, É, and
    // the empty string, so the lines can be equal in several different ways.
    const QStringList pieces{"a", "A", "\u00e9", "e\u0301", "E", "b", "\u00c9", ""};
    QStringList lines;
    // A fixed seed and a linear congruential step make the same 300 lines on every run. Only the
    // bits from 16 upward choose each piece.
    quint32 seed = 7;
    for (int i = 0; i < 300; ++i) {
      QString line;
      for (int k = 0; k < 3; ++k) {
        seed = seed * 1103515245u + 12345u;
        line += pieces[(seed >> 16) % pieces.size()];
      }
      lines.append(line);
    }
    // The C locale compares code units, case-folded when case is ignored.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()})
      for (const bool matchCase : {true, false}) {
        QLocale::setDefault(locale);
        QCollator collator(locale);
        collator.setCaseSensitivity(matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        const auto equal = [&](const QString &a, const QString &b) {
          if (locale.language() != QLocale::C)
            return collator.compare(a, b) == 0;
          return matchCase ? a == b : a.toCaseFolded() == b.toCaseFolded();
        };
        // Line i's group: the first line that compares equal to it. The counting operations
        // compare the ASCII upper-case forms when case is ignored.
        const auto groups = [&](bool upperFirst) {
          QList<int> group;
          for (int i = 0; i < lines.size(); ++i) {
            const QString key = upperFirst ? AsciiUpperCase(lines[i]) : lines[i];
            int g = i;
            for (int j = 0; j < i && g == i; ++j)
              if (equal(upperFirst ? AsciiUpperCase(lines[j]) : lines[j], key))
                g = group[j];
            group.append(g);
          }
          return group;
        };
        const QList<int> plain = groups(false);
        // The counting operations use upper-casing only when case is ignored, so with matchCase
        // both groupings are built the same way.
        const QList<int> counted = groups(!matchCase);
        QStringList noDupes, unique, multiples, allMultiples;
        for (int i = 0; i < lines.size(); ++i) {
          if (plain[i] == i)
            noDupes.append(lines[i]);
          // total is the size of the line's group, and later counts group members after it. A line
          // with later > 0 is not the last of its group, which is what keep multiples keeps.
          const auto total = counted.count(counted[i]);
          const auto later = counted.mid(i + 1).count(counted[i]);
          if (total == 1)
            unique.append(lines[i]);
          else
            allMultiples.append(lines[i]);
          if (total > 1 && later > 0)
            multiples.append(lines[i]);
        }
        const QString suffix = matchCase ? " case" : "";
        QCOMPARE(RunOnAll(lines, Operations().value("nodupes" + suffix)), noDupes);
        QCOMPARE(RunOnAll(lines, Operations().value("unique" + suffix)), unique);
        QCOMPARE(RunOnAll(lines, Operations().value("multiples" + suffix)), multiples);
        QCOMPARE(RunOnAll(lines, Operations().value("all" + suffix)), allMultiples);
      }
    // After the loops the locale is English again, for the sort check.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCollator ignoringCase(QLocale(QLocale::English, QLocale::UnitedStates));
    ignoringCase.setCaseSensitivity(Qt::CaseInsensitive);
    const QStringList sorted = RunOnAll(lines, Operations().value("sort"));
    QCOMPARE(sorted.size(), lines.size());
    // Every adjacent pair must be in non-decreasing order under case-insensitive collation, and
    // the line count must be unchanged.
    for (int i = 1; i < sorted.size(); ++i)
      QVERIFY2(ignoringCase.compare(sorted[i - 1], sorted[i]) <= 0, qPrintable(sorted[i]));
  }

  void cLocaleDuplicates() {
    QLocale::setDefault(QLocale::c());
    // In the C locale, ignoring case makes "a" and "A" duplicates, and matching case keeps them
    // apart.
    QCOMPARE(RunOnAll({"a", "A", "b", "a"}, Operations().value("nodupes")),
             QStringList({"a", "b"}));
    QCOMPARE(RunOnAll({"a", "A", "b", "a"}, Operations().value("nodupes case")),
             QStringList({"a", "A", "b"}));
    QCOMPARE(RunOnAll({"a", "A", "b"}, Operations().value("unique")), QStringList({"b"}));
  }

  // Only lines inside the range are compared and moved; lines after a range that changes size
  // move with it.
  void rangeOnly() {
    // Trace: sorting indexes 1 to 3 (c, a, b) gives a, b, c, and the last "a" is not touched.
    // Those three lines are already distinct. Doubling them grows the range by three lines, which
    // pushes the last "a" to index 7.
    QStringList lines{"z", "c", "a", "b", "a"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSSort(TRange{1, 3});
    QCOMPARE(lines, QStringList({"z", "a", "b", "c", "a"}));
    engine.TTSNoDupes(TRange{1, 3}, true);
    QCOMPARE(lines, QStringList({"z", "a", "b", "c", "a"}));
    engine.TTSDuplicate(TRange{1, 3}, 2);
    QCOMPARE(lines, QStringList({"z", "a", "a", "b", "b", "c", "c", "a"}));
    // Within indexes 0 to 2 (z, a, a) the a appears twice, so both copies go and z stays. The
    // lines after the range move up by two.
    engine.TTSKeepUnique(TRange{0, 2}, true);
    QCOMPARE(lines, QStringList({"z", "b", "b", "c", "c", "a"}));
  }

  // On an empty list each operation, and even a billion-fold duplicate, leaves the list empty and
  // raises nothing: zero lines times any count is zero.
  void emptyTargetChangesNothing() {
    QStringList lines;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    for (const TOperation &operation : Operations())
      operation(engine, TRange{0, 0});
    engine.TTSDuplicate(TRange{0, 0}, 1'000'000'000);
    QVERIFY(lines.isEmpty());
  }

  void refusals_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("message");
    // 3 lines × 1,000,000,000 gives 3,000,000,000, which is past the qint32 range, yet the message
    // shows the full count.
    QTest::newRow("3 lines x 1,000,000,000")
        << QStringList{"a", "b", "c"} << 1'000'000'000
        << "Duplicate refused: the result would hold 3000000000 lines, more than the limit of "
           "100000000.";
    QTest::newRow("1 line x 100,000,001") << QStringList{""} << 100'000'001
                                          << "Duplicate refused: the result would hold "
                                             "100000001 lines, more than the limit of 100000000.";
    // 2,000,000 lines are within the line limit, but 1,000 characters × 2,000,000 = 2,000,000,000
    // is past the character limit of 1,073,741,824 (2^30).
    QTest::newRow("too many characters")
        << QStringList{QString(1000, u'x')} << 2'000'000
        << "Duplicate refused: the result would hold 2000000000 characters, more than the "
           "limit of 1073741824.";
  }

  // Results over the limits are refused before anything is built: the call returns at once and
  // the document stays as it was.
  void refusals() {
    // The message must match exactly, and the lines must be unchanged, since the limits are
    // checked before anything is built.
    QFETCH(QStringList, lines);
    QFETCH(int, copies);
    QFETCH(QString, message);
    const QStringList original = lines;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    try {
      engine.TTSDuplicate(TRange{0, qint32(lines.size()) - 1}, copies);
      QFAIL("no error raised");
    } catch (const TError &error) {
      QCOMPARE(error.Message(), message);
    }
    QCOMPARE(lines, original);
  }
};

// Creates a QCoreApplication without GUI support, then runs the test functions.
QTEST_GUILESS_MAIN(TestOrder)
#include "tst_order.moc"
