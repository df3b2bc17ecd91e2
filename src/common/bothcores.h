// SPDX-License-Identifier: MIT
// Work split over the machine's two cores. Each helper runs on this thread alone when the work is
// too small to be worth a second thread or when no thread can be had, so callers never depend on
// a second thread.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

/// Below this many lines a second thread costs more than it saves.
constexpr qsizetype kLinesWorthTwoCores = 16384;

/// Runs aFirst on a second thread and aSecond on this one, and returns when both are done; both
/// run here, one after the other, when no thread can be had. An exception thrown by either is
/// thrown again here once both have stopped.
void RunOnBothCores(const std::function<void()> &aFirst, const std::function<void()> &aSecond);

/// Runs aWork(first, end) over the two halves of 0 .. aCount - 1, on both cores when the count
/// is worth it.
template <typename Work> void ForBothHalves(qsizetype aCount, Work aWork) {
  if (aCount < kLinesWorthTwoCores)
    return aWork(qsizetype(0), aCount);
  const qsizetype half = aCount / 2;
  RunOnBothCores([&] { aWork(qsizetype(0), half); }, [&] { aWork(half, aCount); });
}

/// Sorts aItems by aLess, a strict total order (no two items are equivalent), so that there is
/// one sorted order only: each half on its own core, then the halves merged. Items already in
/// order cost one pass.
template <typename T, typename Less> void SortOnBothCores(std::vector<T> &aItems, Less aLess) {
  if (std::is_sorted(aItems.begin(), aItems.end(), aLess))
    return;
  const qsizetype n = qsizetype(aItems.size());
  if (n < kLinesWorthTwoCores)
    return std::sort(aItems.begin(), aItems.end(), aLess);
  const auto middle = aItems.begin() + n / 2;
  RunOnBothCores([&] { std::sort(aItems.begin(), middle, aLess); },
                 [&] { std::sort(middle, aItems.end(), aLess); });
  std::vector<T> merged;
  merged.reserve(std::size_t(n));
  std::merge(aItems.begin(), middle, middle, aItems.end(), std::back_inserter(merged), aLess);
  aItems = std::move(merged);
}
