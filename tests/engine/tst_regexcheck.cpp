// SPDX-License-Identifier: MIT
// The compiled line expression: what it matches, where it gives up, and that it answers as the
// toolkit's own expressions with the same options do.
#include "common/bothcores.h"
#include "engine/regexcheck.h"
#include "engine/ttsengineunit.h"

#include <QRegularExpression>
#include <QtTest>

Q_DECLARE_METATYPE(TRegExSearch)

namespace {

/// Whether aText pairs every surrogate (the toolkit searches only such texts).
bool WellFormed(const QString &aText) {
  for (qsizetype i = 0; i < aText.size(); ++i) {
    if (aText[i].isHighSurrogate() && i + 1 < aText.size() && aText[i + 1].isLowSurrogate())
      ++i;
    else if (aText[i].isSurrogate())
      return false;
  }
  return true;
}

/// The toolkit's answer with the line options.
TRegExSearch ToolkitSearch(const QString &aPattern, Qt::CaseSensitivity aCase,
                           const QString &aText) {
  QRegularExpression::PatternOptions options = QRegularExpression::DotMatchesEverythingOption;
  if (aCase == Qt::CaseInsensitive)
    options |= QRegularExpression::CaseInsensitiveOption;
  const QRegularExpressionMatch match = QRegularExpression(aPattern, options).match(aText);
  if (!match.isValid())
    return TRegExSearch::Aborted;
  return match.hasMatch() ? TRegExSearch::Match : TRegExSearch::NoMatch;
}

/// A run of aCount letters a: "^(a|b)*$" backtracks through all of them on the JIT stack.
QString Run(int aCount) {
  return QString(aCount, u'a');
}

} // namespace

class TestRegExCheck : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void search_data();
  void search();
  void eachCoreGrowsItsOwnStack();
};

void TestRegExCheck::search_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<Qt::CaseSensitivity>("sensitivity");
  QTest::addColumn<QString>("text");
  QTest::addColumn<TRegExSearch>("expected");

  const auto sensitive = Qt::CaseSensitive, insensitive = Qt::CaseInsensitive;
  QTest::newRow("empty match in any line") << "x*" << sensitive << "abc" << TRegExSearch::Match;
  QTest::newRow("empty text") << "^$" << sensitive << "" << TRegExSearch::Match;
  QTest::newRow("case-insensitive") << "ABC" << insensitive << "xabcx" << TRegExSearch::Match;
  QTest::newRow("inline flag turns case back on")
      << "(?-i)ABC" << insensitive << "xabcx" << TRegExSearch::NoMatch;
  QTest::newRow("inline flag turns case off")
      << "(?i)ABC" << sensitive << "xabcx" << TRegExSearch::Match;
  QTest::newRow("non-ASCII letters fold")
      << "\u00c9T\u00c9" << insensitive << "\u00e9t\u00e9" << TRegExSearch::Match;
  QTest::newRow("a pair is one character")
      << "^a.b$" << sensitive << QStringLiteral("a\U0001F600b") << TRegExSearch::Match;
  QTest::newRow("lone high surrogate is U+FFFD")
      << "^a\\x{FFFD}b$" << sensitive << QString(u'a') + QChar(0xD800) + u'b'
      << TRegExSearch::Match;
  QTest::newRow("lone low surrogate at the end")
      << ".$" << sensitive << QString(u'a') + QChar(0xDC00) << TRegExSearch::Match;
  QTest::newRow("lone surrogate is no letter")
      << "^a\\w" << sensitive << QString(u'a') + QChar(0xDC00) << TRegExSearch::NoMatch;
  QTest::newRow("more captures than before")
      << "(a)(b)?(c)(d)(e)(f)(g)(h)(i)(j)(k)" << sensitive << "xacdefghijk" << TRegExSearch::Match;
  QTest::newRow("match limit") << "(a+)+$" << sensitive << Run(40) + u'b' << TRegExSearch::Aborted;
  QTest::newRow("larger JIT stack") << "^(a|b)*$" << sensitive << Run(10000) << TRegExSearch::Match;
  QTest::newRow("JIT stack exhausted")
      << "^(a|b)*$" << sensitive << Run(30000) << TRegExSearch::Aborted;
}

void TestRegExCheck::search() {
  QFETCH(QString, pattern);
  QFETCH(Qt::CaseSensitivity, sensitivity);
  QFETCH(QString, text);
  QFETCH(TRegExSearch, expected);
  const TLineRegEx regex(pattern, sensitivity);
  QVERIFY(regex.ErrorText().isEmpty());
  // Twice: the second search reuses what the first one made on this thread.
  QCOMPARE(regex.Search(text), expected);
  QCOMPARE(regex.Search(text), expected);
  if (WellFormed(text))
    QCOMPARE(ToolkitSearch(pattern, sensitivity, text), expected);
}

void TestRegExCheck::eachCoreGrowsItsOwnStack() {
  // A line in each half needs the larger JIT stack: each core must make its own and find it.
  const qsizetype count = 2 * kLinesWorthTwoCores + 1;
  QStringList lines;
  for (qsizetype i = 0; i < count; ++i)
    lines.append(QStringLiteral("b%1").arg(i));
  const QList<qsizetype> deep{3, count - 3};
  for (const qsizetype i : deep)
    lines[i] = Run(10000);
  QStringList expected = lines;
  expected.remove(count - 3);
  expected.remove(3);
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSDeleteLinesByRegEx(TRange{0, qint32(count - 1)}, false, QStringLiteral("^(a|c)*$"),
                               dlaRemove);
  QCOMPARE(lines, expected);
}

QTEST_APPLESS_MAIN(TestRegExCheck)
#include "tst_regexcheck.moc"
