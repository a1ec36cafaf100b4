// The sample fonts as the font builder writes them: each loads, holds the
// fallback glyph and the ideographic space, keeps its glyphs on its pages,
// and measures text with the builder's own advances.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "game/files/filesystem.h"
#include "game/resource/bmpfont.h"
#include "support/build_paths.h"
#include "support/fake_texture_source.h"
#include "support/glyph_drawers.h"
#include "support/files.h"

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

TEST(SampleFonts, LoadAndMeasureWithTheBuildersAdvances) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string dir = kFonts + std::to_string(i);
    const std::vector<uint8_t> bytes = orrin::test::readBytes(dir + "/font.fnt");
    ASSERT_FALSE(bytes.empty());
    const std::optional<BmFontData> data = parseBmFont(bytes.data(), bytes.size(), 1.0f, "sample");
    ASSERT_TRUE(data.has_value());
    ASSERT_GE(data->pageCount, 1);

    orrin::test::FakeTextureSource source;
    source.width = 1024;  // the pages: 512 x 512 pixels, never halved
    source.height = 1024;
    source.fileCounts = {{0, 1}};
    source.subgroupCounts = {{{0, 0}, data->pageCount + 1}};
    CTextureContainer container;
    container.setSource(&source);
    ASSERT_TRUE(container.initialize());
    ASSERT_TRUE(container.addGroup(0, FileGroup::Font, true, 0));
    orrin::test::NoGlyphDrawer drawer;
    CBmpFont font(&container);
    font.setGlyphDrawer(&drawer);
    ASSERT_TRUE(font.loadFromMemory(bytes.data(), bytes.size(), 0, 0, dir));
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

}  // namespace
