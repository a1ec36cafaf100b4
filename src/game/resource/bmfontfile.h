#pragma once
// The reader of bitmap-font description files: the BMFont binary format,
// version 3 ("BMF", 3, then blocks of type u8, size u32 LE and size bytes).
// Read here: block 1 (info: font size, i16 at 0, its absolute value), block 2
// (common: line height u16 at 0, page count the low byte at 8) and block 4
// (chars: 20-byte records id u32, x, y, width, height u16, x offset, y offset,
// advance i16 of which the low byte is used, page u8, channel u8). Other
// blocks are skipped; a block size of 0 ends the walk.
//
// Every field is checked against the bytes there: a file is refused (with
// one log line naming it) when its header is wrong, a block header or body
// runs past the end, a block is too short for the fields read from it, a
// glyph block is not a whole number of records, or a glyph's channel is not
// 15 (all channels).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {
class Texture;
}

namespace Orrin::FontLib {

// One glyph of a font.
struct CharDesc {
  // Left, top, right, bottom on its page (or its own texture), in pixels.
  float source[4] = {0, 0, 0, 0};
  int8_t xOffset = 0;
  int8_t yOffset = 0;
  uint8_t advance = 0;
  // Page number; kOwnTexturePage for an added glyph with a texture of its own.
  uint8_t page = 0;
  vx::Texture* texture = nullptr;
};

inline constexpr uint8_t kOwnTexturePage = 255;
// The channel byte of a glyph present in all four channels.
inline constexpr uint8_t kAllChannels = 15;

struct BmFontData {
  uint8_t fontSize = 0;
  uint8_t lineHeight = 0;
  uint8_t largestAdvance = 0;
  uint8_t pageCount = 0;
  // Sorted by code point, one record per code point (a later record of the
  // same code point replaces the earlier one).
  std::vector<std::pair<uint32_t, CharDesc>> glyphs;
};

// Reads a font file; every metric is multiplied by `factor` (0.5 for the
// half-size data of low-end mode) and truncated. `name` names the file in
// the log line of a refusal.
std::optional<BmFontData> parseBmFont(const uint8_t* data, size_t size, float factor, std::string_view name);

}  // namespace Orrin::FontLib
