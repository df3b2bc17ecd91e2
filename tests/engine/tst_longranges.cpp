// SPDX-License-Identifier: MIT
// A long range is shared by both cores: the result must be the one a walk from the top gives,
// whatever the halves hold, a line filter must keep narrowing it, and a text that another holder
// (the history) shares must not change under that holder.
#include "common/bothcores.h"
#include "engine/ttsengineunit.h"

#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

namespace {

using TOperation = std::function<void(TTTSEngine &, const TRange &)>;
/// What an operation that rewrites each line on its own makes of the k-th line it changes.
using TAlone = std::function<QString(const QString &aLine, qsizetype k)>;
/// What an operation makes of the whole document.
using TWhole = std::function<QStringList(const QStringList &)>;

/// How the document's lines are held when the operation runs.
enum class THolding { Own, SharedWithHistory, Filtered };

/// More lines than one core takes on its own, and halves that differ: the second holds
/// non-ASCII text, the lines' lengths and blanks vary.
QStringList LongDocument() {
  const qsizetype n = 2 * kLinesWorthTwoCores + 3;
  QStringList lines;
  lines.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    const bool second = i >= n / 2;
    switch (i % 4) {
    case 0:
      lines.append(QStringLiteral("  Line %1 abc \t").arg(i));
      break;
    case 1:
      lines.append(second ? QStringLiteral("\t\u00c9cole stra\u00dfe %1 \u00a0").arg(i)
                          : QStringLiteral("x"));
      break;
    case 2:
      lines.append(second ? QStringLiteral("   ") : QString());
      break;
    default:
      lines.append(QStringLiteral("MiXeD cAsE wOrD %1 \u03b1\u03b2").arg(i));
    }
  }
  return lines;
}

/// The document as the operation gets it: lines of its own, lines whose texts a copy shares,
/// or lines of its own under a filter (PassesTestFilter).
QStringList Held(const QStringList &aDocument, THolding aHolding) {
  if (aHolding == THolding::SharedWithHistory)
    return aDocument;
  QStringList own;
  for (const QString &line : aDocument)
    own.append(QString(line.constData(), line.size()));
  return own;
}

/// Two lines of every three pass: enough of them to be shared by both cores.
bool PassesTestFilter(qsizetype aIndex) {
  return aIndex % 3 != 0;
}

/// What the operation makes of one line on its own (one line never takes a second core).
TAlone Alone(const TOperation &aOperation) {
  return [aOperation](const QString &aLine, qsizetype) {
    QStringList one{aLine};
    TTTSEngine engine;
    engine.SetStrings(&one);
    aOperation(engine, TRange{0, 0});
    return one.front();
  };
}

/// Numbering of the k-th line, with the numbers counted up (or down) one step at a time.
TAlone Numbered(const TNumberOptions &aOptions) {
  auto numbers = std::make_shared<std::vector<qint32>>();
  qint32 v = aOptions.firstNumber;
  for (qsizetype k = 0; k < 2 * kLinesWorthTwoCores + 3; ++k) {
    numbers->push_back(v);
    const quint32 s = quint32(aOptions.incrementBy);
    v = qint32(aOptions.decrement ? quint32(v) - s : quint32(v) + s);
  }
  return [aOptions, numbers](const QString &aLine, qsizetype k) {
    TNumberOptions one = aOptions;
    one.firstNumber = (*numbers)[std::size_t(k)];
    return Alone([&one](TTTSEngine &e, const TRange &r) { e.TTSNumber(r, one); })(aLine, 0);
  };
}

QStringList Piggybacked(const QStringList &aFront, const QStringList &aBack) {
  QStringList result;
  for (qsizetype i = 0; i < std::max(aFront.size(), aBack.size()); ++i)
    result.append(aFront.value(i) + aBack.value(i));
  return result;
}

/// The other side of a piggyback: a tag on every odd line, the even ones empty. Its count is
/// even, so that its last line is not empty and the text form splits into as many lines.
QStringList OtherSide(qsizetype aCount) {
  QStringList lines;
  for (qsizetype i = 0; i < aCount; ++i)
    lines.append(i % 2 == 1 ? QStringLiteral("<%1>").arg(i) : QString());
  return lines;
}

} // namespace

class TestLongRanges : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void perLineOperations_data() {
    QTest::addColumn<TOperation>("operation");
    QTest::addColumn<TAlone>("alone");
    QTest::addColumn<THolding>("holding");

    const TNumberOptions counting{.firstNumber = 5, .incrementBy = 3, .suffix = "\t", .width = 6};
    // Counting down from near the bottom of the 32-bit range wraps over to the top.
    const TNumberOptions wrapping{.firstNumber = -2147483000,
                                  .incrementBy = 7,
                                  .decrement = true,
                                  .location = nlRight,
                                  .prefix = " #",
                                  .radix = nrHexadecimal};
    const std::vector<std::pair<const char *, std::pair<TOperation, TAlone>>> operations{
        {"upper case", {[](TTTSEngine &e, const TRange &r) { e.TTSUpperCase(r); }, {}}},
        {"lower case", {[](TTTSEngine &e, const TRange &r) { e.TTSLowerCase(r); }, {}}},
        {"toggle case", {[](TTTSEngine &e, const TRange &r) { e.TTSToggleCase(r); }, {}}},
        {"mixed case", {[](TTTSEngine &e, const TRange &r) { e.TTSMixedCase(r); }, {}}},
        {"trim", {[](TTTSEngine &e, const TRange &r) { e.TTSTrim(r); }, {}}},
        {"left trim", {[](TTTSEngine &e, const TRange &r) { e.TTSLTrim(r); }, {}}},
        {"right trim", {[](TTTSEngine &e, const TRange &r) { e.TTSRTrim(r); }, {}}},
        {"left shave", {[](TTTSEngine &e, const TRange &r) { e.TTSLShave(r, 3); }, {}}},
        {"right shave", {[](TTTSEngine &e, const TRange &r) { e.TTSRShave(r, 4); }, {}}},
        {"number",
         {[counting](TTTSEngine &e, const TRange &r) { e.TTSNumber(r, counting); },
          Numbered(counting)}},
        {"number wrapping",
         {[wrapping](TTTSEngine &e, const TRange &r) { e.TTSNumber(r, wrapping); },
          Numbered(wrapping)}},
    };
    for (const auto &[name, pair] : operations) {
      const auto &[operation, alone] = pair;
      const TAlone expected = alone ? alone : Alone(operation);
      QTest::addRow("%s, own lines", name) << operation << expected << THolding::Own;
      QTest::addRow("%s, shared with history", name)
          << operation << expected << THolding::SharedWithHistory;
      QTest::addRow("%s, filtered", name) << operation << expected << THolding::Filtered;
    }
  }

  // Every line to change becomes what the operation makes of it alone, in order; the others
  // and every copy another holder keeps stay as they were.
  void perLineOperations() {
    QFETCH(TOperation, operation);
    QFETCH(TAlone, alone);
    QFETCH(THolding, holding);
    const QStringList document = LongDocument();
    QStringList lines = Held(document, holding);
    const QStringList history = lines;
    TTTSEngine engine;
    if (holding == THolding::Filtered)
      engine.SetLineFilter({[](const QString &, qint32 aIndex) { return PassesTestFilter(aIndex); },
                            QStringLiteral("the test filter")});
    engine.SetStrings(&lines);
    const TRange all{1, qint32(lines.size()) - 1}; // the first line is outside the range
    operation(engine, all);

    QCOMPARE(lines.size(), document.size());
    QCOMPARE(lines[0], document[0]);
    qsizetype k = 0;
    for (qsizetype i = 1; i < document.size(); ++i) {
      const bool changes = holding != THolding::Filtered || PassesTestFilter(i);
      const QString expected = changes ? alone(document[i], k++) : document[i];
      if (lines[i] != expected)
        QFAIL(qPrintable(
            QStringLiteral("line %1: \"%2\", not \"%3\"").arg(i).arg(lines[i], expected)));
    }
    QCOMPARE(history, document);
  }

  void wholeRangeOperations_data() {
    QTest::addColumn<TOperation>("operation");
    QTest::addColumn<TWhole>("whole");

    const qsizetype n = LongDocument().size();
    for (const qsizetype count : {n - 5, n + 7}) {
      const QStringList other = OtherSide(count);
      const QString text = other.join(u'\n');
      const char *side = count < n ? "shorter" : "longer";
      QTest::addRow("piggyback, %s list", side)
          << TOperation([other](TTTSEngine &e, const TRange &r) { e.TTSPiggyBack(r, other); })
          << TWhole([other](const QStringList &d) { return Piggybacked(d, other); });
      QTest::addRow("piggyfront, %s text", side)
          << TOperation([text](TTTSEngine &e, const TRange &r) { e.TTSPiggyFrontText(r, text); })
          << TWhole([other](const QStringList &d) { return Piggybacked(other, d); });
    }
    QTest::newRow("unparse") << TOperation([](TTTSEngine &e, const TRange &r) {
      e.TTSUnParse(r, QStringLiteral(", "));
    }) << TWhole([](const QStringList &d) { return QStringList{d.join(QStringLiteral(", "))}; });
    const QString pattern = QStringLiteral("^\\s*(L|\u00c9)");
    QTest::newRow("delete by expression") << TOperation([pattern](TTTSEngine &e, const TRange &r) {
      e.TTSDeleteLinesByRegEx(r, false, pattern, dlaRemove);
    }) << TWhole([pattern](const QStringList &d) {
      const QRegularExpression regex(pattern);
      QStringList kept;
      for (const QString &line : d)
        if (!regex.match(line).hasMatch())
          kept.append(line);
      return kept;
    });
  }

  // Operations on the range as a whole, with halves worked on both cores, give what a walk over
  // the whole document gives; a copy another holder keeps is left as it was.
  void wholeRangeOperations() {
    QFETCH(TOperation, operation);
    QFETCH(TWhole, whole);
    for (const THolding holding : {THolding::Own, THolding::SharedWithHistory}) {
      const QStringList document = LongDocument();
      QStringList lines = Held(document, holding);
      const QStringList history = lines;
      TTTSEngine engine;
      engine.SetStrings(&lines);
      operation(engine, TRange{0, qint32(lines.size()) - 1});
      QVERIFY(lines == whole(document));
      QCOMPARE(history, document);
    }
  }
};

QTEST_GUILESS_MAIN(TestLongRanges)
#include "tst_longranges.moc"
