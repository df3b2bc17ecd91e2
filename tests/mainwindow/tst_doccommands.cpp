// SPDX-License-Identifier: MIT
#include "windowfixture.h"

#include <QtTest>

// Checks LineCount, Edit and HexView: what each shows through the question fixture, what it does
// to the lines and the frame count, and whether it becomes the last action.
class TestDocCommands : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void lineCount_data();
  void lineCount();
  void editReplacesSelectedLines_data();
  void editReplacesSelectedLines();
  void editCancelledChangesNothing();
  void hexViewShowsDocumentBytes_data();
  void hexViewShowsDocumentBytes();
};

void TestDocCommands::lineCount_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QList<qint32>>("marks");
  QTest::addColumn<QString>("message");
  QTest::newRow("empty") << QStringList() << QList<qint32>() << "0 lines.";
  QTest::newRow("one") << QStringList{"a"} << QList<qint32>() << "1 lines.";
  QTest::newRow("marks do not count")
      << QStringList{"a", "b", "c"} << QList<qint32>{1} << "3 lines.";
}

void TestDocCommands::lineCount() {
  QFETCH(QStringList, lines);
  QFETCH(QList<qint32>, marks);
  QFETCH(QString, message);
  TWindowFixture f;
  if (!lines.isEmpty())
    f.Load(lines);
  f.Mark(marks);
  // UpperCase runs first so there is a stored last action to keep, and frames are read after it so
  // only LineCount's effect is measured.
  f.Window.Execute(QStringLiteral("UpperCase"));
  const qint32 frames = f.Frames();
  f.Window.Execute(QStringLiteral("LineCount"));
  QCOMPARE(f.Questions.Messages(), QStringList{message});
  QCOMPARE(f.Frames(), frames);
  QCOMPARE(f.Window.LastAction(), QStringLiteral("UpperCase"));
}

void TestDocCommands::editReplacesSelectedLines_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QList<qint32>>("marks");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("edited");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("empty document") << QStringList() << QList<qint32>() << ""
                                  << "x\ny" << QStringList{"x", "y"};
  QTest::newRow("marked lines") << QStringList{"a", "b", "c", "d"} << QList<qint32>{1, 2}
                                << "b\r\nc\r\n"
                                << "X\r\nY\r\nZ" << QStringList{"a", "X", "Y", "Z", "d"};
  QTest::newRow("emptied") << QStringList{"a", "b"} << QList<qint32>{0} << "a\r\n"
                           << "" << QStringList{"b"};
  QTest::newRow("whole document") << QStringList{"a", "b"} << QList<qint32>() << "a\r\nb\r\n"
                                  << "c" << QStringList{"c"};
}

void TestDocCommands::editReplacesSelectedLines() {
  QFETCH(QStringList, lines);
  QFETCH(QList<qint32>, marks);
  QFETCH(QString, shown);
  QFETCH(QString, edited);
  QFETCH(QStringList, expected);
  TWindowFixture f;
  if (!lines.isEmpty())
    f.Load(lines);
  f.Mark(marks);
  const qint32 frames = f.Frames();
  // The answer is set before Execute because the question is asked while Execute runs.
  f.Questions.Answer(edited);
  f.Window.Execute(QStringLiteral("Edit"));
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("edit"));
  QCOMPARE(f.Questions.Last().text, shown);
  QCOMPARE(f.Window.Lines(), expected);
  QCOMPARE(f.Current().Lines(), expected);
  QCOMPARE(f.Frames(), frames + 1);
  QCOMPARE(f.Window.LastAction(), QStringLiteral("Edit"));
}

// Cancel leaves the lines and frames alone, yet Edit is still stored, so Repeat opens the editor
// again. With no marks, the answer "z" replaces the whole document.
void TestDocCommands::editCancelledChangesNothing() {
  TWindowFixture f;
  f.Load({"a", "b"});
  const qint32 frames = f.Frames();
  f.Questions.Cancel();
  f.Window.Execute(QStringLiteral("Edit"));
  QCOMPARE(f.Window.Lines(), (QStringList{"a", "b"}));
  QCOMPARE(f.Frames(), frames);
  QCOMPARE(f.Window.LastAction(), QStringLiteral("Edit"));
  // Repeat opens the editor again, on the lines as they are now.
  f.Questions.Answer(QStringLiteral("z"));
  f.Window.RepeatLastAction();
  QCOMPARE(f.Window.Lines(), QStringList{"z"});
}

// HexView lists the whole document as space-separated upper-case hex, with CRLF after each line:
// "AB", "C" give 41 42 0D 0A 43 0D 0A, which is 7 bytes. Each character gives one byte, the low
// byte of its code, so U+00E9 gives E9 and U+20AC gives AC.
void TestDocCommands::hexViewShowsDocumentBytes_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QString>("bytes");
  QTest::addColumn<QString>("summary");
  QTest::newRow("AB, C") << QStringList{"AB", "C"} << "41 42 0D 0A 43 0D 0A"
                         << "Data Size : 7\nRows: 0";
  QTest::newRow("empty") << QStringList() << ""
                         << "Data Size : 0\nRows: 0";
  QTest::newRow("beyond Latin-1") << QStringList{QStringLiteral("\u00E9\u20AC")} << "E9 AC 0D 0A"
                                  << "Data Size : 4\nRows: 0";
}

void TestDocCommands::hexViewShowsDocumentBytes() {
  QFETCH(QStringList, lines);
  QFETCH(QString, bytes);
  QFETCH(QString, summary);
  TWindowFixture f;
  if (!lines.isEmpty())
    f.Load(lines);
  // Mark 0 is set, yet the "AB", "C" row still shows line C, so the view ignores marks; in the
  // empty row the mark is past the end.
  f.Mark({0});
  const qint32 frames = f.Frames();
  f.Window.Execute(QStringLiteral("HexView"));
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("hexview"));
  QCOMPARE(f.Questions.Last().text, bytes);
  QCOMPARE(f.Questions.Last().initial, summary);
  QCOMPARE(f.Frames(), frames);
  QCOMPARE(f.Window.Lines(), lines);
  QCOMPARE(f.Window.LastAction(), QStringLiteral("HexView"));
}

QTEST_MAIN(TestDocCommands)
#include "tst_doccommands.moc"
