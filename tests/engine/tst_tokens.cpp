// SPDX-License-Identifier: MIT
// The token operations, Align and Align All.
#include "common/error.h"
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

namespace {

// Result of one token operation: the lines after the call, how many times the engine called the
// clipboard receiver, and the last text that receiver got.
struct TTokenRun {
  QStringList lines;
  int clipboardCalls = 0;
  QString clipboard;
};

/// Runs the named token operation on the whole of `lines`, catching the clipboard text.
TTokenRun RunToken(const QString &operation, QStringList lines, qint32 token,
                   const QString &delimiter, bool matchCase, const QStringList &newTokens) {
  TTokenRun run;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // The receiver captures `run` by reference, so it counts calls and keeps the latest text in the
  // struct this function returns.
  engine.SetClipboardProc([&run](const QString &text) {
    ++run.clipboardCalls;
    run.clipboard = text;
  });
  // The range is inclusive on both ends, so three lines give {0, 2}. The engine also gets a
  // pointer to `lines` and the list itself, so both paths edit the same copy.
  const TRange all{0, qint32(lines.size()) - 1};
  // An unknown operation name runs nothing, so the lines come back unchanged and the clipboard is
  // never called.
  if (operation == "isolate")
    engine.TTSIsolateToken(all, lines, token, delimiter, matchCase);
  else if (operation == "delete")
    engine.TTSDeleteToken(all, lines, token, delimiter, matchCase);
  else if (operation == "copy")
    engine.TTSCopyToken(all, lines, token, delimiter, matchCase);
  else if (operation == "cut")
    engine.TTSCutToken(all, lines, token, delimiter, matchCase);
  else if (operation == "insert")
    engine.TTSInsertToken(all, lines,
                          {.newTokens = newTokens,
                           .tokenNumber = token,
                           .delimiter = delimiter,
                           .matchCase = matchCase});
  // Read after the call, so this picks up changes made through the stored pointer or through the
  // reference argument.
  run.lines = lines;
  return run;
}

/// Align All exactly as its rule reads: FindInstance on the current lines, step after step.
QStringList ReferenceAlignAll(QStringList lines, const QString &symbol, bool matchCase) {
  // The pass count is the largest number of instances on any one line. Lines with fewer instances
  // drop out of the later passes.
  qint32 instances = 0;
  for (const QString &line : lines)
    instances = std::max(instances, CountInstances(line, symbol, CaseOf(matchCase)));
  // Positions are searched again on the lines the previous pass already padded. Inserted spaces
  // can therefore create or break later instances, and the randomized test checks the engine
  // against exactly this behaviour.
  for (qint32 k = 1; k <= instances; ++k) {
    QList<qint32> positions;
    qint32 column = 0;
    for (const QString &line : lines) {
      // FindInstance gives a 1-based position, or 0 if the line has no k-th instance. The target
      // column is the largest position. For "a=1" and "bbb=2" the positions are 2 and 4, so the
      // column is 4.
      positions.append(FindInstance(line, symbol, CaseOf(matchCase), k));
      column = std::max(column, positions.last());
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const qint32 p = positions[i];
      // A line without the instance is left alone. Otherwise `column - p` spaces go in just before
      // the instance: "a=1" gets 4 - 2 = 2 spaces and becomes "a  =1".
      if (p > 0)
        lines[i] = ClippedCopy(lines[i], 1, p - 1) + QString(column - p, u' ') +
                   ClippedCopy(lines[i], p, lines[i].size());
    }
  }
  return lines;
}

// Instance 0 selects Align All. Any other value aligns only that instance, over every line.
QStringList Align(QStringList lines, const QString &symbol, qint32 instance, bool matchCase) {
  TTTSEngine engine;
  engine.SetStrings(&lines);
  const TRange all{0, qint32(lines.size()) - 1};
  if (instance == 0)
    engine.TTSAlignAll(all, symbol, matchCase);
  else
    engine.TTSAlign(all, symbol, instance, matchCase);
  return lines;
}

} // namespace

class TestTokens : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void tokens_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("token");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("newTokens");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("clipboard");

    const QStringList none;
    const QStringList csv{"a,b", "c,d", "e,f"};
    // Tokens are numbered from 0. Token 1 of "a,b,c" is "b". "x" has no token 1 and "p,,q" has an
    // empty token 1, and both give "".
    QTest::newRow("isolate") << "isolate" << QStringList{"a,b,c", "x", "p,,q"} << 1 << "," << true
                             << none << QStringList{"b", "", ""} << "";
    // A line without the delimiter is a single token 0, and an empty line is one empty token.
    QTest::newRow("isolate token 0 of a plain and an empty line")
        << "isolate" << QStringList{"x", ""} << 0 << "," << true << none << QStringList{"x", ""}
        << "";
    // Without match case, "x" also splits at "X", so "aXbxc" holds a, b and c.
    QTest::newRow("isolate without match case")
        << "isolate" << QStringList{"aXbxc"} << 2 << "x" << false << none << QStringList{"c"} << "";
    QTest::newRow("isolate negative token")
        << "isolate" << QStringList{"a,b"} << -1 << "," << true << none << QStringList{""} << "";

    QTest::newRow("delete first") << "delete" << QStringList{"a,b,c", "x"} << 0 << "," << true
                                  << none << QStringList{"b,c", ""} << "";
    QTest::newRow("delete missing token") << "delete" << QStringList{"a,b,c"} << 5 << "," << true
                                          << none << QStringList{"a,b,c"} << "";
    QTest::newRow("delete with a two-character delimiter")
        << "delete" << QStringList{"a, b, c"} << 1 << ", " << true << none << QStringList{"a, c"}
        << "";
    // Without match case the line is split at "X" but joined again with the delimiter as typed, so
    // "aXbXc" becomes "axc".
    QTest::newRow("delete rewrites the delimiter as typed")
        << "delete" << QStringList{"aXbXc"} << 1 << "x" << false << none << QStringList{"axc"}
        << "";
    // With match case, "x" never matches "X". The whole line is token 0, token 1 is missing, and
    // nothing changes.
    QTest::newRow("delete with match case finds no delimiter")
        << "delete" << QStringList{"aXbXc"} << 1 << "x" << true << none << QStringList{"aXbXc"}
        << "";
    // Deleting the empty last token of "a,b," also drops the delimiter in front of it.
    QTest::newRow("delete the empty last token")
        << "delete" << QStringList{"a,b,"} << 2 << "," << true << none << QStringList{"a,b"} << "";

    // Each line that has the token adds that token and "\r\n" to the clipboard text. The receiver
    // is called once for the whole range.
    QTest::newRow("copy") << "copy" << QStringList{"a=1", "b=2"} << 0 << "=" << true << none
                          << QStringList{"a=1", "b=2"} << "a\r\nb\r\n";
    // No line has token 3, yet the receiver is still called once, with empty text, as `tokens()`
    // checks.
    QTest::newRow("copy, no line has the token") << "copy" << QStringList{"a=1", "b"} << 3 << "="
                                                 << true << none << QStringList{"a=1", "b"} << "";
    // "c" has no token 1 and adds nothing to the clipboard. "aXb" is still rewritten with the
    // typed delimiter.
    QTest::newRow("copy rebuilds every line")
        << "copy" << QStringList{"aXb", "c"} << 1 << "x" << false << none << QStringList{"axb", "c"}
        << "b\r\n";

    QTest::newRow("cut") << "cut" << QStringList{"a=1", "b"} << 1 << "=" << true << none
                         << QStringList{"a", "b"} << "1\r\n";
    // Token 0 of "=x" exists but is empty. It is cut, and it adds a bare "\r\n" to the clipboard.
    QTest::newRow("cut first") << "cut" << QStringList{"k=v=w", "=x"} << 0 << "=" << true << none
                               << QStringList{"v=w", "x"} << "k\r\n\r\n";

    // New tokens are used one per line, in order. A line with no new token left, like "e,f", is
    // unchanged.
    QTest::newRow("insert") << "insert" << csv << 1 << "," << true << QStringList{"X", "Y"}
                            << QStringList{"a,X,b", "c,Y,d", "e,f"} << "";
    QTest::newRow("insert, surplus tokens unused")
        << "insert" << csv << 1 << "," << true << QStringList{"X", "Y", "Z", "W"}
        << QStringList{"a,X,b", "c,Y,d", "e,Z,f"} << "";
    // A token number equal to the token count (2 for "a,b") does not add a token at the end.
    QTest::newRow("insert never appends") << "insert" << QStringList{"a,b"} << 2 << "," << true
                                          << QStringList{"X"} << QStringList{"a,b"} << "";
    // "aXb" gets "N", and although it has no token 5 it is still rejoined with "x". "cXd" has no
    // new token and keeps its "X".
    QTest::newRow("insert rebuilds only lines with a new token")
        << "insert" << QStringList{"aXb", "cXd"} << 5 << "x" << false << QStringList{"N"}
        << QStringList{"axb", "cXd"} << "";
    QTest::newRow("insert in front") << "insert" << QStringList{"aXb"} << 0 << "x" << false
                                     << QStringList{"N"} << QStringList{"Nxaxb"} << "";
    QTest::newRow("insert negative token") << "insert" << QStringList{"a,b"} << -1 << "," << true
                                           << QStringList{"X"} << QStringList{"a,b"} << "";
  }

  void tokens() {
    QFETCH(QString, operation);
    QFETCH(QStringList, lines);
    QFETCH(int, token);
    QFETCH(QString, delimiter);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, newTokens);
    QFETCH(QStringList, expected);
    QFETCH(QString, clipboard);
    const TTokenRun run = RunToken(operation, lines, token, delimiter, matchCase, newTokens);
    QCOMPARE(run.lines, expected);
    // Copy and cut must call the receiver exactly once, even with nothing to copy. Every other
    // operation must never call it.
    const bool usesClipboard = operation == "copy" || operation == "cut";
    QCOMPARE(run.clipboardCalls, usesClipboard ? 1 : 0);
    QCOMPARE(run.clipboard, clipboard);
  }

  void clipboardUntouchedWithoutAResult() {
    int calls = 0;
    TTTSEngine engine;
    engine.SetClipboardProc([&calls](const QString &) { ++calls; });
    QStringList empty;
    engine.SetStrings(&empty);
    // Cutting from an empty document with range {0, 0} leaves it empty.
    engine.TTSCutToken(TRange{0, 0}, empty, 0, ",", true);
    QVERIFY(empty.isEmpty());

    QStringList lines{"a,b"};
    engine.SetStrings(&lines);
    // The range runs past the only line. The copy throws before it edits the lines or calls the
    // receiver.
    QVERIFY_THROWS_EXCEPTION(TError, engine.TTSCopyToken(TRange{0, 1}, lines, 0, ",", true));
    QCOMPARE(lines, QStringList{"a,b"});
    QCOMPARE(calls, 0);

    engine.SetClipboardProc({}); // no receiver: the lines still change
    engine.TTSCutToken(TRange{0, 0}, lines, 0, ",", true);
    QCOMPARE(lines, QStringList{"b"});
  }

  void align_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("instance"); // 0: Align All
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("expected");

    // "=" sits at 2 and 4, so "a=1" gets two spaces. "cc" has no "=" and is skipped.
    QTest::newRow("first instance") << QStringList{"a=1", "bbb=2", "cc"} << "=" << 1 << true
                                    << QStringList{"a  =1", "bbb=2", "cc"};
    // The second comma is at 4 in "a,b,c" and at 5 in "x,yy,z", so one space goes before it.
    // "aaa,b" has no second comma.
    QTest::newRow("second instance") << QStringList{"a,b,c", "aaa,b", "x,yy,z"} << "," << 2 << true
                                     << QStringList{"a,b ,c", "aaa,b", "x,yy,z"};
    QTest::newRow("without match case")
        << QStringList{"axb", "aaXb"} << "X" << 1 << false << QStringList{"a xb", "aaXb"};
    QTest::newRow("with match case")
        << QStringList{"axb", "aaXb"} << "X" << 1 << true << QStringList{"axb", "aaXb"};
    QTest::newRow("empty symbol") << QStringList{"abc", "d"} << "" << 1 << true
                                  << QStringList{"abc", "d"};

    // Pass 1 aligns the first commas at column 4. Pass 2 then finds the second commas at 7 and 6
    // in the padded lines and pads "aaa,b,cc" by one space.
    QTest::newRow("all") << QStringList{"a,bb,c", "aaa,b,cc"} << "," << 0 << true
                         << QStringList{"a  ,bb,c", "aaa,b ,cc"};
    // Pass 1 gives column 4. In pass 2, "key=value=x" has its second "=" at 10 and "kk =v=y=z" at
    // 6, so the latter gets four spaces. Pass 3 has a single line and changes nothing.
    QTest::newRow("all, uneven counts")
        << QStringList{"k=v", "key=value=x", "", "kk=v=y=z"} << "=" << 0 << true
        << QStringList{"k  =v", "key=value=x", "", "kk =v    =y=z"};
    QTest::newRow("all, empty symbol")
        << QStringList{"abc", "d"} << "" << 0 << true << QStringList{"abc", "d"};
    QTest::newRow("all, overlapping symbol")
        << QStringList{"xaaa", "aa"} << "aa" << 0 << true << QStringList{"xaaa", " aa"};
    // Instances overlap, so "aaaa" holds three. Pass 2 moves its second one from 2 to 5, giving "a
    // aaa". That line now has only two instances, so pass 3 leaves it as it is.
    QTest::newRow("all, spaces break an overlapping instance")
        << QStringList{"aaaa", "aaxxaaxxxxaa"} << "aa" << 0 << true
        << QStringList{"a   aaa", "aaxxaaxxxxaa"};
  }

  void align() {
    QFETCH(QStringList, lines);
    QFETCH(QString, symbol);
    QFETCH(int, instance);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, expected);
    QCOMPARE(Align(lines, symbol, instance, matchCase), expected);
  }

  void alignAllFollowsItsRuleStepByStep() {
    // Symbols that overlap themselves, hold spaces (the inserted spaces can then form or break
    // instances) or fold case, on random lines, short ones and long ones where inserted runs of
    // spaces grow again: the result must equal the plain rule's. The long symbols (more than
    // eight characters) go through the linear-time searcher.
    const QStringList symbols{",",         "a",          "aa",         "aba",        " ",
                              ", ",        "a a",        " a",         "A,",         "",
                              "aaaaaaaaa", "a,a,a,a,a,", "aa aa aa a", "AaAaAaAaAb", "a a a a a a"};
    const QString alphabet = "aaAb, ";
    // A fixed seed makes every run use the same lines, so a failure can be reproduced.
    QRandomGenerator random(20240613);
    for (int trial = 0; trial < 2000; ++trial) {
      QStringList lines;
      const int count = random.bounded(1, 6);
      for (int i = 0; i < count; ++i) {
        QString line;
        // Every fourth trial allows lines of up to 59 characters. The others allow up to 13.
        const int length = random.bounded(0, trial % 4 == 0 ? 60 : 14);
        for (int c = 0; c < length; ++c)
          line += alphabet[random.bounded(int(alphabet.size()))];
        lines.append(line);
      }
      const QString symbol = symbols[random.bounded(int(symbols.size()))];
      const bool matchCase = random.bounded(2) == 0;
      const QStringList expected = ReferenceAlignAll(lines, symbol, matchCase);
      const QStringList actual = Align(lines, symbol, 0, matchCase);
      if (actual != expected)
        QFAIL(qPrintable(QString("symbol '%1' matchCase %2 lines '%3': got '%4', want '%5'")
                             .arg(symbol)
                             .arg(matchCase)
                             .arg(lines.join("|"), actual.join("|"), expected.join("|"))));
    }
  }

  // A symbol of 50,000 characters in lines of 300,000: each line is read a bounded number of
  // times per instance, not once per position and symbol character.
  void alignWithALongSymbol() {
    // The symbol is 50,001 characters and ends in "b". Each line holds it twice, and the second
    // copy comes after 20 more "a".
    const QString symbol = QString(50'000, u'a') + u'b';
    const QString tail = QString(20, u'a') + symbol;
    const QStringList lines{QString(300'000, u'a') + symbol + tail,
                            QString(1'000, u'a') + symbol + u'c' + tail};
    const QStringList expected = ReferenceAlignAll(lines, symbol, false);
    QCOMPARE(Align(lines, symbol, 0, false), expected);
    QCOMPARE(Align(lines, symbol, 2, true)[1].indexOf(symbol, 300'000), 300'000 + 50'001 + 20);
  }

  void alignKeepsLinesOutsideTheRange() {
    QStringList lines{"zzzzz=", "a=1", "bb=2", "c=3"};
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSAlignAll(TRange{1, 2}, "=", true);
    QCOMPARE(lines, (QStringList{"zzzzz=", "a =1", "bb=2", "c=3"}));
  }

  void refusals_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message");
    QTest::newRow("align") << "align"
                           << "Align refused: the result would hold";
    QTest::newRow("align all") << "align all"
                               << "Align all refused: the result would hold";
    QTest::newRow("insert token") << "insert"
                                  << "Insert token refused: the result would hold";
  }

  void refusals() {
    QFETCH(QString, operation);
    QFETCH(QString, message);
    // One instance far to the right and 20,000 lines to move there: 2,000,000,000 spaces.
    QStringList lines(20'000, "=");
    // The "=" in the first line is at position 100,001. Each of the 20,000 lines below would need
    // 100,000 spaces to reach it.
    lines.prepend(QString(100'000, u'x') + "=");
    const QStringList before = lines;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    const TRange all{0, qint32(lines.size()) - 1};
    // Each operation must throw TError instead of building the result. QFAIL is reached only if no
    // exception is thrown.
    try {
      if (operation == "align")
        engine.TTSAlign(all, "=", 1, true);
      else if (operation == "align all")
        engine.TTSAlignAll(all, "=", true);
      else
        engine.TTSInsertToken(all, lines,
                              {.newTokens = QStringList(20'001, QString(100'000, u'y')),
                               .delimiter = "=",
                               .matchCase = true});
      QFAIL("the operation was not refused");
    } catch (const TError &e) {
      // Numbers may carry group separators.
      QVERIFY2(QString(e.Message()).remove(u',').startsWith(QString(message).remove(u',')),
               qPrintable(e.Message()));
    }
    // After the refusal the document must still equal its earlier copy.
    QCOMPARE(lines, before);
  }
};

QTEST_GUILESS_MAIN(TestTokens)
#include "tst_tokens.moc"
