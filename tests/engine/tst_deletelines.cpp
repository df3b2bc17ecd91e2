// SPDX-License-Identifier: MIT
// Deleting lines by interval, by matching texts and by regular expression.
#include "common/bothcores.h"
#include "common/error.h"
#include "engine/intervalpattern.h"
#include "engine/regexcheck.h"
#include "engine/ttsengineunit.h"

#include <QtTest>

namespace {

// An inclusive range over every line; for an empty list it is {0, -1}.
TRange All(const QStringList &lines) {
  return TRange{0, qint32(lines.size()) - 1};
}

// Line i holds the text of i, so the expected lists show which original positions survived.
QStringList Numbered(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i)
    lines.append(QString::number(i));
  return lines;
}

/// The message of the TError that `operation` raises, or "" when it raises none.
template <typename F> QString ErrorOf(F &&operation) {
  // Only TError is caught; any other exception leaves this helper.
  try {
    operation();
  } catch (const TError &error) {
    return error.Message();
  }
  return QString();
}

} // namespace

// Covers the three delete operations: the interval pattern, matching against a list of texts, and
// regular expressions, including how each treats errors and empty documents.
class TestDeleteLines : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void intervalPattern_data();
  void intervalPattern();
  void intervalPatternErrors_data();
  void intervalPatternErrors();
  void byInterval_data();
  void byInterval();
  void byIntervalWithinRange();
  void byMatch_data();
  void byMatch();
  void byRegEx_data();
  void byRegEx();
  void regexErrors_data();
  void regexErrors();
  void runawayBacktrackingIsAnError_data();
  void runawayBacktrackingIsAnError();
  void emptyDocumentIsLeftAlone();
};

// The rows show the rule of ExpandIntervalPattern: each entry n skips n lines and then picks the
// next one, and the entries repeat in turn; for example "1","0" over 9 skips 0 and picks 1, picks
// 2, skips 3 and picks 4, picks 5, and so on.
void TestDeleteLines::intervalPattern_data() {
  QTest::addColumn<QStringList>("pattern");
  QTest::addColumn<int>("lineCount");
  QTest::addColumn<QList<qint32>>("expected");

  QTest::newRow("0 over 3") << QStringList{"0"} << 3 << QList<qint32>{0, 1, 2};
  QTest::newRow("1 over 6") << QStringList{"1"} << 6 << QList<qint32>{1, 3, 5};
  QTest::newRow("5 over 3") << QStringList{"5"} << 3 << QList<qint32>{};
  QTest::newRow("2 over 10") << QStringList{"2"} << 10 << QList<qint32>{2, 5, 8};
  QTest::newRow("1,0 over 9") << QStringList{"1", "0"} << 9 << QList<qint32>{1, 2, 4, 5, 7, 8};
  QTest::newRow("blanks trimmed") << QStringList{" 3 ", "\t0"} << 8 << QList<qint32>{3, 4};
  QTest::newRow("leading zeros") << QStringList{"007"} << 20 << QList<qint32>{7, 15};
  // With a count of 2147483647, the single pick would fall at index 2147483647, which is the line
  // count itself; the next position must not wrap around to a small or negative index.
  QTest::newRow("no wrap near int max")
      << QStringList{"2147483647"} << 2147483647 << QList<qint32>{};
  QTest::newRow("over no lines") << QStringList{"0"} << 0 << QList<qint32>{};
}

void TestDeleteLines::intervalPattern() {
  QFETCH(QStringList, pattern);
  QFETCH(int, lineCount);
  // The pattern is passed by reference, and its entries are trimmed in place, which the loop below
  // checks.
  const TIntegerList positions = ExpandIntervalPattern(pattern, lineCount);
  QTEST(positions.Values(), "expected");
  for (const QString &line : std::as_const(pattern))
    QCOMPARE(line, line.trimmed()); // every entry written back trimmed
}

// Entries are trimmed before they are checked (" 3a " is reported as '3a'); signs, inner blanks
// and empty entries are refused, and values above 2147483647 get the wording "...integer value"
// instead.
void TestDeleteLines::intervalPatternErrors_data() {
  QTest::addColumn<QStringList>("pattern");
  QTest::addColumn<QString>("message");

  QTest::newRow("negative") << QStringList{"-1"} << "'-1' is not a valid integer.";
  QTest::newRow("letter") << QStringList{" 3a "} << "'3a' is not a valid integer.";
  QTest::newRow("empty line") << QStringList{"1", ""} << "'' is not a valid integer.";
  QTest::newRow("inner blank") << QStringList{"1 2"} << "'1 2' is not a valid integer.";
  QTest::newRow("plus sign") << QStringList{"+2"} << "'+2' is not a valid integer.";
  QTest::newRow("too large") << QStringList{"2147483648"}
                             << "'2147483648' is not a valid integer value";
  QTest::newRow("far too large") << QStringList{"99999999999999999999999"}
                                 << "'99999999999999999999999' is not a valid integer value";
  // An empty pattern is an error when there are lines to pick from; compare
  // emptyDocumentIsLeftAlone, where it is not.
  QTest::newRow("no lines") << QStringList{} << "List index out of bounds (0)";
}

void TestDeleteLines::intervalPatternErrors() {
  QFETCH(QStringList, pattern);
  QFETCH(QString, message);
  QCOMPARE(ErrorOf([&] { ExpandIntervalPattern(pattern, 10); }), message);
  // Through the engine: the same message, and the document keeps its lines.
  QStringList lines = Numbered(5);
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // The engine must refuse the pattern before it removes anything, which is why the lines are
  // compared with a fresh Numbered(5) afterwards.
  QCOMPARE(ErrorOf([&] { engine.TTSDeleteLinesByInterval(All(lines), false, pattern, dlaRemove); }),
           message);
  QCOMPARE(lines, Numbered(5));
}

// Over ten lines, pattern "2" picks 2, 5 and 8; negating turns the action onto every other line.
void TestDeleteLines::byInterval_data() {
  QTest::addColumn<QStringList>("pattern");
  QTest::addColumn<bool>("negate");
  QTest::addColumn<bool>("keepBlanks");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("remove") << QStringList{"2"} << false << false
                          << QStringList{"0", "1", "3", "4", "6", "7", "9"};
  // dlaClear blanks the picked lines instead of removing them, so the line count stays at ten.
  QTest::newRow("clear") << QStringList{"2"} << false << true
                         << QStringList{"0", "1", "", "3", "4", "", "6", "7", "", "9"};
  QTest::newRow("negated remove keeps the picked lines")
      << QStringList{"2"} << true << false << QStringList{"2", "5", "8"};
  QTest::newRow("negated clear") << QStringList{"2"} << true << true
                                 << QStringList{"", "", "2", "", "", "5", "", "", "8", ""};
  // "0" picks every line, so removing empties the document and the negated form touches nothing.
  QTest::newRow("every line") << QStringList{"0"} << false << false << QStringList{};
  QTest::newRow("negated every line") << QStringList{"0"} << true << false << Numbered(10);
}

void TestDeleteLines::byInterval() {
  QFETCH(QStringList, pattern);
  QFETCH(bool, negate);
  QFETCH(bool, keepBlanks);
  QStringList lines = Numbered(10);
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // keepBlanks chooses between clearing and removing.
  engine.TTSDeleteLinesByInterval(All(lines), negate, pattern, keepBlanks ? dlaClear : dlaRemove);
  QTEST(lines, "expected");
}

void TestDeleteLines::byIntervalWithinRange() {
  // Positions count from the first line of the range; lines outside it stay.
  QStringList lines = Numbered(8);
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSDeleteLinesByInterval(TRange{2, 6}, false, {"1"}, dlaRemove);
  QCOMPARE(lines, (QStringList{"0", "1", "2", "4", "6", "7"}));
}

// The location is stored as an int in the rows and cast back to TLocationFlag when the match is
// run.
void TestDeleteLines::byMatch_data() {
  QTest::addColumn<int>("location");
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<bool>("negate");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QStringList>("expected");

  const QStringList starts{"abc", "xyz", "cab", "ABc"};
  // Case-sensitive: "abc" starts with "ab" and "xyz" with "x", so both go; "ABc" stays unless case
  // is ignored.
  QTest::newRow("starts with") << int(lfStartsWith) << QStringList{"ab", "x"} << true << false
                               << starts << QStringList{"cab", "ABc"};
  QTest::newRow("starts with, ignore case") << int(lfStartsWith) << QStringList{"ab", "x"} << false
                                            << false << starts << QStringList{"cab"};
  QTest::newRow("starts with, negated") << int(lfStartsWith) << QStringList{"ab", "x"} << true
                                        << true << starts << QStringList{"abc", "xyz"};
  // A line shorter than the entry cannot end with it and is kept.
  QTest::newRow("ends with, shorter line") << int(lfEndsWith) << QStringList{"abc"} << true << false
                                           << QStringList{"bc", "xabc", "abc"} << QStringList{"bc"};
  QTest::newRow("ends with, ignore case") << int(lfEndsWith) << QStringList{"Bc"} << false << false
                                          << QStringList{"abC", "ab"} << QStringList{"ab"};
  QTest::newRow("contains") << int(lfContains) << QStringList{"b"} << true << false
                            << QStringList{"abc", "B", "", "xbx"} << QStringList{"B", ""};
  // Ignoring case folds only ASCII letters, so "é" does not match "É" and the line holding É
  // stays.
  QTest::newRow("contains folds ascii only")
      << int(lfContains) << QStringList{u"é"_qs} << false << false
      << QStringList{u"É"_qs, u"xéx"_qs} << QStringList{u"É"_qs};
  // The empty entry is contained in every line, including the empty one, so every line goes
  // whatever the other entries are.
  QTest::newRow("empty entry selects every line")
      << int(lfContains) << QStringList{"zz", ""} << true << false << QStringList{"a", "", "b"}
      << QStringList{};
  QTest::newRow("empty entry, negated") << int(lfContains) << QStringList{""} << true << true
                                        << QStringList{"a", "", "b"} << QStringList{"a", "", "b"};
  // With no entries nothing matches, and nothing is removed.
  QTest::newRow("no entries") << int(lfContains) << QStringList{} << true << false
                              << QStringList{"a"} << QStringList{"a"};
}

void TestDeleteLines::byMatch() {
  QFETCH(int, location);
  QFETCH(QStringList, entries);
  QFETCH(bool, matchCase);
  QFETCH(bool, negate);
  QFETCH(QStringList, lines);
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // Fields left out of the designated initializer keep their default values.
  engine.TTSDeleteLinesByMatch(All(lines), {.invertSelection = negate,
                                            .location = TLocationFlag(location),
                                            .matches = entries,
                                            .action = dlaRemove,
                                            .matchCase = matchCase});
  QTEST(lines, "expected");
}

void TestDeleteLines::byRegEx_data() {
  QTest::addColumn<QString>("regex");
  QTest::addColumn<bool>("negate");
  QTest::addColumn<bool>("keepBlanks");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QStringList>("expected");

  // Each row runs the expression over the listed lines; a matching line is removed, or cleared
  // when keepBlanks is set, and negation acts on the lines that do not match.
  QTest::newRow("empty lines") << "^$" << false << false << QStringList{"a", "", "b", ""}
                               << QStringList{"a", "b"};
  QTest::newRow("inline case switch")
      << "(?i)abc" << false << false << QStringList{"xABCx", "ab"} << QStringList{"ab"};
  QTest::newRow("case-sensitive by default")
      << "abc" << false << false << QStringList{"xABCx", "abc"} << QStringList{"xABCx"};
  // The expression is searched anywhere in the line: "abbc" matches "b+" and is cleared to an
  // empty line.
  QTest::newRow("search, not whole line")
      << "b+" << false << true << QStringList{"abbc", "ac"} << QStringList{"", "ac"};
  // The dot also matches carriage return and line feed, so both of the first two lines go.
  QTest::newRow("dot matches any character")
      << "a.b" << false << false << QStringList{"a\rb", "a\nb", "ab"} << QStringList{"ab"};
  // ^ and $ anchor at the start and end of each whole line, so "ba" and "a " with its trailing
  // blank do not match.
  QTest::newRow("anchors at line ends")
      << "^a$" << false << false << QStringList{"a", "ba", "a "} << QStringList{"ba", "a "};
  // A lone high surrogate counts as one character for the dot, so the first line matches ^a.b$;
  // the line with a lone low surrogate does not match and stays.
  QTest::newRow("half of a surrogate pair is searched")
      << "^a.b$" << false << false
      << QStringList{QString(u'a') + QChar(0xD800) + u'b', QString(u'x') + QChar(0xDC00)}
      << QStringList{QString(u'x') + QChar(0xDC00)};
  // "x*" matches the empty string at the start of every line, so every line is removed.
  QTest::newRow("matching the empty string removes all")
      << "x*" << false << false << QStringList{"a", "", "x"} << QStringList{};
  QTest::newRow("negated, no match removes all")
      << "zzz" << true << false << QStringList{"a", "b"} << QStringList{};
  QTest::newRow("negated keeps matches")
      << "\\d" << true << false << QStringList{"a1", "b", "2"} << QStringList{"a1", "2"};
}

void TestDeleteLines::byRegEx() {
  QFETCH(QString, regex);
  QFETCH(bool, negate);
  QFETCH(bool, keepBlanks);
  QFETCH(QStringList, lines);
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSDeleteLinesByRegEx(All(lines), negate, regex, keepBlanks ? dlaClear : dlaRemove);
  QTEST(lines, "expected");
}

// Each message ends with the position that the expression library reports for the error.
void TestDeleteLines::regexErrors_data() {
  QTest::addColumn<QString>("regex");
  QTest::addColumn<QString>("message");

  QTest::newRow("open group") << "a("
                              << "missing closing parenthesis (pos 3)";
  QTest::newRow("close group") << "a)"
                               << "unmatched closing parenthesis (pos 2)";
  QTest::newRow("open class") << "x[a"
                              << "missing terminating ] for character class (pos 4)";
  QTest::newRow("nothing to repeat") << "*a"
                                     << "quantifier does not follow a repeatable item (pos 1)";
  QTest::newRow("empty") << ""
                         << "empty expression (pos 1)";
}

void TestDeleteLines::regexErrors() {
  QFETCH(QString, regex);
  QFETCH(QString, message);
  // RegExErrorText gives the same text that the engine raises, and the engine raises it before it
  // touches any line.
  QCOMPARE(RegExErrorText(regex), message);
  const QStringList original{"a", "b"};
  QStringList lines = original;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  QCOMPARE(ErrorOf([&] { engine.TTSDeleteLinesByRegEx(All(lines), false, regex, dlaRemove); }),
           message);
  QCOMPARE(lines, original);
  // A valid expression gives an empty error text.
  QVERIFY(RegExErrorText(QStringLiteral("^(a|b)+$")).isEmpty());
}

void TestDeleteLines::runawayBacktrackingIsAnError_data() {
  QTest::addColumn<qsizetype>("lineCount");
  QTest::addColumn<QList<qsizetype>>("runaways");
  QTest::addColumn<qsizetype>("named");

  // Documents longer than twice kLinesWorthTwoCores are split between two cores; the rows put the
  // runaway line in the first half, the second half, or both.
  const qsizetype longer = 2 * kLinesWorthTwoCores + 1; // searched on both cores
  QTest::newRow("short document") << qsizetype(3) << QList<qsizetype>{1} << qsizetype(1);
  QTest::newRow("first half") << longer << QList<qsizetype>{7} << qsizetype(7);
  QTest::newRow("second half") << longer << QList<qsizetype>{longer - 2} << longer - 2;
  // With runaway lines in both halves, the error must name the lowest index, whichever core
  // reaches its line first.
  QTest::newRow("both halves, the first named")
      << longer << QList<qsizetype>{longer - 3, 5} << qsizetype(5);
}

void TestDeleteLines::runawayBacktrackingIsAnError() {
  // Nested repetition on a long run that fails at its end: the search is aborted by the
  // library's limits; that must be an error naming the first such line, never "no match".
  QFETCH(qsizetype, lineCount);
  QFETCH(QList<qsizetype>, runaways);
  QFETCH(qsizetype, named);
  const QString regex = QStringLiteral("(a+)+$");
  // Forty 'a' characters followed by 'b' make (a+)+$ fail only at the end after heavy
  // backtracking; the next line checks that the search itself reports Aborted.
  const QString runaway = QString(40, u'a') + u'b';
  QCOMPARE(TLineRegEx(regex).Search(runaway), TRegExSearch::Aborted);
  QStringList original = Numbered(int(lineCount));
  for (const qsizetype index : runaways)
    original[index] = runaway;
  // An aborted search must be an error with and without negation, so it is never treated as a
  // match or as a non-match.
  for (bool negate : {false, true}) {
    QStringList lines = original;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    const QString message =
        ErrorOf([&] { engine.TTSDeleteLinesByRegEx(All(lines), negate, regex, dlaRemove); });
    const QString line = QStringLiteral("line %1:").arg(named + 1);
    QVERIFY2(message.contains(line), qPrintable(message));
    // No line may be removed when any line's search is aborted, even if the other half finished.
    QCOMPARE(lines, original);
  }
}

// With no lines, none of the operations checks its input: an empty interval pattern, an entry that
// would match everything and the invalid expression "a(" all change nothing and raise nothing.
void TestDeleteLines::emptyDocumentIsLeftAlone() {
  QStringList lines;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSDeleteLinesByInterval(TRange{0, 0}, false, {}, dlaRemove);
  engine.TTSDeleteLinesByMatch(TRange{0, 0}, {.matches = {""}});
  engine.TTSDeleteLinesByRegEx(TRange{0, 0}, false, "a(", dlaRemove);
  QVERIFY(lines.isEmpty());
}

QTEST_APPLESS_MAIN(TestDeleteLines)
#include "tst_deletelines.moc"
