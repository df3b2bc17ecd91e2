// SPDX-License-Identifier: MIT
// The find dialog as a question.
#include "dialogs/frmfindunit.h"
#include "mainwindow/questions.h"

std::optional<TFindQuery> AskFind(IQuestions &aQuestions, const TFindQuery &aQuery) {
  TfrmFind dialog(aQuestions.DialogParent());
  dialog.SetTagQuery(aQuery);
  return AskDialog<TFindQuery>(aQuestions, dialog, QStringLiteral("find"),
                               [&dialog] { return dialog.tagQuery(); });
}
