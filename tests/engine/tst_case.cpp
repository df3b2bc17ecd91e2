// SPDX-License-Identifier: MIT
#include "engine/ttsengineunit.h"

#include <QtTest>

// Each row puts one line between two guard lines, so a single run shows the changed text and that
// its neighbours stay as they were.
class TestCase : public QObject {
  Q_OBJECT

private:
  // Maps an operation name to its engine call; an unknown name makes QFAIL record a failure, and
  // QFAIL returns from this helper only.
  static void Run(const QString &operation, TTTSEngine &engine, const TRange &range) {
    if (operation == "upper")
      engine.TTSUpperCase(range);
    else if (operation == "lower")
      engine.TTSLowerCase(range);
    else if (operation == "toggle")
      engine.TTSToggleCase(range);
    else if (operation == "mixed")
      engine.TTSMixedCase(range);
    else
      QFAIL("unknown operation");
  }

private Q_SLOTS:
  // The rows show that upper, lower and toggle change only the ASCII letters A-Z and a-z: ß, é, À,
  // Greek and fullwidth letters come out unchanged.
  void conversions_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper ASCII only") << "upper"
                                      << "straße é"
                                      << "STRAßE é";
    QTest::newRow("upper Greek untouched") << "upper"
                                           << "αβ ab"
                                           << "αβ AB";
    QTest::newRow("lower ASCII only") << "lower"
                                      << "ÀB"
                                      << "Àb";
    QTest::newRow("toggle") << "toggle"
                            << "aBc 1é"
                            << "AbC 1é";
    // The neighbours of each ASCII letter range ('@', '[', '`' and '{') must be left as they are.
    QTest::newRow("toggle boundaries") << "toggle"
                                       << "@AZ[`az{"
                                       << "@az[`AZ{";
    // Long lines are searched eight units at a time for the first letter to change.
    QTest::newRow("upper, the first letter late")
        << "upper" << QString::fromUtf16(u"0123456789@[`{ \uFF41\uFF5A\u20AC\u7FFF\u8000 zz")
        << QString::fromUtf16(u"0123456789@[`{ \uFF41\uFF5A\u20AC\u7FFF\u8000 ZZ");
    // The fullwidth letters and À come before the first ASCII letter and must not count as the
    // letter that starts the change.
    QTest::newRow("lower, the first letter late")
        << "lower" << QString::fromUtf16(u"\uFF21\uFF3A\u00C0@[`{0123456789ABC")
        << QString::fromUtf16(u"\uFF21\uFF3A\u00C0@[`{0123456789abc");
    QTest::newRow("toggle boundaries, late") << "toggle"
                                             << "0123456789@AZ[`az{"
                                             << "0123456789@az[`AZ{";
    // After the first letter, the rest is changed eight units at a time.
    QTest::newRow("toggle boundaries after the first letter")
        << "toggle"
        << QString::fromUtf16(u"a0123456789@AZ[`az{\u00C0\uFF41\u8000\u7FFF\uFFFFxyzXYZ")
        << QString::fromUtf16(u"A0123456789@az[`AZ{\u00C0\uFF41\u8000\u7FFF\uFFFFXYZxyz");
    // After the first changed letter, letters that are already upper case and non-ASCII letters
    // such as à, ａ and š stay as they are, while m and z become M and Z.
    QTest::newRow("upper boundaries after the first letter")
        << "upper" << QString::fromUtf16(u"a@AZ[`az{\u00E0\uFF41\u8000\u0161 0123456789 mz")
        << QString::fromUtf16(u"A@AZ[`AZ{\u00E0\uFF41\u8000\u0161 0123456789 MZ");
    QTest::newRow("lower boundaries after the first letter")
        << "lower" << QString::fromUtf16(u"A@AZ[`az{\u00C0\uFF21\u8000\u0160 0123456789 MZ")
        << QString::fromUtf16(u"a@az[`az{\u00C0\uFF21\u8000\u0160 0123456789 mz");
    // Mixed case treats only the space as a word separator: each word's first character is
    // upper-cased if it is an ASCII letter, its other ASCII letters are lower-cased, and runs of
    // spaces are kept.
    QTest::newRow("mixed keeps every space") << "mixed"
                                             << "hELLO   wORLD"
                                             << "Hello   World";
    QTest::newRow("mixed leading space") << "mixed"
                                         << " x"
                                         << " X";
    QTest::newRow("mixed trailing spaces") << "mixed"
                                           << "aB  "
                                           << "Ab  ";
    QTest::newRow("mixed hyphen belongs to word") << "mixed"
                                                  << "jean-luc"
                                                  << "Jean-luc";
    // The word's first character is '(', so no letter is upper-cased and "ABC" is still
    // lower-cased.
    QTest::newRow("mixed bracket first") << "mixed"
                                         << "(ABC)"
                                         << "(abc)";
    // É is not ASCII, so it stays; the letters after it are still lower-cased.
    QTest::newRow("mixed accented first") << "mixed"
                                          << "ÉCOLE"
                                          << "École";
    QTest::newRow("mixed accented lower") << "mixed"
                                          << "élan"
                                          << "élan";
    // A tab does not split words, so "TWO" is the tail of the word "one\tTWO" and becomes lower
    // case.
    QTest::newRow("mixed tab is no separator") << "mixed"
                                               << "one\tTWO"
                                               << "One\ttwo";
    // One empty-line row per operation; addRow builds each row name from the operation.
    for (const char *operation : {"upper", "lower", "toggle", "mixed"})
      QTest::addRow("%s empty line", operation) << operation << ""
                                                << "";
  }

  // TRange{1, 1} names only the middle line, and the guard lines in the expected list show that
  // the range's last line is included and nothing outside it is changed.
  void conversions() {
    QFETCH(QString, operation);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QStringList lines{"Before", line, "After"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    Run(operation, engine, TRange{1, 1});
    QCOMPARE(lines, QStringList({"Before", expected, "After"}));
  }

  // Toggling is its own inverse for these lines: the non-ASCII letters and digits are untouched
  // both times, and the empty middle line inside the range stays empty.
  void toggleTwiceRestores() {
    const QStringList original{"Hello, World! ÀÉ ß", "", "mIxEd 123"};
    QStringList lines = original;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSToggleCase(TRange{0, 2});
    QCOMPARE(lines, QStringList({"hELLO, wORLD! ÀÉ ß", "", "MiXeD 123"}));
    engine.TTSToggleCase(TRange{0, 2});
    QCOMPARE(lines, original);
  }

  void emptyTargetChangesNothing() {
    QStringList lines;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    for (const char *operation : {"upper", "lower", "toggle", "mixed"})
      Run(operation, engine, TRange{0, 0});
    QVERIFY(lines.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestCase)
#include "tst_case.moc"
