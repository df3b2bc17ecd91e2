// SPDX-License-Identifier: MIT
#include "dialogs/spineditunit.h"

#include <QLineEdit>
#include <limits>

namespace {

// An optional sign and at most ten digits: every 32-bit value fits, nothing much longer does.
constexpr int kMaxDigits = 10;

// An optional sign and up to kMaxDigits digits pass, so the empty text and a lone sign are
// accepted while typing. Example: "-2147483648" passes, "12345678901" (eleven digits) fails.
bool IsIntegerPrefix(const QString &text) {
  qsizetype i = 0;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
    ++i;
  const qsizetype digits = text.size() - i;
  if (digits > kMaxDigits)
    return false;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9')
      return false;
  }
  return true;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget *parent) : QAbstractSpinBox(parent) {
  lineEdit()->setText(QStringLiteral("0"));
}

qint32 TSpinEdit::Value() const {
  bool ok = false;
  // toInt fails on empty text, a lone sign or ten digits beyond the 32-bit range such as
  // "9999999999"; any of these reads as the lower bound.
  const qint32 value = text().toInt(&ok, 10);
  return ok ? value : fMinValue;
}

// Taking 64 bits lets a stepped value go past the 32-bit range before it is pulled back. Example:
// bounds 1..10 turn 15 into 10; equal bounds only clamp to the 32-bit range.
qint32 TSpinEdit::CheckValue(qint64 value) const {
  if (fMinValue != fMaxValue) {
    if (value < fMinValue)
      return fMinValue;
    if (value > fMaxValue)
      return fMaxValue;
  }
  if (value < std::numeric_limits<qint32>::min())
    return std::numeric_limits<qint32>::min();
  if (value > std::numeric_limits<qint32>::max())
    return std::numeric_limits<qint32>::max();
  return qint32(value);
}

void TSpinEdit::SetValue(qint32 value) {
  lineEdit()->setText(QString::number(CheckValue(value)));
}

void TSpinEdit::stepBy(int steps) {
  // At 2147483647 with equal bounds, one step up gives 2147483648 in 64 bits, which CheckValue
  // clamps back to 2147483647.
  SetValue(CheckValue(qint64(Value()) + steps));
  selectAll();
}

QValidator::State TSpinEdit::validate(QString &input, int &) const {
  // Every integer prefix is Acceptable, not Intermediate, so a lone "-" stays as typed; the bounds
  // are applied only on set, step or focus loss.
  return IsIntegerPrefix(input) ? QValidator::Acceptable : QValidator::Invalid;
}

QSize TSpinEdit::sizeHint() const {
  QSize hint = QAbstractSpinBox::sizeHint();
  // Wide enough for a ten-digit negative number plus two line heights of room for the arrows.
  hint.setWidth(qMax(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("-2100000000")) +
                                       2 * fontMetrics().height()));
  return hint;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  // The arrows stay enabled even at a bound; CheckValue keeps the result in range.
  return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent *event) {
  // Text that does not parse reads as the lower bound, which passes the check, so it is left as
  // typed; only an out-of-range number is rewritten.
  const qint32 value = Value();
  if (CheckValue(value) != value)
    SetValue(value);
  QAbstractSpinBox::focusOutEvent(event);
}
