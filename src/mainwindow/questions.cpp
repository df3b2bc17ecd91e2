// SPDX-License-Identifier: MIT
#include "mainwindow/questions.h"

#include "mainwindow/frmaboutunit.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

// Real dialogs.

void TDialogQuestions::ShowMessage(const QString &text) {
  // The box is titled with the application name, not a caller's title, and returns only after the
  // user closes it.
  QMessageBox::information(fParent, QApplication::applicationName(), text);
}

bool TDialogQuestions::AskYesNo(const QString &title, const QString &text) {
  // Only the Yes button gives true; No, or closing the box any other way, gives false.
  return QMessageBox::question(fParent, title, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

TSaveChoice TDialogQuestions::AskSaveChanges(const QString &text) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, fParent);
  // Save is the default button, so Enter saves. Escape is Cancel, and with an escape button set,
  // the close box also returns Cancel.
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
  case QMessageBox::Save:
    return TSaveChoice::Save;
  case QMessageBox::Discard:
    return TSaveChoice::Discard;
  // Cancel and any unlisted result map to Cancel, so an unexpected result never drops the unsaved
  // work.
  default:
    return TSaveChoice::Cancel;
  }
}

std::optional<QString> TDialogQuestions::InputBox(const QString &title, const QString &prompt,
                                                  const QString &initial) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(fParent, title, prompt, QLineEdit::Normal, initial, &ok);
  // ok is false only when the user cancels. An accepted empty field still returns an empty string,
  // not std::nullopt.
  if (!ok)
    return std::nullopt;
  return text;
}

std::optional<QString> TDialogQuestions::OpenFileName(const QString &title, const QString &filter,
                                                      const QString &folder) {
  const QString name = QFileDialog::getOpenFileName(fParent, title, folder, filter);
  // The chooser returns an empty name on Cancel, so an empty name becomes std::nullopt.
  if (name.isEmpty())
    return std::nullopt;
  return name;
}

std::optional<QString> TDialogQuestions::SaveFileName(const QString &title, const QString &filter,
                                                      const QString &suggested) {
  // `suggested` goes in as Qt's directory argument, which may also name a file to preselect.
  const QString name = QFileDialog::getSaveFileName(fParent, title, suggested, filter);
  if (name.isEmpty())
    return std::nullopt;
  return name;
}

void TDialogQuestions::ShowAbout(const QString &title, const QStringList &notes) {
  // A fresh about box is built on each call, and its notes are cleared first, so only the notes
  // passed here are listed.
  TfrmAbout about(fParent);
  about.SetTagTitle(title);
  about.ClearNotes();
  for (const QString &note : notes)
    about.AddNote(note);
  about.exec();
}

// The real dialog ignores the kind; the window runs modally on its own event loop.
std::optional<QVariant> TDialogQuestions::RunDialog(QDialog &aDialog, const QString &,
                                                    const std::function<QVariant()> &aRead) {
  if (aDialog.exec() != QDialog::Accepted)
    return std::nullopt;
  // aRead runs only after OK, while the dialog still exists, so it can read the dialog's controls.
  return aRead();
}
