// SPDX-License-Identifier: MIT
// The line-deletion, token, substring, numbering and justify dialogs: defaults, tag properties,
// the expression test, the derive buttons and the pad field.
#include "common/error.h"
#include "dialogs/frmdeletelinesunit.h"
#include "dialogs/frmjustifyunit.h"
#include "dialogs/frmnumberlinesunit.h"
#include "dialogs/frmsubstringunit.h"
#include "dialogs/frmtokenunit.h"
#include "dialogs/memofield.h"
#include "dialogs/spineditunit.h"
#include "support/widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

/// Records the messages dialogs show while it lives.
struct TMessageLog {
  // Every text passed to the recording procedure, in order.
  QStringList texts;
  // The procedure installed before this log, put back by the destructor.
  TDialogMessageProc previous;
  // texts is declared before previous, so it is already constructed when previous's initializer
  // installs the recording procedure.
  TMessageLog()
      : previous(SetDialogMessageProc([this](QWidget *, const QString &t) { texts.append(t); })) {}
  ~TMessageLog() { SetDialogMessageProc(previous); }
};

// Replaces the whole field text through key events so the dialogs react as to user edits;
// selecting all makes typed text overwrite, and an empty text sends Delete because key-clicking an
// empty string would send nothing.
void Type(QLineEdit *edit, const QString &text) {
  edit->setFocus();
  edit->selectAll();
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
}

} // namespace

class TestLineDialogs : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void deleteLinesDefaults();
  void regexTest_data();
  void regexTest();
  void regexTestFollowsEveryChange();
  void deleteLinesPanelsKeepTheirText();
  void deleteLinesProperties();
  void deleteLinesWithoutMethod();

  void tokenDefaults();
  void tokenActions();

  void substringDefaults();
  void substringDerive_data();
  void substringDerive();
  void substringTasks();

  void numberDefaults();
  void numberProperties();

  void justifyPadField();
  void justifyType();
};

void TestLineDialogs::deleteLinesDefaults() {
  TfrmDeleteLines dialog;
  dialog.show();
  QCOMPARE(dialog.windowTitle(), "Delete Lines");
  // The dialog opens on the regular-expression method, so its field is visible and the contains
  // memo is hidden.
  QCOMPARE(dialog.DeleteMethod(), dlmRegEx);
  QVERIFY(Child<QLineEdit>(dialog, "txtRegEx")->isVisible());
  QVERIFY(!Child<TMemoField>(dialog, "memoContains")->isVisible());
  QCOMPARE(Child<QLabel>(dialog, "lblRegExResult")->text(), "< No reslts >");
  QCOMPARE(dialog.DeleteLinesAction(), dlaClear);
  QVERIFY(!dialog.NegateSelection());
  QVERIFY(dialog.CaseSensitive());
  QVERIFY(dialog.ContainsText().isEmpty());
  // The window offers a maximize button, and OK with all defaults is accepted.
  QVERIFY(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), QDialog::Accepted);
}

void TestLineDialogs::regexTest_data() {
  QTest::addColumn<QString>("expression");
  QTest::addColumn<QString>("sample");
  QTest::addColumn<bool>("caseSensitive");
  QTest::addColumn<QString>("result");
  // "Matches" means a match anywhere in the sample; only the inline (?i) modifier relaxes case,
  // since the rows expect the case-sensitive check box to have no effect on this test.
  QTest::newRow("match inside") << "b"
                                << "abc" << true << "Matches";
  QTest::newRow("case counts") << "B"
                               << "abc" << true << "Does not match";
  QTest::newRow("check box ignored") << "B"
                                     << "abc" << false << "Does not match";
  QTest::newRow("inline modifier") << "(?i)B"
                                   << "abc" << true << "Matches";
  QTest::newRow("anchored") << "^abc$"
                            << "abc" << true << "Matches";
  QTest::newRow("anchored too short") << "^ab$"
                                      << "abc" << true << "Does not match";
  // "x*" matches the empty sample with zero repetitions.
  QTest::newRow("empty sample") << "x*"
                                << "" << true << "Matches";
  // An unbalanced parenthesis is reported as label text, not thrown, and an empty expression shows
  // a placeholder.
  QTest::newRow("unbalanced") << "a("
                              << "abc" << true << "Error in expression.";
  QTest::newRow("no expression") << ""
                                 << "abc" << true << "<No expression to test>";
}

void TestLineDialogs::regexTest() {
  QFETCH(QString, expression);
  QFETCH(QString, sample);
  QFETCH(bool, caseSensitive);
  QFETCH(QString, result);
  TfrmDeleteLines dialog;
  dialog.SetCaseSensitive(caseSensitive);
  Child<QLineEdit>(dialog, "txtRegExTestCriteria")->setText(sample);
  dialog.SetRegularExpression(expression);
  // The label is cleared after all inputs are set, so the compared text can only come from the
  // test button and not from updates made while the fields changed.
  Child<QLabel>(dialog, "lblRegExResult")->clear();
  Child<QPushButton>(dialog, "cmdTestRegEx")->click();
  QCOMPARE(Child<QLabel>(dialog, "lblRegExResult")->text(), result);
}

void TestLineDialogs::regexTestFollowsEveryChange() {
  TfrmDeleteLines dialog;
  dialog.show();
  Type(Child<QLineEdit>(dialog, "txtRegExTestCriteria"), "abc");
  // Typing in either field reruns the test at once, without the test button.
  Type(Child<QLineEdit>(dialog, "txtRegEx"), "b");
  QCOMPARE(Child<QLabel>(dialog, "lblRegExResult")->text(), "Matches");
  Type(Child<QLineEdit>(dialog, "txtRegExTestCriteria"), "xyz");
  QCOMPARE(Child<QLabel>(dialog, "lblRegExResult")->text(), "Does not match");
  // Type with empty text sends Delete, leaving no expression.
  Type(Child<QLineEdit>(dialog, "txtRegEx"), "");
  QCOMPARE(Child<QLabel>(dialog, "lblRegExResult")->text(), "<No expression to test>");
  Type(Child<QLineEdit>(dialog, "txtRegEx"), "a(");
  QCOMPARE(Child<QLabel>(dialog, "lblRegExResult")->text(), "Error in expression.");
  dialog.OkButton()->click(); // a faulty expression does not hold the dialog
  QCOMPARE(dialog.result(), QDialog::Accepted);
}

void TestLineDialogs::deleteLinesPanelsKeepTheirText() {
  TfrmDeleteLines dialog;
  dialog.show();
  // Each method radio shows only its own input: Contains shows its memo and hides the expression
  // field.
  Child<QRadioButton>(dialog, "radioMethodContains")->click();
  QVERIFY(Child<TMemoField>(dialog, "memoContains")->isVisible());
  QVERIFY(!Child<QLineEdit>(dialog, "txtRegEx")->isVisible());
  QTest::keyClicks(Child<TMemoField>(dialog, "memoContains"), "one");
  QTest::keyClick(Child<TMemoField>(dialog, "memoContains"), Qt::Key_Return);
  QTest::keyClicks(Child<TMemoField>(dialog, "memoContains"), "two");
  // Switching to another method and back keeps the memo's text; its two typed lines come back as
  // two entries.
  Child<QRadioButton>(dialog, "radioMethodEndsWith")->click();
  QCOMPARE(dialog.DeleteMethod(), dlmEndsWith);
  QVERIFY(Child<TMemoField>(dialog, "memoEndsWith")->isVisible());
  QVERIFY(!Child<TMemoField>(dialog, "memoContains")->isVisible());
  Child<QRadioButton>(dialog, "radioMethodContains")->click();
  QCOMPARE(dialog.DeleteMethod(), dlmContains);
  QCOMPARE(dialog.ContainsText(), (QStringList{"one", "two"}));
  Child<QRadioButton>(dialog, "radioMethodInterval")->click();
  QCOMPARE(dialog.DeleteMethod(), dlmInterval);
  QVERIFY(Child<TMemoField>(dialog, "memoIntervals")->isVisible());
  Child<QRadioButton>(dialog, "radioMethodStartsWith")->click();
  QCOMPARE(dialog.DeleteMethod(), dlmStartsWith);
}

void TestLineDialogs::deleteLinesProperties() {
  TfrmDeleteLines dialog;
  dialog.SetDeleteLinesAction(dlaRemove);
  QCOMPARE(dialog.DeleteLinesAction(), dlaRemove);
  dialog.SetDeleteLinesAction(dlaClear);
  QCOMPARE(dialog.DeleteLinesAction(), dlaClear);
  // An arbitrary action value 7 leaves the getter reading dlaClear.
  dialog.SetDeleteLinesAction(TDeleteLinesAction(7));
  QCOMPARE(dialog.DeleteLinesAction(), dlaClear);
  // Empty lines inside a list are kept, and filling the starts-with and ends-with lists leaves the
  // contains list empty.
  dialog.SetStartsWithText({"a", "", "b"});
  dialog.SetEndsWithText({"z"});
  QCOMPARE(dialog.StartsWithText(), (QStringList{"a", "", "b"}));
  QCOMPARE(dialog.EndsWithText(), QStringList{"z"});
  QVERIFY(dialog.ContainsText().isEmpty());
  dialog.SetNegateSelection(true);
  dialog.SetCaseSensitive(false);
  // Both setters are reflected in their check boxes.
  QVERIFY(Child<QCheckBox>(dialog, "chkNegate")->isChecked());
  QVERIFY(!Child<QCheckBox>(dialog, "chkCaseSensitive")->isChecked());
}

void TestLineDialogs::deleteLinesWithoutMethod() {
  TfrmDeleteLines dialog;
  // A checked auto-exclusive radio button ignores setChecked(false), so auto-exclusion is turned
  // off first to reach a state with no method chosen; DeleteMethod must then throw.
  Child<QRadioButton>(dialog, "radioMethodRegEx")->setAutoExclusive(false);
  Child<QRadioButton>(dialog, "radioMethodRegEx")->setChecked(false);
  try {
    dialog.DeleteMethod();
    // Makes the row fail if DeleteMethod returns instead of throwing.
    QFAIL("no error");
  } catch (const TError &error) {
    QCOMPARE(error.Message(), "Delete method is undetermined.");
  }
}

void TestLineDialogs::tokenDefaults() {
  TfrmToken dialog;
  dialog.show();
  QCOMPARE(dialog.windowTitle(), "Token");
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), QDialog::Accepted);
  // After OK with no changes: insert action, empty delimiter, token 0 and no match case.
  QCOMPARE(dialog.TokenAction(), taInsert);
  QCOMPARE(dialog.Delimiter(), QString());
  QCOMPARE(dialog.TokenNumber(), 0);
  QVERIFY(!dialog.MatchCase());
  // The instance field allows up to 1000000000.
  QCOMPARE(Child<TSpinEdit>(dialog, "spinTokenInstance")->MaxValue(), 1000000000);
}

void TestLineDialogs::tokenActions() {
  TfrmToken dialog;
  // Each action round-trips through setter and getter, and clicking a radio changes the action
  // too.
  for (TTokenAction action : {taIsolate, taCopy, taCut, taDelete, taInsert}) {
    dialog.SetTokenAction(action);
    QCOMPARE(dialog.TokenAction(), action);
  }
  Child<QRadioButton>(dialog, "radioTokenActionCut")->click();
  QCOMPARE(dialog.TokenAction(), taCut);
  dialog.SetTokenNumber(-5); // pulled into 0 .. 1000000000
  QCOMPARE(dialog.TokenNumber(), 0);
  dialog.SetTokenNumber(3);
  dialog.SetDelimiter(", ");
  dialog.SetMatchCase(true);
  QCOMPARE(dialog.TokenNumber(), 3);
  QCOMPARE(dialog.Delimiter(), ", ");
  QVERIFY(dialog.MatchCase());
}

void TestLineDialogs::substringDefaults() {
  TfrmSubstring dialog;
  dialog.show();
  QCOMPARE(dialog.windowTitle(), "SubString");
  // The window flags leave out the close button.
  QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), QDialog::Accepted);
  QCOMPARE(dialog.tagTask(), sstCopy);
  QCOMPARE(dialog.tagStartPos(), 1);
  QCOMPARE(dialog.tagEndPos(), 1);
  QCOMPARE(dialog.tagLen(), 1);
}

void TestLineDialogs::substringDerive_data() {
  QTest::addColumn<QList<qint32>>("given"); // start, end, length
  QTest::addColumn<QString>("button");
  QTest::addColumn<QList<qint32>>("expected");
  QTest::addColumn<QString>("message");
  // Worked rows: end = start + length - 1 (3 + 4 - 1 = 6), length = end - start + 1 (6 - 3 + 1 =
  // 4), start = end - length + 1 (9 - 4 + 1 = 6).
  QTest::newRow("end") << QList<qint32>{3, 1, 4} << "spdGetEnd" << QList<qint32>{3, 6, 4}
                       << QString();
  QTest::newRow("length") << QList<qint32>{3, 6, 9} << "spdGetLen" << QList<qint32>{3, 6, 4}
                          << QString();
  QTest::newRow("start") << QList<qint32>{1, 9, 4} << "spdGetStart" << QList<qint32>{6, 9, 4}
                         << QString();
  // A derivation with a length above the end, or an end before the start, is refused: length 7
  // exceeds end 5, and end 2 precedes start 5; the fields stay unchanged and one message is
  // raised.
  QTest::newRow("start refused") << QList<qint32>{2, 5, 7} << "spdGetStart"
                                 << QList<qint32>{2, 5, 7}
                                 << "Length cannot exceed ending position.";
  QTest::newRow("length refused") << QList<qint32>{5, 2, 3} << "spdGetLen" << QList<qint32>{5, 2, 3}
                                  << "Ending position cannot preceed starting position.";
  // Derived values stop at 100000: length 1 .. 100000 gives 100000, and 99999 + 100 - 1 = 100098
  // gives an end of 100000.
  QTest::newRow("full length") << QList<qint32>{1, 100000, 1} << "spdGetLen"
                               << QList<qint32>{1, 100000, 100000} << QString();
  QTest::newRow("full end") << QList<qint32>{1, 1, 100000} << "spdGetEnd"
                            << QList<qint32>{1, 100000, 100000} << QString();
  QTest::newRow("end pulled in") << QList<qint32>{99999, 1, 100} << "spdGetEnd"
                                 << QList<qint32>{99999, 100000, 100} << QString();
}

void TestLineDialogs::substringDerive() {
  QFETCH(QList<qint32>, given);
  QFETCH(QString, button);
  QFETCH(QList<qint32>, expected);
  QFETCH(QString, message);
  TMessageLog log;
  TfrmSubstring dialog;
  // Start, end and length are set in that order, and the check reads the spin fields themselves,
  // so it sees what the button wrote into them.
  dialog.SetTagStartPos(given[0]);
  dialog.SetTagEndPos(given[1]);
  dialog.SetTagLen(given[2]);
  dialog.findChild<QToolButton *>(button)->click();
  QCOMPARE((QList<qint32>{Child<TSpinEdit>(dialog, "spinStart")->Value(),
                          Child<TSpinEdit>(dialog, "spinEnd")->Value(),
                          Child<TSpinEdit>(dialog, "spinLen")->Value()}),
           expected);
  // A refused derivation raises exactly its message; an accepted one raises none.
  QCOMPARE(log.texts, message.isEmpty() ? QStringList() : QStringList{message});
}

void TestLineDialogs::substringTasks() {
  TfrmSubstring dialog;
  // Setting a task also checks its radio button, which TaskButton returns.
  for (TSubstringTask task : {sstPaste, sstIsolate, sstCut, sstCutToEnd, sstCopy}) {
    dialog.SetTagTask(task);
    QCOMPARE(dialog.tagTask(), task);
    QVERIFY(dialog.TaskButton(task)->isChecked());
  }
  // OK reads the buttons and the fields as they are, values typed beyond the bounds included.
  Child<QRadioButton>(dialog, "radioCut")->click();
  Child<TSpinEdit>(dialog, "spinStart")->lineEdit()->setText("4");
  Child<TSpinEdit>(dialog, "spinEnd")->lineEdit()->setText("2");
  Child<TSpinEdit>(dialog, "spinLen")->lineEdit()->setText("200000");
  dialog.OkButton()->click();
  QCOMPARE(dialog.tagTask(), sstCut);
  QCOMPARE(dialog.tagStartPos(), 4);
  QCOMPARE(dialog.tagEndPos(), 2);
  QCOMPARE(dialog.tagLen(), 200000);
}

void TestLineDialogs::numberDefaults() {
  TfrmNumber dialog;
  dialog.show();
  QCOMPARE(dialog.windowTitle(), "Number Lines");
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), QDialog::Accepted);
  QCOMPARE(dialog.tagStartingNumber(), 0);
  QCOMPARE(dialog.tagIncrementBy(), 1);
  QVERIFY(!dialog.tagDecrement());
  QCOMPARE(dialog.tagMinimumDigits(), 1);
  QCOMPARE(dialog.tagLocation(), 0);
  QCOMPARE(dialog.tagRadix(), 10);
  QCOMPARE(dialog.tagPrefix(), QString());
  QCOMPARE(dialog.tagSuffix(), QString());
}

void TestLineDialogs::numberProperties() {
  TfrmNumber dialog;
  Child<QRadioButton>(dialog, "radioBinary")->click();
  // The radix radios read back as 2 and 16.
  QCOMPARE(dialog.tagRadix(), 2);
  Child<QRadioButton>(dialog, "radioHexaDecimal")->click();
  QCOMPARE(dialog.tagRadix(), 16);
  // SetTagRadix keeps 2, 16 and 10; any other value, 8 here, reads back as 10.
  for (const auto &[set, get] : {std::pair{2, 2}, {16, 16}, {8, 10}, {10, 10}}) {
    dialog.SetTagRadix(set);
    QCOMPARE(dialog.tagRadix(), get);
  }
  // Location keeps 0 or 1; 5 reads back as 0.
  for (const auto &[set, get] : {std::pair{1, 1}, {0, 0}, {5, 0}}) {
    dialog.SetTagLocation(set);
    QCOMPARE(dialog.tagLocation(), get);
  }
  dialog.SetTagDecrement(true);
  // SetTagDecrement checks either the decrement or the increment radio.
  QVERIFY(Child<QRadioButton>(dialog, "radioDecrement")->isChecked());
  dialog.SetTagDecrement(false);
  QVERIFY(Child<QRadioButton>(dialog, "radioIncrement")->isChecked());
  Child<TSpinEdit>(dialog, "spinstartingnumber")->lineEdit()->setText("-7"); // unbounded
  QCOMPARE(dialog.tagStartingNumber(), -7);
  // The increment accepts a negative step.
  dialog.SetTagIncrementBy(-3);
  QCOMPARE(dialog.tagIncrementBy(), -3);
}

void TestLineDialogs::justifyPadField() {
  TfrmJustify dialog;
  dialog.show();
  QCOMPARE(dialog.windowTitle(), "Justify");
  QCOMPARE(Child<QLabel>(dialog, "lblpadchar")->text(), "<None specified >");
  // With no pad character the getter returns QChar(0) and the label shows a placeholder.
  QCOMPARE(dialog.tagPadChar(), QChar(0));
  // Typing "ab" keeps only the first character, and the label shows its code in decimal: 'a' is
  // 97, a space is 32.
  Type(Child<QLineEdit>(dialog, "txtpadchar"), "ab");
  QCOMPARE(Child<QLineEdit>(dialog, "txtpadchar")->text(), "a");
  QCOMPARE(Child<QLabel>(dialog, "lblpadchar")->text(), "97");
  QCOMPARE(dialog.tagPadChar(), QChar(u'a'));
  Type(Child<QLineEdit>(dialog, "txtpadchar"), " ");
  QCOMPARE(Child<QLabel>(dialog, "lblpadchar")->text(), "32");
  // Emptying the field brings back the placeholder and QChar(0).
  Type(Child<QLineEdit>(dialog, "txtpadchar"), "");
  QCOMPARE(Child<QLabel>(dialog, "lblpadchar")->text(), "<None specified>");
  QCOMPARE(dialog.tagPadChar(), QChar(0));
  // The one-character limit also applies to setText: "*xyz" is cut to "*", code 42.
  Child<QLineEdit>(dialog, "txtpadchar")->setText("*xyz");
  QCOMPARE(Child<QLineEdit>(dialog, "txtpadchar")->text(), "*");
  QCOMPARE(Child<QLabel>(dialog, "lblpadchar")->text(), "42");
}

void TestLineDialogs::justifyType() {
  TfrmJustify dialog;
  // The justify type starts at 1, and clicking the centre radio gives 3.
  QCOMPARE(dialog.tagJustifyType(), 1);
  Child<QRadioButton>(dialog, "radioCenter")->click();
  QCOMPARE(dialog.tagJustifyType(), 3);
  // Setting type 2 unchecks the centre radio.
  dialog.SetTagJustifyType(2);
  QCOMPARE(dialog.tagJustifyType(), 2);
  QVERIFY(!Child<QRadioButton>(dialog, "radioCenter")->isChecked());
  // Type 0 leaves all three radios unchecked, yet still reads back as 0.
  dialog.SetTagJustifyType(0);
  QCOMPARE(dialog.tagJustifyType(), 0);
  QVERIFY(!Child<QRadioButton>(dialog, "radioLeft")->isChecked() &&
          !Child<QRadioButton>(dialog, "radioRight")->isChecked() &&
          !Child<QRadioButton>(dialog, "radioCenter")->isChecked());
  dialog.SetTagJustifyType(1);
  QCOMPARE(dialog.tagJustifyType(), 1);
}

QTEST_MAIN(TestLineDialogs)
#include "tst_linedialogs.moc"
