// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/inflatepattern.h"
#include "engine/ttsengineunit.h"

#include <QtTest>
#include <functional>

namespace {

using TOperation = std::function<void(TTTSEngine &, const TRange &)>;

/// Runs an operation on the whole of `lines` and returns the result.
QStringList RunOnAll(QStringList lines, const TOperation &operation) {
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // The range covers every line inclusively, so an empty list gives {0, -1}.
  operation(engine, TRange{0, qint32(lines.size()) - 1});
  return lines;
}

/// The operations of this family by name, each with its arguments written into the name.
const QHash<QString, TOperation> &Operations() {
  // The table is built once on first use and shared by all rows. A pattern key spells its steps as
  // [skip][insert] pairs in the form ParseInflatePattern reads, so "pattern[1][0][2][1]" means
  // skips {1, 2} with inserts {0, 1}.
  static const QHash<QString, TOperation> operations = {
      {"single", [](TTTSEngine &e, const TRange &r) { e.TTSSingleChar(r, u' '); }},
      {"single-", [](TTTSEngine &e, const TRange &r) { e.TTSSingleChar(r, u'-'); }},
      {"half", [](TTTSEngine &e, const TRange &r) { e.TTSHalfChar(r, u' '); }},
      {"double", [](TTTSEngine &e, const TRange &r) { e.TTSDoubleChar(r, u' '); }},
      {"indent1", [](TTTSEngine &e, const TRange &r) { e.TTSIndent(r, 1); }},
      {"indent3", [](TTTSEngine &e, const TRange &r) { e.TTSIndent(r, 3); }},
      {"indent-2", [](TTTSEngine &e, const TRange &r) { e.TTSIndent(r, -2); }},
      {"undent1", [](TTTSEngine &e, const TRange &r) { e.TTSUndent(r, 1); }},
      {"undent3", [](TTTSEngine &e, const TRange &r) { e.TTSUndent(r, 3); }},
      {"doubletab", [](TTTSEngine &e, const TRange &r) { e.TTSDoubleTab(r); }},
      {"halftab", [](TTTSEngine &e, const TRange &r) { e.TTSHalfTab(r); }},
      {"fixedtab4", [](TTTSEngine &e, const TRange &r) { e.TTSFixedTab(r, 4); }},
      {"fixedtab0", [](TTTSEngine &e, const TRange &r) { e.TTSFixedTab(r, 0); }},
      {"inflate1/1", [](TTTSEngine &e, const TRange &r) { e.TTSInflate(r, 1, 1); }},
      {"inflate1/2", [](TTTSEngine &e, const TRange &r) { e.TTSInflate(r, 1, 2); }},
      {"inflate0/1", [](TTTSEngine &e, const TRange &r) { e.TTSInflate(r, 0, 1); }},
      {"inflate2/5", [](TTTSEngine &e, const TRange &r) { e.TTSInflate(r, 2, 5); }},
      {"inflate-1/1", [](TTTSEngine &e, const TRange &r) { e.TTSInflate(r, -1, 1); }},
      {"pattern[1][0][2][1]",
       [](TTTSEngine &e, const TRange &r) {
         // Traced on "a" to "e": skip 1 insert 0 keeps "a"; skip 2 insert 1 gives "b", "c", "".
         // The steps then repeat with "d", and then "e" plus a blank, so a last group shorter than
         // its skip count still gets its inserts.
         e.TTSInflatePattern(r, {1, 2}, {0, 1});
       }},
      {"pattern[0][1][1][0]",
       [](TTTSEngine &e, const TRange &r) {
         // A skip of 0 makes a step insert before any line is copied, giving "", "a", "", "b". No
         // blank follows "b", so an insert-only step is not applied once the lines have run out.
         e.TTSInflatePattern(r, {0, 1}, {1, 0});
       }},
      {"pattern[3][2]", [](TTTSEngine &e, const TRange &r) { e.TTSInflatePattern(r, {3}, {2}); }},
      {"pattern[0][0][1][1][0][2]",
       [](TTTSEngine &e, const TRange &r) {
         // The first step copies and inserts nothing. The expected lines are "a" plus three
         // blanks, then "b" plus only one, because the trailing insert-only step does not run
         // after the last line.
         e.TTSInflatePattern(r, {0, 1, 0}, {0, 1, 2});
       }},
      {"pattern uneven",
       [](TTTSEngine &e, const TRange &r) {
         // The skip list has one entry and the insert list two. The expected lines match the steps
         // skip 1 insert 0, skip 1 insert 2, skip 1 insert 0 applied to "a", "b", "c".
         e.TTSInflatePattern(r, {1}, {0, 2});
       }},
      {"left*", [](TTTSEngine &e, const TRange &r) { e.TTSJustify(r, jtLeft, '*'); }},
      {"right*", [](TTTSEngine &e, const TRange &r) { e.TTSJustify(r, jtRight, '*'); }},
      {"center*", [](TTTSEngine &e, const TRange &r) { e.TTSJustify(r, jtCenter, '*'); }},
      {"justify0", [](TTTSEngine &e, const TRange &r) { e.TTSJustify(r, TJustifyType(0), '*'); }},
      {"justify4", [](TTTSEngine &e, const TRange &r) { e.TTSJustify(r, TJustifyType(4), '*'); }},
      {"left\\0", [](TTTSEngine &e, const TRange &r) { e.TTSJustify(r, jtLeft, 0); }},
      {"ruler", [](TTTSEngine &e, const TRange &r) { e.TTSRuler(r, true); }},
      {"ruler below", [](TTTSEngine &e, const TRange &r) { e.TTSRuler(r, false); }},
      {"addbreaks", [](TTTSEngine &e, const TRange &r) { e.TTSAddBreaks(r, "a", "b", true); }},
  };
  return operations;
}

// Builds a run of n spaces where a literal would be hard to count.
QString Spaces(int n) {
  return QString(n, u' ');
}

} // namespace

class TestSpacing : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void operations_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const QStringList abc{"a", "b", "c"};

    // Each run of spaces collapses to one, including the leading run of "  x"; a single trailing
    // space stays.
    QTest::newRow("single space") << "single" << QStringList{"a   b  c ", "  x", "a b"}
                                  << QStringList{"a b c ", " x", "a b"};
    // Only runs of the given character collapse, so the line of two spaces is left alone.
    QTest::newRow("single other char")
        << "single-" << QStringList{"a--b---c", "  "} << QStringList{"a-b-c", "  "};
    // A run of n spaces becomes ceil(n / 2): 4 and 3 both give 2, 1 stays 1, and the blank line of
    // 5 gives 3.
    QTest::newRow("half space") << "half" << QStringList{"a    b", "a   b", "a b", "     "}
                                << QStringList{"a  b", "a  b", "a b", "   "};
    // Each space becomes two, and lines with no spaces are unchanged.
    QTest::newRow("double space") << "double" << QStringList{" a b", "", "ab"}
                                  << QStringList{"  a  b", "", "ab"};
    // Indent puts n spaces in front of every line, including empty lines and lines that start with
    // a tab.
    QTest::newRow("indent empty lines too")
        << "indent1" << QStringList{"x", "", "\ty"} << QStringList{" x", " ", " \ty"};
    QTest::newRow("indent 3") << "indent3" << QStringList{"x"} << QStringList{"   x"};
    QTest::newRow("indent below 1 adds nothing") << "indent-2" << abc << abc;
    // Undent removes at most n leading spaces and stops at the first other unit, so a leading tab
    // blocks it; "     y" loses 3 spaces and keeps 2.
    QTest::newRow("undent spaces only")
        << "undent1" << QStringList{"\tx", "  x", "", "x"} << QStringList{"\tx", " x", "", "x"};
    QTest::newRow("undent 3") << "undent3" << QStringList{"  x", "     y", " \t z"}
                              << QStringList{"x", "  y", "\t z"};
    // The expected lines turn 0 leading spaces into 2 and 2 into 6, with spaces before a tab
    // counted as leading. Lines holding only spaces, or nothing, stay unchanged.
    QTest::newRow("double tab") << "doubletab" << QStringList{"  x", "x", "   ", "", "\tx"}
                                << QStringList{Spaces(6) + "x", "  x", "   ", "", "  \tx"};
    // Leading spaces become ceil(n / 2): 4 gives 2, 3 gives 2, and 1 stays 1. A line of spaces
    // alone is left as it is.
    QTest::newRow("half tab") << "halftab" << QStringList{"    x", " x", "x", "   x", "  "}
                              << QStringList{"  x", " x", "x", "  x", "  "};
    // A line with text gets exactly 4 leading spaces whatever it had, while an empty or all-space
    // line gets 4 more spaces in front: "" becomes 4 spaces and "  " becomes 6.
    QTest::newRow("fixed tab") << "fixedtab4" << QStringList{"      x", "", "  ", "x y"}
                               << QStringList{"    x", Spaces(4), Spaces(6), "    x y"};
    // A width of 0 removes the indent of text lines and leaves the all-space line alone.
    QTest::newRow("fixed tab 0") << "fixedtab0" << QStringList{"   x", "  "}
                                 << QStringList{"x", "  "};
    // TTSInflate takes the insert count, then the skip count. After every group of skip lines it
    // inserts that many blanks, so 1/2 on three lines gives "a", "b", "", "c", "", with the short
    // last group included.
    QTest::newRow("inflate skip 1")
        << "inflate1/1" << abc << QStringList{"a", "", "b", "", "c", ""};
    QTest::newRow("inflate skip 2") << "inflate1/2" << abc << QStringList{"a", "b", "", "c", ""};
    // An insert count of 0 or less leaves the lines as they were, unlike a skip count of 0 or
    // less, which the refusals test shows is refused.
    QTest::newRow("inflate insert 0") << "inflate0/1" << abc << abc;
    QTest::newRow("inflate negative insert") << "inflate-1/1" << abc << abc;
    QTest::newRow("inflate short last group")
        << "inflate2/5" << abc << QStringList{"a", "b", "c", "", ""};
    QTest::newRow("pattern two steps")
        << "pattern[1][0][2][1]" << QStringList{"a", "b", "c", "d", "e"}
        << QStringList{"a", "b", "c", "", "d", "e", ""};
    QTest::newRow("pattern inserting first")
        << "pattern[0][1][1][0]" << QStringList{"a", "b"} << QStringList{"", "a", "", "b"};
    QTest::newRow("pattern last group followed by its lines")
        << "pattern[3][2]" << QStringList{"a"} << QStringList{"a", "", ""};
    QTest::newRow("pattern idle and insert-only steps")
        << "pattern[0][0][1][1][0][2]" << QStringList{"a", "b"}
        << QStringList{"a", "", "", "", "b", ""};
    QTest::newRow("pattern lists of different lengths")
        << "pattern uneven" << abc << QStringList{"a", "b", "", "", "c"};
    // The width is the longest line in the range, 4 here, and an empty line is padded to a full
    // run of the pad character.
    QTest::newRow("left justify") << "left*" << QStringList{"abcd", "a", ""}
                                  << QStringList{"abcd", "a***", "****"};
    QTest::newRow("right justify")
        << "right*" << QStringList{"abcd", "a"} << QStringList{"abcd", "***a"};
    // Center puts the extra unit of odd padding on the right: "a" needs 3, giving 1 on the left
    // and 2 on the right.
    QTest::newRow("center justify odd pad to the right")
        << "center*" << QStringList{"abcd", "a", "ab"} << QStringList{"abcd", "*a**", "*ab*"};
    QTest::newRow("justify type 0")
        << "justify0" << QStringList{"abcd", "a"} << QStringList{"abcd", "a"};
    QTest::newRow("justify type 4")
        << "justify4" << QStringList{"abcd", "a"} << QStringList{"abcd", "a"};
    // A pad code of 0 still pads, as a NUL unit; it is not taken to mean no padding.
    QTest::newRow("justify pad code 0")
        << "left\\0" << QStringList{"ab", "a"} << QStringList{"ab", QString("a") + QChar(0)};
    // Width counts code units, so "\t\t" is 2 wide and "a" gets one pad.
    QTest::newRow("justify counts a tab as one")
        << "right*" << QStringList{"\t\t", "a"} << QStringList{"\t\t", "*a"};
    // With a widest line of 12, the ruler has a tens row and a units row placed above the lines;
    // column 10 reads 1 over 0.
    QTest::newRow("ruler 3 and 12")
        << "ruler" << QStringList{"abc", "abcdefghijkl"}
        << QStringList{"000000000111", "123456789012", "abc", "abcdefghijkl"};
    // With width 3, only the units row is needed, and here it goes below the lines.
    QTest::newRow("ruler below") << "ruler below" << QStringList{"abc"}
                                 << QStringList{"abc", "123"};
    // Over lines of width 0, the ruler is a single empty line.
    QTest::newRow("ruler over empty lines")
        << "ruler" << QStringList{"", ""} << QStringList{"", "", ""};
    QTest::newRow("add breaks changes nothing")
        << "addbreaks" << QStringList{"a b", "ab"} << QStringList{"a b", "ab"};
  }

  void operations() {
    QFETCH(QString, operation);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // Guards the lookup: a name missing from the table would yield an empty std::function, and
    // calling that would throw std::bad_function_call instead of failing with the name.
    QVERIFY2(Operations().contains(operation), qPrintable(operation));
    QCOMPARE(RunOnAll(lines, Operations().value(operation)), expected);
  }

  void rulerOfThreeRowsOrdersPowersDownwards() {
    // A 120-wide line needs a hundreds row as well. Its 99 zeros cover columns 1 to 99, and its 21
    // ones cover columns 100 to 120.
    const QStringList result = RunOnAll({QString(120, u'x')}, Operations().value("ruler"));
    QCOMPARE(result.size(), 4);
    QCOMPARE(result[0], QString(99, u'0') + QString(21, u'1'));
    // Columns 1 to 9 show tens digit 0, columns 10 to 19 show 1, and columns 20 and 21 show 2.
    QCOMPARE(result[1].left(21), QString("000000000111111111122"));
    // Index 89 is column 90: columns 90 to 99 show 9, columns 100 to 109 show 0, and columns 110
    // and 111 show 1.
    QCOMPARE(result[1].mid(89, 22), QString(10, u'9') + QString(10, u'0') + "11");
    QCOMPARE(result[2].left(12), QString("123456789012"));
    QCOMPARE(result[2].size(), 120);
  }

  // Only the range takes part: lines outside are neither measured nor changed, and lines after
  // a growing range move down.
  void rangeOnlyIsRewritten() {
    QStringList lines{"long line", "ab", "a", "z"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    // The width comes from "ab" and "a" only, which makes it 2, so "long line" neither sets the
    // width nor changes.
    engine.TTSJustify(TRange{1, 2}, jtRight, '.');
    QCOMPARE(lines, QStringList({"long line", "ab", ".a", "z"}));
    // The width-2 ruler goes in above index 1 and pushes the range down, so the next call's range
    // {2, 3} names "ab" and ".a".
    engine.TTSRuler(TRange{1, 2}, true);
    QCOMPARE(lines, QStringList({"long line", "12", "ab", ".a", "z"}));
    // One blank follows each of the two lines, and "z" moves down by two.
    engine.TTSInflate(TRange{2, 3}, 1, 1);
    QCOMPARE(lines, QStringList({"long line", "12", "ab", "", ".a", "", "z"}));
  }

  void emptyRangeInsertsAtFirst() {
    QStringList lines{"a", "b", "c"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    // A range whose last index is before its first is empty. The ruler over no lines is one empty
    // line, inserted at index 2.
    engine.TTSRuler(TRange{2, 1}, true);
    QCOMPARE(lines, QStringList({"a", "b", "", "c"}));
    // With no lines to copy, the pattern's single step still inserts its 2 blanks at index 1.
    engine.TTSInflatePattern(TRange{1, 0}, {1}, {2});
    QCOMPARE(lines, QStringList({"a", "", "", "b", "", "c"}));
  }

  // An empty document stays empty whatever the arguments, even ones that are refused otherwise.
  void emptyTargetChangesNothing() {
    QStringList lines;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    // Arguments that are refused on a non-empty document, such as a skip of 0 here and empty lists
    // next, raise no error when there are no lines, since any TError would fail this test.
    engine.TTSInflate(TRange{0, 0}, 1, 0);
    engine.TTSInflatePattern(TRange{0, 0}, {}, {});
    engine.TTSRuler(TRange{0, 0}, true);
    engine.TTSIndent(TRange{0, 0}, 5);
    QVERIFY(lines.isEmpty());
  }

  void refusals_data() {
    // which picks the call in the switch below. message is matched as a prefix only, so each row
    // pins just the start of the text.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("inflate skip 0") << 0 << "Inflate refused: the number of lines to skip is 0";
    QTest::newRow("inflate skip -3") << 1 << "Inflate refused: the number of lines to skip is -3";
    QTest::newRow("pattern without skipping step")
        << 2 << "Inflate pattern refused: every skip count is 0 or less";
    // An empty list is read at index 0, and the error names that index.
    QTest::newRow("pattern empty skip list") << 3 << "List index out of bounds (0)";
    QTest::newRow("pattern empty insert list") << 4 << "List index out of bounds (0)";
    // Three lines each followed by 2,000,000,000 blanks would make 6,000,000,003 lines, so the
    // message is checked only up to its leading 6.
    QTest::newRow("inflate 2,000,000,000 lines") << 5 << "Inflate refused: the result would hold 6";
    QTest::newRow("pattern 2,000,000,000 lines")
        << 6 << "Inflate pattern refused: the result would hold";
    QTest::newRow("indent 2,000,000,000") << 7 << "Indent refused: the result would hold";
    QTest::newRow("fixed tab 2,000,000,000") << 8 << "Fixed Tab refused: the result would hold";
    // TRange {1, 3} reaches index 3 of a three-line document.
    QTest::newRow("range past the end") << 9 << "List index out of bounds (3)";
  }

  // Refused values raise a clear error at once, and the document stays as it was.
  void refusals() {
    QFETCH(int, which);
    QFETCH(QString, message);
    const QStringList original{"a", "b", "c"};
    QStringList lines = original;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    const TRange all{0, 2};
    try {
      switch (which) {
      case 0:
        engine.TTSInflate(all, 1, 0);
        break;
      case 1:
        engine.TTSInflate(all, 1, -3);
        break;
      case 2:
        engine.TTSInflatePattern(all, {0, 0, -1}, {1, 2, 3});
        break;
      case 3:
        engine.TTSInflatePattern(all, {}, {1});
        break;
      case 4:
        engine.TTSInflatePattern(all, {1}, {});
        break;
      case 5:
        engine.TTSInflate(all, 2'000'000'000, 1);
        break;
      case 6:
        engine.TTSInflatePattern(all, {0, 1}, {2'000'000'000, 0});
        break;
      case 7:
        engine.TTSIndent(all, 2'000'000'000);
        break;
      case 8:
        engine.TTSFixedTab(all, 2'000'000'000);
        break;
      case 9:
        engine.TTSRuler(TRange{1, 3}, true);
        break;
      }
      // Reaching this line means the call returned normally. Only TError is caught, so any other
      // exception fails the test as well.
      QFAIL("no error raised");
    } catch (const TError &error) {
      QVERIFY2(error.Message().startsWith(message), qPrintable(error.Message()));
    }
    // Each refusal happens before any line is changed.
    QCOMPARE(lines, original);
  }

  void parsePattern_data() {
    // Each pattern line must hold one [skip][insert] pair of plain decimal digits, and text
    // outside the brackets, even a stray "]", is skipped.
    QTest::addColumn<QStringList>("pattern");
    QTest::addColumn<QList<qint32>>("skips");
    QTest::addColumn<QList<qint32>>("inserts");
    QTest::addColumn<QString>("error");
    using L = QList<qint32>;
    QTest::newRow("two steps") << QStringList{"[2][1]", "[1][3]"} << L{2, 1} << L{1, 3} << "";
    // " x[007]y[0] z" gives skip 7 and insert 0, so leading zeros are read as decimal.
    QTest::newRow("text outside brackets ignored")
        << QStringList{" x[007]y[0] z", "[1]junk[2]tail]"} << L{7, 1} << L{0, 2} << "";
    QTest::newRow("largest value") << QStringList{"[2147483647][0]"} << L{2147483647} << L{0} << "";
    QTest::newRow("no lines") << QStringList{} << L{} << L{} << "";
    // One bad line fails the whole pattern; the good first line adds nothing to the lists.
    QTest::newRow("letter") << QStringList{"[1][1]", "[2][x]"} << L{} << L{} << "Parse error.";
    QTest::newRow("empty line") << QStringList{""} << L{} << L{} << "Parse error.";
    QTest::newRow("one pair") << QStringList{"[1]"} << L{} << L{} << "Parse error.";
    QTest::newRow("empty brackets") << QStringList{"[][1]"} << L{} << L{} << "Parse error.";
    QTest::newRow("close before open") << QStringList{"][1][2]"} << L{} << L{} << "Parse error.";
    QTest::newRow("unclosed second") << QStringList{"[1][2"} << L{} << L{} << "Parse error.";
    QTest::newRow("sign") << QStringList{"[-1][1]"} << L{} << L{} << "Parse error.";
    QTest::newRow("blank") << QStringList{"[ 1][1]"} << L{} << L{} << "Parse error.";
    // The skip is larger than a qint32 can hold. The next row's 2147483648 is one more than that
    // maximum, while 2147483647 parses.
    QTest::newRow("too large skip") << QStringList{"[99999999999][1]"} << L{} << L{}
                                    << "'99999999999' is not a valid integer value";
    QTest::newRow("too large insert") << QStringList{"[1][2147483648]"} << L{} << L{}
                                      << "'2147483648' is not a valid integer value";
    // The letter is reported instead of the out-of-range skip, so the whole text is checked for
    // digits before any value is converted.
    QTest::newRow("digits checked before conversion")
        << QStringList{"[99999999999][x]"} << L{} << L{} << "Parse error.";
  }

  void parsePattern() {
    QFETCH(QStringList, pattern);
    QFETCH(QList<qint32>, skips);
    QFETCH(QList<qint32>, inserts);
    QFETCH(QString, error);
    // The lists are seeded with 42 and 43 so the test can tell that they are replaced on success,
    // as the "no lines" row expects them empty, and left untouched on an error.
    TIntegerList skipList{42};
    TIntegerList insertList{43};
    try {
      ParseInflatePattern(pattern, skipList, insertList);
      QVERIFY2(error.isEmpty(), "no error raised");
      QCOMPARE(skipList.Values(), skips);
      QCOMPARE(insertList.Values(), inserts);
    } catch (const TError &e) {
      QCOMPARE(e.Message(), error);
      QCOMPARE(skipList.Values(), QList<qint32>{42});
      QCOMPARE(insertList.Values(), QList<qint32>{43});
    }
  }
};

QTEST_GUILESS_MAIN(TestSpacing)
#include "tst_spacing.moc"
