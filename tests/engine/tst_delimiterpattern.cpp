// SPDX-License-Identifier: MIT
// The delimiter pattern of the advanced unparse: reading, expanding and refusing rules.
#include "common/error.h"
#include "engine/delimiterpattern.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <QtTest>

// Rules have the form [text][count], with the count in decimal; an expansion lists each text count
// times, in rule order.
class TestDelimiterPattern : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // An unparse of n lines reads at most 2n delimiters from the start of the list: a run far
  // longer than that is checked whole but expanded only as far as it can be used, and the
  // unparse gives what the whole list would give.
  void expansionStopsWhereTheLinesRunOut() {
    // The first rule asks for 99,999,999 copies, so with a limit of 0 the whole pattern is checked
    // and nothing is expanded.
    const QStringList pattern{"[abc][99999999]", "[;][1]"};
    const TDelimiterPatternExpansion checked = ExpandDelimiterPattern(pattern, 0);
    QVERIFY(checked.Ok());
    QVERIFY(checked.delimiters.isEmpty());
    // For two lines DelimitersUsedAtMost gives 4, so expansion stops after four copies of "abc"
    // and never reaches the ";" rule.
    const TDelimiterPatternExpansion some =
        ExpandDelimiterPattern(pattern, DelimitersUsedAtMost(2));
    QCOMPARE(some.delimiters, QStringList(4, "abc"));
    QCOMPARE(ExpandDelimiterPattern({"[x][2]", "[y][1]"}, 10).delimiters,
             (QStringList{"x", "x", "y"}));
    // The size limit still covers the whole pattern.
    QVERIFY_THROWS_EXCEPTION(TError, ExpandDelimiterPattern({"[abc][99999999]", "[d][9]"}, 0));

    QStringList lines{"a", "b", "c"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSUnParseEx(TRange{0, 1},
                        {.delimiters = LinesToText(some.delimiters), .prefix = "<", .suffix = ">"});
    QCOMPARE(lines, (QStringList{"<a>abc<b>", "c"}));
    // Only "x" from the long delimiter text is used between the two lines, so the 100,000 later
    // entries change nothing; no prefix or suffix is given here.
    engine.TTSUnParseEx(TRange{0, 1},
                        {.delimiters = "x\r\n" + QStringLiteral("y\r\n").repeated(100'000)});
    QCOMPARE(lines, (QStringList{"<a>abc<b>xc"}));
  }

  // The valid rows show that blanks around a rule are trimmed, the text between the brackets is
  // kept as written (blanks and brackets included), and counts may have leading zeros or be 0.
  void expand_data() {
    QTest::addColumn<QStringList>("pattern");
    QTest::addColumn<QStringList>("delimiters");
    QTest::addColumn<int>("faultyLine");

    QTest::newRow("preset") << QStringList{"[, ][1]"} << QStringList{", "} << -1;
    QTest::newRow("runs in order")
        << QStringList{"[,][2]", "[;][1]"} << QStringList{",", ",", ";"} << -1;
    QTest::newRow("opening bracket") << QStringList{"[[][1]"} << QStringList{"["} << -1;
    QTest::newRow("closing bracket") << QStringList{"[]][2]"} << QStringList{"]", "]"} << -1;
    QTest::newRow("brackets inside") << QStringList{"[a]b][2]"} << QStringList{"a]b", "a]b"} << -1;
    QTest::newRow("blanks around are trimmed")
        << QStringList{" \t[ x ][2]  "} << QStringList{" x ", " x "} << -1;
    QTest::newRow("leading zeros") << QStringList{"[-][003]"} << QStringList{"-", "-", "-"} << -1;
    QTest::newRow("run of 0 adds nothing")
        << QStringList{"[x][0]", "[y][1]"} << QStringList{"y"} << -1;
    QTest::newRow("only runs of 0") << QStringList{"[x][0]"} << QStringList{} << -1;
    // Lines of fewer than two characters after trimming are not rules and are skipped without a
    // fault.
    QTest::newRow("short lines dropped")
        << QStringList{",", "", "   ", " ; ", "[x][1]"} << QStringList{"x"} << -1;
    QTest::newRow("nothing") << QStringList{} << QStringList{} << -1;

    // For a faulty pattern, the expansion is empty and faultyLine gives the index of the first
    // faulty rule.
    QTest::newRow("empty delimiter") << QStringList{"[][1]"} << QStringList{} << 0;
    QTest::newRow("empty run") << QStringList{"[x][]"} << QStringList{} << 0;
    QTest::newRow("no opening bracket") << QStringList{"x][1]"} << QStringList{} << 0;
    QTest::newRow("no final bracket") << QStringList{"[x][1"} << QStringList{} << 0;
    QTest::newRow("no bracket before the run") << QStringList{"[,]1]"} << QStringList{} << 0;
    QTest::newRow("run not a number") << QStringList{"[,][x]"} << QStringList{} << 0;
    QTest::newRow("space in the run") << QStringList{"[,][1 ]"} << QStringList{} << 0;
    QTest::newRow("missing first bracket") << QStringList{",][1]"} << QStringList{} << 0;
    QTest::newRow("signed run") << QStringList{"[,][-1]"} << QStringList{} << 0;
    QTest::newRow("only brackets") << QStringList{"[]"} << QStringList{} << 0;
    // Skipped short lines are not counted: "[b][1" is the list's fourth line but rule 1.
    QTest::newRow("fault counted among rules")
        << QStringList{"[a][1]", ",", "", "[b][1", "[c][1]"} << QStringList{} << 1;
    QTest::newRow("first fault wins") << QStringList{"[a][1]", "[b]", "[c"} << QStringList{} << 1;
  }

  void expand() {
    QFETCH(QStringList, pattern);
    QFETCH(QStringList, delimiters);
    QFETCH(int, faultyLine);
    // Called with one argument, so the rows are expanded in full.
    const TDelimiterPatternExpansion expansion = ExpandDelimiterPattern(pattern);
    QCOMPARE(expansion.faultyLine, qsizetype(faultyLine));
    QCOMPARE(expansion.Ok(), faultyLine < 0);
    QCOMPARE(expansion.delimiters, delimiters);
  }

  void rulesAreTheLinesTheDialogKeeps() {
    QCOMPARE(DelimiterPatternRules({",", "[a][1]", " \t ", " x ", "bad"}),
             (QStringList{"[a][1]", "bad"}));
  }

  // The messages turn the 0-based rule index into a line number counted from 1.
  void faultMessages() {
    QCOMPARE(DelimiterPatternFaultMessage(0),
             QString("There is a syntax error on line 1 of the delimiters list."));
    QCOMPARE(DelimiterPatternFaultMessage(2),
             QString("There is a syntax error on line 3 of the delimiters list."));
    QCOMPARE(DelimiterPatternPreviewFaultMessage(0), QString("Syntax error in line 1"));
  }

  void refusals_data() {
    QTest::addColumn<QStringList>("pattern");
    QTest::addColumn<QString>("message");
    // A count beyond 32 bits is a conversion error, and that error is raised as an exception even
    // when a later rule is faulty.
    QTest::newRow("run beyond 32 bits")
        << QStringList{"[x][99999999999]"} << "'99999999999' is not a valid integer value";
    QTest::newRow("conversion error before a later fault")
        << QStringList{"[x][2147483648]", "bad"} << "'2147483648' is not a valid integer value";
    QTest::newRow("too many delimiters")
        << QStringList{"[x][2000000000]"}
        << "Delimiter pattern expansion refused: the result would hold 2,000,000,000 lines";
    QTest::newRow("too many over several rules")
        << QStringList{"[x][60000000]", "[y][60000000]"}
        << "Delimiter pattern expansion refused: the result would hold 120,000,000 lines";
    // Each delimiter counts two characters more than its text: (20 + 2) × 60,000,000 =
    // 1,320,000,000.
    QTest::newRow("too much text")
        << QStringList{"[" + QString(20, u'-') + "][60000000]"}
        << "Delimiter pattern expansion refused: the result would hold 1,320,000,000 characters";
  }

  void refusals() {
    QFETCH(QStringList, pattern);
    QFETCH(QString, message);
    try {
      ExpandDelimiterPattern(pattern);
      QFAIL("the pattern was not refused");
    } catch (const TError &e) {
      // Numbers may carry group separators.
      QVERIFY2(QString(e.Message()).remove(u',').startsWith(QString(message).remove(u',')),
               qPrintable(e.Message()));
    }
  }

  // All rules are checked before any count is added up or expanded, so the fault in rule 1 is
  // reported instead of the refusal that 2,000,000,000 copies would cause.
  void faultBeforeAHugeRunIsReportedWithoutExpanding() {
    const TDelimiterPatternExpansion expansion = ExpandDelimiterPattern({"[x][2000000000]", "[y]"});
    QCOMPARE(expansion.faultyLine, qsizetype(1));
    QVERIFY(expansion.delimiters.isEmpty());
  }

  void expansionDrivesTheAdvancedUnparse() {
    const TDelimiterPatternExpansion expansion = ExpandDelimiterPattern({"[,][2]", "[;][1]"});
    QVERIFY(expansion.Ok());
    QStringList lines{"a", "b", "c", "d", "e", "f"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    // With blockPattern "3", the six lines form two blocks of three, and each block's lines are
    // followed by ",", "," and ";" in turn; the expected list ends with an empty line.
    engine.TTSUnParseEx(TRange{0, 5}, {.useBlockUnparse = true,
                                       .delimiters = LinesToText(expansion.delimiters),
                                       .blockPattern = "3"});
    QCOMPARE(lines, (QStringList{"a,b,c;", "d,e,f;", ""}));
  }
};

QTEST_GUILESS_MAIN(TestDelimiterPattern)
#include "tst_delimiterpattern.moc"
