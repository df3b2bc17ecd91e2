// SPDX-License-Identifier: MIT
// Work split over the machine's two cores. Each helper runs on this thread alone when the work is
// too small to be worth a second thread or when no thread can be had, so callers never depend on
// a second thread.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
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
/// one sorted order only: each half on its own core, then the halves merged.
template <typename T, typename Less> void SortOnBothCores(std::vector<T> &aItems, Less aLess) {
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

/// Hands items from a producer on one core to a consumer on the other, in order, with at most
/// aDepth of them waiting. Either side may give up: the consumer by Stop, the producer by Fail;
/// the other side then sees it instead of waiting for good.
template <typename T> class TPipe {
public:
  explicit TPipe(std::size_t aDepth = 2) : fDepth(aDepth) {}

  /// Producer: adds an item once there is room; false when the consumer has stopped.
  bool Push(T aItem) {
    std::unique_lock<std::mutex> lock(fMutex);
    fChanged.wait(lock, [this] { return fStopped || fItems.size() < fDepth; });
    if (fStopped)
      return false;
    fItems.push_back(std::move(aItem));
    fChanged.notify_all();
    return true;
  }

  /// Producer: it failed and adds no more items.
  void Fail() {
    const std::lock_guard<std::mutex> lock(fMutex);
    fFailed = true;
    fChanged.notify_all();
  }

  /// Consumer: the next item once there is one; nothing when the producer failed first.
  std::optional<T> Pop() {
    std::unique_lock<std::mutex> lock(fMutex);
    fChanged.wait(lock, [this] { return fFailed || !fItems.empty(); });
    return TakeFront();
  }

  /// Consumer: the next item when there is one now.
  std::optional<T> TryPop() {
    const std::lock_guard<std::mutex> lock(fMutex);
    return TakeFront();
  }

  /// Consumer: it wants no more items.
  void Stop() {
    const std::lock_guard<std::mutex> lock(fMutex);
    fStopped = true;
    fChanged.notify_all();
  }

private:
  /// The first item, if any; the lock is held.
  std::optional<T> TakeFront() {
    if (fItems.empty())
      return std::nullopt;
    T item = std::move(fItems.front());
    fItems.pop_front();
    fChanged.notify_all();
    return item;
  }

  std::size_t fDepth;
  std::mutex fMutex;
  std::condition_variable fChanged;
  std::deque<T> fItems;
  bool fStopped = false, fFailed = false;
};
