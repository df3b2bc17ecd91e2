// SPDX-License-Identifier: MIT
// Scripts of the parse and advanced unparse dialogs (an invalid QVariant is Cancel):
// - "parse": a QString (the delimiter) or a TParseAnswer (all three fields); recorded with the
//   dialog's caption and the delimiter shown.
// - "unparseadvanced": a TUnparseAdvancedEntry is typed into the fields and OK is pressed. While
//   OK refuses the input the dialog stays open and takes the next answer: another entry, true to
//   press OK again with the fields as they now stand, or Cancel. Recorded with the caption, the
//   delimiter-pattern lines shown (joined by '\n') and the block-pattern lines. The dialog's
//   messages are recorded as "message" questions titled with their box's title; its Yes/No offer
//   is a "yesno" question that takes a bool.
#include "dialogs/frmparseunit.h"
#include "dialogs/frmunparseadvancedunit.h"
#include "dialogs/memofield.h"
#include "support/scriptedquestions.h"
#include "support/widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using TRead = std::function<QVariant()>;

void TypeEntry(TfrmUnparseAdvanced &aDialog, const TUnparseAdvancedEntry &aEntry) {
  Child<QCheckBox>(aDialog, "chkunparseblock")->setChecked(aEntry.useBlockUnparse);
  Child<TMemoField>(aDialog, "memounparseblockpattern")->SetLines(aEntry.blockPattern);
  Child<TMemoField>(aDialog, "memounparsemultidelimiterpattern")->SetLines(aEntry.delimiterPattern);
  Child<QLineEdit>(aDialog, "txtunparseadvancedprefix")->setText(aEntry.prefix);
  Child<QLineEdit>(aDialog, "txtunparseadvancedsuffix")->setText(aEntry.suffix);
}

std::optional<QVariant> Parse(TScriptedQuestions &q, TfrmParse &dialog, const TRead &read) {
  q.Record(QStringLiteral("parse"), dialog.windowTitle(), QString(), dialog.tagDelimiter());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TParseAnswer>(answer)) {
    dialog.SetTagDelimiter(given->delimiter);
    dialog.SetTagQuoteAware(given->quoteAware);
    dialog.SetTagDelimiterAction(given->delimiterAction);
  } else {
    dialog.SetTagDelimiter(answer.toString());
  }
  dialog.OkButton()->click();
  if (dialog.result() != QDialog::Accepted)
    return std::nullopt;
  return read();
}

std::optional<QVariant> UnparseAdvanced(TScriptedQuestions &q, TfrmUnparseAdvanced &dialog,
                                        const TRead &read) {
  dialog.SetMessageProc([&q](const QString &title, const QString &text) {
    q.Record(QStringLiteral("message"), title, text);
  });
  dialog.SetYesNoProc(
      [&q](const QString &title, const QString &text) { return q.AskYesNo(title, text); });
  q.Record(QStringLiteral("unparseadvanced"), dialog.windowTitle(),
           Child<TMemoField>(dialog, "memounparsemultidelimiterpattern")->ExactText(),
           Child<TMemoField>(dialog, "memounparseblockpattern")->ExactText());
  for (;;) {
    const QVariant answer = q.TakeAnswer();
    if (const auto entry = As<TUnparseAdvancedEntry>(answer))
      TypeEntry(dialog, *entry);
    else if (!answer.isValid() || !answer.toBool())
      return std::nullopt;
    dialog.OkButton()->click();
    if (dialog.result() == QDialog::Accepted)
      return read();
  }
}

} // namespace

void AddParseScripts(TScripts &aScripts) {
  aScripts.insert(QStringLiteral("parse"), ScriptFor<TfrmParse>(Parse));
  aScripts.insert(QStringLiteral("unparseadvanced"),
                  ScriptFor<TfrmUnparseAdvanced>(UnparseAdvanced));
}
