// From exec to the first presented frame of the initial scene: the game as a
// player starts it (startup/startup_probe.cpp: SDL, OpenGL) in a fresh
// user-data folder each run, beside a bare SDL2 + GL window that clears and
// swaps once (startup/bare_gl_window.cpp), started in pairs so both meet
// the same load, the pair's order alternating. Software GL: SDL's offscreen
// driver and Mesa's software renderer unless the environment says other.
// Ten repetitions: read the median, and the spread from stddev, min and max;
// the counters give the bare window's seconds and the ratio. Build Release
// for the figure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "startup/floorchange.h"
#include "startup/memoryaccount.h"
#include "support/whole_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run folder with the sample content linked in, under the temporary folder.
class StartupRunFolder {
 public:
  StartupRunFolder() {
    root_ = fs::temp_directory_path() / ("orrin-startup-" + std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(root_ / "run");
    // The half-size data and the costumes' variant sets too, for low-end mode and the costumes.
    for (const char* name : {"appconf.json", "metadata.json", "data", "data_half", "mod", "mod_half"}) {
      const fs::path target = fs::path(ORRIN_RUN_DIR) / name;
      if (fs::exists(target)) fs::create_symlink(target, root_ / "run" / name);
    }
  }
  ~StartupRunFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  StartupRunFolder(const StartupRunFolder&) = delete;
  StartupRunFolder& operator=(const StartupRunFolder&) = delete;

  fs::path run() const { return root_ / "run"; }
  // An empty user-data folder, new for every start.
  fs::path freshData() {
    const fs::path data = root_ / ("data-" + std::to_string(++starts_));
    fs::create_directories(data);
    return data;
  }

 private:
  fs::path root_;
  int starts_ = 0;
};

// The environment of the child: ours, with the probe's descriptor, the data
// folder and the software-GL defaults.
std::vector<std::string> childEnvironment(int fd, const fs::path& data, const char* until) {
  std::vector<std::string> env;
  bool videoDriver = false, softwareGl = false;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("ORRIN_PROBE_FD=", 0) == 0 || entry.rfind("XDG_DATA_HOME=", 0) == 0 ||
        entry.rfind("ORRIN_PROBE_UNTIL=", 0) == 0) {
      continue;
    }
    videoDriver |= entry.rfind("SDL_VIDEODRIVER=", 0) == 0;
    softwareGl |= entry.rfind("LIBGL_ALWAYS_SOFTWARE=", 0) == 0;
    env.push_back(entry);
  }
  env.push_back("ORRIN_PROBE_FD=" + std::to_string(fd));
  env.push_back("XDG_DATA_HOME=" + data.string());
  if (until != nullptr) env.push_back(std::string("ORRIN_PROBE_UNTIL=") + until);
  if (!videoDriver) env.push_back("SDL_VIDEODRIVER=offscreen");
  if (!softwareGl) env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
  return env;
}

// Seconds from the spawn to the program's report, or why there are none; the
// report's bytes, and the spawn's time on the steady clock.
struct FirstFrame {
  double seconds = -1;
  std::string error;  // empty when the frame came and the program ended well
  std::string report;
  double spawnedAt = 0;
};

std::string systemError(const char* step) { return std::string(step) + " failed: " + std::strerror(errno); }

// The child's end: exit status 0 after its byte.
std::string statusError(int status) {
  if (WIFSIGNALED(status)) return std::string("it was ended by signal ") + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status)) return "it ended in an unknown way";
  switch (WEXITSTATUS(status)) {
    case 0:
      return {};
    default:
      return "it exited with status " + std::to_string(WEXITSTATUS(status));
  }
}

// `until` (null: the probe's default) is handed to the probe as
// ORRIN_PROBE_UNTIL; the report is `reportBytes` long. `argument`, when not
// null, is the program's one command-line argument.
FirstFrame secondsToFirstFrame(const char* program, const fs::path& folder, const fs::path& data,
                               const char* until = nullptr, size_t reportBytes = 1,
                               const char* argument = nullptr) {
  FirstFrame result;
  int fds[2];
  if (::pipe(fds) != 0) {
    result.error = systemError("pipe");
    return result;
  }
  if (::fcntl(fds[0], F_SETFD, FD_CLOEXEC) != 0) {
    result.error = systemError("fcntl");
    ::close(fds[0]);
    ::close(fds[1]);
    return result;
  }
  const std::vector<std::string> env = childEnvironment(fds[1], data, until);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string where = folder.string();
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};

  // posix_spawn rather than fork: the child shares the parent's memory until
  // it execs, so the start costs the same however large this process has
  // grown over the benchmarks before (a fork copies its page tables).
  posix_spawn_file_actions_t actions;
  int spawned = posix_spawn_file_actions_init(&actions);
  const bool madeActions = spawned == 0;
  if (madeActions) spawned = posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
  const Clock::time_point start = Clock::now();
  pid_t pid = -1;
  if (spawned == 0) spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  if (madeActions) posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid = -1;
    result.error = std::string("starting ") + program + " in " + where + " failed: " + std::strerror(spawned);
  }
  ::close(fds[1]);
  std::string report(reportBytes, '\0');
  size_t got = 0;
  if (pid > 0) {
    while (got < reportBytes) {
      const ssize_t n = ::read(fds[0], report.data() + got, reportBytes - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result.error = systemError("read");
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ::close(fds[0]);
  if (pid > 0) {
    int status = 0;
    pid_t waited = -1;
    do {
      waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    std::string ended = waited < 0 ? systemError("waitpid") : statusError(status);
    if (result.error.empty() && !ended.empty()) result.error = std::move(ended);
  }
  if (result.error.empty() && got != reportBytes) result.error = "it ended without showing a frame";
  if (result.error.empty()) {
    result.seconds = seconds;
    result.report = std::move(report);
    result.spawnedAt = std::chrono::duration<double>(start.time_since_epoch()).count();
  }
  return result;
}

double minimum(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double maximum(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Ten one-shot runs timed by hand, in milliseconds, with their min and max.
void TenTimedStarts(benchmark::internal::Benchmark* b) {
  b->UseManualTime()
      ->Iterations(1)
      ->Repetitions(orrin::bench::RepetitionsOf(10))
      ->ComputeStatistics("min", minimum)
      ->ComputeStatistics("max", maximum)
      ->Unit(benchmark::kMillisecond);
}

void BM_ExecToFirstFrame(benchmark::State& state) {
  StartupRunFolder folder;
  // Which of the pair starts first alternates from pair to pair. With one
  // iteration a repetition, each pair is a separate run of this function, so
  // the count is kept across them. On a virtual machine a start that follows
  // a smaller process can meet memory the host backs anew; a fixed order
  // would charge that to one side.
  static int pairs = 0;
  for (auto _ : state) {
    const bool bareFirst = pairs++ % 2 == 0;
    FirstFrame bare, game;
    if (bareFirst) bare = secondsToFirstFrame(ORRIN_BARE_GL_WINDOW, folder.run(), folder.freshData());
    game = secondsToFirstFrame(ORRIN_STARTUP_PROBE, folder.run(), folder.freshData());
    if (!bareFirst) bare = secondsToFirstFrame(ORRIN_BARE_GL_WINDOW, folder.run(), folder.freshData());
    if (!bare.error.empty() || !game.error.empty()) {
      const std::string why =
          !bare.error.empty() ? "the bare GL window: " + bare.error : "the game: " + game.error;
      state.SkipWithError(why.c_str());
      break;
    }
    state.SetIterationTime(game.seconds);
    state.counters["bare_window_s"] = bare.seconds;
    state.counters["game_over_bare"] = game.seconds / bare.seconds;
  }
}
BENCHMARK(BM_ExecToFirstFrame)->Apply(TenTimedStarts);

// From exec to the first frame in which the title takes keys: the game as a
// player starts it, no saves (a fresh user-data folder each start), the
// opening's fade-in over. The parts, in seconds, from the probe's marks:
// process start (exec to main), start-up steps (the application's
// initialisation), initial scene (to the title's first frame), readiness
// pass (to the title ready) and fade-in (to the first key-taking frame).
// The goal is at most 1.5 s.
void BM_ExecToTitleKeys(benchmark::State& state) {
  StartupRunFolder folder;
  constexpr size_t kMarks = 5;
  for (auto _ : state) {
    const FirstFrame game =
        secondsToFirstFrame(ORRIN_STARTUP_PROBE, folder.run(), folder.freshData(), "title", kMarks * sizeof(double));
    if (!game.error.empty()) {
      state.SkipWithError(("the game: " + game.error).c_str());
      break;
    }
    double marks[kMarks];
    std::memcpy(marks, game.report.data(), sizeof marks);
    state.SetIterationTime(game.seconds);
    state.counters["process_start_s"] = marks[0] - game.spawnedAt;
    state.counters["startup_steps_s"] = marks[1] - marks[0];
    state.counters["initial_scene_s"] = marks[2] - marks[1];
    state.counters["readiness_pass_s"] = marks[3] - marks[2];
    state.counters["fade_in_s"] = marks[4] - marks[3];
  }
}
BENCHMARK(BM_ExecToTitleKeys)->Apply(TenTimedStarts);

// The memory account: the game as a player starts it, no saves, played on
// by the probe (confirm tapped) through the title, the save slots and the
// opening story to dungeon 1's first floor; at the title taking keys, in the
// story and on the floor in play it reads what the process holds, by owner
// (startup/memoryaccount.h). Counters in MiB, `<moment>_<owner>`; the table
// goes to standard error. Three repetitions: software GL keeps its textures
// in the process, so run it on the driver the figures are for. /0 is normal
// mode, /1 low-end mode ("force_v_mode": the half-size data), whose goal is
// at most 300 MiB resident, peak included, at each moment.
void BM_MemoryAccount(benchmark::State& state) {
  const bool lowEnd = state.range(0) != 0;
  using orrin::bench::MemoryAccount;
  constexpr const char* kMoments[] = {"title", "story", "floor"};
  constexpr size_t kMomentCount = std::size(kMoments);
  StartupRunFolder folder;
  for (auto _ : state) {
    const FirstFrame game = secondsToFirstFrame(ORRIN_STARTUP_PROBE, folder.run(), folder.freshData(), "floor",
                                                kMomentCount * sizeof(MemoryAccount),
                                                lowEnd ? "force_v_mode" : nullptr);
    if (!game.error.empty()) {
      state.SkipWithError(("the game: " + game.error).c_str());
      break;
    }
    MemoryAccount account[kMomentCount];
    std::memcpy(account, game.report.data(), sizeof account);
    state.SetIterationTime(game.seconds);
    std::fprintf(stderr, "%-16s", "MiB");
    for (const char* moment : kMoments) std::fprintf(stderr, "%10s", moment);
    std::fprintf(stderr, "\n");
    for (size_t owner = 0; owner < orrin::bench::MemoryOwnerCount; ++owner) {
      std::fprintf(stderr, "%-16s", orrin::bench::kMemoryOwnerNames[owner]);
      for (size_t m = 0; m < kMomentCount; ++m) {
        std::fprintf(stderr, "%10.1f", account[m][owner]);
        state.counters[std::string(kMoments[m]) + "_" + orrin::bench::kMemoryOwnerNames[owner]] = account[m][owner];
      }
      std::fprintf(stderr, "\n");
    }
  }
}
BENCHMARK(BM_MemoryAccount)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Repetitions(orrin::bench::RepetitionsOf(3))->Unit(benchmark::kSecond);

// The whole-run check's one walk for the story-against-title and the floor
// change probes: both walk alike from the start through the title to the
// opening story, so one run of the probe times the title's and the story's
// frames and then goes on to the stairs (ORRIN_PROBE_UNTIL=frames,stairs).
// Each benchmark reads its own part; without the check each runs its own.
struct SharedWalk {
  bool ran = false;
  std::string error;  // the probe's, for both
  orrin::bench::FrameCost costs[2];
  orrin::bench::FloorChangeCost change;
};

// True when the probe gave its report; else the benchmark reports why.
bool probeReported(benchmark::State& state, const std::string& error) {
  if (error.empty()) return true;
  state.SkipWithError(("the game: " + error).c_str());
  return false;
}

const SharedWalk& sharedWalk() {
  static SharedWalk walk;
  if (walk.ran) return walk;
  walk.ran = true;
  StartupRunFolder folder;
  constexpr size_t kCosts = sizeof walk.costs;
  const FirstFrame game = secondsToFirstFrame(ORRIN_STARTUP_PROBE, folder.run(), folder.freshData(), "frames,stairs",
                                              kCosts + sizeof walk.change);
  walk.error = game.error;
  if (walk.error.empty()) {
    std::memcpy(walk.costs, game.report.data(), kCosts);
    std::memcpy(&walk.change, game.report.data() + kCosts, sizeof walk.change);
  }
  return walk;
}

// The opening story's frames against the title's, each pair in one run of the
// probe (the title's frames, then the story's, under the same load): the CPU
// a frame of each and the story's over the title's, per run.
void BM_StoryAgainstTitle(benchmark::State& state) {
  using orrin::bench::FrameCost;
  StartupRunFolder folder;
  for (auto _ : state) {
    FrameCost cost[2];
    if (orrin::bench::WholeRunCheck()) {
      const SharedWalk& walk = sharedWalk();
      if (!probeReported(state, walk.error)) break;
      std::memcpy(cost, walk.costs, sizeof cost);
    } else {
      const FirstFrame game =
          secondsToFirstFrame(ORRIN_STARTUP_PROBE, folder.run(), folder.freshData(), "frames", sizeof cost);
      if (!probeReported(state, game.error)) break;
      std::memcpy(cost, game.report.data(), sizeof cost);
    }
    state.SetIterationTime(cost[1].cpuMs * 1e-3);
    state.counters["title_cpu_ms"] = cost[0].cpuMs;
    state.counters["story_cpu_ms"] = cost[1].cpuMs;
    state.counters["title_wall_ms"] = cost[0].wallMs;
    state.counters["story_wall_ms"] = cost[1].wallMs;
    state.counters["story_over_title"] = cost[0].cpuMs > 0 ? cost[1].cpuMs / cost[0].cpuMs : 0;
  }
}
BENCHMARK(BM_StoryAgainstTitle)->UseManualTime()->Iterations(1)->Repetitions(orrin::bench::RepetitionsOf(5))->Unit(benchmark::kMillisecond);

// The set-up frame of a floor change: the game as a player starts it, no
// saves, played on by the probe to dungeon 1's first floor, where it opens
// the floor's stair menu as stepping on the stairs does, leaves it up for a
// second and takes the way on (startup/floorchange.h). The time is that of
// the frame whose update sets the next floor up, from its update's start to
// the next update's (update, draw, present); counters: its update alone, the
// pictures it loaded at once and the mean frame while the floor was left
// (what a frame of the old floor costs under the same load). Ten repetitions, a fresh start each: read
// the median. The goal is at most 33 ms (two frames at 60 Hz) on software GL.
void BM_FloorChangeSetupFrame(benchmark::State& state) {
  using orrin::bench::FloorChangeCost;
  StartupRunFolder folder;
  for (auto _ : state) {
    FloorChangeCost cost;
    if (orrin::bench::WholeRunCheck()) {
      const SharedWalk& walk = sharedWalk();
      if (!probeReported(state, walk.error)) break;
      cost = walk.change;
    } else {
      const FirstFrame game =
          secondsToFirstFrame(ORRIN_STARTUP_PROBE, folder.run(), folder.freshData(), "stairs", sizeof cost);
      if (!probeReported(state, game.error)) break;
      std::memcpy(&cost, game.report.data(), sizeof cost);
    }
    state.SetIterationTime(cost.frameMs * 1e-3);
    state.counters["update_ms"] = cost.updateMs;
    state.counters["loaded_at_once"] = cost.loadedAtOnce;
    state.counters["load_ms"] = cost.loadMs;
    state.counters["leaving_frame_ms"] = cost.leavingFrameMs;
  }
}
BENCHMARK(BM_FloorChangeSetupFrame)->Apply(TenTimedStarts);

}  // namespace
