#pragma once
// The platform back ends of a test harness that runs the game's application:
// the null device, a headless application and fake input, or SDL with GL;
// and the headless keyboard a harness presses.
#include <memory>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/null/fakeinputbackend.h"
#include "platform/null/headlessapplication.h"
#include "platform/null/nullgraphicsdevice.h"
#include "platform/sdl/sdlapplication.h"
#include "platform/sdl/sdlaudiodevice.h"
#include "platform/sdl/sdlinputbackend.h"
#include "vx/platform/backends.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"

namespace orrin::test {

inline void UseHarnessBackends(bool headless) {
  vx::Backends& backends = vx::backends();
  if (headless) {
    backends.createApplication = [] { return std::make_unique<vx::null::HeadlessApplication>(-1); };
    // Nothing is drawn headless: the pictures keep no pixels.
    backends.createGraphicsDevice = [] {
      auto device = std::make_unique<vx::null::NullGraphicsDevice>();
      device->setKeepsPictures(false);
      return device;
    };
    backends.createInputBackend = [] { return std::make_unique<vx::null::FakeInputBackend>(); };
  } else {
    backends.createApplication = [] { return std::make_unique<vx::sdl::SdlApplication>(); };
    backends.createWindow = vx::sdl::SdlApplication::createWindow;
    backends.createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
    backends.createAudioOutput = [] { return std::make_unique<vx::sdl::SdlAudioDevice>(); };
    backends.createInputBackend = [] { return std::make_unique<vx::sdl::SdlInputBackend>(); };
  }
}

// A framework key code held or let go on the headless backend: the raw
// keyboard event the window procedure posts, dispatched to the main window,
// where the raw keyboard device takes it at its next update.
inline void PressHeadlessKey(int frameworkCode, bool down) {
  std::shared_ptr<vx::Event> event;
  if (down) {
    event = std::make_shared<vx::RawKeyDown>(frameworkCode);
  } else {
    event = std::make_shared<vx::RawKeyUp>(frameworkCode);
  }
  if (vx::EventHandlerManager* handlers = vx::EventHandlerManager::get()) {
    handlers->dispatch(vx::backends().mainWindow(), std::move(event));
  }
}

}  // namespace orrin::test
