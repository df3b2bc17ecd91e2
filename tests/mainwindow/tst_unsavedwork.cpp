// SPDX-License-Identifier: MIT
// Work is never lost in the window: each history frame keeps its file, modified documents are
// marked, and dropping one asks first; line breaks survive a save; slow sources can be
// cancelled; a save that fails says so and keeps the document modified.
#include "mainwindow/documentfilesunit.h"
#include "mainwindow/documentstate.h"
#include "support/testfiles.h"
#include "tools/frmeditunit.h"
#include "windowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

/// A window with a folder for its files.
struct TWorkFixture : TWindowFixture {
  QTemporaryDir dir;

  QString Path(const QString &name) const { return dir.filePath(name); }
  /// A file holding aBytes in the fixture's folder.
  QString File(const QString &name, const QByteArray &aBytes) {
    const QString path = Path(name);
    WriteBytes(path, aBytes);
    return path;
  }
  /// Runs a command with these answers queued.
  void Run(const QString &id, const QVariantList &answers = {}) {
    for (const QVariant &answer : answers)
      Questions.Answer(answer);
    Window.Execute(id);
  }
  void Open(const QString &path) { Run(QStringLiteral("Open"), {path}); }
  /// True when the window title, its modified flag and the current tab's marker all say
  /// aModified, and the tab still shows its own name.
  bool ShowsModified(bool aModified) const {
    const int position = Window.TabSetMain()->currentIndex();
    return Window.Modified() == aModified && Window.isWindowModified() == aModified &&
           TabShowsModified(Window, position) == aModified &&
           Window.Tabs().TabText(position) == Current().TabName();
  }
};

} // namespace

class TestUnsavedWork : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void fileFollowsHistory();
  void modifiedFollowsSavedFrame();
  void droppingAsks_data();
  void droppingAsks();
  void closingWindowAsksOnce_data();
  void closingWindowAsksOnce();
  void realDialogByKeys();
  void lineBreaksKept_data();
  void lineBreaksKept();
  void fifoReadCanBeCancelled_data();
  void fifoReadCanBeCancelled();
  void fifoReadDeliversText();
  void editorLoadFromFifoCanBeCancelled();
  void saveOnFullDiskFails();
};

// Open a.txt, Trim, Open b.txt, Undo, Save: the shown text (a's, trimmed) goes to a.txt, and
// b.txt keeps its own; the title and tooltip follow the shown frame.
void TestUnsavedWork::fileFollowsHistory() {
  TWorkFixture f;
  const QString a = f.File("a.txt", " a1 \r\n a2 \r\n");
  const QString b = f.File("b.txt", "b1\n");
  f.Open(a);
  f.Run("Trim");
  f.Open(b);
  QCOMPARE(f.Window.windowTitle(), QStringLiteral("Strandmill v0.09 - b.txt[*]"));
  f.Run("Undo");
  QCOMPARE(f.Window.windowTitle(), QStringLiteral("Strandmill v0.09 - a.txt[*]"));
  QCOMPARE(f.Window.TabSetMain()->tabToolTip(0), QDir::toNativeSeparators(a));
  f.Run("Save");
  QCOMPARE(ReadBytes(a), QByteArray("a1\r\na2\r\n"));
  QCOMPARE(ReadBytes(b), QByteArray("b1\n"));

  // Redo comes back to b.txt's frame (with its own line break), and a tab switch keeps it.
  f.Run("Redo");
  f.Run("NewTab");
  QCOMPARE(f.Window.windowTitle(), QStringLiteral("Strandmill v0.09[*]"));
  f.Window.TabSetMain()->setCurrentIndex(0);
  QCOMPARE(f.Window.windowTitle(), QStringLiteral("Strandmill v0.09 - b.txt[*]"));
  f.Run("UpperCase");
  f.Run("Save");
  QCOMPARE(ReadBytes(b), QByteArray("B1\n"));
  QCOMPARE(ReadBytes(a), QByteArray("a1\r\na2\r\n"));
  QVERIFY(f.Questions.Messages().isEmpty());
}

// Modified means: the shown frame is not the one last opened or saved.
void TestUnsavedWork::modifiedFollowsSavedFrame() {
  TWorkFixture f;
  QVERIFY(f.ShowsModified(false));
  f.Open(f.File("a.txt", "x\n"));
  QVERIFY(f.ShowsModified(false));
  f.Run("UpperCase");
  QVERIFY(f.ShowsModified(true));
  f.Run("Undo");
  QVERIFY(f.ShowsModified(false));
  f.Run("Redo");
  QVERIFY(f.ShowsModified(true));
  f.Run("Save");
  QVERIFY(f.ShowsModified(false));
  f.Run("Undo");
  QVERIFY(f.ShowsModified(true));
  // A failing command records nothing and changes nothing.
  f.Run("Redo");
  f.Run("NewTab");
  QVERIFY(f.ShowsModified(false));
  f.Window.TabSetMain()->setCurrentIndex(0);
  QVERIFY(f.ShowsModified(false));
  QVERIFY(!TabShowsModified(f.Window, 1));
}

// Close Tab and Clear Tab on a modified document ask first; Save writes it (asking for a name
// when it has none), Discard drops it, Cancel keeps it; a cancelled or failed save keeps it.
void TestUnsavedWork::droppingAsks_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("hasFile");
  QTest::addColumn<QVariantList>("answers");
  QTest::addColumn<bool>("dropped");
  QTest::addColumn<QByteArray>("saved"); // the file's bytes afterwards
  const QByteArray old = "old\n";
  const QByteArray edited = "OLD\n";
  for (const char *command : {"CloseTab", "ClearTab"}) {
    QTest::addRow("%s, save to its file", command)
        << command << true << QVariantList{"Save"} << true << edited;
    QTest::addRow("%s, save asks a name", command)
        << command << false << QVariantList{"Save", "@new"} << true << edited;
    QTest::addRow("%s, name not given", command)
        << command << false << QVariantList{"Save", QVariant()} << false << old;
    QTest::addRow("%s, save fails", command)
        << command << false << QVariantList{"Save", "@missing/folder/x.txt"} << false << old;
    QTest::addRow("%s, discard", command)
        << command << true << QVariantList{"Discard"} << true << old;
    QTest::addRow("%s, cancel", command)
        << command << true << QVariantList{"Cancel"} << false << old;
  }
}

void TestUnsavedWork::droppingAsks() {
  QFETCH(QString, command);
  QFETCH(bool, hasFile);
  QFETCH(QVariantList, answers);
  QFETCH(bool, dropped);
  QFETCH(QByteArray, saved);
  TWorkFixture f;
  const QString file = f.File("doc.txt", "old\n");
  QString target = file;
  for (QVariant &answer : answers) {
    if (answer.toString().startsWith(u'@')) {
      target = f.Path(answer.toString().mid(1));
      answer = target;
      if (answer.toString().endsWith(QLatin1String("new")))
        WriteBytes(target, "old\n");
    }
  }
  f.Run("NewTab");
  if (hasFile)
    f.Open(file);
  else
    f.Load({"old"});
  f.Run("UpperCase");
  // The last tab is reset rather than removed; two tabs show both ways of dropping.
  f.Questions.Clear();
  f.Run(command, answers);
  QCOMPARE(f.Questions.Asked().first().kind, QStringLiteral("savechanges"));
  QCOMPARE(f.Questions.Asked().first().text,
           QStringLiteral("The document \"Tab 2\" has unsaved changes."));
  QCOMPARE(f.Questions.Unanswered(), 0);
  const bool gone = command == QLatin1String("CloseTab") ? f.Window.TabSetMain()->count() == 1
                                                         : f.Window.Lines().isEmpty();
  QCOMPARE(gone, dropped);
  if (!dropped) {
    QCOMPARE(f.Window.Lines(), QStringList{"OLD"});
    QVERIFY(f.ShowsModified(true));
  }
  if (QFile::exists(target))
    QCOMPARE(ReadBytes(target), saved);
  QCOMPARE(f.Questions.Messages().size(), target.contains(QLatin1String("missing")) ? 1 : 0);

  // An unmodified document goes without a question.
  f.Questions.Clear();
  f.Window.TabSetMain()->setCurrentIndex(0);
  f.Run(command);
  QVERIFY(f.Questions.Asked().isEmpty());
}

// Closing the window (the close box or Exit) asks once, naming every modified document.
void TestUnsavedWork::closingWindowAsksOnce_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QVariantList>("answers");
  QTest::addColumn<bool>("closes");
  QTest::addColumn<bool>("saved");
  QTest::newRow("close box, save") << "close" << QVariantList{"Save"} << true << true;
  QTest::newRow("close box, discard") << "close" << QVariantList{"Discard"} << true << false;
  QTest::newRow("close box, cancel") << "close" << QVariantList{"Cancel"} << false << false;
  QTest::newRow("exit, save") << "Exit" << QVariantList{"Save"} << true << true;
  QTest::newRow("exit, cancel") << "Exit" << QVariantList{QVariant()} << false << false;
}

void TestUnsavedWork::closingWindowAsksOnce() {
  QFETCH(QString, how);
  QFETCH(QVariantList, answers);
  QFETCH(bool, closes);
  QFETCH(bool, saved);
  TWorkFixture f;
  const QString a = f.File("a.txt", "a\n");
  const QString b = f.File("b.txt", "b\n");
  f.Open(a);
  f.Run("UpperCase");
  f.Run("NewTab");
  f.Open(b);
  f.Run("NewTab");
  f.Open(f.File("c.txt", "c\n"));
  f.Run("UpperCase");
  f.Run("Undo"); // back to the saved frame: not modified
  for (const QVariant &answer : answers)
    f.Questions.Answer(answer);
  if (how == QLatin1String("close"))
    f.Window.close();
  else
    f.Window.Execute(how);
  const QList<TAskedQuestion> asked = f.Questions.Asked();
  const TAskedQuestion question = asked.at(asked.size() - answers.size());
  QCOMPARE(question.kind, QStringLiteral("savechanges"));
  QCOMPARE(question.text, QStringLiteral("The document \"Tab 1\" has unsaved changes."));
  QCOMPARE(f.Window.isVisible(), !closes);
  QCOMPARE(ReadBytes(a), QByteArray(saved ? "A\n" : "a\n"));
  QCOMPARE(ReadBytes(b), QByteArray("b\n"));

  // Two modified documents are named in one question.
  if (!closes) {
    f.Window.TabSetMain()->setCurrentIndex(1);
    f.Run("UpperCase");
    f.Questions.Clear();
    f.Questions.Answer("Discard");
    f.Window.close();
    QCOMPARE(f.Questions.Asked().size(), 1);
    QCOMPARE(f.Questions.Last().text,
             QStringLiteral("These documents have unsaved changes:\nTab 1\nTab 2"));
    QVERIFY(!f.Window.isVisible());
  }
}

// The real question box, answered with keys: Escape cancels, Enter saves.
void TestUnsavedWork::realDialogByKeys() {
  QTemporaryDir dir;
  const QString path = dir.filePath("doc.txt");
  WriteBytes(path, "doc\n");
  TDialogQuestions dialogs;
  TfrmMain window(&dialogs);
  window.show();
  {
    // Open would show the real file chooser: the file is read and given to the tab as Open
    // does.
    TWindowFiles &reader = TWindowFiles::Of(window);
    const std::optional<TDocumentText> document = reader.Read(path);
    QVERIFY(document.has_value());
    window.SetLines(document->lines);
    window.RecordUndo(QStringLiteral("FileOpen"));
    window.TabStates().Current()->SetFile(
        TFrameFile{path, document->encoding, document->lineBreak});
    window.MarkUnmodified();
  }
  window.Execute(QStringLiteral("UpperCase"));
  window.Execute(QStringLiteral("NewTab"));
  window.TabSetMain()->setCurrentIndex(0);
  QVERIFY(window.Modified());

  // Types aKey into whatever has the focus once the question box is up.
  QTimer typist;
  Qt::Key key = Qt::Key_unknown;
  QObject::connect(&typist, &QTimer::timeout, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || key == Qt::Key_unknown)
      return;
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    QTest::keyClick(focus, std::exchange(key, Qt::Key_unknown));
  });
  typist.start(20);
  const auto pressOnBox = [&key](Qt::Key aKey) { key = aKey; };
  pressOnBox(Qt::Key_Escape);
  window.Execute(QStringLiteral("CloseTab"));
  QCOMPARE(window.TabSetMain()->count(), 2);
  QCOMPARE(ReadBytes(path), QByteArray("doc\n"));

  pressOnBox(Qt::Key_Return);
  window.Execute(QStringLiteral("CloseTab"));
  QCOMPARE(window.TabSetMain()->count(), 1);
  QCOMPARE(ReadBytes(path), QByteArray("DOC\n"));
  QCOMPARE(key, Qt::Key_unknown); // both keys were typed into the box
}

// A file keeps its first line break when saved: changing one line changes only that line.
void TestUnsavedWork::lineBreaksKept_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("LF") << QByteArray("a\nb\nc\n") << QByteArray("a\nB\nc\n");
  QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc\r\n") << QByteArray("a\r\nB\r\nc\r\n");
  QTest::newRow("CR") << QByteArray("a\rb\rc") << QByteArray("a\rB\rc\r");
  QTest::newRow("none") << QByteArray("b") << QByteArray("B\n");
}

void TestUnsavedWork::lineBreaksKept() {
  QFETCH(QByteArray, before);
  QFETCH(QByteArray, after);
  TWorkFixture f;
  const QString path = f.File("doc.txt", before);
  f.Open(path);
  f.Mark({f.Window.Lines().size() > 1 ? 1 : 0});
  f.Run("UpperCase");
  f.Run("Save");
  QCOMPARE(ReadBytes(path), after);

  // A document without a file is written with LF.
  f.Run("NewTab");
  f.Load({"x", "y"});
  const QString fresh = f.Path("fresh.txt");
  f.Run("Save", {fresh});
  QCOMPARE(ReadBytes(fresh), QByteArray("x\ny\n"));
}

// Open, Load file into editor and Load file into clipboard on a FIFO nobody writes to: the
// read waits behind the progress dialog, whose Cancel ends it with nothing changed.
void TestUnsavedWork::fifoReadCanBeCancelled_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("open") << "Open";
  QTest::newRow("load file into editor") << "LoadFileIntoEditor";
  QTest::newRow("load file into clipboard") << "LoadFileIntoClipboard";
}

void TestUnsavedWork::fifoReadCanBeCancelled() {
  QFETCH(QString, command);
  TWorkFixture f;
  const QString fifo = f.Path("pipe");
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  f.Load({"keep"});
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  bool cancelled = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto *progress = f.Window.findChild<QProgressDialog *>();
        progress != nullptr && progress->isVisible()) {
      cancelled = true;
      progress->cancel();
    }
  });
  poll.start(50);
  f.Run(command, {fifo});
  QVERIFY(cancelled);
  QCOMPARE(f.Window.Lines(), QStringList{"keep"});
  QCOMPARE(f.Frames(), 2);
  QVERIFY(TWindowFiles::Of(f.Window).EditorSource().isEmpty());
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
  QVERIFY(f.Questions.Messages().isEmpty());
}

// A FIFO with a writer is read to its end.
void TestUnsavedWork::fifoReadDeliversText() {
  TWorkFixture f;
  const QString fifo = f.Path("pipe");
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  std::thread writer([&fifo] {
    QFile pipe(fifo);
    if (pipe.open(QIODevice::WriteOnly))
      pipe.write("one\ntwo\n");
  });
  f.Open(fifo);
  writer.join();
  QCOMPARE(f.Window.Lines(), (QStringList{"one", "two"}));
  QVERIFY(S_ISFIFO([&] {
    struct stat info {};
    ::lstat(QFile::encodeName(fifo).constData(), &info);
    return info.st_mode;
  }()));

  // Saving into it with nobody reading says so instead of hanging the window.
  f.Run("UpperCase");
  f.Run("Save");
  QCOMPARE(f.Questions.Messages().size(), 1);
  QVERIFY2(f.Questions.Messages()[0].contains(QStringLiteral("Nothing is reading")),
           qPrintable(f.Questions.Messages()[0]));
  QVERIFY(f.ShowsModified(true));
}

// The editor window's "Load from file" on a FIFO nobody writes to can be cancelled too.
void TestUnsavedWork::editorLoadFromFifoCanBeCancelled() {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe");
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  TfrmEdit editor;
  editor.SetTagText(QStringLiteral("keep"));
  editor.show();
  bool cancelled = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto *progress = editor.findChild<QProgressDialog *>();
        progress != nullptr && progress->isVisible()) {
      cancelled = true;
      progress->cancel();
    }
  });
  poll.start(50);
  QVERIFY(!editor.LoadFromFile(fifo));
  QVERIFY(cancelled);
  QCOMPARE(editor.tagText(), QStringLiteral("keep\r\n"));
}

// A save on a full file system is reported, keeps the old file whole and the document modified.
void TestUnsavedWork::saveOnFullDiskFails() {
  QTemporaryDir mountPoint;
  const QByteArray native = QFile::encodeName(mountPoint.path());
  if (::mount("tmpfs", native.constData(), "tmpfs", 0, "size=64k") != 0)
    QSKIP("Cannot mount a small file system here (needs root and a mount permission).");
  const auto unmount = qScopeGuard([&native] { ::umount2(native.constData(), MNT_DETACH); });
  TWorkFixture f;
  const QString path = mountPoint.filePath("doc.txt");
  WriteBytes(path, "small\n");
  f.Open(path);
  {
    QFile filler(mountPoint.filePath("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
  }
  f.Run("UpperCase");
  f.Run("Save");
  QCOMPARE(f.Questions.Messages().size(), 1);
  QVERIFY2(f.Questions.Messages()[0].contains(QStringLiteral("No space left on device")),
           qPrintable(f.Questions.Messages()[0]));
  QCOMPARE(ReadBytes(path), QByteArray("small\n"));
  QVERIFY(f.ShowsModified(true));
}

QTEST_MAIN(TestUnsavedWork)
#include "tst_unsavedwork.moc"
