// SPDX-License-Identifier: MIT
// Delete Lines, Token, SubString, Number and Justify through scripted dialog answers.
#include "dialogs/frmdeletelinesunit.h"
#include "dialogs/frmtokenunit.h"
#include "mainwindow/documentfilesunit.h"
#include "windowfixture.h"

#include <QtTest>

namespace {

// Passed to RunAndCheck together with each row's stored flag.
const QString kStored = QStringLiteral("Sort");
// A default QVariant is invalid; rows that use it as the answer are the cancelled ones.
const QVariant kCancel;

QVariant Sub(TSubstringTask task, qint32 start, qint32 end) {
  return QVariant::fromValue(TSubstringAnswer{task, start, end, 1});
}

// Designated initializers fill the answer's other fields; method and action are then set over
// whatever the default gave.
QVariant Del(TDeleteLinesMethod method, TDeleteLinesAction action, TDeleteLinesAnswer answer = {}) {
  answer.method = method;
  answer.action = action;
  return QVariant::fromValue(answer);
}

QVariant Tok(TTokenAction action, const QString &delimiter, qint32 number, bool matchCase = false) {
  return QVariant::fromValue(TTokenAnswer{action, delimiter, number, matchCase});
}

QVariant Num(TNumberLinesAnswer answer) {
  return QVariant::fromValue(answer);
}

QVariant Just(TJustifyType type, QChar pad) {
  return QVariant::fromValue(TJustifyAnswer{type, pad});
}

/// A window whose clipboard is a plain string.
struct TClipboardWindow : TWindowFixture {
  QString Clipboard;
  TClipboardWindow() {
    TWindowFiles::Of(Window).SetClipboard([this] { return Clipboard; },
                                          [this](const QString &text) { Clipboard = text; });
  }
};

} // namespace

class TestLineDialogCommands : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void command_data();
  void command();
  void substringCopyToEditorBuffer();
  void deleteLinesCancelledStillRefreshes();
};

void TestLineDialogCommands::command_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QList<qint32>>("marks");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QVariant>("answer");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<bool>("recorded");
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("clipboardAfter");

  const QList<qint32> all;
  const QStringList none;
  const QStringList abcd{"abcd", "x"};
  // Positions count from 1 and include both ends: characters 2 to 3 of "abcd" are "bc", and "x"
  // has neither, so it becomes empty.
  QTest::newRow("substring isolate") << "SubString" << abcd << all << "" << Sub(sstIsolate, 2, 3)
                                     << QStringList{"bc", ""} << true << true << none << "";
  // Cutting characters 2 to 3 leaves "ad"; "x" is too short and stays unchanged.
  QTest::newRow("substring cut") << "SubString" << abcd << all << "" << Sub(sstCut, 2, 3)
                                 << QStringList{"ad", "x"} << true << true << none << "";
  // Cutting from character 2 to the end leaves "a".
  QTest::newRow("substring cut to end")
      << "SubString" << abcd << all << "" << Sub(sstCutToEnd, 2, 3) << QStringList{"a", "x"} << true
      << true << none << "";
  // The clipboard is split at CRLF and each piece replaces characters 2 to 3 of one line; with two
  // lines, "Z" is unused and the clipboard stays as it was.
  QTest::newRow("substring paste")
      << "SubString" << QStringList{"abcd", "efgh"} << all << "X\r\nY\r\nZ" << Sub(sstPaste, 2, 3)
      << QStringList{"aXd", "eYh"} << true << true << none << "X\r\nY\r\nZ";
  // Copying leaves the document as it was and records no frame; the clipboard gets "ab" and "d",
  // each followed by "\n".
  QTest::newRow("substring copy leaves the document")
      << "SubString" << QStringList{"abc", "d"} << all << "old" << Sub(sstCopy, 1, 2)
      << QStringList{"abc", "d"} << false << true << none << "ab\nd\n";
  QTest::newRow("substring copy marked line")
      << "SubString" << QStringList{"abc", "def"} << QList<qint32>{1} << "" << Sub(sstCopy, 2, 3)
      << QStringList{"abc", "def"} << false << true << none << "ef\n";
  QTest::newRow("substring cancelled")
      << "SubString" << abcd << all << "" << kCancel << abcd << false << true << none << "";

  const QStringList fruit{"apple", "Banana", "cherry", "avocado"};
  // Lines containing either "an" or "rr" are removed: Banana and cherry.
  QTest::newRow("delete contains remove")
      << "DeleteLines" << fruit << all << ""
      << Del(dlmContains, dlaRemove, {.contains = {"an", "rr"}}) << QStringList{"apple", "avocado"}
      << true << false << none << "";
  // Clearing empties matching lines but keeps them in place.
  QTest::newRow("delete starts with clear")
      << "DeleteLines" << fruit << all << "" << Del(dlmStartsWith, dlaClear, {.startsWith = {"a"}})
      << QStringList{"", "Banana", "cherry", ""} << true << false << none << "";
  // With case ignored, "b" matches "Banana".
  QTest::newRow("delete starts with ignoring case")
      << "DeleteLines" << fruit << all << ""
      << Del(dlmStartsWith, dlaRemove, {.caseSensitive = false, .startsWith = {"b"}})
      << QStringList{"apple", "cherry", "avocado"} << true << false << none << "";
  // Negated, lines ending in neither "y" nor "e" are removed: Banana and avocado.
  QTest::newRow("delete ends with negated")
      << "DeleteLines" << fruit << all << ""
      << Del(dlmEndsWith, dlaRemove, {.negate = true, .endsWith = {"y", "e"}})
      << QStringList{"apple", "cherry"} << true << false << none << "";
  QTest::newRow("delete by regex in marked range")
      << "DeleteLines" << fruit << QList<qint32>{1, 2} << ""
      << Del(dlmRegEx, dlaRemove, {.regularExpression = "^[A-Z]"})
      << QStringList{"apple", "cherry", "avocado"} << true << false << none << "";
  const QStringList digits{"0", "1", "2", "3", "4", "5"};
  QTest::newRow("delete by interval")
      << "DeleteLines" << digits << all << "" << Del(dlmInterval, dlaRemove, {.intervals = {"1"}})
      << QStringList{"0", "2", "4"} << true << false << none << "";
  QTest::newRow("delete by interval negated")
      << "DeleteLines" << digits << all << ""
      << Del(dlmInterval, dlaRemove, {.negate = true, .intervals = {"1"}})
      << QStringList{"1", "3", "5"} << true << false << none << "";
  // A non-numeric interval reports a message and records no frame.
  QTest::newRow("delete by bad interval")
      << "DeleteLines" << digits << all << "" << Del(dlmInterval, dlaRemove, {.intervals = {"x"}})
      << digits << false << false << QStringList{"'x' is not a valid integer."} << "";
  // A method value outside the known ones reports a message, yet a frame is still recorded while
  // the lines stay unchanged.
  QTest::newRow("delete without method records a frame")
      << "DeleteLines" << fruit << all << "" << Del(TDeleteLinesMethod(9), dlaRemove) << fruit
      << true << false << QStringList{"No method selected."} << "";
  QTest::newRow("delete cancelled")
      << "DeleteLines" << fruit << all << "" << kCancel << fruit << false << false << none << "";

  // Token numbers count from 0, so token 1 after "," is the second field.
  QTest::newRow("token isolate") << "Token" << QStringList{"a,b", "c,d"} << all << ""
                                 << Tok(taIsolate, ",", 1) << QStringList{"b", "d"} << true << false
                                 << none << "";
  QTest::newRow("token delete") << "Token" << QStringList{"a, b, c"} << all << ""
                                << Tok(taDelete, ", ", 1) << QStringList{"a, c"} << true << false
                                << none << "";
  // Unlike the substring copy, a token copy records a frame; the clipboard gets token 0 of each
  // line with CRLF after it.
  QTest::newRow("token copy") << "Token" << QStringList{"a=1", "b=2"} << all << "old"
                              << Tok(taCopy, "=", 0) << QStringList{"a=1", "b=2"} << true << false
                              << none << "a\r\nb\r\n";
  // "b" has no token 1, so only "a=1" is cut and the clipboard holds just "1".
  QTest::newRow("token cut") << "Token" << QStringList{"a=1", "b"} << all << "old"
                             << Tok(taCut, "=", 1) << QStringList{"a", "b"} << true << false << none
                             << "1\r\n";
  // One clipboard piece is inserted per line as token 1; the third line has no piece left and
  // stays unchanged.
  QTest::newRow("token insert from clipboard")
      << "Token" << QStringList{"a,b", "c,d", "e,f"} << all << "X\r\nY" << Tok(taInsert, ",", 1)
      << QStringList{"a,X,b", "c,Y,d", "e,f"} << true << false << none << "X\r\nY";
  // With case matching only the lowercase "x" splits, so token 1 of "aXbxc" is "c".
  QTest::newRow("token match case")
      << "Token" << QStringList{"aXbxc"} << all << "" << Tok(taIsolate, "x", 1, true)
      << QStringList{"c"} << true << false << none << "";
  QTest::newRow("token unknown action")
      << "Token" << QStringList{"a,b"} << all << "" << Tok(TTokenAction(9), ",", 0)
      << QStringList{"a,b"} << false << false << QStringList{"Unknown token action."} << "";
  QTest::newRow("token cancelled") << "Token" << QStringList{"a,b"} << all << "" << kCancel
                                   << QStringList{"a,b"} << false << false << none << "";

  const QStringList ab{"a", "b"};
  // Default answers number from 0 on the left with no padding.
  QTest::newRow("number defaults") << "Number" << ab << all << "" << Num({})
                                   << QStringList{"0a", "1b"} << true << true << none << "";
  // 255 in hexadecimal is FF and the next number, 256, is 100, each wrapped in the prefix and
  // suffix.
  QTest::newRow("number hex with fixture")
      << "Number" << ab << all << ""
      << Num({.startingNumber = 255, .radix = nrHexadecimal, .prefix = "[", .suffix = "] "})
      << QStringList{"[FF] a", "[100] b"} << true << true << none << "";
  QTest::newRow("number right decrement digits")
      << "Number" << QStringList{"a", "b", "c", "d"} << QList<qint32>{1, 2} << ""
      << Num({.startingNumber = 10,
              .incrementBy = 3,
              .decrement = true,
              .minimumDigits = 3,
              .location = nlRight})
      << QStringList{"a", "b010", "c007", "d"} << true << true << none << "";
  QTest::newRow("number cancelled")
      << "Number" << ab << all << "" << kCancel << ab << false << true << none << "";

  const QStringList uneven{"abcd", "a"};
  // Right justifying pads "a" to the width of "abcd", 4, giving "***a".
  QTest::newRow("justify right") << "Justify" << uneven << all << "" << Just(jtRight, u'*')
                                 << QStringList{"abcd", "***a"} << true << false << none << "";
  // Centring puts one pad character on the left and the remaining two on the right.
  QTest::newRow("justify center") << "Justify" << uneven << all << "" << Just(jtCenter, u'*')
                                  << QStringList{"abcd", "*a**"} << true << false << none << "";
  QTest::newRow("justify cancelled")
      << "Justify" << uneven << all << "" << kCancel << uneven << false << false << none << "";
}

void TestLineDialogCommands::command() {
  QFETCH(QString, id);
  QFETCH(QStringList, lines);
  QFETCH(QList<qint32>, marks);
  QFETCH(QString, clipboard);
  QFETCH(QVariant, answer);
  QFETCH(QStringList, expected);
  QFETCH(bool, recorded);
  QFETCH(bool, stored);
  QFETCH(QStringList, messages);
  QFETCH(QString, clipboardAfter);

  TClipboardWindow f;
  f.Load(lines);
  f.Mark(marks);
  f.Clipboard = clipboard;
  f.RunAndCheck(id, {answer}, kStored, {expected, recorded, stored, messages});
  // A failed QCOMPARE inside RunAndCheck returns only from that helper, so this check stops the
  // test before a second, misleading report.
  if (QTest::currentTestFailed())
    return;
  QCOMPARE(f.Clipboard, clipboardAfter);
}

void TestLineDialogCommands::substringCopyToEditorBuffer() {
  TClipboardWindow f;
  f.Load({"hello", "world"});
  f.Clipboard = "kept";
  TWindowFiles &files = TWindowFiles::Of(f.Window);
  // With the editor source switched on, the copy goes to the editor buffer and the clipboard keeps
  // "kept".
  files.SetObtainFromEditor(true);
  files.EditorSource() = QStringList{"old"};
  // Characters 2 to 4 of "hello" and "world" are "ell" and "orl".
  f.Questions.Answer(Sub(sstCopy, 2, 4));
  f.Window.Execute("SubString");
  QCOMPARE(files.EditorSource(), (QStringList{"ell", "orl"}));
  QCOMPARE(f.Clipboard, "kept");
  QCOMPARE(f.Window.Lines(), (QStringList{"hello", "world"}));
  QCOMPARE(f.Questions.Last().kind, "substring");
  QCOMPARE(f.Questions.Last().title, "SubString");
}

void TestLineDialogCommands::deleteLinesCancelledStillRefreshes() {
  TClipboardWindow f;
  f.Load({"a", "b"});
  // The document starts out unmodified, so any change made on cancel would show in Modified().
  f.Window.MarkUnmodified();
  f.Questions.Cancel();
  f.Window.Execute("DeleteLines");
  QCOMPARE(f.Questions.Last().kind, "deletelines");
  QCOMPARE(f.Questions.Last().title, "Delete Lines");
  QVERIFY(!f.Window.Modified()); // nothing changed: the document is still the saved one
  QCOMPARE(f.Window.Lines(), (QStringList{"a", "b"}));
}

QTEST_MAIN(TestLineDialogCommands)
#include "tst_linedialogcommands.moc"
