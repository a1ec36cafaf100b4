#pragma once
// A graphics system on the GL device for one benchmark: SDL's offscreen
// driver unless SDL_VIDEODRIVER says otherwise. Made when the benchmark
// starts and destroyed when it ends, with the device hook put back, so the
// next benchmark finds the process as this one did. Declare it before
// anything holding GL resources, so that those go first.
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/gl/glgraphicsdevice.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/platform/backends.h"

class GLSession {
 public:
  GLSession() : previousDevice_(vx::backends().createGraphicsDevice) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // A system left by someone else is not ours to use or end.
    if (vx::GraphicsSystem::getInstance() != nullptr) return;
    vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
    if (!vx::GraphicsSystem::createInstance()) return;
    owned_ = true;
    ok_ = vx::GraphicsSystem::getInstance()->initialize(u"Auto") == 0;
  }
  ~GLSession() {
    if (owned_) vx::GraphicsSystem::destroyInstance();
    vx::backends().createGraphicsDevice = previousDevice_;
  }
  GLSession(const GLSession&) = delete;
  GLSession& operator=(const GLSession&) = delete;

  bool ok() const { return ok_; }
  vx::GraphicsSystem& system() const { return *vx::GraphicsSystem::getInstance(); }

 private:
  std::function<std::unique_ptr<vx::GraphicsDevice>()> previousDevice_;
  bool owned_ = false;
  bool ok_ = false;
};
