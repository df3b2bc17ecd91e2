// SPDX-License-Identifier: MIT
// The line-deletion, token, substring, numbering and justify dialogs as questions: real modal
// dialogs, and their scripted form, which drives the same dialogs without a modal loop.
#include "dialogs/frmdeletelinesunit.h"
#include "dialogs/frmjustifyunit.h"
#include "dialogs/frmnumberlinesunit.h"
#include "dialogs/frmsubstringunit.h"
#include "dialogs/frmtokenunit.h"
#include "dialogs/memofield.h"
#include "dialogs/spineditunit.h"
#include "mainwindow/questions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool InRange(qint32 value, qint32 first, qint32 last) {
  return first <= value && value <= last;
}

void TypeInto(TSpinEdit *spin, qint32 value) {
  spin->lineEdit()->setText(QString::number(value));
}

} // namespace

// Putting answers on the dialogs and reading them back.

void ConfigureDialog(TfrmDeleteLines &aDialog, const TDeleteLinesAnswer &aAnswer) {
  aDialog.setContainsText(aAnswer.contains);
  aDialog.setStartsWithText(aAnswer.startsWith);
  aDialog.setEndsWithText(aAnswer.endsWith);
  aDialog.memoIntervals->SetLines(aAnswer.intervals);
  aDialog.setRegularExpression(aAnswer.regularExpression);
  aDialog.setDeleteLinesAction(TDeleteLinesAction(aAnswer.action));
  aDialog.setNegateSelection(aAnswer.negate);
  aDialog.setCaseSensitive(aAnswer.caseSensitive);
  if (InRange(aAnswer.method, dlmStartsWith, dlmRegEx))
    aDialog.MethodButton(TDeleteLinesMethod(aAnswer.method))->click();
}

TDeleteLinesAnswer ReadDialog(const TfrmDeleteLines &aDialog) {
  return TDeleteLinesAnswer{.method = aDialog.DeleteMethod(),
                            .action = aDialog.DeleteLinesAction(),
                            .negate = aDialog.NegateSelection(),
                            .caseSensitive = aDialog.CaseSensitive(),
                            .regularExpression = aDialog.RegularExpression(),
                            .contains = aDialog.ContainsText(),
                            .startsWith = aDialog.StartsWithText(),
                            .endsWith = aDialog.EndsWithText(),
                            .intervals = aDialog.IntervalLines()};
}

void ConfigureDialog(TfrmToken &aDialog, const TTokenAnswer &aAnswer) {
  if (InRange(aAnswer.action, taInsert, taDelete))
    aDialog.ActionButton(TTokenAction(aAnswer.action))->click();
  aDialog.setDelimiter(aAnswer.delimiter);
  TypeInto(aDialog.spinTokenInstance, aAnswer.tokenNumber);
  aDialog.setMatchCase(aAnswer.matchCase);
}

TTokenAnswer ReadDialog(const TfrmToken &aDialog) {
  return TTokenAnswer{aDialog.TokenAction(), aDialog.Delimiter(), aDialog.TokenNumber(),
                      aDialog.MatchCase()};
}

void ConfigureDialog(Tfrmsubstring &aDialog, const TSubstringAnswer &aAnswer) {
  if (InRange(aAnswer.task, sstCopy, sstCutToEnd)) {
    if (QRadioButton *button = aDialog.TaskButton(TSubstringTask(aAnswer.task)))
      button->click();
  }
  TypeInto(aDialog.spinStart, aAnswer.startPos);
  TypeInto(aDialog.spinEnd, aAnswer.endPos);
  TypeInto(aDialog.spinLen, aAnswer.length);
}

TSubstringAnswer ReadDialog(const Tfrmsubstring &aDialog) {
  return TSubstringAnswer{aDialog.tagTask(), aDialog.tagstartpos(), aDialog.tagendpos(),
                          aDialog.taglen()};
}

void ConfigureDialog(TfrmNumber &aDialog, const TNumberLinesAnswer &aAnswer) {
  TypeInto(aDialog.spinstartingnumber, aAnswer.startingNumber);
  TypeInto(aDialog.spinincrement, aAnswer.incrementBy);
  TypeInto(aDialog.spinminimumdigits, aAnswer.minimumDigits);
  aDialog.setTagDecrement(aAnswer.decrement);
  aDialog.setTagLocation(aAnswer.location);
  aDialog.setTagRadix(aAnswer.radix);
  aDialog.setTagPrefix(aAnswer.prefix);
  aDialog.setTagSuffix(aAnswer.suffix);
}

TNumberLinesAnswer ReadDialog(const TfrmNumber &aDialog) {
  return TNumberLinesAnswer{aDialog.tagStartingNumber(), aDialog.tagIncrementBy(),
                            aDialog.tagDecrement(),      aDialog.tagMinimumDigits(),
                            aDialog.tagLocation(),       aDialog.tagRadix(),
                            aDialog.tagPrefix(),         aDialog.tagSuffix()};
}

void ConfigureDialog(TfrmJustify &aDialog, const TJustifyAnswer &aAnswer) {
  aDialog.setTagJustifyType(aAnswer.justifyType);
  aDialog.txtpadchar->setText(aAnswer.padChar.isNull() ? QString() : QString(aAnswer.padChar));
}

TJustifyAnswer ReadDialog(const TfrmJustify &aDialog) {
  return TJustifyAnswer{aDialog.tagJustifyType(), aDialog.tagPadChar()};
}

// Real dialogs.

namespace {

template <typename TDialog>
auto ShowAndRead(QWidget *aParent)
    -> std::optional<decltype(ReadDialog(std::declval<TDialog &>()))> {
  TDialog dialog(aParent);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return ReadDialog(dialog);
}

} // namespace

std::optional<TDeleteLinesAnswer> TDialogQuestions::AskDeleteLines() {
  return ShowAndRead<TfrmDeleteLines>(Parent());
}
std::optional<TTokenAnswer> TDialogQuestions::AskToken() {
  return ShowAndRead<TfrmToken>(Parent());
}
std::optional<TSubstringAnswer> TDialogQuestions::AskSubString() {
  return ShowAndRead<Tfrmsubstring>(Parent());
}
std::optional<TNumberLinesAnswer> TDialogQuestions::AskNumberLines() {
  return ShowAndRead<TfrmNumber>(Parent());
}
std::optional<TJustifyAnswer> TDialogQuestions::AskJustify() {
  return ShowAndRead<TfrmJustify>(Parent());
}

// Scripted answers: the dialog is built with its design defaults and recorded (kind
// "deletelines", "token", "substring", "numberlines" or "justify", with the dialog's caption);
// the queued answer of the dialog's answer type is put on it with ConfigureDialog, OK is pressed
// and the answer read back. Any other valid answer presses OK on the design defaults; an invalid
// QVariant is Cancel. A method, action or task outside its enumeration cannot be selected in the
// dialog: it is handed on unchanged, so that tests reach the commands' guards for such values.

namespace {

template <typename TDialog, typename TAnswer>
std::optional<TAnswer> AnswerScripted(TScriptedQuestions &aQuestions, const char *aKind,
                                      qint32 TAnswer::*aChoice, qint32 aFirst, qint32 aLast) {
  TDialog dialog;
  aQuestions.Record(QString::fromLatin1(aKind), dialog.windowTitle(), QString());
  const QVariant answer = aQuestions.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  const bool given = answer.metaType() == QMetaType::fromType<TAnswer>();
  if (given)
    ConfigureDialog(dialog, answer.value<TAnswer>());
  const TDialogMessageProc previous = SetDialogMessageProc(
      [&aQuestions](QWidget *, const QString &text) { aQuestions.ShowMessage(text); });
  dialog.okButton()->click();
  SetDialogMessageProc(previous);
  if (dialog.result() != QDialog::Accepted)
    return std::nullopt;
  TAnswer result = ReadDialog(dialog);
  if (given && aChoice != nullptr) {
    const qint32 choice = answer.value<TAnswer>().*aChoice;
    if (!InRange(choice, aFirst, aLast))
      result.*aChoice = choice;
  }
  return result;
}

} // namespace

std::optional<TDeleteLinesAnswer> TScriptedQuestions::AskDeleteLines() {
  return AnswerScripted<TfrmDeleteLines>(*this, "deletelines", &TDeleteLinesAnswer::method,
                                         dlmStartsWith, dlmRegEx);
}
std::optional<TTokenAnswer> TScriptedQuestions::AskToken() {
  return AnswerScripted<TfrmToken>(*this, "token", &TTokenAnswer::action, taInsert, taDelete);
}
std::optional<TSubstringAnswer> TScriptedQuestions::AskSubString() {
  return AnswerScripted<Tfrmsubstring>(*this, "substring", &TSubstringAnswer::task, sstCopy,
                                       sstCutToEnd);
}
std::optional<TNumberLinesAnswer> TScriptedQuestions::AskNumberLines() {
  return AnswerScripted<TfrmNumber, TNumberLinesAnswer>(*this, "numberlines", nullptr, 0, 0);
}
std::optional<TJustifyAnswer> TScriptedQuestions::AskJustify() {
  return AnswerScripted<TfrmJustify>(*this, "justify", &TJustifyAnswer::justifyType, 0, 3);
}
