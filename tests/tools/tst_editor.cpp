// SPDX-License-Identifier: MIT
#include "dialogs/memofield.h"
#include "dialogs/promptdialog.h"
#include "support/testfiles.h"
#include "tools/frmeditunit.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// While a recorder lives, every dialog message goes into texts instead of to the proc installed
// before it. The destructor puts that proc back, so a test that leaves early on a failed QVERIFY
// still restores it.
class MessageRecorder {
public:
  MessageRecorder() {
    fPrevious = SetDialogMessageProc([this](QWidget *, const QString &text) { texts << text; });
  }
  ~MessageRecorder() { SetDialogMessageProc(fPrevious); }
  // The message texts, in the order they were shown.
  QStringList texts;

private:
  // The proc that was installed when the recorder was built.
  TDialogMessageProc fPrevious;
};

// The text as UTF-16 with its byte-order mark.
QByteArray Utf16(const QString &text, bool bigEndian) {
  QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
  for (const QChar c : text) {
    // Splits each UTF-16 code unit into two bytes. For example, U+00E9 gives high 0x00 and low
    // 0xE9, so it is written as E9 00 little-endian or 00 E9 big-endian.
    const char high = char(c.unicode() >> 8);
    const char low = char(c.unicode() & 0xFF);
    bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
  }
  return bytes;
}

} // namespace

class TestEditor : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void counterFollowsText_data();
  void counterFollowsText();
  void newThenOkGivesEmptyText();
  void fileRoundTrip_data();
  void fileRoundTrip();
  void loadAddsMissingLineBreak();
  void saveWithoutLoadUsesDefaultEncoding();
  void fileFailures();
  void cancelledChooserChangesNothing();
  void toolbarCloses();
};

// Each row gives the text handed in, the line count the counter must show and the text tagText
// must return. tagText ends every line with CRLF, including the last. For example, "a\rb" counts 2
// lines and comes back as "a\r\nb\r\n", while a final break starts no extra line, so "a\r\n\r\n"
// counts 2.
void TestEditor::counterFollowsText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("lines");
  QTest::addColumn<QString>("back");
  QTest::newRow("three lines") << "a\r\nb\r\nc\r\n" << 3 << "a\r\nb\r\nc\r\n";
  QTest::newRow("lone LF") << "a\nb\nc" << 3 << "a\r\nb\r\nc\r\n";
  QTest::newRow("lone CR") << "a\rb" << 2 << "a\r\nb\r\n";
  QTest::newRow("last line empty") << "a\r\n\r\n" << 2 << "a\r\n\r\n";
  QTest::newRow("one empty line") << "\r\n" << 1 << "\r\n";
  QTest::newRow("two empty lines, LF") << "\n\n" << 2 << "\r\n\r\n";
  QTest::newRow("CR at the end") << "a\r" << 1 << "a\r\n";
  QTest::newRow("mixed, empty last") << "a\rb\n\r\n" << 3 << "a\r\nb\r\n\r\n";
  // Empty text counts no lines and comes back empty, with no line break added.
  QTest::newRow("empty") << "" << 0 << "";
}

void TestEditor::counterFollowsText() {
  QFETCH(QString, text);
  QFETCH(int, lines);
  QFETCH(QString, back);
  TfrmEdit editor;
  editor.SetTagText(text);
  QCOMPARE(editor.statusCounter->text(), QStringLiteral("Lines: %1").arg(lines));
  // The counter label must be exactly as wide as its text.
  QCOMPARE(editor.statusCounter->width(),
           editor.statusCounter->fontMetrics().horizontalAdvance(editor.statusCounter->text()));
  QCOMPARE(editor.tagText(), back);
  // Typing moves the counter too; a final line break starts no extra line.
  editor.memo->clear();
  QTest::keyClicks(editor.memo, QStringLiteral("a"));
  QTest::keyClick(editor.memo, Qt::Key_Return);
  QCOMPARE(editor.statusCounter->text(), QStringLiteral("Lines: 1"));
  QTest::keyClicks(editor.memo, QStringLiteral("b"));
  QCOMPARE(editor.statusCounter->text(), QStringLiteral("Lines: 2"));
}

// After the clear action, OK accepts and gives an empty string, not a lone line break.
void TestEditor::newThenOkGivesEmptyText() {
  TfrmEdit editor;
  editor.SetTagText(QStringLiteral("x\r\ny\r\n"));
  editor.show();
  editor.tbClear->trigger();
  QCOMPARE(editor.statusCounter->text(), QStringLiteral("Lines: 0"));
  editor.cmdOk->click();
  QCOMPARE(editor.result(), int(QDialog::Accepted));
  QCOMPARE(editor.tagText(), QString());
}

// Each row gives the file's bytes, the encoding LoadFromFile must detect and the text it must
// give. Saving then has to write the same bytes back, so the detected encoding, and any mark, is
// kept for the save.
void TestEditor::fileRoundTrip_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("encoding");
  QTest::addColumn<QString>("text");
  const QString text = QStringLiteral("caf\u00E9\r\nna\u00EFve\r\n");
  QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF"
                                                 "caf\xC3\xA9\r\nna\xC3\xAFve\r\n")
                                   << int(TTextEncoding::Utf8Bom) << text;
  QTest::newRow("UTF-8 without mark")
      << QByteArray("caf\xC3\xA9\r\nna\xC3\xAFve\r\n") << int(TTextEncoding::Utf8) << text;
  QTest::newRow("UTF-16 LE") << Utf16(text, false) << int(TTextEncoding::Utf16LE) << text;
  QTest::newRow("UTF-16 BE") << Utf16(text, true) << int(TTextEncoding::Utf16BE) << text;
  // This row's last byte maps to a character above U+00FF, so a Latin-1 reading would fail it.
  QTest::newRow("Windows-1252") << QByteArray("caf\xE9\r\nna\xEFve \x80\r\n")
                                << int(TTextEncoding::Windows1252)
                                << QStringLiteral("caf\u00E9\r\nna\u00EFve \u20AC\r\n");
}

void TestEditor::fileRoundTrip() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, encoding);
  QFETCH(QString, text);
  QTemporaryDir dir;
  const QString in = dir.filePath(QStringLiteral("in.txt"));
  const QString out = dir.filePath(QStringLiteral("out.txt"));
  WriteBytes(in, bytes);
  TfrmEdit editor;
  QVERIFY(editor.LoadFromFile(in));
  QCOMPARE(int(editor.Encoding()), encoding);
  QCOMPARE(editor.tagText(), text);
  QVERIFY(editor.SaveToFile(out));
  QCOMPARE(ReadBytes(out), bytes);
  // An existing file is replaced without a question.
  editor.SetTagText(QStringLiteral("x"));
  QVERIFY(editor.SaveToFile(out));
  QVERIFY(ReadBytes(out).size() < bytes.size());
}

// The LF in the file becomes CRLF, and the unterminated last line gains a break, so the text
// counts 2 lines.
void TestEditor::loadAddsMissingLineBreak() {
  QTemporaryDir dir;
  const QString in = dir.filePath(QStringLiteral("in.txt"));
  WriteBytes(in, QByteArray("one\ntwo"));
  TfrmEdit editor;
  QVERIFY(editor.LoadFromFile(in));
  QCOMPARE(editor.tagText(), QStringLiteral("one\r\ntwo\r\n"));
  QCOMPARE(editor.statusCounter->text(), QStringLiteral("Lines: 2"));
}

// With no file loaded, the save writes UTF-8 with no leading mark and ends the last line with a
// break it adds.
void TestEditor::saveWithoutLoadUsesDefaultEncoding() {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("out.txt"));
  TfrmEdit editor;
  editor.SetTagText(QStringLiteral("\u00E9\nb"));
  QVERIFY(editor.SaveToFile(out));
  QCOMPARE(ReadBytes(out), QByteArray("\xC3\xA9\nb\n")); // and LF
}

// Each failed load or save returns false, shows exactly one message and leaves the text as it was.
// The count check after each step proves this.
void TestEditor::fileFailures() {
  MessageRecorder messages;
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  TfrmEdit editor;
  editor.SetTagText(QStringLiteral("keep\r\n"));
  QVERIFY(!editor.LoadFromFile(missing));
  QCOMPARE(messages.texts.size(), 1);
  QVERIFY2(messages.texts[0].startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing)),
           qPrintable(messages.texts[0]));
  // The message must run past the path prefix, so a reason follows it.
  QVERIFY(messages.texts[0].size() >
          QStringLiteral("Cannot open file \"%1\". ").arg(missing).size());
  QCOMPARE(editor.tagText(), QStringLiteral("keep\r\n"));

  // None of these folders exists, so the save fails and no file is created.
  const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/out.txt"));
  QVERIFY(!editor.SaveToFile(nowhere));
  QCOMPARE(messages.texts.size(), 2);
  QVERIFY(messages.texts[1].startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(nowhere)));
  QVERIFY(!QFile::exists(nowhere));
  QCOMPARE(editor.tagText(), QStringLiteral("keep\r\n"));

  // A folder is not a file to load.
  QVERIFY(!editor.LoadFromFile(dir.path()));
  QCOMPARE(messages.texts.size(), 3);

  // A file larger than a document can hold is refused before it is read (a sparse file: the
  // disk holds none of its 3 GiB).
  const QString huge = dir.filePath(QStringLiteral("huge.txt"));
  QFile hugeFile(huge);
  // The qint64 cast keeps the shift from overflowing int: 3 << 30 is 3,221,225,472 bytes.
  QVERIFY(hugeFile.open(QIODevice::WriteOnly) && hugeFile.resize(qint64(3) << 30));
  hugeFile.close();
  QVERIFY(!editor.LoadFromFile(huge));
  QCOMPARE(messages.texts.size(), 4);
  QVERIFY(messages.texts[3].startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(huge)));
  QCOMPARE(editor.tagText(), QStringLiteral("keep\r\n"));
}

// The chooser stub returns whatever answer holds when it is called. It captures answer by
// reference, so setting answer later changes the next load. While answer is empty, load and save
// do nothing; tagText only adds the final CRLF, and the file keeps its bytes.
void TestEditor::cancelledChooserChangesNothing() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f.txt"));
  WriteBytes(path, QByteArray("from file\r\n"));
  TfrmEdit editor;
  QString answer;
  editor.SetFileChooser([&answer](QWidget *, bool) { return answer; });
  editor.SetTagText(QStringLiteral("mine"));
  editor.tbLoad->trigger();
  editor.tbSave->trigger();
  QCOMPARE(editor.tagText(), QStringLiteral("mine\r\n"));
  QCOMPARE(ReadBytes(path), QByteArray("from file\r\n"));
  answer = path;
  editor.tbLoad->trigger();
  QCOMPARE(editor.tagText(), QStringLiteral("from file\r\n"));
}

// Apply closes with Accepted and Cancel closes with Rejected and hides the editor. The window is
// shown again before Cancel because Apply closed it.
void TestEditor::toolbarCloses() {
  TfrmEdit editor;
  QCOMPARE(editor.windowTitle(), QStringLiteral("Edit"));
  editor.show();
  editor.tbApply->trigger();
  QCOMPARE(editor.result(), int(QDialog::Accepted));
  editor.show();
  editor.tbCancel->trigger();
  QCOMPARE(editor.result(), int(QDialog::Rejected));
  QVERIFY(!editor.isVisible());
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
