// SPDX-License-Identifier: MIT
#pragma once

#include "mainwindow/dialogquestions_options.h"
#include "mainwindow/dialogquestions_parse.h"
#include "mainwindow/linedialogquestions.h"
#include "mainwindow/navigatequestions.h"
#include "mainwindow/promptquestions.h"
#include "mainwindow/sortquestions.h"
#include "mainwindow/textdialogquestions.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

/// The answer to "unsaved changes": save them first, drop them, or keep everything as it is.
enum class TSaveChoice { Save, Discard, Cancel };

/// Every modal question the workbench window asks goes through this one interface: message
/// boxes, yes/no questions, the one-line input box, file choosers, the about box, and every
/// dialog. The window holds one implementation: TDialogQuestions shows real Qt dialogs; tests
/// hold one that answers from a script (tests/support/scriptedquestions.h), so that they never
/// wait on a modal loop.
///
/// A dialog question is a free function of its family (promptquestions.h, linedialogquestions.h
/// and the rest): it builds the dialog on DialogParent(), sets it up, hands it to RunDialog under
/// its kind and reads the answer. A new dialog adds such a function and, for the tests, a script
/// for its kind; this interface does not change.
///
/// Answers that can be cancelled come back as std::optional: std::nullopt means Cancel.
class IQuestions {
public:
  virtual ~IQuestions() = default;

  /// A message box with an OK button, titled with the application's title.
  virtual void ShowMessage(const QString &text) = 0;
  /// A question with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(const QString &title, const QString &text) = 0;
  /// Unsaved work is about to be dropped: a message with the buttons "Save", "Discard" and
  /// "Cancel" (the default is Save; Escape and the close box are Cancel).
  virtual TSaveChoice AskSaveChanges(const QString &text) = 0;
  /// The one-line input box: a title, a prompt above the field and the field's initial text.
  virtual std::optional<QString> InputBox(const QString &title, const QString &prompt,
                                          const QString &initial) = 0;
  /// A file chooser for a file to read, starting in `folder` (empty: the working folder).
  /// `filter` uses Qt's "Text files (*.txt)" form.
  virtual std::optional<QString> OpenFileName(const QString &title, const QString &filter,
                                              const QString &folder) = 0;
  /// A file chooser for a file to write, starting at `suggested` (a file, or a folder).
  virtual std::optional<QString> SaveFileName(const QString &title, const QString &filter,
                                              const QString &suggested) = 0;
  /// The about box: its title label and the notes shown in its fixed-width memo.
  virtual void ShowAbout(const QString &title, const QStringList &notes) = 0;

  /// The parent of the dialogs the question functions build (nullptr for none).
  virtual QWidget *DialogParent() const = 0;
  /// Runs a dialog that a question function built and set up; aKind names the question
  /// ("token", "string"...). When the dialog closes with OK, the answer is what aRead reads
  /// from it; std::nullopt otherwise.
  virtual std::optional<QVariant> RunDialog(QDialog &aDialog, const QString &aKind,
                                            const std::function<QVariant()> &aRead) = 0;
};

/// RunDialog with a typed answer: aRead's value after OK, std::nullopt otherwise.
template <typename TAnswer, typename TRead>
std::optional<TAnswer> AskDialog(IQuestions &aQuestions, QDialog &aDialog, const QString &aKind,
                                 const TRead &aRead) {
  const std::optional<QVariant> answer =
      aQuestions.RunDialog(aDialog, aKind, [&aRead] { return QVariant::fromValue(aRead()); });
  if (!answer)
    return std::nullopt;
  return answer->template value<TAnswer>();
}

/// The questions as real modal Qt dialogs, centred on `parent`.
class TDialogQuestions : public IQuestions {
public:
  explicit TDialogQuestions(QWidget *parent = nullptr) : fParent(parent) {}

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
  QWidget *DialogParent() const override { return fParent; }
  /// Shows the dialog modally.
  std::optional<QVariant> RunDialog(QDialog &aDialog, const QString &aKind,
                                    const std::function<QVariant()> &aRead) override;

private:
  QWidget *fParent;
};
