// SPDX-License-Identifier: MIT
// Parse, the three unparse operations, piggyback and piggyfront.
#include "common/error.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <QRandomGenerator>
#include <QtTest>
#include <functional>

namespace {

using TOperation = std::function<void(TTTSEngine &, const TRange &)>;

/// Runs an operation on the whole of `lines` and returns the result.
QStringList RunOnAll(QStringList lines, const TOperation &operation) {
  TTTSEngine engine;
  // SetStrings receives the address of this by-value copy, so the engine edits the copy in place
  // and the caller's list is never touched; the edited copy is what comes back.
  engine.SetStrings(&lines);
  // The range is inclusive at both ends: three lines give {0, 2}, and an empty list gives {0, -1}.
  operation(engine, TRange{0, qint32(lines.size()) - 1});
  return lines;
}

/// Runs an operation that must fail; checks its message and that the lines stayed as they were.
void ExpectRefusal(const QStringList &lines, const TOperation &operation, const QString &message) {
  // The operation works on a copy so that `lines` stays as the reference for the final comparison.
  QStringList target = lines;
  TTTSEngine engine;
  engine.SetStrings(&target);
  try {
    operation(engine, TRange{0, qint32(target.size()) - 1});
    // Reached only when the operation returns without throwing; QFAIL returns from this helper at
    // once, so the comparison below is skipped.
    QFAIL("the operation was not refused");
  } catch (const TError &e) {
    // Numbers may carry group separators.
    QVERIFY2(QString(e.Message()).remove(u',').startsWith(QString(message).remove(u',')),
             qPrintable(e.Message()));
  }
  // Comparing after the catch proves the refusal came before any line was written, not halfway
  // through.
  QCOMPARE(target, lines);
}

} // namespace

// Most checks are data-driven: each slot ending in _data adds named columns and rows, and the slot
// of the same name reads one row at a time with QFETCH; the other slots build their own inputs.
class TestParse : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Every row runs TTSParse over all lines; the action decides where each cut delimiter goes:
  // dropped, left at the end of the upper piece, moved to the start of the lower piece, or put on
  // a line of its own.
  void parse_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<bool>("quoteAware");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("expected");

    // Only the first line holds a delimiter, so "c" passes through every row unchanged.
    const QStringList ab{"a,b", "c"};
    QTest::newRow("discard") << ab << "," << false << int(daDiscard) << QStringList{"a", "b", "c"};
    QTest::newRow("keep top") << ab << "," << false << int(daKeepTop)
                              << QStringList{"a,", "b", "c"};
    QTest::newRow("move bottom") << ab << "," << false << int(daMoveBottom)
                                 << QStringList{"a", ",b", "c"};
    QTest::newRow("own line") << ab << "," << false << int(daOwnLine)
                              << QStringList{"a", ",", "b", "c"};
    // "a,b," cuts twice and the last cut leaves an empty piece; moving the delimiter down turns
    // that empty piece into ",".
    QTest::newRow("trailing delimiter, move bottom")
        << QStringList{"a,b,"} << "," << false << int(daMoveBottom) << QStringList{"a", ",b", ","};
    // A line without a delimiter, even an empty one, stays as exactly one line.
    QTest::newRow("empty line stays one line") << QStringList{"a,b", "", "c"} << "," << false
                                               << int(daDiscard) << QStringList{"a", "b", "", "c"};
    // Matching is case-sensitive: "X" does not cut "axb".
    QTest::newRow("exact case") << QStringList{"axb"} << "X" << false << int(daDiscard)
                                << QStringList{"axb"};
    // Occurrences may overlap: "--" is found starting at both the second and the third character
    // of "a---b", and each cuts, which leaves an empty piece between them.
    QTest::newRow("overlapping delimiter")
        << QStringList{"a---b"} << "--" << false << int(daDiscard) << QStringList{"a", "", "b"};
    // An empty delimiter cuts before every character, so the first piece is empty and "abc" yields
    // four lines.
    QTest::newRow("empty delimiter")
        << QStringList{"abc"} << "" << false << int(daDiscard) << QStringList{"", "a", "b", "c"};
    QTest::newRow("quotes ignored when not quote-aware")
        << QStringList{"a,\"b,c\",d"} << "," << false << int(daDiscard)
        << QStringList{"a", "\"b", "c\"", "d"};
    // A delimiter inside a double-quoted run does not cut, and the quotes stay in the piece.
    QTest::newRow("quote-aware") << QStringList{"a,\"b,c\",d"} << "," << true << int(daDiscard)
                                 << QStringList{"a", "\"b,c\"", "d"};
    // Inside quotes a doubled quote is taken as a literal quote, so the run stays open past the
    // first comma and closes only after y.
    QTest::newRow("quote-aware doubled quote") << QStringList{"\"x\"\",y\",z"} << "," << true
                                               << int(daDiscard) << QStringList{"\"x\"\",y\"", "z"};
    // The empty quoted run opens and closes at once, so the comma that follows it still cuts.
    QTest::newRow("quote-aware empty quoted run")
        << QStringList{"a\"\",b"} << "," << true << int(daDiscard) << QStringList{"a\"\"", "b"};
    // A quote that never closes stops every later delimiter on that line from cutting.
    QTest::newRow("quote-aware unclosed quote")
        << QStringList{"a,\"b,c"} << "," << true << int(daDiscard) << QStringList{"a", "\"b,c"};
    // The trailing ";" goes on its own line and still leaves an empty last piece after it.
    QTest::newRow("quote-aware own line")
        << QStringList{"\"1;2\";3;"} << ";" << true << int(daOwnLine)
        << QStringList{"\"1;2\"", ";", "3", ";", ""};
    // Each line is cut on its own and the pieces follow in line order; keep top leaves the whole
    // two-character delimiter ", " on the upper piece.
    QTest::newRow("quote-aware keep top, several lines")
        << QStringList{"p, \"q, r\"", "\"s, t\", u"} << ", " << true << int(daKeepTop)
        << QStringList{"p, ", "\"q, r\"", "\"s, t\", ", "u"};
    // With no quotes in the line, quote-aware parsing cuts overlapping delimiters just as plain
    // parsing does.
    QTest::newRow("quote-aware without quotes")
        << QStringList{"a---b"} << "--" << true << int(daDiscard) << QStringList{"a", "", "b"};
  }

  void parse() {
    QFETCH(QStringList, lines);
    QFETCH(QString, delimiter);
    QFETCH(bool, quoteAware);
    // The action is stored as an int column and cast back to TDelimiterAction when the operation
    // runs.
    QFETCH(int, action);
    QFETCH(QStringList, expected);
    QCOMPARE(RunOnAll(lines,
                      [&](TTTSEngine &e, const TRange &r) {
                        e.TTSParse(r, delimiter, quoteAware, TDelimiterAction(action));
                      }),
             expected);
  }

  void parseCutsAsTheSplitPrimitive() {
    // Random lines, delimiters (overlapping, empty) and actions; quote-aware parsing of lines
    // without quotes must cut exactly as the plain rule does.
    const QStringList delimiters{",", ",,", "aa", "aba", "", ", "};
    // 'a' and ',' appear twice in the alphabet, so they are drawn twice as often as 'b' or a
    // space, which makes delimiters such as "aa", ",," and "aba" turn up often.
    const QString alphabet = "aab,, ";
    // A fixed seed makes every run draw the same 2000 cases, so any failure can be reproduced.
    QRandomGenerator random(77);
    for (int trial = 0; trial < 2000; ++trial) {
      QStringList lines;
      QStringList expected;
      const QString delimiter = delimiters[random.bounded(int(delimiters.size()))];
      // bounded(4) yields 0 to 3, and each value is cast directly to TDelimiterAction.
      const int action = random.bounded(4);
      QStringList pieces;
      // Each case has one to three lines, and each line holds 0 to 11 characters, so empty lines
      // occur as well.
      for (int i = random.bounded(1, 4); i > 0; --i) {
        QString line;
        for (int c = random.bounded(0, 12); c > 0; --c)
          line += alphabet[random.bounded(int(alphabet.size()))];
        lines.append(line);
        // The expected result is the case-sensitive plain split of each line, appended in line
        // order.
        SplitAtDelimiter(line, delimiter, Qt::CaseSensitive, TDelimiterAction(action), pieces);
        expected.append(pieces);
      }
      // Both modes must give the same pieces because the alphabet holds no quote character.
      for (const bool quoteAware : {false, true}) {
        const QStringList actual = RunOnAll(lines, [&](TTTSEngine &e, const TRange &r) {
          e.TTSParse(r, delimiter, quoteAware, TDelimiterAction(action));
        });
        // The message shows the delimiter, the action and the lines joined by '|', so the first
        // failing case can be read straight from the output.
        if (actual != expected)
          QFAIL(qPrintable(QString("delimiter '%1' action %2 lines '%3': got '%4', want '%5'")
                               .arg(delimiter)
                               .arg(action)
                               .arg(lines.join("|"), actual.join("|"), expected.join("|"))));
      }
    }
  }

  void parseReplacesOnlyTheRange() {
    QStringList lines{"x,y", "a,b", "z,w"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSParse(TRange{1, 1}, ",", false, daDiscard);
    QCOMPARE(lines, (QStringList{"x,y", "a", "b", "z,w"}));

    QStringList empty;
    engine.SetStrings(&empty);
    // On an empty list, {0, 0} names a line that does not exist; the test expects no change and no
    // exception.
    engine.TTSParse(TRange{0, 0}, ",", false, daDiscard);
    QVERIFY(empty.isEmpty());
  }

  void parseRefusesAResultPastTheLineLimit() {
    // 1000 lines sharing one 60,000-character text: every character becomes two lines.
    const QStringList lines(1000, QString(60'000, u'x'));
    ExpectRefusal(
        lines, [](TTTSEngine &e, const TRange &r) { e.TTSParse(r, "", false, daOwnLine); },
        "Parse refused: the result would hold 120,001,000 lines");
  }

  void parseCountsCutsBeforeRefusing() {
    // The same size, but without a delimiter in it: nothing grows, nothing is refused.
    const QStringList lines(1000, QString(60'000, u'x'));
    // An unchanged result shows that the limit is applied to the cuts actually found, not to the
    // length of the text.
    QCOMPARE(RunOnAll(lines,
                      [](TTTSEngine &e, const TRange &r) { e.TTSParse(r, ",", false, daOwnLine); }),
             lines);
  }

  void unparse_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("expected");
    // All the lines of the range become one, with the delimiter between neighbours: three lines
    // get two delimiters.
    QTest::newRow("three") << QStringList{"a", "b", "c"} << ", " << QStringList{"a, b, c"};
    QTest::newRow("one line unchanged") << QStringList{"a"} << "," << QStringList{"a"};
    QTest::newRow("empty delimiter") << QStringList{"a", "", "c"} << "" << QStringList{"ac"};
    // Empty lines still take part in the join, so two empty lines joined with ";" give ";".
    QTest::newRow("empty lines kept") << QStringList{"", ""} << ";" << QStringList{";"};
  }

  void unparse() {
    QFETCH(QStringList, lines);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, expected);
    QCOMPARE(RunOnAll(lines, [&](TTTSEngine &e, const TRange &r) { e.TTSUnParse(r, delimiter); }),
             expected);
  }

  void unparseRefusesATooLongLine() {
    // 1000 lines of 10 characters give 10,000 characters, and 999 gaps of 2,000,000 add
    // 1,998,000,000, which is the 1,998,010,000 in the message.
    const QStringList lines(1000, QString(10, u'x'));
    ExpectRefusal(
        lines, [](TTTSEngine &e, const TRange &r) { e.TTSUnParse(r, QString(2'000'000, u'-')); },
        "Unparse refused: the result would hold 1,998,010,000 characters");
  }

  void unparse2_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("expected");
    // A line that ends with the delimiter is joined to the next one: "a," pulls in "b,", which
    // pulls in "c"; "c" does not end with "," and so "d" stays apart.
    QTest::newRow("chain") << QStringList{"a,", "b,", "c", "d"} << "," << QStringList{"a,b,c", "d"};
    // The last line has no next line, so its trailing delimiter joins nothing.
    QTest::newRow("last line never joins")
        << QStringList{"a", "b,"} << "," << QStringList{"a", "b,"};
    QTest::newRow("two chains") << QStringList{"a+", "b", "c+", "d+", "e", "f"} << "+"
                                << QStringList{"a+b", "c+d+e", "f"};
    QTest::newRow("exact case") << QStringList{"aX", "b"} << "x" << QStringList{"aX", "b"};
    // Each line is tested for the ",," ending by itself; "a," followed by "," would make ",," only
    // across the line break, so nothing joins.
    QTest::newRow("each line tested alone")
        << QStringList{"a,", ",", "b"} << ",," << QStringList{"a,", ",", "b"};
    // Every line ends with the empty string, so the whole range becomes a single line.
    QTest::newRow("empty delimiter ends every line")
        << QStringList{"a", "", "c"} << "" << QStringList{"ac"};
    QTest::newRow("one line") << QStringList{"a,"} << "," << QStringList{"a,"};
  }

  void unparse2() {
    QFETCH(QStringList, lines);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, expected);
    QCOMPARE(RunOnAll(lines, [&](TTTSEngine &e, const TRange &r) { e.TTSUnparse2(r, delimiter); }),
             expected);
  }

  void unparseEx_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("blocks");
    QTest::addColumn<QString>("delimiters");
    QTest::addColumn<QString>("blockPattern");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("expected");

    const QStringList abc{"a", "b", "c"};
    // The delimiters are the separate lines of one text, used in turn between items, and the
    // prefix and suffix wrap each item.
    QTest::newRow("cycle with prefix and suffix")
        << QStringList{"x", "y", "z"} << false << ",\r\n;\r\n"
        << ""
        << "("
        << ")" << QStringList{"(x),(y);(z)"};
    // Each block of two items is joined, and the delimiter also follows the block's last item; the
    // incomplete final block "c" gets no trailing delimiter.
    QTest::newRow("block of 2, incomplete last block") << abc << true << ", \r\n"
                                                       << "2"
                                                       << ""
                                                       << "" << QStringList{"a, b, ", "c"};
    // When the final block is complete, an empty line follows it.
    QTest::newRow("block of 2, complete last block") << QStringList{"a", "b"} << true << ", \r\n"
                                                     << "2"
                                                     << ""
                                                     << "" << QStringList{"a, b, ", ""};
    // With three delimiters and blocks of three, ";" follows the third and sixth items, and the
    // complete final block again leaves an empty line.
    QTest::newRow("delimiter index runs across blocks")
        << QStringList{"a", "b", "c", "d", "e", "f"} << true << ",\r\n,\r\n;\r\n"
        << "3"
        << ""
        << "" << QStringList{"a,b,c;", "d,e,f;", ""};
    // Sizes 1 and 2 repeat: a | b c | d | e; the last block of two holds only "e" and so gets no
    // delimiter.
    QTest::newRow("block sizes cycle") << QStringList{"a", "b", "c", "d", "e"} << true << "-"
                                       << "1\n2"
                                       << ""
                                       << "" << QStringList{"a-", "b-c-", "d-", "e"};
    // Size 0 puts all remaining lines into one block, and that block has no trailing delimiter.
    QTest::newRow("block size 0 takes the rest") << QStringList{"a", "b", "c", "d"} << true << "-"
                                                 << "1\n0"
                                                 << ""
                                                 << "" << QStringList{"a-", "b-c-d"};
    QTest::newRow("negative block size takes everything") << abc << true << "-"
                                                          << "-3"
                                                          << ""
                                                          << "" << QStringList{"a-b-c"};
    QTest::newRow("no block unparse ignores sizes") << abc << false << "+"
                                                    << "1"
                                                    << ""
                                                    << "" << QStringList{"a+b+c"};
    QTest::newRow("no delimiters means an empty one") << abc << false << ""
                                                      << ""
                                                      << "<"
                                                      << ">" << QStringList{"<a><b><c>"};
    // Without a pattern every line is its own complete block, so each line ends with "|" and an
    // empty line follows.
    QTest::newRow("no block pattern means size 1") << QStringList{"a", "b"} << true << "|"
                                                   << ""
                                                   << ""
                                                   << "" << QStringList{"a|", "b|", ""};
    // The delimiter cycle is "" and then ":", so "a" and "b" touch and ":" comes before "c".
    QTest::newRow("empty delimiter line in the cycle") << abc << false << "\r\n:"
                                                       << ""
                                                       << ""
                                                       << "" << QStringList{"ab:c"};
  }

  void unparseEx() {
    QFETCH(QStringList, lines);
    QFETCH(bool, blocks);
    QFETCH(QString, delimiters);
    QFETCH(QString, blockPattern);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QStringList, expected);
    QCOMPARE(RunOnAll(lines,
                      [&](TTTSEngine &e, const TRange &r) {
                        // Fields left out of the designated initializer keep their default values.
                        e.TTSUnParseEx(r, {.useBlockUnparse = blocks,
                                           .delimiters = delimiters,
                                           .blockPattern = blockPattern,
                                           .prefix = prefix,
                                           .suffix = suffix});
                      }),
             expected);
  }

  void unparseExRefusals_data() {
    QTest::addColumn<bool>("blocks");
    QTest::addColumn<QString>("blockPattern");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("message");
    QTest::newRow("not an integer") << true << "2\r\nx"
                                    << ""
                                    << "'x' is not a valid integer value";
    // The block pattern is still checked when block unparse is off; its empty middle line is
    // reported as ''.
    QTest::newRow("not an integer, blocks off") << false << "2\r\n\r\n3"
                                                << ""
                                                << "'' is not a valid integer value";
    // One more than the largest unsigned 32-bit value is refused.
    QTest::newRow("too large") << true << "4294967296"
                               << ""
                               << "'4294967296' is not a valid integer value";
    // 1000 items each with a 2,000,000-character prefix give at least 2,000,000,000 characters;
    // the check covers only the start of the message.
    QTest::newRow("result too long") << false << "" << QString(2'000'000, u'(')
                                     << "Advanced unparse refused: the result would hold";
  }

  void unparseExRefusals() {
    QFETCH(bool, blocks);
    QFETCH(QString, blockPattern);
    QFETCH(QString, prefix);
    QFETCH(QString, message);
    ExpectRefusal(
        QStringList(1000, "a"),
        [&](TTTSEngine &e, const TRange &r) {
          e.TTSUnParseEx(r, {.useBlockUnparse = blocks,
                             .delimiters = ",",
                             .blockPattern = blockPattern,
                             .prefix = prefix});
        },
        message);
  }

  void piggy_data() {
    QTest::addColumn<bool>("front");
    QTest::addColumn<QStringList>("value");
    QTest::addColumn<QStringList>("expected");
    // Line i of the value is appended to line i of the range; lines past the end of a shorter
    // value stay as they were.
    QTest::newRow("back, shorter value")
        << false << QStringList{"X"} << QStringList{"aX", "b", "c"};
    QTest::newRow("back, longer value")
        << false << QStringList{"X", "Y", "Z", "W"} << QStringList{"aX", "bY", "cZ", "W"};
    QTest::newRow("back, no value") << false << QStringList{} << QStringList{"a", "b", "c"};
    QTest::newRow("front, shorter value")
        << true << QStringList{"X", "Y"} << QStringList{"Xa", "Yb", "c"};
    // An empty value line leaves its target line unchanged, and a value longer than the range adds
    // its extra lines after the range.
    QTest::newRow("front, longer value")
        << true << QStringList{"X", "", "Z", "W"} << QStringList{"Xa", "b", "Zc", "W"};
  }

  void piggy() {
    QFETCH(bool, front);
    QFETCH(QStringList, value);
    QFETCH(QStringList, expected);
    QCOMPARE(RunOnAll({"a", "b", "c"},
                      [&](TTTSEngine &e, const TRange &r) {
                        if (front)
                          e.TTSPiggyFront(r, value);
                        else
                          e.TTSPiggyBack(r, value);
                      }),
             expected);
    // The same lines given as a text, read in place.
    const QString text = LinesToText(value);
    // The text variants must give exactly the same lines as the list variants, row by row.
    QCOMPARE(RunOnAll({"a", "b", "c"},
                      [&](TTTSEngine &e, const TRange &r) {
                        if (front)
                          e.TTSPiggyFrontText(r, text);
                        else
                          e.TTSPiggyBackText(r, text);
                      }),
             expected);
  }

  void piggybackAddsExtraLinesAtTheRangesEnd() {
    QStringList lines{"top", "a", "b", "bottom"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    // Extra value lines are placed right after the range's last line, before "bottom", not at the
    // end of the document.
    engine.TTSPiggyBack(TRange{1, 2}, {"1", "2", "3"});
    QCOMPARE(lines, (QStringList{"top", "a1", "b2", "3", "bottom"}));
  }
};

// QTEST_GUILESS_MAIN sets up a QCoreApplication, so no GUI is needed to run the tests.
QTEST_GUILESS_MAIN(TestParse)
#include "tst_parse.moc"
