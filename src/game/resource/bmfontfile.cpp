/*
 * Walks the blocks of a font file held in memory, checks sizes before reading fields, scales the
 * metrics and returns a sorted glyph table or nothing. parseBmFont advances one position from
 * block to block; the byte helpers read little-endian values and the scaling helpers truncate
 * toward zero. Glyphs are collected in file order, then sorted and thinned, which the font's
 * binary search relies on.
 */
#include "game/resource/bmfontfile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vx/system/logging.h"

namespace Orrin::FontLib {

namespace {

constexpr uint8_t kMagic[4] = {'B', 'M', 'F', 3};
constexpr uint8_t kInfoBlock = 1;
constexpr uint8_t kCommonBlock = 2;
constexpr uint8_t kCharsBlock = 4;
constexpr size_t kBlockHeaderSize = 5;
constexpr size_t kInfoFieldsSize = 2;     // font size
constexpr size_t kCommonFieldsSize = 10;  // line height .. page count
constexpr size_t kCharRecordSize = 20;

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// A metric times the factor, truncated and kept within an unsigned byte.
uint8_t scaledByte(double value, float factor) { return uint8_t(std::clamp(std::trunc(value * factor), 0.0, 255.0)); }
// Has no clamp: the result fits as long as the factor is at most 1. With 0.5, -3 becomes -1.
int8_t scaledSignedByte(int8_t value, float factor) { return int8_t(std::trunc(value * factor)); }

}  // namespace

std::optional<BmFontData> parseBmFont(const uint8_t* data, size_t size, float factor, std::string_view name) {
  auto refuse = [&](const char* why, size_t at) {
    VX_LOG_ERROR << "font file " << name << ": " << why << " at byte " << at;
    return std::nullopt;
  };
  if (data == nullptr || size < sizeof kMagic || !std::equal(kMagic, kMagic + 4, data)) {
    return refuse("not a BMFont binary file of version 3", 0);
  }
  BmFontData font;
  size_t pos = sizeof kMagic;
  while (pos < size) {
    if (size - pos < kBlockHeaderSize) return refuse("block header cut short", pos);
    const uint8_t type = data[pos];
    const uint32_t blockSize = u32(data + pos + 1);
    if (blockSize == 0) break;
    const size_t body = pos + kBlockHeaderSize;
    // Written as a subtraction so that a huge block size cannot wrap a sum; the header check above
    // keeps body within size.
    if (blockSize > size - body) return refuse("block runs past the end of the file", pos);
    const uint8_t* block = data + body;
    switch (type) {
      case kInfoBlock:
        if (blockSize < kInfoFieldsSize) return refuse("info block too short", pos);
        // Widened to int before the absolute value, so that -32768 gives 32768 and is then clamped
        // to 255.
        font.fontSize = scaledByte(std::abs(int(int16_t(u16(block)))), factor);
        break;
      case kCommonBlock:
        if (blockSize < kCommonFieldsSize) return refuse("common block too short", pos);
        font.lineHeight = scaledByte(u16(block), factor);
        font.pageCount = block[8];
        break;
      case kCharsBlock:
        if (blockSize % kCharRecordSize != 0) return refuse("glyph block not a whole number of records", pos);
        for (size_t at = 0; at < blockSize; at += kCharRecordSize) {
          const uint8_t* record = block + at;
          if (record[19] != kAllChannels) return refuse("glyph channel is not 15", body + at);
          const double x = u16(record + 4), y = u16(record + 6);
          const double width = u16(record + 8), height = u16(record + 10);
          CharDesc glyph;
          glyph.source[0] = float(std::trunc(x * factor));
          glyph.source[1] = float(std::trunc(y * factor));
          // Edges are scaled, not widths, so glyphs that share an edge still share it. With x 3,
          // width 3 and factor 0.5 the edges are 1 and 3; a scaled width of 1 would end at 2.
          glyph.source[2] = float(std::trunc((x + width) * factor));
          glyph.source[3] = float(std::trunc((y + height) * factor));
          glyph.xOffset = scaledSignedByte(int8_t(record[12]), factor);
          glyph.yOffset = scaledSignedByte(int8_t(record[14]), factor);
          glyph.advance = scaledByte(record[16], factor);
          glyph.page = record[18];
          // Capped by the font size read so far, so the info block has to precede the glyphs;
          // without it the largest advance stays 0.
          if (glyph.advance > font.largestAdvance) {
            font.largestAdvance = std::min(glyph.advance, font.fontSize);
          }
          font.glyphs.emplace_back(u32(record), glyph);
        }
        break;
      default:
        break;
    }
    pos = body + blockSize;
  }
  // Sorted by code point; of two records of one code point the later stays.
  std::stable_sort(font.glyphs.begin(), font.glyphs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<uint32_t, CharDesc>> unique;
  unique.reserve(font.glyphs.size());
  for (const auto& item : font.glyphs) {
    if (!unique.empty() && unique.back().first == item.first) {
      // The stable sort kept file order among equal codes, so overwriting leaves the later record.
      unique.back() = item;
    } else {
      unique.push_back(item);
    }
  }
  font.glyphs = std::move(unique);
  return font;
}

}  // namespace Orrin::FontLib
