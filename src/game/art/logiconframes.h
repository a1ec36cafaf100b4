#pragma once
// The rich-text icon frames: the pictures that an "<icon = n>" tag in a
// message-log line draws, on the rich-text icon sheet (entry 10 of the
// common texture set), by icon number. The item names' icons use numbers up
// to 58 (game/item/itemnames.cpp); the sheet holds 64. The frames are this
// game's own layout: a grid of kLogIconColumns square cells of
// kLogIconCell logical texels, and the build draws the sheet from this same
// table (tools/menuartbuild.cpp), so picture and frames agree.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/art/spriteframe.h"

inline constexpr int32_t kLogIconCount = 64;
inline constexpr int32_t kLogIconColumns = 8;
inline constexpr float kLogIconCell = 32.0f;   // a cell, border included
inline constexpr float kLogIconSize = 28.0f;   // the picture inside it
inline constexpr float kLogIconSheetSize = kLogIconCell * kLogIconColumns;

namespace logicons {
constexpr std::array<Orrin::UI::UvRect, kLogIconCount> build() {
  std::array<Orrin::UI::UvRect, kLogIconCount> frames{};
  for (int32_t i = 0; i < kLogIconCount; ++i) {
    const float left = static_cast<float>(i % kLogIconColumns) * kLogIconCell + 2.0f;
    const float top = static_cast<float>(i / kLogIconColumns) * kLogIconCell + 2.0f;
    frames[static_cast<size_t>(i)] = {left, top, left + kLogIconSize, top + kLogIconSize};
  }
  return frames;
}
}  // namespace logicons

inline constexpr std::array<Orrin::UI::UvRect, kLogIconCount> kLogIconFrames = logicons::build();
