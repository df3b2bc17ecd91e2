// SPDX-License-Identifier: MIT
#include "common/bothcores.h"

#include <QScopeGuard>
#include <exception>
#include <system_error>
#include <thread>

// No thread could be had: aFirst runs on this thread, before aSecond.
void RunOnBothCores(const std::function<void()> &aFirst, const std::function<void()> &aSecond) {
  std::exception_ptr failure;
  std::thread helper;
  try {
    helper = std::thread([&] {
      try {
        aFirst();
      } catch (...) {
        failure = std::current_exception();
      }
    });
  } catch (const std::system_error &) {
    aFirst();
  }
  {
    // Joins the helper even when aSecond throws, so its references into this frame stay valid;
    // aSecond's exception then leaves, and aFirst's stored one is dropped.
    const auto joined = qScopeGuard([&] {
      if (helper.joinable())
        helper.join();
    });
    aSecond();
  }
  if (failure)
    std::rethrow_exception(failure);
}
