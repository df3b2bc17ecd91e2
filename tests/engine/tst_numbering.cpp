// SPDX-License-Identifier: MIT
// Line numbering and template expansion.
#include "common/error.h"
#include "engine/ttsengineunit.h"

#include <QtTest>
#include <limits>

namespace {

// The inclusive range over every line. For an empty list it is {0, -1}.
TRange All(const QStringList &lines) {
  return TRange{0, qint32(lines.size()) - 1};
}

/// The message of the TError that `operation` raises, or "" when it raises none.
template <typename F> QString ErrorOf(F &&operation) {
  try {
    operation();
  } catch (const TError &error) {
    return error.Message();
  }
  // Reached only when the operation returns normally. The empty result therefore means "no
  // TError", and any other exception type still propagates to the caller.
  return QString();
}

// The qint32 extremes drive the wrap-around rows and the huge-width and marker-number checks.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

} // namespace

class TestNumbering : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void number_data();
  void number();
  void numberRefusesAHugeWidth();
  void numberInRangeOnly();
  void expandTemplate_data();
  void expandTemplate();
  void expandTemplateSkipChecks();
  void expandTemplateMarkerNumberTooLarge();
  void expandTemplateRefusesAHugeResult();
};

// The columns follow the field order of the options aggregate that `number` builds by position:
// first number, step, decrement, location, prefix, suffix, radix, width.
void TestNumbering::number_data() {
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("step");
  QTest::addColumn<bool>("decrement");
  QTest::addColumn<int>("location");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<int>("radix");
  QTest::addColumn<int>("width");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QStringList>("expected");

  const QStringList ab{"a", "b"};
  // Lists of empty lines, so each result line is only the formatted number.
  const QStringList five(5);
  const QStringList four(4);
  // Location 0 puts prefix, number and suffix before the line's text, and location 1 puts them
  // after it. The number is zero-padded to the width: 1 with width 3 gives "001".
  QTest::newRow("left, width 3") << 1 << 1 << false << 0 << ""
                                 << ". " << 10 << 3 << ab << QStringList{"001. a", "002. b"};
  QTest::newRow("right, width 3") << 1 << 1 << false << 1 << ""
                                  << ". " << 10 << 3 << ab << QStringList{"a001. ", "b002. "};
  // Location 2 is neither side, so the lines stay as they were.
  QTest::newRow("other location unchanged") << 1 << 1 << false << 2 << "["
                                            << "]" << 10 << 1 << ab << ab;
  // Decrementing from 10 by 3 gives 10, 7, 4, 1, -2. It does not stop at zero.
  QTest::newRow("decrement below zero")
      << 10 << 3 << true << 0 << ""
      << "" << 10 << 1 << five << QStringList{"10", "7", "4", "1", "-2"};
  // -5 at width 4 becomes "00-5": the padding zeros come before the minus sign. The next row shows
  // the sign counts toward the width, since "-2" already fills width 2.
  QTest::newRow("zeros go before the sign")
      << -5 << 1 << false << 0 << ""
      << "" << 10 << 4 << QStringList{""} << QStringList{"00-5"};
  QTest::newRow("sign counts toward width")
      << -2 << 1 << false << 0 << ""
      << "" << 10 << 2 << QStringList{""} << QStringList{"-2"};
  // Hexadecimal digits are upper case: 255 is "FF", and the next number, 256, is "100".
  QTest::newRow("hexadecimal") << 255 << 1 << false << 0 << ""
                               << "" << 16 << 1 << ab << QStringList{"FFa", "100b"};
  // In hexadecimal and binary a negative number shows its 32-bit two's-complement pattern, so -1
  // becomes eight F digits here and 32 ones in binary.
  QTest::newRow("hexadecimal of -1") << -1 << 1 << false << 0 << ""
                                     << "" << 16 << 1 << QStringList{""} << QStringList{"FFFFFFFF"};
  QTest::newRow("binary") << 0 << 1 << false << 0 << ""
                          << "" << 2 << 1 << four << QStringList{"0", "1", "10", "11"};
  QTest::newRow("binary of -1") << -1 << 1 << false << 0 << ""
                                << "" << 2 << 1 << QStringList{""}
                                << QStringList{QString(32, u'1')};
  QTest::newRow("binary padded") << 5 << 1 << false << 0 << ""
                                 << "" << 2 << 8 << QStringList{""} << QStringList{"00000101"};
  // Width 0 prints zero as nothing at all, giving "<>", while 1 still prints as "1".
  QTest::newRow("zero with width 0") << 0 << 1 << false << 0 << "<"
                                     << ">" << 10 << 0 << ab << QStringList{"<>a", "<1>b"};
  // A negative width behaves like width 0 here: zero prints nothing and the second number, 7,
  // prints as "7".
  QTest::newRow("negative width") << 0 << 7 << false << 1 << ""
                                  << "" << 10 << -3 << ab << QStringList{"a", "b7"};
  // Radix 8 is not a listed radix and falls back to decimal, so 9 is followed by "10" rather than
  // "11".
  QTest::newRow("other radix is decimal") << 9 << 1 << false << 0 << ""
                                          << "" << 8 << 1 << ab << QStringList{"9a", "10b"};
  // Adding the step wraps around in 32 bits: INT_MAX + 1 becomes INT_MIN. The next row shows
  // INT_MIN - 1 becoming INT_MAX.
  QTest::newRow("wraps past INT_MAX")
      << kMax << 1 << false << 0 << ""
      << " " << 10 << 1 << ab << QStringList{"2147483647 a", "-2147483648 b"};
  QTest::newRow("wraps below INT_MIN")
      << kMin << 1 << true << 0 << ""
      << " " << 10 << 1 << ab << QStringList{"-2147483648 a", "2147483647 b"};
  // The step INT_MIN wraps twice: 0, then 0x80000000, then 0 again.
  QTest::newRow("increment by INT_MIN")
      << 0 << kMin << false << 0 << ""
      << " " << 16 << 1 << QStringList{"a", "b", "c"} << QStringList{"0 a", "80000000 b", "0 c"};
  // 1 - INT_MIN is 2^31 + 1, which wraps to -2147483647.
  QTest::newRow("decrement by INT_MIN")
      << 1 << kMin << true << 0 << ""
      << " " << 10 << 1 << ab << QStringList{"1 a", "-2147483647 b"};
}

// QTEST compares the edited lines against the row's "expected" column.
void TestNumbering::number() {
  QFETCH(int, first);
  QFETCH(int, step);
  QFETCH(bool, decrement);
  QFETCH(int, location);
  QFETCH(QString, prefix);
  QFETCH(QString, suffix);
  QFETCH(int, radix);
  QFETCH(int, width);
  QFETCH(QStringList, lines);
  TTTSEngine engine;
  engine.SetStrings(&lines);
  engine.TTSNumber(All(lines), {first, step, decrement, TNumberLocation(location), prefix, suffix,
                                TNumberRadix(radix), width});
  QTEST(lines, "expected");
}

// Checks two things. A huge padded width is refused with the lines unchanged, and a large width
// that is still allowed builds the full padding.
void TestNumbering::numberRefusesAHugeWidth() {
  // Each of 1,000 lines padded to 2^31 - 1 digits: refused before anything is built.
  const QStringList original(1000, QStringLiteral("x"));
  QStringList lines = original;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // The designated initializer sets only the width, so every other field keeps its default.
  const QString message = ErrorOf([&] { engine.TTSNumber(All(lines), {.width = kMax}); });
  QVERIFY2(message.startsWith(QLatin1String("Number refused")), qPrintable(message));
  QCOMPARE(lines, original);
  // A wide but allowed width still works.
  QStringList one{"x"};
  engine.SetStrings(&one);
  // Width 100,000 on the right side gives 99,999 zeros and then the 7, after the original "x".
  engine.TTSNumber(All(one), {.firstNumber = 7, .location = nlRight, .width = 100000});
  QCOMPARE(one.first(), u'x' + QString(99999, u'0') + u'7');
}

void TestNumbering::numberInRangeOnly() {
  QStringList lines{"a", "b", "c", "d"};
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // Numbering starts at the first line of the range and leaves lines outside it untouched. With
  // only the first number and suffix set, the step is 1 and there is no padding: "1:b", "2:c".
  engine.TTSNumber(TRange{1, 2}, {.firstNumber = 1, .suffix = ":"});
  QCOMPARE(lines, (QStringList{"a", "1:b", "2:c", "d"}));
}

// Markers "<:#n>" in the template take source line (group start + n). Skip is the distance between
// group starts, and the template is written out once per group.
void TestNumbering::expandTemplate_data() {
  QTest::addColumn<QStringList>("templateLines");
  QTest::addColumn<QStringList>("source");
  QTest::addColumn<int>("skip");
  QTest::addColumn<QStringList>("expected");

  const QStringList person{"Name: <:#0>", "Age: <:#1>"};
  QTest::newRow("groups of two") << person << QStringList{"Ann", "30", "Bob", "41"} << 2
                                 << QStringList{"Name: Ann", "Age: 30", "Name: Bob", "Age: 41"};
  // The second group has no source line at offset 1, so that marker is left as written.
  QTest::newRow("missing source line keeps marker")
      << person << QStringList{"Ann", "30", "Bob"} << 2
      << QStringList{"Name: Ann", "Age: 30", "Name: Bob", "Age: <:#1>"};
  // Skip 1 starts a group at each source line, so groups overlap. The group starting at c has
  // nothing at offset 1.
  QTest::newRow("overlapping groups") << QStringList{"<:#0><:#1>"} << QStringList{"a", "b", "c"}
                                      << 1 << QStringList{"ab", "bc", "c<:#1>"};
  // Text that looks like the start of a marker but is malformed stays as it is.
  QTest::newRow("not markers") << QStringList{"<:x> <:#> <:#1"} << QStringList{"s"} << 1
                               << QStringList{"<:x> <:#> <:#1"};
  // Text taken from the source is not scanned again for markers, so "<:#0>" arrives as plain text.
  QTest::newRow("inserted text not expanded")
      << QStringList{"[<:#0>]"} << QStringList{"<:#0>"} << 1 << QStringList{"[<:#0>]"};
  QTest::newRow("search goes on after a non-marker")
      << QStringList{"<:<:#0>"} << QStringList{"s"} << 1 << QStringList{"<:<:#0>"};
  // "#00" refers to the same line as "#0". The empty template line is repeated once per group,
  // giving two groups for p and q.
  QTest::newRow("leading zeros and repeats")
      << QStringList{"<:#00>-<:#0>", ""} << QStringList{"p", "q"} << 1
      << QStringList{"p-p", "", "q-q", ""};
  // With no source lines there are no groups, so the template range is removed entirely.
  QTest::newRow("empty source empties the range") << person << QStringList{} << 1 << QStringList{};
  QTest::newRow("skip past the source")
      << QStringList{"<:#0>"} << QStringList{"a", "b", "c"} << 5 << QStringList{"a"};
  // A marker number that fits in qint32 but has no matching source line stays as written. Two
  // source lines with skip 1 give two copies of it.
  QTest::newRow("marker number near INT_MAX")
      << QStringList{"<:#2147483647>"} << QStringList{"a", "b"} << 1
      << QStringList(2, "<:#2147483647>");
}

void TestNumbering::expandTemplate() {
  QFETCH(QStringList, templateLines);
  QFETCH(QStringList, source);
  QFETCH(int, skip);
  // The template sits between "before" and "after", so the check below also shows that lines
  // outside the range keep their order while the range grows or shrinks.
  QStringList lines = QStringList{"before"} + templateLines + QStringList{"after"};
  TTTSEngine engine;
  engine.SetStrings(&lines);
  // The template starts at index 1, so its last index is its size.
  engine.TTSExpandTemplate(TRange{1, qint32(templateLines.size())}, source, skip);
  QFETCH(QStringList, expected);
  QCOMPARE(lines, QStringList{"before"} + expected + QStringList{"after"});
}

// The skip checks run both on an empty document and on a one-line one. Skip 0 gives an exact
// message and a negative skip a message mentioning "negative", and neither changes the lines.
void TestNumbering::expandTemplateSkipChecks() {
  QStringList empty;
  QStringList lines{"<:#0>"};
  TTTSEngine engine;
  for (QStringList *target : {&empty, &lines}) {
    engine.SetStrings(target);
    QCOMPARE(ErrorOf([&] {
               engine.TTSExpandTemplate(TRange{0, 0}, {"a"}, 0);
             }),
             QStringLiteral("SkipValue is 0"));
    const QString negative = ErrorOf([&] { engine.TTSExpandTemplate(TRange{0, 0}, {"a"}, -1); });
    QVERIFY2(negative.contains(QLatin1String("negative")), qPrintable(negative));
  }
  QCOMPARE(lines, QStringList{"<:#0>"});
}

// A marker number past the qint32 range raises an error. The first line is untouched too, so every
// marker is converted before anything is written.
void TestNumbering::expandTemplateMarkerNumberTooLarge() {
  const QStringList original{"ok <:#0>", "<:#2147483648>"};
  QStringList lines = original;
  TTTSEngine engine;
  engine.SetStrings(&lines);
  QCOMPARE(ErrorOf([&] { engine.TTSExpandTemplate(All(lines), {"a"}, 1); }),
           QStringLiteral("'2147483648' is not a valid integer value"));
  QCOMPARE(lines, original);
  // Without source lines nothing is expanded, so nothing is converted.
  engine.TTSExpandTemplate(All(lines), {}, 1);
  QVERIFY(lines.isEmpty());
}

// 20,000 template lines for each of 10,000 source lines would give 200,000,000 lines. 2,000
// markers each filled with 1,000,000 UTF-16 units would give 2,000,000,000 units. Both are refused
// and leave the lines as they were.
void TestNumbering::expandTemplateRefusesAHugeResult() {
  TTTSEngine engine;
  // Too many lines: 20,000 template lines for each of 10,000 source lines.
  QStringList lines(20000, QStringLiteral("t"));
  engine.SetStrings(&lines);
  const QStringList many(10000, QStringLiteral("s"));
  QVERIFY(ErrorOf([&] {
            engine.TTSExpandTemplate(All(lines), many, 1);
          }).startsWith(QLatin1String("Expand Template refused")));
  QCOMPARE(lines.size(), 20000);
  // Too much text: a 1,000,000-unit source line inserted 2,000 times.
  QStringList markers(2000, QStringLiteral("<:#0>"));
  engine.SetStrings(&markers);
  QVERIFY(ErrorOf([&] {
            engine.TTSExpandTemplate(All(markers), {QString(1000000, u's')}, 1);
          }).startsWith(QLatin1String("Expand Template refused")));
  QCOMPARE(markers, QStringList(2000, QStringLiteral("<:#0>")));
}

// Unlike the other test files, no application object is created here.
QTEST_APPLESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
