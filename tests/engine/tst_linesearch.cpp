// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "engine/linesearch.h"

#include <QtTest>

// Lets QTest columns and QFETCH carry TFindQuery values.
Q_DECLARE_METATYPE(TFindQuery)

class TestLineSearch : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void findFrom_data();
  void findFrom();
  void unusableQueries_data();
  void unusableQueries();
};

void TestLineSearch::findFrom_data() {
  QTest::addColumn<TFindQuery>("query");
  QTest::addColumn<qint32>("start");
  QTest::addColumn<qint32>("line"); // -1: not found
  QTest::addColumn<bool>("wrapped");
  // The two builders differ only in the second field, which marks the query as a regular
  // expression; the third asks for matching case and is off by default.
  const auto text = [](const char *t, bool matchCase = false) {
    return TFindQuery{QString::fromUtf8(t), false, matchCase};
  };
  const auto regex = [](const char *t, bool matchCase = false) {
    return TFindQuery{QString::fromUtf8(t), true, matchCase};
  };
  // Lines: 0 "alpha", 1 "Beta", 2 "", 3 "beta gamma", 4 "a.b", 5 "ÉTÉ".
  QTest::newRow("text ignoring case, from the start") << text("beta") << 0 << 1 << false;
  QTest::newRow("start line itself counts") << text("beta") << 1 << 1 << false;
  QTest::newRow("next after start") << text("beta") << 2 << 3 << false;
  QTest::newRow("past the last hit wraps") << text("beta") << 4 << 1 << true;
  // A start of 6 equals the line count, so the only way to a hit is to wrap.
  QTest::newRow("start past the end wraps") << text("alpha") << 6 << 0 << true;
  QTest::newRow("negative start is the top") << text("alpha") << -3 << 0 << false;
  QTest::newRow("match case") << text("beta", true) << 0 << 3 << false;
  QTest::newRow("dot is plain in a text") << text(".") << 0 << 4 << false;
  QTest::newRow("non-ASCII case folding") << text("été") << 0 << 5 << false;
  QTest::newRow("not found") << text("delta") << 0 << -1 << false;
  QTest::newRow("regex anchors per line") << regex("^b.*a$") << 0 << 1 << false;
  QTest::newRow("regex match case") << regex("^b.*a$", true) << 0 << 3 << false;
  QTest::newRow("regex empty line") << regex("^$") << 0 << 2 << false;
  QTest::newRow("regex wraps") << regex("ph") << 1 << 0 << true;
}

void TestLineSearch::findFrom() {
  QFETCH(TFindQuery, query);
  QFETCH(qint32, start);
  QFETCH(qint32, line);
  QFETCH(bool, wrapped);
  const QStringList lines{"alpha", "Beta", "", "beta gamma", "a.b", QStringLiteral("ÉTÉ")};
  // A result holds the line's index and whether the search wrapped; no result means no line
  // matched.
  const std::optional<TFoundLine> found = TLineFinder(query).FindFrom(lines, start);
  if (line < 0) {
    QVERIFY(!found);
    return;
  }
  QVERIFY(found);
  QCOMPARE(*found, (TFoundLine{line, wrapped}));
}

void TestLineSearch::unusableQueries_data() {
  QTest::addColumn<TFindQuery>("query");
  QTest::addColumn<QString>("message");
  QTest::newRow("empty text") << TFindQuery{} << "There is nothing to find.";
  // An empty pattern gets the same message whether it is plain text or an expression.
  QTest::newRow("empty expression") << TFindQuery{QString(), true} << "There is nothing to find.";
  QTest::newRow("faulty expression")
      << TFindQuery{QStringLiteral("a(b"), true}
      << "The regular expression is not valid: missing closing parenthesis (pos 4)";
}

void TestLineSearch::unusableQueries() {
  QFETCH(TFindQuery, query);
  QFETCH(QString, message);
  try {
    // The constructor itself raises the error, before any search; reaching QFAIL means the query
    // was accepted.
    TLineFinder finder(query);
    QFAIL("no error raised");
  } catch (const TError &error) {
    QCOMPARE(error.Message(), message);
  }
}

QTEST_APPLESS_MAIN(TestLineSearch)
#include "tst_linesearch.moc"
