// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "mainwindow/documentfilesunit.h"
#include "windowfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Passed to every RunAndCheck call in command() alongside each row's stored flag, so all rows are
// checked against this one name.
const QString kStored = QStringLiteral("Sort");
// A null QVariant: queued as an answer, it cancels the dialog, and the rows named "cancelled"
// expect the lines unchanged and nothing recorded.
const QVariant kCancel;

// Wraps the answer struct in a QVariant so it can sit in a row's QVariantList of queued answers;
// the same holds for Replace and FixSymbols below.
QVariant Merge(TMergeType type, qint32 skip) {
  return QVariant::fromValue(TMergeAnswer{type, skip});
}
QVariant Replace(const QString &searchFor, const QString &replaceWith, bool matchCase) {
  return QVariant::fromValue(TReplaceAnswer{searchFor, replaceWith, matchCase});
}
QVariant FixSymbols(TSymbolTableType tableType, bool matchCase, bool wholeWord) {
  TFixSymbolsAnswer answer;
  answer.tableType = tableType;
  answer.matchCase = matchCase;
  answer.wholeWord = wholeWord;
  return QVariant::fromValue(answer);
}

/// A window whose clipboard is a plain string.
struct TClipboardWindow : TWindowFixture {
  QString clipboard;
  TClipboardWindow() {
    TWindowFiles::Of(Window).SetClipboard([this] { return clipboard; },
                                          [this](const QString &text) { clipboard = text; });
  }
};

/// A temporary current working folder holding the break dialog's two files.
class TWorkingFolder {
public:
  // A default argument is a null QByteArray and leaves that file out, while "" writes an empty
  // file; command() passes ("", "") so both files exist, and addBreaksReadsTheWorkingFolder passes
  // only templates so linebreaks.txt is missing.
  explicit TWorkingFolder(const QByteArray &aTemplates = {}, const QByteArray &aLineBreaks = {})
      : fPrevious(QDir::currentPath()) {
    Write(QStringLiteral("addbreakstemplates.txt"), aTemplates);
    Write(QStringLiteral("linebreaks.txt"), aLineBreaks);
    // The files are written before the folder becomes current, so a dialog opened afterwards
    // already finds them.
    QDir::setCurrent(fDir.path());
  }
  // fDir is destroyed after this body runs, so the previous folder is current again before the
  // temporary one is removed.
  ~TWorkingFolder() { QDir::setCurrent(fPrevious); }
  TWorkingFolder(const TWorkingFolder &) = delete;
  TWorkingFolder &operator=(const TWorkingFolder &) = delete;

private:
  /// A null content leaves the file out.
  void Write(const QString &aName, const QByteArray &aContent) {
    // QByteArray("") is not null, so only a defaulted argument skips the file.
    if (aContent.isNull())
      return;
    QFile file(fDir.filePath(aName));
    if (file.open(QIODevice::WriteOnly))
      file.write(aContent);
  }

  QTemporaryDir fDir;
  QString fPrevious;
};

} // namespace

class TestTextDialogCommands : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void command_data();
  void command();
  void rows_data();
  void rows();
  void mergeReadsTheEditorBuffer();
  void addBreaksReadsTheWorkingFolder();
  void repeatAsksAgain();
};

// Each row loads lines, marks some, seeds the clipboard with source and queues answers; expected,
// recorded, stored and messages go to RunAndCheck, and clipboard is the clipboard's text
// afterwards.
void TestTextDialogCommands::command_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QList<qint32>>("marks");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QVariantList>("answers");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<bool>("recorded");
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("clipboard");

  const QStringList none;
  // An empty marks list marks nothing; rows with a marked range pass line indices instead.
  const QList<qint32> all;
  const QStringList abcd{"a", "b", "c", "d"};
  // The clipboard "X\r\nY" gives two lines, and each goes after one line in turn: a, X, b, Y, then
  // c and d unchanged.
  QTest::newRow("merge alternating")
      << "Merge" << abcd << all << "X\r\nY" << QVariantList{Merge(mtAlternatingInsert, 0)}
      << QStringList{"a", "X", "b", "Y", "c", "d"} << true << true << none << "X\r\nY";
  QTest::newRow("merge iterative, skip 1")
      << "Merge" << abcd << all << "X" << QVariantList{Merge(mtIterativeInsert, 1)}
      << QStringList{"a", "b", "X", "c", "d"} << true << true << none << "X";
  // Marks {1, 2} cover b and c, so X lands after b, the first marked line, instead of after a.
  QTest::newRow("merge marked range")
      << "Merge" << abcd << QList<qint32>{1, 2} << "X"
      << QVariantList{Merge(mtAlternatingInsert, 0)} << QStringList{"a", "b", "X", "c", "d"} << true
      << true << none << "X";
  // Answering plain true accepts the dialog unchanged and yields the same lines as the alternating
  // row with skip 0, here from an LF-only source.
  QTest::newRow("merge OK at once")
      << "Merge" << abcd << all << "X\nY" << QVariantList{true}
      << QStringList{"a", "X", "b", "Y", "c", "d"} << true << true << none << "X\nY";
  // Cancelling changes and records nothing, yet stored stays true, so Merge is still kept as the
  // stored command.
  QTest::newRow("merge cancelled") << "Merge" << abcd << all << "X" << QVariantList{kCancel} << abcd
                                   << false << true << none << "X";

  const QStringList foo{"Foo foo", "x"};
  // Without match case both "Foo" and "foo" become "bar"; the next row keeps "Foo".
  QTest::newRow("replace") << "Replace" << foo << all << ""
                           << QVariantList{Replace("foo", "bar", false)}
                           << QStringList{"bar bar", "x"} << true << true << none << "";
  QTest::newRow("replace match case")
      << "Replace" << foo << all << "" << QVariantList{Replace("foo", "bar", true)}
      << QStringList{"Foo bar", "x"} << true << true << none << "";
  QTest::newRow("replace marked line") << "Replace" << QStringList{"ab", "ab"} << QList<qint32>{1}
                                       << "" << QVariantList{Replace("b", "", true)}
                                       << QStringList{"ab", "a"} << true << true << none << "";
  QTest::newRow("replace cancelled") << "Replace" << foo << all << "" << QVariantList{kCancel}
                                     << foo << false << true << none << "";

  const QStringList words{"ab abc", "AB"};
  // The table "ab=X" comes from the clipboard; as whole words, "abc" is left alone, and with case
  // ignored "AB" becomes "X".
  QTest::newRow("fix symbols, whole word")
      << "FixSymbols" << words << all << "ab=X" << QVariantList{true} << QStringList{"X abc", "X"}
      << true << true << none << "ab=X";
  // Part words with match case turn "abc" into "Xc" but leave "AB".
  QTest::newRow("fix symbols, part words, match case")
      << "FixSymbols" << words << all << "ab=X\r\n"
      << QVariantList{FixSymbols(sttKeyList, true, false)} << QStringList{"X Xc", "AB"} << true
      << true << none << "ab=X\r\n";
  // The XML table is refused with a message and no change, but stored stays true; only a cancel
  // below clears it.
  QTest::newRow("fix symbols XML refused, stored")
      << "FixSymbols" << words << all << "ab=X" << QVariantList{FixSymbols(sttXml, false, true)}
      << words << false << true << QStringList{"OpenXMl not provided."} << "ab=X";
  QTest::newRow("fix symbols cancelled, not stored")
      << "FixSymbols" << words << all << "ab=X" << QVariantList{kCancel} << words << false << false
      << none << "ab=X";

  const QVariant breaks = QVariant::fromValue(TBreakAnswer{"<", ">", "\n"});
  // Even a full answer leaves the lines untouched and neither recorded nor stored.
  QTest::newRow("add breaks applies nothing")
      << "AddBreaks" << abcd << all << "c" << QVariantList{breaks} << abcd << false << false << none
      << "c";
  QTest::newRow("add breaks cancelled")
      << "AddBreaks" << abcd << all << "c" << QVariantList{kCancel} << abcd << false << false
      << none << "c";

  // Make Chars answers are button and field steps in order: CR and LF build "\r\n" and &Copy puts
  // it on the clipboard; the lines never change.
  QTest::newRow("make chars copies") << "MakeChars" << abcd << all << "old"
                                     << QVariantList{QStringList{"CR", "LF", "&Copy", "&OK"}}
                                     << abcd << false << true << none << "\r\n";
  // &Paste takes "old" from the clipboard, the spin value 65 added with &Add appends "A", and
  // &Copy writes back "oldA".
  QTest::newRow("make chars pastes and adds")
      << "MakeChars" << abcd << all << "old"
      << QVariantList{QStringList{"&Paste", "spin=65", "&Add", "&Copy"}} << abcd << false << true
      << none << "oldA";
  // An empty spin value raises the integer message, and without &Copy the clipboard keeps "old".
  QTest::newRow("make chars without copy keeps the clipboard")
      << "MakeChars" << abcd << all << "old" << QVariantList{QStringList{"TAB", "spin=", "&Add"}}
      << abcd << false << true << QStringList{"'' is not a valid integer value"} << "old";
}

void TestTextDialogCommands::command() {
  QFETCH(QString, id);
  QFETCH(QStringList, lines);
  QFETCH(QList<qint32>, marks);
  QFETCH(QString, source);
  QFETCH(QVariantList, answers);
  QFETCH(QStringList, expected);
  QFETCH(bool, recorded);
  QFETCH(bool, stored);
  QFETCH(QStringList, messages);
  QFETCH(QString, clipboard);

  // Declared before the window, so it is destroyed after it and the break dialog's two empty files
  // stay current for the whole test.
  const TWorkingFolder folder("", "");
  TClipboardWindow f;
  f.clipboard = source;
  f.Load(lines);
  f.Mark(marks);
  // Taken before the run so that a command which records nothing and shows no message can be
  // proved to leave the modified flag alone.
  const bool modified = f.Window.Modified();
  f.RunAndCheck(id, answers, kStored, {expected, recorded, stored, messages});
  // Stops after a failed row check so later comparisons do not add noise.
  if (QTest::currentTestFailed())
    return;
  QCOMPARE(f.clipboard, clipboard);
  if (!recorded && messages.isEmpty())
    QCOMPARE(f.Window.Modified(), modified);
  // Every queued answer must have been consumed by the command.
  QCOMPARE(f.Questions.PendingAnswers(), 0);
}

// Each row pairs a command's button label with its menu path (empty for Make Chars, which is run
// by id), the question kind and the dialog title.
void TestTextDialogCommands::rows_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("title");
  QTest::newRow("Merge") << "Merge"
                         << "Merge"
                         << "Action/Actions/Merging/Merge"
                         << "merge"
                         << "Merge";
  QTest::newRow("Replace") << "Replace"
                           << "Replace"
                           << "Action/Actions/Merging/Replace"
                           << "replace"
                           << "Replace";
  QTest::newRow("FixSymbols") << "FixSymbols"
                              << "Fix Symbols"
                              << "Action/Actions/Transformations/Fix Symbols"
                              << "fixsymbols"
                              << "Fix Symbols";
  QTest::newRow("AddBreaks") << "AddBreaks"
                             << "Add Breaks"
                             << "Action/Actions/Format/Add Breaks"
                             << "addbreaks"
                             << "Add Breaks";
  QTest::newRow("MakeChars") << "MakeChars"
                             << "Make Chars"
                             << ""
                             << "makechars"
                             << "Make Chars";
}

void TestTextDialogCommands::rows() {
  QFETCH(QString, id);
  QFETCH(QString, button);
  QFETCH(QString, menu);
  QFETCH(QString, kind);
  QFETCH(QString, title);

  const TWorkingFolder folder("", "");
  TClipboardWindow f;
  f.Load({"a"});
  // The lookup goes by button label, and the row found must carry the id.
  const TCommand *row = f.Window.Commands().ByButton(button);
  QVERIFY(row != nullptr);
  QCOMPARE(row->id, id);
  if (!menu.isEmpty()) {
    QAction *item = f.Window.MenuAction(menu);
    QVERIFY2(item != nullptr, qPrintable(menu));
    // A cancel is queued before the trigger so the single question asked is answered without
    // changing anything.
    f.Questions.Cancel();
    item->trigger();
  } else {
    f.Questions.Cancel();
    f.Window.Execute(id);
  }
  QCOMPARE(f.Questions.Asked().size(), 1);
  QCOMPARE(f.Questions.Last().kind, kind);
  QCOMPARE(f.Questions.Last().title, title);
}

void TestTextDialogCommands::mergeReadsTheEditorBuffer() {
  TClipboardWindow f;
  f.clipboard = QStringLiteral("C");
  // With this flag set, Merge reads EditorSource instead of the clipboard "C", giving a, E1, b,
  // E2.
  TWindowFiles::Of(f.Window).SetObtainFromEditor(true);
  TWindowFiles::Of(f.Window).EditorSource() = QStringList{"E1", "E2"};
  f.Load({"a", "b"});
  f.Questions.Answer(Merge(mtAlternatingInsert, 0));
  f.Window.Execute(QStringLiteral("Merge"));
  QCOMPARE(f.Window.Lines(), (QStringList{"a", "E1", "b", "E2"}));
}

void TestTextDialogCommands::addBreaksReadsTheWorkingFolder() {
  const TWorkingFolder folder("Comma~,~;~<br>\r\nTab~a~b~c\r\n");
  TClipboardWindow f;
  f.Load({"a"});
  // Answered with "tab" in lower case; the lines still end unchanged.
  f.Questions.Answer(QStringLiteral("tab"));
  f.Window.Execute(QStringLiteral("AddBreaks"));

  // The line-break file is missing: its message, the templates still there.
  QCOMPARE(f.Questions.Asked().size(), 2);
  QCOMPARE(f.Questions.Asked().first().kind, QStringLiteral("message"));
  QVERIFY(f.Questions.Asked().first().text.contains(QStringLiteral("linebreaks.txt")));
  QCOMPARE(f.Questions.Last().text, QStringLiteral("Comma\nTab"));
  // No template is preselected, and the lines stay as loaded.
  QCOMPARE(f.Questions.Last().initial, QString());
  QCOMPARE(f.Window.Lines(), QStringList{"a"});
  QCOMPARE(f.Questions.PendingAnswers(), 0);
}

void TestTextDialogCommands::repeatAsksAgain() {
  TClipboardWindow f;
  f.Load({"aaa"});
  f.Questions.Answer(Replace("a", "b", true));
  f.Window.Execute(QStringLiteral("Replace"));
  QCOMPARE(f.Window.Lines(), QStringList{"bbb"});
  // Repeating asks the question again and uses the new answer, so "bbb" becomes "ccc" after
  // exactly two questions.
  f.Questions.Answer(Replace("b", "c", true));
  f.Window.RepeatLastAction();
  QCOMPARE(f.Window.Lines(), QStringList{"ccc"});
  QCOMPARE(f.Questions.Asked().size(), 2);

  // Add Breaks leaves the stored command alone; Make Chars takes its place.
  f.Questions.Cancel();
  f.Window.Execute(QStringLiteral("AddBreaks"));
  QCOMPARE(f.Window.LastAction(), QStringLiteral("Replace"));
  // Make Chars becomes the last action though it changes no line; its LF and &Copy leave "\n" on
  // the clipboard.
  f.Questions.Answer(QStringList{"LF", "&Copy"});
  f.Window.Execute(QStringLiteral("MakeChars"));
  QCOMPARE(f.Window.LastAction(), QStringLiteral("MakeChars"));
  QCOMPARE(f.clipboard, QStringLiteral("\n"));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTextDialogCommands)
#include "tst_textdialogcommands.moc"
