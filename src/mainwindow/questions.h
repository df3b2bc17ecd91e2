// SPDX-License-Identifier: MIT
#pragma once

#include "engine/linesearch.h"
#include "mainwindow/dialogquestions_options.h"
#include "mainwindow/dialogquestions_parse.h"
#include "mainwindow/linedialogquestions.h"
#include "mainwindow/promptquestions.h"
#include "mainwindow/sortquestions.h"
#include "mainwindow/textdialogquestions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QWidget;
class TPromptDialog;

/// The answer to "unsaved changes": save them first, drop them, or keep everything as it is.
enum class TSaveChoice { Save, Discard, Cancel };

/// Every modal question the workbench window asks goes through this one interface: message
/// boxes, yes/no questions, the one-line input box, file choosers and the about box. The window
/// holds one implementation: TDialogQuestions shows real Qt dialogs, TScriptedQuestions answers
/// from a queue and records what was asked, so that tests never wait on a modal loop.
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

  // The input prompts, the editor window and the hex view (questions_prompts.cpp).

  virtual std::optional<TStringAnswer> InputString(const TStringPrompt &prompt) = 0;
  virtual std::optional<qint32> InputNumber(const TNumberPrompt &prompt) = 0;
  virtual std::optional<TDelimiterAnswer> InputDelimiter(const TDelimiterPrompt &prompt) = 0;
  virtual std::optional<QStringList> InputList(const TListPrompt &prompt) = 0;
  /// The editor window on a copy of aText; the edited text (each line followed by CR LF) on OK.
  virtual std::optional<QString> EditText(const QString &aText) = 0;
  /// The hex and binary view window on these bytes.
  virtual void ShowHexView(const QByteArray &aBytes) = 0;

  // The parse and advanced unparse dialogs, shown with their design defaults
  // (questions_parse.cpp).

  virtual std::optional<TParseAnswer> AskParse() = 0;
  virtual std::optional<TUnparseAdvancedAnswer> AskUnparseAdvanced() = 0;

  // The break, replace, fix-symbols, merge and character-builder dialogs, shown with their
  // design defaults (questions_textdialogs.cpp).

  virtual std::optional<TBreakAnswer> AskAddBreaks() = 0;
  virtual std::optional<TReplaceAnswer> AskReplace() = 0;
  virtual std::optional<TFixSymbolsAnswer> AskFixSymbols() = 0;
  virtual std::optional<TMergeAnswer> AskMerge() = 0;
  /// The character builder; it returns nothing, its result is the clipboard reached through
  /// aClipboard.
  virtual void ShowMakeChars(const TClipboardAccess &aClipboard) = 0;

  // The line-deletion, token, substring, numbering and justify dialogs, shown with their design
  // defaults (questions_linedialogs.cpp).

  virtual std::optional<TDeleteLinesAnswer> AskDeleteLines() = 0;
  virtual std::optional<TTokenAnswer> AskToken() = 0;
  virtual std::optional<TSubstringAnswer> AskSubString() = 0;
  virtual std::optional<TNumberLinesAnswer> AskNumberLines() = 0;
  virtual std::optional<TJustifyAnswer> AskJustify() = 0;

  /// The Sort dialog with its design defaults (questions_sort.cpp).
  virtual std::optional<TSortAnswer> AskSort() = 0;

  // The appearance dialog and the filter editor (questions_options.cpp).

  /// The appearance dialog on these settings; the look it shows when closed, however it closed
  /// (its theme list switches the program's style at once).
  virtual IColorSetPtr EditAppearance(const TAppearanceSettings &aSettings) = 0;
  /// The filter editor on aFilter's conditions, operator and negation; on OK aFilter takes the
  /// edited ones and the answer is true.
  virtual bool EditFilter(TSelectionFilter &aFilter) = 0;

  // Finding lines (questions_navigate.cpp).

  /// The find dialog, filled with aQuery; the query to search for on "&Find".
  virtual std::optional<TFindQuery> AskFind(const TFindQuery &aQuery) = 0;
};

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
  std::optional<TStringAnswer> InputString(const TStringPrompt &prompt) override;
  std::optional<qint32> InputNumber(const TNumberPrompt &prompt) override;
  std::optional<TDelimiterAnswer> InputDelimiter(const TDelimiterPrompt &prompt) override;
  std::optional<QStringList> InputList(const TListPrompt &prompt) override;
  std::optional<QString> EditText(const QString &aText) override;
  void ShowHexView(const QByteArray &aBytes) override;
  std::optional<TParseAnswer> AskParse() override;
  std::optional<TUnparseAdvancedAnswer> AskUnparseAdvanced() override;
  std::optional<TBreakAnswer> AskAddBreaks() override;
  std::optional<TReplaceAnswer> AskReplace() override;
  std::optional<TFixSymbolsAnswer> AskFixSymbols() override;
  std::optional<TMergeAnswer> AskMerge() override;
  void ShowMakeChars(const TClipboardAccess &aClipboard) override;
  std::optional<TDeleteLinesAnswer> AskDeleteLines() override;
  std::optional<TTokenAnswer> AskToken() override;
  std::optional<TSubstringAnswer> AskSubString() override;
  std::optional<TNumberLinesAnswer> AskNumberLines() override;
  std::optional<TJustifyAnswer> AskJustify() override;
  std::optional<TSortAnswer> AskSort() override;
  IColorSetPtr EditAppearance(const TAppearanceSettings &aSettings) override;
  bool EditFilter(TSelectionFilter &aFilter) override;
  std::optional<TFindQuery> AskFind(const TFindQuery &aQuery) override;

protected:
  QWidget *Parent() const { return fParent; }

private:
  QWidget *fParent;
};

/// One question as TScriptedQuestions recorded it.
struct TAskedQuestion {
  /// "message", "yesno", "input", "open", "save" or "about" (later kinds add their own names:
  /// "string", "number", "delimiter", "list", "edit" and "hexview", see questions_prompts.cpp).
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
class TScriptedQuestions : public IQuestions {
public:
  /// Queues the answer to the next question that takes one: a QString for input boxes and file
  /// choosers, a bool for yes/no, "Save" or "Discard" for AskSaveChanges (kind "savechanges";
  /// anything else is Cancel); further kinds document their own answer types.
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
  std::optional<TStringAnswer> InputString(const TStringPrompt &prompt) override;
  std::optional<qint32> InputNumber(const TNumberPrompt &prompt) override;
  std::optional<TDelimiterAnswer> InputDelimiter(const TDelimiterPrompt &prompt) override;
  std::optional<QStringList> InputList(const TListPrompt &prompt) override;
  std::optional<QString> EditText(const QString &aText) override;
  void ShowHexView(const QByteArray &aBytes) override;
  std::optional<TParseAnswer> AskParse() override;
  std::optional<TUnparseAdvancedAnswer> AskUnparseAdvanced() override;
  std::optional<TBreakAnswer> AskAddBreaks() override;
  std::optional<TReplaceAnswer> AskReplace() override;
  std::optional<TFixSymbolsAnswer> AskFixSymbols() override;
  std::optional<TMergeAnswer> AskMerge() override;
  void ShowMakeChars(const TClipboardAccess &aClipboard) override;
  std::optional<TDeleteLinesAnswer> AskDeleteLines() override;
  std::optional<TTokenAnswer> AskToken() override;
  std::optional<TSubstringAnswer> AskSubString() override;
  std::optional<TNumberLinesAnswer> AskNumberLines() override;
  std::optional<TJustifyAnswer> AskJustify() override;
  std::optional<TSortAnswer> AskSort() override;
  IColorSetPtr EditAppearance(const TAppearanceSettings &aSettings) override;
  bool EditFilter(TSelectionFilter &aFilter) override;
  std::optional<TFindQuery> AskFind(const TFindQuery &aQuery) override;

  /// Records a question of any kind (for the questions added later).
  void Record(const QString &kind, const QString &title, const QString &text,
              const QString &initial = QString());
  /// Pops the next answer; an invalid QVariant when the queue is empty (counted) or for Cancel.
  QVariant TakeAnswer();

private:
  std::optional<QString> TakeText();

  QList<TAskedQuestion> fAsked;
  QList<QVariant> fAnswers;
  int fUnanswered = 0;
};

/// Presses a prompt's OK for a scripted answer; the messages the prompt shows go to aQuestions.
/// True when the prompt accepted.
bool PressOk(TPromptDialog &aPrompt, TScriptedQuestions &aQuestions);
