#pragma once
// The colours of the old item lists' rows (the inventory and the merchandise
// menu): the row under the cursor, a chosen or marked row, a plain row, each
// at its own alpha, which the menu's fade scales. Constant data; any thread.
#include "vx/rendering/color.h"

namespace itemlistcolours {

inline constexpr vx::Color kCursorRow{1.0f, 1.0f, 0.0f, 0.502f};
inline constexpr vx::Color kChosenRow{0.329f, 1.0f, 0.851f, 0.502f};
inline constexpr vx::Color kPlainRow{1.0f, 1.0f, 1.0f, 0.251f};

// The colour with its alpha times the fade.
inline vx::Color Faded(vx::Color colour, float fade) {
  colour.a *= fade;
  return colour;
}

// A grey of the brightness at the alpha.
inline vx::Color Shade(float brightness, float alpha) { return vx::Color{brightness, brightness, brightness, alpha}; }

}  // namespace itemlistcolours
