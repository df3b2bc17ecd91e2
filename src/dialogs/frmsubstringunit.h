// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"
#include "engine/enginetypes.h"

class QRadioButton;
class QToolButton;
class TSpinEdit;

/// Picks a run of character positions (start, end and length, each 1 to 100000) and one of the
/// substring tasks. Three small buttons derive one position value from the other two.
///
/// OK stores the task and the three values in the dialog's own fields without checking them; the
/// tag properties read those fields. The dialog never produces sstCutToBeginning.
class TfrmSubstring : public TPromptDialog {
  Q_OBJECT

public:
  explicit TfrmSubstring(QWidget *parent = nullptr);

  TSubstringTask tagTask() const { return fTask; }
  /// Stores the task and selects its button (sstCutToBeginning selects none).
  void SetTagTask(TSubstringTask value);
  qint32 tagStartPos() const { return fStartPos; }
  void SetTagStartPos(qint32 value);
  qint32 tagEndPos() const { return fEndPos; }
  void SetTagEndPos(qint32 value);
  qint32 tagLen() const { return fLen; }
  void SetTagLen(qint32 value);

  /// The derive buttons: start := end - length + 1 (refused when length > end),
  /// end := start + length - 1, length := end - start + 1 (refused when end < start).
  void GetStart();
  void GetEnd();
  void GetLen();

  /// The task's radio button (nullptr for sstCutToBeginning).
  QRadioButton *TaskButton(TSubstringTask task) const;

protected:
  /// Stores the selected task and the three spin values; always accepts.
  bool CheckInput() override;

private:
  QRadioButton *radioCopy;
  QRadioButton *radioPaste;
  QRadioButton *radioIsolate;
  QRadioButton *radioCut;
  QRadioButton *radioCutToEnd;
  TSpinEdit *spinStart;
  TSpinEdit *spinEnd;
  TSpinEdit *spinLen;
  QToolButton *spdGetStart;
  QToolButton *spdGetEnd;
  QToolButton *spdGetLen;

  QToolButton *DeriveButton(const char *name, const QString &caption);
  /// A warning box with an empty title (tests receive the text through SetDialogMessageProc).
  void Warn(const QString &text);

  qint32 fStartPos = 0;
  qint32 fLen = 0;
  qint32 fEndPos = 0;
  TSubstringTask fTask = sstCopy;
};
