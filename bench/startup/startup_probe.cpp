// The game started as a player starts it (SDL, OpenGL), for the start-up
// benchmark (../startup_bench.cpp). By default, when the first frame of the
// initial scene has been presented, one byte goes to the file descriptor
// named by ORRIN_PROBE_FD and the process ends at once. With
// ORRIN_PROBE_UNTIL=title it runs on to the first frame in which the title
// takes keys (ready, its fade-in over: the opening's confirm) and writes
// five monotonic-clock seconds instead: entering main, the start-up steps
// done, the title made, the title ready, the title taking keys. Benchmark
// use only.
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/scene/scenecontroller.h"
#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "game/scene/titlescene.h"
#include "platform/gl/glgraphicsdevice.h"
#include "platform/sdl/sdlapplication.h"
#include "platform/sdl/sdlaudiodevice.h"
#include "platform/sdl/sdlinputbackend.h"
#include "vx/platform/backends.h"
#include "vx/system/framework.h"
#include "vx/text/encoding.h"

namespace {

int probeDescriptor() {
  const char* text = std::getenv("ORRIN_PROBE_FD");
  return text ? std::atoi(text) : -1;
}

bool untilTitle() {
  const char* text = std::getenv("ORRIN_PROBE_UNTIL");
  return text && std::strcmp(text, "title") == 0;
}

// The steady clock of the benchmark's parent (CLOCK_MONOTONIC), in seconds.
double monotonicSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

enum Mark { EnteredMain, StartedUp, TitleMade, TitleReady, TitleTakesKeys, MarkCount };
std::array<double, MarkCount> gMarks{};

[[noreturn]] void report(const void* bytes, size_t size) {
  const int fd = probeDescriptor();
  if (fd >= 0 && ::write(fd, bytes, size) != static_cast<ssize_t>(size)) std::_Exit(3);
  std::_Exit(0);
}

// The first update makes the initial scene, and the frame after it is drawn
// and presented before the second update begins.
class ProbeApp final : public CMainApp {
 public:
  bool initialize() override {
    const bool ok = CMainApp::initialize();
    gMarks[StartedUp] = monotonicSeconds();
    return ok;
  }
  void update() override {
    if (!title_ && ++updates_ == 2) {
      const char done = 1;
      report(&done, 1);
    }
    CMainApp::update();
    if (title_) watchTitle();
  }

 private:
  void watchTitle() {
    const auto* controller = CGameManager::GetInstance()->getSceneController();
    const auto* title = dynamic_cast<const CTitleScene*>(controller ? controller->getTopScene() : nullptr);
    if (title == nullptr) return;
    if (gMarks[TitleMade] == 0) gMarks[TitleMade] = monotonicSeconds();
    if (!title->isReady()) return;
    if (gMarks[TitleReady] == 0) gMarks[TitleReady] = monotonicSeconds();
    if (!title->takesKeys()) return;
    gMarks[TitleTakesKeys] = monotonicSeconds();
    report(gMarks.data(), sizeof gMarks);
  }

  bool title_ = untilTitle();
  int updates_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  gMarks[EnteredMain] = monotonicSeconds();
  std::vector<vx::WString> args;
  for (int i = 0; i < argc; ++i) args.push_back(vx::utf8ToWide(argv[i]));
  vx::Backends& backends = vx::backends();
  backends.createFramework = [] { return std::make_unique<ProbeApp>(); };
  backends.createApplication = [] { return std::make_unique<vx::sdl::SdlApplication>(); };
  backends.createWindow = vx::sdl::SdlApplication::createWindow;
  backends.createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
  backends.createAudioOutput = [] { return std::make_unique<vx::sdl::SdlAudioDevice>(); };
  backends.createInputBackend = [] { return std::make_unique<vx::sdl::SdlInputBackend>(); };
  return vx::runProcess(argc, args.data());
}
