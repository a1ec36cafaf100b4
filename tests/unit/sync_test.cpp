/*
 * Checks SyncEvent and SharedMutex, each first from one thread and then with several. The event
 * tests follow one flag through Set, Reset and Wait, whose argument decides whether a wait takes
 * the flag down. The mutex tests cover exclusion, a waiting writer and overlapping readers, and
 * end in a mixed run whose workers count broken rules in an atomic for the main thread to check
 * after the joins.
 */
#include "vx/platform/syncprimitives.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// ---- SyncEvent ----

TEST(SyncEvent, CreateClearsAndReturnsTrue) {
  SyncEvent event;
  EXPECT_FALSE(event.IsSet());
  // Set comes before Create so that the flag is up when Create runs; a fresh event would be down
  // anyway.
  event.Set();
  EXPECT_TRUE(event.Create("save finish event"));
  EXPECT_FALSE(event.IsSet());
  DoNothing(event);
}

TEST(SyncEvent, SetAndResetAreLevels) {
  SyncEvent event;
  event.Create("trophy event");
  event.Set();
  // The second Set adds nothing: a single Reset clears both, so the event is a flag and not a
  // counter.
  event.Set();
  EXPECT_TRUE(event.IsSet());
  event.Reset();
  EXPECT_FALSE(event.IsSet());
  event.Reset();
  EXPECT_FALSE(event.IsSet());
}

TEST(SyncEvent, WaitWithAutoResetClearsTheEvent) {
  SyncEvent event;
  event.Create("texture load event");
  event.Set();
  event.Wait(true);
  EXPECT_FALSE(event.IsSet());
}

TEST(SyncEvent, WaitWithoutAutoResetLeavesItSet) {
  SyncEvent event;
  event.Create("texture load event");
  event.Set();
  event.Wait(false);
  EXPECT_TRUE(event.IsSet());
  event.Wait(false);  // returns at once
  event.Wait(true);
  EXPECT_FALSE(event.IsSet());
}

TEST(SyncEvent, WaitBlocksUntilSet) {
  SyncEvent event;
  event.Create("event");
  std::atomic<bool> passed{false};
  std::thread waiter([&] {
    event.Wait(false);
    passed = true;
  });
  // The sleep gives the waiter time to reach Wait. If it starts late the check still holds,
  // because passed can turn true only after Set.
  std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(passed);
  event.Set();
  waiter.join();
  EXPECT_TRUE(passed);
}

TEST(SyncEvent, AutoResetLetsOneWaiterThroughPerSet) {
  SyncEvent event;
  event.Create("event");
  std::atomic<int> passed{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 2; ++i) {
    waiters.emplace_back([&] {
      event.Wait(true);
      ++passed;
    });
  }
  // One Set for two waiters: whichever gets through first clears the flag, and the other must go
  // on waiting.
  event.Set();
  while (passed.load() < 1) std::this_thread::yield();
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(passed.load(), 1);
  EXPECT_FALSE(event.IsSet());

  event.Set();
  for (auto& t : waiters) t.join();
  EXPECT_EQ(passed.load(), 2);
  EXPECT_FALSE(event.IsSet());
}

// ---- SharedMutex ----

TEST(SharedMutex, WriterExcludesEverybody) {
  SharedMutex mutex;
  mutex.lock();
  EXPECT_FALSE(mutex.try_lock());
  EXPECT_FALSE(mutex.try_lock_shared());
  mutex.unlock();
  EXPECT_TRUE(mutex.try_lock_shared());
  mutex.unlock_shared();
  EXPECT_TRUE(mutex.try_lock());
  mutex.unlock();
}

TEST(SharedMutex, TryLockFailsWhileAReaderHoldsIt) {
  SharedMutex mutex;
  ASSERT_TRUE(mutex.try_lock_shared());
  EXPECT_TRUE(mutex.try_lock_shared());
  EXPECT_FALSE(mutex.try_lock());
  mutex.unlock_shared();
  EXPECT_FALSE(mutex.try_lock());
  mutex.unlock_shared();
  EXPECT_TRUE(mutex.try_lock());
  mutex.unlock();
}

TEST(SharedMutex, WaitingWriterKeepsNewReadersOut) {
  SharedMutex mutex;
  mutex.lock_shared();
  std::atomic<bool> writerIn{false};
  std::thread writer([&] {
    mutex.lock();
    writerIn = true;
    mutex.unlock();
  });
  // Once the writer has entered, new readers are refused even though only a
  // reader holds the lock.
  for (;;) {
    // The shared hold taken before the thread started keeps the writer waiting, so a refused probe
    // can only come from that waiting writer. Each successful probe is released at once, leaving
    // that first hold as the last one.
    if (!mutex.try_lock_shared()) break;
    mutex.unlock_shared();
    std::this_thread::yield();
  }
  EXPECT_FALSE(writerIn);
  EXPECT_FALSE(mutex.try_lock());

  // This must come before the join, since the writer cannot finish while the shared hold lasts.
  mutex.unlock_shared();
  writer.join();
  EXPECT_TRUE(writerIn);
  EXPECT_TRUE(mutex.try_lock_shared());
  mutex.unlock_shared();
}

TEST(SharedMutex, ReadersHoldItTogether) {
  SharedMutex mutex;
  constexpr int kReaders = 6;
  std::mutex countMutex;
  std::condition_variable allIn;
  int inside = 0;
  std::atomic<int> sawAll{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < kReaders; ++i) {
    readers.emplace_back([&] {
      std::shared_lock<SharedMutex> shared(mutex);
      // wait_for gives countMutex back while it waits, so the next reader can count itself. If
      // readers were let in one at a time, the time limit would turn a hang into a failed count.
      std::unique_lock<std::mutex> lock(countMutex);
      ++inside;
      allIn.notify_all();
      // Every reader waits inside the shared lock for the others.
      if (allIn.wait_for(lock, 10s, [&] { return inside == kReaders; })) ++sawAll;
    });
  }
  for (auto& t : readers) t.join();
  EXPECT_EQ(sawAll.load(), kReaders);
}

TEST(SharedMutex, ReadersNeverSeeAHalfWrite) {
  SharedMutex mutex;
  uint64_t first = 0;
  uint64_t second = 0;
  std::atomic<int> readersInside{0};
  std::atomic<int> writersInside{0};
  std::atomic<int> faults{0};

  std::vector<std::thread> threads;
  for (int w = 0; w < 2; ++w) {
    threads.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        std::unique_lock<SharedMutex> lock(mutex);
        if (++writersInside != 1 || readersInside.load() != 0) ++faults;
        ++first;
        // Yielding between the increments lengthens the moment in which first and second differ,
        // so a reader let in too early is more likely to see it.
        std::this_thread::yield();
        ++second;
        --writersInside;
      }
    });
  }
  for (int r = 0; r < 4; ++r) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        std::shared_lock<SharedMutex> lock(mutex);
        ++readersInside;
        if (writersInside.load() != 0 || first != second) ++faults;
        --readersInside;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(faults.load(), 0);
  EXPECT_EQ(first, 600u);
  EXPECT_EQ(second, 600u);
}

}  // namespace
