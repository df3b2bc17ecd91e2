// SPDX-License-Identifier: MIT
#include "engine/textprimitives.h"
#include "engine/ttsengineunit.h"

#include <QtTest>
#include <vector>

namespace {

// The line break LinesToText writes after every line, including the last.
const QString kCrLf = QStringLiteral("\r\n");

// Position-by-position forms of the search routines, as they are defined: the fast routines
// must give the same answers for every text, short or long searched-for texts alike.
bool NaiveMatch(const QString &text, qint64 p, const QString &sub, bool matchCase) {
  // Positions are 1-based, and the copy is clipped at the end of the text, so near the end it is
  // shorter than sub and cannot match. An empty sub equals the empty copy, so it matches at every
  // position from 1 to length + 1.
  return TextsEqual(ClippedCopy(text, p, sub.size()), sub, CaseOf(matchCase));
}

// last is the final position where sub could start: for "aaa" and "aa" it is 2. Overlapping
// matches all count, so instance 2 of "aa" in "aaa" is position 2. A text shorter than sub makes
// last fall below 1, and the result is 0.
qint32 NaiveFind(const QString &text, const QString &sub, bool matchCase, qint64 instance) {
  const qint64 last = qint64(text.size()) - sub.size() + 1;
  qint64 counter = 0;
  for (qint64 p = 1; p <= last; ++p) {
    if (NaiveMatch(text, p, sub, matchCase))
      ++counter;
    if (counter == instance)
      return qint32(p);
  }
  return 0;
}

// Every position is tried even right after a match, so overlapping delimiters split again. In
// "a---b" with "--", the matches at 2 and 3 give "a", then a ClippedCopy with count -1 (an empty
// piece), then "b".
QStringList NaiveSplit(const QString &text, const QString &delimiter, bool matchCase, int action) {
  QStringList pieces;
  const qint64 length = text.size(), d = delimiter.size();
  qint64 start = 1;
  for (qint64 p = 1; p <= length; ++p) {
    const QString found = ClippedCopy(text, p, d);
    if (!TextsEqual(delimiter, found, CaseOf(matchCase)))
      continue;
    QString piece = ClippedCopy(text, start, p - start);
    // KeepTop leaves the delimiter on the piece above, MoveBottom starts the next piece at the
    // delimiter, OwnLine adds it as a piece of its own, and Discard drops it.
    if (action == daKeepTop)
      piece += found;
    start = action == daMoveBottom ? p : p + d;
    pieces.append(piece);
    if (action == daOwnLine)
      pieces.append(found);
  }
  // What follows the last delimiter is always a piece, and it is empty when a delimiter ends the
  // text.
  pieces.append(start > length ? QString() : ClippedCopy(text, start, length - start + 1));
  return pieces;
}

/// A text of `length` characters from a small alphabet, so that matches and near-matches abound.
QString RandomText(QRandomGenerator &random, qsizetype length) {
  // bounded(5) reads the first five units and never the terminating null. 'a' fills three of them,
  // so it comes up three times in five.
  static const char16_t kAlphabet[] = u"aaAab";
  // Qt::Uninitialized skips filling the string, since the loop writes every unit.
  QString text(length, Qt::Uninitialized);
  for (QChar &c : text)
    c = QChar(kAlphabet[random.bounded(5)]);
  return text;
}

} // namespace

class TestTextPrimitives : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void clippedCopy_data() {
    QTest::addColumn<QString>("s");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    // A start below 1 is taken as 1 with the count left whole, so start 0 with count 2 gives "ab",
    // not "a".
    QTest::newRow("start 0 keeps count") << "abc" << qint64(0) << qint64(2) << "ab";
    QTest::newRow("negative start") << "abc" << qint64(-3) << qint64(10) << "abc";
    QTest::newRow("past the end") << "abc" << qint64(4) << qint64(1) << "";
    QTest::newRow("negative count") << "abc" << qint64(2) << qint64(-1) << "";
    QTest::newRow("zero count") << "abc" << qint64(1) << qint64(0) << "";
    QTest::newRow("middle") << "abcde" << qint64(2) << qint64(3) << "bcd";
    // The count is clipped at the end: from position 3, only "c" is left.
    QTest::newRow("count past end") << "abc" << qint64(3) << qint64(5) << "c";
    QTest::newRow("empty text") << "" << qint64(1) << qint64(1) << "";
    // Extreme qint32 values do not wrap; they still clip to the whole text.
    QTest::newRow("huge values") << "abc" << qint64(std::numeric_limits<qint32>::min())
                                 << qint64(std::numeric_limits<qint32>::max()) << "abc";
    QTest::newRow("huge start") << "abc" << qint64(std::numeric_limits<qint32>::max()) << qint64(1)
                                << "";
  }
  void clippedCopy() {
    QFETCH(QString, s);
    QFETCH(qint64, start);
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    QCOMPARE(ClippedCopy(s, start, count), expected);
  }

  void asciiCase() {
    const QString s = QStringLiteral("@AZ[`az{ éÉ ß");
    // Only A to Z and a to z change. Their code neighbours '@', '[', '`' and '{', and é, É and ß,
    // are left as they are.
    QCOMPARE(AsciiUpperCase(s), QStringLiteral("@AZ[`AZ{ éÉ ß"));
    QCOMPARE(AsciiLowerCase(s), QStringLiteral("@az[`az{ éÉ ß"));
    QCOMPARE(AsciiUpperCase(QString()), QString());
  }

  void blanks_data() {
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<bool>("blank");
    QTest::newRow("tab and CR") << "\t a b \r"
                                << "a b" << false;
    // fromLatin1 with a length keeps the NUL units, where a plain literal would end at the first
    // one. Every unit from 0 to space counts as a blank here.
    QTest::newRow("control codes") << QString::fromLatin1("\x01\x1fx\x00\x20", 5) << "x" << false;
    QTest::newRow("only blanks") << QString::fromLatin1("\t \x00", 3) << "" << true;
    QTest::newRow("empty") << ""
                           << "" << true;
    // The no-break space and DEL lie above space, so neither is trimmed.
    QTest::newRow("no-break space is no blank") << "\u00a0x\u00a0"
                                                << "\u00a0x\u00a0" << false;
    QTest::newRow("DEL is no blank") << "\x7f"
                                     << "\x7f" << false;
  }
  void blanks() {
    QFETCH(QString, s);
    QFETCH(QString, trimmed);
    QFETCH(bool, blank);
    QCOMPARE(TrimBlanks(s), trimmed);
    QCOMPARE(IsBlankLine(s), blank);
  }

  void textsEqual_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("equal");
    QTest::newRow("accents never fold") << "É"
                                        << "é" << false << false;
    QTest::newRow("ascii folds") << "aBc"
                                 << "AbC" << false << true;
    QTest::newRow("match case") << "aBc"
                                << "AbC" << true << false;
    QTest::newRow("lengths differ") << "ab"
                                    << "abc" << false << false;
    // '@' and '[' differ from '`' and '{' by the same 0x20 as upper and lower case letters, yet
    // only letters fold.
    QTest::newRow("neighbours of letters") << "@["
                                           << "`{" << false << false;
    QTest::newRow("empty") << ""
                           << "" << true << true;
  }
  void textsEqual() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, matchCase);
    QFETCH(bool, equal);
    QCOMPARE(TextsEqual(a, b, CaseOf(matchCase)), equal);
  }

  void findInstance_data() {
    // Positions are 1-based and 0 means no such instance, and matches may overlap.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<qint64>("instance");
    QTest::addColumn<qint32>("position");
    QTest::addColumn<qint32>("count");
    QTest::newRow("second comma") << "a,b,c"
                                  << "," << true << qint64(2) << 4 << 2;
    QTest::newRow("missing instance") << "a,b"
                                      << "," << true << qint64(3) << 0 << 1;
    QTest::newRow("sub longer") << "ab"
                                << "abc" << true << qint64(1) << 0 << 0;
    QTest::newRow("no case") << "xAy"
                             << "a" << false << qint64(1) << 2 << 1;
    QTest::newRow("with case") << "xAy"
                               << "a" << true << qint64(1) << 0 << 0;
    QTest::newRow("overlapping") << "aaa"
                                 << "aa" << true << qint64(2) << 2 << 2;
    // An empty sub is found at each of the length + 1 positions, so "abc" holds 4 and a 5th does
    // not exist.
    QTest::newRow("empty sub first") << "abc"
                                     << "" << true << qint64(1) << 1 << 4;
    QTest::newRow("empty sub L+1") << "abc"
                                   << "" << true << qint64(4) << 4 << 4;
    QTest::newRow("empty sub L+2") << "abc"
                                   << "" << true << qint64(5) << 0 << 4;
    QTest::newRow("empty text, empty sub") << ""
                                           << "" << true << qint64(1) << 1 << 1;
    QTest::newRow("empty text") << ""
                                << "a" << true << qint64(1) << 0 << 0;
    QTest::newRow("whole text") << "abc"
                                << "ABC" << false << qint64(1) << 1 << 1;
    // A negative or too-large instance yields 0, while the count stays 3.
    QTest::newRow("negative instance") << "aaa"
                                       << "a" << true << qint64(-1) << 0 << 3;
    QTest::newRow("huge instance")
        << "aaa"
        << "a" << true << qint64(std::numeric_limits<qint32>::max()) << 0 << 3;
  }
  void findInstance() {
    QFETCH(QString, text);
    QFETCH(QString, sub);
    QFETCH(bool, matchCase);
    QFETCH(qint64, instance);
    QFETCH(qint32, position);
    QFETCH(qint32, count);
    QCOMPARE(FindInstance(text, sub, CaseOf(matchCase), instance), position);
    QCOMPARE(CountInstances(text, sub, CaseOf(matchCase)), count);
  }

  // Searched-for texts longer than a few characters go through the linear-time searcher; with
  // overlapping and case-folded matches it must still agree with the definition everywhere.
  void searchAgreesWithTheDefinition() {
    // The fixed seed makes a failing case repeat, and where names that case in the message.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 3000; ++round) {
      const QString text = RandomText(random, random.bounded(40));
      // Every third round the sub is a run of 1 to 14 'a', which overlaps itself at every shift.
      // Other rounds use random subs of 0 to 14 units, the empty one included.
      const QString sub = round % 3 == 0 ? QString(random.bounded(1, 15), u'a')
                                         : RandomText(random, random.bounded(0, 15));
      const bool matchCase = random.bounded(2) == 1;
      const QString where =
          QStringLiteral("'%1' in '%2', match case %3").arg(sub, text).arg(matchCase);
      const qint32 count = CountInstances(text, sub, CaseOf(matchCase));
      qint32 expectedCount = 0;
      // When sub is longer than the text the bound falls below 1, and the expected count stays 0.
      for (qint64 p = 1; p <= qint64(text.size()) - sub.size() + 1; ++p)
        expectedCount += NaiveMatch(text, p, sub, matchCase) ? 1 : 0;
      QVERIFY2(count == expectedCount, qPrintable(where));
      // Instances run to count + 1, so the first missing instance is compared too.
      for (qint64 instance = 0; instance <= count + 1; ++instance)
        QVERIFY2(FindInstance(text, sub, CaseOf(matchCase), instance) ==
                     NaiveFind(text, sub, matchCase, instance),
                 qPrintable(where + QStringLiteral(", instance %1").arg(instance)));
      QStringList pieces;
      // Loops over the actions as integers from daDiscard to daOwnLine. pieces is reused, so each
      // call must replace whatever the previous call left in it.
      for (int action = daDiscard; action <= daOwnLine; ++action) {
        SplitAtDelimiter(text, sub, CaseOf(matchCase), TDelimiterAction(action), pieces);
        QVERIFY2(pieces == NaiveSplit(text, sub, matchCase, action),
                 qPrintable(where + QStringLiteral(", action %1").arg(action)));
      }
    }
  }

  // A long delimiter in a long line that repeats all but its last character: the search reads
  // each character a bounded number of times (a compare at every position would take minutes).
  void longDelimiterInLongLine() {
    const QString delimiter = QString(50'000, u'a') + u'b';
    const QString line = QString(300'000, u'a') + delimiter + QString(10, u'a');
    // The line begins with 300,000 'a', so the delimiter starts at 1-based position 300,001.
    QCOMPARE(FindInstance(line, delimiter, Qt::CaseSensitive, 1), 300'001);
    QCOMPARE(FindInstance(line, AsciiLowerCase(delimiter.toUpper()), Qt::CaseInsensitive, 1),
             300'001);
    QCOMPARE(CountInstances(line, delimiter, Qt::CaseInsensitive), 1);
    QStringList pieces;
    // The split gives the 300,000 'a' before the delimiter and the 10 'a' after it.
    SplitAtDelimiter(line, delimiter, Qt::CaseInsensitive, daDiscard, pieces);
    QCOMPARE(pieces.size(), 2);
    const QString periodic(300'000, u'a');
    // A run of 50,000 'a' starts at each of positions 1 to 300,000 − 50,000 + 1 = 250,001.
    QCOMPARE(CountInstances(periodic, QString(50'000, u'a'), Qt::CaseSensitive), 250'001);
  }

  // Units where no occurrence can begin are skipped, not stepped through: Parse of a line of a
  // billion units, which seldom held the delimiter's first unit, took minutes.
  void searchSkipsWhereNoOccurrenceBegins() {
    std::vector<qint64> found;
    // Records every 1-based position that ForEach reports.
    const auto collect = [&found](qint64 p) {
      found.push_back(p);
      return true;
    };
    const QString exact =
        QString(1'000'000, u'a') + QStringLiteral("-2147483648") + QString(1'000, u'a');
    // ForEach's return value must stay under 100 for a text of over a million units. The one match
    // is at 1,000,001, just after the run of 'a'.
    QVERIFY(
        TTextSearcher(QStringLiteral("-2147483648"), Qt::CaseSensitive).ForEach(exact, collect) <
        100);
    QCOMPARE(found, std::vector<qint64>{1'000'001});
    // Without match case a letter is sought in both its forms.
    found.clear();
    const QString folded =
        QString(1'000'000, u'a') + QStringLiteral("xYz") + QString(1'000'000, u'a');
    // Without match case, "XyZ" finds "xYz" at the same place.
    QVERIFY(TTextSearcher(QStringLiteral("XyZ"), Qt::CaseInsensitive).ForEach(folded, collect) <
            100);
    QCOMPARE(found, std::vector<qint64>{1'000'001});
  }

  void stripChar_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("leading");
    QTest::addColumn<QString>("trailing");
    QTest::newRow("only spaces") << "   "
                                 << ""
                                 << "";
    // Only the given character is stripped. The tab stops the leading strip, and the trailing
    // strip removes only the final space.
    QTest::newRow("tab first") << "\t a "
                               << "\t a "
                               << "\t a";
    QTest::newRow("both ends") << "  a b  "
                               << "a b  "
                               << "  a b";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("none") << "ab"
                          << "ab"
                          << "ab";
  }
  void stripChar() {
    QFETCH(QString, text);
    QFETCH(QString, leading);
    QFETCH(QString, trailing);
    QCOMPARE(StripLeadingChar(text, u' '), leading);
    QCOMPARE(StripTrailingChar(text, u' '), trailing);
  }

  void splitAtDelimiter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("pieces");
    // A delimiter at the end leaves an empty last piece.
    QTest::newRow("discard") << "a,b,"
                             << "," << true << int(daDiscard) << QStringList{"a", "b", ""};
    QTest::newRow("keep top") << "a,b,"
                              << "," << true << int(daKeepTop) << QStringList{"a,", "b,", ""};
    // With MoveBottom each piece begins with the delimiter that ended the piece above, so the
    // text's final "," becomes a piece by itself.
    QTest::newRow("move bottom") << "a,b,"
                                 << "," << true << int(daMoveBottom) << QStringList{"a", ",b", ","};
    QTest::newRow("own line") << "a,b,"
                              << "," << true << int(daOwnLine)
                              << QStringList{"a", ",", "b", ",", ""};
    // The pieces keep the text's own case, "X" and "x", not the delimiter's.
    QTest::newRow("line's own case kept")
        << "aXbxc"
        << "x" << false << int(daKeepTop) << QStringList{"aX", "bx", "c"};
    QTest::newRow("case respected") << "aXbxc"
                                    << "x" << true << int(daDiscard) << QStringList{"aXb", "c"};
    QTest::newRow("no delimiter") << "abc"
                                  << "," << true << int(daDiscard) << QStringList{"abc"};
    QTest::newRow("empty line") << ""
                                << "," << true << int(daOwnLine) << QStringList{""};
    QTest::newRow("two in a row") << "a,,b"
                                  << "," << true << int(daDiscard) << QStringList{"a", "", "b"};
    // The second "--" overlaps the first, which produces the empty middle piece.
    QTest::newRow("overlapping delimiter")
        << "a---b"
        << "--" << true << int(daDiscard) << QStringList{"a", "", "b"};
    // Every position matches an empty copy, so "abc" splits before each unit.
    QTest::newRow("empty delimiter")
        << "abc"
        << "" << true << int(daDiscard) << QStringList{"", "a", "b", "c"};
    QTest::newRow("delimiter at start")
        << ",a"
        << "," << true << int(daMoveBottom) << QStringList{"", ",a"};
    QTest::newRow("longer delimiter at end")
        << "ab::"
        << "::" << true << int(daDiscard) << QStringList{"ab", ""};
    // A delimiter cut short by the end of the line is not a match.
    QTest::newRow("partial delimiter at end")
        << "ab:"
        << "::" << true << int(daDiscard) << QStringList{"ab:"};
    QTest::newRow("whole line is delimiter")
        << "::"
        << "::" << true << int(daOwnLine) << QStringList{"", "::", ""};
  }
  void splitAtDelimiter() {
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(bool, matchCase);
    QFETCH(int, action);
    QFETCH(QStringList, pieces);
    // The list starts as "stale" to show that the function replaces it rather than appending to
    // it.
    QStringList result{"stale"};
    SplitAtDelimiter(text, delimiter, CaseOf(matchCase), TDelimiterAction(action), result);
    QCOMPARE(result, pieces);
  }

  void joinAndSplitAtChar() {
    // An empty list joins to an empty text, and two empty pieces give just the delimiter.
    QCOMPARE(JoinWithDelimiter({}, ","), QString());
    QCOMPARE(JoinWithDelimiter({"", ""}, ","), QStringLiteral(","));
    QCOMPARE(JoinWithDelimiter({"a"}, ","), QStringLiteral("a"));
    QCOMPARE(JoinWithDelimiter({"a", "b", "c"}, "--"), QStringLiteral("a--b--c"));

    QStringList pieces{"stale"};
    // Each space splits, so two spaces in a row give an empty piece, and an empty text gives one
    // empty piece.
    SplitAtChar("a  b", u' ', pieces);
    QCOMPARE(pieces, QStringList({"a", "", "b"}));
    SplitAtChar("", u' ', pieces);
    QCOMPARE(pieces, QStringList({""}));
    SplitAtChar(" a ", u' ', pieces);
    QCOMPARE(pieces, QStringList({"", "a", ""}));
  }

  void isDigitString_data() {
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("digits");
    // Only ASCII '0' to '9' count, and at least one must be present, so a sign, a blank or a digit
    // from another script fails.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("sign") << "-1" << false;
    QTest::newRow("leading blank") << " 7" << false;
    QTest::newRow("zeros") << "007" << true;
    QTest::newRow("arabic-indic digit") << "\u0661" << false;
    QTest::newRow("fullwidth digit") << "\uff11" << false;
    // Thirty digits pass, more than any 64-bit integer can hold.
    QTest::newRow("long") << "123456789012345678901234567890" << true;
  }
  void isDigitString() {
    QFETCH(QString, s);
    QFETCH(bool, digits);
    QCOMPARE(IsDigitString(s), digits);
  }

  void textEndsWith_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("ends");
    // An empty suffix ends every text, the empty one too.
    QTest::newRow("empty suffix") << "abc"
                                  << "" << false << true;
    QTest::newRow("empty both") << ""
                                << "" << false << true;
    QTest::newRow("suffix longer") << "bc"
                                   << "abc" << false << false;
    QTest::newRow("exact case") << "abC"
                                << "bc" << false << false;
    QTest::newRow("ignore case") << "abC"
                                 << "bc" << true << true;
    // Case folding covers ASCII only, so É and é do not match.
    QTest::newRow("accent does not fold") << "cafÉ"
                                          << "é" << true << false;
    QTest::newRow("whole text") << "abc"
                                << "abc" << false << true;
  }
  void textEndsWith() {
    QFETCH(QString, text);
    QFETCH(QString, suffix);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, ends);
    QCOMPARE(TextEndsWith(text, suffix, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive),
             ends);
  }

  void textToLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // An empty text has no lines at all.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("crlf crlf") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    // "\n\r" is two breaks, not one pair, so it leaves an empty line between "a" and "b"; only
    // "\r\n" counts as a single break.
    QTest::newRow("lf cr") << "a\n\rb" << QStringList{"a", "", "b"};
    // A break at the end closes the last line without opening a new one: "a\r\n" is one line, and
    // "a\n\n" is "a" plus one empty line.
    QTest::newRow("final break") << "a\r\n" << QStringList{"a"};
    QTest::newRow("two final breaks") << "a\n\n" << QStringList{"a", ""};
    QTest::newRow("lone cr") << "a\rb" << QStringList{"a", "b"};
    QTest::newRow("only a break") << "\r\n" << QStringList{""};
    QTest::newRow("cr at the end") << "a\r" << QStringList{"a"};
    QTest::newRow("no break") << "abc" << QStringList{"abc"};
    QTest::newRow("every break") << "a\r\nb\rc\nd\r\n\r\ne\n\n"
                                 << QStringList{"a", "b", "c", "d", "", "e", ""};
  }
  void textToLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList result{"stale"};
    TextToLines(text, result);
    QCOMPARE(result, lines);
    // Both forms, the one that fills a list and the one that returns a list, must agree.
    QCOMPARE(TextToLines(text), lines);
    // A walk over the lines where they stand gives the same lines from wherever it starts,
    // whether a noted start lies before it or not.
    for (const qsizetype stride : {1, 2, 1024}) {
      const TTextLines walked(text, stride);
      QCOMPARE(walked.Count(), lines.size());
      QCOMPARE(walked.Units(), TotalUnits(lines));
      for (qsizetype first = 0; first <= lines.size(); ++first) {
        QStringList viewed;
        // The callback gets each line's index counted from the start of the text, so k must run on
        // from first without gaps. Every first from 0 to the line count is tried, and the last
        // gives no lines.
        walked.ForEach(first, lines.size(), [&](qsizetype k, QStringView line) {
          QCOMPARE(k, first + viewed.size());
          viewed.append(line.toString());
        });
        QCOMPARE(viewed, lines.mid(first));
      }
    }
  }

  void linesToText() {
    QCOMPARE(LinesToText({}), QString());
    // Each line, the last included, is followed by CRLF, so a single empty line becomes a lone
    // CRLF.
    QCOMPARE(LinesToText({""}), kCrLf);
    QCOMPARE(LinesToText({"a", "", "b"}), "a" + kCrLf + kCrLf + "b" + kCrLf);
    // A text written by LinesToText splits back into the same lines.
    const QStringList lines{"x", "", " y ", ""};
    // The final CRLF closes the last line without adding another, so the trailing empty line
    // survives the round trip.
    QCOMPARE(TextToLines(LinesToText(lines)), lines);
  }
};

QTEST_GUILESS_MAIN(TestTextPrimitives)
#include "tst_textprimitives.moc"
