// SPDX-License-Identifier: MIT
#include "engine/ttsengineunit.h"

#include <QtTest>

namespace {

// Applies one operation, by name, to the whole document.
void Run(TTTSEngine &engine, const QString &op, const QString &arg, qint32 number, bool matchCase,
         const TRange &range) {
  // The same argument feeds every operation, so "nochar" needs a non-empty `arg` because it reads
  // `arg.at(0)`. QFAIL records the failure and returns from this helper.
  if (op == "trim")
    engine.TTSTrim(range);
  else if (op == "ltrim")
    engine.TTSLTrim(range);
  else if (op == "rtrim")
    engine.TTSRTrim(range);
  else if (op == "lshave")
    engine.TTSLShave(range, number);
  else if (op == "rshave")
    engine.TTSRShave(range, number);
  else if (op == "eol")
    engine.TTSDeleteEOL(range, arg, number, matchCase);
  else if (op == "fol")
    engine.TTSDeleteFOL(range, arg, number, matchCase);
  else if (op == "prefix")
    engine.TTSPrefix(range, arg);
  else if (op == "suffix")
    engine.TTSSuffix(range, arg);
  else if (op == "nochar")
    engine.TTSNoChar(range, arg.at(0));
  else if (op == "delete")
    engine.TTSDelete(range);
  else if (op == "compact")
    engine.TTSCompact(range);
  else
    QFAIL("unknown operation");
}

// These are the same 12 names that `Run` handles, so `emptyDocumentStaysEmpty_data` makes one row
// for each operation.
const QStringList kOps{"trim", "ltrim",  "rtrim",  "lshave", "rshave", "eol",
                       "fol",  "prefix", "suffix", "nochar", "delete", "compact"};

} // namespace

class TestTrim : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Operations that rewrite each line by itself: one line in, one line out.
  void lineRewrites_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // The qint32 extremes: the maximum shaves the whole line, and the minimum acts like any
    // negative count and leaves the line as it is.
    const qint32 maxInt = std::numeric_limits<qint32>::max();
    const qint32 minInt = std::numeric_limits<qint32>::min();
    // clang-format off
    QTest::newRow("trim tab and spaces") << "trim" << "" << 0 << true << "\t  " << "";
    // Trim removes control codes such as \x01, \r and \n as well as spaces and tabs, but not
    // U+00A0.
    QTest::newRow("trim control codes") << "trim" << "" << 0 << true << "\x01 a b\r\n" << "a b";
    QTest::newRow("trim keeps no-break space") << "trim" << "" << 0 << true << "\u00a0a" << "\u00a0a";
    // LTrim and RTrim remove only spaces and stop at a tab, unlike Trim.
    QTest::newRow("ltrim stops at tab") << "ltrim" << "" << 0 << true << "\t a" << "\t a";
    QTest::newRow("ltrim spaces") << "ltrim" << "" << 0 << true << "  a  " << "a  ";
    QTest::newRow("rtrim spaces") << "rtrim" << "" << 0 << true << "  a  " << "  a";
    QTest::newRow("rtrim stops at tab") << "rtrim" << "" << 0 << true << "a \t" << "a \t";
    QTest::newRow("rtrim only spaces") << "rtrim" << "" << 0 << true << "   " << "";
    // A shave count longer than the line leaves an empty line.
    QTest::newRow("lshave past the end") << "lshave" << "" << 3 << true << "ab" << "";
    QTest::newRow("lshave 0") << "lshave" << "" << 0 << true << "ab" << "ab";
    QTest::newRow("lshave 1") << "lshave" << "" << 1 << true << "abc" << "bc";
    QTest::newRow("lshave negative") << "lshave" << "" << -2 << true << "abc" << "abc";
    QTest::newRow("lshave max") << "lshave" << "" << maxInt << true << "abc" << "";
    QTest::newRow("lshave min") << "lshave" << "" << minInt << true << "abc" << "abc";
    QTest::newRow("rshave 1") << "rshave" << "" << 1 << true << "abc" << "ab";
    QTest::newRow("rshave empty line") << "rshave" << "" << 1 << true << "" << "";
    QTest::newRow("rshave exact length") << "rshave" << "" << 3 << true << "abc" << "";
    QTest::newRow("rshave negative") << "rshave" << "" << -1 << true << "abc" << "abc";
    QTest::newRow("rshave max") << "rshave" << "" << maxInt << true << "abc" << "";
    QTest::newRow("rshave min") << "rshave" << "" << minInt << true << "abc" << "abc";
    // "eol" deletes from the k-th instance of the delimiter to the end of the line. "fol" deletes
    // from the start through the end of that instance.
    QTest::newRow("eol instance 2") << "eol" << "=" << 2 << true << "a=b=c" << "a=b";
    QTest::newRow("eol instance 3 missing") << "eol" << "=" << 3 << true << "a=b=c" << "a=b=c";
    QTest::newRow("eol instance 1") << "eol" << "=" << 1 << true << "a=b=c" << "a";
    QTest::newRow("eol no case") << "eol" << "X" << 1 << false << "axb" << "a";
    QTest::newRow("eol with case") << "eol" << "X" << 1 << true << "axb" << "axb";
    QTest::newRow("eol at start") << "eol" << "a" << 1 << true << "abc" << "";
    // Instances may overlap: the second "aa" in "aaab" starts at position 2, so only "a" is left.
    QTest::newRow("eol overlapping") << "eol" << "aa" << 2 << true << "aaab" << "a";
    QTest::newRow("eol long delimiter") << "eol" << "::" << 1 << true << "a::b" << "a";
    // With an empty delimiter, instance k sits before character k. For "abc", k = 4 is the end of
    // the line: eol keeps everything and fol deletes everything. k = 5 finds no instance, and
    // nothing changes.
    QTest::newRow("eol empty delimiter k=2") << "eol" << "" << 2 << true << "abc" << "a";
    QTest::newRow("eol empty delimiter L+1") << "eol" << "" << 4 << true << "abc" << "abc";
    QTest::newRow("eol empty delimiter L+2") << "eol" << "" << 5 << true << "abc" << "abc";
    QTest::newRow("eol negative instance") << "eol" << "=" << -1 << true << "a=b" << "a=b";
    QTest::newRow("fol instance 2") << "fol" << "=" << 2 << true << "a=b=c" << "c";
    QTest::newRow("fol at the end") << "fol" << "=" << 1 << true << "a=" << "";
    QTest::newRow("fol missing") << "fol" << "=" << 1 << true << "abc" << "abc";
    QTest::newRow("fol long delimiter") << "fol" << "::" << 2 << true << "a::b::c" << "c";
    QTest::newRow("fol no case") << "fol" << "X" << 1 << false << "axb" << "b";
    QTest::newRow("fol overlapping") << "fol" << "aa" << 2 << true << "aaab" << "b";
    QTest::newRow("fol empty delimiter k=2") << "fol" << "" << 2 << true << "abc" << "bc";
    QTest::newRow("fol empty delimiter L+1") << "fol" << "" << 4 << true << "abc" << "";
    QTest::newRow("fol empty delimiter L+2") << "fol" << "" << 5 << true << "abc" << "abc";
    QTest::newRow("prefix") << "prefix" << "> " << 0 << true << "a" << "> a";
    QTest::newRow("prefix empty line") << "prefix" << "#" << 0 << true << "" << "#";
    QTest::newRow("prefix empty text") << "prefix" << "" << 0 << true << "a" << "a";
    QTest::newRow("suffix") << "suffix" << ";" << 0 << true << "a" << "a;";
    QTest::newRow("suffix empty text") << "suffix" << "" << 0 << true << "a" << "a";
    // Every occurrence of the character is removed, and case matters.
    QTest::newRow("nochar spaces") << "nochar" << " " << 0 << true << " a b " << "ab";
    QTest::newRow("nochar none") << "nochar" << " " << 0 << true << "ab" << "ab";
    QTest::newRow("nochar only that char") << "nochar" << "x" << 0 << true << "xxx" << "";
    QTest::newRow("nochar case matters") << "nochar" << "a" << 0 << true << "aAa" << "A";
    // clang-format on
  }
  void lineRewrites() {
    QFETCH(QString, op);
    QFETCH(QString, arg);
    QFETCH(qint32, number);
    QFETCH(bool, matchCase);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    // The line sits between two others that the operation must not touch.
    QStringList lines{"  keep  ", line, "  keep  "};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    // A one-line range, {1, 1}: only the middle line may change.
    Run(engine, op, arg, number, matchCase, TRange{1, 1});
    QCOMPARE(lines, QStringList({"  keep  ", expected, "  keep  "}));
  }

  void emptyDocumentStaysEmpty_data() {
    QTest::addColumn<QString>("op");
    for (const QString &op : kOps)
      QTest::newRow(qPrintable(op)) << op;
  }
  void emptyDocumentStaysEmpty() {
    QFETCH(QString, op);
    QStringList lines;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    // Range {0, 0} on an empty document must change nothing. "x" is given so that "nochar" has a
    // character to read.
    Run(engine, op, "x", 1, true, TRange{0, 0});
    QVERIFY(lines.isEmpty());
  }

  void deleteRange() {
    QStringList lines{"a", "b", "c", "d", "e", "f"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    // The range is inclusive, so lines b, c and d go.
    engine.TTSDelete(TRange{1, 3});
    QCOMPARE(lines, QStringList({"a", "e", "f"}));
    // Indices refer to the shortened list, so {0, 2} removes a, e and f and leaves nothing.
    engine.TTSDelete(TRange{0, 2});
    QVERIFY(lines.isEmpty());
  }

  void compact_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint32>("first");
    QTest::addColumn<qint32>("last");
    QTest::addColumn<QStringList>("expected");
    // Compact removes lines in the range that are empty or hold only spaces, tabs or control
    // codes. Lines with text are kept untrimmed.
    QTest::newRow("blank kinds") << QStringList{"a", "", "\t", "b", "after"} << 0 << 3
                                 << QStringList{"a", "b", "after"};
    QTest::newRow("text kept untrimmed")
        << QStringList{" a ", "  ", "\r b"} << 0 << 2 << QStringList{" a ", "\r b"};
    // Only the "" at index 2 is removed. The blank lines at 0 and 3 lie outside the range.
    QTest::newRow("outside untouched")
        << QStringList{"", "x", "", ""} << 1 << 2 << QStringList{"", "x", ""};
    QTest::newRow("all blank") << QStringList{"", " ", "\x01"} << 0 << 2 << QStringList{};
    QTest::newRow("no-break space is text")
        << QStringList{"\u00a0", ""} << 0 << 1 << QStringList{"\u00a0"};
  }
  void compact() {
    QFETCH(QStringList, lines);
    QFETCH(qint32, first);
    QFETCH(qint32, last);
    QFETCH(QStringList, expected);
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSCompact(TRange{first, last});
    QCOMPARE(lines, expected);
  }

  void everyLineOfTheRange() {
    QStringList lines{" 0 ", " 1 ", " 2 ", " 3 ", " 4 "};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSTrim(TRange{1, 3});
    QCOMPARE(lines, QStringList({" 0 ", "1", "2", "3", " 4 "}));
    engine.TTSSuffix(TRange{0, 4}, "|");
    // "3|" has no space and is unchanged. The first space of " 4 |" is at position 1, so deleting
    // to the end of the line leaves "".
    engine.TTSDeleteEOL(TRange{3, 4}, " ", 1, true);
    QCOMPARE(lines, QStringList({" 0 |", "1|", "2|", "3|", ""}));
  }
};

QTEST_GUILESS_MAIN(TestTrim)
#include "tst_trim.moc"
