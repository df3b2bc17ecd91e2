// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "common/files.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using TCalls = QList<QPair<qint64, qint64>>;

} // namespace

class TestFiles : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void readLinesWithProgress() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    WriteBytes(path, "a\r\nbc");
    // The stale "old" entry shows the output list is emptied before reading, not appended to.
    QStringList lines{"old"};
    TCalls calls;
    ReadTextFileLines(path, lines, [&](qint64 p, qint64 t) { calls.append({p, t}); });
    QCOMPARE(lines, QStringList({"a", "bc"}));
    // Two progress calls carry the 5-byte total, then a closing (100, 100) call ends the sequence.
    QCOMPARE(calls, TCalls({{1, 5}, {3, 5}, {100, 100}}));
  }

  // A missing file raises no error: the list is emptied and the callback still gets the closing
  // (100, 100) call.
  void readMissingFile() {
    QTemporaryDir dir;
    QStringList lines{"old"};
    TCalls calls;
    ReadTextFileLines(dir.filePath("missing.txt"), lines, [&](qint64 p, qint64 t) {
      calls.append({p, t});
    });
    QVERIFY(lines.isEmpty());
    QCOMPARE(calls, TCalls({{100, 100}}));
    ReadTextFileLines(dir.filePath("missing.txt"), lines); // no callback: no call
    QVERIFY(lines.isEmpty());
  }

  // Each row pairs raw bytes with the lines they must read as. Marked rows cover UTF-8 and UTF-16
  // in both byte orders, and unmarked rows cover plain UTF-8 and Windows-1252.
  void readDecodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("utf-8 mark") << QByteArray("\xef\xbb\xbf\xc3\xa9\nx") << QStringList{"é", "x"};
    QTest::newRow("utf-8 plain") << QByteArray("\xe2\x82\xac\n") << QStringList{"€"};
    QTest::newRow("utf-16 le") << QByteArray("\xff\xfe"
                                             "a\0\r\0\n\0b\0",
                                             10)
                               << QStringList{"a", "b"};
    QTest::newRow("utf-16 be") << QByteArray("\xfe\xff\0a\0\n\0b", 8) << QStringList{"a", "b"};
    QTest::newRow("windows-1252") << QByteArray("\x80 \xe9\n\x81") << QStringList{"€ é", "\u0081"};
    QTest::newRow("empty") << QByteArray() << QStringList{};
    // Three breaks give three empty lines. A CR LF counts as one break, and the final break adds
    // no extra empty line.
    QTest::newRow("blank lines") << QByteArray("\n\r\n\n") << QStringList{"", "", ""};
  }
  void readDecodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath("d.txt");
    WriteBytes(path, bytes);
    QStringList read;
    ReadTextFileLines(path, read);
    QCOMPARE(read, lines);
  }

  // Opening a directory as a file raises TError naming that path, and the list is still emptied.
  void readUnreadable() {
    QTemporaryDir dir;
    QStringList lines{"old"};
    bool raised = false;
    try {
      ReadTextFileLines(dir.path(), lines); // a folder exists but is no file
    } catch (const TError &e) {
      raised = true;
      QVERIFY2(e.Message().contains(dir.path()), qPrintable(e.Message()));
    }
    QVERIFY(raised);
    QVERIFY(lines.isEmpty());
  }

  // Each row gives the text and the exact bytes expected on disk: one LF is appended and inner
  // breaks are written untouched.
  void writeLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "abc" << QByteArray("abc\n");
    QTest::newRow("empty") << "" << QByteArray("\n");
    QTest::newRow("unicode kept") << QStringLiteral("\u0141\u20ac")
                                  << QByteArray("\xc5\x81\xe2\x82\xac\n");
    QTest::newRow("inner breaks kept") << "a\r\nb" << QByteArray("a\r\nb\n");
  }
  void writeLine() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("w.txt");
    // Longer old content checks that the write truncates the file rather than overwriting only its
    // start.
    WriteBytes(path, "previous content that is longer");
    WriteTextFileLine(path, text);
    QCOMPARE(ReadBytes(path), bytes);
  }

  void writeThenRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath("round.txt");
    // The CR LF inside the written line reads back as a line split, and the appended LF yields no
    // empty third line.
    WriteTextFileLine(path, QStringLiteral("\u00e9t\u00e9\r\nhiver"));
    QStringList lines;
    ReadTextFileLines(path, lines);
    QCOMPARE(lines, QStringList({"été", "hiver"}));
  }

  // A missing parent folder raises TError naming the file, and no file is left at the path.
  void writeFailureKeepsNothingHalfDone() {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/dir/w.txt");
    bool raised = false;
    try {
      WriteTextFileLine(path, "x");
    } catch (const TError &e) {
      raised = true;
      QVERIFY2(e.Message().contains("w.txt"), qPrintable(e.Message()));
    }
    QVERIFY(raised);
    QVERIFY(!QFile::exists(path));
  }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
