// SPDX-License-Identifier: MIT
// The break, replace, fix-symbols, merge and character-builder dialogs as questions: real modal
// dialogs, and their scripted form, which drives the same dialogs without a modal loop.
#include "common/error.h"
#include "dialogs/frmaddbreaksunit.h"
#include "dialogs/frmfixsymbolsunit.h"
#include "dialogs/frmmakecharsunit.h"
#include "dialogs/frmmergeunit.h"
#include "dialogs/frmreplaceunit.h"
#include "dialogs/spineditunit.h"
#include "mainwindow/questions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

TBreakAnswer AnswerOf(const TfrmAddBreaks &aDialog) {
  return TBreakAnswer{aDialog.tagStartToken(), aDialog.tagEndToken(), aDialog.tagLineBreak()};
}

TReplaceAnswer AnswerOf(const TfrmReplace &aDialog) {
  return TReplaceAnswer{aDialog.tagSearchFor(), aDialog.tagReplaceWith(), aDialog.tagMatchCase()};
}

TFixSymbolsAnswer AnswerOf(const Tfrmfixsymbols &aDialog) {
  return TFixSymbolsAnswer{aDialog.tagTableType(), aDialog.tagTableSource(), aDialog.tagTableFile(),
                           aDialog.tagMatchCase(), aDialog.tagWholeWord()};
}

TMergeAnswer AnswerOf(const TfrmMerge &aDialog) {
  return TMergeAnswer{aDialog.tagType(), aDialog.tagSkipLines()};
}

/// Shows a dialog modally; its values only on OK.
template <class TDialog>
auto ExecDialog(QWidget *aParent) -> std::optional<decltype(AnswerOf(std::declval<TDialog &>()))> {
  TDialog dialog(aParent);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return AnswerOf(dialog);
}

} // namespace

// Real dialogs.

std::optional<TBreakAnswer> TDialogQuestions::AskAddBreaks() {
  return ExecDialog<TfrmAddBreaks>(Parent());
}

std::optional<TReplaceAnswer> TDialogQuestions::AskReplace() {
  return ExecDialog<TfrmReplace>(Parent());
}

std::optional<TFixSymbolsAnswer> TDialogQuestions::AskFixSymbols() {
  return ExecDialog<Tfrmfixsymbols>(Parent());
}

std::optional<TMergeAnswer> TDialogQuestions::AskMerge() {
  return ExecDialog<TfrmMerge>(Parent());
}

void TDialogQuestions::ShowMakeChars(const TClipboardAccess &aClipboard) {
  TfrmMakeChar builder(Parent());
  builder.setClipboard(aClipboard.read, aClipboard.write);
  builder.exec();
}

// Scripted answers: the dialog is built as for real, the answer is put into it and OK is
// pressed without a modal loop; the messages the dialog shows (on creation too) are recorded as
// messages. Answer types (an invalid QVariant is Cancel):
// - "addbreaks": a TBreakAnswer (the three fields) or a QString, a template name typed into the
//   template list before "Set Template" is pressed; recorded with the template names and the
//   line-break entries, each joined by '\n';
// - "replace": a TReplaceAnswer; "fixsymbols": a TFixSymbolsAnswer; "merge": a TMergeAnswer
//   (the skip count is typed into its field); any other valid answer presses OK at once;
// - "makechars": a QStringList of steps, each the caption of a button to press ("CR",
//   "&Copy"), "spin=<text>" (typed into the spin field) or "text=<text>" (the sequence).

namespace {

/// Sends the dialogs' messages to the scripted questions while it lives.
class TRecordedMessages {
public:
  explicit TRecordedMessages(TScriptedQuestions &aQuestions)
      : fPrevious(SetDialogMessageProc(
            [&aQuestions](QWidget *, const QString &text) { aQuestions.ShowMessage(text); })) {}
  ~TRecordedMessages() { SetDialogMessageProc(fPrevious); }
  TRecordedMessages(const TRecordedMessages &) = delete;
  TRecordedMessages &operator=(const TRecordedMessages &) = delete;

private:
  TDialogMessageProc fPrevious;
};

/// Presses OK; the dialog's values when it accepted.
template <class TDialog>
auto PressOk(TDialog &aDialog) -> std::optional<decltype(AnswerOf(aDialog))> {
  aDialog.okButton()->click();
  if (aDialog.result() != QDialog::Accepted)
    return std::nullopt;
  return AnswerOf(aDialog);
}

/// The answer as a T when it is one.
template <class T> std::optional<T> As(const QVariant &aAnswer) {
  if (aAnswer.metaType() != QMetaType::fromType<T>())
    return std::nullopt;
  return aAnswer.value<T>();
}

} // namespace

std::optional<TBreakAnswer> TScriptedQuestions::AskAddBreaks() {
  const TRecordedMessages messages(*this);
  TfrmAddBreaks dialog;
  Record(QStringLiteral("addbreaks"), dialog.windowTitle(), dialog.TemplateNames().join(u'\n'),
         dialog.LineBreaks().join(u'\n'));
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (answer.metaType() == QMetaType::fromType<TBreakAnswer>()) {
    const auto given = answer.value<TBreakAnswer>();
    dialog.setTagStartToken(given.startToken);
    dialog.setTagEndToken(given.endToken);
    dialog.setTagLineBreak(given.lineBreak);
  } else if (answer.metaType() == QMetaType::fromType<QString>()) {
    dialog.cbotemplate->setEditText(answer.toString());
    dialog.cmdSetTemplate->click();
  }
  return PressOk(dialog);
}

std::optional<TReplaceAnswer> TScriptedQuestions::AskReplace() {
  const TRecordedMessages messages(*this);
  TfrmReplace dialog;
  Record(QStringLiteral("replace"), dialog.windowTitle(), QString());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TReplaceAnswer>(answer)) {
    dialog.setTagSearchFor(given->searchFor);
    dialog.setTagReplaceWith(given->replaceWith);
    dialog.setTagMatchCase(given->matchCase);
  }
  return PressOk(dialog);
}

std::optional<TFixSymbolsAnswer> TScriptedQuestions::AskFixSymbols() {
  const TRecordedMessages messages(*this);
  Tfrmfixsymbols dialog;
  Record(QStringLiteral("fixsymbols"), dialog.windowTitle(), QString());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TFixSymbolsAnswer>(answer)) {
    dialog.setTagTableType(given->tableType);
    dialog.setTagTableSource(given->tableSource);
    dialog.setTagTableFile(given->tableFile);
    dialog.setTagMatchCase(given->matchCase);
    dialog.setTagWholeWord(given->wholeWord);
  }
  return PressOk(dialog);
}

std::optional<TMergeAnswer> TScriptedQuestions::AskMerge() {
  const TRecordedMessages messages(*this);
  TfrmMerge dialog;
  Record(QStringLiteral("merge"), dialog.windowTitle(), QString());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TMergeAnswer>(answer)) {
    dialog.setTagType(given->type);
    dialog.spinskiplines->lineEdit()->setText(QString::number(given->skipLines));
  }
  return PressOk(dialog);
}

void TScriptedQuestions::ShowMakeChars(const TClipboardAccess &aClipboard) {
  const TRecordedMessages messages(*this);
  TfrmMakeChar builder;
  builder.setClipboard(aClipboard.read, aClipboard.write);
  Record(QStringLiteral("makechars"), builder.windowTitle(), QString());
  const QStringList steps = TakeAnswer().toStringList();
  const QString spinStep = QStringLiteral("spin=");
  const QString textStep = QStringLiteral("text=");
  for (const QString &step : steps) {
    if (step.startsWith(spinStep)) {
      builder.spnValue->lineEdit()->setText(step.mid(spinStep.size()));
      continue;
    }
    if (step.startsWith(textStep)) {
      builder.txtSequence->setText(step.mid(textStep.size()));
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
}
