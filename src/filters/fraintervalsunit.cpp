// SPDX-License-Identifier: MIT
#include "filters/fraintervalsunit.h"

#include "common/error.h"
#include "dialogs/memofield.h"

#include <QBoxLayout>
#include <QGroupBox>

TfraIntervals::TfraIntervals(QWidget *aParent)
    : TConditionFrame(aParent), memoIntervals(new TMemoField(this)) {
  memoIntervals->setObjectName(QStringLiteral("memoIntervals"));
  // NoWrap keeps each index on one visual line, matching the one-value-per-line reading in
  // tagIntervalsAsIntegers.
  memoIntervals->setLineWrapMode(TMemoField::NoWrap);
  memoIntervals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memoIntervals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto *group = new QGroupBox(tr("Intervals"), this);
  auto *inner = new QVBoxLayout(group);
  inner->addWidget(memoIntervals);
  auto *box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(group);
}

TFilterConditionRef TfraIntervals::CreateCondition() const {
  return TIntervalFilterCondition::Create();
}

void TfraIntervals::WriteCondition(TFilterCondition &aCondition) const {
  // Everything is converted before the condition is touched, so a bad line leaves the condition
  // unchanged.
  const TIntegerList values = tagIntervalsAsIntegers();
  // The reference form of dynamic_cast throws std::bad_cast, not TError, when the condition is of
  // another kind.
  dynamic_cast<TIntervalFilterCondition &>(aCondition).Intervals().Add(values);
}

void TfraIntervals::ReadCondition(const TFilterCondition &aCondition) {
  // Same as in WriteCondition: a condition of another kind raises std::bad_cast.
  SetTagIntervalsAsIntegers(dynamic_cast<const TIntervalFilterCondition &>(aCondition).Intervals());
}

bool TfraIntervals::Handles(const TFilterCondition &aCondition) const {
  return dynamic_cast<const TIntervalFilterCondition *>(&aCondition) != nullptr;
}

QStringList TfraIntervals::tagIntervalsAsStrings() const {
  return memoIntervals->Lines();
}

void TfraIntervals::SetTagIntervalsAsStrings(const QStringList &aLines) {
  memoIntervals->SetLines(aLines);
}

TIntegerList TfraIntervals::tagIntervalsAsIntegers() const {
  TIntegerList values;
  for (const QString &line : tagIntervalsAsStrings()) {
    bool ok = false;
    // Base-10 conversion, so "1.5" or "abc" fails. With lines "3" and "x", 3 is added to the local
    // list, then "x" raises and the local list is discarded.
    const qint32 value = line.toInt(&ok, 10);
    if (!ok)
      throw TError::NotAnInteger(line);
    values.Add(value);
  }
  return values;
}

void TfraIntervals::SetTagIntervalsAsIntegers(const TIntegerList &aValues) {
  QStringList lines;
  lines.reserve(aValues.Count());
  for (const qint32 value : aValues.Values())
    lines.append(QString::number(value));
  SetTagIntervalsAsStrings(lines);
}
