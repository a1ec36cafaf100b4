/*
 * Keeps the pending writes in a list under one mutex and, when the process must end, runs them
 * against a shared deadline, flushes the C streams and exits.
 */
#include "vx/system/processend.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "vx/platform/crashhandler.h"
#include "vx/platform/thread.h"

namespace vx {

namespace {

constexpr const char* kLastWritesTooLong = "the last writes did not finish in time; the process ends here\n";

struct LastWrites {
  std::mutex mutex;
  std::vector<std::pair<int, LastWrite>> writes;
  int nextToken = 1;
};

// Never destroyed: the process may end while static objects go away.
LastWrites& lastWrites() {
  static auto* writes = new LastWrites();
  return *writes;
}

std::atomic<bool> gEnding{false};

}  // namespace

int addLastWrite(LastWrite write) {
  LastWrites& writes = lastWrites();
  std::lock_guard lock(writes.mutex);
  const int token = writes.nextToken++;
  writes.writes.emplace_back(token, std::move(write));
  return token;
}

void removeLastWrite(int token) {
  LastWrites& writes = lastWrites();
  // Held while the process ends at once: an owner going away then waits.
  std::lock_guard lock(writes.mutex);
  std::erase_if(writes.writes, [token](const auto& entry) { return entry.first == token; });
}

void endProcessNow(int status) {
  // The exchange lets one caller through; a later one sleeps for good, so the list runs once.
  if (gEnding.exchange(true)) {
    for (;;) Thread::sleep(1'000'000'000);
  }
  // Started before the mutex is taken, so that neither a wait for it nor a slow write can hold up
  // the end beyond 3 seconds.
  os::startExitWatchdog(LastWriteSeconds + 1, status, kLastWritesTooLong);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LastWriteSeconds);
  {
    LastWrites& writes = lastWrites();
    // Held while the writes run, so a write must not add or remove entries itself: it would wait
    // for this thread's own lock.
    std::lock_guard lock(writes.mutex);
    for (auto entry = writes.writes.rbegin(); entry != writes.writes.rend(); ++entry) entry->second(deadline);
  }
  std::fflush(nullptr);
  os::exitAtOnce(status);
}

}  // namespace vx
