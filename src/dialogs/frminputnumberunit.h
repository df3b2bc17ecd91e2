// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

class QLabel;
class TSpinEdit;

/// Asks for one whole number within bounds.
///
/// The prompt keeps its own bounds (fMinValue, fMaxValue: 0 and 2100000000 unless the caller
/// sets them) and refuses an OK whose value lies outside them with "Value must be between
/// <min> and <max>". The spin field's own bounds start as 0 and 0 (not limited); setting a bound
/// through the tag properties sets both the prompt's and the field's. A caller that sets bounds
/// sets both of them, and sets them before tagValue.
class TfrmInputNumber : public TPromptDialog {
  Q_OBJECT

public:
  static constexpr qint32 kDefaultMaxValue = 2100000000;

  explicit TfrmInputNumber(QWidget *parent = nullptr);

  QString tagTitle() const { return windowTitle(); }
  void SetTagTitle(const QString &title) { setWindowTitle(title); }
  /// The spin field's value: its text as an integer, or its lower bound when it is not one.
  qint32 tagValue() const;
  /// Shows value, pulled into the spin field's bounds when they differ.
  void SetTagValue(qint32 value);
  qint32 tagMinValue() const;
  void SetTagMinValue(qint32 value);
  qint32 tagMaxValue() const;
  void SetTagMaxValue(qint32 value);
  /// The prompt label above the field; "Enter Value:" by design.
  QString tagText() const;
  void SetTagText(const QString &text);

  /// The text of the refusal for a value outside min .. max.
  static QString RangeMessage(qint32 min, qint32 max);

protected:
  bool CheckInput() override;

private:
  QLabel *lblCaption;
  TSpinEdit *spinValue;

  qint32 fMinValue = 0;
  qint32 fMaxValue = kDefaultMaxValue;
};
