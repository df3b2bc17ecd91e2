// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"
#include "engine/delimiterpattern.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class TMemoField;

/// Asks how to join lines together: an optional block pattern (how many lines go into each
/// joined line), a delimiter pattern of "[D][N]" rules that this dialog checks and expands into a
/// cycle of delimiters, and a prefix and suffix for every joined item.
///
/// Create, show modally with the design defaults, and read the tag properties only after OK.
/// OK tidies the pattern fields (trimmed lines, empty lines removed) and stays open on a fault,
/// so the user sees the tidied pattern before pressing OK again.
class TfrmUnparseAdvanced : public TPromptDialog {
  Q_OBJECT

public:
  /// Shows a message box with a title and a text.
  using TMessageProc = std::function<void(const QString &title, const QString &text)>;
  /// Asks a question with Yes and No buttons; true for Yes.
  using TYesNoProc = std::function<bool(const QString &title, const QString &text)>;

  explicit TfrmUnparseAdvanced(QWidget *parent = nullptr);

  /// The "Use &Block Unparse" check box.
  bool tagUseBlockUnparse() const;
  /// The block-pattern field's lines as they stand (after OK with the box ticked: trimmed and
  /// free of empty lines).
  QStringList tagBlockUnparsePattern() const;
  /// The expansion of the delimiter pattern, each delimiter followed by CR LF; empty text when a
  /// rule has a syntax fault. Raises TError when a run length is not a 32-bit integer or the
  /// expansion is too large. Drops the lines that are not rules from the pattern field.
  QString tagDelimiters();
  /// The rules of the delimiter pattern (the lines DelimiterPatternRules keeps), unexpanded: a
  /// command expands only the delimiters its range can use.
  QStringList tagDelimiterRules() const;
  QString tagPrefix() const;
  QString tagSuffix() const;

  /// Replaces the message boxes and the Yes/No question (tests and scripted questions answer
  /// them without a modal loop). Empty procedures restore the real boxes.
  void SetMessageProc(TMessageProc proc) { fMessage = std::move(proc); }
  void SetYesNoProc(TYesNoProc proc) { fYesNo = std::move(proc); }

  /// Expands the delimiter pattern and shows the delimiters, one per line, or the faulty line.
  void Label2Click();

protected:
  bool CheckInput() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QCheckBox *chkunparseblock;
  QLabel *fLabel1;
  TMemoField *memounparseblockpattern;
  QLabel *fLabel2;
  TMemoField *memounparsemultidelimiterpattern;
  QLineEdit *txtunparseadvancedprefix;
  QLineEdit *txtunparseadvancedsuffix;

  /// Drops the lines that are not rules from the delimiter-pattern field, then expands it
  /// (stopping after `maxDelimiters` when that is 0 or more; 0 only checks it).
  TDelimiterPatternExpansion ExpandPattern(qint64 maxDelimiters = -1);
  void Tell(const QString &title, const QString &text);
  bool Ask(const QString &title, const QString &text);

  TMessageProc fMessage;
  TYesNoProc fYesNo;
};
