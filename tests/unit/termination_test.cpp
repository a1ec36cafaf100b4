// Termination signals while their handlers are installed: a request the
// message pump takes instead of the end of the process, and a bound on the
// exit it starts; removed, the signal's previous action comes back.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "vx/platform/termination.h"
#include "vx/system/framework.h"

namespace {

TEST(TerminationDeathTest, ASignalIsARequestAndItsExitIsBounded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signal : {SIGTERM, SIGINT}) {
    const std::string name = vx::os::signalName(signal);
    SCOPED_TRACE(name);
    EXPECT_EXIT(
        {
          vx::os::installTerminationHandlers(1, vx::ExitCrashed);
          std::raise(signal);
          if (vx::os::takeTerminationRequest() != signal) std::_Exit(10);
          if (vx::os::takeTerminationRequest() != 0) std::_Exit(11);
          // A second request neither ends the process nor moves the bound.
          std::raise(signal);
          for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        },
        ::testing::ExitedWithCode(vx::ExitCrashed),
        name + ": the exit did not finish within 1 s; the process ends here");
  }
}

TEST(TerminationDeathTest, RemovedHandlersLeaveTheSignalToItsDefault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vx::os::installTerminationHandlers(1, vx::ExitCrashed);
        vx::os::removeTerminationHandlers();
        std::raise(SIGTERM);
        std::_Exit(10);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
