#pragma once
// The key-help bar's plate on the common icon sheet (menu texture 8): a
// 50 x 25 piece whose 25-texel ends stay whole while its middle stretches.
// The icon sheet is drawn at build time with this same rectangle
// (tools/iconsheetbuild.cpp).
#include "game/art/spriteframe.h"

namespace helpbarart {

inline constexpr Orrin::UI::UvRect kPlateRect{691.0f, 364.0f, 741.0f, 389.0f};
inline constexpr float kPlateEnd = 25.0f;

}  // namespace helpbarart
