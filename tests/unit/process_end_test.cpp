// Ending the process at once: the last writes run, the one added last first,
// within their bound, and the process ends with the status asked for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "vx/platform/os.h"
#include "vx/system/framework.h"
#include "vx/system/processend.h"

namespace {

using std::chrono::steady_clock;

TEST(ProcessEndDeathTest, LastWritesRunLastAddedFirstBeforeTheEnd) {
  // The threadsafe style starts the test program afresh for the child instead of only forking, so
  // threads of the parent cannot leave it with locks held.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const steady_clock::time_point start = steady_clock::now();
        vx::addLastWrite([](steady_clock::time_point) { vx::os::writeStderr("first added\n"); });
        const int removed = vx::addLastWrite([](steady_clock::time_point) { vx::os::writeStderr("removed\n"); });
        vx::addLastWrite([start](steady_clock::time_point deadline) {
          // The deadline is the moment of ending plus LastWriteSeconds. That moment lies between
          // start and now, which gives a lower and an upper limit without knowing it exactly.
          const bool bounded = deadline >= start + std::chrono::seconds(vx::LastWriteSeconds) &&
                               deadline <= steady_clock::now() + std::chrono::seconds(vx::LastWriteSeconds);
          vx::os::writeStderr(bounded ? "within the bound\n" : "outside the bound\n");
        });
        vx::removeLastWrite(removed);
        vx::endProcessNow(vx::ExitStartFailed);
        vx::os::writeStderr("went on\n");
      },
      ::testing::ExitedWithCode(vx::ExitStartFailed),
      ::testing::AllOf(::testing::HasSubstr("within the bound\nfirst added\n"),
                       ::testing::Not(::testing::HasSubstr("removed")),
                       ::testing::Not(::testing::HasSubstr("went on"))));
}

// The two callers ask for different statuses, so the exit code shows whose request ended the
// process.
TEST(ProcessEndDeathTest, ALaterCallerWaitsForTheFirstToEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vx::addLastWrite([](steady_clock::time_point) {
          std::thread other([] { vx::endProcessNow(vx::ExitStartFailed); });
          // Detached, since the second caller does not return; joining it would hold up the very
          // write it waits for. The 200 ms give it time to reach endProcessNow.
          other.detach();
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          vx::os::writeStderr("the first one goes on\n");
        });
        vx::endProcessNow(vx::ExitCrashed);
      },
      ::testing::ExitedWithCode(vx::ExitCrashed), ::testing::HasSubstr("the first one goes on\n"));
}

TEST(ProcessEndDeathTest, ALastWriteThatDoesNotFinishIsCutShort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vx::addLastWrite([](steady_clock::time_point) {
          // Ignores its deadline and never returns, so only the time limit can end the process,
          // still with the status asked for.
          for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        });
        vx::endProcessNow(vx::ExitCrashed);
      },
      ::testing::ExitedWithCode(vx::ExitCrashed),
      ::testing::HasSubstr("the last writes did not finish in time; the process ends here\n"));
}

}  // namespace
