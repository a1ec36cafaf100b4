#pragma once
// For the GL test programs: a graphics system on the GL device shared by a
// test suite, and pixels read back from render targets.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"
#include "vx/platform/backends.h"

namespace orrin::test {

// Creates the graphics system on the GL device once for the suite; a test
// checks initResult_ (0 when the device started) before using it.
class GLSystemTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
    vx::GraphicsSystem::createInstance();
    initResult_ = vx::GraphicsSystem::getInstance()->initialize(u"Auto");
  }
  static void TearDownTestSuite() {
    vx::GraphicsSystem::destroyInstance();
    vx::backends().createGraphicsDevice = nullptr;
  }

  static inline int initResult_ = -1;
};

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The bytes of the target's first surface; empty when it has none.
inline std::vector<uint8_t> readPixels(vx::GraphicsContext* context, vx::RenderTarget& target) {
  vx::SurfaceBuffer* surface = target.getTexture()->getSurface(0, 0);
  std::vector<uint8_t> bytes(surface ? surface->getSize() : 0);
  if (surface) surface->readRange(context, 0, bytes.size(), bytes.data());
  return bytes;
}

// The texel at (x, y) of 4-byte pixels in rows `width` texels long.
inline Rgba pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

}  // namespace orrin::test
