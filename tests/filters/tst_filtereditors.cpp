// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "dialogs/memofield.h"
#include "dialogs/promptdialog.h"
#include "filters/fraintervalsunit.h"
#include "filters/framatchtextunit.h"
#include "filters/frmconditionunit.h"
#include "filters/frmfilterunit.h"
#include "mainwindow/filtercommands.h"
#include "mainwindow/frmmainunit.h"
#include "support/scriptedquestions.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

/// What a test does in the condition editor before it presses a button.
using TEditorScript = std::function<void(TfrmCondition &)>;

// Collects the texts of the dialog's condition list from top to bottom, so a test can compare the
// whole list with expected AsText strings in one QCOMPARE.
QStringList Listed(const TfrmFilter &dialog) {
  QStringList texts;
  for (int i = 0; i < dialog.lstConditions->count(); ++i)
    texts.append(dialog.lstConditions->item(i)->text());
  return texts;
}

/// Runs the editor's script, then presses "&Ok" (or "&Cancel"); messages are collected.
TfrmFilter::TConditionRunner Script(TEditorScript script, bool ok, QStringList *messages) {
  // The returned runner replaces the modal run of the editor. It shows the editor, lets the script
  // change it, clicks one button, and returns true only when the editor ended Accepted. The
  // messages list is captured as a pointer, so it must outlive every call of the runner.
  return [script, ok, messages](TfrmCondition &editor) {
    // Showing the editor first makes the isVisible checks in scripts see the real visibility of
    // the frames.
    editor.show();
    script(editor);
    // While the button is clicked, each dialog message is appended to the list instead of being
    // shown. A conversion error therefore neither blocks the test nor goes unnoticed.
    const TDialogMessageProc previous = SetDialogMessageProc(
        [messages](QWidget *, const QString &text) { messages->append(text); });
    (ok ? editor.cmdOk : editor.cmdCancel)->click();
    // Puts the earlier handler back, so code run after the runner sees the handler it had before.
    SetDialogMessageProc(previous);
    // Cancel, or an Ok that the editor refuses, leaves the result other than Accepted, so the
    // runner returns false.
    return editor.result() == QDialog::Accepted;
  };
}

// Clicking the radio button, rather than setting it checked, takes the same path as a user, so the
// editor also switches its visible frame.
void ChooseMatch(TfrmCondition &editor) {
  editor.radioConditionTypeMatch->click();
}
void ChooseInterval(TfrmCondition &editor) {
  editor.radioConditionTypeInterval->click();
}

} // namespace

// These declarations let scripts and locations be columns of QTest data tables that QFETCH can
// read back.
Q_DECLARE_METATYPE(TEditorScript)
Q_DECLARE_METATYPE(TTextMatchLocation)

class TestFilterEditors : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void intervalsFrame_data();
  void intervalsFrame();
  void matchFrameLocation_data();
  void matchFrameLocation();
  void newCondition_data();
  void newCondition();
  void conversionErrorKeepsTheEditorOpen();
  void editDeleteAndOperator();
  void windowFilterMenu();
};

// Each row gives the memo text typed into the intervals frame, the condition text after writing
// into a condition that already holds 9, and the expected conversion message, which is empty when
// none is expected.
void TestFilterEditors::intervalsFrame_data() {
  QTest::addColumn<QString>("memo");
  QTest::addColumn<QString>("listed"); // after writing into a condition already holding 9
  QTest::addColumn<QString>("error");
  // Values are appended after the 9 in memo order, and the repeated 3 is kept.
  QTest::newRow("values in order, duplicates kept") << "3\n7\n3"
                                                    << "INTERVAL: Pattern=9,3,7,3"
                                                    << "";
  QTest::newRow("empty memo") << ""
                              << "INTERVAL: Pattern=9"
                              << "";
  // A final line end adds no empty entry, unlike the empty middle line in the row "empty line".
  QTest::newRow("trailing line end") << "5\n"
                                     << "INTERVAL: Pattern=9,5"
                                     << "";
  QTest::newRow("negative") << "-1"
                            << "INTERVAL: Pattern=9,-1"
                            << "";
  // One bad line rejects the whole memo, so the 1 before it is not added either and the condition
  // keeps only 9. The message quotes the offending line, which is empty here.
  QTest::newRow("empty line") << "1\n\n2"
                              << "INTERVAL: Pattern=9"
                              << "'' is not a valid integer value";
  QTest::newRow("not a number") << "1\nx"
                                << "INTERVAL: Pattern=9"
                                << "'x' is not a valid integer value";
  // 4294967296 is 2^32, outside qint32, so it is refused as not an integer instead of being
  // wrapped.
  QTest::newRow("beyond 32 bits") << "4294967296"
                                  << "INTERVAL: Pattern=9"
                                  << "'4294967296' is not a valid integer value";
}

void TestFilterEditors::intervalsFrame() {
  QFETCH(QString, memo);
  QFETCH(QString, listed);
  QFETCH(QString, error);
  TfraIntervals frame;
  frame.memoIntervals->setPlainText(memo);
  const TFilterConditionRef condition = frame.CreateCondition();
  // A freshly created condition is an empty interval condition; the memo text only matters once
  // WriteCondition runs.
  QCOMPARE(condition->AsText(), QStringLiteral("INTERVAL: Pattern="));
  static_cast<TIntervalFilterCondition &>(*condition).Intervals().Add(9);
  // Either WriteCondition succeeds and no error may be expected, or it throws a TError whose
  // message must equal the row's. In both cases the listing is checked afterwards, which shows
  // that a failure leaves the condition unchanged.
  try {
    frame.WriteCondition(*condition);
    QVERIFY2(error.isEmpty(), "the conversion error was expected");
  } catch (const TError &e) {
    QCOMPARE(e.Message(), error);
  }
  QCOMPARE(condition->AsText(), listed);

  // The integer and string views of the tag must keep order, negatives and duplicates.
  frame.SetTagIntervalsAsIntegers(TIntegerList{4, -2, 4});
  QCOMPARE(frame.tagIntervalsAsStrings(), (QStringList{"4", "-2", "4"}));
  QCOMPARE(frame.tagIntervalsAsIntegers().Values(), (QList<qint32>{4, -2, 4}));
}

// Each row gives the location set on the frame, which of the anywhere, beginning and end buttons
// end up checked, and what tagLocation reads back.
void TestFilterEditors::matchFrameLocation_data() {
  QTest::addColumn<TTextMatchLocation>("location");
  QTest::addColumn<QList<bool>>("checked");
  QTest::addColumn<TTextMatchLocation>("read");
  QTest::newRow("anywhere") << tmlAnywhere << QList<bool>{true, false, false} << tmlAnywhere;
  QTest::newRow("beginning") << tmlBeginning << QList<bool>{false, true, false} << tmlBeginning;
  QTest::newRow("end") << tmlEnd << QList<bool>{false, false, true} << tmlEnd;
  // A value outside the three known locations unchecks all three buttons, and reading it back
  // yields tmlAnywhere.
  QTest::newRow("other value") << TTextMatchLocation(3) << QList<bool>{false, false, false}
                               << tmlAnywhere;
}

void TestFilterEditors::matchFrameLocation() {
  QFETCH(TTextMatchLocation, location);
  QFETCH(QList<bool>, checked);
  QFETCH(TTextMatchLocation, read);
  TfraMatchtext frame;
  QVERIFY(frame.radiolocationanywhere->isChecked());
  // Checking end first proves that SetTagLocation also unchecks a previously chosen button, not
  // only the initial one.
  frame.radiolocationend->click(); // something else first
  frame.SetTagLocation(location);
  QCOMPARE(
      (QList<bool>{frame.radiolocationanywhere->isChecked(),
                   frame.radiolocationbeginning->isChecked(), frame.radiolocationend->isChecked()}),
      checked);
  QCOMPARE(frame.tagLocation(), read);
  frame.SetTagMatchText(QStringLiteral(" Ab "));
  frame.SetTagMatchCase(true);
  const TFilterConditionRef condition = frame.CreateCondition();
  // CreateCondition ignores the frame's fields; the new condition keeps its defaults until
  // WriteCondition copies the fields in.
  QCOMPARE(condition->AsText(), QStringLiteral("MATCH: Location=Anywhere, AnyCase, Text="));
  // Copies the location, the text with its blanks, and the case flag into the condition.
  frame.WriteCondition(*condition);
  const auto &match = static_cast<const TTextMatchFilterCondition &>(*condition);
  QCOMPARE(match.Location(), read);
  QCOMPARE(match.Text(), QStringLiteral(" Ab "));
  QVERIFY(match.MatchCase());
}

// Each row gives what the script does in the editor, whether Ok or Cancel is pressed, and the
// texts expected in the filter dialog's list afterwards.
void TestFilterEditors::newCondition_data() {
  QTest::addColumn<TEditorScript>("script");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QStringList>("listed");
  // Pressing Ok at once adds an empty interval condition, because the editor opens on the interval
  // frame.
  QTest::newRow("Ok at once") << TEditorScript([](TfrmCondition &) {}) << true
                              << QStringList{"INTERVAL: Pattern="};
  // Cancel adds nothing, even though the memo was filled.
  QTest::newRow("Cancel") << TEditorScript([](TfrmCondition &e) {
    e.FrameInterval()->memoIntervals->setPlainText("1");
  }) << false << QStringList{};
  QTest::newRow("match at the beginning") << TEditorScript([](TfrmCondition &e) {
    ChooseMatch(e);
    QTest::keyClicks(e.FrameMatching()->txtMatch, "abc");
    e.FrameMatching()->radiolocationbeginning->click();
  }) << true << QStringList{"MATCH: Location=Beginning, AnyCase, Text=abc"};
  QTest::newRow("intervals") << TEditorScript([](TfrmCondition &e) {
    e.FrameInterval()->memoIntervals->setPlainText("3\n7\n3");
  }) << true << QStringList{"INTERVAL: Pattern=3,7,3"};
  // Both frames keep their contents while hidden, and only the frame whose button is checked at Ok
  // produces the condition, so the memo's 5 is ignored here.
  QTest::newRow("switching keeps both frames, the checked one counts")
      << TEditorScript([](TfrmCondition &e) {
           e.FrameInterval()->memoIntervals->setPlainText("5");
           ChooseMatch(e);
           e.FrameMatching()->txtMatch->setText("x");
           e.FrameMatching()->chkMatchCase->click();
           ChooseInterval(e);
           // Switching back to intervals must not clear the memo.
           QCOMPARE(e.FrameInterval()->memoIntervals->toPlainText(), QStringLiteral("5"));
           ChooseMatch(e);
           QCOMPARE(e.FrameMatching()->txtMatch->text(), QStringLiteral("x"));
           QCOMPARE(e.CurrentFrame(), e.FrameMatching());
           QVERIFY(e.FrameMatching()->isVisible() && !e.FrameInterval()->isVisible());
         })
      << true << QStringList{"MATCH: Location=Anywhere, MatchCase, Text=x"};
}

void TestFilterEditors::newCondition() {
  QFETCH(TEditorScript, script);
  QFETCH(bool, ok);
  QFETCH(QStringList, listed);
  TfrmFilter dialog;
  QStringList messages;
  // The runner replaces the modal run, so the test drives the editor itself.
  dialog.SetConditionRunner([&](TfrmCondition &editor) {
    // The editor opens on the interval frame.
    [&] {
      QCOMPARE(editor.windowTitle(), QStringLiteral("frmCondition"));
      QVERIFY(editor.radioConditionTypeInterval->isChecked());
    }();
    // Builds a runner from the row's script and calls it at once on the same editor.
    return Script(script, ok, &messages)(editor);
  });
  dialog.cmdNew->click();
  QCOMPARE(Listed(dialog), listed);
  // The list and the filter must agree on the number of conditions.
  QCOMPARE(dialog.Filter().Count(), listed.size());
  // An empty list shows that no conversion error or other message was raised.
  QVERIFY(messages.isEmpty());
}

void TestFilterEditors::conversionErrorKeepsTheEditorOpen() {
  TfrmCondition editor;
  editor.show();
  // The word seven cannot be converted, so the first Ok is refused.
  editor.FrameInterval()->memoIntervals->setPlainText("2\nseven");
  QStringList messages;
  const TDialogMessageProc previous =
      SetDialogMessageProc([&messages](QWidget *, const QString &text) { messages.append(text); });
  // A refused Ok reports the error through the handler, keeps the editor open and stores no
  // condition. Correcting the memo and pressing Ok again then accepts.
  editor.cmdOk->click();
  QCOMPARE(messages, QStringList{"'seven' is not a valid integer value"});
  QVERIFY(editor.isVisible());
  QVERIFY(!editor.tagCondition());
  editor.FrameInterval()->memoIntervals->setPlainText("2\n7");
  editor.cmdOk->click();
  // The handler is restored only after the second Ok, so any message from that Ok would also be
  // collected rather than shown.
  SetDialogMessageProc(previous);
  QCOMPARE(editor.result(), int(QDialog::Accepted));
  QCOMPARE(editor.tagCondition()->AsText(), QStringLiteral("INTERVAL: Pattern=2,7"));
}

void TestFilterEditors::editDeleteAndOperator() {
  TSelectionFilter start;
  start.Add(TIntervalFilterCondition::Create());
  const TFilterConditionRef match = TTextMatchFilterCondition::Create();
  static_cast<TTextMatchFilterCondition &>(*match).SetText("q");
  start.Add(match);
  start.SetCriteriaOperator(coAND);

  TfrmFilter dialog;
  // Fills the list and the operator buttons from the given filter.
  dialog.AssignFilter(start);
  QVERIFY(dialog.radioConditionOperatorAND->isChecked());
  QCOMPARE(Listed(dialog),
           (QStringList{"INTERVAL: Pattern=", "MATCH: Location=Anywhere, AnyCase, Text=q"}));
  // Edit starts from the condition's values and replaces it with the edited one.
  QStringList messages;
  // For Edit, the editor must open on the match frame with q already filled in; the script then
  // changes the location to end.
  dialog.SetConditionRunner(Script(
      [](TfrmCondition &e) {
        QVERIFY(e.radioConditionTypeMatch->isChecked());
        QCOMPARE(e.FrameMatching()->txtMatch->text(), QStringLiteral("q"));
        e.FrameMatching()->radiolocationend->click();
      },
      true, &messages));
  // Edit acts on the current row, here the match condition.
  dialog.lstConditions->setCurrentRow(1);
  dialog.cmdEdit->click();
  QCOMPARE(Listed(dialog),
           (QStringList{"INTERVAL: Pattern=", "MATCH: Location=End, AnyCase, Text=q"}));
  // The list shows the edited condition, but the object match still holds Anywhere, so Edit worked
  // on a copy.
  QCOMPARE(static_cast<TTextMatchFilterCondition &>(*match).Location(), tmlAnywhere);

  dialog.lstConditions->setCurrentRow(0);
  // Delete removes the current row, here the interval condition.
  dialog.cmdDelete->click();
  QCOMPARE(Listed(dialog), (QStringList{"MATCH: Location=End, AnyCase, Text=q"}));
  dialog.radioConditionOperatorOR->click();
  dialog.chkNegateSelection->click();
  // Ok stores the chosen operator and negation in the dialog's filter.
  dialog.cmdOk->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.Filter().CriteriaOperator(), coOR);
  QVERIFY(dialog.Filter().NegateSelection());
  // start still has both conditions, because the dialog worked on its own filter.
  QCOMPARE(start.Count(), 2); // the filter given stays as it was
}

void TestFilterEditors::windowFilterMenu() {
  // The scripted questions answer the window's questions in place of real dialogs and record each
  // one asked.
  TScriptedQuestions questions;
  TfrmMain window(&questions);
  QAction *active = window.MenuAction(QStringLiteral("Filter/Active"));
  QVERIFY(active && active->isCheckable() && !active->isChecked());
  QVERIFY(!IsFilterActive(window));
  // Triggering a checkable action toggles it once, and the window's filter state follows.
  active->trigger(); // as a click: the mark flips once
  QVERIFY(active->isChecked() && IsFilterActive(window));
  // Running the command by name flips the same state back and keeps the menu mark in step.
  window.Execute(QStringLiteral("FilterActive"));
  QVERIFY(!active->isChecked() && !IsFilterActive(window));

  QCOMPARE(window.MenuAction(QStringLiteral("Filter/Edit Filter..."))->shortcut(),
           QKeySequence(QStringLiteral("Ctrl+F")));
  // The question asked must be the same whether the answer is true or an empty QVariant.
  for (const QVariant &answer : {QVariant(true), QVariant()}) {
    questions.Answer(answer);
    window.Execute(QStringLiteral("EditFilter"));
    // The window's filter, empty until conditions are added to it.
    QCOMPARE(questions.Last().kind, QStringLiteral("filter"));
    QCOMPARE(questions.Last().title, QStringLiteral("Filter"));
    QCOMPARE(questions.Last().text, QString());
  }
  // The answers above must not lead to any message.
  QVERIFY(questions.Messages().isEmpty());
}

QTEST_MAIN(TestFilterEditors)
#include "tst_filtereditors.moc"
