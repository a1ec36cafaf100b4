#pragma once
// Fixture fonts for rich-text tests, built in memory over a fake texture
// source and drawing through recording glyph drawers. Font 0 (the default):
// size 20, line height 24; printable ASCII advances 10 (a space is half the
// size, 10), kana, the two characters of "漢字" and the Japanese punctuation
// and brackets 20. Font 1: size 10, line height 12, everything advancing
// half as much (the ruby and small-text font); any further font as font 1
// (RichTextFontSet<3> gives the game's three). Scale 1.
#include <gtest/gtest.h>

#include <vector>

#include "game/files/filesystem.h"
#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "fake_texture_source.h"
#include "glyph_drawers.h"

namespace orrin::test {

template <int Count>
class RichTextFontSet {
 public:
  static constexpr int kCount = Count;
  static constexpr int kMaxCount = 3;  // the fonts made; the first kCount are loaded
  static_assert(Count >= 1 && Count <= kMaxCount);

  RichTextFontSet() {
    source_.fileCounts = {{0, kCount}};
    for (int i = 0; i < kCount; ++i) source_.subgroupCounts[{0, i}] = 2;
    container_.setSource(&source_);
    for (int i = 0; i < kCount; ++i) fonts[i].setGlyphDrawer(&drawers[i]);
  }
  ~RichTextFontSet() {
    for (auto& font : fonts) font.clear();
  }

  // Call from SetUp (ASSERT_NO_FATAL_FAILURE).
  void load() {
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(0, FileGroup::Font, true, 0));
    for (int i = 0; i < kCount; ++i) {
      const int16_t unit = i == 0 ? 10 : 5;
      Orrin::FontLib::BmFontDescription d;
      d.fontSize = i == 0 ? 20 : 10;
      d.faceName = "RichText";
      d.lineHeight = i == 0 ? 24 : 12;
      d.base = 18;
      d.pageWidth = 4096;
      d.pageHeight = 64;
      d.pageNames = {"rt_0.png"};
      uint16_t x = 0;
      auto add = [&](uint32_t id, int16_t advance) {
        Orrin::FontLib::BmFontGlyph g;
        g.id = id;
        g.x = x;
        g.width = uint16_t(advance);
        g.height = 20;
        g.advance = advance;
        d.glyphs.push_back(g);
        x = uint16_t((x + advance) % 4000);
      };
      for (uint32_t c = 0x21; c <= 0x7E; ++c) add(c, unit);
      for (uint32_t c = 0x3041; c <= 0x30FF; ++c) add(c, int16_t(2 * unit));  // kana
      for (uint32_t c : {0x6F22u, 0x5B57u, 0x3001u, 0x3002u, 0x300Cu, 0x300Du, 0xFF08u, 0xFF09u}) {
        add(c, int16_t(2 * unit));
      }
      const std::vector<uint8_t> bytes = Orrin::FontLib::writeBmFont(d);
      ASSERT_TRUE(fonts[i].loadFromMemory(bytes.data(), bytes.size(), 0, i, "rich text fixture")) << i;
    }
  }

  FakeTextureSource source_;
  CTextureContainer container_;
  RecordingGlyphDrawer drawers[kMaxCount];
  Orrin::FontLib::CBmpFont fonts[kMaxCount] = {Orrin::FontLib::CBmpFont(&container_),
                                            Orrin::FontLib::CBmpFont(&container_),
                                            Orrin::FontLib::CBmpFont(&container_)};
};
using RichTextFonts = RichTextFontSet<2>;

}  // namespace orrin::test
