// SPDX-License-Identifier: MIT
#include "support/scriptedquestions.h"

#include "dialogs/promptdialog.h"

#include <QApplication>
#include <QDialog>

namespace {

const TScripts &Scripts() {
  // The table is built once, on the first call, by letting each family add its kinds. If two
  // families inserted the same kind, the later insert would replace the earlier one.
  static const TScripts scripts = [] {
    TScripts all;
    AddPromptScripts(all);
    AddParseScripts(all);
    AddTextDialogScripts(all);
    AddLineDialogScripts(all);
    AddOptionsScripts(all);
    AddNavigateScripts(all);
    AddSortScripts(all);
    return all;
  }();
  return scripts;
}

} // namespace

// Installs a message procedure that records dialog messages as "message" questions, and keeps the
// procedure it replaced. The lambda captures this, so the destructor must put the previous
// procedure back before the object goes away.
TScriptedQuestions::TScriptedQuestions()
    : fPreviousMessageProc(
          SetDialogMessageProc([this](QWidget *, const QString &text) { ShowMessage(text); })) {}

TScriptedQuestions::~TScriptedQuestions() {
  SetDialogMessageProc(fPreviousMessageProc);
}

std::optional<QVariant> TScriptedQuestions::RunDialog(QDialog &aDialog, const QString &aKind,
                                                      const std::function<QVariant()> &aRead) {
  // A kind with a script hands control to that script, which records, answers and reads the dialog
  // itself.
  const auto script = Scripts().constFind(aKind);
  if (script != Scripts().constEnd())
    return (*script)(*this, aDialog, aRead);
  // Without a script, the question is recorded with the dialog's caption. A valid answer of any
  // value accepts the dialog as it stands, and Cancel or an empty queue returns nullopt without
  // accepting it.
  Record(aKind, aDialog.windowTitle(), QString());
  if (!TakeAnswer().isValid())
    return std::nullopt;
  aDialog.accept();
  return aRead();
}

// Scripted answers.

QStringList TScriptedQuestions::Messages() const {
  QStringList texts;
  // Messages from ShowMessage and from the installed dialog message procedure are both included,
  // because both are recorded with the kind "message".
  for (const TAskedQuestion &question : fAsked) {
    if (question.kind == QLatin1String("message"))
      texts.append(question.text);
  }
  return texts;
}

void TScriptedQuestions::Clear() {
  fAsked.clear();
  fAnswers.clear();
  // The unanswered count is reset together with the queue, but the installed message procedure
  // stays in place.
  fUnanswered = 0;
}

void TScriptedQuestions::Record(const QString &kind, const QString &title, const QString &text,
                                const QString &initial) {
  fAsked.append(TAskedQuestion{kind, title, text, initial});
}

QVariant TScriptedQuestions::TakeAnswer() {
  // Only an empty queue counts as unanswered. A queued Cancel is also an invalid QVariant, but it
  // is returned without being counted.
  if (fAnswers.isEmpty()) {
    ++fUnanswered;
    return QVariant();
  }
  return fAnswers.takeFirst();
}

std::optional<QString> TScriptedQuestions::TakeText() {
  const QVariant answer = TakeAnswer();
  if (!answer.isValid())
    return std::nullopt;
  // Any valid answer is converted with toString; for example, the number 5 becomes "5".
  return answer.toString();
}

void TScriptedQuestions::ShowMessage(const QString &text) {
  Record(QStringLiteral("message"), QApplication::applicationName(), text);
}

bool TScriptedQuestions::AskYesNo(const QString &title, const QString &text) {
  Record(QStringLiteral("yesno"), title, text);
  const QVariant answer = TakeAnswer();
  // Both Cancel and an empty queue answer No.
  return answer.isValid() && answer.toBool();
}

TSaveChoice TScriptedQuestions::AskSaveChanges(const QString &text) {
  Record(QStringLiteral("savechanges"), QApplication::applicationName(), text);
  // An empty queue converts to an empty string and so falls through to Cancel.
  const QString answer = TakeAnswer().toString();
  if (answer == QLatin1String("Save"))
    return TSaveChoice::Save;
  if (answer == QLatin1String("Discard"))
    return TSaveChoice::Discard;
  return TSaveChoice::Cancel;
}

std::optional<QString> TScriptedQuestions::InputBox(const QString &title, const QString &prompt,
                                                    const QString &initial) {
  Record(QStringLiteral("input"), title, prompt, initial);
  return TakeText();
}

std::optional<QString> TScriptedQuestions::OpenFileName(const QString &title, const QString &filter,
                                                        const QString &folder) {
  // The folder is stored as the text and the filter as the initial value, which is the layout
  // TAskedQuestion documents for file choosers.
  Record(QStringLiteral("open"), title, folder, filter);
  return TakeText();
}

std::optional<QString> TScriptedQuestions::SaveFileName(const QString &title, const QString &filter,
                                                        const QString &suggested) {
  Record(QStringLiteral("save"), title, suggested, filter);
  return TakeText();
}

void TScriptedQuestions::ShowAbout(const QString &title, const QStringList &notes) {
  // No answer is taken from the queue, so showing the about box never consumes a queued answer.
  Record(QStringLiteral("about"), title, notes.join(u'\n'));
}
