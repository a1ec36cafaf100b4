// Termination signals on a real X server: SIGTERM and SIGINT close the
// program as closing its window does, writing userprefs.json and ending with
// status 0; an exit that a stuck thread holds up still ends within its bound,
// with the crash status.
//
// The stuck thread is the texture upload thread of a run of the framework
// alone: this test binary started again as a child (TerminationChild), whose
// upload thread a hook holds at its start, as a driver call that never
// returns would.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gl/gluploader.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/harness_backends.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vx/platform/thread.h"
#include "vx/system/framework.h"

namespace {

using orrin::test::readText;
namespace fs = std::filesystem;

constexpr const char* kChildVariable = "ORRIN_TERMINATION_CHILD";
constexpr const char* kHeldMarker = "upload-thread-held";
// The child exits with this plus what runProcess returned to it.
constexpr int kReturnedFromRun = 40;
constexpr auto kSignalStartLimit = std::chrono::seconds(120);
// The exit's bound: the watchdog's, with time for the sanitized child to go on
// a busy machine (seen taking 10.7 s at a load of 90). A stuck exit would be
// cut by the watchdog at its bound or hang to the wait's 60 s.
constexpr auto kExitBound = std::chrono::seconds(vx::ExitWatchdogSeconds + 15);

// ---------------------------------------------------------------------------
// Child side: the framework on SDL and GL with no game, until a signal ends it.

TEST(TerminationChild, DISABLED_Run) {
  const char* scenario = std::getenv(kChildVariable);
  if (scenario == nullptr) GTEST_SKIP() << "runs only as the child of a termination test";
  vx::backends() = vx::Backends{};
  vx::backends().createFramework = [] { return std::make_unique<vx::Framework>(-1); };
  orrin::test::UseHarnessBackends(false);
  if (std::string(scenario) == "stuck-uploader") {
    vx::gl::GLUploader::setThreadStartHook([] {
      std::ofstream(kHeldMarker) << "held";
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    });
  }
  const vx::WString args[] = {u"vx_x11_tests"};
  std::_Exit(kReturnedFromRun + vx::runProcess(1, args));
}

// ---------------------------------------------------------------------------
// Parent side.

struct Ending {
  orrin::test::ChildEnd end;
  std::chrono::milliseconds took{0};  // from the signal to the end
  bool preferencesWritten = false;    // after the signal
  std::string output;
};

class Termination : public ::testing::Test {
 protected:
  // Starts `program` in a run folder of its own, waits until `ready` holds
  // for it and it catches the signal, removes the preferences its start wrote
  // and sends the signal.
  Ending signalOnceReady(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv, int signal,
                         const std::function<bool(pid_t)>& ready) {
    orrin::test::makeProgramRunFolder(runDir_);
    std::vector<std::string> env{"XDG_DATA_HOME=" + dataHome_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    Ending ending;
    const pid_t pid =
        orrin::test::startChild(program, args, orrin::test::faultTestEnvironment(env), runDir_, outputPath());
    if (pid <= 0) return ending;
    const bool started = orrin::test::waitFor(
        [&] { return orrin::test::catchesSignal(pid, program, signal) && ready(pid); }, kSignalStartLimit);
    EXPECT_TRUE(started) << "the program never got ready; its output:\n" << readText(outputPath());
    fs::remove(preferences());
    const auto sent = std::chrono::steady_clock::now();
    ::kill(pid, signal);
    ending.end = orrin::test::waitForChild(pid, std::chrono::seconds(60));
    ending.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    ending.preferencesWritten = fs::exists(preferences());
    ending.output = readText(outputPath());
    return ending;
  }

  std::string outputPath() const { return dir_.path() + "/output.txt"; }
  std::string preferences() const { return dataHome_ + "/My Games/Orrin/userprefs.json"; }

  orrin::test::TempDir dir_;
  std::string runDir_ = dir_.path() + "/run";
  std::string dataHome_ = dir_.path() + "/data";
};

TEST_F(Termination, AtTheTitleTheProgramClosesAsItsWindowDoes) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
    SCOPED_TRACE(name);
    fs::remove_all(runDir_);
    fs::remove_all(dataHome_);
    // The title is up once its opening movie plays.
    const Ending ending = signalOnceReady(ORRIN_PROGRAM, {ORRIN_PROGRAM}, {}, signal, [](pid_t pid) {
      return orrin::test::hasThreadNamed(pid, "[vx] VideoOutRenderer");
    });
    SCOPED_TRACE("ended " + std::to_string(ending.took.count()) + " ms after the signal; output:\n" + ending.output);
    ASSERT_FALSE(ending.end.hung);
    EXPECT_EQ(ending.end.signal, 0);
    EXPECT_EQ(ending.end.exitCode, vx::ExitClean);
    EXPECT_LE(ending.took, kExitBound);
    EXPECT_TRUE(ending.preferencesWritten);
    EXPECT_NE(ending.output.find("] " + name + " asks the program to end: the main window closes."), std::string::npos);
    EXPECT_TRUE(orrin::test::crashReportsIn(runDir_).empty());
  }
}

TEST_F(Termination, AStuckUploadThreadEndsTheExitWithinItsBound) {
  struct Case {
    const char* scenario;
    int exitCode;
    bool abandoned;
  };
  const Case cases[] = {
      {"plain", kReturnedFromRun + vx::ExitClean, false},
      {"stuck-uploader", vx::ExitCrashed, true},
  };
  const std::string self = fs::read_symlink("/proc/self/exe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    fs::remove_all(runDir_);
    fs::remove_all(dataHome_);
    const std::string held = runDir_ + "/" + kHeldMarker;
    const Ending ending = signalOnceReady(
        self,
        {self, "--gtest_filter=TerminationChild.DISABLED_Run", "--gtest_also_run_disabled_tests"},
        {std::string(kChildVariable) + "=" + c.scenario}, SIGTERM,
        [&](pid_t) { return !c.abandoned || fs::exists(held); });
    SCOPED_TRACE("ended " + std::to_string(ending.took.count()) + " ms after the signal; output:\n" + ending.output);
    ASSERT_FALSE(ending.end.hung);
    EXPECT_EQ(ending.end.signal, 0);
    EXPECT_EQ(ending.end.exitCode, c.exitCode);
    EXPECT_LE(ending.took, kExitBound);
    // Either way what the exit keeps is written.
    EXPECT_TRUE(ending.preferencesWritten);
    const bool named = ending.output.find("] The texture upload thread did not stop within " +
                                          std::to_string(vx::ThreadStopLimit.count()) +
                                          " ms; it is abandoned and the program ends here.") != std::string::npos;
    EXPECT_EQ(named, c.abandoned);
    if (c.abandoned) {
      EXPECT_GE(ending.took, vx::ThreadStopLimit);
    }
  }
}

}  // namespace
