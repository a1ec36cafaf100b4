// The program's entry: registers the platform back ends and hands the command
// line to the framework's run function.
//
// By default the program runs on SDL with OpenGL. VX_PLATFORM=headless runs it
// without a display: no window system, the null graphics device, and a quit
// after VX_HEADLESS_FRAMES frames (two seconds' worth by default).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "game/app/mainapp.h"
#include "platform/null/headlessapplication.h"
#include "platform/null/nullgraphicsdevice.h"
#include "platform/sdl/iconregistry.h"
#include "platform/sdl/sdlapplication.h"
#include "platform/sdl/sdlaudiodevice.h"
#include "platform/sdl/sdlimageclipboard.h"
#include "platform/sdl/sdlinputbackend.h"
#include "platform/sdl/sdlmessagebox.h"
#include "programicon.h"
#include "vx/platform/backends.h"
#include "vx/platform/icon.h"
#include "vx/rendering/screenshot.h"
#include "vx/system/framework.h"
#include "vx/text/encoding.h"

namespace {

int64_t headlessFrameLimit() {
  if (const char* text = std::getenv("VX_HEADLESS_FRAMES")) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end != text && *end == '\0' && value >= 0) return value;
  }
  return 120;
}

bool headlessPlatform() {
  const char* platform = std::getenv("VX_PLATFORM");
  return platform != nullptr && std::strcmp(platform, "headless") == 0;
}

// The game's own icon replaces the framework's stand-in under id 101.
void registerProgramIcon() {
  std::optional<vx::IconImage> icon = vx::decodeIcon(orrin::programIconPng, orrin::programIconPngSize);
  if (!icon) {
    std::fprintf(stderr, "The program icon compiled into the program does not decode; the stand-in stays.\n");
    return;
  }
  vx::sdl::IconRegistry::instance().add(vx::ProgramIconId, std::move(*icon));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<vx::WString> args;
  args.reserve(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) args.push_back(vx::utf8ToWide(argv[i]));

  vx::Backends& backends = vx::backends();
  backends.createFramework = [] { return std::make_unique<CMainApp>(); };
  if (headlessPlatform()) {
    const int64_t frames = headlessFrameLimit();
    backends.createApplication = [frames] { return std::make_unique<vx::null::HeadlessApplication>(frames); };
    backends.createGraphicsDevice = [] { return std::make_unique<vx::null::NullGraphicsDevice>(); };
  } else {
    registerProgramIcon();
    backends.createApplication = [] { return std::make_unique<vx::sdl::SdlApplication>(); };
    backends.createWindow = vx::sdl::SdlApplication::createWindow;
    backends.createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
    backends.createAudioOutput = [] { return std::make_unique<vx::sdl::SdlAudioDevice>(); };
    backends.createInputBackend = [] { return std::make_unique<vx::sdl::SdlInputBackend>(); };
    static vx::sdl::SdlImageClipboard imageClipboard;
    vx::setImageClipboard(&imageClipboard);
    static vx::sdl::SdlMessageBox messageBox;
    vx::setMessageBox(&messageBox);
  }

  return vx::runProcess(argc, args.data());
}
