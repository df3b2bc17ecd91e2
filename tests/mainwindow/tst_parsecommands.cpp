// SPDX-License-Identifier: MIT
#include "mainwindow/documentfilesunit.h"
#include "windowfixture.h"

#include <QtTest>

namespace {

// The command id handed to RunAndCheck along with each row's stored flag.
const QString kStored = QStringLiteral("Sort");
// A null QVariant: queued as an answer, it cancels the prompt, as the rows named "cancelled" show.
const QVariant kCancel;

// Each answer helper wraps a typed answer in a QVariant so it can be queued next to plain strings
// and numbers.
QVariant ParseAnswer(const QString &delimiter, bool quoteAware, TDelimiterAction action) {
  return QVariant::fromValue(TParseAnswer{delimiter, quoteAware, action});
}

QVariant Entry(const TUnparseAdvancedEntry &entry) {
  return QVariant::fromValue(entry);
}

// The instance is which occurrence of the value counts, and matchCase controls whether letter case
// must match.
QVariant Delimiter(const QString &value, qint32 instance, bool matchCase) {
  return QVariant::fromValue(TDelimiterAnswer{value, instance, matchCase});
}

QVariant Text(const QString &value, bool matchCase) {
  return QVariant::fromValue(TStringAnswer{value, matchCase});
}

/// A window whose clipboard is a plain string, so the secondary data source is under the test's
/// control.
struct TParseFixture : TWindowFixture {
  // The text the window reads as its secondary source. The test sets it by plain assignment, and
  // commands that write the clipboard store into it.
  QString clipboard;
  // The getter and setter lambdas capture this, so they reach the fixture's own field for as long
  // as the fixture lives.
  TParseFixture() {
    TWindowFiles::Of(Window).SetClipboard([this] { return clipboard; },
                                          [this](const QString &text) { clipboard = text; });
  }
};

} // namespace

class TestParseCommands : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void command_data();
  void command();
  void promptSettings_data();
  void promptSettings();
  void repeatRules();
  void placesAndButtons();
};

// Columns: the command id, the starting lines, the marked rows, the clipboard text, the queued
// answers, the expected lines, whether a frame is recorded, whether the command is stored, and the
// expected messages.
void TestParseCommands::command_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QList<qint32>>("marks");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QVariantList>("answers");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<bool>("recorded");
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QStringList>("messages");

  const QStringList none;
  // An empty mark list, named all: no line is marked, and the rows using it expect every line to
  // be acted on.
  const QList<qint32> all;
  const QStringList abc{"a", "b", "c"};
  const QStringList csv{"a,b", "c"};

  // Parse with "," and the discard action splits "a,b" into "a" and "b" and drops the comma; "c"
  // has no comma and stays.
  QTest::newRow("parse") << "Parse" << csv << all << ""
                         << QVariantList{ParseAnswer(",", false, daDiscard)} << abc << true << false
                         << none;
  // The own-line action keeps the delimiter as a line of its own between the two pieces.
  QTest::newRow("parse own line") << "Parse" << csv << all << ""
                                  << QVariantList{ParseAnswer(",", false, daOwnLine)}
                                  << QStringList{"a", ",", "b", "c"} << true << false << none;
  QTest::newRow("parse keep on top, marked line")
      << "Parse" << QStringList{"x,y", "a,b"} << QList<qint32>{1} << ""
      << QVariantList{ParseAnswer(",", false, daKeepTop)} << QStringList{"x,y", "a,", "b"} << true
      << false << none;
  // With quote awareness, a comma inside double quotes is not a split point.
  QTest::newRow("parse quote-aware") << "Parse" << QStringList{"\"a,b\",c"} << all << ""
                                     << QVariantList{ParseAnswer(",", true, daDiscard)}
                                     << QStringList{"\"a,b\"", "c"} << true << false << none;
  // A cancelled Parse neither records a frame nor stores itself.
  QTest::newRow("parse cancelled")
      << "Parse" << csv << all << "" << QVariantList{kCancel} << csv << false << false << none;

  // Unparse joins all lines into one, with ", " between them.
  QTest::newRow("unparse") << "Unparse" << abc << all << "" << QVariantList{", "}
                           << QStringList{"a, b, c"} << true << true << none;
  // Unlike Parse, Unparse is stored even when its prompt is cancelled.
  QTest::newRow("unparse cancelled still stores")
      << "Unparse" << abc << all << "" << QVariantList{kCancel} << abc << false << true << none;
  // Lines ending in the delimiter are joined to the next line: "a," and "b," run into "c" to give
  // "a,b,c". "c" does not end in ",", so "d" stays on its own line.
  QTest::newRow("unparse 2") << "Unparse2" << QStringList{"a,", "b,", "c", "d"} << all << ""
                             << QVariantList{","} << QStringList{"a,b,c", "d"} << true << true
                             << none;

  // An entry with every field left at its default joins with ", ", the same as plain Unparse.
  QTest::newRow("unparse advanced defaults")
      << "UnparseAdvanced" << abc << all << "" << QVariantList{Entry({})} << QStringList{"a, b, c"}
      << true << true << none;
  // Blocks of two lines each become one output line. The delimiters cycle ";" then ",", and each
  // item is wrapped in the prefix and suffix: "(a);(b)," then "(c)". The blank second block entry
  // and the blanks around 2 are accepted.
  QTest::newRow("unparse advanced blocks, prefix and suffix")
      << "UnparseAdvanced" << abc << all << ""
      << QVariantList{Entry({.useBlockUnparse = true,
                             .blockPattern = {" 2 ", ""},
                             .delimiterPattern = {"[;][1]", "[,][1]"},
                             .prefix = "(",
                             .suffix = ")"})}
      << QStringList{"(a);(b),", "(c)"} << true << true << none;
  QTest::newRow("unparse advanced fault, then fixed")
      << "UnparseAdvanced" << abc << all << ""
      << QVariantList{Entry({.delimiterPattern = {"[-][1]", "[x]1]"}}),
                      Entry({.delimiterPattern = {"[-][1]"}})}
      << QStringList{"a-b-c"} << true << true
      << QStringList{"There is a syntax error on line 2 of the delimiters list."};
  // After the syntax error the second prompt is cancelled, so nothing is recorded, but the command
  // is still stored.
  QTest::newRow("unparse advanced fault, then cancelled")
      << "UnparseAdvanced" << abc << all << ""
      << QVariantList{Entry({.delimiterPattern = {"[x][y]"}}), kCancel} << abc << false << true
      << QStringList{"There is a syntax error on line 1 of the delimiters list."};
  // An empty delimiter list is followed by two more answers of true, after which the lines are
  // joined with plain commas.
  QTest::newRow("unparse advanced empty pattern, default accepted")
      << "UnparseAdvanced" << abc << all << ""
      << QVariantList{Entry({.delimiterPattern = {}}), true, true} << QStringList{"a,b,c"} << true
      << true << none;
  // Only the delimiters three lines can use are built from a run of almost 10^8.
  QTest::newRow("unparse advanced huge run on a small range")
      << "UnparseAdvanced" << abc << all << ""
      << QVariantList{Entry({.delimiterPattern = {"[;][99999999]"}})} << QStringList{"a;b;c"}
      << true << true << none;
  // 4294967296 is 2^32, so it does not fit a 32-bit count. It is reported as not a valid integer,
  // and the re-asked prompt is then cancelled.
  QTest::newRow("unparse advanced run length beyond 32 bits")
      << "UnparseAdvanced" << abc << all << ""
      << QVariantList{Entry({.delimiterPattern = {"[,][4294967296]"}}), kCancel} << abc << false
      << true << QStringList{"'4294967296' is not a valid integer value"};
  // The block pattern is read even when block unparse is off.
  QTest::newRow("unparse advanced unticked block pattern not a number")
      << "UnparseAdvanced" << abc << all << "" << QVariantList{Entry({.blockPattern = {"x"}})}
      << abc << false << true << QStringList{"'x' is not a valid integer value"};
  QTest::newRow("unparse advanced cancelled")
      << "UnparseAdvanced" << abc << all << "" << QVariantList{kCancel} << abc << false << true
      << none;

  // PiggyBack appends the clipboard's lines, split at CR LF, to the document's lines in order. The
  // extra fourth clipboard line "W" becomes a new line.
  QTest::newRow("piggyback") << "PiggyBack" << abc << all << "X\r\nY\r\nZ\r\nW" << QVariantList()
                             << QStringList{"aX", "bY", "cZ", "W"} << true << true << none;
  // With fewer clipboard lines than document lines, the lines past the source's end are left as
  // they were.
  QTest::newRow("piggyback shorter source")
      << "PiggyBack" << abc << all << "X\n"
      << QVariantList() << QStringList{"aX", "b", "c"} << true << true << none;
  // An empty source changes no line, yet the command is still recorded and stored.
  QTest::newRow("piggyback empty source")
      << "PiggyBack" << abc << all << "" << QVariantList() << abc << true << true << none;
  // PiggyFront prepends instead and acts only on marked rows 1 and 2. A lone CR also separates
  // source lines.
  QTest::newRow("piggyfront marked range")
      << "PiggyFront" << abc << QList<qint32>{1, 2} << "1\r2" << QVariantList()
      << QStringList{"a", "1b", "2c"} << true << true << none;

  // Padding goes before the first "=" so it lines up after the longest text ahead of it: "bbb" is
  // 3 wide, so "a" gets two blanks. "cc" has no "=" and is left alone.
  QTest::newRow("align") << "Align" << QStringList{"a=1", "bbb=2", "cc"} << all << ""
                         << QVariantList{Delimiter("=", 1, false)}
                         << QStringList{"a  =1", "bbb=2", "cc"} << true << true << none;
  QTest::newRow("align cancelled")
      << "Align" << abc << all << "" << QVariantList{kCancel} << abc << false << true << none;
  // Every comma column is aligned: the first column pads to "aaa" (3 wide) and the second to "bb"
  // (2 wide), so "b" becomes "b ".
  QTest::newRow("align all") << "AlignAll" << QStringList{"a,bb,c", "aaa,b,cc"} << all << ""
                             << QVariantList{Text(",", false)}
                             << QStringList{"a  ,bb,c", "aaa,b ,cc"} << true << true << none;

  // A two-line template whose placeholders take source lines counted from the current position.
  const QStringList form{"Name: <:#0>", "Age: <:#1>"};
  QTest::newRow("expand template")
      << "ExpandTemplate" << form << all << "Ann\r\n30\r\nBob\r\n41" << QVariantList{2}
      << QStringList{"Name: Ann", "Age: 30", "Name: Bob", "Age: 41"} << true << true << none;
  // An increment of 0 is outside the accepted range of 1 to 2147483647. It is refused with a
  // message, and the template stays as it was.
  QTest::newRow("expand template refuses 0")
      << "ExpandTemplate" << form << all << "Ann" << QVariantList{0} << form << false << true
      << QStringList{"Value must be between 1 and 2147483647"};
  QTest::newRow("expand template cancelled")
      << "ExpandTemplate" << form << all << "Ann" << QVariantList{kCancel} << form << false << true
      << none;
}

// The clipboard is set before the lines load so the command sees the row's source. RunAndCheck
// runs the command with the queued answers and checks the expected outcome.
void TestParseCommands::command() {
  QFETCH(QString, id);
  QFETCH(QStringList, lines);
  QFETCH(QList<qint32>, marks);
  QFETCH(QString, source);
  QFETCH(QVariantList, answers);
  QFETCH(QStringList, expected);
  QFETCH(bool, recorded);
  QFETCH(bool, stored);
  QFETCH(QStringList, messages);

  TParseFixture f;
  f.clipboard = source;
  f.Load(lines);
  f.Mark(marks);
  f.RunAndCheck(id, answers, kStored, {expected, recorded, stored, messages});
  // A failed QCOMPARE inside the helper only returns from the helper, so the test stops here to
  // avoid piling more failures on top of it.
  if (QTest::currentTestFailed())
    return;
  // Every queued answer must have been used; for example, the fault-then-fixed row must really
  // have asked twice.
  QCOMPARE(f.Questions.PendingAnswers(), 0);
  // Commands only read the secondary source, so the clipboard must still hold the row's text.
  QCOMPARE(f.clipboard, source);
}

void TestParseCommands::promptSettings_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("initial");
  QTest::newRow("Parse") << "Parse"
                         << "parse"
                         << "Parse"
                         << ""
                         << "";
  QTest::newRow("UnparseAdvanced") << "UnparseAdvanced"
                                   << "unparseadvanced"
                                   << "Advanced Unparse"
                                   << "[, ][1]"
                                   << "2";
  QTest::newRow("Unparse") << "Unparse"
                           << "string"
                           << "Unparse"
                           << "Enter delimiter:"
                           << "";
  QTest::newRow("Unparse2") << "Unparse2"
                            << "string"
                            << ""
                            << "Enter Value:"
                            << "";
  QTest::newRow("Align") << "Align"
                         << "delimiter"
                         << "Align"
                         << "Enter Delimiter:"
                         << "";
  QTest::newRow("AlignAll") << "AlignAll"
                            << "string"
                            << "Align"
                            << "Enter Delimiter:"
                            << "";
  QTest::newRow("ExpandTemplate") << "ExpandTemplate"
                                  << "number"
                                  << "Expand Template"
                                  << "Enter the number of lines to increment after each iteration:"
                                  << "1";
}

// The queued cancel ends the command at its first question. That question's kind, title, text and
// preset are then compared with the row.
void TestParseCommands::promptSettings() {
  QFETCH(QString, id);
  QFETCH(QString, kind);
  QFETCH(QString, title);
  QFETCH(QString, text);
  QFETCH(QString, initial);
  TParseFixture f;
  f.Load({"a"});
  f.Questions.Cancel();
  f.Window.Execute(id);
  QCOMPARE(f.Questions.Asked().size(), 1);
  const TAskedQuestion asked = f.Questions.Last();
  QCOMPARE(asked.kind, kind);
  QCOMPARE(asked.title, title);
  QCOMPARE(asked.text, text);
  QCOMPARE(asked.initial, initial);
}

void TestParseCommands::repeatRules() {
  TParseFixture f;
  f.Load({"a,bb", "aaa,b"});
  f.Questions.Answer(Text(QStringLiteral(","), false));
  f.Window.Execute(QStringLiteral("AlignAll"));
  // Each line has one comma, so only the first column is padded, to the width of "aaa".
  QCOMPARE(f.Window.Lines(), (QStringList{"a  ,bb", "aaa,b"}));

  // Parse leaves Align All stored: Repeat asks the Align All prompt again, with its preset.
  f.Questions.Answer(ParseAnswer(QStringLiteral(","), false, daDiscard));
  f.Window.Execute(QStringLiteral("Parse"));
  // Parse splits at the commas and keeps the padding that Align All added to "a".
  QCOMPARE(f.Window.Lines(), (QStringList{"a  ", "bb", "aaa", "b"}));
  QCOMPARE(f.Window.LastAction(), QStringLiteral("AlignAll"));
  f.Questions.Cancel();
  // Repeat runs Align All again, since Parse did not replace it. The prompt's preset is empty, not
  // the "," given before.
  f.Window.RepeatLastAction();
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("string"));
  QCOMPARE(f.Questions.Last().title, QStringLiteral("Align"));
  QCOMPARE(f.Questions.Last().initial, QString());

  // Unparse Advanced stores itself and asks again on Repeat, with the design defaults.
  f.Questions.Answer(Entry({.delimiterPattern = {"[|][1]"}}));
  f.Window.Execute(QStringLiteral("UnparseAdvanced"));
  // A single "[|][1]" run joins all four lines with "|".
  QCOMPARE(f.Window.Lines(), QStringList{"a  |bb|aaa|b"});
  f.Questions.Cancel();
  f.Window.RepeatLastAction();
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("unparseadvanced"));
  // The re-asked prompt shows the default pattern "[, ][1]", not the "[|][1]" used last time, and
  // the cancel leaves the lines as they were.
  QCOMPARE(f.Questions.Last().text, QStringLiteral("[, ][1]"));
  QCOMPARE(f.Window.Lines(), QStringList{"a  |bb|aaa|b"});
}

// Each command is looked up by its button label, which may differ from its id (for example
// "UnParseX"). A tree item under the Action menu runs the same command.
void TestParseCommands::placesAndButtons() {
  TParseFixture f;
  const QList<std::pair<QString, QString>> controls{{"Parse", "Parse"},
                                                    {"Unparse", "UnParse"},
                                                    {"Unparse2", "Unparse 2"},
                                                    {"UnparseAdvanced", "UnParseX"},
                                                    {"PiggyBack", "PiggyBack"},
                                                    {"PiggyFront", "PiggyFront"},
                                                    {"Align", "Align"},
                                                    {"AlignAll", "Align All"},
                                                    {"ExpandTemplate", "Exp Template"}};
  for (const auto &[id, button] : controls) {
    const TCommand *row = f.Window.Commands().ByButton(button);
    // The failure message names the id that was not found or did not match.
    QVERIFY2(row != nullptr && row->id == id, qPrintable(id));
  }
  // A tree item runs the same command as the button.
  f.Load({"a", "b"});
  // The source ends in CR LF. Its two lines are prepended to the two unmarked document lines.
  f.clipboard = QStringLiteral("1\r\n2\r\n");
  f.Window.MenuAction(QStringLiteral("Action/Actions/Merging/PiggyFront"))->trigger();
  QCOMPARE(f.Window.Lines(), (QStringList{"1a", "2b"}));
  // A menu path whose last part is "]" must still resolve to an action.
  QVERIFY(f.Window.MenuAction(QStringLiteral("Action/Actions/Spacing/]")) != nullptr);
}

QTEST_MAIN(TestParseCommands)
#include "tst_parsecommands.moc"
