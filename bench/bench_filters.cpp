// SPDX-License-Identifier: MIT
// Times a selection filter's verdict over a 1,000,000-line list: text matches at each location
// and an interval condition with 100,000 indices, joined with AND and with OR.
#include "filters/filtersunit.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

TFilterConditionRef Match(const QString &text, TTextMatchLocation location) {
  TFilterConditionRef ref = TTextMatchFilterCondition::Create();
  auto &condition = static_cast<TTextMatchFilterCondition &>(*ref);
  condition.SetText(text);
  condition.SetLocation(location);
  return ref;
}

} // namespace

int main() {
  QStringList lines;
  lines.reserve(1'000'000);
  for (int i = 0; i < 1'000'000; ++i)
    lines << QStringLiteral("line %1 with some text and a KEY near the end %2").arg(i).arg(i % 97);
  TFilterConditionRef intervals = TIntervalFilterCondition::Create();
  for (int i = 999'999; i >= 0; i -= 10)
    static_cast<TIntervalFilterCondition &>(*intervals).Intervals().Add(i);

  for (TCriteriaOperator op : {coAND, coOR}) {
    TSelectionFilter filter;
    filter.SetCriteriaOperator(op);
    filter.Add(Match(QStringLiteral("key"), tmlAnywhere));
    filter.Add(Match(QStringLiteral("LINE"), tmlBeginning));
    filter.Add(Match(QStringLiteral(" 5"), tmlEnd));
    filter.Add(intervals);
    QElapsedTimer timer;
    timer.start();
    filter.Apply(lines);
    std::printf("%s: %lld ms, %d lines pass\n", op == coAND ? "AND" : "OR",
                static_cast<long long>(timer.elapsed()), filter.SelectedLines().Count());
  }
  return 0;
}
