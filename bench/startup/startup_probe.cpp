// The game started as a player starts it (SDL, OpenGL), for the start-up
// benchmark (../startup_bench.cpp): when the first frame of the initial scene
// has been presented, one byte goes to the file descriptor named by
// ORRIN_PROBE_FD and the process ends at once. Benchmark use only.
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "game/app/mainapp.h"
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

// The first update makes the initial scene, and the frame after it is drawn
// and presented before the second update begins.
class ProbeApp final : public CMainApp {
 public:
  void update() override {
    if (++updates_ == 2) {
      const char done = 1;
      const int fd = probeDescriptor();
      if (fd >= 0 && ::write(fd, &done, 1) != 1) std::_Exit(3);
      std::_Exit(0);
    }
    CMainApp::update();
  }

 private:
  int updates_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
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
