// SPDX-License-Identifier: MIT
// The Sort dialog through the question interface.
#include "dialogs/frmsortunit.h"
#include "mainwindow/questions.h"

#include <QPushButton>

void ConfigureDialog(TfrmSort &aDialog, const TSortAnswer &aAnswer) {
  TfrmSort::TOrder order = TfrmSort::oShuffle;
  if (!aAnswer.shuffle) {
    switch (aAnswer.options.key) {
    case TSortKey::Locale:
      order = TfrmSort::oLocale;
      break;
    case TSortKey::Numeric:
      order = TfrmSort::oNumeric;
      break;
    case TSortKey::Natural:
      order = TfrmSort::oNatural;
      break;
    }
  }
  aDialog.setTagOrder(order);
  aDialog.setTagOptions(aAnswer.options);
  aDialog.setTagSeed(aAnswer.seed);
}

TSortAnswer ReadDialog(const TfrmSort &aDialog) {
  const bool shuffle = aDialog.tagOrder() == TfrmSort::oShuffle;
  return TSortAnswer{shuffle, aDialog.tagSeed(), shuffle ? TSortOptions{} : aDialog.tagOptions()};
}

std::optional<TSortAnswer> TDialogQuestions::AskSort() {
  TfrmSort dialog(Parent());
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return ReadDialog(dialog);
}

// Scripted: recorded as "sort" with the dialog's caption. A TSortAnswer is put on the dialog;
// any other valid answer presses OK on the design defaults; an invalid QVariant is Cancel. A
// refusal of OK is recorded as a message and answers Cancel.
std::optional<TSortAnswer> TScriptedQuestions::AskSort() {
  TfrmSort dialog;
  Record(QStringLiteral("sort"), dialog.windowTitle(), QString());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (answer.metaType() == QMetaType::fromType<TSortAnswer>())
    ConfigureDialog(dialog, answer.value<TSortAnswer>());
  const TDialogMessageProc previous =
      SetDialogMessageProc([this](QWidget *, const QString &text) { ShowMessage(text); });
  dialog.okButton()->click();
  SetDialogMessageProc(previous);
  if (dialog.result() != QDialog::Accepted)
    return std::nullopt;
  return ReadDialog(dialog);
}
