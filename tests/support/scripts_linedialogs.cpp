// SPDX-License-Identifier: MIT
// Scripts of the line-deletion, token, substring, numbering and justify dialogs. Each dialog is
// recorded with its caption (kinds "deletelines", "token", "substring", "numberlines" and
// "justify"); the queued answer of the dialog's answer type is put on it with ConfigureDialog,
// OK is pressed and the answer read back. Any other valid answer presses OK on the design defaults;
// an invalid QVariant is Cancel. A method, action or task outside its enumeration cannot be
// selected in the dialog: it is handed on unchanged, so that tests reach the commands' guards for
// such values.

#include "dialogs/frmdeletelinesunit.h"
#include "dialogs/frmjustifyunit.h"
#include "dialogs/frmnumberlinesunit.h"
#include "dialogs/frmsubstringunit.h"
#include "dialogs/frmtokenunit.h"
#include "dialogs/memofield.h"
#include "dialogs/spineditunit.h"
#include "support/scriptedquestions.h"
#include "support/widgets.h"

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

/// Puts an answer on its dialog as a user would: selects the buttons, fills the fields (the pad
/// character is typed into the pad field, so code 0 leaves it empty). A method, action or task
/// outside its enumeration selects nothing.
void ConfigureDialog(TfrmDeleteLines &aDialog, const TDeleteLinesAnswer &aAnswer) {
  aDialog.SetContainsText(aAnswer.contains);
  aDialog.SetStartsWithText(aAnswer.startsWith);
  aDialog.SetEndsWithText(aAnswer.endsWith);
  Child<TMemoField>(aDialog, "memoIntervals")->SetLines(aAnswer.intervals);
  aDialog.SetRegularExpression(aAnswer.regularExpression);
  aDialog.SetDeleteLinesAction(aAnswer.action);
  aDialog.SetNegateSelection(aAnswer.negate);
  aDialog.SetCaseSensitive(aAnswer.caseSensitive);
  if (InRange(aAnswer.method, dlmStartsWith, dlmRegEx))
    aDialog.MethodButton(aAnswer.method)->click();
}

void ConfigureDialog(TfrmToken &aDialog, const TTokenAnswer &aAnswer) {
  if (InRange(aAnswer.action, taInsert, taDelete))
    aDialog.ActionButton(aAnswer.action)->click();
  aDialog.SetDelimiter(aAnswer.delimiter);
  TypeInto(Child<TSpinEdit>(aDialog, "spinTokenInstance"), aAnswer.tokenNumber);
  aDialog.SetMatchCase(aAnswer.matchCase);
}

void ConfigureDialog(TfrmSubstring &aDialog, const TSubstringAnswer &aAnswer) {
  if (InRange(aAnswer.task, sstCopy, sstCutToEnd)) {
    if (QRadioButton *button = aDialog.TaskButton(aAnswer.task))
      button->click();
  }
  TypeInto(Child<TSpinEdit>(aDialog, "spinStart"), aAnswer.startPos);
  TypeInto(Child<TSpinEdit>(aDialog, "spinEnd"), aAnswer.endPos);
  TypeInto(Child<TSpinEdit>(aDialog, "spinLen"), aAnswer.length);
}

void ConfigureDialog(TfrmNumber &aDialog, const TNumberLinesAnswer &aAnswer) {
  TypeInto(Child<TSpinEdit>(aDialog, "spinstartingnumber"), aAnswer.startingNumber);
  TypeInto(Child<TSpinEdit>(aDialog, "spinincrement"), aAnswer.incrementBy);
  TypeInto(Child<TSpinEdit>(aDialog, "spinminimumdigits"), aAnswer.minimumDigits);
  aDialog.SetTagDecrement(aAnswer.decrement);
  aDialog.SetTagLocation(aAnswer.location);
  aDialog.SetTagRadix(aAnswer.radix);
  aDialog.SetTagPrefix(aAnswer.prefix);
  aDialog.SetTagSuffix(aAnswer.suffix);
}

void ConfigureDialog(TfrmJustify &aDialog, const TJustifyAnswer &aAnswer) {
  aDialog.SetTagJustifyType(aAnswer.justifyType);
  Child<QLineEdit>(aDialog, "txtpadchar")
      ->setText(aAnswer.padChar.isNull() ? QString() : QString(aAnswer.padChar));
}

/// The script of a dialog whose answer type is TAnswer: aChoice names the answer's enumerated
/// choice and its range, or is null.
template <typename TDialog, typename TAnswer, typename TChoice = qint32>
TScriptedQuestions::TScript Script(const char *aKind, TChoice TAnswer::*aChoice = nullptr,
                                   TChoice aFirst = {}, TChoice aLast = {}) {
  const QString kind = QString::fromLatin1(aKind);
  return ScriptFor<TDialog>([=](TScriptedQuestions &aQuestions, TDialog &dialog,
                                const std::function<QVariant()> &aRead) -> std::optional<QVariant> {
    aQuestions.Record(kind, dialog.windowTitle(), QString());
    const QVariant answer = aQuestions.TakeAnswer();
    if (!answer.isValid())
      return std::nullopt;
    const std::optional<TAnswer> given = As<TAnswer>(answer);
    if (given)
      ConfigureDialog(dialog, *given);
    dialog.OkButton()->click();
    if (dialog.result() != QDialog::Accepted)
      return std::nullopt;
    auto result = aRead().template value<TAnswer>();
    if (given && aChoice != nullptr) {
      const TChoice choice = (*given).*aChoice;
      if (!InRange(choice, aFirst, aLast))
        result.*aChoice = choice;
    }
    return QVariant::fromValue(result);
  });
}

} // namespace

void AddLineDialogScripts(TScripts &aScripts) {
  aScripts.insert(
      QStringLiteral("deletelines"),
      Script<TfrmDeleteLines>("deletelines", &TDeleteLinesAnswer::method, dlmStartsWith, dlmRegEx));
  aScripts.insert(QStringLiteral("token"),
                  Script<TfrmToken>("token", &TTokenAnswer::action, taInsert, taDelete));
  aScripts.insert(
      QStringLiteral("substring"),
      Script<TfrmSubstring>("substring", &TSubstringAnswer::task, sstCopy, sstCutToEnd));
  aScripts.insert(QStringLiteral("numberlines"),
                  Script<TfrmNumber, TNumberLinesAnswer>("numberlines"));
  aScripts.insert(
      QStringLiteral("justify"),
      Script<TfrmJustify>("justify", &TJustifyAnswer::justifyType, TJustifyType(0), jtCenter));
}
