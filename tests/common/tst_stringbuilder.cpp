// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "common/stringbuilderunit.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the call and returns the message of the TError it throws, or the "<no error>" marker when
// it returns normally, so a missing throw shows up as a plain string mismatch; exceptions of other
// types are not caught here and reach the test framework.
QString ErrorOf(const std::function<void()> &aCall) {
  try {
    aCall();
  } catch (const TError &e) {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

// Returns the whole file, or the "<missing>" marker when it cannot be opened, so a file that was
// never written fails the comparison instead of matching an empty expected result.
QByteArray ReadAll(const QString &aPath) {
  QFile file(aPath);
  if (!file.open(QIODevice::ReadOnly))
    return "<missing>";
  return file.readAll();
}

} // namespace

class TestStringBuilder : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void build() {
    TStringBuilder builder;
    QCOMPARE(builder.Build(), QString());
    builder.Append("a");
    builder.Append("");
    builder.Append("bc");
    QCOMPARE(builder.Build(), QStringLiteral("abc"));
    builder.Append({"d", "", "e"});
    builder.Append(QStringList{"f", "f"});
    QCOMPARE(builder.Build(), QStringLiteral("abcdeff"));
    // Eight pieces were appended ("a", "", "bc", "d", "", "e", "f", "f"), so Count includes empty
    // pieces and duplicates even though they add nothing to the built text.
    QCOMPARE(builder.Count(), 8);
    builder.Clear();
    QCOMPARE(builder.Build(), QString());
  }

  void remove_data() {
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("left");
    // Remove drops every piece equal to the value, ignoring case only for ASCII letters: "AB"
    // removes "ab", "Ab" and "AB", but "É" leaves "é"; the last row shows that a piece merely
    // containing the value stays.
    QTest::newRow("ascii case folded")
        << QStringList{"ab", "x", "Ab", "AB"} << "AB" << QStringList{"x"};
    QTest::newRow("accents not folded")
        << QStringList{"é", "É", "e"} << "É" << QStringList{"é", "e"};
    QTest::newRow("empty pieces") << QStringList{"", "a", ""} << "" << QStringList{"a"};
    QTest::newRow("no match") << QStringList{"abc"} << "ab" << QStringList{"abc"};
  }
  void remove() {
    QFETCH(QStringList, pieces);
    QFETCH(QString, value);
    QFETCH(QStringList, left);
    TStringBuilder builder;
    builder.Append(pieces);
    builder.Remove(value);
    QCOMPARE(builder.Build(), left.join(QString()));
    QCOMPARE(builder.Count(), left.size());
  }

  void removeAt() {
    TStringBuilder builder;
    builder.Append({"a", "b", "c"});
    builder.RemoveAt(1);
    QCOMPARE(builder.Build(), QStringLiteral("ac"));
    // After the removal two pieces are left, so 2 is one past the end and -1 is below it; both
    // must throw with the index in the message and leave the content as it was.
    for (qint32 index : {2, -1})
      QCOMPARE(ErrorOf([&] { builder.RemoveAt(index); }),
               QStringLiteral("List index out of bounds (%1)").arg(index));
    QCOMPARE(builder.Build(), QStringLiteral("ac"));
  }

  void concat() {
    QCOMPARE(TStringBuilder::Concat(std::initializer_list<QString>{}), QString());
    QCOMPARE(TStringBuilder::Concat(QStringList{}), QString());
    QCOMPARE(TStringBuilder::Concat({"x", "y"}), QStringLiteral("xy"));
    QCOMPARE(TStringBuilder::Concat(QStringList{"1", "", "2"}), QStringLiteral("12"));
  }

  void buildRefusesAHugeResult() {
    // 1,100 shared pieces of 1 Mi characters: the check must come before any allocation.
    const QString piece(1 << 20, u'x');
    TStringBuilder builder;
    for (int i = 0; i < 1100; ++i)
      builder.Append(piece);
    // 1100 × 1,048,576 = 1,153,433,600 characters, above the 1,073,741,824 named in the message,
    // so Build has to throw.
    QCOMPARE(ErrorOf([&] { builder.Build(); }),
             QStringLiteral("The joined text would be longer than 1073741824 characters."));
  }

  void buildToFile_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Each character is written as one byte holding its low eight bits: U+00E9 gives 0xE9, U+0141
    // keeps 0x41 ("A"); CR LF and NUL pass through unchanged, and empty text gives an empty file.
    QTest::newRow("latin-1") << QStringLiteral("\u00e9") << QByteArray("\xe9");
    QTest::newRow("high bits dropped") << QStringLiteral("a\u0141") << QByteArray("aA");
    QTest::newRow("no line break added") << QStringLiteral("x\r\ny") << QByteArray("x\r\ny");
    QTest::newRow("nul kept") << QString(QChar(0)) << QByteArray(1, '\0');
    QTest::newRow("empty") << QString() << QByteArray();
  }
  void buildToFile() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    {
      // The file is first filled with longer content, so the shorter expected bytes only match if
      // BuildToFile truncates the file rather than writing over its start.
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("an older and longer content");
    }
    TStringBuilder builder;
    builder.Append(text);
    builder.BuildToFile(path);
    QCOMPARE(ReadAll(path), bytes);
  }

  void buildToFileFailure() {
    QTemporaryDir dir;
    TStringBuilder builder;
    builder.Append("x");
    const QString path = dir.filePath("no/such/folder/out.txt");
    const QString message = ErrorOf([&] { builder.BuildToFile(path); });
    QVERIFY2(message.contains("out.txt"), qPrintable(message));
    // The missing folders are not created, so the write fails; the message has to name the target
    // file, and no file may be left at the path.
    QVERIFY(!QFile::exists(path));
  }

  void selfCheck() {
    QVERIFY(TStringBuilder::UnitTest());
    StartUpSelfCheck(); // does not raise
  }
};

QTEST_GUILESS_MAIN(TestStringBuilder)
#include "tst_stringbuilder.moc"
