// SPDX-License-Identifier: MIT
// The parse and advanced unparse dialogs as questions.
#include "dialogs/frmparseunit.h"
#include "dialogs/frmunparseadvancedunit.h"
#include "mainwindow/questions.h"

std::optional<TParseAnswer> AskParse(IQuestions &aQuestions) {
  Tfrmparse dialog(aQuestions.DialogParent());
  return AskDialog<TParseAnswer>(aQuestions, dialog, QStringLiteral("parse"), [&dialog] {
    return TParseAnswer{dialog.tagDelimiter(), dialog.tagQuoteAware(),
                        TDelimiterAction(dialog.tagDelimiterAction())};
  });
}

std::optional<TUnparseAdvancedAnswer> AskUnparseAdvanced(IQuestions &aQuestions) {
  Tfrmunparseadvanced dialog(aQuestions.DialogParent());
  return AskDialog<TUnparseAdvancedAnswer>(
      aQuestions, dialog, QStringLiteral("unparseadvanced"), [&dialog] {
        return TUnparseAdvancedAnswer{dialog.taguseblockunparse(), dialog.tagblockunparsepattern(),
                                      dialog.tagdelimiterrules(), dialog.tagprefix(),
                                      dialog.tagsuffix()};
      });
}
