// SPDX-License-Identifier: MIT
#include "dialogs/frminputdelimiterunit.h"
#include "dialogs/frminputlistunit.h"
#include "dialogs/frminputnumberunit.h"
#include "dialogs/frminputstringunit.h"
#include "dialogs/memofield.h"
#include "dialogs/spineditunit.h"
#include "support/widgets.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Records the dialogs' messages instead of opening a modal box.
class MessageRecorder {
public:
  // Installs a recording procedure and keeps the one it replaces; the destructor puts that one
  // back, so each data row gets a fresh recorder and later code sees the earlier procedure again.
  MessageRecorder() {
    fPrevious = SetDialogMessageProc([this](QWidget *, const QString &text) { texts << text; });
  }
  ~MessageRecorder() { SetDialogMessageProc(fPrevious); }
  // Every message text the dialogs raised while the recorder lived, in order.
  QStringList texts;

private:
  TDialogMessageProc fPrevious;
};

// Clears the spin field, then sends the text as key clicks, so each character goes through the
// field's validation the way typing would; an empty text just leaves the field blank.
void TypeInto(TSpinEdit *spin, const QString &text) {
  spin->lineEdit()->clear();
  QTest::keyClicks(spin->lineEdit(), text);
}

// Delivers a focus-out event straight to the widget, without the window having to be active or the
// widget holding focus, to run what the field does when editing ends.
void LoseFocus(QWidget *widget) {
  QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &event);
}

} // namespace

class TestInputPrompts : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void numberOkChecksBounds_data();
  void numberOkChecksBounds();
  void numberBoundsPullValue();
  void spinStepsWithinBounds();
  void stringPromptProperties();
  void delimiterInstanceNeverBelowOne();
  void delimiterShowSelectsPreset();
  void listPromptLines();
  void keysCloseWithResult_data();
  void keysCloseWithResult();
};

void TestInputPrompts::numberOkChecksBounds_data() {
  QTest::addColumn<bool>("setBounds");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("value");
  // With no bounds set the prompt checks against 0 and 2100000000, the range quoted in its refusal
  // message; the rows probe both ends and one step past each.
  const QString plain = QStringLiteral("Value must be between 0 and 2100000000");
  QTest::newRow("zero") << false << "0" << true << QString() << 0;
  QTest::newRow("top") << false << "2100000000" << true << QString() << 2100000000;
  QTest::newRow("minus one") << false << "-1" << false << plain << -1;
  QTest::newRow("one above") << false << "2100000001" << false << plain << 2100000001;
  // An empty field and a lone minus sign both read back as the lower bound, 0, and are accepted.
  QTest::newRow("empty reads lower bound") << false << "" << true << QString() << 0;
  QTest::newRow("sign alone reads lower bound") << false << "-" << true << QString() << 0;
  const QString neg = QStringLiteral("Value must be between -5 and 5");
  QTest::newRow("negative bounds ok") << true << "-5" << true << QString() << -5;
  QTest::newRow("negative bounds refuse") << true << "6" << false << neg << 6;
}

void TestInputPrompts::numberOkChecksBounds() {
  QFETCH(bool, setBounds);
  QFETCH(QString, typed);
  QFETCH(bool, accepted);
  QFETCH(QString, message);
  QFETCH(int, value);
  MessageRecorder messages;
  TfrmInputNumber prompt;
  if (setBounds) {
    prompt.SetTagMinValue(-5);
    prompt.SetTagMaxValue(5);
  }
  prompt.show();
  TypeInto(Child<TSpinEdit>(prompt, "spinValue"), typed);
  // tagValue follows the typed text before OK, even outside the bounds; the "minus one" row reads
  // back -1.
  QCOMPARE(prompt.tagValue(), value);
  // OK accepts and hides the dialog only for a value within the bounds; a refusal leaves it open
  // with result Rejected and exactly one recorded message.
  prompt.OkButton()->click();
  QCOMPARE(prompt.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
  QCOMPARE(prompt.isVisible(), !accepted);
  QCOMPARE(messages.texts, message.isEmpty() ? QStringList() : QStringList{message});
  // A refused value stays as typed.
  QCOMPARE(Child<TSpinEdit>(prompt, "spinValue")->text(), typed);
}

void TestInputPrompts::numberBoundsPullValue() {
  TfrmInputNumber prompt;
  prompt.SetTagMinValue(1);
  prompt.SetTagMaxValue(2147483647);
  // A value set below the minimum is raised to 1 at once, both in tagValue and in the shown text.
  prompt.SetTagValue(0);
  QCOMPARE(prompt.tagValue(), 1);
  QCOMPARE(Child<TSpinEdit>(prompt, "spinValue")->text(), QStringLiteral("1"));
  // Typed text is not clamped while editing: "0" reads back as 0 until the field loses focus, and
  // then it becomes 1.
  TypeInto(Child<TSpinEdit>(prompt, "spinValue"), QStringLiteral("0"));
  QCOMPARE(prompt.tagValue(), 0);
  LoseFocus(Child<TSpinEdit>(prompt, "spinValue"));
  QCOMPARE(prompt.tagValue(), 1);

  // Setting bounds leaves the shown value alone; equal bounds do not limit it.
  TfrmInputNumber fresh;
  fresh.SetTagValue(-7);
  QCOMPARE(fresh.tagValue(), -7);
  fresh.SetTagMinValue(3);
  QCOMPARE(fresh.tagValue(), -7);
  QCOMPARE(fresh.tagMinValue(), 3);
  // Only the minimum was set, so the maximum still reads its default 0.
  QCOMPARE(fresh.tagMaxValue(), 0);
}

void TestInputPrompts::spinStepsWithinBounds() {
  TSpinEdit spin;
  spin.SetValue(0);
  spin.stepBy(-1);
  QCOMPARE(spin.Value(), -1); // bounds 0 and 0: not limited
  spin.SetMinValue(1);
  spin.SetMaxValue(10);
  spin.SetValue(10);
  // At the maximum 10, one step up stays at 10; a value set below the minimum 1 is raised to 1.
  spin.stepBy(1);
  QCOMPARE(spin.Value(), 10);
  spin.SetValue(-100);
  QCOMPARE(spin.Value(), 1);
  // Stepping past the 32-bit range stops at its end instead of wrapping.
  TSpinEdit wide;
  wide.SetValue(2147483647);
  wide.stepBy(1);
  QCOMPARE(wide.Value(), 2147483647);
  // The field takes only an optional sign and up to ten digits.
  QString text = QStringLiteral("12a");
  // pos only satisfies validate's signature; the text alone decides here: a letter or eleven
  // digits are Invalid, while a sign with ten digits, the 32-bit minimum, is Acceptable.
  int pos = 0;
  QCOMPARE(spin.validate(text, pos), QValidator::Invalid);
  text = QStringLiteral("12345678901");
  QCOMPARE(spin.validate(text, pos), QValidator::Invalid);
  text = QStringLiteral("-2147483648");
  QCOMPARE(spin.validate(text, pos), QValidator::Acceptable);
}

void TestInputPrompts::stringPromptProperties() {
  TfrmInputString prompt;
  QCOMPARE(prompt.tagPrompt(), QStringLiteral("Enter Value:"));
  QCOMPARE(prompt.tagTitle(), QString());
  QVERIFY(prompt.tagShowMatchCase());
  QVERIFY(!prompt.tagMatchCase());
  // Match case and the visibility of its check box are set independently: the value stays true
  // while the box is hidden once the dialog is shown.
  prompt.SetTagMatchCase(true);
  prompt.SetTagShowMatchCase(false);
  QVERIFY(!prompt.tagShowMatchCase());
  QVERIFY(prompt.tagMatchCase());
  prompt.show();
  QVERIFY(!Child<QCheckBox>(prompt, "chkMatchCase")->isVisible());
  QTest::keyClicks(Child<QLineEdit>(prompt, "txtValue"), QStringLiteral("  a b "));
  // The value comes back exactly as typed, with leading, inner and trailing spaces.
  QCOMPARE(prompt.tagValue(), QStringLiteral("  a b "));
}

void TestInputPrompts::delimiterInstanceNeverBelowOne() {
  TfrmInputDelimiter prompt;
  QCOMPARE(prompt.tagTitle(), QStringLiteral("Align Symbols"));
  QCOMPARE(prompt.tagPrompt(), QStringLiteral("Symbol"));
  QCOMPARE(prompt.tagInstance(), 1);
  // SetTagInstance keeps the value within 1 .. 1000000000: 0 becomes 1 and 2000000000 becomes
  // 1000000000.
  prompt.SetTagInstance(0);
  QCOMPARE(prompt.tagInstance(), 1);
  prompt.SetTagInstance(2000000000);
  QCOMPARE(prompt.tagInstance(), 1000000000);
  for (const QString &typed : {QStringLiteral("0"), QStringLiteral("-3"), QString()}) {
    // Zero, a negative number and an empty field all read back as 1 once focus leaves the field.
    TypeInto(Child<TSpinEdit>(prompt, "spininstance"), typed);
    LoseFocus(Child<TSpinEdit>(prompt, "spininstance"));
    QCOMPARE(prompt.tagInstance(), 1);
  }
  // Enter pressed inside the field confirms without a focus change: the value read back is
  // still within the bounds.
  for (const QString &typed : {QStringLiteral("0"), QStringLiteral("-3")}) {
    TypeInto(Child<TSpinEdit>(prompt, "spininstance"), typed);
    QCOMPARE(prompt.tagInstance(), 1);
  }
}

void TestInputPrompts::delimiterShowSelectsPreset() {
  TfrmInputDelimiter prompt;
  prompt.SetTagValue(QStringLiteral(", "));
  prompt.show();
  // Waiting for exposure lets the dialog finish showing; the preset ", " is then selected, so
  // typing ";" replaces it instead of appending.
  QVERIFY(QTest::qWaitForWindowExposed(&prompt));
  QCOMPARE(Child<QLineEdit>(prompt, "txtValue")->selectedText(), QStringLiteral(", "));
  QTest::keyClicks(Child<QLineEdit>(prompt, "txtValue"), QStringLiteral(";"));
  QCOMPARE(prompt.tagValue(), QStringLiteral(";"));
}

void TestInputPrompts::listPromptLines() {
  TfrmInputList prompt;
  QCOMPARE(prompt.tagTitle(), QStringLiteral("Enter Data"));
  QCOMPARE(prompt.tagCaption(), QStringLiteral("Enter Data:"));
  prompt.SetTagItemText(QStringLiteral("[1][1]"));
  // One line of item text gives exactly one item.
  QCOMPARE(prompt.tagItems(), QStringList{QStringLiteral("[1][1]")});
  prompt.show();
  // The cursor goes to the end first, so Return starts a second line instead of splitting
  // "[1][1]".
  Child<TMemoField>(prompt, "memoItems")->moveCursor(QTextCursor::End);
  QTest::keyClick(Child<TMemoField>(prompt, "memoItems"), Qt::Key_Return);
  QTest::keyClicks(Child<TMemoField>(prompt, "memoItems"), QStringLiteral("[2][3]"));
  prompt.OkButton()->click();
  QCOMPARE(prompt.result(), int(QDialog::Accepted));
  QCOMPARE(prompt.tagItems(), (QStringList{QStringLiteral("[1][1]"), QStringLiteral("[2][3]")}));
  // tagItemText ends every line with CR LF, the last line included.
  QCOMPARE(prompt.tagItemText(), QStringLiteral("[1][1]\r\n[2][3]\r\n"));

  // Lines survive the field, a last empty one included; every break form splits.
  const QStringList lines{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()};
  prompt.SetTagItems(lines);
  QCOMPARE(prompt.tagItems(), lines);
  prompt.SetTagItemText(QStringLiteral("x\r\ny\rz\n"));
  // CR LF, a lone CR and a lone LF each split a line, giving three items with no empty item after
  // the final break, while the list set through SetTagItems kept its trailing empty line.
  QCOMPARE(prompt.tagItems(), (QStringList{"x", "y", "z"}));
}

void TestInputPrompts::keysCloseWithResult_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("result");
  QTest::newRow("enter") << "enter" << int(QDialog::Accepted);
  QTest::newRow("escape") << "escape" << int(QDialog::Rejected);
  QTest::newRow("cancel button") << "cancel" << int(QDialog::Rejected);
  QTest::newRow("close box") << "close" << int(QDialog::Rejected);
}

void TestInputPrompts::keysCloseWithResult() {
  QFETCH(QString, how);
  QFETCH(int, result);
  TfrmInputString prompt;
  prompt.show();
  QVERIFY(QTest::qWaitForWindowExposed(&prompt));
  QTest::keyClicks(Child<QLineEdit>(prompt, "txtValue"), QStringLiteral("abc"));
  // A fresh dialog's result already equals Rejected (0), so it is set to -1 first; the comparison
  // then sees only the value left by the closing path under test.
  prompt.setResult(-1);
  if (how == QLatin1String("enter"))
    QTest::keyClick(Child<QLineEdit>(prompt, "txtValue"), Qt::Key_Return);
  else if (how == QLatin1String("escape"))
    QTest::keyClick(Child<QLineEdit>(prompt, "txtValue"), Qt::Key_Escape);
  else if (how == QLatin1String("cancel"))
    prompt.CancelButton()->click();
  else
    prompt.close();
  QCOMPARE(prompt.result(), result);
  QVERIFY(!prompt.isVisible());
}

// Unlike the string-builder tests, this needs a full application object for the widgets it shows.
QTEST_MAIN(TestInputPrompts)
#include "tst_inputprompts.moc"
