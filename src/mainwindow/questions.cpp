// SPDX-License-Identifier: MIT
#include "mainwindow/questions.h"

#include "mainwindow/frmaboutunit.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

// Real dialogs.

void TDialogQuestions::ShowMessage(const QString &text) {
  QMessageBox::information(fParent, QApplication::applicationName(), text);
}

bool TDialogQuestions::AskYesNo(const QString &title, const QString &text) {
  return QMessageBox::question(fParent, title, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

TSaveChoice TDialogQuestions::AskSaveChanges(const QString &text) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, fParent);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
  case QMessageBox::Save:
    return TSaveChoice::Save;
  case QMessageBox::Discard:
    return TSaveChoice::Discard;
  default:
    return TSaveChoice::Cancel;
  }
}

std::optional<QString> TDialogQuestions::InputBox(const QString &title, const QString &prompt,
                                                  const QString &initial) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(fParent, title, prompt, QLineEdit::Normal, initial, &ok);
  if (!ok)
    return std::nullopt;
  return text;
}

std::optional<QString> TDialogQuestions::OpenFileName(const QString &title, const QString &filter,
                                                      const QString &folder) {
  const QString name = QFileDialog::getOpenFileName(fParent, title, folder, filter);
  if (name.isEmpty())
    return std::nullopt;
  return name;
}

std::optional<QString> TDialogQuestions::SaveFileName(const QString &title, const QString &filter,
                                                      const QString &suggested) {
  const QString name = QFileDialog::getSaveFileName(fParent, title, suggested, filter);
  if (name.isEmpty())
    return std::nullopt;
  return name;
}

void TDialogQuestions::ShowAbout(const QString &title, const QStringList &notes) {
  Tfrmabout about(fParent);
  about.SetTagTitle(title);
  about.ClearNotes();
  for (const QString &note : notes)
    about.AddNote(note);
  about.exec();
}

// Scripted answers.

QStringList TScriptedQuestions::Messages() const {
  QStringList texts;
  for (const TAskedQuestion &question : fAsked) {
    if (question.kind == QLatin1String("message"))
      texts.append(question.text);
  }
  return texts;
}

void TScriptedQuestions::Clear() {
  fAsked.clear();
  fAnswers.clear();
  fUnanswered = 0;
}

void TScriptedQuestions::Record(const QString &kind, const QString &title, const QString &text,
                                const QString &initial) {
  fAsked.append(TAskedQuestion{kind, title, text, initial});
}

QVariant TScriptedQuestions::TakeAnswer() {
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
  return answer.toString();
}

void TScriptedQuestions::ShowMessage(const QString &text) {
  Record(QStringLiteral("message"), QApplication::applicationName(), text);
}

bool TScriptedQuestions::AskYesNo(const QString &title, const QString &text) {
  Record(QStringLiteral("yesno"), title, text);
  const QVariant answer = TakeAnswer();
  return answer.isValid() && answer.toBool();
}

TSaveChoice TScriptedQuestions::AskSaveChanges(const QString &text) {
  Record(QStringLiteral("savechanges"), QApplication::applicationName(), text);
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
  Record(QStringLiteral("open"), title, folder, filter);
  return TakeText();
}

std::optional<QString> TScriptedQuestions::SaveFileName(const QString &title, const QString &filter,
                                                        const QString &suggested) {
  Record(QStringLiteral("save"), title, suggested, filter);
  return TakeText();
}

void TScriptedQuestions::ShowAbout(const QString &title, const QStringList &notes) {
  Record(QStringLiteral("about"), title, notes.join(u'\n'));
}
