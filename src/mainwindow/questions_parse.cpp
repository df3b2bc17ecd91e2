// SPDX-License-Identifier: MIT
// The parse and advanced unparse dialogs as questions.
#include "dialogs/frmparseunit.h"
#include "dialogs/frmunparseadvancedunit.h"
#include "mainwindow/questions.h"

std::optional<TParseAnswer> AskParse(IQuestions &aQuestions) {
  TfrmParse dialog(aQuestions.DialogParent());
  return AskDialog<TParseAnswer>(aQuestions, dialog, QStringLiteral("parse"), [&dialog] {
    // The reader runs only after OK. tagDelimiterAction is cast to TDelimiterAction, so its values
    // must follow that enum's order.
    return TParseAnswer{dialog.tagDelimiter(), dialog.tagQuoteAware(),
                        TDelimiterAction(dialog.tagDelimiterAction())};
  });
}

std::optional<TUnparseAdvancedAnswer> AskUnparseAdvanced(IQuestions &aQuestions) {
  TfrmUnparseAdvanced dialog(aQuestions.DialogParent());
  return AskDialog<TUnparseAdvancedAnswer>(
      aQuestions, dialog, QStringLiteral("unparseadvanced"), [&dialog] {
        // The answer is built by position, so these five reads must follow
        // TUnparseAdvancedAnswer's member order.
        return TUnparseAdvancedAnswer{dialog.tagUseBlockUnparse(), dialog.tagBlockUnparsePattern(),
                                      dialog.tagDelimiterRules(), dialog.tagPrefix(),
                                      dialog.tagSuffix()};
      });
}
