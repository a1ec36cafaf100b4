// Text and sprite-sheet frames on software GL, from the sample archives the
// build lays into the run folder: the three fonts' pages and sprite sheet 0
// come through the texture container, an icon is added to a font as a glyph
// of its own, a character no font has is drawn as "@", and the name grid's
// kana come from the second font's own pages.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/files/filesystem.h"
#include "game/menu/nameinput.h"
#include "game/resource/bmpfont.h"
#include "game/resource/fileid.h"
#include "game/resource/textureset.h"
#include "support/build_paths.h"
#include "support/files.h"
#include "support/run_folder_fonts.h"

namespace {

using Orrin::FontLib::CBmpFont;
using Orrin::Graphics::Rect;
using orrin::test::Rgba;

constexpr uint32_t kIcon = 0x1F300;
constexpr const char* kIconUtf8 = "\xF0\x9F\x8C\x80";
constexpr const char* kMissingUtf8 = "\xE4\xB8\x80";  // U+4E00: in none of the sample fonts
constexpr int32_t kSheetGroup = TextureGroup::ActorTp;

class FontPixels : public orrin::test::RunFolderFontsGLTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunFolderFontsGLTest::SetUp());

    // The icon: built at twice its 20-pixel size, drawn at its logical size.
    const std::vector<uint8_t> png =
        orrin::test::readBytes(std::string(ORRIN_RUN_DIR) + "/../content-obj/art/icon_star.png");
    icon_ = device().createTexture(nextId_++);
    ASSERT_TRUE(icon_ && icon_->loadFromMemory(png.data(), png.size()));
    icon_->setSize(20, 20);
    const float whole[4] = {0, 0, 20, 20};
    for (CBmpFont& font : fonts_) font.addGlyph(kIcon, icon_.get(), whole, 2, 0.0f, 0);
  }

  // Pixels of a region whose red channel is above half.
  int litPixels(int x0, int y0, int x1, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += at(x, y).r > 128;
    }
    return lit;
  }
  std::vector<Rgba> region(int x0, int y0, int x1, int y1) const {
    std::vector<Rgba> pixels;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) pixels.push_back(at(x, y));
    }
    return pixels;
  }

  std::shared_ptr<vx::Texture> icon_;
};

TEST_F(FontPixels, TextInTheThreeFontsWithAnIconAndASheetFrame) {
  auto target = makeTarget(1280, 720);
  std::vector<SpriteSheetFrame> frames;
  LoadSpriteSheet(0, frames);
  ASSERT_EQ(frames.size(), 5u);
  CTextureSet sheet(&container_);
  sheet.bindSubgroup(kSheetGroup, 0);
  sheet.loadAll(0x02);
  const SpriteSheetFrame& hand = frames[2];
  vx::Texture* page = sheet.resolve(hand.texture);
  ASSERT_NE(page, nullptr);

  const float white[4] = {1, 1, 1, 1};
  const std::string line = std::string("Agy 305 ") + kIconUtf8 + " " + kMissingUtf8;
  frame(*target, [&] {
    for (int i = 0; i < 3; ++i) fonts_[i].drawText(line.c_str(), 40, 40 + 100.0f * i, white, -1, 1, 0);
    const Rect source{hand.frame[0], hand.frame[1], hand.frame[0] + hand.frame[2], hand.frame[1] + hand.frame[3]};
    const Rect destination{900, 100, 964, 164};
    sprites().draw(page, &destination, &source);
  });

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int top = 40 + 100 * i;
    const float width = fonts_[i].measureText(line.c_str(), 1, 0).width;
    const int height = int(fonts_[i].getLineHeight() * 0.5f);
    // Glyphs inside the measured box, nothing to its right.
    EXPECT_GT(litPixels(40, top, 40 + int(width), top + height), 100);
    EXPECT_EQ(litPixels(40 + int(width) + 4, top, 640, top + height), 0);
    // The icon's centre, left of which lie "Agy 305 " and one spacing.
    const float iconLeft = 40 + fonts_[i].measureText("Agy 305 ", 1, 0).width + 2;
    const int iconTop = top + fonts_[i].findExact(kIcon)->yOffset;
    expectNear(at(int(iconLeft) + 10, iconTop + 10), {255, 240, 192, 255}, 12);
    expectNear(at(int(iconLeft) + 3, iconTop + 10), {224, 160, 32, 255}, 24);
  }
  // The hand of sheet 0, its frame scaled from 32 to 64 pixels.
  expectNear(at(932, 132), {242, 210, 182, 255}, 4);
  EXPECT_LT(at(902, 102).r, 40);  // outside the round hand
  EXPECT_LT(at(902, 102).g, 40);
  if (const char* dump = std::getenv("ORRIN_DUMP_PNG")) {
    // For a look: RGB only (the frame's alpha is the last draw's).
    std::vector<uint8_t> opaque = pixels_;
    for (size_t k = 3; k < opaque.size(); k += 4) opaque[k] = 255;
    stbi_write_png(dump, 1280, 720, 4, opaque.data(), 1280 * 4);
  }
}

TEST_F(FontPixels, MissingCharactersDrawAsTheAtSign) {
  auto target = makeTarget(1280, 720);
  const float red[4] = {1, 0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    frame(*target, [&] { fonts_[i].drawText("@", 100, 100, red, -1, 0, 0); });
    const std::vector<Rgba> withAt = region(90, 90, 160, 160);
    EXPECT_GT(litPixels(90, 90, 160, 160), 20);
    for (const Rgba& pixel : withAt) EXPECT_EQ(pixel.g, 0);  // drawn in the text's colour
    frame(*target, [&] { fonts_[i].drawText(kMissingUtf8, 100, 100, red, -1, 0, 0); });
    EXPECT_TRUE(withAt == region(90, 90, 160, 160));
  }
}

// Kana and a full-width sign of the name grid, spread over both of the grid
// font's pages, draw as glyphs of their own inside their measured box, not
// as the "@" of a character the font lacks.
TEST_F(FontPixels, TheNameGridsKanaDrawFromTheGridFontsPages) {
  auto target = makeTarget(1280, 720);
  CBmpFont& font = fonts_[CNameInput::kGridFont];
  const float white[4] = {1, 1, 1, 1};
  const std::string kana = "\xE3\x81\x82\xE3\x83\xB2\xEF\xBC\x81";  // hiragana a, katakana wo, full-width "!"
  std::set<uint8_t> pages;
  for (char32_t c : {U'\u3042', U'\u30F2', U'\uFF01'}) {
    const auto* glyph = font.findExact(c);
    ASSERT_NE(glyph, nullptr);
    pages.insert(glyph->page);
  }
  EXPECT_EQ(pages.size(), 2u) << "the test should reach both pages";
  const float width = font.measureText(kana.c_str(), 0, 0).width;
  const int height = int(font.getLineHeight() * 0.5f);
  frame(*target, [&] { font.drawText(kana.c_str(), 100, 100, white, -1, 0, 0); });
  // Each glyph inked within its own advance.
  float left = 100;
  for (const char* one : {"\xE3\x81\x82", "\xE3\x83\xB2", "\xEF\xBC\x81"}) {
    const float advance = font.measureText(one, 0, 0).width;
    EXPECT_GT(litPixels(int(left), 100, int(left + advance), 100 + height), 10) << one;
    left += advance;
  }
  EXPECT_EQ(litPixels(100 + int(width) + 4, 100, 640, 100 + height), 0);
  const std::vector<Rgba> drawn = region(90, 90, 300, 160);
  frame(*target, [&] { font.drawText("@@@", 100, 100, white, -1, 0, 0); });
  EXPECT_FALSE(drawn == region(90, 90, 300, 160));
}

}  // namespace
