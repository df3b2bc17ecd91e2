// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractSpinBox>

/// A numeric spin field: a text field with up and down arrows holding a whole number.
///
/// Its value is the text read as a decimal integer; text that is not one reads as the lower
/// bound. When the two bounds differ, a value is pulled into them whenever it is set, stepped
/// with the arrows or the field loses the focus: below the lower bound it becomes the lower
/// bound, otherwise above the upper bound it becomes the upper bound. When the bounds are equal
/// the value is not limited. The step is 1.
class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT

public:
  explicit TSpinEdit(QWidget *parent = nullptr);

  /// The text field inside the spin field.
  using QAbstractSpinBox::lineEdit;

  qint32 MinValue() const { return fMinValue; }
  /// Sets the lower bound; the value shown does not change.
  void SetMinValue(qint32 value) { fMinValue = value; }
  qint32 MaxValue() const { return fMaxValue; }
  /// Sets the upper bound; the value shown does not change.
  void SetMaxValue(qint32 value) { fMaxValue = value; }

  /// The text read as a decimal integer, or the lower bound when it is not one.
  qint32 Value() const;
  /// Shows value, pulled into the bounds when they differ.
  void SetValue(qint32 value);
  /// value pulled into the bounds when they differ (into the 32-bit range otherwise).
  qint32 CheckValue(qint64 value) const;

  void stepBy(int steps) override;
  QValidator::State validate(QString &input, int &pos) const override;
  QSize sizeHint() const override;

protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  qint32 fMinValue = 0;
  qint32 fMaxValue = 0;
};
