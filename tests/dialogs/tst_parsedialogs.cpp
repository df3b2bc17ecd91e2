// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "dialogs/frmparseunit.h"
#include "dialogs/frmunparseadvancedunit.h"
#include "dialogs/memofield.h"
#include "support/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

/// An advanced unparse dialog whose message boxes and Yes/No offer are recorded and answered
/// from here.
struct TUnparseFixture {
  TfrmUnparseAdvanced dialog;
  QStringList titles;
  QStringList messages;
  QStringList questions;
  bool yes = false;

  // Replaces the dialog's message box and Yes/No question with recorders, so no modal box opens.
  // Every question is answered with yes, which starts false.
  TUnparseFixture() {
    dialog.SetMessageProc([this](const QString &title, const QString &text) {
      titles << title;
      messages << text;
    });
    dialog.SetYesNoProc([this](const QString &, const QString &text) {
      questions << text;
      return yes;
    });
  }
  // Ticks or clears the block option and fills both fields, each list joined by LF, as a user
  // would before pressing OK.
  void Type(bool block, const QStringList &blockLines, const QStringList &patternLines) {
    Child<QCheckBox>(dialog, "chkunparseblock")->setChecked(block);
    Child<TMemoField>(dialog, "memounparseblockpattern")->setPlainText(blockLines.join(u'\n'));
    Child<TMemoField>(dialog, "memounparsemultidelimiterpattern")
        ->setPlainText(patternLines.join(u'\n'));
  }
  // Resets the result to Rejected first. An OK that leaves the dialog open then reads as not
  // accepted, even after an earlier accepted press on the same fixture.
  bool PressOk() {
    dialog.setResult(QDialog::Rejected);
    dialog.OkButton()->click();
    return dialog.result() == QDialog::Accepted;
  }
  // Reads the delimiter field back, to see how OK or the preview rewrote it.
  QString PatternField() const {
    return Child<TMemoField>(dialog, "memounparsemultidelimiterpattern")->toPlainText();
  }
};

// The exact offer text as the Yes/No proc receives it, with CRLF between its two sentences.
const QString kOffer = QStringLiteral("You must enter a delimiter pattern.\r\nWould you like me to "
                                      "provide a default comma delimiter pattern?");

// The message for a faulty rule. Its line number counts only the lines kept after one-character
// lines are dropped.
QString SyntaxError(int line) {
  return QStringLiteral("There is a syntax error on line %1 of the delimiters list.").arg(line);
}

} // namespace

class TestParseDialogs : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void parseDefaults();
  void parseDelimiterAction_data();
  void parseDelimiterAction();
  void unparseDefaults();
  void unparseOk_data();
  void unparseOk();
  void unparseOfferDefaultPattern();
  void unparsePreview_data();
  void unparsePreview();
};

void TestParseDialogs::parseDefaults() {
  TfrmParse dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Parse"));
  QCOMPARE(dialog.tagDelimiter(), QString());
  QCOMPARE(dialog.tagQuoteAware(), false);
  QCOMPARE(dialog.tagDelimiterAction(), 0);
  QVERIFY(Child<QRadioButton>(dialog, "radioDelimiterActionDiscard")->isChecked());

  dialog.SetTagDelimiter(QStringLiteral(" ; "));
  dialog.SetTagQuoteAware(true);
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.tagDelimiter(), QStringLiteral(" ; ")); // as typed, not trimmed
  QCOMPARE(dialog.tagQuoteAware(), true);
}

void TestParseDialogs::parseDelimiterAction_data() {
  QTest::addColumn<qint32>("set");
  QTest::addColumn<qint32>("get");
  QTest::addColumn<int>("checkedButton"); // -1 for none
  for (qint32 action = 0; action <= 3; ++action)
    QTest::addRow("%d", action) << action << action << action;
  // Values outside 0 to 3 check no button, and with none checked the getter reads 0.
  QTest::newRow("-1 selects none") << -1 << 0 << -1;
  QTest::newRow("4 selects none") << 4 << 0 << -1;
}

void TestParseDialogs::parseDelimiterAction() {
  QFETCH(qint32, set);
  QFETCH(qint32, get);
  QFETCH(int, checkedButton);
  TfrmParse dialog;
  dialog.SetTagDelimiterAction(3); // a different button first: setting must clear it
  dialog.SetTagDelimiterAction(set);
  QCOMPARE(dialog.tagDelimiterAction(), get);
  const QList<QRadioButton *> buttons{Child<QRadioButton>(dialog, "radioDelimiterActionDiscard"),
                                      Child<QRadioButton>(dialog, "radioDelimiterActionKeepTop"),
                                      Child<QRadioButton>(dialog, "radioDelimiterActionMoveBottom"),
                                      Child<QRadioButton>(dialog, "radioDelimiterActionOwnLine")};
  // Only the button at index checkedButton is checked; with -1, none is.
  for (int i = 0; i < buttons.size(); ++i)
    QCOMPARE(buttons[i]->isChecked(), i == checkedButton);
}

void TestParseDialogs::unparseDefaults() {
  TUnparseFixture f;
  QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Advanced Unparse"));
  QCOMPARE(f.dialog.tagUseBlockUnparse(), false);
  QCOMPARE(f.dialog.tagBlockUnparsePattern(), QStringList{"2"});
  QCOMPARE(f.PatternField(), QStringLiteral("[, ][1]"));
  QCOMPARE(f.dialog.tagPrefix(), QString());
  QCOMPARE(f.dialog.tagSuffix(), QString());
  QVERIFY(f.PressOk());
  // The default rule [, ][1] gives one copy of ', ' ended by CRLF.
  QCOMPARE(f.dialog.tagDelimiters(), QStringLiteral(", \r\n"));
  QVERIFY(f.messages.isEmpty());
}

void TestParseDialogs::unparseOk_data() {
  QTest::addColumn<bool>("block");
  QTest::addColumn<QStringList>("blockLines");
  QTest::addColumn<QStringList>("pattern");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("delimiters");
  QTest::addColumn<QStringList>("blockAfter");
  QTest::addColumn<QString>("patternAfter");

  // Each rule reads [delimiter][count] and adds count copies of the delimiter, each ended by CRLF.
  // As these rows show, the delimiter runs from the first '[' to the '][' before the count, so
  // [a]b][2] gives 'a]b' twice.
  const QStringList two{"2"};
  QTest::newRow("opening bracket") << false << two << QStringList{"[[][1]"} << true << ""
                                   << "[\r\n"
                                   << two << "[[][1]";
  QTest::newRow("closing bracket twice") << false << two << QStringList{"[]][2]"} << true << ""
                                         << "]\r\n]\r\n"
                                         << two << "[]][2]";
  QTest::newRow("bracket inside the delimiter")
      << false << two << QStringList{"[a]b][2]"} << true << ""
      << "a]b\r\na]b\r\n"
      << two << "[a]b][2]";
  QTest::newRow("run length 0 adds nothing")
      << false << two << QStringList{"[,][0]", "[;][0]"} << true << ""
      << "" << two << "[,][0]\n[;][0]";
  // Rules are trimmed and empty lines dropped, and the field is rewritten with the kept rules
  // joined by LF. Here [;][2] then [-][1] gives two ';' lines and one '-' line.
  QTest::newRow("rules trimmed, empty lines removed")
      << false << two << QStringList{"  [;][2]  ", "", "\t[-][1]"} << true << ""
      << ";\r\n;\r\n-\r\n"
      << two << "[;][2]\n[-][1]";
  for (const char *bad : {"[][1]", "[,]1]", "[,][x]", "[,][1 ]", ",][1]", "[x][]", "[x][1"}) {
    QTest::addRow("fault %s", bad) << false << two << QStringList{bad, "[,][1]"} << false
                                   << SyntaxError(1) << "" << two << QString(bad) + "\n[,][1]";
  }
  QTest::newRow("one-character line removed before counting")
      << false << two << QStringList{"[a][1]", ",", "[b]x"} << false << SyntaxError(2) << "" << two
      << "[a][1]\n[b]x";
  // A count too large for 32 bits yields a conversion message, and reading the delimiters
  // afterwards throws.
  QTest::newRow("run length beyond 32 bits")
      << false << two << QStringList{"[,][99999999999]"} << false
      << "'99999999999' is not a valid integer value"
      << "" << two << "[,][99999999999]";
  // When block unparse is ticked, block lines are trimmed and empty ones dropped: ' 3 ', '' and
  // '1' plus tab become 3 and 1.
  QTest::newRow("block pattern trimmed when ticked")
      << true << QStringList{" 3 ", "", "1\t"} << QStringList{"[,][1]"} << true << ""
      << ",\r\n"
      << QStringList{"3", "1"} << "[,][1]";
  QTest::newRow("block pattern as typed when not ticked")
      << false << QStringList{" 3 ", "", "x"} << QStringList{"[,][1]"} << true << ""
      << ",\r\n"
      << QStringList{" 3 ", "", "x"} << "[,][1]";
  // A ticked block pattern of blanks only rejects OK and leaves the list empty. The delimiters are
  // still built from the valid rule.
  QTest::newRow("empty block pattern")
      << true << QStringList{"  ", ""} << QStringList{"[,][1]"} << false
      << "You have chosen to use the Block Unparse option, but neglected to enter a pattern."
      << ",\r\n"
      << QStringList() << "[,][1]";
}

void TestParseDialogs::unparseOk() {
  QFETCH(bool, block);
  QFETCH(QStringList, blockLines);
  QFETCH(QStringList, pattern);
  QFETCH(bool, accepted);
  QFETCH(QString, message);
  QFETCH(QString, delimiters);
  QFETCH(QStringList, blockAfter);
  QFETCH(QString, patternAfter);

  TUnparseFixture f;
  f.Type(block, blockLines, pattern);
  QCOMPARE(f.PressOk(), accepted);
  // An OK shows at most one message, and that message carries the dialog's own title.
  QCOMPARE(f.messages, message.isEmpty() ? QStringList() : QStringList{message});
  if (!message.isEmpty())
    QCOMPARE(f.titles, QStringList{"Advanced Unparse"});
  QCOMPARE(f.dialog.tagBlockUnparsePattern(), blockAfter);
  QCOMPARE(f.PatternField(), patternAfter);
  // Rows whose message starts with a quote are the conversion failures. Only for those does
  // reading the delimiters throw TError.
  if (message.startsWith(u'\''))
    QVERIFY_THROWS_EXCEPTION(TError, f.dialog.tagDelimiters());
  else
    QCOMPARE(f.dialog.tagDelimiters(), delimiters);
}

// A delimiter field of blanks only brings up the offer rather than an error message. The case runs
// once for each answer.
void TestParseDialogs::unparseOfferDefaultPattern() {
  for (const bool yes : {false, true}) {
    TUnparseFixture f;
    f.yes = yes;
    f.Type(false, {"2"}, {"  ", "", " "});
    QVERIFY(!f.PressOk());
    QCOMPARE(f.questions, QStringList{kOffer});
    QVERIFY(f.messages.isEmpty());
    // The blank lines are dropped, so a no answer leaves the field empty and a yes fills in
    // [,][1].
    QCOMPARE(f.PatternField(), yes ? QStringLiteral("[,][1]") : QString());
    // The user sees the pattern and presses OK again.
    QCOMPARE(f.PressOk(), yes);
    // After yes, the second OK finds a rule and asks nothing more, leaving one question. After no,
    // it asks again, making two.
    QCOMPARE(f.questions.size(), 2 - int(yes));
    if (yes)
      QCOMPARE(f.dialog.tagDelimiters(), QStringLiteral(",\r\n"));
  }
}

// Clicking Label2 shows a preview: one line per copy, joined by LF with nothing after the last.
// One-character lines such as ';' are dropped before expansion.
void TestParseDialogs::unparsePreview_data() {
  QTest::addColumn<QStringList>("pattern");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("patternAfter");
  QTest::newRow("expansion") << QStringList{"[x][1]", ";", "[y][2]"} << "x\ny\ny"
                             << "[x][1]\n[y][2]";
  QTest::newRow("first line faulty") << QStringList{"[x]1]", "[y][2]"} << "Syntax error in line 1"
                                     << "[x]1]\n[y][2]";
  QTest::newRow("fault after a dropped line")
      << QStringList{"-", "[x][1]", "  [y][z]  "} << "Syntax error in line 2"
      << "[x][1]\n  [y][z]  ";
}

void TestParseDialogs::unparsePreview() {
  QFETCH(QStringList, pattern);
  QFETCH(QString, shown);
  QFETCH(QString, patternAfter);
  TUnparseFixture f;
  f.Type(false, {"2"}, pattern);
  f.dialog.show();
  QTest::mouseClick(Child<QLabel>(f.dialog, "Label2"), Qt::LeftButton);
  QCOMPARE(f.messages, QStringList{shown});
  // Preview messages take the application name as title, unlike the messages from OK.
  QCOMPARE(f.titles, QStringList{QApplication::applicationDisplayName()});
  QCOMPARE(f.PatternField(), patternAfter); // only the one-character lines are gone
  // Previewing leaves the dialog open.
  QCOMPARE(f.dialog.isVisible(), true);
}

QTEST_MAIN(TestParseDialogs)
#include "tst_parsedialogs.moc"
