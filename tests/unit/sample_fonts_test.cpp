// The sample fonts as the font builder writes them: each loads, holds the
// fallback glyph and the ideographic space, keeps its glyphs on its pages,
// and measures text with the builder's own advances; the half-size
// description's boxes grow only over clear padding. The name input's grid
// font holds every character its pages and kana variants type.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/files/filesystem.h"
#include "game/menu/nameinput.h"
#include "game/resource/bmfontfile.h"
#include "game/resource/bmpfont.h"
#include "support/build_paths.h"
#include "support/fake_texture_source.h"
#include "support/glyph_drawers.h"
#include "support/files.h"
#include "vx/graphics/imagedecoder.h"

namespace {

using namespace Orrin::FontLib;

const std::string kFonts = std::string(ORRIN_RUN_DIR) + "/../content-obj/fonts/";
// Page sizes of the three sample fonts: the third, with kana for ruby readings, has larger pages.
const int kPageSize[3] = {512, 512, 1024};

std::map<uint32_t, int> readAdvances(const std::string& path) {
  std::map<uint32_t, int> advances;
  std::ifstream in(path);
  uint32_t code = 0;
  int advance = 0;
  while (in >> code >> advance) advances[code] = advance;
  return advances;
}

// A built sample font loaded over a fake texture source.
struct LoadedSampleFont {
  explicit LoadedSampleFont(int index) : dir(kFonts + std::to_string(index)) {
    bytes = orrin::test::readBytes(dir + "/font.fnt");
    if (bytes.empty()) return;
    data = parseBmFont(bytes.data(), bytes.size(), 1.0f, "sample");
    if (!data.has_value() || data->pageCount < 1) return;
    source.width = 1024;  // the pages: 512 x 512 pixels, never halved
    source.height = 1024;
    source.fileCounts = {{0, 1}};
    source.subgroupCounts = {{{0, 0}, data->pageCount + 1}};
    container.setSource(&source);
    font.setGlyphDrawer(&drawer);
    loaded = container.initialize() && container.addGroup(0, FileGroup::Font, true, 0) &&
             font.loadFromMemory(bytes.data(), bytes.size(), 0, 0, dir);
  }
  ~LoadedSampleFont() { font.clear(); }

  std::string dir;
  std::vector<uint8_t> bytes;
  std::optional<BmFontData> data;
  orrin::test::FakeTextureSource source;
  CTextureContainer container;
  orrin::test::RecordingGlyphDrawer drawer;
  CBmpFont font{&container};
  bool loaded = false;
};

TEST(SampleFonts, LoadAndMeasureWithTheBuildersAdvances) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    LoadedSampleFont sample(i);
    ASSERT_TRUE(sample.loaded) << sample.dir;
    const std::string& dir = sample.dir;
    const BmFontData* data = &*sample.data;
    CBmpFont& font = sample.font;
    EXPECT_EQ(font.getSize(), std::vector<int>({48, 40, 32})[size_t(i)]);

    ASSERT_NE(font.findExact('@'), nullptr);
    ASSERT_NE(font.findExact(0x3000), nullptr);
    EXPECT_EQ(font.getCharWidth(0x3000), font.getSize());
    for (const auto& [code, glyph] : data->glyphs) {
      EXPECT_LT(glyph.page, data->pageCount) << code;
      EXPECT_LE(glyph.source[2], kPageSize[i]) << code;
      EXPECT_LE(glyph.source[3], kPageSize[i]) << code;
    }

    const std::map<uint32_t, int> advances = readAdvances(dir + "/advances.tsv");
    const std::string text = "Quiz: 42 jolly@gmx\xE2\x98\x85!";  // with a star, U+2605
    int expected = 0;
    for (char c : std::string("Quiz:")) expected += advances.at(uint8_t(c)) + 1;
    expected += font.getSize() / 2 + 1;  // the space
    for (char c : std::string("42")) expected += advances.at(uint8_t(c)) + 1;
    expected += font.getSize() / 2 + 1;
    for (char c : std::string("jolly@gmx")) expected += advances.at(uint8_t(c)) + 1;
    expected += advances.at(0x2605) + 1 + advances.at('!') + 1;
    EXPECT_FLOAT_EQ(font.measureText(text.c_str(), 1, 0).width, float(expected));
    EXPECT_EQ(font.getTextWidth(text.c_str(), 1), expected);
    // Drawn at half scale outside low-end mode.
    font.setScale(0.5f);
    EXPECT_FLOAT_EQ(font.measureText("@@", 0, 0).width, float(advances.at('@')));
  }
}

// The half-size description grows each odd glyph box to even sides: the
// grown column and row lie on its page, over clear pixels of the full-size
// page that no other glyph's box takes, and every box starts at even
// pixels, so the half-size page holds the glyph at exactly half its place.
TEST(SampleFonts, TheHalfSizeBoxesGrowOnlyOverClearPadding) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string dir = kFonts + std::to_string(i);
    const std::vector<uint8_t> full = orrin::test::readBytes(dir + "/font.fnt");
    const std::vector<uint8_t> half = orrin::test::readBytes(dir + "/half/font.fnt");
    const std::optional<BmFontData> fullData = parseBmFont(full.data(), full.size(), 1.0f, "full");
    const std::optional<BmFontData> halfData = parseBmFont(half.data(), half.size(), 1.0f, "half");
    ASSERT_TRUE(fullData && halfData) << dir;
    ASSERT_EQ(fullData->glyphs.size(), halfData->glyphs.size());
    const int size = kPageSize[i];
    for (int page = 0; page < fullData->pageCount; ++page) {
      SCOPED_TRACE(page);
      char name[32];
      std::snprintf(name, sizeof name, "/page_%03d.png", page);
      const std::vector<uint8_t> png = orrin::test::readBytes(dir + name);
      const std::optional<vx::DecodedImage> pixels = vx::decodeImage(png.data(), png.size(), vx::kMaxImageDimension);
      ASSERT_TRUE(pixels && pixels->width == size && pixels->height == size);
      // Which glyph's full-size box takes each pixel; -1 none.
      std::vector<int> owner(size_t(size) * size_t(size), -1);
      const auto box = [](const CharDesc& glyph, int& left, int& top, int& right, int& bottom) {
        left = int(glyph.source[0]), top = int(glyph.source[1]), right = int(glyph.source[2]), bottom = int(glyph.source[3]);
      };
      for (size_t g = 0; g < fullData->glyphs.size(); ++g) {
        const CharDesc& glyph = fullData->glyphs[g].second;
        if (glyph.page != page) continue;
        int left, top, right, bottom;
        box(glyph, left, top, right, bottom);
        for (int y = top; y < bottom; ++y) {
          for (int x = left; x < right; ++x) owner[size_t(y) * size_t(size) + size_t(x)] = int(g);
        }
      }
      for (size_t g = 0; g < halfData->glyphs.size(); ++g) {
        const auto& [code, glyph] = halfData->glyphs[g];
        ASSERT_EQ(code, fullData->glyphs[g].first);
        if (glyph.page != page) continue;
        int left, top, right, bottom;
        box(glyph, left, top, right, bottom);
        ASSERT_TRUE(left % 2 == 0 && top % 2 == 0 && right % 2 == 0 && bottom % 2 == 0) << code;
        ASSERT_TRUE(right <= size && bottom <= size) << code;
        for (int y = top; y < bottom; ++y) {
          for (int x = left; x < right; ++x) {
            const int taken = owner[size_t(y) * size_t(size) + size_t(x)];
            if (taken == int(g)) continue;
            ASSERT_EQ(taken, -1) << "U+" << std::hex << code << " grows over U+" << fullData->glyphs[size_t(taken)].first;
            ASSERT_EQ(pixels->pixels.data()[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3], 0)
                << "U+" << std::hex << code << " grows over ink at " << std::dec << x << "," << y;
          }
        }
      }
    }
  }
}

// Every character a cell of a page types, and every member of the kana
// variant groups reached from them, has its own glyph in the grid's font;
// the fonts the grid does not use need not have them.
TEST(SampleFonts, TheNameGridsFontHoldsEveryCharacterOfItsPagesAndVariants) {
  LoadedSampleFont sample(CNameInput::kGridFont);
  ASSERT_TRUE(sample.loaded) << sample.dir;
  const struct {
    CNameInput::ePage page;
    const char* name;
  } pages[] = {{CNameInput::Hiragana, "hiragana"}, {CNameInput::Katakana, "katakana"}, {CNameInput::Latin, "latin"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    std::set<char16_t> typed;
    for (int32_t cell = 0; cell < CNameInput::kCells; ++cell) {
      char16_t c = CNameInput::CellCharacter(page.page, cell);
      ASSERT_NE(c, 0) << cell;
      // The variants: each group is a cycle back to the cell's character.
      for (int step = 0; step < 4 && typed.insert(c).second; ++step) c = CNameInput::NextVariant(c);
    }
    for (char16_t c : typed) {
      const CharDesc* glyph = sample.font.findExact(c);
      ASSERT_NE(glyph, nullptr) << "U+" << std::hex << int(c) << " has no glyph";
      // Glyphs from the kana face sit on the font's own line: ink inside it.
      EXPECT_GT(glyph->advance, 0) << "U+" << std::hex << int(c);
      EXPECT_GE(glyph->yOffset, 0) << "U+" << std::hex << int(c);
      EXPECT_LE(glyph->yOffset + glyph->source[3] - glyph->source[1], sample.data->lineHeight)
          << "U+" << std::hex << int(c);
    }
  }
  // The small variants are only reached through function key 1.
  EXPECT_NE(sample.font.findExact(u'ゎ'), nullptr);
  EXPECT_NE(sample.font.findExact(u'ヮ'), nullptr);
}

}  // namespace
