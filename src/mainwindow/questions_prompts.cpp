// SPDX-License-Identifier: MIT
// The input prompts, the editor window and the hex view as questions.
#include "dialogs/frminputdelimiterunit.h"
#include "dialogs/frminputlistunit.h"
#include "dialogs/frminputnumberunit.h"
#include "dialogs/frminputstringunit.h"
#include "mainwindow/questions.h"
#include "tools/frahexviewunit.h"
#include "tools/frmbinaryviewunit.h"
#include "tools/frmeditunit.h"

// Settings.

void ConfigurePrompt(TfrmInputString &aPrompt, const TStringPrompt &aSettings) {
  // Every field of the string prompt is set, including whether the match-case box shows at all and
  // its initial state.
  aPrompt.SetTagTitle(aSettings.title);
  aPrompt.SetTagPrompt(aSettings.prompt);
  aPrompt.SetTagValue(aSettings.value);
  aPrompt.SetTagShowMatchCase(aSettings.showMatchCase);
  aPrompt.SetTagMatchCase(aSettings.matchCase);
}

void ConfigurePrompt(TfrmInputNumber &aPrompt, const TNumberPrompt &aSettings) {
  aPrompt.SetTagTitle(aSettings.title);
  aPrompt.SetTagText(aSettings.text);
  // The bounds and the value are optional. An unset one leaves the dialog's own default, and the
  // range is set before the value.
  if (aSettings.minValue)
    aPrompt.SetTagMinValue(*aSettings.minValue);
  if (aSettings.maxValue)
    aPrompt.SetTagMaxValue(*aSettings.maxValue);
  if (aSettings.value)
    aPrompt.SetTagValue(*aSettings.value);
}

void ConfigurePrompt(TfrmInputDelimiter &aPrompt, const TDelimiterPrompt &aSettings) {
  aPrompt.SetTagTitle(aSettings.title);
  aPrompt.SetTagPrompt(aSettings.prompt);
  // The delimiter prompt starts from aSettings.initial: its value, instance and match-case state.
  aPrompt.SetTagValue(aSettings.initial.value);
  aPrompt.SetTagInstance(aSettings.initial.instance);
  aPrompt.SetTagMatchCase(aSettings.initial.matchCase);
}

void ConfigurePrompt(TfrmInputList &aPrompt, const TListPrompt &aSettings) {
  aPrompt.SetTagTitle(aSettings.title);
  aPrompt.SetTagCaption(aSettings.caption);
  // With no itemText, the list keeps the text the dialog starts with.
  if (aSettings.itemText)
    aPrompt.SetTagItemText(*aSettings.itemText);
}

// The questions.

std::optional<TStringAnswer> InputString(IQuestions &aQuestions, const TStringPrompt &aPrompt) {
  // Each question builds its dialog, configures it, and reads the answer only after OK. The kind
  // ("string", "number"...) is what a scripted IQuestions answers by.
  TfrmInputString dialog(aQuestions.DialogParent());
  ConfigurePrompt(dialog, aPrompt);
  return AskDialog<TStringAnswer>(aQuestions, dialog, QStringLiteral("string"), [&dialog] {
    return TStringAnswer{dialog.tagValue(), dialog.tagMatchCase()};
  });
}

std::optional<qint32> InputNumber(IQuestions &aQuestions, const TNumberPrompt &aPrompt) {
  TfrmInputNumber dialog(aQuestions.DialogParent());
  ConfigurePrompt(dialog, aPrompt);
  // The result is std::nullopt on Cancel and the dialog's value after OK; the range in the prompt
  // settings is the dialog's concern.
  return AskDialog<qint32>(aQuestions, dialog, QStringLiteral("number"),
                           [&dialog] { return dialog.tagValue(); });
}

std::optional<TDelimiterAnswer> InputDelimiter(IQuestions &aQuestions,
                                               const TDelimiterPrompt &aPrompt) {
  TfrmInputDelimiter dialog(aQuestions.DialogParent());
  ConfigurePrompt(dialog, aPrompt);
  return AskDialog<TDelimiterAnswer>(aQuestions, dialog, QStringLiteral("delimiter"), [&dialog] {
    return TDelimiterAnswer{dialog.tagValue(), dialog.tagInstance(), dialog.tagMatchCase()};
  });
}

std::optional<QStringList> InputList(IQuestions &aQuestions, const TListPrompt &aPrompt) {
  TfrmInputList dialog(aQuestions.DialogParent());
  ConfigurePrompt(dialog, aPrompt);
  return AskDialog<QStringList>(aQuestions, dialog, QStringLiteral("list"),
                                [&dialog] { return dialog.tagItems(); });
}

std::optional<QString> EditText(IQuestions &aQuestions, const QString &aText) {
  // The editor runs as a dialog. Cancel gives std::nullopt, so the caller keeps its own text
  // unchanged.
  TfrmEdit editor(aQuestions.DialogParent());
  editor.SetTagText(aText);
  return AskDialog<QString>(aQuestions, editor, QStringLiteral("edit"),
                            [&editor] { return editor.tagText(); });
}

void ShowHexView(IQuestions &aQuestions, const QByteArray &aBytes) {
  TfrmBinaryView view(aQuestions.DialogParent());
  // The view gets a pointer and a size into aBytes, which is a reference parameter and stays alive
  // until the view is destroyed on return.
  view.fraHexView1->SetData(
      TBuffer{reinterpret_cast<const quint8 *>(aBytes.constData()), qint32(aBytes.size())});
  // The reader gives an invalid QVariant and the result is dropped: the view only shows the bytes,
  // so OK and Cancel act alike.
  aQuestions.RunDialog(view, QStringLiteral("hexview"), [] { return QVariant(); });
}
