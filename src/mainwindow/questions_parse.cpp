// SPDX-License-Identifier: MIT
// The parse and advanced unparse dialogs as questions: real modal dialogs, and their scripted
// form, which drives the same dialogs without a modal loop.
#include "dialogs/frmparseunit.h"
#include "dialogs/frmunparseadvancedunit.h"
#include "dialogs/memofield.h"
#include "mainwindow/questions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

TParseAnswer ReadParse(const Tfrmparse &aDialog) {
  return TParseAnswer{aDialog.tagDelimiter(), aDialog.tagQuoteAware(),
                      aDialog.tagDelimiterAction()};
}

TUnparseAdvancedAnswer ReadUnparseAdvanced(Tfrmunparseadvanced &aDialog) {
  return TUnparseAdvancedAnswer{aDialog.taguseblockunparse(), aDialog.tagblockunparsepattern(),
                                aDialog.tagdelimiterrules(), aDialog.tagprefix(), aDialog.tagsuffix()};
}

void TypeEntry(Tfrmunparseadvanced &aDialog, const TUnparseAdvancedEntry &aEntry) {
  aDialog.chkunparseblock->setChecked(aEntry.useBlockUnparse);
  aDialog.memounparseblockpattern->SetLines(aEntry.blockPattern);
  aDialog.memounparsemultidelimiterpattern->SetLines(aEntry.delimiterPattern);
  aDialog.txtunparseadvancedprefix->setText(aEntry.prefix);
  aDialog.txtunparseadvancedsuffix->setText(aEntry.suffix);
}

} // namespace

// Real dialogs.

std::optional<TParseAnswer> TDialogQuestions::AskParse() {
  Tfrmparse dialog(Parent());
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return ReadParse(dialog);
}

std::optional<TUnparseAdvancedAnswer> TDialogQuestions::AskUnparseAdvanced() {
  Tfrmunparseadvanced dialog(Parent());
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return ReadUnparseAdvanced(dialog);
}

// Scripted answers (an invalid QVariant is Cancel):
// - "parse": a QString (the delimiter) or a TParseAnswer (all three fields); recorded with the
//   dialog's caption and the delimiter shown.
// - "unparseadvanced": a TUnparseAdvancedEntry is typed into the fields and OK is pressed. While
//   OK refuses the input the dialog stays open and takes the next answer: another entry, true to
//   press OK again with the fields as they now stand, or Cancel. Recorded with the caption, the
//   delimiter-pattern lines shown (joined by '\n') and the block-pattern lines. The dialog's
//   messages are recorded as "message" questions titled with their box's title; its Yes/No offer
//   is a "yesno" question that takes a bool.

std::optional<TParseAnswer> TScriptedQuestions::AskParse() {
  Tfrmparse dialog;
  Record(QStringLiteral("parse"), dialog.windowTitle(), QString(), dialog.tagDelimiter());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (answer.metaType() == QMetaType::fromType<TParseAnswer>()) {
    const auto given = answer.value<TParseAnswer>();
    dialog.setTagDelimiter(given.delimiter);
    dialog.setTagQuoteAware(given.quoteAware);
    dialog.setTagDelimiterAction(given.delimiterAction);
  } else {
    dialog.setTagDelimiter(answer.toString());
  }
  dialog.okButton()->click();
  if (dialog.result() != QDialog::Accepted)
    return std::nullopt;
  return ReadParse(dialog);
}

std::optional<TUnparseAdvancedAnswer> TScriptedQuestions::AskUnparseAdvanced() {
  Tfrmunparseadvanced dialog;
  dialog.setMessageProc([this](const QString &title, const QString &text) {
    Record(QStringLiteral("message"), title, text);
  });
  dialog.setYesNoProc(
      [this](const QString &title, const QString &text) { return AskYesNo(title, text); });
  Record(QStringLiteral("unparseadvanced"), dialog.windowTitle(),
         dialog.memounparsemultidelimiterpattern->ExactText(),
         dialog.memounparseblockpattern->ExactText());
  for (;;) {
    const QVariant answer = TakeAnswer();
    if (answer.metaType() == QMetaType::fromType<TUnparseAdvancedEntry>())
      TypeEntry(dialog, answer.value<TUnparseAdvancedEntry>());
    else if (!answer.isValid() || !answer.toBool())
      return std::nullopt;
    dialog.okButton()->click();
    if (dialog.result() == QDialog::Accepted)
      return ReadUnparseAdvanced(dialog);
  }
}
