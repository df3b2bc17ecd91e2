// SPDX-License-Identifier: MIT
#pragma once

#include "filters/conditionframeunit.h"

#include <QStringList>

class TMemoField;

/// Edits a set of line indices: one 0-based index per line of memoIntervals.
class TfraIntervals : public TConditionFrame {
  Q_OBJECT
public:
  explicit TfraIntervals(QWidget *aParent = nullptr);

  /// A new, empty TIntervalFilterCondition.
  TFilterConditionRef CreateCondition() const override;
  /// Appends the memo's values, in order, to the condition's Intervals (values there stay).
  /// A line that is not an integer raises "'%s' is not a valid integer value" before anything
  /// is appended.
  void WriteCondition(TFilterCondition &aCondition) const override;
  /// The memo shows the condition's Intervals, one per line.
  void ReadCondition(const TFilterCondition &aCondition) override;
  bool Handles(const TFilterCondition &aCondition) const override;

  /// The memo's lines.
  QStringList tagIntervalsAsStrings() const;
  void SetTagIntervalsAsStrings(const QStringList &aLines);
  /// The memo's lines converted, in order; raises the conversion error for a line that is not
  /// an integer (an empty line included).
  TIntegerList tagIntervalsAsIntegers() const;
  void SetTagIntervalsAsIntegers(const TIntegerList &aValues);

  TMemoField *memoIntervals;
};
