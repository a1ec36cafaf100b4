/*
 * Derives the capability record from a GL version and texture limit, or reads it from an
 * environment override.
 */
#include "vx/graphics/graphicscapabilities.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace vx {

GraphicsCapabilities capabilitiesForGL(int majorVersion, int minorVersion, int maxTextureSize) {
  GraphicsCapabilities caps;
  // A negative limit becomes 0, and 32768 becomes 16384.
  caps.maxTextureSize = std::clamp(maxTextureSize, 0, 16384);
  if (majorVersion >= 4) {
    caps.featureClass = 3;
    caps.featureLevel11 = 1;
  } else if (majorVersion == 3 && minorVersion >= 3) {
    caps.featureClass = 1;
    caps.featureLevel11 = 0;
  }
  return caps;
}

std::optional<GraphicsCapabilities> parseCapabilities(std::string_view text) {
  int32_t values[3] = {};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    // from_chars skips no leading spaces and reports out-of-range numbers as errors, so "3,
    // 1,8192" is rejected at the second value.
    const auto [next, ec] = std::from_chars(p, end, values[i]);
    if (ec != std::errc() || next == p) return std::nullopt;
    p = next;
    if (i < 2) {
      if (p == end || *p != ',') return std::nullopt;
      ++p;
    }
  }
  // Trailing text fails the whole parse, as in "3,1,8192x".
  if (p != end) return std::nullopt;
  return GraphicsCapabilities{values[0], values[1], values[2]};
}

std::optional<GraphicsCapabilities> capabilitiesOverride() {
  const char* text = std::getenv("VX_GL_CAPS");
  if (text == nullptr) return std::nullopt;
  // A malformed value gives the same empty result as an unset variable.
  return parseCapabilities(text);
}

}  // namespace vx
