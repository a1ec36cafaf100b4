#pragma once
// The saving indicator's picture: where the game manager draws it from (entry
// kEntry of the common texture set) and to. The build draws the picture at
// the same rectangle (tools/menuartbuild.cpp).
#include "game/art/spriteframe.h"

namespace saveindicator {
inline constexpr int kEntry = 7;
inline constexpr Orrin::UI::UvRect kSource{431.0f, 1239.0f, 836.0f, 1319.0f};
inline constexpr Orrin::UI::UvRect kDestination{0.0f, 650.0f, 405.0f, 730.0f};
}  // namespace saveindicator
