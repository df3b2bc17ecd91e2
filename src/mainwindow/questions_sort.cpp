// SPDX-License-Identifier: MIT
// The Sort dialog as a question.
#include "dialogs/frmsortunit.h"
#include "mainwindow/questions.h"

void ConfigureDialog(TfrmSort &aDialog, const TSortAnswer &aAnswer) {
  // The order starts as shuffle, and only a non-shuffle answer takes its order from the sort key.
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
  aDialog.SetTagOrder(order);
  // The options and seed are set whatever the order, so a later switch of order in the dialog
  // still finds them.
  aDialog.SetTagOptions(aAnswer.options);
  aDialog.SetTagSeed(aAnswer.seed);
}

TSortAnswer ReadDialog(const TfrmSort &aDialog) {
  const bool shuffle = aDialog.tagOrder() == TfrmSort::oShuffle;
  // A shuffle answer carries default options, while the seed is always read. For example, oShuffle
  // with seed 42 gives {true, 42, {}}.
  return TSortAnswer{shuffle, aDialog.tagSeed(), shuffle ? TSortOptions{} : aDialog.tagOptions()};
}

std::optional<TSortAnswer> AskSort(IQuestions &aQuestions) {
  TfrmSort dialog(aQuestions.DialogParent());
  return AskDialog<TSortAnswer>(aQuestions, dialog, QStringLiteral("sort"),
                                [&dialog] { return ReadDialog(dialog); });
}
