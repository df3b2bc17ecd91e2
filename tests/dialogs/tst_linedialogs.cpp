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
  QStringList texts;
  TDialogMessageProc previous;
  TMessageLog()
      : previous(SetDialogMessageProc([this](QWidget *, const QString &t) { texts.append(t); })) {}
  ~TMessageLog() { SetDialogMessageProc(previous); }
};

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
  QCOMPARE(dialog.DeleteMethod(), dlmRegEx);
  QVERIFY(dialog.txtRegEx->isVisible());
  QVERIFY(!dialog.memoContains->isVisible());
  QCOMPARE(dialog.lblRegExResult->text(), "< No reslts >");
  QCOMPARE(dialog.DeleteLinesAction(), dlaClear);
  QVERIFY(!dialog.NegateSelection());
  QVERIFY(dialog.CaseSensitive());
  QVERIFY(dialog.ContainsText().isEmpty());
  QVERIFY(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
  dialog.okButton()->click();
  QCOMPARE(dialog.result(), QDialog::Accepted);
}

void TestLineDialogs::regexTest_data() {
  QTest::addColumn<QString>("expression");
  QTest::addColumn<QString>("sample");
  QTest::addColumn<bool>("caseSensitive");
  QTest::addColumn<QString>("result");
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
  QTest::newRow("empty sample") << "x*"
                                << "" << true << "Matches";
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
  dialog.setCaseSensitive(caseSensitive);
  dialog.txtRegExTestCriteria->setText(sample);
  dialog.setRegularExpression(expression);
  dialog.lblRegExResult->clear();
  dialog.cmdTestRegEx->click();
  QCOMPARE(dialog.lblRegExResult->text(), result);
}

void TestLineDialogs::regexTestFollowsEveryChange() {
  TfrmDeleteLines dialog;
  dialog.show();
  Type(dialog.txtRegExTestCriteria, "abc");
  Type(dialog.txtRegEx, "b");
  QCOMPARE(dialog.lblRegExResult->text(), "Matches");
  Type(dialog.txtRegExTestCriteria, "xyz");
  QCOMPARE(dialog.lblRegExResult->text(), "Does not match");
  Type(dialog.txtRegEx, "");
  QCOMPARE(dialog.lblRegExResult->text(), "<No expression to test>");
  Type(dialog.txtRegEx, "a(");
  QCOMPARE(dialog.lblRegExResult->text(), "Error in expression.");
  dialog.okButton()->click(); // a faulty expression does not hold the dialog
  QCOMPARE(dialog.result(), QDialog::Accepted);
}

void TestLineDialogs::deleteLinesPanelsKeepTheirText() {
  TfrmDeleteLines dialog;
  dialog.show();
  dialog.radioMethodContains->click();
  QVERIFY(dialog.memoContains->isVisible());
  QVERIFY(!dialog.txtRegEx->isVisible());
  QTest::keyClicks(dialog.memoContains, "one");
  QTest::keyClick(dialog.memoContains, Qt::Key_Return);
  QTest::keyClicks(dialog.memoContains, "two");
  dialog.radioMethodEndsWith->click();
  QCOMPARE(dialog.DeleteMethod(), dlmEndsWith);
  QVERIFY(dialog.memoEndsWith->isVisible());
  QVERIFY(!dialog.memoContains->isVisible());
  dialog.radioMethodContains->click();
  QCOMPARE(dialog.DeleteMethod(), dlmContains);
  QCOMPARE(dialog.ContainsText(), (QStringList{"one", "two"}));
  dialog.radioMethodInterval->click();
  QCOMPARE(dialog.DeleteMethod(), dlmInterval);
  QVERIFY(dialog.memoIntervals->isVisible());
  dialog.radioMethodStartsWith->click();
  QCOMPARE(dialog.DeleteMethod(), dlmStartsWith);
}

void TestLineDialogs::deleteLinesProperties() {
  TfrmDeleteLines dialog;
  dialog.setDeleteLinesAction(dlaRemove);
  QCOMPARE(dialog.DeleteLinesAction(), dlaRemove);
  dialog.setDeleteLinesAction(dlaClear);
  QCOMPARE(dialog.DeleteLinesAction(), dlaClear);
  dialog.setDeleteLinesAction(TDeleteLinesAction(7));
  QCOMPARE(dialog.DeleteLinesAction(), dlaClear);
  dialog.setStartsWithText({"a", "", "b"});
  dialog.setEndsWithText({"z"});
  QCOMPARE(dialog.StartsWithText(), (QStringList{"a", "", "b"}));
  QCOMPARE(dialog.EndsWithText(), QStringList{"z"});
  QVERIFY(dialog.ContainsText().isEmpty());
  dialog.setNegateSelection(true);
  dialog.setCaseSensitive(false);
  QVERIFY(dialog.chkNegate->isChecked());
  QVERIFY(!dialog.chkCaseSensitive->isChecked());
}

void TestLineDialogs::deleteLinesWithoutMethod() {
  TfrmDeleteLines dialog;
  dialog.radioMethodRegEx->setAutoExclusive(false);
  dialog.radioMethodRegEx->setChecked(false);
  try {
    dialog.DeleteMethod();
    QFAIL("no error");
  } catch (const TError &error) {
    QCOMPARE(error.message(), "Delete method is undetermined.");
  }
}

void TestLineDialogs::tokenDefaults() {
  TfrmToken dialog;
  dialog.show();
  QCOMPARE(dialog.windowTitle(), "Token");
  dialog.okButton()->click();
  QCOMPARE(dialog.result(), QDialog::Accepted);
  QCOMPARE(dialog.TokenAction(), taInsert);
  QCOMPARE(dialog.Delimiter(), QString());
  QCOMPARE(dialog.TokenNumber(), 0);
  QVERIFY(!dialog.MatchCase());
  QCOMPARE(dialog.spinTokenInstance->MaxValue(), 1000000000);
}

void TestLineDialogs::tokenActions() {
  TfrmToken dialog;
  for (TTokenAction action : {taIsolate, taCopy, taCut, taDelete, taInsert}) {
    dialog.setTokenAction(action);
    QCOMPARE(dialog.TokenAction(), action);
  }
  dialog.radioTokenActionCut->click();
  QCOMPARE(dialog.TokenAction(), taCut);
  dialog.setTokenNumber(-5); // pulled into 0 .. 1000000000
  QCOMPARE(dialog.TokenNumber(), 0);
  dialog.setTokenNumber(3);
  dialog.setDelimiter(", ");
  dialog.setMatchCase(true);
  QCOMPARE(dialog.TokenNumber(), 3);
  QCOMPARE(dialog.Delimiter(), ", ");
  QVERIFY(dialog.MatchCase());
}

void TestLineDialogs::substringDefaults() {
  Tfrmsubstring dialog;
  dialog.show();
  QCOMPARE(dialog.windowTitle(), "SubString");
  QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
  dialog.okButton()->click();
  QCOMPARE(dialog.result(), QDialog::Accepted);
  QCOMPARE(dialog.tagTask(), sstCopy);
  QCOMPARE(dialog.tagstartpos(), 1);
  QCOMPARE(dialog.tagendpos(), 1);
  QCOMPARE(dialog.taglen(), 1);
}

void TestLineDialogs::substringDerive_data() {
  QTest::addColumn<QList<qint32>>("given"); // start, end, length
  QTest::addColumn<QString>("button");
  QTest::addColumn<QList<qint32>>("expected");
  QTest::addColumn<QString>("message");
  QTest::newRow("end") << QList<qint32>{3, 1, 4} << "spdGetEnd" << QList<qint32>{3, 6, 4}
                       << QString();
  QTest::newRow("length") << QList<qint32>{3, 6, 9} << "spdGetLen" << QList<qint32>{3, 6, 4}
                          << QString();
  QTest::newRow("start") << QList<qint32>{1, 9, 4} << "spdGetStart" << QList<qint32>{6, 9, 4}
                         << QString();
  QTest::newRow("start refused") << QList<qint32>{2, 5, 7} << "spdGetStart"
                                 << QList<qint32>{2, 5, 7}
                                 << "Length cannot exceed ending position.";
  QTest::newRow("length refused") << QList<qint32>{5, 2, 3} << "spdGetLen" << QList<qint32>{5, 2, 3}
                                  << "Ending position cannot preceed starting position.";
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
  Tfrmsubstring dialog;
  dialog.setTagstartpos(given[0]);
  dialog.setTagendpos(given[1]);
  dialog.setTaglen(given[2]);
  dialog.findChild<QToolButton *>(button)->click();
  QCOMPARE(
      (QList<qint32>{dialog.spinStart->Value(), dialog.spinEnd->Value(), dialog.spinLen->Value()}),
      expected);
  QCOMPARE(log.texts, message.isEmpty() ? QStringList() : QStringList{message});
}

void TestLineDialogs::substringTasks() {
  Tfrmsubstring dialog;
  for (TSubstringTask task : {sstPaste, sstIsolate, sstCut, sstCutToEnd, sstCopy}) {
    dialog.setTagTask(task);
    QCOMPARE(dialog.tagTask(), task);
    QVERIFY(dialog.TaskButton(task)->isChecked());
  }
  // OK reads the buttons and the fields as they are, values typed beyond the bounds included.
  dialog.radioCut->click();
  dialog.spinStart->lineEdit()->setText("4");
  dialog.spinEnd->lineEdit()->setText("2");
  dialog.spinLen->lineEdit()->setText("200000");
  dialog.okButton()->click();
  QCOMPARE(dialog.tagTask(), sstCut);
  QCOMPARE(dialog.tagstartpos(), 4);
  QCOMPARE(dialog.tagendpos(), 2);
  QCOMPARE(dialog.taglen(), 200000);
}

void TestLineDialogs::numberDefaults() {
  TfrmNumber dialog;
  dialog.show();
  QCOMPARE(dialog.windowTitle(), "Number Lines");
  dialog.okButton()->click();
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
  dialog.radioBinary->click();
  QCOMPARE(dialog.tagRadix(), 2);
  dialog.radioHexaDecimal->click();
  QCOMPARE(dialog.tagRadix(), 16);
  for (const auto &[set, get] : {std::pair{2, 2}, {16, 16}, {8, 10}, {10, 10}}) {
    dialog.setTagRadix(set);
    QCOMPARE(dialog.tagRadix(), get);
  }
  for (const auto &[set, get] : {std::pair{1, 1}, {0, 0}, {5, 0}}) {
    dialog.setTagLocation(set);
    QCOMPARE(dialog.tagLocation(), get);
  }
  dialog.setTagDecrement(true);
  QVERIFY(dialog.radioDecrement->isChecked());
  dialog.setTagDecrement(false);
  QVERIFY(dialog.radioIncrement->isChecked());
  dialog.spinstartingnumber->lineEdit()->setText("-7"); // unbounded
  QCOMPARE(dialog.tagStartingNumber(), -7);
  dialog.setTagIncrementBy(-3);
  QCOMPARE(dialog.tagIncrementBy(), -3);
}

void TestLineDialogs::justifyPadField() {
  TfrmJustify dialog;
  dialog.show();
  QCOMPARE(dialog.windowTitle(), "Justify");
  QCOMPARE(dialog.lblpadchar->text(), "<None specified >");
  QCOMPARE(dialog.tagPadChar(), QChar(0));
  Type(dialog.txtpadchar, "ab");
  QCOMPARE(dialog.txtpadchar->text(), "a");
  QCOMPARE(dialog.lblpadchar->text(), "97");
  QCOMPARE(dialog.tagPadChar(), QChar(u'a'));
  Type(dialog.txtpadchar, " ");
  QCOMPARE(dialog.lblpadchar->text(), "32");
  Type(dialog.txtpadchar, "");
  QCOMPARE(dialog.lblpadchar->text(), "<None specified>");
  QCOMPARE(dialog.tagPadChar(), QChar(0));
  dialog.txtpadchar->setText("*xyz");
  QCOMPARE(dialog.txtpadchar->text(), "*");
  QCOMPARE(dialog.lblpadchar->text(), "42");
}

void TestLineDialogs::justifyType() {
  TfrmJustify dialog;
  QCOMPARE(dialog.tagJustifyType(), 1);
  dialog.radioCenter->click();
  QCOMPARE(dialog.tagJustifyType(), 3);
  dialog.setTagJustifyType(2);
  QCOMPARE(dialog.tagJustifyType(), 2);
  QVERIFY(!dialog.radioCenter->isChecked());
  dialog.setTagJustifyType(0);
  QCOMPARE(dialog.tagJustifyType(), 0);
  QVERIFY(!dialog.radioLeft->isChecked() && !dialog.radioRight->isChecked() &&
          !dialog.radioCenter->isChecked());
  dialog.setTagJustifyType(1);
  QCOMPARE(dialog.tagJustifyType(), 1);
}

QTEST_MAIN(TestLineDialogs)
#include "tst_linedialogs.moc"
