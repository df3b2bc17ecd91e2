// SPDX-License-Identifier: MIT
#include "mainwindow/documentfilesunit.h"
#include "support/testfiles.h"
#include "windowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// Builds a UTF-16 file image: the byte-order mark for the chosen order, then each UTF-16 code unit
// as two bytes in that order. For example, "A" in little-endian gives FF FE 41 00. Characters
// outside the basic plane arrive as two code units and are written that way.
QByteArray Utf16(const QString &text, bool bigEndian) {
  QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
  for (const QChar c : text) {
    const char high = char(c.unicode() >> 8);
    const char low = char(c.unicode() & 0xFF);
    bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
  }
  return bytes;
}

// These helpers set and read the system clipboard, to feed Paste and Insert and to check what Copy
// and Cut put there.
void SetClipboard(const QString &text) {
  QGuiApplication::clipboard()->setText(text);
}
QString Clipboard() {
  return QGuiApplication::clipboard()->text();
}

/// A window with a folder for its files.
struct TFilesFixture : TWindowFixture {
  // QTemporaryDir deletes the folder and its contents when the fixture is destroyed.
  QTemporaryDir dir;
  // Members are initialized after the TWindowFixture base, so Window already exists when Of binds
  // this reference.
  TWindowFiles &files = TWindowFiles::Of(Window);

  QString Path(const QString &name) const { return dir.filePath(name); }
  /// Runs a command whose one question is answered with aAnswer.
  void Run(const QString &id, const QVariant &aAnswer) {
    // The answer is queued before Execute because the command asks its question while it runs.
    Questions.Answer(aAnswer);
    Window.Execute(id);
  }
  void Open(const QString &path) { Run(QStringLiteral("Open"), path); }
  /// Lets the window settle (title and tooltips follow the tab bar).
  void Settle() { QCoreApplication::processEvents(); }
};

} // namespace

// Covers the clipboard commands, reading and saving files in their encodings, the file each tab
// owns, and failures of reading and writing.
class TestFiles : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void pasteAndInsert_data();
  void pasteAndInsert();
  void failingPasteShowsMessage_data();
  void failingPasteShowsMessage();
  void copyAndCut();
  void editorSource();
  void roundTrip_data();
  void roundTrip();
  void fileBelongsToItsTab();
  void closedTabTakesItsFileAlong();
  void openCancelledOrFailingChangesNothing();
  void saveFailuresKeepOldFile();
  void saveThatWouldNotReadBackAsks();
  void readFaultsKeepTheDocument_data();
  void readFaultsKeepTheDocument();
  void sourceMenuFiles();
};

// Paste adds the clipboard lines after the marked line, or at the end when nothing is marked;
// Insert adds them before the marked line, or at the top. CRLF, LF and CR all break lines, and a
// final break adds no empty line, so "x\ry\r" gives x and y. An empty clipboard changes no lines,
// though a frame is still recorded.
void TestFiles::pasteAndInsert_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QList<qint32>>("marks");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QStringList>("expected");
  const QStringList abc{"a", "b", "c"};
  const QString xy = QStringLiteral("x\r\ny");
  QTest::newRow("paste after marked line")
      << "Paste" << abc << QList<qint32>{1} << xy << QStringList{"a", "b", "x", "y", "c"};
  QTest::newRow("insert before marked line")
      << "Insert" << abc << QList<qint32>{1} << xy << QStringList{"a", "x", "y", "b", "c"};
  QTest::newRow("paste unmarked goes to the end") << "Paste" << abc << QList<qint32>() << "x\n"
                                                  << QStringList{"a", "b", "c", "x"};
  QTest::newRow("insert unmarked goes to the top")
      << "Insert" << abc << QList<qint32>() << "x\ry\r" << QStringList{"x", "y", "a", "b", "c"};
  QTest::newRow("paste into empty document")
      << "Paste" << QStringList() << QList<qint32>() << xy << QStringList{"x", "y"};
  QTest::newRow("paste of nothing") << "Paste" << abc << QList<qint32>{0, 2} << "" << abc;
}

void TestFiles::pasteAndInsert() {
  QFETCH(QString, id);
  QFETCH(QStringList, lines);
  QFETCH(QList<qint32>, marks);
  QFETCH(QString, clipboard);
  QFETCH(QStringList, expected);
  TWindowFixture f;
  if (!lines.isEmpty())
    f.Load(lines);
  f.Mark(marks);
  SetClipboard(clipboard);
  // Paste and Insert must not replace a stored last action, so Trim is stored first and must still
  // be there afterwards.
  f.Window.StoreLastAction(QStringLiteral("Trim"));
  const qint32 frames = f.Frames();
  f.Window.Execute(id);
  QCOMPARE(f.Window.Lines(), expected);
  QCOMPARE(f.Current().Lines(), expected);
  QCOMPARE(f.Frames(), frames + 1);
  QCOMPARE(f.Window.LastAction(), QStringLiteral("Trim"));
  QVERIFY(f.Questions.Asked().isEmpty());
}

void TestFiles::failingPasteShowsMessage_data() {
  QTest::addColumn<QString>("id");
  QTest::newRow("paste") << "Paste";
  QTest::newRow("insert") << "Insert";
}

// The clipboard reader is replaced by one that throws. The command shows the error's text and
// leaves the lines and frames as they were.
void TestFiles::failingPasteShowsMessage() {
  QFETCH(QString, id);
  TFilesFixture f;
  f.Load({"a", "b"});
  f.files.SetClipboard([]() -> QString { throw TError(QStringLiteral("Clipboard is locked.")); },
                       {});
  const qint32 frames = f.Frames();
  f.Window.Execute(id);
  QCOMPARE(f.Questions.Messages(), QStringList{"Clipboard is locked."});
  QCOMPARE(f.Window.Lines(), (QStringList{"a", "b"}));
  QCOMPARE(f.Frames(), frames);
}

// Copy writes the range's lines, each followed by LF: the whole document when nothing is marked,
// and the empty text for an empty document. It records no frame and keeps the marks. Cut copies
// the same text and removes those lines in one frame, clearing the marks, and Undo brings them
// back.
void TestFiles::copyAndCut() {
  TWindowFixture f;
  f.Window.Execute(QStringLiteral("Copy"));
  QCOMPARE(Clipboard(), QString()); // an empty document copies the empty text
  f.Load({"a", "b", "c", "d"});
  const qint32 frames = f.Frames();
  f.Window.Execute(QStringLiteral("Copy"));
  QCOMPARE(Clipboard(), QStringLiteral("a\nb\nc\nd\n")); // the clipboard takes LF
  f.Mark({1, 2});
  f.Window.Execute(QStringLiteral("Copy"));
  QCOMPARE(Clipboard(), QStringLiteral("b\nc\n"));
  QCOMPARE(f.Frames(), frames);
  QCOMPARE(f.Marks(), (QList<qint32>{1, 2}));

  f.Window.Execute(QStringLiteral("Cut"));
  QCOMPARE(Clipboard(), QStringLiteral("b\nc\n"));
  QCOMPARE(f.Window.Lines(), (QStringList{"a", "d"}));
  QCOMPARE(f.Frames(), frames + 1);
  QVERIFY(f.Marks().isEmpty());
  f.Window.Execute(QStringLiteral("Undo"));
  QCOMPARE(f.Window.Lines(), (QStringList{"a", "b", "c", "d"}));
}

void TestFiles::editorSource() {
  TFilesFixture f;
  f.Load({"a", "b"});
  SetClipboard(QStringLiteral("clip"));
  f.Window.Execute(QStringLiteral("ObtainFromEditor"));
  QVERIFY(f.Window.MenuAction(QStringLiteral("Source/Obtain from Editor"))->isChecked());
  QVERIFY(!f.Window.MenuAction(QStringLiteral("Source/Obtain from Clipboard"))->isChecked());
  f.Mark({1});
  f.Window.Execute(QStringLiteral("Copy"));
  QCOMPARE(f.files.EditorSource(), QStringList{"b"});
  QCOMPARE(Clipboard(), QStringLiteral("clip"));
  f.Window.Execute(QStringLiteral("Paste"));
  QCOMPARE(f.Window.Lines(), (QStringList{"a", "b", "b"}));

  // Open Editor edits the buffer; Cancel keeps it; it is repeatable.
  f.Run(QStringLiteral("OpenEditor"), QStringLiteral("p\nq"));
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("edit"));
  QCOMPARE(f.Questions.Last().text, QStringLiteral("b\r\n"));
  QCOMPARE(f.files.EditorSource(), (QStringList{"p", "q"}));
  QCOMPARE(f.Window.LastAction(), QStringLiteral("OpenEditor"));
  f.Questions.Cancel();
  f.Window.RepeatLastAction();
  QCOMPARE(f.files.EditorSource(), (QStringList{"p", "q"}));

  f.Window.Execute(QStringLiteral("WriteEditorToClipboard"));
  // The buffer goes to the clipboard with LF breaks, and clipboard text broken by a lone CR comes
  // back as two lines.
  QCOMPARE(Clipboard(), QStringLiteral("p\nq\n"));
  SetClipboard(QStringLiteral("r\rs"));
  f.Window.Execute(QStringLiteral("PasteClipboardToEditor"));
  QCOMPARE(f.files.EditorSource(), (QStringList{"r", "s"}));

  f.Window.Execute(QStringLiteral("ObtainFromClipboard"));
  QVERIFY(f.Window.MenuAction(QStringLiteral("Source/Obtain from Clipboard"))->isChecked());
  f.Window.Execute(QStringLiteral("Copy"));
  QCOMPARE(Clipboard(), QStringLiteral("b\n"));
}

// The same three lines, one of them empty, in five encodings; in Windows-1252, E9 is é and 80 is
// €. Each row's bytes must come back unchanged from Save, including the mark, the encoding and the
// CRLF breaks.
void TestFiles::roundTrip_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("lines");
  const QStringList lines{QStringLiteral("caf\u00E9"), QString(), QStringLiteral("\u20AC 5")};
  const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << lines;
  QTest::newRow("UTF-8 without mark") << text.toUtf8() << lines;
  QTest::newRow("UTF-16 LE") << Utf16(text, false) << lines;
  QTest::newRow("UTF-16 BE") << Utf16(text, true) << lines;
  QTest::newRow("Windows-1252") << QByteArray("caf\xE9\r\n\r\n\x80 5\r\n") << lines;
}

// Open reads the file as one frame and leaves the document unmodified. The title names the file
// followed by Qt's "[*]" modified placeholder, the tab's tooltip holds the native path, and the
// tab keeps its own name.
void TestFiles::roundTrip() {
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, lines);
  TFilesFixture f;
  const QString in = f.Path(QStringLiteral("notes.txt"));
  WriteBytes(in, bytes);
  const qint32 frames = f.Frames();
  f.Open(in);
  QCOMPARE(f.Window.Lines(), lines);
  QCOMPARE(f.Current().Lines(), lines);
  QCOMPARE(f.Frames(), frames + 1);
  QVERIFY(!f.Window.Modified());
  QCOMPARE(f.Window.windowTitle(), QStringLiteral("Strandmill v0.09 - notes.txt[*]"));
  QCOMPARE(f.Window.TabSetMain()->tabToolTip(0), QDir::toNativeSeparators(in));
  QCOMPARE(f.Window.Tabs().TabText(0), QStringLiteral("Tab 1")); // tab names stay

  // Undo and Redo keep the document's encoding; Save writes to the file it came from.
  f.Window.Execute(QStringLiteral("Undo"));
  f.Window.Execute(QStringLiteral("Redo"));
  // The file is removed first, so the bytes compared below can only come from Save.
  QVERIFY(QFile::remove(in));
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(ReadBytes(in), bytes);
  QCOMPARE(f.Frames(), frames + 1); // Save records nothing

  // Save As writes the same encoding elsewhere and makes that the document's file.
  const QString out = f.Path(QStringLiteral("copy.txt"));
  f.Run(QStringLiteral("SaveAs"), out);
  QCOMPARE(ReadBytes(out), bytes);
  f.Settle();
  QCOMPARE(f.Window.windowTitle(), QStringLiteral("Strandmill v0.09 - copy.txt[*]"));
  QVERIFY(f.Questions.Messages().isEmpty());
  // No queued answer may be left over, so SaveAs used the one queued for it.
  QCOMPARE(f.Questions.PendingAnswers(), 0);
}

// Each tab keeps its own file and encoding. a.txt is UTF-16 LE "A" with no line break. A second
// tab has no file until it is saved, and saving one tab never touches the other tab's file.
void TestFiles::fileBelongsToItsTab() {
  TFilesFixture f;
  const QString a = f.Path(QStringLiteral("a.txt"));
  const QString b = f.Path(QStringLiteral("b.txt"));
  // The literal is split so "A" is not read as another hex digit of \xFE, and the length 4 is
  // given because of the embedded NUL.
  WriteBytes(a, QByteArray("\xFF\xFE"
                           "A\0",
                           4));
  f.Open(a);
  f.Window.Execute(QStringLiteral("NewTab"));
  f.Load({"other"});
  f.Settle();
  QCOMPARE(f.Window.windowTitle(), TfrmMain::kCaption + "[*]");

  // The new tab has no file: Save asks where to save, and Cancel changes nothing.
  f.Questions.Cancel();
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("save"));
  QCOMPARE(ReadBytes(a), QByteArray("\xFF\xFE"
                                    "A\0",
                                    4));
  f.Run(QStringLiteral("Save"), b);
  // With no file yet, Save writes the new document as UTF-8 without a mark and with LF breaks.
  QCOMPARE(ReadBytes(b), QByteArray("other\n")); // a new document: UTF-8 without a mark, LF
  QCOMPARE(ReadBytes(a), QByteArray("\xFF\xFE"
                                    "A\0",
                                    4));

  // Back in the first tab, Save writes its own lines to its own file, still UTF-16.
  f.Window.TabSetMain()->setCurrentIndex(0);
  f.Settle();
  QCOMPARE(f.Window.windowTitle(), QStringLiteral("Strandmill v0.09 - a.txt[*]"));
  QCOMPARE(f.Window.TabSetMain()->tabToolTip(1), QDir::toNativeSeparators(b));
  // UpperCase leaves "A" unchanged. Save still writes this tab's lines in this tab's UTF-16 LE
  // encoding, not the other tab's.
  f.Window.Execute(QStringLiteral("UpperCase"));
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(ReadBytes(a), QByteArray("\xFF\xFE"
                                    "A\0\n\0",
                                    6)); // a file without a line break gets LF
  QCOMPARE(ReadBytes(b), QByteArray("other\n"));

  // A clone is a new document: it has no file of its own.
  f.Window.Execute(QStringLiteral("CloneTab"));
  f.Settle();
  QCOMPARE(f.Window.windowTitle(), TfrmMain::kCaption + "[*]");
  f.Questions.Cancel();
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("save"));
  QCOMPARE(f.Questions.PendingAnswers(), 0);
}

// Closing the only tab leaves a fresh document with no file, so Save asks for a path. Then NewTab
// gives two tabs, a.txt opens in the second, and CloseTab leaves one. Four NewTabs make five tabs,
// indices 0 to 4. None of them may have a file or a tooltip, and a.txt keeps its bytes.
void TestFiles::closedTabTakesItsFileAlong() {
  TFilesFixture f;
  const QString a = f.Path(QStringLiteral("a.txt"));
  WriteBytes(a, QByteArray("old\r\n"));
  // The last tab is reset, not removed: the fresh document has no file.
  f.Open(a);
  f.Window.Execute(QStringLiteral("CloseTab"));
  f.Settle();
  QCOMPARE(f.Window.windowTitle(), TfrmMain::kCaption + "[*]");
  f.Questions.Cancel();
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("save"));

  // Tabs opened after a closed one never inherit its file.
  f.Window.Execute(QStringLiteral("NewTab"));
  f.Open(a);
  f.Window.Execute(QStringLiteral("CloseTab"));
  for (int i = 0; i < 4; ++i)
    f.Window.Execute(QStringLiteral("NewTab"));
  for (int i = 0; i < 5; ++i) {
    f.Window.TabSetMain()->setCurrentIndex(i);
    f.Settle();
    QVERIFY(f.Current().File().fileName.isEmpty());
    QCOMPARE(f.Window.TabSetMain()->tabToolTip(i), QString());
  }
  QCOMPARE(ReadBytes(a), QByteArray("old\r\n"));
}

// Cancelling the open dialog changes nothing and says nothing. A missing file shows one message
// holding its path and the system's "No such file" text. Neither case changes the lines, the
// frames or the tab's file.
void TestFiles::openCancelledOrFailingChangesNothing() {
  TFilesFixture f;
  f.Load({"keep", "me"});
  const qint32 frames = f.Frames();
  auto unchanged = [&] {
    QCOMPARE(f.Window.Lines(), (QStringList{"keep", "me"}));
    QCOMPARE(f.Current().Lines(), (QStringList{"keep", "me"}));
    QCOMPARE(f.Frames(), frames);
    QVERIFY(f.Current().File().fileName.isEmpty());
  };
  f.Questions.Cancel();
  f.Window.Execute(QStringLiteral("Open"));
  unchanged();
  QVERIFY(f.Questions.Messages().isEmpty());

  const QString missing = f.Path(QStringLiteral("missing.txt"));
  f.Open(missing);
  unchanged();
  QCOMPARE(f.Questions.Messages().size(), 1);
  QVERIFY2(f.Questions.Messages()[0].contains(missing), qPrintable(f.Questions.Messages()[0]));
  QVERIFY(f.Questions.Messages()[0].contains(QStringLiteral("No such file")));

  // A read the user cancels from its progress dialog changes nothing and says nothing.
  const QString file = f.Path(QStringLiteral("file.txt"));
  WriteBytes(file, QByteArray("new\r\n"));
  int calls = 0;
  f.files.SetProgressFactory(
      [&calls](const QString &) { return [&calls](qint64, qint64) { return ++calls < 0; }; });
  f.Open(file);
  unchanged();
  QVERIFY(calls > 0);
  QCOMPARE(f.Questions.Messages().size(), 1);
  // LoadFileIntoEditor goes through the same progress callback, and its cancelled read leaves the
  // buffer empty; clearing the factory lets the next Open succeed.
  f.Run(QStringLiteral("LoadFileIntoEditor"), file);
  QVERIFY(f.files.EditorSource().isEmpty());
  f.files.SetProgressFactory({});
  f.Open(file);
  QCOMPARE(f.Window.Lines(), QStringList{"new"});
}

// Each failed save shows one message and leaves the target's old bytes as they were. Load keeps
// old.txt as the document's file, with its Windows-1252 encoding.
void TestFiles::saveFailuresKeepOldFile() {
  TFilesFixture f;
  const QString old = f.Path(QStringLiteral("old.txt"));
  WriteBytes(old, QByteArray("caf\xE9\r\n"));
  f.Open(old); // Windows-1252
  // A character Windows-1252 has no byte for: the save fails and the old file stays whole.
  f.Load({QStringLiteral("\u0141")});
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(f.Questions.Messages().size(), 1);
  QCOMPARE(ReadBytes(old), QByteArray("caf\xE9\r\n"));

  // A folder that does not exist.
  f.Load({"plain"});
  const QString nowhere = f.Path(QStringLiteral("no/such/dir.txt"));
  f.Run(QStringLiteral("SaveAs"), nowhere);
  QCOMPARE(f.Questions.Messages().size(), 2);
  QVERIFY2(f.Questions.Messages()[1].contains(nowhere), qPrintable(f.Questions.Messages()[1]));
  QCOMPARE(f.Current().File().fileName, old); // the document keeps its file

  // Root is not held back by file permissions, so the locked-folder case cannot fail there.
  if (geteuid() == 0)
    QSKIP("Running as root: a folder without write permission cannot make a save fail.");
  const QString locked = f.Path(QStringLiteral("locked"));
  QVERIFY(QDir().mkdir(locked));
  const QString inside = locked + QStringLiteral("/doc.txt");
  WriteBytes(inside, QByteArray("before\r\n"));
  // A writable file in a locked folder would be rewritten in place: this one is read-only too.
  QVERIFY(QFile::setPermissions(inside, QFile::ReadOwner));
  QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
  f.Load({"after"});
  f.Run(QStringLiteral("SaveAs"), inside);
  // Write permission is given back before the checks, since a failing QCOMPARE returns at once and
  // QTemporaryDir must still be able to delete the folder.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QCOMPARE(f.Questions.Messages().size(), 3);
  QVERIFY(f.Questions.Messages()[2].contains(inside));
  QCOMPARE(ReadBytes(inside), QByteArray("before\r\n"));
}

// Windows-1252 text whose bytes would begin like a UTF-16 mark cannot be saved so that it reads
// back: the save says why and offers UTF-8; No writes nothing, Yes saves in UTF-8.
void TestFiles::saveThatWouldNotReadBackAsks() {
  TFilesFixture f;
  const QString path = f.Path(QStringLiteral("cp.txt"));
  WriteBytes(path, QByteArray("caf\xE9\r\n"));
  f.Open(path);
  // fromLatin1 turns the bytes FE FF into U+00FE U+00FF, which Windows-1252 writes back as FE FF,
  // the UTF-16 BE mark.
  const QStringList lines{QString::fromLatin1("\xFE\xFF"
                                              "ab")};
  f.Load(lines);
  // Answering No leaves the file and the document's encoding unchanged. Answering Yes below
  // switches the document to UTF-8, and the file then reads back as the same lines.
  f.Questions.Answer(false);
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("yesno"));
  QVERIFY2(f.Questions.Last().text.contains(QStringLiteral("UTF-16 BE")) &&
               f.Questions.Last().text.contains(QStringLiteral("UTF-8")),
           qPrintable(f.Questions.Last().text));
  QCOMPARE(ReadBytes(path), QByteArray("caf\xE9\r\n"));
  QCOMPARE(f.Current().File().encoding, TTextEncoding::Windows1252);

  f.Questions.Answer(true);
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(ReadDocumentFile(path).lines, lines);
  QCOMPARE(f.Current().File().encoding, TTextEncoding::Utf8);
  QVERIFY(!f.Window.Modified());
  QCOMPARE(f.Questions.Unanswered(), 0);
  QVERIFY(f.Questions.Messages().isEmpty());
}

// kind chooses how the input is made: a folder, a file without read permission, given bytes, or
// one 200-million-character line. Odd bytes are kept rather than rejected. NULs become QChar(0),
// and an odd-length UTF-16 file or invalid UTF-8 is read one byte per character, so C3 becomes
// U+00C3 and the FF FE mark becomes two characters. A lone surrogate stays as U+D800.
void TestFiles::readFaultsKeepTheDocument_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("lines"); // empty: the read fails with a message
  QTest::newRow("directory") << "directory" << QByteArray() << QStringList();
  QTest::newRow("unreadable") << "unreadable" << QByteArray("x\n") << QStringList();
  // Lengths are given where the bytes hold NULs, which would otherwise end the literal early.
  QTest::newRow("NUL bytes") << "file" << QByteArray("a\0b\n\0\n", 6)
                             << QStringList{QString("a") + QChar(0) + "b", QString(QChar(0))};
  QTest::newRow("odd-length UTF-16") << "file"
                                     << QByteArray("\xFF\xFE"
                                                   "a\0b",
                                                   5)
                                     << QStringList{QString::fromLatin1("\xFF\xFE"
                                                                        "a") +
                                                    QChar(0) + "b"};
  QTest::newRow("lone surrogate in UTF-16") << "file" << QByteArray("\xFF\xFE\x00\xD8x\0", 6)
                                            << QStringList{QString(QChar(0xD800)) + "x"};
  QTest::newRow("invalid UTF-8") << "file" << QByteArray("ok\n\xC3\x28\n")
                                 << QStringList{"ok", QString::fromLatin1("\xC3(")};
  QTest::newRow("200 MB line") << "big" << QByteArray() << QStringList();
}

// Reading faults: a file that cannot be read leaves the document and its history as they were
// with a message naming it; odd bytes read by the decoding rules, recorded as one step.
void TestFiles::readFaultsKeepTheDocument() {
  QFETCH(QString, kind);
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, lines);
  TFilesFixture f;
  f.Load({"keep", "me"});
  const qint32 frames = f.Frames();
  QString path = f.Path(QStringLiteral("in.txt"));
  if (kind == "directory") {
    QVERIFY(QDir().mkdir(path));
  } else if (kind == "big") {
    // A 200,000,000-byte line plus CRLF must read as one line of that length, in one frame and
    // with no message.
    QByteArray line(200'000'000, 'x');
    line.append("\r\n");
    WriteBytes(path, line);
  } else {
    WriteBytes(path, bytes);
  }
  if (kind == "unreadable") {
    // Write-only permission removes reading. If this user can still open the file, the case cannot
    // be set up and is skipped.
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
      QSKIP("permissions do not restrict this user");
  }
  f.Open(path);
  if (kind == "big") {
    QCOMPARE(f.Window.Lines().size(), 1);
    QCOMPARE(f.Window.Lines()[0].size(), 200'000'000);
    QCOMPARE(f.Frames(), frames + 1);
    QVERIFY(f.Questions.Messages().isEmpty());
    return;
  }
  // An empty expected list marks a read that must fail: the lines and frames stay as they were,
  // and one message names the path.
  if (lines.isEmpty()) {
    QCOMPARE(f.Window.Lines(), (QStringList{"keep", "me"}));
    QCOMPARE(f.Current().Lines(), (QStringList{"keep", "me"}));
    QCOMPARE(f.Frames(), frames);
    QCOMPARE(f.Questions.Messages().size(), 1);
    QVERIFY2(f.Questions.Messages()[0].contains(path), qPrintable(f.Questions.Messages()[0]));
    return;
  }
  QCOMPARE(f.Window.Lines(), lines);
  QCOMPARE(f.Current().Lines(), lines);
  QCOMPARE(f.Frames(), frames + 1);
  QVERIFY(f.Questions.Messages().isEmpty());
}

// LoadFileIntoEditor decodes UTF-16 BE into the buffer, and WriteEditorToFile writes it back with
// the same mark and CRLF breaks, a final break included. LoadFileIntoClipboard hands the clipboard
// LF breaks.
void TestFiles::sourceMenuFiles() {
  TFilesFixture f;
  const QString utf16 = f.Path(QStringLiteral("editor.txt"));
  WriteBytes(utf16, Utf16(QStringLiteral("x\r\ny"), true));
  f.Run(QStringLiteral("LoadFileIntoEditor"), utf16);
  QCOMPARE(f.files.EditorSource(), (QStringList{"x", "y"}));
  const QString out = f.Path(QStringLiteral("out.txt"));
  f.Run(QStringLiteral("WriteEditorToFile"), out);
  QCOMPARE(ReadBytes(out), Utf16(QStringLiteral("x\r\ny\r\n"), true));

  f.Run(QStringLiteral("LoadFileIntoClipboard"), utf16);
  QCOMPARE(Clipboard(), QStringLiteral("x\ny\n"));

  SetClipboard(QStringLiteral("one\ntwo"));
  // The old content is longer than the new, so the exact comparison shows the file is cut down to
  // the new text rather than overwritten in place with a leftover tail.
  WriteBytes(out, QByteArray("a much longer old content\r\n"));
  f.Run(QStringLiteral("PasteClipboardToFile"), out);
  QCOMPARE(ReadBytes(out), QByteArray("one\ntwo\n"));
  QVERIFY(f.Questions.Messages().isEmpty());
  QCOMPARE(f.Questions.PendingAnswers(), 0);
}

// QTEST_MAIN supplies main for this test object, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFiles)
#include "tst_files.moc"
