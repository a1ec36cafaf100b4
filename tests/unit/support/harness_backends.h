#pragma once
// The platform back ends of a test harness that runs the game's application:
// the null device, a headless application and fake input, or SDL with GL.
#include <memory>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/null/fakeinputbackend.h"
#include "platform/null/headlessapplication.h"
#include "platform/null/nullgraphicsdevice.h"
#include "platform/sdl/sdlapplication.h"
#include "platform/sdl/sdlaudiodevice.h"
#include "platform/sdl/sdlinputbackend.h"
#include "vx/platform/backends.h"

namespace orrin::test {

inline void UseHarnessBackends(bool headless) {
  vx::Backends& backends = vx::backends();
  if (headless) {
    backends.createApplication = [] { return std::make_unique<vx::null::HeadlessApplication>(-1); };
    backends.createGraphicsDevice = [] { return std::make_unique<vx::null::NullGraphicsDevice>(); };
    backends.createInputBackend = [] { return std::make_unique<vx::null::FakeInputBackend>(); };
  } else {
    backends.createApplication = [] { return std::make_unique<vx::sdl::SdlApplication>(); };
    backends.createWindow = vx::sdl::SdlApplication::createWindow;
    backends.createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
    backends.createAudioOutput = [] { return std::make_unique<vx::sdl::SdlAudioDevice>(); };
    backends.createInputBackend = [] { return std::make_unique<vx::sdl::SdlInputBackend>(); };
  }
}

}  // namespace orrin::test
