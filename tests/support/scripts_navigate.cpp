// SPDX-License-Identifier: MIT
// Script of the find dialog (kind "find", recorded with the text the dialog opens with): a
// QString is typed as the text; a QVariantMap sets "text", "regularExpression" and "matchCase"
// (each optional). "&Find" is then pressed; a query the dialog refuses records its message and
// answers Cancel.
#include "dialogs/frmfindunit.h"
#include "support/scriptedquestions.h"

#include <QPushButton>
#include <QVariantMap>

namespace {

using TRead = std::function<QVariant()>;

std::optional<QVariant> ScriptFind(TScriptedQuestions &q, TfrmFind &dialog, const TRead &read) {
  const TFindQuery opened = dialog.tagQuery();
  q.Record(QStringLiteral("find"), dialog.windowTitle(), opened.text);
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  TFindQuery query = opened;
  if (answer.metaType() == QMetaType::fromType<QVariantMap>()) {
    const QVariantMap map = answer.toMap();
    query.text = map.value(QStringLiteral("text"), query.text).toString();
    query.regularExpression =
        map.value(QStringLiteral("regularExpression"), query.regularExpression).toBool();
    query.matchCase = map.value(QStringLiteral("matchCase"), query.matchCase).toBool();
  } else {
    query.text = answer.toString();
  }
  dialog.SetTagQuery(query);
  dialog.OkButton()->click();
  if (dialog.result() != QDialog::Accepted)
    return std::nullopt;
  return read();
}

} // namespace

void AddNavigateScripts(TScripts &aScripts) {
  aScripts.insert(QStringLiteral("find"), ScriptFor<TfrmFind>(ScriptFind));
}
