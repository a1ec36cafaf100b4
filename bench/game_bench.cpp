// The game's start-up, headless on the sample content: from the run
// function's start to the game manager's first update; and one frame of the
// game manager (update and draw) with an empty scene stack.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <cstdlib>

#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "platform/null/headlessapplication.h"
#include "platform/null/nullgraphicsdevice.h"
#include "vx/platform/backends.h"
#include "vx/platform/window.h"
#include "vx/rendering/renderer.h"
#include "vx/system/logging.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run folder and user-data folder under the temporary folder, with the
// sample content linked in; the working folder moves there for the run.
class BenchRunFolder {
 public:
  BenchRunFolder() {
    root_ = fs::temp_directory_path() / ("orrin-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(root_ / "run");
    fs::create_directories(root_ / "data");
    for (const char* name : {"appconf.json", "metadata.json", "data"}) {
      if (!fs::exists(root_ / "run" / name)) fs::create_symlink(fs::path(ORRIN_RUN_DIR) / name, root_ / "run" / name);
    }
    previous_ = fs::current_path();
    fs::current_path(root_ / "run");
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  ~BenchRunFolder() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  fs::path root_;
  fs::path previous_;
};

class TimedApp : public CMainApp {
 public:
  TimedApp(benchmark::State* frameState, Clock::time_point* firstUpdate) : frameState_(frameState), firstUpdate_(firstUpdate) {}
  void update() override {
    if (firstUpdate_ && *firstUpdate_ == Clock::time_point{}) *firstUpdate_ = Clock::now();
    if (frameState_ == nullptr) return;
    CGameManager* game = CGameManager::GetInstance();
    std::shared_ptr<vx::Window> window = vx::backends().mainWindow();
    vx::Renderer* renderer = vx::Renderer::getInstance();
    for (auto _ : *frameState_) {
      game->update();
      game->draw(nullptr, nullptr, window ? window->getDepthBuffer().get() : nullptr);
      if (renderer) renderer->flush();
    }
    frameState_ = nullptr;
  }

 private:
  benchmark::State* frameState_;
  Clock::time_point* firstUpdate_;
};

void runGame(benchmark::State* frameState, Clock::time_point* firstUpdate) {
  vx::backends() = vx::Backends{};
  vx::backends().createFramework = [=] { return std::make_unique<TimedApp>(frameState, firstUpdate); };
  vx::backends().createApplication = [] { return std::make_unique<vx::null::HeadlessApplication>(1); };
  vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::null::NullGraphicsDevice>(); };
  const vx::WString args[] = {u"orrin"};
  vx::runProcess(1, args);
  vx::backends() = vx::Backends{};
}

void BM_StartUpToFirstGameUpdate(benchmark::State& state) {
  BenchRunFolder folder;
  for (auto _ : state) {
    Clock::time_point firstUpdate{};
    const Clock::time_point start = Clock::now();
    runGame(nullptr, &firstUpdate);
    if (firstUpdate == Clock::time_point{}) {
      state.SkipWithError("the game did not start");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(firstUpdate - start).count());
  }
}
BENCHMARK(BM_StartUpToFirstGameUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GameFrameWithAnEmptyStack(benchmark::State& state) {
  BenchRunFolder folder;
  runGame(&state, nullptr);
}
BENCHMARK(BM_GameFrameWithAnEmptyStack)->Unit(benchmark::kMicrosecond);

}  // namespace
