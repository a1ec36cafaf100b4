#pragma once
// Writes bitmap-font description files in the BMFont binary format, version
// 3: info, common, pages and chars blocks (no kerning pairs). The font
// builder writes the sample fonts with it.
#include <cstdint>
#include <string>
#include <vector>

namespace Orrin::FontLib {

struct BmFontGlyph {
  uint32_t id = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  int16_t xOffset = 0;
  int16_t yOffset = 0;
  int16_t advance = 0;
  uint8_t page = 0;
  uint8_t channel = 15;
};

struct BmFontDescription {
  int16_t fontSize = 0;
  std::string faceName;
  uint16_t lineHeight = 0;
  uint16_t base = 0;
  uint16_t pageWidth = 0;
  uint16_t pageHeight = 0;
  // One name per page, all of one length as the format asks.
  std::vector<std::string> pageNames;
  std::vector<BmFontGlyph> glyphs;
};

std::vector<uint8_t> writeBmFont(const BmFontDescription& font);

}  // namespace Orrin::FontLib
