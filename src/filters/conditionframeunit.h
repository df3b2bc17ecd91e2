// SPDX-License-Identifier: MIT
#pragma once

#include "filters/filtersunit.h"

#include <QWidget>

/// The editor frame of one kind of filter condition, hosted by the condition editor.
class TConditionFrame : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;

  /// A new condition of the frame's kind, with the kind's initial values.
  virtual TFilterConditionRef CreateCondition() const = 0;
  /// Copies the frame's controls into aCondition, a condition of the frame's kind. On an error
  /// the condition is left unchanged.
  virtual void WriteCondition(TFilterCondition &aCondition) const = 0;
  /// Shows the values of aCondition, a condition of the frame's kind.
  virtual void ReadCondition(const TFilterCondition &aCondition) = 0;
  /// Whether aCondition is of the frame's kind.
  virtual bool Handles(const TFilterCondition &aCondition) const = 0;
};
