// SPDX-License-Identifier: MIT
// A line filter narrows the operations that rewrite each line on its own to the lines that pass
// it; every other operation refuses to run while one is set.
#include "common/error.h"
#include "engine/ttsengineunit.h"
#include "filters/filtersunit.h"

#include <QtTest>
#include <functional>

namespace {

using TOperation = std::function<void(TTTSEngine &, const TRange &)>;

/// Lines holding an "a" pass.
TLineFilter LinesWithA() {
  return TLineFilter{[](const QString &line, qint32) { return line.contains(u'a'); },
                     QStringLiteral("the test filter")};
}

// The lines are taken by value, so every call starts from the same document and hands back the
// engine's work on its own copy; passing a default-built TLineFilter gives the unfiltered result
// the comparisons below use.
QStringList Run(QStringList lines, const TRange &range, const TOperation &operation,
                const TLineFilter &filter = LinesWithA()) {
  TTTSEngine engine;
  engine.SetLineFilter(filter);
  engine.SetStrings(&lines);
  operation(engine, range);
  return lines;
}

// Covers all five lines of kLines, indices 0 to 4.
const TRange kAll{0, 4};
const QStringList kLines{" a1 ", " b2 ", " a3,x ", "c4", "a5,y"};

} // namespace

class TestLineFilter : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void perLineOperationsChangeOnlyPassingLines_data() {
    QTest::addColumn<TOperation>("operation");

    QTest::newRow("trim") << TOperation([](TTTSEngine &e, const TRange &r) { e.TTSTrim(r); });
    QTest::newRow("upper case") << TOperation(
        [](TTTSEngine &e, const TRange &r) { e.TTSUpperCase(r); });
    QTest::newRow("prefix") << TOperation(
        [](TTTSEngine &e, const TRange &r) { e.TTSPrefix(r, "> "); });
    QTest::newRow("indent") << TOperation(
        [](TTTSEngine &e, const TRange &r) { e.TTSIndent(r, 2); });
    QTest::newRow("replace") << TOperation(
        [](TTTSEngine &e, const TRange &r) { e.TTSReplace(r, "a", "A", true); });
    QTest::newRow("delete to EOL")
        << TOperation([](TTTSEngine &e, const TRange &r) { e.TTSDeleteEOL(r, ",", 1, false); });
    QTest::newRow("isolate token") << TOperation(
        [](TTTSEngine &e, const TRange &r) { e.TTSIsolateToken(r, {}, 1, ",", false); });
    // Substring cut takes a source list; an empty one is passed here.
    QTest::newRow("substring cut") << TOperation([](TTTSEngine &e, const TRange &r) {
      QStringList source;
      e.TTSSubString(r, sstCut, TColumnRange{1, 2}, source);
    });
  }

  // Each passing line becomes what the operation makes of it alone; the others stay.
  void perLineOperationsChangeOnlyPassingLines() {
    QFETCH(TOperation, operation);
    const QStringList filtered = Run(kLines, kAll, operation);
    const QStringList whole = Run(kLines, kAll, operation, TLineFilter{});
    for (qsizetype i = 0; i < kLines.size(); ++i)
      QCOMPARE(filtered[i], kLines[i].contains(u'a') ? whole[i] : kLines[i]);
    // Without this check, an operation that changed nothing would pass the loop above.
    QVERIFY(filtered != kLines);
  }

  // The passing lines are numbered consecutively; a line that does not pass takes no number.
  void numberingCountsPassingLinesOnly() {
    const QStringList numbered = Run(kLines, kAll, [](TTTSEngine &e, const TRange &r) {
      e.TTSNumber(r, {.firstNumber = 1, .suffix = ". "});
    });
    QCOMPARE(numbered, (QStringList{"1.  a1 ", " b2 ", "2.  a3,x ", "c4", "3. a5,y"}));
  }

  // Copy Token collects from the passing lines; Insert Token hands out the new tokens to them
  // in turn.
  void tokensGoToAndFromPassingLines() {
    QString clipboard;
    QStringList lines = kLines;
    TTTSEngine engine;
    engine.SetLineFilter(LinesWithA());
    engine.SetStrings(&lines);
    engine.SetClipboardProc([&](const QString &text) { clipboard = text; });
    engine.TTSCopyToken(kAll, lines, 1, ",", false);
    // Token 1 split on "," is "x " from " a3,x " and "y" from "a5,y"; " a1 " has no such token and
    // adds nothing, and each collected token ends in CR LF.
    QCOMPARE(clipboard, QStringLiteral("x \r\ny\r\n"));
    engine.TTSInsertToken(kAll, lines, {.newTokens = {"p", "q", "r"}, .delimiter = ","});
    QCOMPARE(lines, (QStringList{"p, a1 ", " b2 ", "q, a3,x ", "c4", "r,a5,y"}));
  }

  // The filter sees each line with its index in the document; lines outside the range are
  // never offered.
  void filterSeesDocumentIndicesInsideTheRange() {
    TSelectionFilter filter;
    const TFilterConditionRef interval = TIntervalFilterCondition::Create();
    static_cast<TIntervalFilterCondition &>(*interval).Intervals().Add(0);
    static_cast<TIntervalFilterCondition &>(*interval).Intervals().Add(2);
    static_cast<TIntervalFilterCondition &>(*interval).Intervals().Add(3);
    filter.Add(interval);
    const QStringList result = Run(
        kLines, TRange{1, 3}, [](TTTSEngine &e, const TRange &r) { e.TTSSuffix(r, "!"); },
        EngineLineFilter(filter, "the window's filter"));
    QCOMPARE(result, (QStringList{" a1 ", " b2 ", " a3,x !", "c4!", "a5,y"}));
  }

  void otherOperationsRefuse_data() {
    QTest::addColumn<TOperation>("operation");
    // Each row here is an operation that works on the range as a whole, which the filter must make
    // refuse.
    QTest::newRow("sort") << TOperation([](TTTSEngine &e, const TRange &r) { e.TTSSort(r); });
    QTest::newRow("sort by") << TOperation([](TTTSEngine &e, const TRange &r) {
      e.TTSSortBy(r, TSortOptions{.key = TSortKey::Numeric});
    });
    QTest::newRow("shuffle") << TOperation(
        [](TTTSEngine &e, const TRange &r) { e.TTSShuffle(r, 1); });
    QTest::newRow("delete") << TOperation([](TTTSEngine &e, const TRange &r) { e.TTSDelete(r); });
    QTest::newRow("reverse") << TOperation([](TTTSEngine &e, const TRange &r) { e.TTSReverse(r); });
    QTest::newRow("parse") << TOperation(
        [](TTTSEngine &e, const TRange &r) { e.TTSParse(r, ",", false, daDiscard); });
    QTest::newRow("justify") << TOperation(
        [](TTTSEngine &e, const TRange &r) { e.TTSJustify(r, jtRight, ' '); });
    QTest::newRow("align") << TOperation(
        [](TTTSEngine &e, const TRange &r) { e.TTSAlign(r, ",", 1, false); });
  }

  void otherOperationsRefuse() {
    QFETCH(TOperation, operation);
    QStringList lines = kLines;
    TTTSEngine engine;
    engine.SetLineFilter(LinesWithA());
    engine.SetStrings(&lines);
    try {
      operation(engine, kAll);
      QFAIL("the operation ran with a filter set");
    } catch (const TError &error) {
      // The refusal names the filter by the description given in LinesWithA.
      QVERIFY2(error.Message().contains("cannot honour the test filter"),
               qPrintable(error.Message()));
    }
    // The refused call left the document as it was.
    QCOMPARE(lines, kLines);
    // Once the filter is cleared, the same call on the same range changes the lines, so the
    // refusal came from the filter alone.
    engine.ClearLineFilter();
    operation(engine, kAll);
    QVERIFY(lines != kLines);
  }
};

QTEST_GUILESS_MAIN(TestLineFilter)
#include "tst_linefilter.moc"
