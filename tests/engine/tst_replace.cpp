// SPDX-License-Identifier: MIT
// Substring tasks, Replace and Fix Symbols.
#include "common/error.h"
#include "engine/ttsengineunit.h"

#include <QtTest>

namespace {

TRange All(const QStringList &lines) {
  // The range is inclusive at both ends, so an empty list gives {0, -1}.
  return TRange{0, qint32(lines.size()) - 1};
}

} // namespace

class TestReplace : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void subString_data();
  void subString();
  void subStringCopyOnEmptyDocumentKeepsSource();
  void replace_data();
  void replace();
  void replaceTouchesOnlyTheRange();
  void replaceRefusesAHugeResult();
  void batchReplace_data();
  void batchReplace();
  void batchReplaceTableTypes();
  void batchReplaceRefusesAHugeResult();
};

void TestReplace::subString_data() {
  QTest::addColumn<int>("task");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("end");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QStringList>("source");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QStringList>("expectedSource");

  const QStringList abcdX{"abcd", "x"};
  const QStringList src{"S"};
  // Columns are 1-based and inclusive: {2, 3} on "abcd" isolates "bc", and "x" is shorter than
  // column 2, so it becomes empty.
  QTest::newRow("isolate") << int(sstIsolate) << 2 << 3 << abcdX << src << QStringList{"bc", ""}
                           << src;
  QTest::newRow("cut") << int(sstCut) << 2 << 3 << abcdX << src << QStringList{"ad", "x"} << src;
  // Cut to end removes everything from column 2 onward, so "abcd" becomes "a"; "x" has no column 2
  // and stays as it is.
  QTest::newRow("cut to end") << int(sstCutToEnd) << 2 << 3 << abcdX << src << QStringList{"a", "x"}
                              << src;
  // "abcd" keeps "cd", and "x" loses its only character.
  QTest::newRow("cut to beginning")
      << int(sstCutToBeginning) << 2 << 3 << abcdX << src << QStringList{"cd", ""} << src;
  // Source line i replaces columns 2 to 3 of target line i.
  QTest::newRow("paste one source line")
      << int(sstPaste) << 2 << 3 << QStringList{"abcd", "efgh"} << QStringList{"XY"}
      << QStringList{"aXYd", "efgh"} << QStringList{"XY"};
  // Each target line takes the source line with the same index; "Z" has no target line and is
  // ignored, and the source itself is left unchanged.
  QTest::newRow("paste extra source unused")
      << int(sstPaste) << 2 << 3 << QStringList{"abcd", "efgh"} << QStringList{"X", "Y", "Z"}
      << QStringList{"aXd", "eYh"} << QStringList{"X", "Y", "Z"};
  QTest::newRow("paste past line end appends")
      << int(sstPaste) << 5 << 9 << QStringList{"abc"} << QStringList{"Z"} << QStringList{"abcZ"}
      << QStringList{"Z"};
  // Copy leaves the lines alone and replaces the source with columns 1 to 2 of each line: "ab"
  // from "abc" and "d" from the one-character "d".
  QTest::newRow("copy") << int(sstCopy) << 1 << 2 << QStringList{"abc", "d"} << src
                        << QStringList{"abc", "d"} << QStringList{"ab", "d"};
  QTest::newRow("cut beyond line end")
      << int(sstCut) << 5 << 9 << QStringList{"abc"} << src << QStringList{"abc"} << src;
  QTest::newRow("isolate beyond line end")
      << int(sstIsolate) << 5 << 9 << QStringList{"abc"} << src << QStringList{""} << src;
  QTest::newRow("end before start isolates nothing")
      << int(sstIsolate) << 3 << 1 << QStringList{"abcd"} << src << QStringList{""} << src;
  // Task value 9 is cast directly; the test expects both lists unchanged.
  QTest::newRow("unknown task") << 9 << 1 << 2 << abcdX << src << abcdX << src;
}

void TestReplace::subString() {
  QFETCH(int, task);
  QFETCH(int, start);
  QFETCH(int, end);
  QFETCH(QStringList, lines);
  QFETCH(QStringList, source);
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSSubString(All(lines), TSubstringTask(task), TColumnRange{start, end}, source);
  QTEST(lines, "expected");
  QTEST(source, "expectedSource");
}

void TestReplace::subStringCopyOnEmptyDocumentKeepsSource() {
  QStringList lines;
  QStringList source{"keep"};
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // Copying from an empty document must not clear the source.
  engine.TTSSubString(TRange{0, 0}, sstCopy, TColumnRange{1, 2}, source);
  QCOMPARE(source, QStringList{"keep"});
  QVERIFY(lines.isEmpty());
}

void TestReplace::replace_data() {
  QTest::addColumn<QString>("search");
  QTest::addColumn<QString>("with");
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("expected");

  QTest::newRow("no overlap") << "aa"
                              << "b" << true << "aaaa"
                              << "bb";
  // Matches are taken left to right without overlap: "aaaaa" holds two "aa" and a leftover "a".
  QTest::newRow("odd run") << "aa"
                           << "b" << true << "aaaaa"
                           << "bba";
  // The scan resumes after the inserted text, so the "aa" just written is not searched again.
  QTest::newRow("replacement not rescanned") << "a"
                                             << "aa" << true << "aba"
                                             << "aabaa";
  QTest::newRow("match case") << "x"
                              << "y" << true << "xX"
                              << "yX";
  QTest::newRow("ignore case") << "x"
                               << "y" << false << "xX"
                               << "yy";
  // An empty search string changes nothing.
  QTest::newRow("empty search") << ""
                                << "y" << false << "abc"
                                << "abc";
  QTest::newRow("empty line") << "a"
                              << "y" << false << ""
                              << "";
  QTest::newRow("delete") << "b"
                          << "" << true << "abcb"
                          << "ac";
  QTest::newRow("unicode letters fold") << u"é"_qs << "e" << false << u"ÉtÉ"_qs << "ete";
  QTest::newRow("unicode letters exact") << u"é"_qs << "e" << true << u"ÉtÉ"_qs << u"ÉtÉ"_qs;
  // Upper-casing changes the length: "ß" is "SS". Positions must stay right and nothing around
  // the occurrence may be lost.
  QTest::newRow("sharp s before match") << "x"
                                        << "y" << false << u"ßßx-ßX"_qs << u"ßßy-ßy"_qs;
  // Without case matching, "ß" and "SS" both count as "ss".
  QTest::newRow("search ss finds sharp s") << "ss"
                                           << "#" << false << u"aßbSSc"_qs << "a#b#c";
  QTest::newRow("sharp s finds ss")
      << u"ß"_qs << "#" << false << u"Strasse straße"_qs << "Stra#e stra#e";
  // A single "s" never matches half of an "ß"; only the real "s" after it is replaced.
  QTest::newRow("half of a sharp s never matches") << "s"
                                                   << "#" << false << u"ßs"_qs << u"ß#"_qs;
  // Without case matching, the ligature "ﬁ" counts as "fi".
  QTest::newRow("ligature") << "fi"
                            << "FI" << false << u"ﬁx ﬁ"_qs << "FIx FI";
  QTest::newRow("surrogate pair letters")
      << u"𐐨"_qs << "d" << false << u"a𐐀b𐐨c"_qs << "adbdc"; // Deseret, upper and lower
  QTest::newRow("surrogates with sharp s") << "b"
                                           << "_" << false << u"𐐀ßb"_qs << u"𐐀ß_"_qs;
  // A high surrogate with no partner must pass through unchanged while the rest of the line is
  // still searched.
  const QString lone(QChar(0xD800));
  QTest::newRow("lone surrogate kept")
      << "a"
      << "b" << false << QString(lone + u"aß"_qs) << QString(lone + u"bß"_qs);
}

void TestReplace::replace() {
  QFETCH(QString, search);
  QFETCH(QString, with);
  QFETCH(bool, matchCase);
  QFETCH(QString, line);
  QStringList lines{line};
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSReplace(All(lines), search, with, matchCase);
  // Replacing never splits or adds lines.
  QCOMPARE(lines.size(), 1);
  QTEST(lines.first(), "expected");
}

void TestReplace::replaceTouchesOnlyTheRange() {
  QStringList lines{"a", "a", "a", "a"};
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSReplace(TRange{1, 2}, "a", "b", true);
  QCOMPARE(lines, (QStringList{"a", "b", "b", "a"}));
  QStringList empty;
  engine.SetStrings(&empty);
  engine.TTSReplace(TRange{0, 0}, "a", "b", true);
  QVERIFY(empty.isEmpty());
}

void TestReplace::replaceRefusesAHugeResult() {
  // 2,200 occurrences of a 1,000,000-unit replacement: 2.2e9 code units, refused before
  // anything is built.
  const QString big(1000000, u'x');
  const QStringList original{QString(1100, u'a'), QString(1100, u'a')};
  // Both case modes must refuse and leave the lines unchanged.
  for (bool matchCase : {true, false}) {
    QStringList lines = original;
    TTTSEngine engine;
    engine.SetStrings(&lines);
    QVERIFY_THROWS_EXCEPTION(TError, engine.TTSReplace(All(lines), "a", big, matchCase));
    QCOMPARE(lines, original);
  }
  // A rough bound over the limit, but an exact size under it: allowed.
  QStringList lines{QString(1100, u'b') + u'a'};
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // Without case matching, "A" finds the single "a"; the exact result of 1,001,100 code units is
  // under the limit.
  engine.TTSReplace(All(lines), "A", big, false);
  QCOMPARE(lines.first(), QString(1100, u'b') + big);
}

void TestReplace::batchReplace_data() {
  QTest::addColumn<QStringList>("table");
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<bool>("wholeWord");
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("expected");

  // "tehran" is not a whole word and is kept, while the "teh" before "." is replaced because "."
  // is a boundary.
  QTest::newRow("whole word") << QStringList{"teh=the"} << false << true << "teh tehran teh."
                              << "the tehran the.";
  QTest::newRow("not whole word") << QStringList{"teh=the"} << false << false << "teh tehran teh."
                                  << "the theran the.";
  QTest::newRow("every occurrence") << QStringList{"ab=X"} << true << true << "ab ab ab"
                                    << "X X X";
  // The inserted value is not searched again, so a key inside it is not replaced a second time.
  QTest::newRow("value holds key") << QStringList{"ab=abab"} << true << true << "ab ab ab"
                                   << "abab abab abab";
  // A key of one character is skipped and the line stays as it is.
  QTest::newRow("one-character key skipped") << QStringList{"&=and"} << true << false << "a & b"
                                             << "a & b";
  // The "=" inside quotes does not split the entry; the key keeps its quotes, so the whole quoted
  // text is replaced.
  QTest::newRow("quoted equals in key") << QStringList{"\"a=b\"=c"} << true << false << "x\"a=b\"y"
                                        << "xcy";
  QTest::newRow("third field ignored") << QStringList{"xx=y=z"} << true << false << "axxb"
                                       << "ayb";
  // An entry without "=" has an empty value and so deletes every occurrence of its key.
  QTest::newRow("no equals deletes") << QStringList{"foo"} << true << false << "foofoo bar foo"
                                     << " bar ";
  QTest::newRow("empty table line skipped") << QStringList{"", "ab=c"} << true << false << "ab"
                                            << "c";
  // Without case matching only ASCII letters fold: "éA" matches "éa", but "ÉA" does not.
  QTest::newRow("ascii fold only")
      << QStringList{u"éa=X"_qs} << false << false << u"ÉA éA"_qs << u"ÉA X"_qs;
  QTest::newRow("match case") << QStringList{"ab=X"} << true << false << "ab AB"
                              << "X AB";
  // Entries run in table order on the current text: "ab" becomes "cd", which the next entry then
  // turns into "ef".
  QTest::newRow("later entries see earlier output")
      << QStringList{"ab=cd", "cd=ef"} << true << false << "ab"
      << "ef";
  // "_" and non-ASCII letters count as word boundaries, but a digit does not, so "ab1" is kept.
  QTest::newRow("underscore and non-ascii are boundaries")
      << QStringList{"ab=X"} << true << true << u"_ab_ éabé ab1"_qs << u"_X_ éXé ab1"_qs;
  // In "aaa" the "aa" at the start is followed by "a" and the one at the next position is preceded
  // by "a", so both fail the word test; only the separate "aa" is replaced.
  QTest::newRow("failed word test rescans next position")
      << QStringList{"aa=X"} << true << true << "aaa aa"
      << "aaa X";
  QTest::newRow("adjacent keys without word test")
      << QStringList{"ab=X"} << true << false << "ababab"
      << "XXX";
}

void TestReplace::batchReplace() {
  QFETCH(QStringList, table);
  QFETCH(bool, matchCase);
  QFETCH(bool, wholeWord);
  QFETCH(QString, line);
  QStringList lines{line};
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSBatchReplace(All(lines), table, sttKeyList, matchCase, wholeWord);
  QTEST(lines.first(), "expected");
}

void TestReplace::batchReplaceTableTypes() {
  const QStringList original{"ab ab"};
  QStringList lines = original;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  try {
    engine.TTSBatchReplace(All(lines), {"ab=X"}, sttXml, true, true);
    QFAIL("the XML table type must be refused");
  } catch (const TError &error) {
    // The XML table type must throw this exact message before any line is changed.
    QCOMPARE(error.Message(), QStringLiteral("OpenXMl not provided."));
  }
  QCOMPARE(lines, original);
  // Table type value 2 is cast directly; the test expects no exception and no change to the lines.
  engine.TTSBatchReplace(All(lines), {"ab=X"}, TSymbolTableType(2), true, true);
  QCOMPARE(lines, original);
}

void TestReplace::batchReplaceRefusesAHugeResult() {
  // 2000 whole-word "ab" entries times a 1,000,000-character value give about 2,000,000,000
  // characters, so the replacement must be refused and the line left unchanged.
  const QStringList original{QString("ab ").repeated(2000)};
  const QStringList table{"ab=" + QString(1000000, u'v')};
  QStringList lines = original;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  QVERIFY_THROWS_EXCEPTION(TError,
                           engine.TTSBatchReplace(All(lines), table, sttKeyList, true, true));
  QCOMPARE(lines, original);
}

QTEST_APPLESS_MAIN(TestReplace)
#include "tst_replace.moc"
