// SPDX-License-Identifier: MIT
#include "filters/fraintervalsunit.h"

#include "common/error.h"
#include "engine/textprimitives.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>

TfraIntervals::TfraIntervals(QWidget *aParent)
    : TConditionFrame(aParent), memoIntervals(new QPlainTextEdit(this)) {
  memoIntervals->setObjectName(QStringLiteral("memoIntervals"));
  memoIntervals->setLineWrapMode(QPlainTextEdit::NoWrap);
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
  const TIntegerList values = tagIntervalsAsIntegers();
  dynamic_cast<TIntervalFilterCondition &>(aCondition).Intervals().Add(values);
}

void TfraIntervals::ReadCondition(const TFilterCondition &aCondition) {
  setTagIntervalsAsIntegers(dynamic_cast<const TIntervalFilterCondition &>(aCondition).Intervals());
}

bool TfraIntervals::Handles(const TFilterCondition &aCondition) const {
  return dynamic_cast<const TIntervalFilterCondition *>(&aCondition) != nullptr;
}

QStringList TfraIntervals::tagIntervalsAsStrings() const {
  return TextToLines(memoIntervals->toPlainText());
}

void TfraIntervals::setTagIntervalsAsStrings(const QStringList &aLines) {
  memoIntervals->setPlainText(aLines.join(QLatin1Char('\n')));
}

TIntegerList TfraIntervals::tagIntervalsAsIntegers() const {
  TIntegerList values;
  for (const QString &line : tagIntervalsAsStrings()) {
    bool ok = false;
    const qint32 value = line.toInt(&ok, 10);
    if (!ok)
      throw TError::notAnInteger(line);
    values.Add(value);
  }
  return values;
}

void TfraIntervals::setTagIntervalsAsIntegers(const TIntegerList &aValues) {
  QStringList lines;
  lines.reserve(aValues.Count());
  for (const qint32 value : aValues.Values())
    lines.append(QString::number(value));
  setTagIntervalsAsStrings(lines);
}
