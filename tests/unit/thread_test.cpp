/*
 * Starts real threads through the platform wrapper and checks what their bodies saw, next to plain
 * tables for the priority, nice and sleep conversions. The usual path is to fill attributes, start
 * a body that writes into locals of the test, join, and then read those locals. The join carries
 * two rules: it keeps the captured references alive long enough, and it makes reads of plain,
 * non-atomic results valid. Tests on the fixture also collect fatal lines in one shared list, so a
 * misuse can be counted instead of stopping the run. The death tests do without the fixture,
 * because there the end of the process is the result.
 */
#include "vx/platform/thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vx/platform/nativethread.h"
#include "vx/platform/os.h"
#include "vx/platform/syncprimitives.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"
#include "vx/system/processend.h"

namespace {

// FATAL lines written while a test runs; the hook replaces the debugger break.
std::vector<std::string>& fatalLines() {
  // Built on first use and kept for the whole run, so lines of one test would still be there in
  // the next if SetUp did not clear them. The list has no lock of its own.
  static std::vector<std::string> lines;
  return lines;
}

class ThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fatalLines().clear();
    vx::Logging::setFatalHook([](const std::string& line) { fatalLines().push_back(line); });
  }
  // Without this the hook would stay in place for the plain TEST cases that follow, among them the
  // death test that needs a fatal line to end its process.
  void TearDown() override { vx::Logging::setFatalHook(nullptr); }
};

// The proc entry resolves to whichever thread reads it, so this has to run on the thread in
// question. The kernel ends the entry with a newline, which getline drops; if the file cannot be
// opened the result is empty.
std::string currentThreadName() {
  std::ifstream comm("/proc/thread-self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// Linux keeps a nice value per thread, and an id of 0 means the caller. Passing the process id
// instead, as processNice does, reads the main thread's value from any thread.
int currentThreadNice() { return ::getpriority(PRIO_PROCESS, 0); }

int processNice() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid())); }

// What a body saw about its own thread as it started.
struct Observed {
  uint32_t tid = 0;
  std::string name;
  int nice = 0;
  cpu_set_t cpus{};
};

// The body writes through a reference: the Observed must outlive the thread, and its fields may be
// read only after the join.
vx::Thread startObserver(const vx::Thread::Attributes& attributes, Observed& seen) {
  return vx::Thread::start(attributes, [&seen] {
    seen.tid = static_cast<uint32_t>(::gettid());
    seen.name = currentThreadName();
    seen.nice = currentThreadNice();
    // Cleared first, so that a failing query leaves an empty set and not leftovers.
    CPU_ZERO(&seen.cpus);
    ::sched_getaffinity(0, sizeof seen.cpus, &seen.cpus);
  });
}

TEST(ThreadPriority, LevelsOfTheRange) {
  // Both edges of each band are listed. The levels match (priority + 32) / 64 - 2 after clamping
  // to 0..255: 95 gives 127 / 64 - 2 = -1, and 96 gives 128 / 64 - 2 = 0. INT_MAX is there because
  // adding an offset before clamping would overflow.
  const struct {
    int priority;
    int level;
  } cases[] = {
      {0, -2},   {31, -2},  {32, -1},  {95, -1},  {96, 0},    {127, 0},       {159, 0},       {160, 1},
      {223, 1},  {224, 2},  {255, 2},  {-5, -2},  {300, 2},   {INT_MIN, -2},  {INT_MAX, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::Thread::priorityLevel(c.priority), c.level) << "priority " << c.priority;
  }
}

TEST(ThreadPriority, NiceValuesFollowTheProcess) {
  // Each level is worth five steps, subtracted from the process's nice value and then held within
  // -20..19. Level -2 at process nice 15 would be 25 and becomes 19; level 2 at -15 would be -25
  // and becomes -20.
  const struct {
    int level, processNice, nice;
  } cases[] = {
      {-2, 0, 10}, {-1, 0, 5}, {0, 0, 0}, {1, 0, -5}, {2, 0, -10},
      {-2, 15, 19}, {2, -15, -20}, {0, 7, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::os::niceForLevel(c.level, c.processNice), c.nice)
        << "level " << c.level << " process nice " << c.processNice;
  }
}

TEST(ThreadAttributes, ProcessWideDefaults) {
  const vx::Thread::Attributes& d = vx::Thread::defaultAttributes();
  EXPECT_EQ(d.stackSize, 65536u);
  EXPECT_EQ(d.priority, 127);
  EXPECT_EQ(d.affinityMask, 0xFF);
  EXPECT_EQ(d.name, "vx::Thread");
  // Same address on both calls: there is one shared object, which is why the other tests copy it
  // before changing a field.
  EXPECT_EQ(&d, &vx::Thread::defaultAttributes());
}

TEST(ThreadSleep, MillisecondsOfADuration) {
  // Durations are cut to whole milliseconds, not rounded: 1999999 ns is 1. Zero and negative
  // values give no value at all, which differs from the 0 that 1 ns gives. 4294967294999999 ns is
  // the last input before the result becomes kSleepForever.
  const struct {
    int64_t ns;
    std::optional<uint32_t> ms;
  } cases[] = {
      {INT64_MIN, std::nullopt},
      {-1, std::nullopt},
      {0, std::nullopt},
      {1, 0u},
      {999999, 0u},
      {1999999, 1u},
      {4294967294999999, 4294967294u},
      {4294967295000000, vx::Thread::kSleepForever},
      {INT64_MAX, vx::Thread::kSleepForever},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::Thread::sleepMilliseconds(c.ns), c.ms) << c.ns << " ns";
  }
}

TEST(ThreadSleep, SleepsAtLeastTheWholeMilliseconds) {
  // Nothing is measured for these calls; they only have to come back. A negative duration taken
  // for a huge unsigned one would hang the test here.
  vx::Thread::sleep(0);
  vx::Thread::sleep(-5);
  vx::Thread::sleep(INT64_MIN);
  vx::Thread::sleep(999999);
  vx::Thread::yield();

  const auto start = std::chrono::steady_clock::now();
  // Only one whole millisecond fits into 1999999 ns, so the lower bound is 1 ms and not 2.
  vx::Thread::sleep(1999999);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1));
}

// Copying takes a while; create must not return before the copy is done.
struct SlowCopy {
  // Held by shared_ptr so that each copy reports into the same counter and flag, and the test can
  // read them after the copies are gone.
  std::shared_ptr<std::atomic<int>> copies = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<bool>> ran = std::make_shared<std::atomic<bool>>(false);
  std::string payload = std::string(100, 'x');
  SlowCopy() = default;
  // Declaring this constructor also suppresses the implicit move, so a move would be counted as a
  // copy. The count goes up only after the 20 ms sleep: a create that returned early would still
  // show the old number.
  SlowCopy(const SlowCopy& other) : copies(other.copies), ran(other.ran), payload(other.payload) {
    vx::Thread::sleep(20000000);
    ++*copies;
  }
  void operator()() const { *ran = payload.size() == 100; }
};

TEST_F(ThreadTest, CreateReturnsOnceTheBodyHasCopiedItsCallable) {
  const SlowCopy callable;
  auto body = std::make_unique<vx::Thread::holder<SlowCopy>>(callable);
  // Building the holder may already have copied the callable, so the test compares against the
  // count taken here and not against zero.
  const int copiesBefore = *callable.copies;
  vx::Thread thread = vx::Thread::create(vx::Thread::defaultAttributes(), *body);
  EXPECT_EQ(*callable.copies, copiesBefore + 1);
  body.reset();  // the thread works on its own copy from here on
  ASSERT_TRUE(thread.joinable());
  EXPECT_TRUE(vx::joinThread(thread));
  EXPECT_TRUE(*callable.ran);
}

TEST_F(ThreadTest, JoinableWithTheSystemIdUntilJoined) {
  Observed seen;
  vx::Thread thread = startObserver(vx::Thread::defaultAttributes(), seen);
  ASSERT_NE(thread.id, 0u);
  EXPECT_TRUE(thread.joinable());
  EXPECT_TRUE(vx::joinThread(thread));
  EXPECT_EQ(thread.id, 0u);
  EXPECT_FALSE(thread.joinable());
  EXPECT_NE(seen.tid, 0u);

  // The two calls differ on an empty thread: joinThread reports success, while the member join
  // returns false. Neither writes a fatal line.
  EXPECT_TRUE(vx::joinThread(thread));  // nothing left to join
  EXPECT_FALSE(thread.join());
  EXPECT_TRUE(fatalLines().empty());
}

TEST_F(ThreadTest, IdIsTheThreadsOwnId) {
  std::atomic<uint32_t> idInside{0};
  std::atomic<uint32_t> currentInside{0};
  vx::Thread thread = vx::Thread::start(vx::Thread::defaultAttributes(), [&] {
    idInside = static_cast<uint32_t>(::gettid());
    vx::Thread self = vx::Thread::currentThread();
    currentInside = self.id;
    // A Thread destroyed with a non-zero id counts as still joinable and is fatal. This object
    // only describes the running thread, which the creator joins, so the id is cleared before it
    // goes out of scope.
    self.id = 0;
  });
  // Read before the join, which sets the id back to 0.
  const uint32_t id = thread.id;
  ASSERT_TRUE(vx::joinThread(thread));
  EXPECT_EQ(id, idInside.load());
  EXPECT_EQ(currentInside.load(), idInside.load());
}

TEST_F(ThreadTest, CurrentThreadOfTheCaller) {
  vx::Thread self = vx::Thread::currentThread();
  EXPECT_EQ(self.id, static_cast<uint32_t>(::gettid()));
  EXPECT_EQ(self.handle, static_cast<vx::Thread::NativeHandle>(::pthread_self()));
  self.id = 0;
}

TEST_F(ThreadTest, NameIsSetBeforeTheBodyRuns) {
  // Linux keeps at most 15 bytes of a thread name. "[vx] AudioSource" has 16 and loses its last
  // letter. The final case is 2 + 7 * 2 = 16 bytes; a cut at 15 would split a two-byte character,
  // so the name stops at 14.
  const struct {
    std::string given;
    std::string shown;
  } cases[] = {
      {"vx::Thread", "vx::Thread"},
      {"[vx] AudioSource", "[vx] AudioSourc"},
      {"texture load thread", "texture load th"},
      {"ab\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "ab\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
  };
  for (const auto& c : cases) {
    vx::Thread::Attributes attributes = vx::Thread::defaultAttributes();
    attributes.name = c.given;
    Observed seen;
    vx::Thread thread = startObserver(attributes, seen);
    ASSERT_TRUE(vx::joinThread(thread));
    EXPECT_EQ(seen.name, c.shown);
  }
}

TEST_F(ThreadTest, PriorityIsAppliedBeforeTheBodyRuns) {
  const int base = processNice();
  const struct {
    int priority;
    int nice;
  } cases[] = {{0, 10}, {64, 5}, {127, 0}};
  for (const auto& c : cases) {
    vx::Thread::Attributes attributes = vx::Thread::defaultAttributes();
    attributes.priority = c.priority;
    Observed seen;
    vx::Thread thread = startObserver(attributes, seen);
    ASSERT_TRUE(vx::joinThread(thread));
    // The nice value is relative to the process, so a test run started at 15 expects min(15 + 10,
    // 19) = 19 for priority 0.
    EXPECT_EQ(seen.nice, std::min(base + c.nice, 19)) << "priority " << c.priority;
  }

  // Raising needs a privilege; without it the thread still starts, at normal.
  vx::Thread::Attributes high = vx::Thread::defaultAttributes();
  high.priority = 255;
  Observed seen;
  vx::Thread thread = startObserver(high, seen);
  ASSERT_TRUE(vx::joinThread(thread));
  EXPECT_TRUE(seen.nice == base || seen.nice == std::max(base - 10, -20)) << seen.nice;
}

TEST_F(ThreadTest, AffinityIsTheMaskWithinTheAllowedProcessors) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int first = -1;
  // The search stops at 32 because the mask has 32 bits; a processor above that could not be named
  // on its own.
  for (int cpu = 0; cpu < 32 && first < 0; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) first = cpu;
  }
  ASSERT_GE(first, 0);

  vx::Thread::Attributes attributes = vx::Thread::defaultAttributes();
  // The shift is done unsigned, since bit 31 would not fit a signed 1.
  attributes.affinityMask = static_cast<int32_t>(1u << first);
  Observed one;
  vx::Thread thread = startObserver(attributes, one);
  ASSERT_TRUE(vx::joinThread(thread));
  EXPECT_EQ(CPU_COUNT(&one.cpus), 1);
  EXPECT_TRUE(CPU_ISSET(first, &one.cpus));

  // No allowed processor in the mask: the thread keeps what it inherited.
  attributes.affinityMask = 0;
  Observed none;
  thread = startObserver(attributes, none);
  ASSERT_TRUE(vx::joinThread(thread));
  EXPECT_TRUE(CPU_EQUAL(&none.cpus, &allowed));

  // -1 extends to every processor.
  attributes.affinityMask = -1;
  Observed all;
  thread = startObserver(attributes, all);
  ASSERT_TRUE(vx::joinThread(thread));
  // Goes past bit 31 on purpose: a mask of -1 widened without its sign would leave out processors
  // 32 and up.
  for (int cpu = 0; cpu < 64; ++cpu) {
    EXPECT_EQ(CPU_ISSET(cpu, &all.cpus) != 0, CPU_ISSET(cpu, &allowed) != 0) << "cpu " << cpu;
  }
}

TEST_F(ThreadTest, SmallStacksAreRaisedToTheSystemMinimum) {
  for (uint64_t stackSize : {uint64_t{0}, uint64_t{1}, uint64_t{16384}, uint64_t{32768}, uint64_t{1} << 32}) {
    vx::Thread::Attributes attributes = vx::Thread::defaultAttributes();
    attributes.stackSize = stackSize;  // only the low 32 bits count: 1 << 32 is 0
    std::atomic<bool> ran{false};
    vx::Thread thread = vx::Thread::start(attributes, [&ran] { ran = true; });
    ASSERT_TRUE(thread.joinable()) << stackSize;
    ASSERT_TRUE(vx::joinThread(thread));
    EXPECT_TRUE(ran);
  }
}

class Worker {
 public:
  void work(int amount) { total_ += amount; }
  int total() const { return total_; }

 private:
  int total_ = 0;
};

// The body must see its own thread in the slot already: whoever joins the
// slot (an owner's stop) then finds every thread that may still run for it.
// Without the gate the new thread often starts before the creator stores it.
TEST_F(ThreadTest, StartIntoRunsTheBodyOnlyOnceTheSlotHoldsIt) {
  // Repeated because a body that starts too early loses the race only now and then; a single round
  // could pass by luck.
  for (int round = 0; round < 1000; ++round) {
    vx::Thread slot;
    uint32_t seenInSlot = 0;
    uint32_t ownId = 0;
    ASSERT_TRUE(vx::Thread::startInto(slot, vx::Thread::defaultAttributes(), [&] {
      seenInSlot = slot.id;
      ownId = static_cast<uint32_t>(::gettid());
    }));
    ASSERT_TRUE(slot.joinable());
    const uint32_t started = slot.id;
    ASSERT_TRUE(vx::joinThread(slot));
    ASSERT_EQ(seenInSlot, started) << "round " << round;
    ASSERT_EQ(ownId, started) << "round " << round;
  }
  EXPECT_TRUE(fatalLines().empty());
}

// The new thread owns its body: nothing of the creator's frame is read after
// startInto returns, and the body (with what it captured) goes with the thread.
TEST_F(ThreadTest, StartIntoHandsTheBodyToTheThread) {
  auto shared = std::make_shared<int>(5);
  std::atomic<int> read{0};
  vx::Thread slot;
  {
    ASSERT_TRUE(vx::Thread::startInto(slot, vx::Thread::defaultAttributes(), [shared, &read] {
      vx::Thread::sleep(20000000);  // long after the creator's scope has gone
      read = *shared;
    }));
  }
  ASSERT_TRUE(vx::joinThread(slot));
  EXPECT_EQ(read.load(), 5);
  // Reading the count straight after the join also checks the order: the captured copy must be
  // destroyed before the join returns.
  EXPECT_EQ(shared.use_count(), 1);  // the thread freed its copy

  Worker worker;
  ASSERT_TRUE(vx::Thread::startInto(slot, vx::Thread::defaultAttributes(), &Worker::work, &worker, 3));
  ASSERT_TRUE(vx::joinThread(slot));
  EXPECT_EQ(worker.total(), 3);
}

TEST_F(ThreadTest, StartsMemberFunctionsAndLambdas) {
  Worker worker;
  vx::Thread thread = vx::Thread::start(vx::Thread::defaultAttributes(), &Worker::work, &worker, 5);
  ASSERT_TRUE(vx::joinThread(thread));
  EXPECT_EQ(worker.total(), 5);

  int value = 0;
  thread = vx::Thread::start(vx::Thread::defaultAttributes(), [&value] { value = 7; });
  ASSERT_TRUE(vx::joinThread(thread));
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(fatalLines().empty());
}

TEST_F(ThreadTest, DestroyingAJoinableThreadIsFatal) {
  SyncEvent release;
  release.Create("release");
  vx::Thread rescued;
  {
    vx::Thread thread = vx::Thread::start(vx::Thread::defaultAttributes(), [&release] { release.Wait(false); });
    ASSERT_TRUE(thread.joinable());
    // The id in `thread` is left as it is, so its destructor at the end of this block still finds
    // it joinable and reports it.
    rescued.handle = thread.handle;  // keep a way to join it after the check
    rescued.id = thread.id;
  }
  ASSERT_EQ(fatalLines().size(), 1u);
  EXPECT_NE(fatalLines()[0].find(":FATAL:thread.cpp("), std::string::npos) << fatalLines()[0];
  EXPECT_NE(fatalLines()[0].find(")] thread is not detached.\n"), std::string::npos) << fatalLines()[0];

  // The body waits on this event, so joining before it is set would never return.
  release.Set();
  EXPECT_TRUE(vx::joinThread(rescued));
  EXPECT_EQ(fatalLines().size(), 1u);
}

TEST_F(ThreadTest, MoveIntoAnEmptyThreadIsQuiet) {
  vx::Thread source = vx::Thread::start(vx::Thread::defaultAttributes(), [] {});
  const uint32_t id = source.id;
  ASSERT_NE(id, 0u);
  vx::Thread target;
  target = std::move(source);
  EXPECT_EQ(target.id, id);
  // The moved-from object gives up its id, so only one object answers for the thread and the
  // other's destructor stays quiet.
  EXPECT_EQ(source.id, 0u);
  EXPECT_FALSE(source.joinable());

  vx::Thread constructed(std::move(target));
  EXPECT_EQ(constructed.id, id);
  EXPECT_EQ(target.id, 0u);
  EXPECT_TRUE(vx::joinThread(constructed));
  EXPECT_TRUE(fatalLines().empty());
}

TEST_F(ThreadTest, MoveOverAJoinableThreadIsFatalAndTakesOver) {
  SyncEvent release;
  release.Create("release");
  vx::Thread first = vx::Thread::start(vx::Thread::defaultAttributes(), [&release] { release.Wait(false); });
  vx::Thread second = vx::Thread::start(vx::Thread::defaultAttributes(), [] {});
  ASSERT_TRUE(first.joinable() && second.joinable());
  vx::Thread overwritten(first.id, first.handle);
  first.id = 0;  // `overwritten` now stands for the first thread

  const uint32_t secondId = second.id;
  vx::Thread target(std::move(overwritten));
  // Copied before the assignment below replaces the target's id and handle; otherwise the first
  // thread could no longer be joined.
  vx::Thread rescued(target.id, target.handle);
  target = std::move(second);
  ASSERT_EQ(fatalLines().size(), 1u);
  EXPECT_NE(fatalLines()[0].find("thread is not detached."), std::string::npos);
  // The fatal line does not stop the assignment: with the hook in place, the target goes on to
  // take over the second thread.
  EXPECT_EQ(target.id, secondId);
  EXPECT_EQ(second.id, 0u);

  release.Set();
  EXPECT_TRUE(vx::joinThread(target));
  EXPECT_TRUE(vx::joinThread(rescued));
  EXPECT_EQ(fatalLines().size(), 1u);
}

TEST_F(ThreadTest, BoundedJoinWaitsForAThreadThatStops) {
  vx::Thread none;
  vx::joinThreadWithin(none, std::chrono::milliseconds(1), "absent thread");
  EXPECT_FALSE(none.joinable());

  std::atomic<bool> finished{false};
  vx::Thread thread = vx::Thread::start(vx::Thread::defaultAttributes(), [&finished] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    finished = true;
  });
  ASSERT_TRUE(thread.joinable());
  // The limit has to exceed the body's 100 ms, because running over it ends the whole process.
  vx::joinThreadWithin(thread, vx::ThreadStopLimit, "slow test thread");
  EXPECT_TRUE(finished.load());
  EXPECT_FALSE(thread.joinable());
  EXPECT_TRUE(fatalLines().empty());
}

// The process ends at once: the exit would otherwise free what the thread
// still uses. The last writes run first.
TEST(ThreadDeathTest, AThreadThatDoesNotStopInTimeIsAbandonedAndTheProcessEnds) {
  // In this style the child process runs the test binary anew up to this statement, instead of
  // going on from a fork of a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vx::addLastWrite([](std::chrono::steady_clock::time_point) { vx::os::writeStderr("last write ran\n"); });
        SyncEvent never;
        never.Create("never");
        vx::Thread thread = vx::Thread::start(vx::Thread::defaultAttributes(), [&never] { never.Wait(false); });
        vx::joinThreadWithin(thread, std::chrono::milliseconds(200), "stuck test thread");
        vx::os::writeStderr("went on after the abandoned thread\n");
      },
      ::testing::ExitedWithCode(vx::ExitCrashed),
      ::testing::AllOf(::testing::ContainsRegex("ERROR:thread\\.cpp\\([0-9]+\\)\\] The stuck test thread did not stop "
                                                "within 200 ms; it is abandoned and the program ends here\\."),
                       ::testing::HasSubstr("last write ran\n"),
                       ::testing::Not(::testing::HasSubstr("went on after"))));
}

TEST(ThreadDeathTest, JoiningItselfTerminates) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        vx::Thread thread;
        SyncEvent stored;
        stored.Create("stored");
        thread = vx::Thread::start(vx::Thread::defaultAttributes(), [&] {
          // Holds the body until the assignment to `thread` is done. Without it the body could
          // find an empty thread, for which joinThread simply returns true. The creator then
          // sleeps for 10 s, which leaves time for the fatal line to end the process.
          stored.Wait(false);
          vx::joinThread(thread);
        });
        stored.Set();
        vx::Thread::sleep(INT64_C(10000000000));
      },
      "FATAL:thread\\.cpp\\([0-9]+\\)\\] a thread cannot join itself\\.");
}

}  // namespace
