// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "dialogs/frmaddbreaksunit.h"
#include "dialogs/frmfixsymbolsunit.h"
#include "dialogs/frmmakecharsunit.h"
#include "dialogs/frmmergeunit.h"
#include "dialogs/frmreplaceunit.h"
#include "dialogs/spineditunit.h"
#include "support/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Records the dialogs' messages instead of opening a modal box.
class MessageRecorder {
public:
  // Installs a recorder as the dialog message proc and keeps the proc it replaced. The destructor
  // puts that proc back, and copying is deleted so that the restore happens once.
  MessageRecorder() {
    fPrevious = SetDialogMessageProc([this](QWidget *, const QString &text) { texts << text; });
  }
  ~MessageRecorder() { SetDialogMessageProc(fPrevious); }
  MessageRecorder(const MessageRecorder &) = delete;
  MessageRecorder &operator=(const MessageRecorder &) = delete;
  // Each recorded message text, in the order shown.
  QStringList texts;

private:
  TDialogMessageProc fPrevious;
};

// A temporary folder as the current working folder, holding the given files; a null content
// leaves the file out.
class WorkingFolder {
public:
  // Writes both files under their fixed names before making the temporary folder current. The
  // dialog opens them from the current folder when it is built.
  WorkingFolder(const QByteArray &templates, const QByteArray &lineBreaks)
      : fPrevious(QDir::currentPath()) {
    Write(TfrmAddBreaks::kTemplateFile, templates);
    Write(TfrmAddBreaks::kLineBreakFile, lineBreaks);
    QDir::setCurrent(fDir.path());
  }
  // Runs before fDir is destroyed, so the previous folder is current again before the temporary
  // one is removed.
  ~WorkingFolder() { QDir::setCurrent(fPrevious); }
  WorkingFolder(const WorkingFolder &) = delete;
  WorkingFolder &operator=(const WorkingFolder &) = delete;
  // The absolute path that the dialog's open-failure message is expected to name.
  QString Path(const QString &name) const { return QDir(fDir.path()).absoluteFilePath(name); }

private:
  // A null array leaves the file out, while an empty but non-null one such as "" writes an empty
  // file. QVERIFY returns from this function on failure.
  void Write(const QString &name, const QByteArray &content) {
    if (content.isNull())
      return;
    QFile file(QDir(fDir.path()).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  QTemporaryDir fDir;
  QString fPrevious;
};

// Four templates, each a name followed by values split by '~'. 'Comma' and 'comma' differ only in
// case; 'Short' has two values and 'Extra' five.
const QByteArray kTemplates = "Comma~,~;~<br>\r\ncomma~X~Y~Z\r\nShort~a~b\r\nExtra~1~2~3~4~5\r\n";

bool HasCloseBox(const QWidget &w) {
  return w.windowFlags().testFlag(Qt::WindowCloseButtonHint);
}

} // namespace

class TestTextDialogs : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void addBreaksReadsFiles_data();
  void addBreaksReadsFiles();
  void addBreaksSetTemplate_data();
  void addBreaksSetTemplate();
  void replaceProperties();
  void fixSymbolsProperties();
  void fixSymbolsBrowse();
  void fixSymbolsStartFolder();
  void mergeProperties();
  void makeCharsButtons_data();
  void makeCharsButtons();
  void makeCharsClipboard();
};

void TestTextDialogs::addBreaksReadsFiles_data() {
  QTest::addColumn<QByteArray>("templates");
  QTest::addColumn<QByteArray>("lineBreaks");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QString>("failedFile");

  const QByteArray missing;
  const QStringList none;
  // Line-break entries keep their spaces and empty lines, and the final LF adds no empty entry.
  QTest::newRow("both files") << kTemplates << QByteArray("<br>\n\n  <p>  \n")
                              << QStringList{"Comma", "comma", "Short", "Extra"}
                              << QStringList{"<br>", "", "  <p>  "} << QString();
  // A bare CR ends a line in both files, and an empty template line gives an empty name.
  QTest::newRow("empty template line, CR breaks")
      << QByteArray("A~1~2~3\r\rB\r") << QByteArray("x\ry") << QStringList{"A", "", "B"}
      << QStringList{"x", "y"} << QString();
  // The length 10 is needed because the bytes include NULs. The template file starts with a UTF-16
  // little-endian byte-order mark and the line-break file with a UTF-8 one; both must decode to
  // the same é.
  QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFE"
                                             "N\0~\0\xE9\0\n\0",
                                             10)
                               << QByteArray("\xEF\xBB\xBF\xC3\xA9") << QStringList{"N"}
                               << QStringList{QString(QChar(0xE9))} << QString();
  // A missing file gives one message naming it. With the template file missing, the existing
  // line-break file is not read either, and with both missing only the template file is named.
  QTest::newRow("no template file")
      << missing << QByteArray("x\ny") << none << none << TfrmAddBreaks::kTemplateFile;
  QTest::newRow("no line-break file")
      << QByteArray("A~1") << missing << QStringList{"A"} << none << TfrmAddBreaks::kLineBreakFile;
  QTest::newRow("no files") << missing << missing << none << none << TfrmAddBreaks::kTemplateFile;
}

void TestTextDialogs::addBreaksReadsFiles() {
  QFETCH(QByteArray, templates);
  QFETCH(QByteArray, lineBreaks);
  QFETCH(QStringList, names);
  QFETCH(QStringList, entries);
  QFETCH(QString, failedFile);

  // The files and the recorder must be in place before the dialog is built, since it reads the
  // files and reports failures then.
  const WorkingFolder folder(templates, lineBreaks);
  MessageRecorder messages;
  TfrmAddBreaks dialog;
  QCOMPARE(dialog.TemplateNames(), names);
  QCOMPARE(dialog.LineBreaks(), entries);
  // The lists start with empty edit boxes, and the dialog still opens after a failure.
  QCOMPARE(Child<QComboBox>(dialog, "cbotemplate")->currentText(), QString());
  QCOMPARE(dialog.tagLineBreak(), QString());
  if (failedFile.isEmpty()) {
    QCOMPARE(messages.texts, QStringList());
  } else {
    QCOMPARE(messages.texts.size(), 1);
    // The message begins with the absolute path in quotes and a space, then gives a reason.
    const QString expected =
        QStringLiteral("Cannot open file \"%1\". ").arg(folder.Path(failedFile));
    QVERIFY2(messages.texts.first().startsWith(expected), qPrintable(messages.texts.first()));
    QVERIFY(messages.texts.first().size() > expected.size()); // the reason follows
  }
  // OK still accepts after a failed read.
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestTextDialogs::addBreaksSetTemplate_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("values");
  QTest::addColumn<QStringList>("messages");

  const QStringList none;
  // Names match ignoring ASCII case and the first match wins, so 'comma' selects the 'Comma' line,
  // giving ',', ';' and '<br>'.
  QTest::newRow("first of two with one name") << "comma" << QStringList{",", ";", "<br>"} << none;
  QTest::newRow("ASCII case ignored") << "COMMA" << QStringList{",", ";", "<br>"} << none;
  // Only three values after the name are used, so Extra's fourth and fifth are ignored.
  QTest::newRow("fields after the fourth ignored") << "extra" << QStringList{"1", "2", "3"} << none;
  // Values are set in order until one is missing. Start becomes a and end b; then an index message
  // appears and the line break keeps its old value.
  QTest::newRow("short template stops at the missing field")
      << "Short" << QStringList{"a", "b", "old break"}
      << QStringList{"List index out of bounds (3)"};
  // The name is not trimmed, so a trailing space finds nothing and all three fields keep their
  // values.
  QTest::newRow("unknown name") << "Comma " << QStringList{"old start", "old end", "old break"}
                                << QStringList{"Template not found."};
  QTest::newRow("empty name") << "" << QStringList{"old start", "old end", "old break"}
                              << QStringList{"Template not found."};
}

void TestTextDialogs::addBreaksSetTemplate() {
  QFETCH(QString, name);
  QFETCH(QStringList, values);
  QFETCH(QStringList, messages);

  // An empty line-break file is read without a message, so only the set-template messages are
  // recorded.
  const WorkingFolder folder(kTemplates, "");
  MessageRecorder recorder;
  TfrmAddBreaks dialog;
  dialog.SetTagStartToken(QStringLiteral("old start"));
  dialog.SetTagEndToken(QStringLiteral("old end"));
  dialog.SetTagLineBreak(QStringLiteral("old break"));
  // Typed into the combo box's edit line, as a user would, rather than chosen from the list.
  QTest::keyClicks(Child<QComboBox>(dialog, "cbotemplate")->lineEdit(), name);
  Child<QPushButton>(dialog, "cmdSetTemplate")->click();
  QCOMPARE((QStringList{dialog.tagStartToken(), dialog.tagEndToken(), dialog.tagLineBreak()}),
           values);
  QCOMPARE(recorder.texts, messages);
}

void TestTextDialogs::replaceProperties() {
  TfrmReplace dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Replace"));
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.tagSearchFor(), QString());
  QCOMPARE(dialog.tagReplaceWith(), QString());
  QCOMPARE(dialog.tagMatchCase(), false);

  // Typed spaces are handed back untrimmed.
  TfrmReplace typed;
  QTest::keyClicks(Child<QLineEdit>(typed, "txtsearchfor"), QStringLiteral(" a "));
  QTest::keyClicks(Child<QLineEdit>(typed, "txtreplacewith"), QStringLiteral("b "));
  Child<QCheckBox>(typed, "chkMatchCase")->click();
  QCOMPARE(typed.tagSearchFor(), QStringLiteral(" a "));
  QCOMPARE(typed.tagReplaceWith(), QStringLiteral("b "));
  QCOMPARE(typed.tagMatchCase(), true);
}

void TestTextDialogs::fixSymbolsProperties() {
  TfrmFixSymbols dialog;
  QVERIFY(!HasCloseBox(dialog));
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.tagTableType(), 0);
  QCOMPARE(dialog.tagTableSource(), 0);
  QCOMPARE(dialog.tagTableFile(), QString());
  QCOMPARE(dialog.tagMatchCase(), false);
  QCOMPARE(dialog.tagWholeWord(), true);

  dialog.SetTagTableType(1);
  QVERIFY(Child<QRadioButton>(dialog, "optXML")->isChecked() &&
          !Child<QRadioButton>(dialog, "optKeyList")->isChecked());
  // Type 0 is Key List and 1 is XML. A 7 clears both buttons, and with Key List unchecked the
  // getter reads 1.
  dialog.SetTagTableType(7); // neither selected: reads as "not Key List"
  QVERIFY(!Child<QRadioButton>(dialog, "optXML")->isChecked() &&
          !Child<QRadioButton>(dialog, "optKeyList")->isChecked());
  QCOMPARE(dialog.tagTableType(), 1);
  dialog.SetTagTableType(0);
  QCOMPARE(dialog.tagTableType(), 0);
  Child<QRadioButton>(dialog, "optXML")->click(); // still exclusive after being cleared
  QVERIFY(!Child<QRadioButton>(dialog, "optKeyList")->isChecked());
  // Source -1 clears both buttons, and with Clipboard unchecked the getter reads 1.
  dialog.SetTagTableSource(-1);
  QVERIFY(!Child<QRadioButton>(dialog, "optClipboard")->isChecked() &&
          !Child<QRadioButton>(dialog, "optFile")->isChecked());
  QCOMPARE(dialog.tagTableSource(), 1);

  // Setting a name already in the list adds no second entry. After a, b, a there are two items,
  // with b.xml first.
  dialog.SetTagTableFile(QStringLiteral("a.bxt"));
  dialog.SetTagTableFile(QStringLiteral("b.xml"));
  dialog.SetTagTableFile(QStringLiteral("a.bxt"));
  QCOMPARE(dialog.tagTableFile(), QStringLiteral("a.bxt"));
  QCOMPARE(Child<QComboBox>(dialog, "cboFilename")->count(), 2);
  QCOMPARE(Child<QComboBox>(dialog, "cboFilename")->itemText(0), QStringLiteral("b.xml"));
}

void TestTextDialogs::fixSymbolsBrowse() {
  TfrmFixSymbols dialog;
  std::optional<QString> chosen = QStringLiteral("/tables/words.Xml");
  QString filter;
  QString extension;
  // The browse proc receives the start folder, filter and default extension. It returns the chosen
  // path, or nullopt for a cancel.
  dialog.SetBrowseProc(
      [&](QWidget *, const QString &, const QString &aFilter, const QString &aExtension) {
        filter = aFilter;
        extension = aExtension;
        return chosen;
      });
  Child<QToolButton>(dialog, "spdBrowse")->click();
  // The mixed-case .Xml name still selects XML as the type and File as the source.
  QCOMPARE(dialog.tagTableFile(), *chosen);
  QCOMPARE(dialog.tagTableSource(), 1);
  QCOMPARE(dialog.tagTableType(), 1);
  QCOMPARE(filter, TfrmFixSymbols::kTableFilter);
  QCOMPARE(extension, QStringLiteral("st"));

  chosen = QStringLiteral("/tables/words.txt"); // keeps "XML" and "File"
  Child<QToolButton>(dialog, "spdBrowse")->click();
  QCOMPARE(dialog.tagTableFile(), *chosen);
  QCOMPARE(dialog.tagTableType(), 1);
  QCOMPARE(dialog.tagTableSource(), 1);

  dialog.SetTagTableSource(0);
  dialog.SetTagTableType(0);
  chosen = std::nullopt; // cancelled: nothing changes
  Child<QToolButton>(dialog, "spdBrowse")->click();
  QCOMPARE(dialog.tagTableFile(), QStringLiteral("/tables/words.txt"));
  QCOMPARE(dialog.tagTableSource(), 0);
  QCOMPARE(dialog.tagTableType(), 0);
}

void TestTextDialogs::fixSymbolsStartFolder() {
  QTemporaryDir dir;
  const QString folder = QFileInfo(dir.path()).absoluteFilePath();
  TfrmFixSymbols dialog;
  // 'unset' shows whether the proc was called at all.
  QString started = QStringLiteral("unset");
  dialog.SetBrowseProc([&](QWidget *, const QString &aStart, const QString &, const QString &) {
    started = aStart;
    return std::optional<QString>();
  });
  // An existing folder is the start itself, and a file path starts in its folder when that folder
  // exists. Any other text starts with an empty folder.
  const QList<std::pair<QString, QString>> cases = {
      {folder, folder},
      {folder + QStringLiteral("/table.bxt"), folder},
      {folder + QStringLiteral("/nowhere/table.bxt"), QString()},
      {QString(), QString()},
  };
  for (const auto &[text, expected] : cases) {
    Child<QComboBox>(dialog, "cboFilename")->setEditText(text);
    Child<QToolButton>(dialog, "spdBrowse")->click();
    QCOMPARE(started, expected);
  }
}

void TestTextDialogs::mergeProperties() {
  TfrmMerge dialog;
  QVERIFY(!HasCloseBox(dialog));
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.tagType(), quint8(0));
  QCOMPARE(dialog.tagSkipLines(), 0);

  // optType holds the type buttons, indexed by type number.
  dialog.optType[5]->click(); // "Underlay"
  QCOMPARE(dialog.optType[5]->text(), QStringLiteral("Underlay"));
  QCOMPARE(dialog.tagType(), quint8(5));
  // A type with no button is ignored, and the old type is kept.
  dialog.SetTagType(9); // no such type: unchanged
  QCOMPARE(dialog.tagType(), quint8(5));
  dialog.SetTagType(2);
  QCOMPARE(dialog.tagType(), quint8(2));

  // Unbounded: a negative count passes.
  Child<TSpinEdit>(dialog, "spinskiplines")->lineEdit()->clear();
  // Typing goes through the spin edit's own text. The negative value, and one near the 32-bit
  // minimum, are both kept.
  QTest::keyClicks(Child<TSpinEdit>(dialog, "spinskiplines")->lineEdit(), QStringLiteral("-3"));
  QCOMPARE(dialog.tagSkipLines(), -3);
  dialog.SetTagSkipLines(-2000000000);
  QCOMPARE(dialog.tagSkipLines(), -2000000000);
}

void TestTextDialogs::makeCharsButtons_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("spin");
  QTest::addColumn<QStringList>("buttons");
  QTest::addColumn<QString>("sequence");
  QTest::addColumn<QStringList>("messages");

  const QStringList none;
  QTest::newRow("CR LF") << ""
                         << "0" << QStringList{"CR", "LF"} << "\r\n"
                         << none;
  QTest::newRow("add 65") << "x"
                          << "65" << QStringList{"&Add"} << "xA" << none;
  // Value 0 adds a NUL character to the sequence.
  QTest::newRow("add 0") << ""
                         << "0" << QStringList{"&Add"} << QString(QChar(0)) << none;
  // The spin stops at 255, so a typed 300 adds the character 255.
  QTest::newRow("add beyond the bounds")
      << ""
      << "300" << QStringList{"&Add"} << QString(QChar(255)) << none;
  // BACKSPACE appends a backspace character rather than deleting one.
  QTest::newRow("backspace appends")
      << "abc"
      << "0" << QStringList{"BACKSPACE"} << QStringLiteral("abc\b") << none;
  QTest::newRow("tab space eof") << ""
                                 << "0" << QStringList{"TAB", "SPACE", "EOF"}
                                 << QStringLiteral("\t \x1A") << none;
  QTest::newRow("clear") << "abc"
                         << "0" << QStringList{"Clear", "LF"} << "\n"
                         << none;
  // Without a number, Add reports a conversion message and leaves the sequence as it was.
  QTest::newRow("add without a number")
      << "ab"
      << "" << QStringList{"&Add"} << "ab" << QStringList{"'' is not a valid integer value"};
  QTest::newRow("add a sign alone")
      << "ab"
      << "-" << QStringList{"&Add"} << "ab" << QStringList{"'-' is not a valid integer value"};
}

void TestTextDialogs::makeCharsButtons() {
  QFETCH(QString, start);
  QFETCH(QString, spin);
  QFETCH(QStringList, buttons);
  QFETCH(QString, sequence);
  QFETCH(QStringList, messages);

  MessageRecorder recorder;
  TfrmMakeChar builder;
  QCOMPARE(Child<TSpinEdit>(builder, "spnValue")->MinValue(), 0);
  QCOMPARE(Child<TSpinEdit>(builder, "spnValue")->MaxValue(), 255);
  Child<QLineEdit>(builder, "txtSequence")->setText(start);
  Child<QLineEdit>(builder, "txtSequence")->setCursorPosition(0); // appending ignores the caret
  Child<TSpinEdit>(builder, "spnValue")->lineEdit()->setText(spin);
  // Each caption is looked up among all buttons, and the last match wins. A missing caption fails
  // with the caption printed.
  for (const QString &caption : buttons) {
    QPushButton *button = nullptr;
    for (QPushButton *candidate : builder.findChildren<QPushButton *>()) {
      if (candidate->text() == caption)
        button = candidate;
    }
    QVERIFY2(button != nullptr, qPrintable(caption));
    button->click();
  }
  QCOMPARE(builder.Sequence(), sequence);
  QCOMPARE(recorder.texts, messages);
}

void TestTextDialogs::makeCharsClipboard() {
  MessageRecorder recorder;
  QString clipboard = QStringLiteral("XY");
  bool failing = false;
  TfrmMakeChar builder;
  // The reader and writer take the place of the system clipboard. When failing is set, the writer
  // throws TError.
  builder.SetClipboard([&clipboard] { return clipboard; },
                       [&](const QString &text) {
                         if (failing)
                           throw TError(QStringLiteral("Cannot open clipboard."));
                         clipboard = text;
                       });
  Child<QPushButton>(builder, "cmdCR")->click();
  Child<QPushButton>(builder, "cmdLF")->click();
  Child<QPushButton>(builder, "cmdCopy")->click();
  QCOMPARE(clipboard, QStringLiteral("\r\n"));

  // Paste goes in at the caret, over the selection.
  clipboard = QStringLiteral("XY");
  Child<QLineEdit>(builder, "txtSequence")->setText(QStringLiteral("abcd"));
  // Selects 'bc' in 'abcd', so pasting XY gives aXYd.
  Child<QLineEdit>(builder, "txtSequence")->setSelection(1, 2);
  Child<QPushButton>(builder, "cmdPaste")->click();
  QCOMPARE(builder.Sequence(), QStringLiteral("aXYd"));

  failing = true;
  // The thrown TError's text is shown as a message, and the clipboard keeps its old value.
  Child<QPushButton>(builder, "cmdCopy")->click();
  QCOMPARE(clipboard, QStringLiteral("XY"));
  QCOMPARE(recorder.texts, QStringList{"Cannot open clipboard."});

  // Shown first, so that hiding by OK can be seen through isVisible.
  builder.show();
  Child<QPushButton>(builder, "cmdOK")->click();
  QVERIFY(!builder.isVisible());
}

QTEST_MAIN(TestTextDialogs)
#include "tst_textdialogs.moc"
