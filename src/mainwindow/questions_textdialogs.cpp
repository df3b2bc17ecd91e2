// SPDX-License-Identifier: MIT
// The break, replace, fix-symbols, merge and character-builder dialogs as questions.
#include "dialogs/frmaddbreaksunit.h"
#include "dialogs/frmfixsymbolsunit.h"
#include "dialogs/frmmakecharsunit.h"
#include "dialogs/frmmergeunit.h"
#include "dialogs/frmreplaceunit.h"
#include "mainwindow/questions.h"

namespace {

// Each AnswerOf reads a closed dialog's controls into its answer. The questions below pass it as
// the reader, so it runs only after OK.
TBreakAnswer AnswerOf(const TfrmAddBreaks &aDialog) {
  return TBreakAnswer{aDialog.tagStartToken(), aDialog.tagEndToken(), aDialog.tagLineBreak()};
}

TReplaceAnswer AnswerOf(const TfrmReplace &aDialog) {
  // The fields are filled by position: search text, replacement, then match case.
  return TReplaceAnswer{aDialog.tagSearchFor(), aDialog.tagReplaceWith(), aDialog.tagMatchCase()};
}

TFixSymbolsAnswer AnswerOf(const TfrmFixSymbols &aDialog) {
  // tagTableType is cast to TSymbolTableType, so the dialog's values must follow that enum's
  // order.
  return TFixSymbolsAnswer{TSymbolTableType(aDialog.tagTableType()), aDialog.tagTableSource(),
                           aDialog.tagTableFile(), aDialog.tagMatchCase(), aDialog.tagWholeWord()};
}

TMergeAnswer AnswerOf(const TfrmMerge &aDialog) {
  // The merge type is cast to TMergeType the same way, and the skip-lines value passes through.
  return TMergeAnswer{TMergeType(aDialog.tagType()), aDialog.tagSkipLines()};
}

} // namespace

// Each dialog starts from its design defaults; only the kind name and answer type differ between
// these questions.
std::optional<TBreakAnswer> AskAddBreaks(IQuestions &aQuestions) {
  TfrmAddBreaks dialog(aQuestions.DialogParent());
  return AskDialog<TBreakAnswer>(aQuestions, dialog, QStringLiteral("addbreaks"),
                                 [&dialog] { return AnswerOf(dialog); });
}

std::optional<TReplaceAnswer> AskReplace(IQuestions &aQuestions) {
  TfrmReplace dialog(aQuestions.DialogParent());
  return AskDialog<TReplaceAnswer>(aQuestions, dialog, QStringLiteral("replace"),
                                   [&dialog] { return AnswerOf(dialog); });
}

std::optional<TFixSymbolsAnswer> AskFixSymbols(IQuestions &aQuestions) {
  TfrmFixSymbols dialog(aQuestions.DialogParent());
  return AskDialog<TFixSymbolsAnswer>(aQuestions, dialog, QStringLiteral("fixsymbols"),
                                      [&dialog] { return AnswerOf(dialog); });
}

std::optional<TMergeAnswer> AskMerge(IQuestions &aQuestions) {
  TfrmMerge dialog(aQuestions.DialogParent());
  return AskDialog<TMergeAnswer>(aQuestions, dialog, QStringLiteral("merge"),
                                 [&dialog] { return AnswerOf(dialog); });
}

void ShowMakeChars(IQuestions &aQuestions, const TClipboardAccess &aClipboard) {
  TfrmMakeChar builder(aQuestions.DialogParent());
  // The builder reaches the clipboard only through the two functions of aClipboard, so tests can
  // supply their own.
  builder.SetClipboard(aClipboard.read, aClipboard.write);
  // It answers nothing: the reader gives an invalid QVariant and the result is dropped.
  aQuestions.RunDialog(builder, QStringLiteral("makechars"), [] { return QVariant(); });
}
