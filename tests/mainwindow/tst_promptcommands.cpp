// SPDX-License-Identifier: MIT
#include "windowfixture.h"

#include <QtTest>

namespace {

// The command id passed to RunAndCheck together with each row's stored flag.
const QString kStored = QStringLiteral("Sort");

QVariant Delimiter(const QString &value, qint32 instance, bool matchCase) {
  return QVariant::fromValue(TDelimiterAnswer{value, instance, matchCase});
}

// A null QVariant that cancels the prompt it answers.
const QVariant kCancel;

} // namespace

class TestPromptCommands : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void promptCommand_data();
  void promptCommand();
  void promptSettings_data();
  void promptSettings();
  void repeatAsksAgainWithDefaults();
};

void TestPromptCommands::promptCommand_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QList<qint32>>("marks");
  QTest::addColumn<QVariantList>("answers");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<bool>("recorded");
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QStringList>("messages");

  const QStringList abcd{"abcd", "xyz"};
  const QStringList none;
  // The shave count is given as text. Two characters come off the front of each line, so "xyz"
  // becomes "z".
  QTest::newRow("fixed left shave")
      << "FixedLeftShave" << abcd << QList<qint32>() << QVariantList{"2"} << QStringList{"cd", "z"}
      << true << true << none;
  // Three characters come off the end: "abcd" becomes "a", and "xyz" becomes empty.
  QTest::newRow("fixed right shave")
      << "FixedRightShave" << abcd << QList<qint32>() << QVariantList{"3"} << QStringList{"a", ""}
      << true << true << none;
  // Text that is not a plain count, an empty answer, a negative count and a cancel all leave the
  // lines unchanged, with no frame recorded and nothing stored.
  for (const QVariant &bad : {QVariant("3a"), QVariant(""), QVariant("-1"), kCancel}) {
    QTest::addRow("fixed right shave '%s'", qPrintable(bad.toString()))
        << "FixedRightShave" << abcd << QList<qint32>() << QVariantList{bad} << abcd << false
        << false << none;
  }
  // A count beyond 32 bits is reported as not a valid integer, and unlike the inputs above, the
  // command is still stored.
  QTest::newRow("fixed shave beyond 32 bits")
      << "FixedLeftShave" << abcd << QList<qint32>() << QVariantList{"99999999999"} << abcd << false
      << true << QStringList{"'99999999999' is not a valid integer value"};

  const QStringList eq{"a=b=c", "x"};
  // Everything from the second "=" to the end of the line is deleted: "a=b=c" becomes "a=b". "x"
  // has no "=" and stays.
  QTest::newRow("delete to EOL") << "DeleteEOL" << eq << QList<qint32>()
                                 << QVariantList{Delimiter("=", 2, false)}
                                 << QStringList{"a=b", "x"} << true << true << none;
  // Everything up to and including the second "=" is deleted, leaving "c".
  QTest::newRow("delete to FOL") << "DeleteFOL" << eq << QList<qint32>()
                                 << QVariantList{Delimiter("=", 2, false)} << QStringList{"c", "x"}
                                 << true << true << none;
  // With match case on, only the capital "X" counts, so "axb" is left whole.
  QTest::newRow("delete to EOL match case")
      << "DeleteEOL" << QStringList{"axb", "aXb"} << QList<qint32>()
      << QVariantList{Delimiter("X", 1, true)} << QStringList{"axb", "a"} << true << true << none;
  // A cancel leaves the text as it was, records no frame, but still stores the command.
  QTest::newRow("delete to FOL cancelled") << "DeleteFOL" << eq << QList<qint32>()
                                           << QVariantList{kCancel} << eq << false << true << none;

  const QStringList abc{"a", "b", "c"};
  QTest::newRow("prefix marked line") << "Prefix" << abc << QList<qint32>{1} << QVariantList{"> "}
                                      << QStringList{"a", "> b", "c"} << true << true << none;
  QTest::newRow("prefix cancelled records a frame")
      << "Prefix" << abc << QList<qint32>() << QVariantList{kCancel} << abc << true << true << none;
  // Marks 0 and 1 bound the range, so "c" gets no suffix.
  QTest::newRow("suffix") << "Suffix" << abc << QList<qint32>{0, 1} << QVariantList{";"}
                          << QStringList{"a;", "b;", "c"} << true << true << none;
  QTest::newRow("suffix cancelled records a frame")
      << "Suffix" << abc << QList<qint32>() << QVariantList{kCancel} << abc << true << true << none;

  const QStringList indented{"      x", "", "  "};
  // Lines with text get their leading blanks set to 4, so "      x" becomes "    x". The
  // blank-only lines get 4 blanks added: "" becomes four blanks and "  " becomes six.
  QTest::newRow("fixed tab") << "FixedTab" << indented << QList<qint32>() << QVariantList{4}
                             << QStringList{"    x", "    ", "      "} << true << true << none;
  // -1 is below the accepted range of 0 to 2100000000 and is refused with a message.
  QTest::newRow("fixed tab refuses -1")
      << "FixedTab" << indented << QList<qint32>() << QVariantList{-1} << indented << false << true
      << QStringList{"Value must be between 0 and 2100000000"};

  // The first answer is how many blank lines to insert and the second how many lines to skip
  // between insertions: one blank after each line.
  QTest::newRow("inflate") << "Inflate" << abc << QList<qint32>() << QVariantList{1, 1}
                           << QStringList{"a", "", "b", "", "c", ""} << true << true << none;
  // Two blanks go after every two lines, and the last, partial group "c" also gets its two blanks.
  QTest::newRow("inflate skip 2") << "Inflate" << abc << QList<qint32>() << QVariantList{2, 2}
                                  << QStringList{"a", "b", "", "", "c", "", ""} << true << true
                                  << none;
  // A skip far larger than the document still inserts one blank, after the last line.
  QTest::newRow("inflate largest skip")
      << "Inflate" << abc << QList<qint32>() << QVariantList{1, 2100000000}
      << QStringList{"a", "b", "c", ""} << true << true << none;
  QTest::newRow("inflate first cancelled") << "Inflate" << abc << QList<qint32>()
                                           << QVariantList{kCancel} << abc << false << true << none;
  // A skip of 0 is below the accepted range of 1 to 2100000000, so the second prompt's answer is
  // refused.
  QTest::newRow("inflate refuses skip 0")
      << "Inflate" << abc << QList<qint32>() << QVariantList{1, 0} << abc << false << true
      << QStringList{"Value must be between 1 and 2100000000"};

  const QStringList five{"a", "b", "c", "d", "e"};
  // The pairs cycle: [1][0] passes "a", [2][1] passes "b" and "c" then adds a blank, [1][0] passes
  // "d", and [2][1] passes "e" then adds a blank.
  QTest::newRow("inflate pattern")
      << "InflatePattern" << five << QList<qint32>()
      << QVariantList{QStringList{"[1][0]", "[2][1]"}}
      << QStringList{"a", "b", "c", "", "d", "e", ""} << true << true << none;
  // A plain string answer is accepted in place of a list and acts like a one-line pattern.
  QTest::newRow("inflate pattern as preset")
      << "InflatePattern" << QStringList{"a", "b"} << QList<qint32>() << QVariantList{"[1][1]"}
      << QStringList{"a", "", "b", ""} << true << true << none;
  // A pair whose insert count is not a number gives "Parse error." and leaves the lines unchanged.
  QTest::newRow("inflate pattern parse error")
      << "InflatePattern" << five << QList<qint32>() << QVariantList{QStringList{"[2][x]"}} << five
      << false << true << QStringList{"Parse error."};
  // A line with only one bracket pair is also a parse error, even though the line before it is
  // valid.
  QTest::newRow("inflate pattern second pair missing")
      << "InflatePattern" << five << QList<qint32>() << QVariantList{QStringList{"[1][1]", "[1]"}}
      << five << false << true << QStringList{"Parse error."};
  QTest::newRow("inflate pattern cancelled")
      << "InflatePattern" << five << QList<qint32>() << QVariantList{kCancel} << five << false
      << true << none;

  // The text after the second "=" moves to the front: "a=b=c" becomes "c=a=b". A line with fewer
  // than two "=" is unchanged, and Rotate is not stored.
  QTest::newRow("rotate") << "Rotate" << QStringList{"key=value", "a=b=c", "none"}
                          << QList<qint32>() << QVariantList{Delimiter("=", 2, false)}
                          << QStringList{"key=value", "c=a=b", "none"} << true << false << none;
  QTest::newRow("rotate cancelled") << "Rotate" << abc << QList<qint32>() << QVariantList{kCancel}
                                    << abc << false << false << none;
  // Each line in the marked range 1 to 3 appears twice, while "a" and "e" are untouched. Duplicate
  // is not stored.
  QTest::newRow("duplicate marked range")
      << "Duplicate" << five << QList<qint32>{1, 3} << QVariantList{2}
      << QStringList{"a", "b", "b", "c", "c", "d", "d", "e"} << true << false << none;
  // A copy count of 0 is below the accepted range of 1 to 1000000000 and is refused.
  QTest::newRow("duplicate refuses 0")
      << "Duplicate" << five << QList<qint32>() << QVariantList{0} << five << false << false
      << QStringList{"Value must be between 1 and 1000000000"};
}

void TestPromptCommands::promptCommand() {
  QFETCH(QString, id);
  QFETCH(QStringList, lines);
  QFETCH(QList<qint32>, marks);
  QFETCH(QVariantList, answers);
  QFETCH(QStringList, expected);
  QFETCH(bool, recorded);
  QFETCH(bool, stored);
  QFETCH(QStringList, messages);

  TWindowFixture f;
  f.Load(lines);
  f.Mark(marks);
  f.RunAndCheck(id, answers, kStored, {expected, recorded, stored, messages});
  // The helper's failures return only from the helper, so the test stops here before checking the
  // answer queue.
  if (QTest::currentTestFailed())
    return;
  // Every queued answer must have been consumed by a question.
  QCOMPARE(f.Questions.PendingAnswers(), 0);
}

// The answers column lets a row get past earlier questions to reach a later one; the last question
// asked is the one compared.
void TestPromptCommands::promptSettings_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QVariantList>("answers");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("initial");
  const QVariantList cancel{kCancel};
  QTest::newRow("FixedLeftShave") << "FixedLeftShave" << cancel << "input"
                                  << "Strandmill"
                                  << "How many bytes to lshave?"
                                  << "";
  QTest::newRow("FixedRightShave") << "FixedRightShave" << cancel << "input"
                                   << "Strandmill"
                                   << "How many bytes to rshave?"
                                   << "";
  QTest::newRow("Prefix") << "Prefix" << cancel << "input"
                          << "Strandmill"
                          << "Prefix: "
                          << "";
  QTest::newRow("Suffix") << "Suffix" << cancel << "input"
                          << "Strandmill"
                          << "Suffix: "
                          << "";
  QTest::newRow("DeleteEOL") << "DeleteEOL" << cancel << "delimiter"
                             << "Strandmill"
                             << "Enter delimiter:"
                             << "";
  QTest::newRow("DeleteFOL") << "DeleteFOL" << cancel << "delimiter"
                             << "Strandmill"
                             << "Enter delimiter:"
                             << "";
  QTest::newRow("Rotate") << "Rotate" << cancel << "delimiter"
                          << "Rotate"
                          << "Enter delimiter:"
                          << "";
  QTest::newRow("FixedTab") << "FixedTab" << cancel << "number"
                            << "Fixed Tab"
                            << "Enter the number of spaces to indent:"
                            << "0";
  QTest::newRow("Inflate first") << "Inflate" << cancel << "number"
                                 << "Inflate"
                                 << "Enter the number of lines to insert:"
                                 << "1";
  // Answering 1 to the first question reaches the skip question, which is then cancelled.
  QTest::newRow("Inflate second") << "Inflate" << QVariantList{1, kCancel} << "number"
                                  << "Inflate"
                                  << "Enter the number of lines to skip:"
                                  << "1";
  // Duplicate presets 0 within the bounds 1 to 1000000000: the prompt shows 1.
  QTest::newRow("Duplicate") << "Duplicate" << cancel << "number"
                             << "Strandmill"
                             << "Enter the number of copies you want (inclusive): "
                             << "1";
  // The list prompt's preset is the one line "[1][1]" followed by CR LF.
  QTest::newRow("InflatePattern")
      << "InflatePattern" << cancel << "list"
      << "Inflate pattern"
      << "Enter the pattern to inflate.  The format of each line is \"[x][y]\", where x is the "
         "number of lines to skip, and y is the number of lines to insert.  Skipping will occur "
         "first."
      << "[1][1]\r\n";
}

void TestPromptCommands::promptSettings() {
  QFETCH(QString, id);
  QFETCH(QVariantList, answers);
  QFETCH(QString, kind);
  QFETCH(QString, title);
  QFETCH(QString, text);
  QFETCH(QString, initial);
  TWindowFixture f;
  f.Load({"a"});
  for (const QVariant &answer : answers)
    f.Questions.Answer(answer);
  f.Window.Execute(id);
  // Each queued answer is consumed by exactly one question, so the number asked must equal the
  // number of answers.
  QCOMPARE(f.Questions.Asked().size(), answers.size());
  const TAskedQuestion asked = f.Questions.Last();
  QCOMPARE(asked.kind, kind);
  QCOMPARE(asked.title, title);
  QCOMPARE(asked.text, text);
  QCOMPARE(asked.initial, initial);
}

void TestPromptCommands::repeatAsksAgainWithDefaults() {
  TWindowFixture f;
  f.Load({"x"});
  f.Questions.Answer(3);
  f.Window.Execute(QStringLiteral("FixedTab"));
  // Three blanks replace the missing indentation of "x".
  QCOMPARE(f.Window.Lines(), QStringList{"   x"});
  f.Questions.Answer(1);
  // Repeat asks again rather than reusing 3, and the queued 1 reduces the indent to one blank.
  f.Window.RepeatLastAction();
  QCOMPARE(f.Window.Lines(), QStringList{" x"});
  QCOMPARE(f.Questions.Asked().size(), 2);
  QCOMPARE(f.Questions.Last().initial, QStringLiteral("0")); // the preset, not the last answer

  // Rotate and Duplicate leave the stored command alone: Repeat runs Fixed Tab again.
  f.Questions.Answer(Delimiter(QStringLiteral("="), 1, false));
  // " x" has no "=", so Rotate leaves it alone. Repeat then asks the Fixed Tab prompt, and the
  // answer 2 gives "  x".
  f.Window.Execute(QStringLiteral("Rotate"));
  f.Questions.Answer(2);
  f.Window.RepeatLastAction();
  QCOMPARE(f.Questions.Last().title, QStringLiteral("Fixed Tab"));
  QCOMPARE(f.Window.Lines(), QStringList{"  x"});
}

QTEST_MAIN(TestPromptCommands)
#include "tst_promptcommands.moc"
