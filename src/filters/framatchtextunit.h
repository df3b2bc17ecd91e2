// SPDX-License-Identifier: MIT
#pragma once

#include "filters/conditionframeunit.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

/// Edits a text match: where in the line, the text, and whether case matters.
class TfraMatchtext : public TConditionFrame {
  Q_OBJECT
public:
  explicit TfraMatchtext(QWidget *aParent = nullptr);

  /// A new TTextMatchFilterCondition: empty Text, tmlAnywhere, MatchCase off.
  TFilterConditionRef CreateCondition() const override;
  /// Text, Location and MatchCase from the controls.
  void WriteCondition(TFilterCondition &aCondition) const override;
  void ReadCondition(const TFilterCondition &aCondition) override;
  bool Handles(const TFilterCondition &aCondition) const override;

  /// The checked location (tmlAnywhere when none is checked).
  TTextMatchLocation tagLocation() const;
  /// Unchecks all three, then checks the one for aLocation (none for another value).
  void SetTagLocation(TTextMatchLocation aLocation);
  QString tagMatchText() const;
  void SetTagMatchText(const QString &aText);
  bool tagMatchCase() const;
  void SetTagMatchCase(bool aMatchCase);

  QRadioButton *radiolocationanywhere;
  QRadioButton *radiolocationbeginning;
  QRadioButton *radiolocationend;
  QLineEdit *txtMatch;
  QCheckBox *chkMatchCase;
};
