#pragma once
// What the graphics device can do, in the three numbers the application
// checks at start-up: featureClass below 1 or maxTextureSize below 4096 make
// it refuse to run; maxTextureSize below 8192 or featureLevel11 0 make it use
// the half-size assets.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vx {

struct GraphicsCapabilities {
  int32_t featureClass = 0;
  int32_t featureLevel11 = 0;
  int32_t maxTextureSize = 0;

  friend bool operator==(const GraphicsCapabilities&, const GraphicsCapabilities&) = default;
};

// The capabilities of an OpenGL context: GL 4.0 or later {3, 1}, GL 3.3
// {1, 0}, anything older {0, 0}; maxTextureSize = min(GL_MAX_TEXTURE_SIZE, 16384).
GraphicsCapabilities capabilitiesForGL(int majorVersion, int minorVersion, int maxTextureSize);

// "class,level11,max" (three decimal integers) as a capability record; empty
// when the text is not of that form.
std::optional<GraphicsCapabilities> parseCapabilities(std::string_view text);

// The environment's VX_GL_CAPS override (for tests), or empty.
std::optional<GraphicsCapabilities> capabilitiesOverride();

}  // namespace vx
