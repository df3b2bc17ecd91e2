// SPDX-License-Identifier: MIT
// Script of the Sort dialog (kind "sort", recorded with the dialog's caption): a TSortAnswer is
// put on the dialog; any other valid answer presses OK on the design defaults; an invalid
// QVariant is Cancel. A refusal of OK is recorded as a message and answers Cancel.
#include "dialogs/frmsortunit.h"
#include "support/scriptedquestions.h"

#include <QPushButton>

namespace {

using TRead = std::function<QVariant()>;

std::optional<QVariant> ScriptSort(TScriptedQuestions &q, TfrmSort &dialog, const TRead &read) {
  q.Record(QStringLiteral("sort"), dialog.windowTitle(), QString());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TSortAnswer>(answer))
    ConfigureDialog(dialog, *given);
  dialog.OkButton()->click();
  if (dialog.result() != QDialog::Accepted)
    return std::nullopt;
  return read();
}

} // namespace

void AddSortScripts(TScripts &aScripts) {
  aScripts.insert(QStringLiteral("sort"), ScriptFor<TfrmSort>(ScriptSort));
}
