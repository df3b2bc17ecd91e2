// SPDX-License-Identifier: MIT
// Recorded window sessions replayed through strandmill-cli: each session opens a file, runs
// commands with scripted answers, copies the history as a command line, runs that command line
// with the built strandmill-cli and compares its output with the file the window saves, byte
// for byte. Every step of the command line is covered by at least one session.
#include "dialogs/frmdeletelinesunit.h"
#include "dialogs/frmtokenunit.h"
#include "mainwindow/commandline.h"
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/sortquestions.h"
#include "steptable.h"
#include "support/testfiles.h"
#include "windowfixture.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

/// One command of a session: the marks it runs on (none: the whole document) and its answers.
struct TAction {
  // The command id handed to the window's Execute, as the command table names it.
  QString id;
  QVariantList answers = {};
  QList<qint32> marks = {};
};

// A recorded session, run in order by sessionReplaysThroughTheCli; its name is also the name of
// its test data row.
struct TSession {
  const char *name;
  // Written byte for byte to the file the session opens, so its line breaks (CR LF in the first
  // session) reach both the window and strandmill-cli.
  QByteArray input;
  /// The clipboard's text when the session starts.
  QString clipboard;
  QList<TAction> actions;
  /// The steps the copied command line must hold.
  QStringList covers;
};

// The delimiter text is read as UTF-8; by default the answer asks for instance 1 and ignores case.
QVariant Delimiter(const char *value, qint32 instance = 1, bool matchCase = false) {
  return QVariant::fromValue(TDelimiterAnswer{QString::fromUtf8(value), instance, matchCase});
}

QVariant Token(TTokenAction action, const char *delimiter, qint32 number, bool matchCase = false) {
  return QVariant::fromValue(TTokenAnswer{action, QString::fromUtf8(delimiter), number, matchCase});
}

// The fourth field is the length of the inclusive range: start 2 and end 7 give 6, start 2 and end
// 2 give 1.
QVariant Substring(TSubstringTask task, qint32 start, qint32 end) {
  return QVariant::fromValue(TSubstringAnswer{task, start, end, end - start + 1});
}

// The designated initializer fills only the sort options, so the shuffle flag and the seed keep
// their defaults.
QVariant Sort(TSortKey key, const char *delimiter, qint32 field, bool descending, bool stable) {
  return QVariant::fromValue(
      TSortAnswer{.options = {key, QString::fromUtf8(delimiter), field, descending, stable}});
}

// Only the shuffle flag and the seed are set. The replay matches only if strandmill-cli's shuffle
// gives the same order as the window for this seed.
QVariant Shuffle(qint32 seed) {
  return QVariant::fromValue(TSortAnswer{.shuffle = true, .seed = seed});
}

// The entries go to the one list field that belongs to the method. Any other method, such as
// dlmRegEx in the sessions, takes only the first entry as its regular expression.
QVariant DeleteLines(TDeleteLinesMethod method, TDeleteLinesAction action, bool negate,
                     bool caseSensitive, const QStringList &entries) {
  TDeleteLinesAnswer answer{
      .method = method, .action = action, .negate = negate, .caseSensitive = caseSensitive};
  switch (method) {
  case dlmStartsWith:
    answer.startsWith = entries;
    break;
  case dlmEndsWith:
    answer.endsWith = entries;
    break;
  case dlmContains:
    answer.contains = entries;
    break;
  case dlmInterval:
    answer.intervals = entries;
    break;
  default:
    // QStringList::value(0) gives an empty string when entries is empty, so an empty list does not
    // index past the end.
    answer.regularExpression = entries.value(0);
  }
  return QVariant::fromValue(answer);
}

// Built once, on first call, as a function-local static. Each session lists the steps its command
// line must hold; everyCliStepHasASession checks that together they name every step in StepTable.
const QList<TSession> &Sessions() {
  static const QList<TSession> sessions{
      {"crop, CR LF",
       "  alpha, beta  \r\n\tgamma, delta\r\n\r\n  epsilon;zeta,eta  \r\nlast line\r\n",
       {},
       {{"Trim", {}, {0, 1}},
        {"RTrim"},
        {"LTrim", {}, {3}},
        {"LShave", {}, {1, 2}},
        {"RShave"},
        {"FixedLeftShave", {"2"}, {4}},
        {"FixedRightShave", {"1"}},
        {"DeleteEOL", {Delimiter(",")}, {0, 3}},
        {"DeleteFOL", {Delimiter("A", 1, true)}},
        {"Prefix", {"> '$x'"}, {1, 2}},
        {"Suffix", {"-"}},
        {"Compact"},
        {"Delete", {}, {0}}},
       {"trim", "rtrim", "ltrim", "lshave", "rshave", "delete-eol", "delete-fol", "prefix",
        "suffix", "compact", "delete"}},
      {"spacing and layout",
       "a  b   c\n\tx\ty\n    z  w\nlast\n",
       {},
       {{"SingleSpace", {}, {0}},
        {"DoubleSpace"},
        {"HalfSpace", {}, {0, 1}},
        {"NoSpace", {}, {2}},
        {"DoubleTab"},
        {"HalfTab", {}, {1}},
        {"Indent"},
        {"Undent", {}, {0}},
        {"FixedTab", {"3"}, {3}},
        {"Inflate", {"1", "2"}},
        {"InflatePattern", {QStringList{"[1][2]", "[2][1]"}}},
        {"Justify", {QVariant::fromValue(TJustifyAnswer{jtRight, u'*'})}, {0, 4}},
        {"Ruler", {}, {2}}},
       {"single-char", "double-char", "half-char", "no-char", "double-tab", "half-tab", "indent",
        "undent", "fixed-tab", "inflate", "inflate-pattern", "justify", "ruler"}},
      {"case and order",
       "pear tree\nApple Pie\npear tree\nfig\nApple pie\nkiwi\nfig\n",
       {},
       {{"UpperCase", {}, {0, 1}},
        {"LowerCase", {}, {1}},
        {"ToggleCase"},
        {"MixedCase", {}, {3, 5}},
        {"Duplicate", {"2"}, {5}},
        {"KeepAllMultiples", {}, {3, 7}},
        {"Sort"},
        {"Reverse", {}, {0, 3}},
        {"Swap"},
        {"Rotate", {Delimiter(" ")}},
        {"KeepMultiples", {}, {0, 4}},
        {"KeepUnique", {}, {2, 5}},
        {"NoDupes"}},
       {"upper-case", "lower-case", "toggle-case", "mixed-case", "duplicate", "keep-multiples",
        "sort", "reverse", "swap", "rotate", "keep-unique", "no-dupes", "keep-all-multiples"}},
      {"parse and align",
       "a=1, b=22; c=333\nname=x, value=yy\nk=v\n",
       {},
       {{"Parse", {QVariant::fromValue(TParseAnswer{", ", false, daKeepTop})}},
        {"Unparse", {"; "}, {0, 2}},
        {"Unparse2", {QVariant::fromValue(TStringAnswer{" | ", false})}},
        {"Align", {Delimiter("=")}},
        {"AlignAll", {QVariant::fromValue(TStringAnswer{"|", false})}},
        {"UnparseAdvanced",
         {QVariant::fromValue(TUnparseAdvancedEntry{.useBlockUnparse = false,
                                                    .delimiterPattern = {"[, ][1]", "[; ][2]"},
                                                    .prefix = "<",
                                                    .suffix = ">"})}}},
       {"parse", "unparse", "unparse2", "align", "align-all", "unparse-ex"}},
      {"the secondary text",
       "<:#0> is <:#1>\nx\ny\nab cd, ef\n",
       "one\ntwo\nthree\nab=AB\n",
       {{"ExpandTemplate", {"2"}, {0}},
        {"Merge", {QVariant::fromValue(TMergeAnswer{mtAlternatingInsert, 1})}, {2, 3}},
        {"PiggyBack"},
        {"PiggyFront", {}, {1}},
        {"Token", {Token(taInsert, ",", 1)}},
        {"SubString", {Substring(sstPaste, 2, 3)}},
        {"FixSymbols", {QVariant::fromValue(TFixSymbolsAnswer{})}}},
       {"expand-template", "merge", "piggyback", "piggyfront", "insert-token", "substring",
        "batch-replace"}},
      {"tokens: copied tokens inserted again",
       "a,b,c\nd,e,f\ng,h,i\n",
       {},
       {{"Token", {Token(taCopy, ",", 1)}},
        {"Token", {Token(taInsert, ",", 0)}, {1, 2}},
        {"Token", {Token(taCut, ",", 2)}},
        {"Token", {Token(taIsolate, ",", 1)}, {0}},
        {"Token", {Token(taDelete, ",", 0)}, {2}}},
       {"copy-token", "insert-token", "cut-token", "isolate-token", "delete-token"}},
      {"substring and replace",
       "abcdefgh\nAbcAbc\nshort\nxyz\n",
       {},
       {{"SubString", {Substring(sstIsolate, 2, 7)}, {0}},
        {"SubString", {Substring(sstCut, 1, 2)}, {1}},
        {"SubString", {Substring(sstCutToEnd, 2, 2)}, {3}},
        {"Replace", {QVariant::fromValue(TReplaceAnswer{"c", "[c]", false})}},
        {"Replace", {QVariant::fromValue(TReplaceAnswer{"A", "-", true})}, {1}}},
       {"substring", "replace"}},
      {"deleting lines and numbering",
       "10\nkeep me\nDrop this\n# note\n20\nthe end\n \nlast x\n",
       {},
       {{"DeleteLines", {DeleteLines(dlmStartsWith, dlaRemove, false, false, {"drop", "#"})}},
        {"DeleteLines", {DeleteLines(dlmEndsWith, dlaClear, false, true, {"x"})}},
        {"DeleteLines", {DeleteLines(dlmContains, dlaRemove, true, true, {"e", "1"})}, {1, 4}},
        {"DeleteLines", {DeleteLines(dlmInterval, dlaClear, false, true, {"3"})}},
        {"DeleteLines", {DeleteLines(dlmRegEx, dlaRemove, false, true, {"^\\s*$"})}},
        {"Number",
         {QVariant::fromValue(
             TNumberLinesAnswer{5, 3, true, 4, nlRight, nrHexadecimal, "[", "] "})},
         {0, 1}}},
       {"delete-lines-by-match", "delete-lines-by-interval", "delete-lines-by-regex", "number"}},
      {"sort options and shuffle",
       "file10,3.5\nfile2,-1\nFile1,20\nfile2,x\nfile10b,3.50\nfile1,20\nfile9,7\n",
       {},
       {{"SortOptions", {Sort(TSortKey::Natural, "", 0, false, false)}},
        {"SortOptions", {Sort(TSortKey::Numeric, ",", 1, true, true)}},
        {"SortOptions", {Sort(TSortKey::Locale, ",", 0, true, false)}, {1, 4}},
        {"SortOptions", {Shuffle(20261213)}, {0, 4}},
        {"SortOptions", {Sort(TSortKey::Natural, "", 0, false, true)}, {2, 5}},
        {"SortOptions", {Sort(TSortKey::Locale, "", 0, false, false)}, {1, 6}}},
       {"sort", "shuffle"}},
  };
  return sessions;
}

/// The words of a shell command line that needs no more than the quoting ShellQuote writes.
QStringList ShellWords(const QString &aLine) {
  QStringList words;
  QString word;
  bool inWord = false;
  // Walks the line one character at a time. A word ends only at a space, and a word that holds
  // only quotes still counts.
  for (qsizetype i = 0; i < aLine.size(); ++i) {
    const QChar c = aLine.at(i);
    // Quoted text joins the current word without its quotes, so 'a b' gives the single word a b.
    // Setting inWord makes '' give an empty word rather than nothing.
    if (c == u'\'') {
      const qsizetype end = aLine.indexOf(u'\'', i + 1);
      word += aLine.mid(i + 1, end - i - 1);
      i = end;
      inWord = true;
    } else if (c == u'\\') {
      word += aLine.at(++i);
      inWord = true;
    } else if (c == u' ') {
      // The inWord flag is false after the first space, so a run of spaces adds no empty words.
      if (inWord)
        words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no space after it and is added here.
  if (inWord)
    words << word;
  return words;
}

} // namespace

class TestReplay : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void sessionReplaysThroughTheCli_data();
  void sessionReplaysThroughTheCli();
  void everyCliStepHasASession();
  void copyStopsBeforeCommandsWithoutStep();
  void copyStopsWhenTheSecondaryTextChanged();
  void quotingSurvivesTheShell();
};

// One row per session, named after the session and carrying its index into Sessions().
void TestReplay::sessionReplaysThroughTheCli_data() {
  QTest::addColumn<qsizetype>("index");
  for (qsizetype i = 0; i < Sessions().size(); ++i)
    QTest::newRow(Sessions().at(i).name) << i;
}

void TestReplay::sessionReplaysThroughTheCli() {
  QFETCH(qsizetype, index);
  const TSession &session = Sessions().at(index);
  QTemporaryDir dir;
  // The space and the apostrophe in the name make the shell quoting of the input path take part in
  // every run.
  const QString input = dir.filePath(QStringLiteral("in put's.txt"));
  WriteBytes(input, session.input);

  TWindowFixture f;
  QString clipboard = session.clipboard;
  // Clipboard reads and writes go to the local string through these lambdas, captured by
  // reference. That includes the text CopyCommandLine writes.
  TWindowFiles::Of(f.Window).SetClipboard([&] { return clipboard; },
                                          [&](const QString &text) { clipboard = text; });
  // An answer queued before Open is taken as the file name to open.
  f.Questions.Answer(input);
  f.Window.Execute(QStringLiteral("Open"));
  QStringList steps;
  // After every command, the command line of the whole session so far gives the document.
  for (const TAction &action : session.actions) {
    // Clears the previous action's marks, so an action with no marks runs on the whole document.
    f.Window.UnmarkAllLines();
    f.Mark(action.marks);
    for (const QVariant &answer : action.answers)
      f.Questions.Answer(answer);
    f.Window.Execute(action.id);
    // No message and no answer left over: each scripted answer met exactly one question.
    QVERIFY2(f.Questions.Messages().isEmpty(), qPrintable(action.id));
    QCOMPARE(f.Questions.PendingAnswers(), 0);

    // CopyCommandLine overwrites the clipboard. The session's text is kept here and put back after
    // the copy, so later readers such as Merge or PiggyBack see it.
    const QString workedAt = clipboard;
    // Sessions that read the clipboard save its text for the command line.
    if (CommandLine::Plan(f.Current().UndoStack()).firstSourceReader >= 0)
      f.Questions.Answer(dir.filePath(QStringLiteral("source.txt")));
    f.Window.Execute(QStringLiteral("CopyCommandLine"));
    QCOMPARE(f.Questions.Messages(), QStringList());
    QCOMPARE(f.Questions.PendingAnswers(), 0);
    const QString commandLine = std::exchange(clipboard, workedAt);
    const QStringList words = ShellWords(commandLine);
    // The number of '+' separators equals the number of steps before this action, so each action
    // has added exactly one step.
    QCOMPARE(words.count(QStringLiteral("+")), steps.size());
    // The last step follows the last '+', or the global options ("-i FILE -s FILE").
    qsizetype last = words.lastIndexOf(QStringLiteral("+")) + 1;
    while (last == 0 || words.at(last).startsWith(u'-'))
      last += last == 0 ? 1 : 2;
    steps << words.at(last);
    QVERIFY(commandLine.startsWith(QStringLiteral("strandmill-cli ")));

    QProcess cli;
    // The line runs through /bin/sh -c so the shell parses its quoting. Only the program name is
    // swapped for the quoted path of the built CLI; the rest, which starts with a space, is kept.
    cli.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), CommandLine::ShellQuote(QStringLiteral(STRANDMILL_CLI_PATH)) +
                                         commandLine.mid(QStringLiteral("strandmill-cli").size())});
    QVERIFY(cli.waitForFinished(60000));
    // A nonzero exit fails the test and shows the CLI's standard error.
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    const TFrameFile file = f.Current().File();
    // The expected bytes are the window's lines, encoded with the current frame's file encoding
    // and line break, so the CLI must keep both.
    QVERIFY2(cli.readAllStandardOutput() ==
                 EncodeDocument(f.Window.Lines(), file.encoding, file.lineBreak),
             qPrintable(action.id + u' ' + commandLine));
  }
  // Checked after all actions, against the step names taken from every copied command line.
  for (const QString &step : session.covers)
    QVERIFY2(steps.contains(step), qPrintable(step));

  // The file the window saves holds the same bytes as the last run wrote.
  const QString saved = dir.filePath(QStringLiteral("window.txt"));
  // SaveAs uses the same encoding as the last comparison, so the saved file must equal the last
  // CLI output.
  f.Questions.Answer(saved);
  f.Window.Execute(QStringLiteral("SaveAs"));
  QCOMPARE(f.Questions.Messages(), QStringList());
  const TFrameFile file = f.Current().File();
  QCOMPARE(ReadBytes(saved), EncodeDocument(f.Window.Lines(), file.encoding, file.lineBreak));
}

// Joins the covers of all sessions. Each step name in StepTable must be among them;
// sessionReplaysThroughTheCli checks that the covers really appear.
void TestReplay::everyCliStepHasASession() {
  QSet<QString> covered;
  for (const TSession &session : Sessions()) {
    for (const QString &step : session.covers)
      covered.insert(step);
  }
  for (const TStepDef &step : StepTable())
    QVERIFY2(covered.contains(QString::fromStdString(step.name)),
             qPrintable(QStringLiteral("no recorded session replays the step ") +
                        QString::fromStdString(step.name)));
}

// Sort has a CLI step, but Paste, Cut and Edit do not. The copy stops at the first of them, so
// Trim after Paste is left out. The message lists every such command, in history order.
void TestReplay::copyStopsBeforeCommandsWithoutStep() {
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("in.txt"));
  WriteBytes(input, "b\na\n");
  TWindowFixture f;
  QString clipboard = QStringLiteral("pasted\n");
  TWindowFiles::Of(f.Window).SetClipboard([&] { return clipboard; },
                                          [&](const QString &text) { clipboard = text; });
  f.Questions.Answer(input);
  f.Window.Execute(QStringLiteral("Open"));
  f.Window.Execute(QStringLiteral("Sort"));
  f.Window.Execute(QStringLiteral("Paste"));
  f.Window.Execute(QStringLiteral("Trim"));
  f.Mark({0});
  f.Window.Execute(QStringLiteral("Cut"));
  // This answer is the text the Edit command puts in place of the document.
  f.Questions.Answer(QStringLiteral("edited\n"));
  f.Window.Execute(QStringLiteral("Edit"));

  f.Window.Execute(QStringLiteral("CopyCommandLine"));
  QCOMPARE(clipboard, QStringLiteral("strandmill-cli -i %1 sort").arg(input));
  QCOMPARE(f.Questions.Messages(),
           QStringList{QStringLiteral(
               "The command line stops before \"Edit > Paste\": these commands have no "
               "strandmill-cli step (tab, clipboard and editor commands, Edit): Edit > Paste, "
               "Edit > Cut, Action > Actions > Manage Lines > Edit.")});

  // After Undo back past Paste, everything up to the current frame is copied.
  f.Questions.Clear();
  // Four Undos step back over Edit, Cut, Trim and Paste to the frame after Sort. With no stepless
  // command up to the current frame, the copy shows no message.
  for (int i = 0; i < 4; ++i)
    f.Window.Execute(QStringLiteral("Undo"));
  f.Window.Execute(QStringLiteral("CopyCommandLine"));
  QCOMPARE(clipboard, QStringLiteral("strandmill-cli -i %1 sort").arg(input));
  QCOMPARE(f.Questions.Messages(), QStringList());

  // A document never read from a file gives nothing to copy.
  f.Window.Execute(QStringLiteral("NewTab"));
  f.Window.Execute(QStringLiteral("Trim"));
  f.Window.Execute(QStringLiteral("CopyCommandLine"));
  QCOMPARE(clipboard, QStringLiteral("strandmill-cli -i %1 sort").arg(input));
  QCOMPARE(f.Questions.Messages().size(), 1);
  QVERIFY(f.Questions.Messages().first().contains(QStringLiteral("no document opened or saved")));
}

// PiggyBack reads "one" and PiggyFront reads "two", so the two readers saw different secondary
// texts.
void TestReplay::copyStopsWhenTheSecondaryTextChanged() {
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("in.txt"));
  WriteBytes(input, "a\nb\n");
  TWindowFixture f;
  QString clipboard = QStringLiteral("one\n");
  TWindowFiles::Of(f.Window).SetClipboard([&] { return clipboard; },
                                          [&](const QString &text) { clipboard = text; });
  f.Questions.Answer(input);
  f.Window.Execute(QStringLiteral("Open"));
  f.Window.Execute(QStringLiteral("PiggyBack"));
  clipboard = QStringLiteral("two\n");
  f.Window.Execute(QStringLiteral("PiggyFront"));

  // The user declines to save the secondary text: the copy stops before the first reader.
  f.Questions.Cancel();
  f.Window.Execute(QStringLiteral("CopyCommandLine"));
  QCOMPARE(clipboard, QStringLiteral("two\n"));
  QCOMPARE(
      f.Questions.Messages(),
      QStringList{QStringLiteral("The command line stops before \"Action > Actions > Merging > "
                                 "PiggyBack\": it reads the secondary text, which was not "
                                 "saved to a file. Nothing was copied.")});

  f.Questions.Clear();
  // Given a file, the copy saves the text PiggyBack read ("one\n"), not the current clipboard. It
  // adds -s and stops before PiggyFront.
  const QString source = dir.filePath(QStringLiteral("source.txt"));
  f.Questions.Answer(source);
  f.Window.Execute(QStringLiteral("CopyCommandLine"));
  QCOMPARE(ReadBytes(source), QByteArray("one\n"));
  QCOMPARE(clipboard, QStringLiteral("strandmill-cli -i %1 -s %2 piggyback").arg(input, source));
  QCOMPARE(
      f.Questions.Messages(),
      QStringList{QStringLiteral("The command line stops before \"Action > Actions > Merging > "
                                 "PiggyFront\": it read another secondary text than the "
                                 "steps before it leave.")});
}

// The words carry a quote, a space, $, a backslash, double quotes, a tab, a newline, glob and
// tilde characters, and an empty word.
void TestReplay::quotingSurvivesTheShell() {
  const QStringList words{
      "plain-word_1.txt", "",  "it's", "a b", "$HOME", "\\", "\"q\"", "tab\there",
      "line\nbreak",      "*", "~"};
  QStringList quoted;
  for (const QString &word : words)
    quoted << CommandLine::ShellQuote(word);
  QProcess shell;
  // printf '%s\0' prints each argument followed by a NUL byte. Splitting on NUL leaves one empty
  // piece at the end, which removeLast drops. Each word, including the empty one, must come back
  // as a separate, unchanged argument.
  shell.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + quoted.join(u' ')});
  QVERIFY(shell.waitForFinished(10000));
  QStringList back = QString::fromUtf8(shell.readAllStandardOutput()).split(QChar(0));
  back.removeLast();
  QCOMPARE(back, words);
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
