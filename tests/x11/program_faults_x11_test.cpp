// The whole program on a real X server, sent segmentation faults at random
// moments: whichever thread takes the fault and whatever it was doing (inside
// the X client library, in the middle of a frame, during the exit), the
// process must end, with the crash status and a crash report.
//
// The program runs with the sanitizers' own signal handling off, so its own
// handlers see the faults, and without leak checking: a fault abandons the
// frames it hit.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "vx/system/framework.h"

namespace {

constexpr auto kStartLimit = std::chrono::seconds(60);
// Longer than the crash report's and the exit's watchdogs together.
constexpr auto kEndLimit = std::chrono::seconds(60);

// Waits until the program catches the signal; false when it never does.
bool waitUntilCaught(pid_t pid, int signal) {
  return orrin::test::waitUntilCatches(pid, ORRIN_PROGRAM, signal, kStartLimit);
}

class ProgramFaults : public ::testing::Test {
 protected:
  // Starts the program in a fresh run folder; its pid, or -1.
  pid_t start() {
    runDir_ = dir_.path() + "/run" + std::to_string(++runs_);
    orrin::test::makeProgramRunFolder(runDir_);
    const pid_t pid = orrin::test::startChild(
        ORRIN_PROGRAM, {ORRIN_PROGRAM}, orrin::test::faultTestEnvironment({"XDG_DATA_HOME=" + dir_.path() + "/data"}),
        runDir_, runDir_ + "/output.txt");
    if (pid < 0) return -1;
    // From here on a fault meets the program's own crash handlers.
    if (!waitUntilCaught(pid, SIGSEGV)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      return -1;
    }
    return pid;
  }

  std::vector<std::string> reports() const { return orrin::test::crashReportsIn(runDir_); }

  std::string output() const { return orrin::test::readText(runDir_ + "/output.txt"); }

  orrin::test::TempDir dir_;
  std::string runDir_;
  int runs_ = 0;
};

TEST_F(ProgramFaults, AFaultAtAnyMomentEndsTheProcessWithTheCrashStatus) {
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, 1500);
  std::uniform_int_distribution<int> target(0, 3);

  for (int round = 0; round < 6; ++round) {
    const pid_t pid = start();
    ASSERT_GT(pid, 0);
    const int delay = delayMs(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    // Mostly the main thread (the window, the frame, the X connection), sometimes another one.
    pid_t tid = pid;
    if (target(random) == 0) {
      const std::vector<pid_t> others = orrin::test::otherThreads(pid);
      if (!others.empty()) tid = others[std::uniform_int_distribution<size_t>(0, others.size() - 1)(random)];
    }
    ::syscall(SYS_tgkill, pid, tid, SIGSEGV);
    const orrin::test::ChildEnd ending = orrin::test::waitForChild(pid, kEndLimit);

    SCOPED_TRACE("round " + std::to_string(round) + ", fault after " + std::to_string(delay) + " ms on thread " +
                 std::to_string(tid) + (tid == pid ? " (main)" : "") + "\noutput:\n" + output());
    ASSERT_FALSE(ending.hung);
    EXPECT_EQ(ending.signal, 0);
    EXPECT_EQ(ending.exitCode, vx::ExitCrashed);
    // The fault's report (what the abandoned exit ran into may write more),
    // unless the fault held a lock the report needed: then the watchdog
    // ended the process and said so.
    bool faultReported = false;
    for (const std::string& report : reports()) {
      faultReported |= orrin::test::readText(report).find("\r\nException Code = EXCEPTION_ACCESS_VIOLATION\r\n") !=
                       std::string::npos;
    }
    EXPECT_TRUE(faultReported || output().find("the crash report could not be written in time") != std::string::npos);
  }
}

TEST_F(ProgramFaults, AFaultDuringTheExitStillEndsTheProcess) {
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, 300);

  for (int round = 0; round < 3; ++round) {
    const pid_t pid = start();
    ASSERT_GT(pid, 0);
    // Once the window system is up, a termination request closes the window;
    // the fault lands somewhere in the exit.
    ASSERT_TRUE(waitUntilCaught(pid, SIGTERM));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid, SIGTERM);
    const int delay = delayMs(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::syscall(SYS_tgkill, pid, pid, SIGSEGV);
    const orrin::test::ChildEnd ending = orrin::test::waitForChild(pid, kEndLimit);

    SCOPED_TRACE("round " + std::to_string(round) + ", fault " + std::to_string(delay) +
                 " ms after the request\noutput:\n" + output());
    ASSERT_FALSE(ending.hung);
    // A fault before the handlers go ends with the crash status; one that
    // comes after them meets the default action; a clean end beat the fault.
    if (ending.signal == 0) {
      EXPECT_TRUE(ending.exitCode == vx::ExitCrashed || ending.exitCode == vx::ExitClean) << ending.exitCode;
    } else {
      EXPECT_EQ(ending.signal, SIGSEGV);
    }
  }
}

}  // namespace
