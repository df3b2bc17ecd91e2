// SPDX-License-Identifier: MIT
// Scripts of the break, replace, fix-symbols, merge and character-builder dialogs. Answer types (an
// invalid QVariant is Cancel):
// - "addbreaks": a TBreakAnswer (the three fields) or a QString, a template name typed into the
//   template list before "Set Template" is pressed; recorded with the template names and the
//   line-break entries, each joined by '\n';
// - "replace": a TReplaceAnswer; "fixsymbols": a TFixSymbolsAnswer; "merge": a TMergeAnswer
//   (the skip count is typed into its field); any other valid answer presses OK at once;
// - "makechars": a QStringList of steps, each the caption of a button to press ("CR",
//   "&Copy"), "spin=<text>" (typed into the spin field) or "text=<text>" (the sequence).

#include "common/error.h"
#include "dialogs/frmaddbreaksunit.h"
#include "dialogs/frmfixsymbolsunit.h"
#include "dialogs/frmmakecharsunit.h"
#include "dialogs/frmmergeunit.h"
#include "dialogs/frmreplaceunit.h"
#include "dialogs/spineditunit.h"
#include "support/scriptedquestions.h"
#include "support/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using TRead = std::function<QVariant()>;

/// Presses OK; the answer read when the dialog accepted.
std::optional<QVariant> PressOk(TPromptDialog &aDialog, const TRead &aRead) {
  aDialog.OkButton()->click();
  if (aDialog.result() != QDialog::Accepted)
    return std::nullopt;
  return aRead();
}

std::optional<QVariant> AddBreaks(TScriptedQuestions &q, TfrmAddBreaks &dialog, const TRead &read) {
  q.Record(QStringLiteral("addbreaks"), dialog.windowTitle(), dialog.TemplateNames().join(u'\n'),
           dialog.LineBreaks().join(u'\n'));
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (answer.metaType() == QMetaType::fromType<TBreakAnswer>()) {
    const auto given = answer.value<TBreakAnswer>();
    dialog.SetTagStartToken(given.startToken);
    dialog.SetTagEndToken(given.endToken);
    dialog.SetTagLineBreak(given.lineBreak);
  } else if (answer.metaType() == QMetaType::fromType<QString>()) {
    Child<QComboBox>(dialog, "cbotemplate")->setEditText(answer.toString());
    Child<QPushButton>(dialog, "cmdSetTemplate")->click();
  }
  return PressOk(dialog, read);
}

std::optional<QVariant> Replace(TScriptedQuestions &q, TfrmReplace &dialog, const TRead &read) {
  q.Record(QStringLiteral("replace"), dialog.windowTitle(), QString());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TReplaceAnswer>(answer)) {
    dialog.SetTagSearchFor(given->searchFor);
    dialog.SetTagReplaceWith(given->replaceWith);
    dialog.SetTagMatchCase(given->matchCase);
  }
  return PressOk(dialog, read);
}

std::optional<QVariant> FixSymbols(TScriptedQuestions &q, TfrmFixSymbols &dialog,
                                   const TRead &read) {
  q.Record(QStringLiteral("fixsymbols"), dialog.windowTitle(), QString());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TFixSymbolsAnswer>(answer)) {
    dialog.SetTagTableType(given->tableType);
    dialog.SetTagTableSource(given->tableSource);
    dialog.SetTagTableFile(given->tableFile);
    dialog.SetTagMatchCase(given->matchCase);
    dialog.SetTagWholeWord(given->wholeWord);
  }
  return PressOk(dialog, read);
}

std::optional<QVariant> Merge(TScriptedQuestions &q, TfrmMerge &dialog, const TRead &read) {
  q.Record(QStringLiteral("merge"), dialog.windowTitle(), QString());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TMergeAnswer>(answer)) {
    dialog.SetTagType(given->type);
    Child<TSpinEdit>(dialog, "spinskiplines")
        ->lineEdit()
        ->setText(QString::number(given->skipLines));
  }
  return PressOk(dialog, read);
}

std::optional<QVariant> MakeChars(TScriptedQuestions &q, TfrmMakeChar &builder, const TRead &) {
  q.Record(QStringLiteral("makechars"), builder.windowTitle(), QString());
  const QStringList steps = q.TakeAnswer().toStringList();
  const QString spinStep = QStringLiteral("spin=");
  const QString textStep = QStringLiteral("text=");
  for (const QString &step : steps) {
    if (step.startsWith(spinStep)) {
      Child<TSpinEdit>(builder, "spnValue")->lineEdit()->setText(step.mid(spinStep.size()));
      continue;
    }
    if (step.startsWith(textStep)) {
      Child<QLineEdit>(builder, "txtSequence")->setText(step.mid(textStep.size()));
      continue;
    }
    QPushButton *button = nullptr;
    for (QPushButton *candidate : builder.findChildren<QPushButton *>()) {
      if (candidate->text() == step)
        button = candidate;
    }
    if (button == nullptr)
      throw TError(QStringLiteral("Make Chars has no button \"%1\".").arg(step));
    button->click();
  }
  return std::nullopt;
}

} // namespace

void AddTextDialogScripts(TScripts &aScripts) {
  aScripts.insert(QStringLiteral("addbreaks"), ScriptFor<TfrmAddBreaks>(AddBreaks));
  aScripts.insert(QStringLiteral("replace"), ScriptFor<TfrmReplace>(Replace));
  aScripts.insert(QStringLiteral("fixsymbols"), ScriptFor<TfrmFixSymbols>(FixSymbols));
  aScripts.insert(QStringLiteral("merge"), ScriptFor<TfrmMerge>(Merge));
  aScripts.insert(QStringLiteral("makechars"), ScriptFor<TfrmMakeChar>(MakeChars));
}
