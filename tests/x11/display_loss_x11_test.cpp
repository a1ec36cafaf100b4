// The whole program on an X server of the test's own, which the test then
// ends, as a logout, a dropped remote connection or a crash of the display
// server would: the program must end within seconds with the crash status,
// one FATAL line naming the display, a crash report, and a save that was
// being written finished or left as it was.
//
// The program is the play harness's title run (orrin-play --visit --title):
// the game's own scenes on the SDL and GL platform, with a transcript that
// says when the title is ready and, with --slow-save, when a save is being
// written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vx/system/framework.h"

namespace {

using orrin::test::readText;
namespace fs = std::filesystem;

// Displays for tests that start and end X servers of their own; the first
// free one is taken. The servers tests/with_xvfb.sh starts get the lowest free
// displays from Xvfb itself, far below this range.
constexpr int kFirstDisplay = 129;
constexpr int kLastDisplay = 139;
constexpr auto kServerStartLimit = std::chrono::seconds(20);
constexpr auto kLossStartLimit = std::chrono::seconds(120);
// From the end of the server to the end of the program. The exit watchdog
// ends it LastWriteSeconds + 1 after the loss; the rest is room for a loaded
// machine, on which 5 s was once missed by 15 ms. A program that does not end
// by itself runs into the 60 s wait and reads as hung.
constexpr auto kLossEndLimit = std::chrono::seconds(20);
// A slot write pauses this long halfway: the display is gone meanwhile, and
// the write still finishes within the last writes' time.
constexpr int kSlowSaveMs = 1000;

bool acceptsConnections(int display) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// An Xvfb of the test's own on the first free display of its range.
class OwnXServer {
 public:
  ~OwnXServer() { end(SIGKILL); }

  // False with the reason in `error` when no display of the range could be had.
  bool start(const std::string& logPath, std::string& error) {
    for (int display = kFirstDisplay; display <= kLastDisplay; ++display) {
      if (fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) continue;
      const std::string name = ":" + std::to_string(display);
      pid_ = orrin::test::startChild("/usr/bin/Xvfb",
                                     {"Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"},
                                     orrin::test::faultTestEnvironment({}), "/", logPath);
      if (pid_ < 0) break;
      int status = 0;
      const bool ready = orrin::test::waitFor(
          [&] { return acceptsConnections(display) || ::waitpid(pid_, &status, WNOHANG) == pid_; },
          kServerStartLimit);
      if (ready && acceptsConnections(display)) {
        display_ = name;
        return true;
      }
      // Taken meanwhile, or the server did not come up: the next one.
      end(SIGKILL);
    }
    error = "no X server could be started on :" + std::to_string(kFirstDisplay) + " to :" +
            std::to_string(kLastDisplay) + "; its output:\n" + readText(logPath);
    return false;
  }

  const std::string& display() const { return display_; }

  // Ends the server with the signal and waits for it.
  void end(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct Loss {
  const char* name;
  std::vector<std::string> options;  // orrin-play's, before dungeon, floor and seed
  // True once the moment to end the display has come, from the transcript
  // and the program's threads.
  std::function<bool(const std::string& transcript, pid_t pid)> momentCome;
  bool slotWritten;  // the slot file must load afterwards
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

// A movie's pictures are being shown.
bool moviePlays(pid_t pid) { return orrin::test::hasThreadNamed(pid, "[vx] VideoOutRenderer"); }

std::string keys(const char* file) { return std::string(ORRIN_SOURCE_DIR) + "/tests/play/keys/" + file; }

class DisplayLoss : public ::testing::TestWithParam<Loss> {
 protected:
  std::string transcript() const { return readText(runDir_ + "/output.txt"); }

  orrin::test::TempDir dir_;
  std::string runDir_ = dir_.path() + "/run";
  std::string dataHome_ = dir_.path() + "/data";
};

TEST_P(DisplayLoss, TheProgramEndsWithTheCrashStatusAndKeepsItsSave) {
  const Loss& loss = GetParam();
  OwnXServer server;
  std::string error;
  ASSERT_TRUE(server.start(dir_.path() + "/xvfb.txt", error)) << error;
  orrin::test::makeProgramRunFolder(runDir_);

  std::vector<std::string> args{ORRIN_PLAY, "--visit", "--title", "--run", runDir_};
  args.insert(args.end(), loss.options.begin(), loss.options.end());
  args.insert(args.end(), {"1", "1", "7"});
  const std::vector<std::string> env = orrin::test::faultTestEnvironment(
      {"DISPLAY=" + server.display(), "XDG_DATA_HOME=" + dataHome_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
  const pid_t pid = orrin::test::startChild(ORRIN_PLAY, args, env, runDir_, runDir_ + "/output.txt");
  ASSERT_GT(pid, 0);
  const bool come = orrin::test::waitFor(
      [&] { return loss.momentCome(transcript(), pid) || ::waitpid(pid, nullptr, WNOHANG) == pid; },
      kLossStartLimit);
  ASSERT_TRUE(come && loss.momentCome(transcript(), pid)) << "the moment never came; transcript:\n" << transcript();

  server.end(SIGTERM);
  const auto ended = std::chrono::steady_clock::now();
  const orrin::test::ChildEnd end = orrin::test::waitForChild(pid, std::chrono::seconds(60));
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - ended);

  const std::string output = transcript();
  SCOPED_TRACE("ended " + std::to_string(took.count()) + " ms after the display; transcript:\n" + output);
  ASSERT_FALSE(end.hung);
  EXPECT_LE(took, kLossEndLimit);
  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(end.exitCode, vx::ExitCrashed);

  // The run's log: one FATAL line, naming the display and why.
  const std::string log = readText(runDir_ + "/__temp.log");
  size_t fatalLines = 0;
  for (size_t at = log.find(":FATAL:"); at != std::string::npos; at = log.find(":FATAL:", at + 1)) ++fatalLines;
  EXPECT_EQ(fatalLines, 1u) << log;
  const std::string named = "] The X display " + server.display() + " is lost (";
  EXPECT_NE(log.find(named), std::string::npos) << log;

  // Its crash report, which holds the log.
  const std::vector<std::string> reports = orrin::test::crashReportsIn(runDir_);
  ASSERT_EQ(reports.size(), 1u);
  const std::string report = readText(reports[0]);
  EXPECT_NE(report.find(named), std::string::npos);
  EXPECT_NE(report.find("\r\nException Code = EXCEPTION_BREAKPOINT\r\n"), std::string::npos);

  if (loss.slotWritten) {
    // The write the display's end met was finished: the slot loads, and no
    // ".new" is left over.
    const std::string slot = dataHome_ + "/My Games/Orrin/savedata1.sav";
    EXPECT_FALSE(fs::exists(slot + ".new"));
    const pid_t reader =
        orrin::test::startChild(ORRIN_PLAY, {ORRIN_PLAY, "--ranking", "--run", runDir_},
                                orrin::test::faultTestEnvironment({"XDG_DATA_HOME=" + dataHome_}), runDir_,
                                dir_.path() + "/ranking.txt");
    ASSERT_GT(reader, 0);
    const orrin::test::ChildEnd read = orrin::test::waitForChild(reader, std::chrono::seconds(60));
    EXPECT_EQ(read.exitCode, 0) << readText(dir_.path() + "/ranking.txt");
  }
}

const Loss kLosses[] = {
    // The menu over its looping background movie.
    {"AtTheTitle",
     {"--keys", keys("title_idle.keys")},
     [](const std::string& transcript, pid_t pid) {
       return transcript.find("\ntitle: menu\n") != std::string::npos && moviePlays(pid);
     },
     false},
    // The opening movie, before the menu.
    {"WhileTheOpeningMoviePlays",
     {},
     [](const std::string& transcript, pid_t pid) {
       return transcript.find("\ntitle: opening\n") != std::string::npos &&
              transcript.find("\ntitle: menu\n") == std::string::npos && moviePlays(pid);
     },
     false},
    // New game writes the fresh game's slot before its first floor.
    {"WhileASaveIsWritten",
     {"--keys", keys("title_new_game.keys"), "--slow-save", std::to_string(kSlowSaveMs)},
     [](const std::string& transcript, pid_t) {
       return transcript.find("\nsave: writing slot 1") != std::string::npos;
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Moments, DisplayLoss, ::testing::ValuesIn(kLosses),
                         [](const ::testing::TestParamInfo<Loss>& info) { return std::string(info.param.name); });

}  // namespace
