#pragma once
// A small bitmap font for label tests, loaded into a texture container over
// a fake texture source and drawing through a recording glyph drawer.
// Size 20 (a space is 10 wide), line height 24, font scale 1; every capital
// letter and digit advances 10 and every small letter 8, with glyph quads
// exactly advance x 20 at offset 0.
#include <gtest/gtest.h>

#include <vector>

#include "game/files/filesystem.h"
#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "fake_texture_source.h"
#include "glyph_drawers.h"

namespace orrin::test {

class UITestFont {
 public:
  static constexpr float kLineHeight = 24.0f;

  UITestFont() {
    source_.fileCounts = {{0, 1}};
    source_.subgroupCounts = {{{0, 0}, 2}};
    container_.setSource(&source_);
    font.setGlyphDrawer(&drawer);
  }
  ~UITestFont() { font.clear(); }

  // Call from SetUp (ASSERT_NO_FATAL_FAILURE).
  void load() {
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(0, FileGroup::Font, true, 0));
    Orrin::FontLib::BmFontDescription d;
    d.fontSize = 20;
    d.faceName = "UITest";
    d.lineHeight = 24;
    d.base = 18;
    d.pageWidth = 512;
    d.pageHeight = 64;
    d.pageNames = {"ui_0.png"};
    uint16_t x = 0;
    auto add = [&](uint32_t id, int16_t advance) {
      Orrin::FontLib::BmFontGlyph g;
      g.id = id;
      g.x = x;
      g.width = uint16_t(advance);
      g.height = 20;
      g.advance = advance;
      d.glyphs.push_back(g);
      x = uint16_t(x + advance);
    };
    for (char c = 'A'; c <= 'Z'; ++c) add(uint32_t(c), 10);
    for (char c = '0'; c <= '9'; ++c) add(uint32_t(c), 10);
    for (char c = 'a'; c <= 'z'; ++c) add(uint32_t(c), 8);
    add('@', 10);
    bytes_ = Orrin::FontLib::writeBmFont(d);
    ASSERT_TRUE(font.loadFromMemory(bytes_.data(), bytes_.size(), 0, 0, "ui test font"));
  }

  // The same font into another one built over container() that has its glyph
  // drawer, after load(); the caller clears it before this fixture goes.
  void loadInto(Orrin::FontLib::CBmpFont& other) {
    ASSERT_TRUE(other.loadFromMemory(bytes_.data(), bytes_.size(), 0, 0, "ui test font"));
  }
  CTextureContainer* container() { return &container_; }

  FakeTextureSource source_;
  CTextureContainer container_;
  RecordingGlyphDrawer drawer;
  Orrin::FontLib::CBmpFont font{&container_};

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace orrin::test
