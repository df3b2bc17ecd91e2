// SPDX-License-Identifier: MIT
// The input prompts, the editor window and the hex view as questions: real modal dialogs, and
// their scripted form, which drives the same dialogs without a modal loop.
#include "dialogs/frminputdelimiterunit.h"
#include "dialogs/frminputlistunit.h"
#include "dialogs/frminputnumberunit.h"
#include "dialogs/frminputstringunit.h"
#include "dialogs/spineditunit.h"
#include "mainwindow/questions.h"
#include "tools/frahexviewunit.h"
#include "tools/frmbinaryviewunit.h"
#include "tools/frmeditunit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Settings.

void ConfigurePrompt(TfrmInputString &aPrompt, const TStringPrompt &aSettings) {
  aPrompt.setTagTitle(aSettings.title);
  aPrompt.setTagPrompt(aSettings.prompt);
  aPrompt.setTagValue(aSettings.value);
  aPrompt.setTagShowMatchCase(aSettings.showMatchCase);
  aPrompt.setTagMatchCase(aSettings.matchCase);
}

void ConfigurePrompt(TfrmInputNumber &aPrompt, const TNumberPrompt &aSettings) {
  aPrompt.setTagTitle(aSettings.title);
  aPrompt.setTagText(aSettings.text);
  if (aSettings.minValue)
    aPrompt.setTagMinValue(*aSettings.minValue);
  if (aSettings.maxValue)
    aPrompt.setTagMaxValue(*aSettings.maxValue);
  if (aSettings.value)
    aPrompt.setTagValue(*aSettings.value);
}

void ConfigurePrompt(TfrmInputDelimiter &aPrompt, const TDelimiterPrompt &aSettings) {
  aPrompt.setTagTitle(aSettings.title);
  aPrompt.setTagPrompt(aSettings.prompt);
  aPrompt.setTagValue(aSettings.initial.value);
  aPrompt.setTagInstance(aSettings.initial.instance);
  aPrompt.setTagMatchCase(aSettings.initial.matchCase);
}

void ConfigurePrompt(TfrmInputList &aPrompt, const TListPrompt &aSettings) {
  aPrompt.setTagTitle(aSettings.title);
  aPrompt.setTagCaption(aSettings.caption);
  if (aSettings.itemText)
    aPrompt.setTagItemText(*aSettings.itemText);
}

// Real dialogs.

std::optional<TStringAnswer> TDialogQuestions::InputString(const TStringPrompt &prompt) {
  TfrmInputString dialog(Parent());
  ConfigurePrompt(dialog, prompt);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return TStringAnswer{dialog.tagValue(), dialog.tagMatchCase()};
}

std::optional<qint32> TDialogQuestions::InputNumber(const TNumberPrompt &prompt) {
  TfrmInputNumber dialog(Parent());
  ConfigurePrompt(dialog, prompt);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.tagValue();
}

std::optional<TDelimiterAnswer> TDialogQuestions::InputDelimiter(const TDelimiterPrompt &prompt) {
  TfrmInputDelimiter dialog(Parent());
  ConfigurePrompt(dialog, prompt);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return TDelimiterAnswer{dialog.tagValue(), dialog.tagInstance(), dialog.tagMatchCase()};
}

std::optional<QStringList> TDialogQuestions::InputList(const TListPrompt &prompt) {
  TfrmInputList dialog(Parent());
  ConfigurePrompt(dialog, prompt);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.tagItems();
}

std::optional<QString> TDialogQuestions::EditText(const QString &aText) {
  Tfrmedit editor(Parent());
  editor.setTagText(aText);
  if (editor.exec() != QDialog::Accepted)
    return std::nullopt;
  return editor.tagText();
}

void TDialogQuestions::ShowHexView(const QByteArray &aBytes) {
  Tfrmbinaryview view(Parent());
  view.fraHexView1->setData(
      TBuffer{reinterpret_cast<const quint8 *>(aBytes.constData()), qint32(aBytes.size())});
  view.exec();
}

// Scripted answers: the dialog is built and set up as for real, the answer is typed into it and
// OK is pressed without a modal loop. A prompt that refuses its input records the message and
// answers Cancel. Answer types (an invalid QVariant is Cancel):
// - "string": a QString (typed into the field) or a TStringAnswer (field and check box);
// - "number": an int or a QString, typed into the spin field; recorded with the value shown;
// - "delimiter": a QString (the delimiter) or a TDelimiterAnswer (all three fields);
// - "list": a QString (the field's text) or a QStringList (its lines);
// - "edit": a QString, the edited text; recorded with the text shown and the counter;
// - "hexview" takes no answer; it is recorded with the bytes in hexadecimal and the summary.

bool PressOk(TPromptDialog &aPrompt, TScriptedQuestions &aQuestions) {
  const TDialogMessageProc previous = SetDialogMessageProc(
      [&aQuestions](QWidget *, const QString &text) { aQuestions.ShowMessage(text); });
  aPrompt.okButton()->click();
  SetDialogMessageProc(previous);
  return aPrompt.result() == QDialog::Accepted;
}

std::optional<TStringAnswer> TScriptedQuestions::InputString(const TStringPrompt &prompt) {
  TfrmInputString dialog;
  ConfigurePrompt(dialog, prompt);
  Record(QStringLiteral("string"), dialog.tagTitle(), dialog.tagPrompt(), dialog.tagValue());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (answer.metaType() == QMetaType::fromType<TStringAnswer>()) {
    const auto given = answer.value<TStringAnswer>();
    dialog.setTagValue(given.value);
    dialog.setTagMatchCase(given.matchCase);
  } else {
    dialog.setTagValue(answer.toString());
  }
  if (!PressOk(dialog, *this))
    return std::nullopt;
  return TStringAnswer{dialog.tagValue(), dialog.tagMatchCase()};
}

std::optional<qint32> TScriptedQuestions::InputNumber(const TNumberPrompt &prompt) {
  TfrmInputNumber dialog;
  ConfigurePrompt(dialog, prompt);
  Record(QStringLiteral("number"), dialog.tagTitle(), dialog.tagText(), dialog.spinValue->text());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  dialog.spinValue->lineEdit()->setText(answer.toString());
  if (!PressOk(dialog, *this))
    return std::nullopt;
  return dialog.tagValue();
}

std::optional<TDelimiterAnswer> TScriptedQuestions::InputDelimiter(const TDelimiterPrompt &prompt) {
  TfrmInputDelimiter dialog;
  ConfigurePrompt(dialog, prompt);
  Record(QStringLiteral("delimiter"), dialog.tagTitle(), dialog.tagPrompt(), dialog.tagValue());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (answer.metaType() == QMetaType::fromType<TDelimiterAnswer>()) {
    const auto given = answer.value<TDelimiterAnswer>();
    dialog.setTagValue(given.value);
    dialog.spininstance->lineEdit()->setText(QString::number(given.instance));
    dialog.setTagMatchCase(given.matchCase);
  } else {
    dialog.setTagValue(answer.toString());
  }
  if (!PressOk(dialog, *this))
    return std::nullopt;
  return TDelimiterAnswer{dialog.tagValue(), dialog.tagInstance(), dialog.tagMatchCase()};
}

std::optional<QStringList> TScriptedQuestions::InputList(const TListPrompt &prompt) {
  TfrmInputList dialog;
  ConfigurePrompt(dialog, prompt);
  Record(QStringLiteral("list"), dialog.tagTitle(), dialog.tagCaption(), dialog.tagItemText());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  if (answer.metaType() == QMetaType::fromType<QStringList>())
    dialog.setTagItems(answer.toStringList());
  else
    dialog.setTagItemText(answer.toString());
  if (!PressOk(dialog, *this))
    return std::nullopt;
  return dialog.tagItems();
}

std::optional<QString> TScriptedQuestions::EditText(const QString &aText) {
  Tfrmedit editor;
  editor.setTagText(aText);
  Record(QStringLiteral("edit"), editor.windowTitle(), editor.tagText(), editor.CounterText());
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  editor.setTagText(answer.toString());
  return editor.tagText();
}

void TScriptedQuestions::ShowHexView(const QByteArray &aBytes) {
  Tfrmbinaryview view;
  view.fraHexView1->setData(
      TBuffer{reinterpret_cast<const quint8 *>(aBytes.constData()), qint32(aBytes.size())});
  Record(QStringLiteral("hexview"), view.windowTitle(),
         QString::fromLatin1(aBytes.toHex(' ')).toUpper(), view.SummaryLines().join(u'\n'));
}
