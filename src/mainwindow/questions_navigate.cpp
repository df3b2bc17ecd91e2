// SPDX-License-Identifier: MIT
// The find dialog as a question: a real modal dialog, and its scripted form, which drives the
// same dialog without a modal loop.
#include "dialogs/frmfindunit.h"
#include "mainwindow/questions.h"

#include <QVariantMap>

std::optional<TFindQuery> TDialogQuestions::AskFind(const TFindQuery &aQuery) {
  TfrmFind dialog(Parent());
  dialog.setTagQuery(aQuery);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.tagQuery();
}

// Scripted answer (kind "find", recorded with the text the dialog opens with): a QString is typed
// as the text; a QVariantMap sets "text", "regularExpression" and "matchCase" (each optional).
// "&Find" is then pressed; a query the dialog refuses records its message and answers Cancel.
std::optional<TFindQuery> TScriptedQuestions::AskFind(const TFindQuery &aQuery) {
  TfrmFind dialog;
  dialog.setTagQuery(aQuery);
  Record(QStringLiteral("find"), dialog.windowTitle(), aQuery.text);
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  TFindQuery query = aQuery;
  if (answer.metaType() == QMetaType::fromType<QVariantMap>()) {
    const QVariantMap map = answer.toMap();
    query.text = map.value(QStringLiteral("text"), query.text).toString();
    query.regularExpression =
        map.value(QStringLiteral("regularExpression"), query.regularExpression).toBool();
    query.matchCase = map.value(QStringLiteral("matchCase"), query.matchCase).toBool();
  } else {
    query.text = answer.toString();
  }
  dialog.setTagQuery(query);
  if (!PressOk(dialog, *this))
    return std::nullopt;
  return dialog.tagQuery();
}
