// SPDX-License-Identifier: MIT
// Scripts of the input prompts, the editor window and the hex view. Answer types (an invalid
// QVariant is Cancel):
// - "string": a QString (typed into the field) or a TStringAnswer (field and check box);
// - "number": an int or a QString, typed into the spin field; recorded with the value shown;
// - "delimiter": a QString (the delimiter) or a TDelimiterAnswer (all three fields);
// - "list": a QString (the field's text) or a QStringList (its lines);
// - "edit": a QString, the edited text; recorded with the text shown and the counter;
// - "hexview" takes no answer; it is recorded with the bytes in hexadecimal and the summary.
// A prompt that refuses its input shows its message and answers Cancel.
#include "dialogs/frminputdelimiterunit.h"
#include "dialogs/frminputlistunit.h"
#include "dialogs/frminputnumberunit.h"
#include "dialogs/frminputstringunit.h"
#include "dialogs/spineditunit.h"
#include "support/scriptedquestions.h"
#include "support/widgets.h"
#include "tools/frahexviewunit.h"
#include "tools/frmbinaryviewunit.h"
#include "tools/frmeditunit.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using TRead = std::function<QVariant()>;

/// Presses OK; the answer read when the prompt accepted.
std::optional<QVariant> PressOk(TPromptDialog &aPrompt, const TRead &aRead) {
  aPrompt.OkButton()->click();
  if (aPrompt.result() != QDialog::Accepted)
    return std::nullopt;
  return aRead();
}

std::optional<QVariant> ScriptInputString(TScriptedQuestions &q, TfrmInputString &dialog,
                                          const TRead &read) {
  q.Record(QStringLiteral("string"), dialog.tagTitle(), dialog.tagPrompt(), dialog.tagValue());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TStringAnswer>(answer)) {
    dialog.SetTagValue(given->value);
    dialog.SetTagMatchCase(given->matchCase);
  } else {
    dialog.SetTagValue(answer.toString());
  }
  return PressOk(dialog, read);
}

std::optional<QVariant> ScriptInputNumber(TScriptedQuestions &q, TfrmInputNumber &dialog,
                                          const TRead &read) {
  q.Record(QStringLiteral("number"), dialog.tagTitle(), dialog.tagText(),
           Child<TSpinEdit>(dialog, "spinValue")->text());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  Child<TSpinEdit>(dialog, "spinValue")->lineEdit()->setText(answer.toString());
  return PressOk(dialog, read);
}

std::optional<QVariant> ScriptInputDelimiter(TScriptedQuestions &q, TfrmInputDelimiter &dialog,
                                             const TRead &read) {
  q.Record(QStringLiteral("delimiter"), dialog.tagTitle(), dialog.tagPrompt(), dialog.tagValue());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (const auto given = As<TDelimiterAnswer>(answer)) {
    dialog.SetTagValue(given->value);
    Child<TSpinEdit>(dialog, "spininstance")->lineEdit()->setText(QString::number(given->instance));
    dialog.SetTagMatchCase(given->matchCase);
  } else {
    dialog.SetTagValue(answer.toString());
  }
  return PressOk(dialog, read);
}

std::optional<QVariant> ScriptInputList(TScriptedQuestions &q, TfrmInputList &dialog,
                                        const TRead &read) {
  q.Record(QStringLiteral("list"), dialog.tagTitle(), dialog.tagCaption(), dialog.tagItemText());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (answer.metaType() == QMetaType::fromType<QStringList>())
    dialog.SetTagItems(answer.toStringList());
  else
    dialog.SetTagItemText(answer.toString());
  return PressOk(dialog, read);
}

std::optional<QVariant> ScriptEditText(TScriptedQuestions &q, TfrmEdit &editor, const TRead &read) {
  q.Record(QStringLiteral("edit"), editor.windowTitle(), editor.tagText(), editor.CounterText());
  const QVariant answer = q.TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  editor.SetTagText(answer.toString());
  return read();
}

std::optional<QVariant> ScriptShowHexView(TScriptedQuestions &q, TfrmBinaryView &view,
                                          const TRead &) {
  const TBuffer data = view.fraHexView1->Data();
  const QByteArray bytes(reinterpret_cast<const char *>(data.Address), data.Size);
  q.Record(QStringLiteral("hexview"), view.windowTitle(),
           QString::fromLatin1(bytes.toHex(' ')).toUpper(), view.SummaryLines().join(u'\n'));
  return std::nullopt;
}

} // namespace

void AddPromptScripts(TScripts &aScripts) {
  aScripts.insert(QStringLiteral("string"), ScriptFor<TfrmInputString>(ScriptInputString));
  aScripts.insert(QStringLiteral("number"), ScriptFor<TfrmInputNumber>(ScriptInputNumber));
  aScripts.insert(QStringLiteral("delimiter"), ScriptFor<TfrmInputDelimiter>(ScriptInputDelimiter));
  aScripts.insert(QStringLiteral("list"), ScriptFor<TfrmInputList>(ScriptInputList));
  aScripts.insert(QStringLiteral("edit"), ScriptFor<TfrmEdit>(ScriptEditText));
  aScripts.insert(QStringLiteral("hexview"), ScriptFor<TfrmBinaryView>(ScriptShowHexView));
}
