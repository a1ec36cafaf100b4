/*
 * Serializes a font description into the byte layout that parseBmFont reads back. Each block's
 * body is built in a buffer of its own first, because the size stands before the bytes; putBlock
 * then appends type, size and body. Values go out low byte first.
 */
#include "game/resource/bmfontwriter.h"

namespace Orrin::FontLib {

namespace {

void put8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(uint8_t(v)); }
void put16(std::vector<uint8_t>& out, uint32_t v) {
  put8(out, v);
  put8(out, v >> 8);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v);
  put16(out, v >> 16);
}
void putBlock(std::vector<uint8_t>& out, uint8_t type, const std::vector<uint8_t>& body) {
  put8(out, type);
  // Counts the body without the five header bytes, as the reader expects.
  put32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<uint8_t> writeBmFont(const BmFontDescription& font) {
  std::vector<uint8_t> out = {'B', 'M', 'F', 3};

  std::vector<uint8_t> info;
  // The cast keeps the bit pattern, so a negative size is stored as its signed 16-bit form.
  put16(info, uint16_t(font.fontSize));
  put8(info, 0x80);  // bit 7: Unicode
  put8(info, 0);     // character set
  put16(info, 100);  // stretch height, percent
  put8(info, 1);     // supersampling
  for (int i = 0; i < 4; ++i) put8(info, 0);  // padding
  put8(info, 0);                              // spacing
  put8(info, 0);
  put8(info, 0);  // outline
  info.insert(info.end(), font.faceName.begin(), font.faceName.end());
  put8(info, 0);
  putBlock(out, 1, info);

  std::vector<uint8_t> common;
  put16(common, font.lineHeight);
  put16(common, font.base);
  put16(common, font.pageWidth);
  put16(common, font.pageHeight);
  put16(common, uint16_t(font.pageNames.size()));
  put8(common, 0);  // not packed
  for (int i = 0; i < 4; ++i) put8(common, 0);  // channels hold the glyph
  putBlock(out, 2, common);

  std::vector<uint8_t> pages;
  for (const std::string& name : font.pageNames) {
    pages.insert(pages.end(), name.begin(), name.end());
    put8(pages, 0);
  }
  // With no page names this block has size 0, where parseBmFont stops, so reading the glyphs back
  // takes at least one name.
  putBlock(out, 3, pages);

  std::vector<uint8_t> chars;
  for (const BmFontGlyph& g : font.glyphs) {
    // A record is 4 + 7 x 2 + 2 = 20 bytes, the stride parseBmFont checks.
    put32(chars, g.id);
    put16(chars, g.x);
    put16(chars, g.y);
    put16(chars, g.width);
    put16(chars, g.height);
    put16(chars, uint16_t(g.xOffset));
    put16(chars, uint16_t(g.yOffset));
    put16(chars, uint16_t(g.advance));
    put8(chars, g.page);
    put8(chars, g.channel);
  }
  putBlock(out, 4, chars);
  return out;
}

}  // namespace Orrin::FontLib
