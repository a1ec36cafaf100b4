// The game's start-up on the sample content: from the run function's start
// to the game manager's first update; and one frame of the game manager
// (update and draw) with an empty scene stack. Each runs headless (no window
// system) on the null graphics device and on software GL (SDL's offscreen
// driver with Mesa's software renderer, unless the environment says other).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <cstdlib>

#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "platform/gl/glgraphicsdevice.h"
#include "platform/null/headlessapplication.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/whole_run.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/platform/backends.h"
#include "vx/platform/window.h"
#include "vx/rendering/renderer.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run folder and user-data folder under the temporary folder, with the
// sample content linked in; the working folder and XDG_DATA_HOME move there
// for the run and are put back after it.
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
    if (const char* data = std::getenv("XDG_DATA_HOME")) previousData_ = data;
    fs::current_path(root_ / "run");
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  ~BenchRunFolder() {
    fs::current_path(previous_);
    if (previousData_) {
      ::setenv("XDG_DATA_HOME", previousData_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  fs::path root_;
  fs::path previous_;
  std::optional<std::string> previousData_;
};

class TimedApp : public CMainApp {
 public:
  TimedApp(benchmark::State* frameState, Clock::time_point* firstUpdate) : frameState_(frameState), firstUpdate_(firstUpdate) {}
  void update() override {
    if (firstUpdate_ && *firstUpdate_ == Clock::time_point{}) *firstUpdate_ = Clock::now();
    if (frameState_ == nullptr) return;
    CGameManager* game = CGameManager::GetInstance();
    std::shared_ptr<vx::Window> window = vx::backends().mainWindow ? vx::backends().mainWindow() : nullptr;
    vx::Renderer* renderer = vx::Renderer::getInstance();
    // Headless there is no window: the frame goes to a canvas-sized target.
    vx::GraphicsSystem* graphics = vx::GraphicsSystem::getInstance();
    vx::GraphicsDevice* device = graphics ? graphics->getGraphicsDevice() : nullptr;
    const std::shared_ptr<vx::RenderTarget> target =
        device ? device->createRenderTarget(vx::makeStringIdFromChars(u"bench frame"), 1280, 720,
                                            vx::PixelFormat::R8G8B8A8_UNORM)
               : nullptr;
    for (auto _ : *frameState_) {
      game->update();
      game->draw(nullptr, target.get(), window ? window->getDepthBuffer().get() : nullptr);
      if (renderer) renderer->flush();
    }
    frameState_ = nullptr;
  }

 private:
  benchmark::State* frameState_;
  Clock::time_point* firstUpdate_;
};

enum class Device { Null, SoftwareGl };

void runGame(Device device, benchmark::State* frameState, Clock::time_point* firstUpdate) {
  vx::backends() = vx::Backends{};
  vx::backends().createFramework = [=] { return std::make_unique<TimedApp>(frameState, firstUpdate); };
  vx::backends().createApplication = [] { return std::make_unique<vx::null::HeadlessApplication>(1); };
  if (device == Device::SoftwareGl) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
  } else {
    vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::null::NullGraphicsDevice>(); };
  }
  const vx::WString args[] = {u"orrin"};
  vx::runProcess(1, args);
  vx::backends() = vx::Backends{};
}

void BM_StartUpToFirstGameUpdate(benchmark::State& state, Device device) {
  BenchRunFolder folder;
  for (auto _ : state) {
    Clock::time_point firstUpdate{};
    const Clock::time_point start = Clock::now();
    runGame(device, nullptr, &firstUpdate);
    if (firstUpdate == Clock::time_point{}) {
      state.SkipWithError("the game did not start");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(firstUpdate - start).count());
  }
}
BENCHMARK_CAPTURE(BM_StartUpToFirstGameUpdate, null_device, Device::Null)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(orrin::bench::IterationsOf(10));
BENCHMARK_CAPTURE(BM_StartUpToFirstGameUpdate, software_gl, Device::SoftwareGl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(orrin::bench::IterationsOf(10));

void BM_GameFrameWithAnEmptyStack(benchmark::State& state, Device device) {
  BenchRunFolder folder;
  runGame(device, &state, nullptr);
  if (state.iterations() == 0) state.SkipWithError("the game did not start");
}
BENCHMARK_CAPTURE(BM_GameFrameWithAnEmptyStack, null_device, Device::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameFrameWithAnEmptyStack, software_gl, Device::SoftwareGl)->Unit(benchmark::kMicrosecond);

}  // namespace
