// SPDX-License-Identifier: MIT
// Files from anywhere: the command line, a drop on the window and File > Recent Files open
// through one path; the file choosers start in the folder of the current tab's file.
#include "common/programsettings.h"
#include "mainwindow/documentstate.h"
#include "mainwindow/documentstatus.h"
#include "mainwindow/historypanel.h"
#include "mainwindow/recentfiles.h"
#include "support/testfiles.h"
#include "windowfixture.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

namespace {

/// A window and a folder with two readable files, a.txt (UTF-8, LF) and b.txt (UTF-16 LE with
/// its mark, CR LF); missing.txt does not exist.
struct TOpenFixture : TWindowFixture {
  QTemporaryDir dir;
  QString a = dir.filePath(QStringLiteral("a.txt"));
  QString b = dir.filePath(QStringLiteral("b.txt"));
  QString missing = dir.filePath(QStringLiteral("missing.txt"));

  TOpenFixture() {
    WriteBytes(a, "a1\na2\n");
    WriteBytes(b, QByteArray("\xFF\xFE"
                             "b\0\r\0\n\0",
                             8));
  }

  /// Sends a drag of these URLs over the window and drops them; true when the drag was accepted.
  bool Drop(const QList<QUrl> &aUrls) {
    QMimeData data;
    data.setUrls(aUrls);
    const QPoint centre = Window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window, &enter);
    if (!enter.isAccepted())
      return false;
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window, &drop);
    QCoreApplication::processEvents(); // the files open once the drop is over
    return drop.isAccepted();
  }

  /// Every item of File > Recent Files as the menu shows it when it opens ("-" a separator).
  QStringList RecentMenu() {
    QStringList items;
    for (QAction *action : RecentActions())
      items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
  }

  /// The entries of the list in File > Recent Files as the menu shows them when it opens, without
  /// the command items after them.
  QList<QAction *> RecentEntries() {
    QList<QAction *> entries;
    for (QAction *action : RecentActions()) {
      if (!action->isSeparator() && Window.MenuActions().key(action).isEmpty())
        entries << action;
    }
    return entries;
  }

  /// The actions of File > Recent Files once it has been told that it opens.
  QList<QAction *> RecentActions() {
    auto *menu = Window.findChild<QMenu *>(QStringLiteral("RecentFilesMenu"));
    if (menu == nullptr)
      return {};
    Q_EMIT menu->aboutToShow();
    return menu->actions();
  }

  /// Each tab's name, lines and file, in tab order, for comparing the outcome of a whole open.
  QStringList Tabs() const {
    QStringList tabs;
    for (int p = 0; p < Window.TabSetMain()->count(); ++p) {
      const TTabState *state = Window.TabStates().ByTabIndex(p);
      tabs << state->TabName() + u':' + state->Lines().join(u',') + u':' +
                  QFileInfo(state->File().fileName).fileName() +
                  (state->Modified() ? QStringLiteral(":modified") : QString());
    }
    return tabs;
  }
};

} // namespace

class TestOpenFiles : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The settings the tests clear are not the user's.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() { ProgramSettings().clear(); }
  void commandLineAndDropTakeTheSamePath_data();
  void commandLineAndDropTakeTheSamePath();
  void dropRefusesWhatIsNotAFile();
  void aTouchedTabIsKept();
  void anOpenFileShowsItsTab_data();
  void anOpenFileShowsItsTab();
  void aFileNamedTwiceGetsOneTab();
  void fileOpenReadsTheTabsOwnFileAgain();
  void savingToAnotherTabsFileIsRefused_data();
  void savingToAnotherTabsFileIsRefused();
  void savingUnderItsOwnNameStays();
  void realChooserRefusesAnotherTabsFile();
  void historyStepToAnotherTabsFileDropsTheName_data();
  void historyStepToAnotherTabsFileDropsTheName();
  void recentFilesNewestFirstAtMostTen();
  void recentFileMenuOpensAndPrunes();
  void clearRecentFiles();
  void choosersStartInTheFileFolder();
};

void TestOpenFiles::commandLineAndDropTakeTheSamePath_data() {
  QTest::addColumn<bool>("drop");
  QTest::newRow("command line") << false;
  QTest::newRow("drop") << true;
}

void TestOpenFiles::commandLineAndDropTakeTheSamePath() {
  QFETCH(bool, drop);
  TOpenFixture f;
  const QStringList files{f.a, f.missing, f.b};
  if (drop) {
    QList<QUrl> urls;
    for (const QString &file : files)
      urls << QUrl::fromLocalFile(file);
    QVERIFY(f.Drop(urls));
  } else {
    f.Window.OpenFiles(files);
  }
  // The untouched first tab takes a.txt; b.txt gets a tab of its own and is shown; the missing
  // file gets a message and no tab.
  QCOMPARE(f.Tabs(), QStringList({"a.txt:a1,a2:a.txt", "b.txt:b:b.txt"}));
  QVERIFY(f.TabsConsistent());
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 1);
  QCOMPARE(f.Questions.Messages().size(), 1);
  QVERIFY2(f.Questions.Messages().first().contains(QStringLiteral("missing.txt")),
           qPrintable(f.Questions.Messages().first()));
  QCOMPARE(f.Window.DocumentStatus().FileText(), QStringLiteral("UTF-16 LE \u00B7 CRLF"));
  QCOMPARE(RecentFiles::List(), QStringList({f.b, f.a}));
  // Each opened file can be undone back to the empty document, as File > Open's can.
  f.Window.Execute(QStringLiteral("Undo"));
  QCOMPARE(f.Window.Lines(), QStringList());
}

void TestOpenFiles::dropRefusesWhatIsNotAFile() {
  TOpenFixture f;
  QVERIFY(!f.Drop({QUrl(QStringLiteral("https://example.org/a.txt"))}));
  QCOMPARE(f.Window.TabSetMain()->count(), 1);
  QVERIFY(f.Questions.Asked().isEmpty());
}

void TestOpenFiles::aTouchedTabIsKept() {
  TOpenFixture f;
  f.Load({QStringLiteral("mine")});
  f.Window.OpenFiles({f.a});
  QCOMPARE(f.Tabs(), QStringList({"Tab 1:mine:", "a.txt:a1,a2:a.txt"}));
  // An empty tab with a history of its own is not taken either (its Undo would be lost).
  f.Window.Execute(QStringLiteral("New"));
  f.Window.OpenFiles({f.b});
  QCOMPARE(f.Window.TabSetMain()->count(), 4);
  QVERIFY(f.TabsConsistent());
}

void TestOpenFiles::anOpenFileShowsItsTab_data() {
  QTest::addColumn<QString>("route");
  QTest::addColumn<QString>("name"); // as given, relative to the fixture's folder
  for (const char *route : {"command line", "drop", "recent", "File > Open"}) {
    for (const char *name : {"a.txt", "sub/../a.txt", "link.txt"})
      QTest::addRow("%s, %s", route, name) << route << name;
  }
}

void TestOpenFiles::anOpenFileShowsItsTab() {
  QFETCH(QString, route);
  QFETCH(QString, name);
  TOpenFixture f;
  QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("sub")));
  QVERIFY(QFile::link(f.a, f.dir.filePath(QStringLiteral("link.txt"))));
  const QString given = f.dir.filePath(name);
  // a.txt holds unsaved work; b.txt's tab is the one shown.
  f.Window.OpenFiles({f.a});
  f.Window.SetLines({QStringLiteral("mine")});
  f.Window.RecordUndo(QStringLiteral("Edit"));
  f.Window.MarkModified();
  f.Window.OpenFiles({f.b});
  const qint32 frames = f.Window.TabStates().ByTabIndex(0)->UndoStack().FrameCount();

  if (route == QLatin1String("command line")) {
    f.Window.OpenFiles({given});
  } else if (route == QLatin1String("drop")) {
    QVERIFY(f.Drop({QUrl::fromLocalFile(given)}));
  } else if (route == QLatin1String("recent")) {
    RecentFiles::Add(given);
    f.RecentEntries().first()->trigger();
  } else {
    f.Questions.Answer(given);
    f.Window.Execute(QStringLiteral("Open"));
  }
  // The tab that has the file is shown as it was: no second tab, nothing read over anything.
  QCOMPARE(f.Tabs(), QStringList({"a.txt:mine:a.txt:modified", "b.txt:b:b.txt"}));
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 0);
  QVERIFY(f.TabsConsistent());
  QCOMPARE(f.Current().UndoStack().FrameCount(), frames);
  QCOMPARE(f.Questions.Messages(), QStringList());
  QCOMPARE(f.Questions.Unanswered(), 0);
  QCOMPARE(RecentFiles::List().first(), QFileInfo(given).absoluteFilePath());
}

void TestOpenFiles::aFileNamedTwiceGetsOneTab() {
  TOpenFixture f;
  QVERIFY(QFile::link(f.a, f.dir.filePath(QStringLiteral("link.txt"))));
  f.Window.OpenFiles({f.a, f.dir.filePath(QStringLiteral("link.txt")), f.b,
                      f.dir.filePath(QStringLiteral("./a.txt"))});
  QCOMPARE(f.Tabs(), QStringList({"a.txt:a1,a2:a.txt", "b.txt:b:b.txt"}));
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), 0);
  QVERIFY(f.TabsConsistent());
}

void TestOpenFiles::fileOpenReadsTheTabsOwnFileAgain() {
  // File > Open puts the file into the current tab; when that tab has the file already, the file
  // is read again, and Undo brings back the text it replaced.
  TOpenFixture f;
  f.Window.OpenFiles({f.a});
  f.Window.SetLines({QStringLiteral("mine")});
  f.Window.RecordUndo(QStringLiteral("Edit"));
  f.Window.MarkModified();
  WriteBytes(f.a, "changed\n");
  f.Questions.Answer(f.dir.filePath(QStringLiteral("./a.txt")));
  f.Window.Execute(QStringLiteral("Open"));
  QCOMPARE(f.Tabs(), QStringList({"a.txt:changed:a.txt"}));
  f.Window.Execute(QStringLiteral("Undo"));
  QCOMPARE(f.Tabs(), QStringList({"a.txt:mine:a.txt:modified"}));
}

// Every save that takes a name refuses the file another tab has open: saving either tab would
// then write over the other's text. Nothing is written and both tabs stay as they were.
void TestOpenFiles::savingToAnotherTabsFileIsRefused_data() {
  QTest::addColumn<QString>("route");
  QTest::addColumn<bool>("fromFile"); // the current tab shows a.txt, else no file
  QTest::addColumn<QString>("name");  // as given, relative to the fixture's folder
  QTest::addColumn<QVariantList>("answers");
  QTest::newRow("Save As") << "SaveAs" << false << "b.txt" << QVariantList();
  QTest::newRow("Save As, through ..") << "SaveAs" << false << "sub/../b.txt" << QVariantList();
  QTest::newRow("Save As, a link") << "SaveAs" << false << "link.txt" << QVariantList();
  QTest::newRow("Save As from a file's tab") << "SaveAs" << true << "b.txt" << QVariantList();
  QTest::newRow("Save without a file") << "Save" << false << "b.txt" << QVariantList();
  QTest::newRow("Close Tab, Save") << "CloseTab" << false << "b.txt" << QVariantList{"Save"};
  QTest::newRow("close the window, Save") << "close" << false << "b.txt" << QVariantList{"Save"};
}

void TestOpenFiles::savingToAnotherTabsFileIsRefused() {
  QFETCH(QString, route);
  QFETCH(bool, fromFile);
  QFETCH(QString, name);
  QFETCH(QVariantList, answers);
  TOpenFixture f;
  QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("sub")));
  QVERIFY(QFile::link(f.b, f.dir.filePath(QStringLiteral("link.txt"))));
  const QByteArray aBytes = ReadBytes(f.a);
  const QByteArray bBytes = ReadBytes(f.b);
  f.Window.OpenFiles({f.a, f.b});
  if (fromFile)
    f.Window.Tabs().ShowTab(*f.Window.TabStates().ByTabIndex(0));
  else
    f.Window.Execute(QStringLiteral("NewTab"));
  f.Window.SetLines({QStringLiteral("mine")});
  f.Window.RecordUndo(QStringLiteral("Edit"));
  f.Window.MarkModified();
  const QStringList before = f.Tabs();
  const int current = f.Window.TabSetMain()->currentIndex();

  for (const QVariant &answer : answers)
    f.Questions.Answer(answer);
  f.Questions.Answer(f.dir.filePath(name));
  if (route == QLatin1String("close"))
    f.Window.close();
  else
    f.Window.Execute(route);

  QCOMPARE(
      f.Questions.Messages(),
      QStringList({QStringLiteral("Cannot save to \"%1\": the tab \"b.txt\" has this file "
                                  "open. Choose another name, or close that tab first.")
                       .arg(QDir::toNativeSeparators(QDir::cleanPath(f.dir.filePath(name))))}));
  QCOMPARE(f.Questions.Unanswered(), 0);
  QCOMPARE(f.Questions.PendingAnswers(), 0);
  QCOMPARE(ReadBytes(f.b), bBytes);
  QCOMPARE(ReadBytes(f.a), aBytes);
  QCOMPARE(f.Tabs(), before);
  QCOMPARE(f.Window.TabSetMain()->currentIndex(), current);
  QVERIFY(f.Window.isVisible());
  QVERIFY(f.TabsConsistent());
  QCOMPARE(RecentFiles::List(), QStringList({f.b, f.a}));
}

void TestOpenFiles::savingUnderItsOwnNameStays() {
  // Another tab's file is refused; the tab's own file, however it is named, is not.
  TOpenFixture f;
  QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("sub")));
  f.Window.OpenFiles({f.a, f.b});
  f.Window.Tabs().ShowTab(*f.Window.TabStates().ByTabIndex(0));
  f.Window.Execute(QStringLiteral("UpperCase"));
  f.Questions.Answer(f.dir.filePath(QStringLiteral("sub/../a.txt")));
  f.Window.Execute(QStringLiteral("SaveAs"));
  QCOMPARE(ReadBytes(f.a), QByteArray("A1\nA2\n"));
  f.Window.Execute(QStringLiteral("LowerCase"));
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(ReadBytes(f.a), QByteArray("a1\na2\n"));
  QCOMPARE(f.Tabs(), QStringList({"a.txt:a1,a2:a.txt", "b.txt:b:b.txt"}));
  QCOMPARE(f.Questions.Messages(), QStringList());
  QCOMPARE(f.Questions.Unanswered(), 0);
}

// The real file chooser and message boxes, answered with keys typed into whatever has the focus.
void TestOpenFiles::realChooserRefusesAnotherTabsFile() {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("a.txt"));
  const QString b = dir.filePath(QStringLiteral("b.txt"));
  WriteBytes(a, "a\n");
  WriteBytes(b, "b\n");
  TDialogQuestions dialogs;
  TfrmMain window(&dialogs);
  window.show();
  window.OpenFiles({a, b});
  window.Execute(QStringLiteral("NewTab"));
  window.SetLines({QStringLiteral("mine")});
  window.RecordUndo(QStringLiteral("Edit"));
  window.MarkModified();

  // Keys go where a user's keys go: to an open popup (the chooser's completion list), else to the
  // focus. The chooser gets b.txt's name, then Enter until it closes; its own "replace it?" gets
  // Yes; any other box is read and closed with Enter.
  QStringList shown;
  bool typed = false;
  QPointer<QMessageBox> answered;
  int ticks = 0;
  const auto step = [&] {
    auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible())
      return;
    if (++ticks > 500) { // a question nobody answers: give up instead of waiting for ever
      modal->reject();
      return;
    }
    const auto receiver = [modal] {
      QWidget *focus = QApplication::focusWidget();
      QWidget *popup = QApplication::activePopupWidget();
      if (popup != nullptr)
        return popup;
      return focus != nullptr && (focus == modal || modal->isAncestorOf(focus)) ? focus : nullptr;
    };
    if (receiver() == nullptr)
      return; // not settled yet
    if (qobject_cast<QFileDialog *>(modal) != nullptr) {
      if (!typed) {
        for (const QChar c : b)
          QTest::keyClick(receiver(), c.toLatin1());
        typed = true;
      }
      QTest::keyClick(receiver(), Qt::Key_Return);
    } else if (auto *box = qobject_cast<QMessageBox *>(modal); box != nullptr && box != answered) {
      // Once per box: a button pressed by its letter clicks a moment later, and another press
      // would hold it down again.
      answered = box;
      shown << box->text();
      QTest::keyClick(receiver(), box->text().contains(QStringLiteral("already exists"))
                                      ? Qt::Key_Y
                                      : Qt::Key_Return);
    }
  };
  // Each step runs on a timer of its own: a key that opens another box waits in that box's loop,
  // and the next step must still come to answer it.
  QTimer typist;
  QObject::connect(&typist, &QTimer::timeout, [&] { QTimer::singleShot(0, &typist, step); });
  typist.start(20);
  window.Execute(QStringLiteral("SaveAs"));
  typist.stop();

  QVERIFY2(!shown.isEmpty() &&
               shown.last() == QStringLiteral("Cannot save to \"%1\": the tab \"b.txt\" has this "
                                              "file open. Choose another name, or close that tab "
                                              "first.")
                                   .arg(QDir::toNativeSeparators(b)),
           qPrintable(shown.join(u'|')));
  QCOMPARE(ReadBytes(b), QByteArray("b\n"));
  QVERIFY(window.Modified());
  QCOMPARE(window.TabStates().Current()->File().fileName, QString());
}

// A tab can step through its history back to a frame of a file that another tab opened in the
// meantime. That frame gives up the file's name (its text and encoding stay), the document counts
// as modified, and the user is told; Save then asks for a name.
void TestOpenFiles::historyStepToAnotherTabsFileDropsTheName_data() {
  QTest::addColumn<bool>("savedAs"); // a.txt's frame was followed by a Save As to c.txt
  QTest::addColumn<bool>("panel");   // the step is a click in the history panel
  QTest::newRow("Undo") << true << false;
  QTest::newRow("Redo to the saved frame") << false << false;
  QTest::newRow("history panel, back") << true << true;
  QTest::newRow("history panel, forward") << false << true;
}

void TestOpenFiles::historyStepToAnotherTabsFileDropsTheName() {
  QFETCH(bool, savedAs);
  QFETCH(bool, panel);
  TOpenFixture f;
  f.Window.OpenFiles({f.a}); // frame 1 of the first tab belongs to a.txt
  TTabState &first = f.Current();
  const TFrameFile opened = first.File();
  if (savedAs) {
    f.Window.Execute(QStringLiteral("UpperCase"));
    f.Questions.Answer(f.dir.filePath(QStringLiteral("c.txt")));
    f.Window.Execute(QStringLiteral("SaveAs"));
  } else {
    f.Window.Execute(QStringLiteral("Undo"));
  }
  f.Window.OpenFiles({f.a}); // the first tab shows another file or none: a.txt gets a tab
  QCOMPARE(f.Window.TabSetMain()->count(), 2);
  f.Window.Tabs().ShowTab(first);
  f.Questions.Clear();

  if (panel)
    THistoryPanel::Of(f.Window).MoveTo(1);
  else
    f.Window.Execute(savedAs ? QStringLiteral("Undo") : QStringLiteral("Redo"));

  QCOMPARE(f.FrameIndex(), 1);
  QCOMPARE(f.Window.Lines(), QStringList({"a1", "a2"}));
  QCOMPARE(first.File(), (TFrameFile{QString(), opened.encoding, opened.lineBreak}));
  QVERIFY(first.Modified());
  QCOMPARE(DocumentTitle(f.Window), TfrmMain::kCaption + QStringLiteral("[*]"));
  QCOMPARE(f.Questions.Messages(),
           QStringList({QStringLiteral("The tab \"a.txt\" has \"%1\" open, so this step of the "
                                       "history no longer belongs to that file: Save will ask "
                                       "for a name.")
                            .arg(QDir::toNativeSeparators(f.a))}));
  QCOMPARE(f.Tabs().at(1), QStringLiteral("a.txt:a1,a2:a.txt"));
  QVERIFY(f.TabsConsistent());

  // Save asks for a name, and a.txt is refused.
  f.Questions.Answer(f.a);
  f.Window.Execute(QStringLiteral("Save"));
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("message"));
  QCOMPARE(f.Questions.Messages().size(), 2);
  QCOMPARE(ReadBytes(f.a), QByteArray("a1\na2\n"));
  QCOMPARE(f.Questions.Unanswered(), 0);
}

void TestOpenFiles::recentFilesNewestFirstAtMostTen() {
  QStringList expected;
  for (int i = 0; i < 12; ++i) {
    const QString name = QDir::temp().filePath(QStringLiteral("recent%1.txt").arg(i));
    RecentFiles::Add(name);
    expected.prepend(name);
  }
  QCOMPARE(RecentFiles::List(), expected.mid(0, RecentFiles::kMaxFiles));
  // Opening a listed file again moves it to the front instead of listing it twice.
  RecentFiles::Add(expected.at(5));
  QCOMPARE(RecentFiles::List().first(), expected.at(5));
  QCOMPARE(RecentFiles::List().count(expected.at(5)), 1);
  QCOMPARE(RecentFiles::List().size(), RecentFiles::kMaxFiles);
}

void TestOpenFiles::recentFileMenuOpensAndPrunes() {
  TOpenFixture f;
  QCOMPARE(f.RecentEntries().size(), 1);
  QVERIFY(!f.RecentEntries().first()->isEnabled()); // "(none)"

  f.Window.OpenFiles({f.a, f.b});
  const QString gone = f.dir.filePath(QStringLiteral("gone.txt"));
  WriteBytes(gone, "g\n");
  f.Window.OpenFiles({gone});
  QVERIFY(QFile::remove(gone));
  QList<QAction *> entries = f.RecentEntries();
  QCOMPARE(entries.size(), 3);
  QCOMPARE(entries.at(0)->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(gone));

  // A file that still exists opens in a tab of its own (once the tab that had it is closed).
  f.Window.Tabs().ShowTab(*f.Window.TabStates().ByTabIndex(0));
  f.Window.Execute(QStringLiteral("CloseTab"));
  entries.at(2)->trigger();
  QCOMPARE(f.Window.TabSetMain()->count(), 3);
  QCOMPARE(f.Window.Lines(), QStringList({"a1", "a2"}));
  QCOMPARE(RecentFiles::List().first(), f.a);

  // A file that is gone is taken off the list with a message, and opens nothing.
  entries = f.RecentEntries();
  QCOMPARE(entries.at(1)->data().toString(), gone);
  entries.at(1)->trigger();
  QCOMPARE(f.Window.TabSetMain()->count(), 3);
  QCOMPARE(f.Questions.Messages(),
           QStringList({QStringLiteral("The file \"%1\" no longer exists; it was taken off the "
                                       "recent files.")
                            .arg(QDir::toNativeSeparators(gone))}));
  QCOMPARE(RecentFiles::List(), QStringList({f.a, f.b}));
  QCOMPARE(f.RecentEntries().size(), 2);
}

void TestOpenFiles::clearRecentFiles() {
  TOpenFixture f;
  QAction *clear = f.Window.MenuAction(QStringLiteral("&File/Recent &Files/Clear Recent Files"));
  QVERIFY(clear != nullptr);
  // The item follows the list and can be chosen only when there is something to clear.
  QCOMPARE(f.RecentMenu(), QStringList({"(none)", "-", "Clear Recent Files"}));
  QVERIFY(!clear->isEnabled());

  f.Window.OpenFiles({f.a, f.b});
  QCOMPARE(f.RecentMenu(),
           QStringList({"&1 " + QDir::toNativeSeparators(f.b),
                        "&2 " + QDir::toNativeSeparators(f.a), "-", "Clear Recent Files"}));
  QVERIFY(clear->isEnabled());

  clear->trigger();
  QCOMPARE(RecentFiles::List(), QStringList());
  QVERIFY(!ProgramSettings().contains(QStringLiteral("RecentFiles/Files")));
  QCOMPARE(f.RecentMenu(), QStringList({"(none)", "-", "Clear Recent Files"}));
  QVERIFY(!clear->isEnabled());
  // The documents stay open, and a file opened or saved next starts a new list.
  QCOMPARE(f.Window.TabSetMain()->count(), 2);
  f.Questions.Answer(f.dir.filePath(QStringLiteral("c.txt")));
  f.Window.Execute(QStringLiteral("SaveAs"));
  QCOMPARE(f.RecentEntries().size(), 1);
  QVERIFY(clear->isEnabled());
}

void TestOpenFiles::choosersStartInTheFileFolder() {
  TOpenFixture f;
  f.Window.Execute(QStringLiteral("Open")); // no file yet: the working folder
  QCOMPARE(f.Questions.Last().kind, QStringLiteral("open"));
  QCOMPARE(f.Questions.Last().text, QString());

  f.Questions.Answer(f.a);
  f.Window.Execute(QStringLiteral("Open"));
  QCOMPARE(f.Window.Lines(), QStringList({"a1", "a2"}));
  for (const QString id : {"Open", "LoadFileIntoEditor", "WriteEditorToFile"}) {
    f.Window.Execute(id);
    QCOMPARE(f.Questions.Last().text, QFileInfo(f.a).absolutePath());
  }
  // File > Open keeps its place: the current tab takes the file, and it is a recent file.
  QCOMPARE(f.Window.TabSetMain()->count(), 1);
  QCOMPARE(RecentFiles::List(), QStringList({f.a}));
}

QTEST_MAIN(TestOpenFiles)
#include "tst_openfiles.moc"
