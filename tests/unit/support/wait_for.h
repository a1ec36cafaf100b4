#pragma once
// Polls a condition another thread makes true, for tests of worker threads.
#include <chrono>
#include <thread>

namespace orrin::test {

// Waits until `done` holds, polling every millisecond; false after `limit`.
template <class Predicate>
bool waitFor(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace orrin::test
