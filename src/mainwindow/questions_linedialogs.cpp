// SPDX-License-Identifier: MIT
// The line-deletion, token, substring, numbering and justify dialogs as questions.
#include "dialogs/frmdeletelinesunit.h"
#include "dialogs/frmjustifyunit.h"
#include "dialogs/frmnumberlinesunit.h"
#include "dialogs/frmsubstringunit.h"
#include "dialogs/frmtokenunit.h"
#include "mainwindow/questions.h"

// Reading the answers back.

TDeleteLinesAnswer ReadDialog(const TfrmDeleteLines &aDialog) {
  // The answer is read field by field from the closed delete-lines dialog. Ask's reader calls it
  // only after OK.
  return TDeleteLinesAnswer{.method = aDialog.DeleteMethod(),
                            .action = aDialog.DeleteLinesAction(),
                            .negate = aDialog.NegateSelection(),
                            .caseSensitive = aDialog.CaseSensitive(),
                            .regularExpression = aDialog.RegularExpression(),
                            .contains = aDialog.ContainsText(),
                            .startsWith = aDialog.StartsWithText(),
                            .endsWith = aDialog.EndsWithText(),
                            .intervals = aDialog.IntervalLines()};
}

// The fields are filled by position, so the order of these calls must follow the member order of
// TTokenAnswer.
TTokenAnswer ReadDialog(const TfrmToken &aDialog) {
  return TTokenAnswer{aDialog.TokenAction(), aDialog.Delimiter(), aDialog.TokenNumber(),
                      aDialog.MatchCase()};
}

// Positional as well: task, start position, end position and length, in TSubstringAnswer's member
// order.
TSubstringAnswer ReadDialog(const TfrmSubstring &aDialog) {
  return TSubstringAnswer{aDialog.tagTask(), aDialog.tagStartPos(), aDialog.tagEndPos(),
                          aDialog.tagLen()};
}

// tagLocation and tagRadix are cast to their enums, so the dialog's values must follow those
// enums' order.
TNumberLinesAnswer ReadDialog(const TfrmNumber &aDialog) {
  return TNumberLinesAnswer{aDialog.tagStartingNumber(),
                            aDialog.tagIncrementBy(),
                            aDialog.tagDecrement(),
                            aDialog.tagMinimumDigits(),
                            TNumberLocation(aDialog.tagLocation()),
                            TNumberRadix(aDialog.tagRadix()),
                            aDialog.tagPrefix(),
                            aDialog.tagSuffix()};
}

// The justify type is cast to TJustifyType the same way; the pad character passes through
// unchanged.
TJustifyAnswer ReadDialog(const TfrmJustify &aDialog) {
  return TJustifyAnswer{TJustifyType(aDialog.tagJustifyType()), aDialog.tagPadChar()};
}

// The questions.

namespace {

// This is the shared body of every question below. It builds TDialog on the dialog parent, deduces
// the answer type from the ReadDialog overload for TDialog, and hands both to AskDialog.
template <typename TDialog> auto Ask(IQuestions &aQuestions, const char *aKind) {
  // The dialog lives in this frame, so the reader lambda's reference to it stays valid for the
  // whole RunDialog call.
  TDialog dialog(aQuestions.DialogParent());
  using TAnswer = decltype(ReadDialog(dialog));
  // aKind is a Latin-1 literal. A scripted IQuestions answers by this kind, so renaming one breaks
  // the scripts queued for it.
  return AskDialog<TAnswer>(aQuestions, dialog, QString::fromLatin1(aKind),
                            [&dialog] { return ReadDialog(dialog); });
}

} // namespace

// Each question only chooses the dialog type and its kind name; the dialogs start from their
// design defaults.
std::optional<TDeleteLinesAnswer> AskDeleteLines(IQuestions &aQuestions) {
  return Ask<TfrmDeleteLines>(aQuestions, "deletelines");
}
std::optional<TTokenAnswer> AskToken(IQuestions &aQuestions) {
  return Ask<TfrmToken>(aQuestions, "token");
}
std::optional<TSubstringAnswer> AskSubString(IQuestions &aQuestions) {
  return Ask<TfrmSubstring>(aQuestions, "substring");
}
std::optional<TNumberLinesAnswer> AskNumberLines(IQuestions &aQuestions) {
  return Ask<TfrmNumber>(aQuestions, "numberlines");
}
std::optional<TJustifyAnswer> AskJustify(IQuestions &aQuestions) {
  return Ask<TfrmJustify>(aQuestions, "justify");
}
