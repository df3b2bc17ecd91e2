// SPDX-License-Identifier: MIT
// Merge: the six ways of weaving a second text into the range.
#include "common/error.h"
#include "engine/ttsengineunit.h"

#include <QtTest>
#include <limits>

namespace {

// Runs one merge over the whole of a copy of `lines` and returns the edited copy. The list is
// taken by value, so the engine edits only this local copy through the pointer given to
// SetStrings, and each data row starts from its own lines.
QStringList Merge(QStringList lines, const QString &mergeText, int type, qint32 skip) {
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // The range is inclusive, so its last index is size - 1. Casting the int column to TMergeType
  // lets a row pass a value outside the named types, as the "unknown type" row does.
  engine.TTSMerge(TRange{0, qint32(lines.size()) - 1}, mergeText, TMergeType(type), skip);
  return lines;
}

} // namespace

class TestMerge : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Each row gives the merge type and skip count, the lines the range covers, the merge text, and
  // the lines expected afterwards. The merge text is split on "\r\n", "\n" and "\r" alike, and the
  // rows use all three.
  void merge_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("skip");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("mergeText");
    QTest::addColumn<QStringList>("expected");

    const QStringList abc{"a", "b", "c"};
    const QStringList blanks{"a", "", "b", "", "c"};
    // With this largest skip no group of range lines ever fills, so the merge lines all land after
    // the last range line.
    const int maxSkip = std::numeric_limits<qint32>::max();

    // One merge line goes after each range line until the merge lines run out, and the remaining
    // range lines stay as they were: a, X, b, Y, c, d.
    QTest::newRow("alternating, more range lines")
        << int(mtAlternatingInsert) << 0 << QStringList{"a", "b", "c", "d"} << "X\r\nY"
        << QStringList{"a", "X", "b", "Y", "c", "d"};
    // A final line break adds no empty merge line, so X, Y and Z are the only merge lines. Z has
    // no range line left to follow, so it is appended at the end.
    QTest::newRow("alternating, more merge lines")
        << int(mtAlternatingInsert) << 0 << QStringList{"a", "b"} << "X\r\nY\r\nZ\r\n"
        << QStringList{"a", "X", "b", "Y", "Z"};
    // Skip 1 places a merge line after every second range line: X after a and b, Y after c and d,
    // and e is left over.
    QTest::newRow("alternating, groups of two")
        << int(mtAlternatingInsert) << 1 << QStringList{"a", "b", "c", "d", "e"} << "X\nY"
        << QStringList{"a", "b", "X", "c", "d", "Y", "e"};
    QTest::newRow("alternating, largest skip") << int(mtAlternatingInsert) << maxSkip << abc
                                               << "X\rY" << QStringList{"a", "b", "c", "X", "Y"};
    QTest::newRow("alternating, empty merge text")
        << int(mtAlternatingInsert) << 0 << abc << "" << abc;

    // The whole merge text goes after each group of range lines except the last. With three groups
    // of one line it goes after a and after b, but not after c.
    QTest::newRow("iterative") << int(mtIterativeInsert) << 0 << abc << "X\r\nY"
                               << QStringList{"a", "X", "Y", "b", "X", "Y", "c"};
    QTest::newRow("iterative, groups of two")
        << int(mtIterativeInsert) << 1 << QStringList{"a", "b", "c", "d", "e"} << "X"
        << QStringList{"a", "b", "X", "c", "d", "X", "e"};
    // Skip 1 makes a and b a single group, which is also the last group, so nothing is inserted.
    QTest::newRow("iterative, never after the last group")
        << int(mtIterativeInsert) << 1 << QStringList{"a", "b"} << "X" << QStringList{"a", "b"};
    QTest::newRow("iterative, empty merge text") << int(mtIterativeInsert) << 0 << abc << "" << abc;

    // Each blank line takes the next merge line in its place. Merge lines left over when the
    // blanks run out are appended, so Z comes after c.
    QTest::newRow("alternate in blanks") << int(mtAlternateInBlanks) << 0 << blanks << "X\r\nY\r\nZ"
                                         << QStringList{"a", "X", "b", "Y", "c", "Z"};
    // With skip 1 only every second blank is filled: the first blank stays, and the second takes
    // X.
    QTest::newRow("alternate in blanks, every second blank")
        << int(mtAlternateInBlanks) << 1 << blanks << "X" << QStringList{"a", "", "b", "X", "c"};
    // A line holding only a space and a tab counts as blank and is replaced.
    QTest::newRow("alternate in blanks, blank means blanks only")
        << int(mtAlternateInBlanks) << 0 << QStringList{"a", " \t", "b"} << "X"
        << QStringList{"a", "X", "b"};
    // Once the single merge line is used, the remaining blanks stay empty.
    QTest::newRow("alternate in blanks, merge runs out")
        << int(mtAlternateInBlanks) << 0 << QStringList{"", "", ""} << "X"
        << QStringList{"X", "", ""};
    QTest::newRow("alternate in blanks, empty merge text")
        << int(mtAlternateInBlanks) << 0 << blanks << "" << blanks;

    QTest::newRow("iterate in blanks") << int(mtIterateInBlanks) << 0 << QStringList{"a", "", "b"}
                                       << "X\r\nY" << QStringList{"a", "X", "Y", "b"};
    // The blanks are at indexes 0, 2, 3 and 4. With skip 1 the first and third blanks stay, and
    // the second and fourth each become the whole merge text.
    QTest::newRow("iterate in blanks, every second blank")
        << int(mtIterateInBlanks) << 1 << QStringList{"", "a", "", "", ""} << "X\r\nY"
        << QStringList{"", "a", "X", "Y", "", "X", "Y"};
    QTest::newRow("iterate in blanks, empty merge text")
        << int(mtIterateInBlanks) << 0 << blanks << "" << blanks;

    // Merge line i replaces range line i unless the merge line is blank. Here X replaces a, the
    // empty line leaves b showing, Z replaces c, and W is appended.
    QTest::newRow("overlay") << int(mtOverlay) << 0 << abc << "X\r\n\r\nZ\r\nW"
                             << QStringList{"X", "b", "Z", "W"};
    QTest::newRow("overlay, blank merge lines let the range show")
        << int(mtOverlay) << 0 << abc << " \r\nX" << QStringList{"a", "X", "c"};
    QTest::newRow("overlay, empty merge text") << int(mtOverlay) << 0 << abc << "" << abc;

    // The roles are the reverse of overlay: a range line is replaced only where it is blank,
    // taking the merge line at the same index. Here only index 1 is blank, so it takes Y and X is
    // hidden behind a.
    QTest::newRow("underlay") << int(mtUnderlay) << 0 << QStringList{"a", "", "c"} << "X\r\nY"
                              << QStringList{"a", "Y", "c"};
    // Index 1 is blank but has no merge line at its index, so it becomes empty. Index 3 was
    // already empty and stays empty.
    QTest::newRow("underlay, blank lines past the merge text become empty")
        << int(mtUnderlay) << 0 << QStringList{"a", "  ", "c", ""} << "X"
        << QStringList{"a", "", "c", ""};
    QTest::newRow("underlay, longer merge text")
        << int(mtUnderlay) << 0 << QStringList{"a"} << "X\r\nY\r\nZ" << QStringList{"a", "Y", "Z"};

    // 6 is not one of the six merge types, and the lines come back unchanged.
    QTest::newRow("unknown type") << 6 << 0 << abc << "X" << abc;
  }

  void merge() {
    QFETCH(int, type);
    QFETCH(int, skip);
    QFETCH(QStringList, lines);
    QFETCH(QString, mergeText);
    QFETCH(QStringList, expected);
    QCOMPARE(Merge(lines, mergeText, type, skip), expected);
  }

  // Merging into a range in the middle shifts the lines after it down and leaves the lines before
  // it alone. The leftover merge lines Y and Z are placed before "bottom", not at the end of the
  // list.
  void mergeKeepsLinesOutsideTheRange() {
    QStringList lines{"top", "a", "b", "bottom"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSMerge(TRange{1, 2}, "X\r\nY\r\nZ", mtAlternatingInsert, 0);
    QCOMPARE(lines, (QStringList{"top", "a", "X", "b", "Y", "Z", "bottom"}));
  }

  void refusals_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("skip");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative skip") << QStringList{"a", "", "b"} << int(mtAlternatingInsert) << -1
                                   << "Merge refused: the skip count -1 is negative";
    QTest::newRow("negative skip, blanks") << QStringList{"a", "", "b"} << int(mtIterateInBlanks)
                                           << -5 << "Merge refused: the skip count -5 is negative";
    // The merge text below is 2,000 lines. All 100,000 lines form 100,000 groups of one line, and
    // the text goes after all of them but the last: 99,999 × 2,000 + 100,000 = 200,098,000 lines.
    QTest::newRow("iterative insert too large")
        << QStringList(100'000, "a") << int(mtIterativeInsert) << 0
        << "Merge refused: the result would hold 200,098,000 lines";
    QTest::newRow("iterate in blanks too large")
        << QStringList(100'000, " ") << int(mtIterateInBlanks) << 0
        << "Merge refused: the result would hold 200,100,000 lines";
  }

  // Each refusal must raise a TError whose message begins with the row's text, and it must leave
  // the target exactly as it was. This shows the limits are checked before any line is changed.
  void refusals() {
    QFETCH(QStringList, lines);
    QFETCH(int, type);
    QFETCH(int, skip);
    QFETCH(QString, message);
    QStringList target = lines;
    TTTSEngine engine;
    engine.SetStrings(&target);
    try {
      engine.TTSMerge(TRange{0, qint32(target.size()) - 1}, QString("m\r\n").repeated(2000),
                      TMergeType(type), skip);
      QFAIL("the merge was not refused");
    } catch (const TError &e) {
      // Numbers may carry group separators.
      QVERIFY2(QString(e.Message()).remove(u',').startsWith(QString(message).remove(u',')),
               qPrintable(e.Message()));
    }
    // Compares against the untouched copy in `lines`, because the engine was pointed at `target`.
    QCOMPARE(target, lines);
  }
};

QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
