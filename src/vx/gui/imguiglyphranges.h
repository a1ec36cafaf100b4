#pragma once
// Glyph ranges of the debug UI's merged Japanese font, in the layout Dear
// ImGui's font atlas takes: pairs of inclusive UTF-16 bounds, zero-terminated.
#include <cstddef>
#include <cstdint>

namespace vx {

inline constexpr size_t JapaneseGlyphRangeCount = 4126;
extern const uint16_t kJapaneseGlyphRanges[JapaneseGlyphRangeCount * 2 + 1];

}  // namespace vx
