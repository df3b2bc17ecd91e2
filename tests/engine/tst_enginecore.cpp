// SPDX-License-Identifier: MIT
// The frame every operation shares: load the range into the scratch list, rewrite it, write it
// back. Shown through operations whose own effect is simple.
#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/ttsengineunit.h"

#include <QtTest>

namespace {

QString ErrorOf(const std::function<void()> &aCall) {
  try {
    aCall();
  } catch (const TError &e) {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

const QStringList kFive{"a", "b", "c", "d", "e"};

// Runs one operation by name: every one rewrites, removes or adds lines of the range only.
void Run(TTTSEngine &engine, const QString &operation, const TRange &range) {
  if (operation == "prefix")
    engine.TTSPrefix(range, ">");
  else if (operation == "suffix")
    engine.TTSSuffix(range, "<");
  else if (operation == "trim")
    engine.TTSTrim(range);
  else if (operation == "delete")
    engine.TTSDelete(range);
  else if (operation == "compact")
    engine.TTSCompact(range);
  else if (operation == "lshave")
    engine.TTSLShave(range, 1);
  else if (operation == "duplicate")
    engine.TTSDuplicate(range, 2);
  else if (operation == "piggyback")
    engine.TTSPiggyBack(range, {"X", "Y"});
  else
    QFAIL("unknown operation");
}

} // namespace

class TestEngineCore : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void emptyTargetNeverChanges_data() {
    QTest::addColumn<QString>("operation");
    for (const char *op :
         {"prefix", "suffix", "trim", "delete", "compact", "lshave", "duplicate", "piggyback"})
      QTest::newRow(op) << QString::fromLatin1(op);
  }
  void emptyTargetNeverChanges() {
    QFETCH(QString, operation);
    TTTSEngine engine;
    QStringList lines;
    engine.SetStrings(&lines);
    for (TRange range : {TRange{0, 0}, TRange{0, -1}, TRange{5, 9}, TRange{-3, -7}}) {
      Run(engine, operation, range);
      QVERIFY(lines.isEmpty());
    }
    engine.SetStrings(nullptr); // no target at all: nothing to do either
    Run(engine, operation, TRange{0, 0});
  }

  void rangeIsReplaced_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<qint32>("first");
    QTest::addColumn<qint32>("last");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one line in place")
        << "prefix" << 2 << 2 << QStringList{"a", "b", ">c", "d", "e"};
    QTest::newRow("whole document")
        << "suffix" << 0 << 4 << QStringList{"a<", "b<", "c<", "d<", "e<"};
    QTest::newRow("shrinks inside") << "delete" << 1 << 3 << QStringList{"a", "e"};
    QTest::newRow("shrinks at the end") << "delete" << 3 << 4 << QStringList{"a", "b", "c"};
    QTest::newRow("whole document deleted") << "delete" << 0 << 4 << QStringList{};
    QTest::newRow("grows inside") << "duplicate" << 1 << 2
                                  << QStringList{"a", "b", "b", "c", "c", "d", "e"};
    QTest::newRow("whole document grows")
        << "piggyback" << 0 << 0 << QStringList{"aX", "Y", "b", "c", "d", "e"};
    QTest::newRow("empty range inserts at First")
        << "piggyback" << 2 << 1 << QStringList{"a", "b", "X", "Y", "c", "d", "e"};
    QTest::newRow("empty range at the end appends")
        << "piggyback" << 5 << 4 << QStringList{"a", "b", "c", "d", "e", "X", "Y"};
    QTest::newRow("empty range, nothing to insert") << "prefix" << 2 << 1 << kFive;
    QTest::newRow("empty range delete") << "delete" << 3 << 0 << kFive;
  }
  void rangeIsReplaced() {
    QFETCH(QString, operation);
    QFETCH(qint32, first);
    QFETCH(qint32, last);
    QFETCH(QStringList, expected);
    TTTSEngine engine;
    QStringList lines = kFive;
    engine.SetStrings(&lines);
    const TRange range{first, last};
    Run(engine, operation, range);
    QCOMPARE(lines, expected);
    QCOMPARE(range.First, first); // the caller's range is left as it was
    QCOMPARE(range.Last, last);
  }

  void scratchResultReplacesRange() {
    // Range (2, 3) of a..e whose result is one line 'X': a, b, X, e.
    TTTSEngine engine;
    QStringList lines = kFive;
    engine.SetStrings(&lines);
    engine.TTSDelete(TRange{2, 3});
    engine.TTSPiggyBack(TRange{2, 1}, {"X"});
    QCOMPARE(lines, QStringList({"a", "b", "X", "e"}));
  }

  void badRangesChangeNothing_data() {
    QTest::addColumn<qint32>("first");
    QTest::addColumn<qint32>("last");
    QTest::addColumn<qint32>("index");
    QTest::newRow("Last equals count") << 0 << 5 << 5;
    QTest::newRow("Last far out") << 3 << 1000 << 1000;
    QTest::newRow("First negative") << -1 << 2 << -1;
    QTest::newRow("First past the end") << 5 << 5 << 5;
    QTest::newRow("extremes") << std::numeric_limits<qint32>::min()
                              << std::numeric_limits<qint32>::max()
                              << std::numeric_limits<qint32>::min();
    QTest::newRow("empty range past the end") << 6 << 5 << 6;
    QTest::newRow("empty range before the start") << -1 << -2 << -1;
  }
  void badRangesChangeNothing() {
    QFETCH(qint32, first);
    QFETCH(qint32, last);
    QFETCH(qint32, index);
    const QString error = QStringLiteral("List index out of bounds (%1)").arg(index);
    TTTSEngine engine;
    QStringList lines = kFive;
    engine.SetStrings(&lines);
    for (const char *op : {"prefix", "delete", "piggyback", "compact"}) {
      QCOMPARE(ErrorOf([&] { Run(engine, op, TRange{first, last}); }), error);
      QCOMPARE(lines, kFive);
    }
  }

  void staleScratchIsCleared() {
    TTTSEngine engine;
    QStringList lines = kFive;
    engine.SetStrings(&lines);
    engine.TTSPrefix(TRange{0, 4}, "-");
    QCOMPARE(engine.Scratch().size(), 5); // the scratch list keeps the last result
    // An empty range loads nothing, yet the stale lines must not come back.
    engine.TTSPiggyBack(TRange{1, 0}, {"new"});
    QCOMPARE(lines, QStringList({"-a", "new", "-b", "-c", "-d", "-e"}));
  }

  void oneEngineManyTargets() {
    TTTSEngine engine;
    QStringList first{"  x  "}, second{"y", " z "};
    engine.SetStrings(&first);
    engine.TTSTrim(TRange{0, 0});
    engine.SetStrings(&second);
    engine.TTSTrim(TRange{1, 1});
    QCOMPARE(first, QStringList{"x"});
    QCOMPARE(second, QStringList({"y", "z"}));
  }

  void failureInsideLeavesTargetWhole() {
    // A result over the size limit is refused after loading and before the write-back.
    TTTSEngine engine;
    QStringList lines;
    for (int i = 0; i < 1100; ++i)
      lines.append(QString::number(i));
    const QStringList before = lines;
    engine.SetStrings(&lines);
    const QString huge(1 << 20, u'p');
    const QString message = ErrorOf([&] { engine.TTSPrefix(TRange{0, 1099}, huge); });
    QVERIFY2(message.startsWith("Prefix refused: the result would hold "), qPrintable(message));
    QCOMPARE(lines, before);
    // A bad range is reported as such, even with an argument that would be refused.
    QCOMPARE(ErrorOf([&] {
               engine.TTSSuffix(TRange{0, 5000}, huge);
             }),
             QStringLiteral("List index out of bounds (5000)"));
  }

  // The limits hold for the document after the step, not for the range's result alone: a step
  // on one line of a larger document is refused when the lines around it take the document
  // past the limit, and nothing changes.
  void limitsCountTheWholeDocument_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("duplicate") << "duplicate"
                               << "Duplicate refused: the result would hold 100000002";
    QTest::newRow("inflate") << "inflate"
                             << "Inflate refused: the result would hold 100000002";
    QTest::newRow("inflate pattern") << "inflate pattern"
                                     << "Inflate pattern refused: the result would hold";
  }
  void limitsCountTheWholeDocument() {
    QFETCH(QString, operation);
    QFETCH(QString, refusal);
    TTTSEngine engine;
    QStringList lines{"a", "b", "c"};
    engine.SetStrings(&lines);
    const TRange one{0, 0};
    const QString error = ErrorOf([&] {
      if (operation == "duplicate") {
        engine.TTSDuplicate(one, 100'000'000);
      } else if (operation == "inflate") {
        engine.TTSInflate(one, 100'000'000 - 1, 1);
      } else {
        TIntegerList skips, inserts;
        skips.Add(1);
        inserts.Add(100'000'000 - 1);
        engine.TTSInflatePattern(one, skips, inserts);
      }
    });
    QVERIFY2(error.startsWith(refusal), qPrintable(error));
    QCOMPARE(lines, (QStringList{"a", "b", "c"}));
  }

  void untouchedLinesKeepTheirText() {
    // Writing back copies no text of the lines outside the range (nor of unchanged ones).
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
      lines.append(QStringLiteral("line %1").arg(i));
    const QStringList before = lines; // what a history frame would hold
    TTTSEngine engine;
    engine.SetStrings(&lines);
    engine.TTSPrefix(TRange{10, 19}, "#");
    engine.TTSTrim(TRange{500, 600});
    engine.TTSDelete(TRange{700, 709});
    QCOMPARE(lines.size(), 990);
    QCOMPARE(lines[10], QStringLiteral("#line 10"));
    for (int i : {0, 9, 20, 550, 699})
      QCOMPARE(lines[i].constData(), before[i].constData());
    QCOMPARE(lines[700].constData(), before[710].constData());
    QCOMPARE(before[10], QStringLiteral("line 10")); // the frame is untouched
  }
};

QTEST_GUILESS_MAIN(TestEngineCore)
#include "tst_enginecore.moc"
