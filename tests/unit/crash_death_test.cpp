// Faults inside a real run: each case starts this test binary again as a
// child that runs the framework headless and faults in a chosen way, then
// checks the crash report the child left in its working directory and
// whether the exit sequence still ran.
//
// The child runs with the sanitizers' own signal handling switched off
// (handle_segv=0 and friends in ASAN_OPTIONS), so the program's handlers see
// the faults, and with leak checking off: a fault abandons the frames it
// happened in, and what they held is never freed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/null/headlessapplication.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "vx/platform/backends.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"

namespace {

using orrin::test::readText;

constexpr const char* kScenarioVariable = "ORRIN_CRASH_SCENARIO";
// The child exits with this plus what runProcess returned to it.
constexpr int kReturnedFromRun = 40;
constexpr int kReturnedCrashed = kReturnedFromRun + vx::ExitCrashed;
// The program's exit code when it ends without returning (a fault outside the
// guard, the exit watchdog).
constexpr int kCrashExitCode = vx::ExitCrashed;
// A child still running after this long hangs.
constexpr auto kChildTimeLimit = std::chrono::seconds(90);

// ---------------------------------------------------------------------------
// Child side: one fault per function, so the backtrace can be checked for it.

volatile bool gKeepRecursing = true;

__attribute__((noinline, no_sanitize("undefined"))) void crashWithSegv() {
  volatile int* volatile target = nullptr;
  *target = 1;
}

__attribute__((noinline, no_sanitize("undefined"))) void divideByZero() {
  volatile int numerator = 1;
  volatile int denominator = 0;
  volatile int quotient = numerator / denominator;
  (void)quotient;
}

__attribute__((noinline)) void executeIllegalInstruction() { __builtin_trap(); }

__attribute__((noinline)) void abortTheRun() { std::abort(); }

__attribute__((noinline)) void throwOutOfTheLoop() { throw std::runtime_error("nobody catches this"); }

__attribute__((noinline)) int overflowTheStack(int depth) {
  volatile char pad[2048];
  pad[0] = static_cast<char>(depth);
  if (!gKeepRecursing) return pad[0];
  return overflowTheStack(depth + 1) + pad[0];
}

__attribute__((noinline)) void writeFatalLine() {
  VX_LOG_FATAL << "fatal line inside the loop";
  // Execution carries on after a FATAL line.
  std::ofstream("after-fatal") << "yes";
}

__attribute__((noinline)) void crashOnWorkerThread() {
  std::thread worker([] { crashWithSegv(); });
  worker.join();
}

// Held by the frame that faults, wanted again by the exit sequence.
std::mutex gAbandonedLock;

__attribute__((noinline)) void crashHoldingALock() {
  gAbandonedLock.lock();
  crashWithSegv();
}

void faultFor(const std::string& scenario) {
  if (scenario == "segv") crashWithSegv();
  if (scenario == "fpe") divideByZero();
  if (scenario == "ill") executeIllegalInstruction();
  if (scenario == "abort") abortTheRun();
  if (scenario == "exception") throwOutOfTheLoop();
  if (scenario == "stack") overflowTheStack(0);
  if (scenario == "fatal") writeFatalLine();
  if (scenario == "thread") crashOnWorkerThread();
  if (scenario == "hang") crashHoldingALock();
}

// Runs only as the child (the parent starts it by name); skipped otherwise.
TEST(CrashChild, DISABLED_Run) {
  const char* value = std::getenv(kScenarioVariable);
  if (value == nullptr) GTEST_SKIP() << "runs only as the child of a crash test";
  const std::string scenario = value;

  vx::backends() = vx::Backends{};
  vx::backends().createApplication = [scenario] {
    auto app = std::make_unique<vx::null::HeadlessApplication>(4);
    vx::null::HeadlessApplication* raw = app.get();
    app->setOnPump([scenario, raw] {
      if (raw->getPumpCount() != 2) return;
      VX_LOG_INFO << "before the fault";
      faultFor(scenario);
    });
    return app;
  };
  if (scenario == "exit") vx::addExitCallback([] { crashWithSegv(); });
  if (scenario == "hang") {
    vx::addExitCallback([] {
      const std::lock_guard lock(gAbandonedLock);
    });
  }

  const vx::WString args[] = {u"vx_unit_tests"};
  const int result = vx::runProcess(1, args);
  std::_Exit(kReturnedFromRun + result);
}

// ---------------------------------------------------------------------------
// Parent side.

struct ChildRun {
  int exitCode = -1;  // -1 when the child did not exit normally
  int signal = 0;
  bool hung = false;  // still running after kChildTimeLimit (then killed)
  std::vector<std::string> reports;  // names of the crash reports written
  std::string report;                // text of the first one
  bool preferencesWritten = false;
  bool logFileLeft = false;
  bool continuedAfterFatal = false;
  std::string output;  // the child's standard output and error
};

ChildRun runChild(const std::string& scenario) {
  orrin::test::TempDir dir;
  const std::string runDir = dir.path() + "/run";
  const std::string dataDir = dir.path() + "/data";
  std::filesystem::create_directories(runDir);
  std::filesystem::create_directories(dataDir);
  std::ofstream(runDir + "/appconf.json") << R"({"system": {"title": "Crash Test"}})";

  const std::vector<std::string> env = orrin::test::faultTestEnvironment(
      {std::string(kScenarioVariable) + "=" + scenario, "XDG_DATA_HOME=" + dataDir, "HOME=" + dir.path()});
  // An exception must leave the test body uncaught, as it would leave main.
  const std::vector<std::string> args = {"vx_unit_tests", "--gtest_filter=CrashChild.DISABLED_Run",
                                         "--gtest_also_run_disabled_tests", "--gtest_catch_exceptions=0"};
  const std::string outputPath = dir.path() + "/output.txt";

  ChildRun run;
  const pid_t pid = orrin::test::startChild("/proc/self/exe", args, env, runDir, outputPath);
  if (pid < 0) return run;
  const orrin::test::ChildEnd end = orrin::test::waitForChild(pid, kChildTimeLimit);
  run.hung = end.hung;
  run.exitCode = end.exitCode;
  run.signal = end.signal;

  const std::regex reportName(R"(\d{8}-\d{6}\.log)");
  for (const auto& entry : std::filesystem::directory_iterator(runDir)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, reportName)) run.reports.push_back(name);
  }
  if (!run.reports.empty()) run.report = readText(runDir + "/" + run.reports.front());
  run.preferencesWritten = std::filesystem::exists(dataDir + "/My Games/Crash Test/userprefs.json");
  run.logFileLeft = std::filesystem::exists(runDir + "/__temp.log");
  run.continuedAfterFatal = std::filesystem::exists(runDir + "/after-fatal");
  run.output = readText(outputPath);
  return run;
}

struct Scenario {
  const char* name;
  const char* codeName;  // as written after "Exception Code = "
  std::vector<std::string> parameterLines;  // patterns
  const char* faultingFunction;  // must appear in the backtrace
  int exitCode;
  bool exitSequenceRuns;
  bool preferencesWritten;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class CrashDeathTest : public ::testing::TestWithParam<Scenario> {};

// Frame entries: two spaces, then the symbol (or "(No symbol)").
int countFrames(const std::string& report) {
  const size_t start = report.find("Backtrace:\r\n");
  if (start == std::string::npos) return -1;
  std::istringstream lines(report.substr(start));
  std::string line;
  int frames = 0;
  while (std::getline(lines, line)) {
    if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ') ++frames;
  }
  return frames;
}

TEST_P(CrashDeathTest, WritesTheReportAndEndsAsExpected) {
  const Scenario& s = GetParam();
  const ChildRun run = runChild(s.name);
  SCOPED_TRACE("child output:\n" + run.output + "\nreport:\n" + run.report);

  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, s.exitCode);
  ASSERT_EQ(run.reports.size(), 1u);
  const std::string& report = run.report;

  // Every line ends in CR LF.
  for (size_t i = report.find('\n'); i != std::string::npos; i = report.find('\n', i + 1)) {
    ASSERT_TRUE(i > 0 && report[i - 1] == '\r') << "bare LF at " << i;
  }
  // The run's log lines come first.
  EXPECT_NE(report.find(":INFO:crash_death_test.cpp("), std::string::npos);
  EXPECT_LT(report.find("before the fault\r\n"), report.find("OS Version: "));
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\r\n\r\nOS Version: Linux \d+\.\d+\.\d+\r\n\r\n)")));
  EXPECT_NE(report.find(std::string("\r\nException Code = ") + s.codeName + "\r\n"), std::string::npos);
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\r\nException Address = 0x[0-9A-F]{16}\r\n\r\n)")));
  std::string parameters = R"(\r\nException Infomations:\r\n)";
  for (const std::string& line : s.parameterLines) parameters += line + R"(\r\n)";
  EXPECT_TRUE(std::regex_search(report, std::regex(parameters + R"(\r\nRIP 0x)")));
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\r\nRIP 0x[0-9A-F]{16} RBP 0x[0-9A-F]{16}\r\n)"
                                                   R"(RAX 0x[0-9A-F]{16} RBX 0x[0-9A-F]{16} RCX 0x[0-9A-F]{16}\r\n\r\n)"
                                                   R"(Backtrace:\r\n)")));

  // A symbolised backtrace of at most 64 frames that shows the fault's function and its source line.
  const int frames = countFrames(report);
  EXPECT_GE(frames, 2);
  EXPECT_LE(frames, 64);
  EXPECT_TRUE(std::regex_search(report, std::regex(std::string(s.faultingFunction) + R"(\(.*\)[^\r\n]* \[0x[0-9A-F]{16}\+\d+\]\r\n)")));
  EXPECT_NE(report.find("crash_death_test.cpp:"), std::string::npos);

  // The exit sequence: the user's preferences are written and the application removes the log.
  // After a fault in the guard the preferences come first, whether or not the rest finishes.
  EXPECT_EQ(run.preferencesWritten, s.preferencesWritten);
  EXPECT_EQ(run.logFileLeft, !s.exitSequenceRuns);
}

// A write (1) to address 0.
const std::vector<std::string> kWriteToNull = {R"(  params\[0\]: 0x0000000000000001)",
                                               R"(  params\[1\]: 0x0000000000000000)"};
// A write just below the stack's end.
const std::vector<std::string> kWriteToStackEnd = {R"(  params\[0\]: 0x0000000000000001)",
                                                   R"(  params\[1\]: 0x[0-9A-F]{16})"};

INSTANTIATE_TEST_SUITE_P(
    Faults, CrashDeathTest,
    ::testing::Values(
        // Faults on the main thread inside start-up or the loop: report, then the exit sequence.
        Scenario{"segv", "EXCEPTION_ACCESS_VIOLATION", kWriteToNull, "crashWithSegv", kReturnedCrashed, true, true},
        Scenario{"fpe", "EXCEPTION_INT_DIVIDE_BY_ZERO", {}, "divideByZero", kReturnedCrashed, true, true},
        Scenario{"ill", "EXCEPTION_ILLEGAL_INSTRUCTION", {}, "executeIllegalInstruction", kReturnedCrashed, true,
                 true},
        Scenario{"abort", "0xE06D7363", {}, "abortTheRun", kReturnedCrashed, true, true},
        Scenario{"exception", "0xE06D7363", {}, "throwOutOfTheLoop", kReturnedCrashed, true, true},
        Scenario{"stack", "EXCEPTION_STACK_OVERFLOW", kWriteToStackEnd, "overflowTheStack", kReturnedCrashed, true,
                 true},
        // The exit sequence waits for a lock the faulting frame held: the
        // preferences are written first and the watchdog ends the process.
        Scenario{"hang", "EXCEPTION_ACCESS_VIOLATION", kWriteToNull, "crashWithSegv", kCrashExitCode, false, true},
        // Elsewhere the report is written and the process ends.
        Scenario{"thread", "EXCEPTION_ACCESS_VIOLATION", kWriteToNull, "crashWithSegv", kCrashExitCode, false, false},
        Scenario{"exit", "EXCEPTION_ACCESS_VIOLATION", kWriteToNull, "crashWithSegv", kCrashExitCode, false, false}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST(CrashDeathTest, FatalLineWritesABreakpointReportAndTheRunGoesOn) {
  const ChildRun run = runChild("fatal");
  SCOPED_TRACE("child output:\n" + run.output + "\nreport:\n" + run.report);
  // The run goes on, but it did not end cleanly.
  EXPECT_EQ(run.exitCode, kReturnedCrashed);
  ASSERT_EQ(run.reports.size(), 1u);
  EXPECT_TRUE(run.continuedAfterFatal);
  EXPECT_TRUE(run.preferencesWritten);
  EXPECT_FALSE(run.logFileLeft);
  // The FATAL line itself is part of the copied log.
  EXPECT_TRUE(std::regex_search(run.report, std::regex(R"(:FATAL:crash_death_test\.cpp\(\d+\)\] fatal line inside the loop\r\n)")));
  EXPECT_NE(run.report.find("\r\nException Code = EXCEPTION_BREAKPOINT\r\n"), std::string::npos);
  EXPECT_NE(run.report.find("Exception Infomations:\r\n\r\nRIP 0x"), std::string::npos);
  EXPECT_NE(run.report.find("writeFatalLine()"), std::string::npos);
  const int frames = countFrames(run.report);
  EXPECT_GE(frames, 2);
  EXPECT_LE(frames, 64);
}

}  // namespace
