// SPDX-License-Identifier: MIT
#pragma once

#include "mainwindow/questions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

/// One question as TScriptedQuestions recorded it.
struct TAskedQuestion {
  /// "message", "yesno", "savechanges", "input", "open", "save", "about", or the kind of a
  /// dialog question ("string", "number", "token"...; see the scripts in scripts_*.cpp).
  QString kind;
  QString title;
  /// The message, the prompt, the folder an open chooser starts in, the suggestion of a save
  /// chooser, or the notes of the about box joined by '\n'.
  QString text;
  /// The initial text of an input box, the filter of a file chooser.
  QString initial;
};

/// Answers questions from a queue, for tests. Every question is recorded in Asked(). A question
/// that takes an answer pops the next queued one; an empty queue or an invalid QVariant answers
/// Cancel (No for AskYesNo) and, for an empty queue, counts in Unanswered().
///
/// A dialog is answered by the script of its kind (scripts_*.cpp): the dialog the question
/// function built is recorded, the queued answer is typed into it as a user would and OK is
/// pressed, without a modal loop. A kind without a script is recorded with the dialog's caption
/// and accepted as it stands on any valid answer. While the questions live, the messages the
/// dialogs show are recorded as "message" questions.
class TScriptedQuestions : public IQuestions {
public:
  /// How one kind of dialog is answered: records the question, takes the answer and puts it on
  /// the dialog; the answer read with the third argument once the dialog accepted, else nullopt.
  using TScript = std::function<std::optional<QVariant>(TScriptedQuestions &, QDialog &,
                                                        const std::function<QVariant()> &)>;

  TScriptedQuestions();
  ~TScriptedQuestions() override;
  TScriptedQuestions(const TScriptedQuestions &) = delete;
  TScriptedQuestions &operator=(const TScriptedQuestions &) = delete;

  /// Queues the answer to the next question that takes one: a QString for input boxes and file
  /// choosers, a bool for yes/no, "Save" or "Discard" for AskSaveChanges (kind "savechanges";
  /// anything else is Cancel); each dialog's script documents its own answer types.
  void Answer(const QVariant &answer) { fAnswers.append(answer); }
  /// Queues a Cancel.
  void Cancel() { fAnswers.append(QVariant()); }

  const QList<TAskedQuestion> &Asked() const { return fAsked; }
  /// The texts of the message boxes shown, in order.
  QStringList Messages() const;
  /// The last question asked; an empty question when none was.
  TAskedQuestion Last() const { return fAsked.isEmpty() ? TAskedQuestion() : fAsked.last(); }
  /// Questions that found the queue empty.
  int Unanswered() const { return fUnanswered; }
  /// Answers still queued.
  qsizetype PendingAnswers() const { return fAnswers.size(); }
  /// Forgets what was asked and drops the queued answers.
  void Clear();

  void ShowMessage(const QString &text) override;
  bool AskYesNo(const QString &title, const QString &text) override;
  TSaveChoice AskSaveChanges(const QString &text) override;
  std::optional<QString> InputBox(const QString &title, const QString &prompt,
                                  const QString &initial) override;
  std::optional<QString> OpenFileName(const QString &title, const QString &filter,
                                      const QString &folder) override;
  std::optional<QString> SaveFileName(const QString &title, const QString &filter,
                                      const QString &suggested) override;
  void ShowAbout(const QString &title, const QStringList &notes) override;
  QWidget *DialogParent() const override { return nullptr; }
  std::optional<QVariant> RunDialog(QDialog &aDialog, const QString &aKind,
                                    const std::function<QVariant()> &aRead) override;

  /// Records a question of any kind.
  void Record(const QString &kind, const QString &title, const QString &text,
              const QString &initial = QString());
  /// Pops the next answer; an invalid QVariant when the queue is empty (counted) or for Cancel.
  QVariant TakeAnswer();

private:
  std::optional<QString> TakeText();

  QList<TAskedQuestion> fAsked;
  QList<QVariant> fAnswers;
  int fUnanswered = 0;
  std::function<void(QWidget *, const QString &)> fPreviousMessageProc;
};

/// The scripts by kind; each scripts_<family>.cpp adds its own.
using TScripts = QHash<QString, TScriptedQuestions::TScript>;
void AddPromptScripts(TScripts &aScripts);
void AddParseScripts(TScripts &aScripts);
void AddTextDialogScripts(TScripts &aScripts);
void AddLineDialogScripts(TScripts &aScripts);
void AddOptionsScripts(TScripts &aScripts);
void AddNavigateScripts(TScripts &aScripts);
void AddSortScripts(TScripts &aScripts);

/// A script for a dialog class: aScript gets the dialog as a TDialog.
template <typename TDialog, typename TFunction>
TScriptedQuestions::TScript ScriptFor(TFunction aScript) {
  return [aScript](TScriptedQuestions &aQuestions, QDialog &aDialog,
                   const std::function<QVariant()> &aRead) {
    return aScript(aQuestions, dynamic_cast<TDialog &>(aDialog), aRead);
  };
}

/// The answer as a T when it holds one.
template <class T> std::optional<T> As(const QVariant &aAnswer) {
  if (aAnswer.metaType() != QMetaType::fromType<T>())
    return std::nullopt;
  return aAnswer.value<T>();
}
