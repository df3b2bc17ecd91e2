// SPDX-License-Identifier: MIT
// Multi-line fields: exact text in and out, and Tab as in any dialog field.
#include "dialogs/frmdeletelinesunit.h"
#include "dialogs/frminputlistunit.h"
#include "dialogs/frmunparseadvancedunit.h"
#include "dialogs/memofield.h"
#include "filters/fraintervalsunit.h"
#include "filters/frmconditionunit.h"
#include "support/widgets.h"
#include "tools/frmeditunit.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

/// A line holding every code unit a plain-text field would change or break at.
QString AwkwardLine() {
  // Builds 12 code units: 'a', the ten units listed below in that order, then 'z'. It holds a tab
  // and a CR but no LF, so it stays one line in a field and can be joined with LF into several.
  // The 0xD800 is followed by a NUL, so it stays an unpaired surrogate.
  QString line = QStringLiteral("a");
  for (const char16_t unit : {u'\u00A0', u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1', u'\t',
                              char16_t(0xD800), char16_t(0), u'\uFFFD', u'\r'})
    line += QChar(unit);
  return line + u'z';
}

/// A dialog with a multi-line field, shown so that keys reach it.
struct TFieldCase {
  // Each call builds a new dialog that the caller owns. field then finds the TMemoField in it;
  // where the dialog has one field per method, it first clicks that method's button.
  std::function<std::unique_ptr<QWidget>()> make;
  std::function<TMemoField *(QWidget &)> field;
};

} // namespace

// Lets TFieldCase be a QtTest data column, filled through addColumn and read back by QFETCH.
Q_DECLARE_METATYPE(TFieldCase)

class TestMemoField : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Each _data slot fills the rows that QtTest runs the slot of the same name with, once per row.
  void exactTextRoundTrip_data();
  void exactTextRoundTrip();
  void editsKeepTheOtherCharacters();
  void dialogsHandBackTheirText();
  void tabMovesTheFocus_data();
  void tabMovesTheFocus();
  void editorKeepsTabAsACharacter();
};

void TestMemoField::exactTextRoundTrip_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("no-break space") << QStringLiteral("a\u00A0b");
  QTest::newRow("line separator") << QStringLiteral("a\u2028b");
  QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b");
  QTest::newRow("non-characters FDD0 FDD1") << QStringLiteral("\uFDD0a\uFDD1");
  QTest::newRow("tab") << QStringLiteral("\ta\t");
  QTest::newRow("lone surrogates")
      << (QString(QChar(char16_t(0xDC00))) + u'a' + QChar(char16_t(0xD800)));
  QTest::newRow("NUL") << QString(QChar(char16_t(0))) + u'a';
  QTest::newRow("CR inside a line") << QStringLiteral("a\rb");
  QTest::newRow("replacement character of its own") << QStringLiteral("\uFFFD\u2029\uFFFD");
  // Two copies of AwkwardLine, each ended by LF. That is two LFs, so three blocks are expected,
  // the last one empty.
  QTest::newRow("all of them over lines") << AwkwardLine() + u'\n' + AwkwardLine() + u'\n';
}

void TestMemoField::exactTextRoundTrip() {
  QFETCH(QString, text);
  TMemoField field;
  field.SetExactText(text);
  QCOMPARE(field.ExactText(), text);
  // Only LF may start a block. U+2028, U+2029 and a CR inside a line must not, so a, U+2029, b
  // stays one block.
  QCOMPARE(field.document()->blockCount(), text.count(u'\n') + 1);
  // The list form keeps them too.
  const QStringList lines{AwkwardLine(), QString(text).replace(u'\n', u' '), QString()};
  field.SetLines(lines);
  QCOMPARE(field.Lines(), lines);
}

void TestMemoField::editsKeepTheOtherCharacters() {
  TMemoField field;
  field.SetExactText(QStringLiteral("x\u2029y"));
  QTextCursor cursor = field.textCursor();
  cursor.setPosition(2); // after the paragraph separator's placeholder
  field.setTextCursor(cursor);
  field.insertPlainText(QStringLiteral("k"));
  cursor.setPosition(0);
  field.setTextCursor(cursor);
  // A placeholder character of the user's own stays what it is.
  field.insertPlainText(QStringLiteral("\uFFFD"));
  QCOMPARE(field.ExactText(), QStringLiteral("\uFFFDx\u2029ky"));
  // Two undos take back the two insertions, and the text read back must again hold U+2029 exactly.
  field.undo();
  field.undo();
  QCOMPARE(field.ExactText(), QStringLiteral("x\u2029y"));
}

void TestMemoField::dialogsHandBackTheirText() {
  // For each dialog, its setter and getter must hand back the same list, awkward characters
  // included.
  const QStringList lines{AwkwardLine(), QStringLiteral("plain"), AwkwardLine()};
  TfrmInputList list;
  list.SetTagItems(lines);
  QCOMPARE(list.tagItems(), lines);
  TfrmDeleteLines deleteLines;
  deleteLines.SetContainsText(lines);
  QCOMPARE(deleteLines.ContainsText(), lines);
  TfraIntervals intervals;
  intervals.SetTagIntervalsAsStrings(lines);
  QCOMPARE(intervals.tagIntervalsAsStrings(), lines);
  // The editor: an untouched text comes back as it went in.
  TfrmEdit editor;
  // (CR starts a line in the editor's text.)
  const QString text = QString(lines.join(QStringLiteral("\r\n")))
                           .remove(u'\r')
                           .replace(u'\n', QStringLiteral("\r\n")) +
                       QStringLiteral("\r\n");
  // The text is the three lines, each ended by CRLF. Removing every CR after the join also drops
  // the CR inside AwkwardLine, since there it would start a line; each LF is then turned back into
  // CRLF. The final CRLF ends the third line and adds no fourth, hence LineCount 3.
  editor.SetTagText(text);
  QCOMPARE(editor.tagText(), text);
  QCOMPARE(editor.LineCount(), 3);
}

void TestMemoField::tabMovesTheFocus_data() {
  QTest::addColumn<TFieldCase>("fieldCase");
  // Pairs a dialog factory with the lambda that finds the field in that dialog.
  auto dialog = [](auto make, auto field) { return TFieldCase{make, field}; };
  auto list = [] { return std::unique_ptr<QWidget>(new TfrmInputList); };
  auto deleteLines = [] { return std::unique_ptr<QWidget>(new TfrmDeleteLines); };
  auto unparse = [] { return std::unique_ptr<QWidget>(new TfrmUnparseAdvanced); };
  auto condition = [] { return std::unique_ptr<QWidget>(new TfrmCondition); };
  QTest::newRow("list prompt") << dialog(list, [](QWidget &w) {
    return Child<TMemoField>(static_cast<TfrmInputList &>(w), "memoItems");
  });
  QTest::newRow("delete lines contains") << dialog(deleteLines, [](QWidget &w) {
    auto &d = static_cast<TfrmDeleteLines &>(w);
    // Clicks the Contains method's button before fetching the field that goes with it. The next
    // three rows do the same for their own method.
    d.MethodButton(dlmContains)->click();
    return Child<TMemoField>(d, "memoContains");
  });
  QTest::newRow("delete lines starts with") << dialog(deleteLines, [](QWidget &w) {
    auto &d = static_cast<TfrmDeleteLines &>(w);
    d.MethodButton(dlmStartsWith)->click();
    return Child<TMemoField>(d, "memoStartsWith");
  });
  QTest::newRow("delete lines ends with") << dialog(deleteLines, [](QWidget &w) {
    auto &d = static_cast<TfrmDeleteLines &>(w);
    d.MethodButton(dlmEndsWith)->click();
    return Child<TMemoField>(d, "memoEndsWith");
  });
  QTest::newRow("delete lines interval") << dialog(deleteLines, [](QWidget &w) {
    auto &d = static_cast<TfrmDeleteLines &>(w);
    d.MethodButton(dlmInterval)->click();
    return Child<TMemoField>(d, "memoIntervals");
  });
  QTest::newRow("advanced unparse block pattern") << dialog(unparse, [](QWidget &w) {
    return Child<TMemoField>(static_cast<TfrmUnparseAdvanced &>(w), "memounparseblockpattern");
  });
  QTest::newRow("advanced unparse delimiter pattern") << dialog(unparse, [](QWidget &w) {
    return Child<TMemoField>(static_cast<TfrmUnparseAdvanced &>(w),
                             "memounparsemultidelimiterpattern");
  });
  QTest::newRow("condition editor interval") << dialog(condition, [](QWidget &w) {
    // This dialog's field is reached through its interval frame's public member, not by object
    // name.
    return static_cast<TfrmCondition &>(w).FrameInterval()->memoIntervals;
  });
}

void TestMemoField::tabMovesTheFocus() {
  QFETCH(TFieldCase, fieldCase);
  const std::unique_ptr<QWidget> dialog = fieldCase.make();
  dialog->show();
  // Waits until the dialog is the active window, so that the key clicks below reach the focused
  // field.
  QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
  TMemoField *field = fieldCase.field(*dialog);
  // Empties the field so that the text compared below is exactly what was typed.
  field->SetExactText(QString());
  field->setFocus(Qt::TabFocusReason);
  QCOMPARE(QApplication::focusWidget(), field);
  QTest::keyClicks(field, QStringLiteral("1"));
  QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier); // a tab where one is wanted
  QTest::keyClicks(field, QStringLiteral("2"));
  // A plain Tab must move the focus away without adding a character.
  QTest::keyClick(field, Qt::Key_Tab);
  QVERIFY(QApplication::focusWidget() != field);
  QCOMPARE(field->ExactText(), QStringLiteral("1\t2"));
  // Shift+Backtab, sent to whichever widget took the focus, must bring the focus back. The round
  // trip must leave the text as typed.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), field);
  QCOMPARE(field->ExactText(), QStringLiteral("1\t2"));
}

void TestMemoField::editorKeepsTabAsACharacter() {
  TfrmEdit editor;
  editor.show();
  QVERIFY(QTest::qWaitForWindowActive(&editor));
  editor.memo->setFocus();
  QTest::keyClicks(editor.memo, QStringLiteral("a"));
  QTest::keyClick(editor.memo, Qt::Key_Tab);
  QTest::keyClicks(editor.memo, QStringLiteral("b"));
  QCOMPARE(QApplication::focusWidget(), editor.memo);
  // In the editor a plain Tab is typed as a character and the focus stays. tagText ends the one
  // line with CRLF, though none was typed.
  QCOMPARE(editor.tagText(), QStringLiteral("a\tb\r\n"));
}

QTEST_MAIN(TestMemoField)
#include "tst_memofield.moc"
