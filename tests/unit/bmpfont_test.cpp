// Bitmap fonts: reading the font file, measuring and drawing text through a
// recording glyph drawer.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>

#include "game/files/filesystem.h"
#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "support/fake_texture_source.h"
#include "support/glyph_drawers.h"
#include "support/log_capture.h"

namespace {

using namespace Orrin::FontLib;
using orrin::test::FakeTextureSource;

using orrin::test::DrawnGlyph;
using RecordingDrawer = orrin::test::RecordingGlyphDrawer;

// Builds a ten-glyph font description in memory, writes it out as BMFont bytes and loads those
// through the font under test, with a fake texture source standing behind the container. Drawing
// ends in a recording drawer, so the tests compare pen positions and page rectangles instead of
// pixels. The fixture wires source, container and drawer before any load, because loading looks up
// page textures and is refused without a drawer. Recorded glyphs pile up across calls, so a test
// that draws twice clears the list in between.
constexpr float kWhite[4] = {1, 1, 1, 1};

// Size 36, line height 40, one page; glyphs with advances easy to add up.
BmFontDescription sampleFont() {
  BmFontDescription font;
  font.fontSize = -36;  // negative: matched on cell height; its absolute value is used
  font.faceName = "Sample";
  font.lineHeight = 40;
  font.base = 30;
  font.pageWidth = 256;
  font.pageHeight = 256;
  font.pageNames = {"font_0.png"};
  // The image is 2 narrower than the advance and starts 1 to the right of the pen: "A" with its
  // pen at 100 covers 101 to 119, and the next pen is 120 before spacing.
  auto glyph = [](uint32_t id, uint16_t x, int16_t advance) {
    BmFontGlyph g;
    g.id = id;
    g.x = x;
    g.y = 4;
    g.width = uint16_t(advance - 2);
    g.height = 30;
    g.xOffset = 1;
    g.yOffset = 2;
    g.advance = advance;
    return g;
  };
  // Tests rely on this list: "@" is the fallback, "B" sits at index 1, and space and "Z" have no
  // glyph. Each glyph has its own x, which serves to identify it after drawing.
  font.glyphs = {glyph('A', 0, 20), glyph('B', 20, 16), glyph('@', 40, 24), glyph('0', 64, 14),
                 glyph('1', 80, 10), glyph('2', 90, 12), glyph('3', 102, 13), glyph('5', 116, 15),
                 glyph('-', 132, 8), glyph('\n', 140, 30)};
  return font;
}

class BmpFontTest : public ::testing::Test {
 protected:
  BmpFontTest() {
    source_.fileCounts = {{0, 1}};
    // Page n is looked up at entry n + 1. With two entries page 0 is found at 1, while page 1
    // would need entry 2, which is what the missing-page case relies on.
    source_.subgroupCounts = {{{0, 0}, 2}};  // the font file and one page
    container_.setSource(&source_);
  }
  // The fatal checks sit here because ASSERT macros need a function returning void, which a
  // constructor is not. A failure here also keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(0, FileGroup::Font, true, 0));
    font_.setGlyphDrawer(&drawer_);
  }
  bool load(const std::vector<uint8_t>& bytes) {
    return font_.loadFromMemory(bytes.data(), bytes.size(), 0, 0, "font 0");
  }
  // Lists the glyphs drawn, in drawing order, by their left edge on the page. Scaling does not
  // alter that edge, so 0 still means "A", 20 "B" and 40 "@".
  std::vector<uint32_t> drawnLefts() const {
    std::vector<uint32_t> lefts;
    for (const DrawnGlyph& g : drawer_.drawn) lefts.push_back(uint32_t(g.source[0]));
    return lefts;
  }

  FakeTextureSource source_;
  CTextureContainer container_;
  RecordingDrawer drawer_;
  // Declared last, so it is destroyed first, while the container and drawer it points to still
  // exist.
  CBmpFont font_{&container_};
};

TEST_F(BmpFontTest, LoadsMetricsGlyphsAndPages) {
  ASSERT_TRUE(load(writeBmFont(sampleFont())));
  EXPECT_EQ(font_.getSize(), 36);
  EXPECT_EQ(font_.getLineHeight(), 40);
  EXPECT_EQ(font_.getPageCount(), 1);
  // The newline's glyph is the widest, although drawing text never shows it.
  EXPECT_EQ(font_.getLargestAdvance(), 30);
  const CharDesc* b = font_.findExact('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->source[0], 20);
  // The source rectangle holds left, top, right, bottom: y 4 plus height 30 gives a bottom of 34.
  EXPECT_EQ(b->source[3], 34);
  EXPECT_EQ(b->advance, 16);
  TextureEntry* page = container_.findEntry(0, 0, 1);
  EXPECT_EQ(page->referenceCount, 1);
  EXPECT_EQ(container_.getState(page), TextureEntryState::Loaded);  // loaded at once

  // Clearing gives back the font's one reference to the page, and the texture is unloaded with it.
  font_.clear();
  EXPECT_EQ(font_.getSize(), 0);
  EXPECT_EQ(font_.findGlyph('A'), nullptr);
  EXPECT_EQ(container_.getState(page), TextureEntryState::Unloaded);
}

TEST_F(BmpFontTest, LowSpecModeHalvesTheMetrics) {
  // Set before loading, because the halved numbers are stored in the glyph records. "B" spans 20
  // to 34 on the page and is kept as 10 to 17.
  container_.setLowSpec(true);
  ASSERT_TRUE(load(writeBmFont(sampleFont())));
  EXPECT_EQ(font_.getSize(), 18);
  EXPECT_EQ(font_.getLineHeight(), 20);
  const CharDesc* b = font_.findExact('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->source[0], 10);
  EXPECT_EQ(b->source[1], 2);
  EXPECT_EQ(b->source[2], 17);
  EXPECT_EQ(b->advance, 8);
  EXPECT_EQ(b->yOffset, 1);
}

TEST_F(BmpFontTest, BadFilesAreRefusedAndLeaveTheFontEmpty) {
  const std::vector<uint8_t> good = writeBmFont(sampleFont());
  // Relies on the chars block being written last: ten records of 20 bytes, preceded by one type
  // byte and four size bytes, put its header 205 bytes before the end.
  const size_t chars = good.size() - sampleFont().glyphs.size() * 20 - 5;  // the chars block header
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* logged;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "not a BMFont"});
  cases.push_back({"version 2", {'B', 'M', 'F', 2}, "not a BMFont"});
  std::vector<uint8_t> bytes = good;
  bytes[chars + 5 + 19] = 1;  // first glyph in the blue channel only
  cases.push_back({"channel", bytes, "channel is not 15"});
  cases.push_back({"cut in a glyph", std::vector<uint8_t>(good.begin(), good.end() - 7), "past the end"});
  // Keeps the type byte and two of the four size bytes.
  cases.push_back({"cut in a header", std::vector<uint8_t>(good.begin(), good.begin() + long(chars) + 3),
                   "header cut short"});
  bytes = good;
  // The size is little-endian, so this sets its lowest byte and the next line its highest, giving
  // 0x7F0000FF. A top byte of 0x7F keeps the value positive even when read as signed.
  bytes[chars + 1] = 0xFF;  // chars block size 255 + ...: longer than the file
  bytes[chars + 4] = 0x7F;
  cases.push_back({"overlong", bytes, "past the end"});
  bytes = good;
  // The size drops from 200 to 199 and the last byte goes too, so the block still ends exactly at
  // the end of the file. Otherwise a different check could answer first.
  bytes[chars + 1] = uint8_t(bytes[chars + 1] - 1);  // not a whole number of records
  bytes.pop_back();
  cases.push_back({"partial record", bytes, "whole number"});
  bytes = {'B', 'M', 'F', 3, 1, 1, 0, 0, 0, 36};
  cases.push_back({"short info", bytes, "info block too short"});
  bytes = {'B', 'M', 'F', 3, 2, 4, 0, 0, 0, 40, 0, 0, 0};
  cases.push_back({"short common", bytes, "common block too short"});
  BmFontDescription twoPages = sampleFont();
  twoPages.pageNames = {"a.png", "b.png"};  // the archive has one page only
  cases.push_back({"missing page", writeBmFont(twoPages), "page 1 has no texture entry"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good font is loaded before each bad one, so the zeros below show that a failed load wipes
    // the earlier font and does not merely leave an empty one alone.
    ASSERT_TRUE(load(good));
    orrin::test::LogCapture log;
    EXPECT_FALSE(load(c.bytes));
    EXPECT_EQ(log.count(c.logged), 1) << log.text();
    EXPECT_EQ(font_.getSize(), 0);
    EXPECT_EQ(font_.getPageCount(), 0);
    EXPECT_EQ(font_.findGlyph('A'), nullptr);
  }
  CBmpFont withoutRenderer(&container_);
  EXPECT_FALSE(withoutRenderer.loadFromMemory(good.data(), good.size(), 0, 0, "font 0"));
}

TEST_F(BmpFontTest, AZeroBlockSizeEndsTheFileAndUnknownBlocksAreSkipped) {
  std::vector<uint8_t> bytes = writeBmFont(sampleFont());
  // Type 5 with three payload bytes, too few for a kerning pair, so the load succeeds only if the
  // block is stepped over by its size.
  const std::vector<uint8_t> kerning = {5, 3, 0, 0, 0, 1, 2, 3};
  bytes.insert(bytes.end(), kerning.begin(), kerning.end());
  // If the walk went on, the lone 0xEE would be a header cut short and the load would fail. The
  // empty chars block must not drop the glyphs already read either.
  bytes.insert(bytes.end(), {4, 0, 0, 0, 0, 0xEE});  // size 0: the walk ends here
  ASSERT_TRUE(load(bytes));
  EXPECT_NE(font_.findExact('A'), nullptr);
}

TEST_F(BmpFontTest, DrawsWithTheFallbackGlyphAndSpacingAfterEveryCharacter) {
  ASSERT_TRUE(load(writeBmFont(sampleFont())));
  const float red[4] = {1, 0, 0, 1};
  // "Z" is drawn as "@"; the space is 18; 2 after every character, newline included.
  font_.drawText("AZ B\nA", 100, 50, red, -1, 2, 5);
  // Both lines of the text go out in a single batch.
  EXPECT_EQ(drawer_.begun, 1);
  EXPECT_EQ(drawer_.ended, 1);
  EXPECT_EQ(drawer_.color[0], 1);
  // Six characters give four glyphs: the space and the newline move the pen without drawing, even
  // though the newline has a glyph of its own.
  ASSERT_EQ(drawer_.drawn.size(), 4u);
  EXPECT_EQ(drawnLefts(), (std::vector<uint32_t>{0, 40, 20, 0}));
  EXPECT_FLOAT_EQ(drawer_.drawn[0].destination.x, 101);  // x offset 1
  EXPECT_FLOAT_EQ(drawer_.drawn[0].destination.y, 52);   // y offset 2
  EXPECT_FLOAT_EQ(drawer_.drawn[0].destination.width, 18);
  EXPECT_FLOAT_EQ(drawer_.drawn[1].destination.x, 100 + 20 + 2 + 1);
  // The pen goes 100, 122 after "A", 148 after "@", 168 after the space; "B" adds its offset of 1.
  EXPECT_FLOAT_EQ(drawer_.drawn[2].destination.x, 100 + 22 + 26 + 20 + 1);
  // The second line starts at x0 + spacing, one line height plus line spacing down.
  EXPECT_FLOAT_EQ(drawer_.drawn[3].destination.x, 100 + 2 + 1);
  EXPECT_FLOAT_EQ(drawer_.drawn[3].destination.y, 50 + 45 + 2);
}

TEST_F(BmpFontTest, WithoutAnAtGlyphAMissingCharacterMovesOnlyBySpacing) {
  BmFontDescription description = sampleFont();
  std::erase_if(description.glyphs, [](const BmFontGlyph& g) { return g.id == '@'; });
  ASSERT_TRUE(load(writeBmFont(description)));
  font_.drawText("AZA", 0, 0, kWhite, -1, 3, 0);
  ASSERT_EQ(drawer_.drawn.size(), 2u);
  // "A" moves the pen by 20 + 3, the missing "Z" by its spacing of 3 alone, and the offset adds 1.
  EXPECT_FLOAT_EQ(drawer_.drawn[1].destination.x, 20 + 3 + 3 + 1);
  EXPECT_EQ(font_.getCharWidth('Z'), 0);
}

TEST_F(BmpFontTest, ByteLimitsBadBytesAndCutSequences) {
  ASSERT_TRUE(load(writeBmFont(sampleFont())));
  struct Case {
    const char* text;
    int32_t maxBytes;
    size_t drawn;
    float lastX;  // left edge of the last glyph drawn
  };
  // Literals are split before a "B" because a hex escape would otherwise swallow it as another
  // digit. A limit of -1 means none.
  const Case cases[] = {
      {"ABA", 2, 2, 20 + 1},
      {"A\x80" "B", -1, 2, 20 + 1},       // a stray continuation byte: no glyph, no spacing
      {"A\xE3\x81", -1, 1, 1},             // a sequence cut short by the terminator
      {"A\xE3\x81\x82", 2, 2, 20 + 1},     // its first byte lies within the limit: drawn whole ("@")
      {"A\xE3\x80\x80" "B", -1, 2, 20 + 36 + 1},  // U+3000 advances the font size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    drawer_.drawn.clear();
    font_.drawText(c.text, 0, 0, kWhite, c.maxBytes, 0, 0);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_EQ(drawer_.drawn.size(), c.drawn);
    EXPECT_FLOAT_EQ(drawer_.drawn.back().destination.x, c.lastX);
  }
  drawer_.drawn.clear();
  font_.drawText(nullptr, 0, 0, kWhite, -1, 0, 0);
  EXPECT_TRUE(drawer_.drawn.empty());
}

TEST_F(BmpFontTest, WideScaledAndHalfScaleText) {
  ASSERT_TRUE(load(writeBmFont(sampleFont())));
  font_.setScale(0.5f);
  font_.drawTextW(u"AB", 10, 0, kWhite, -1, 1, 0);
  ASSERT_EQ(drawer_.drawn.size(), 2u);
  EXPECT_FLOAT_EQ(drawer_.drawn[0].destination.width, 9);
  // The scale halves the advance to 10 and the offset to 0.5, but leaves the spacing of 1 whole.
  EXPECT_FLOAT_EQ(drawer_.drawn[1].destination.x, 10 + 10 + 1 + 0.5f);
  EXPECT_EQ(drawer_.drawn[1].source[0], 20);  // page pixels are not scaled

  drawer_.drawn.clear();
  // The two scales multiply, 0.5 x 2 = 1, so glyphs and the 18-wide space keep their loaded size.
  // The spacing follows this call's factor alone and becomes 2.
  font_.drawTextScaled("A A", 0, 0, kWhite, 2.0f, 1, 0);
  ASSERT_EQ(drawer_.drawn.size(), 2u);
  EXPECT_FLOAT_EQ(drawer_.drawn[0].destination.width, 18);
  // 20 + 2, then the space (18 / 2) x 0.5 x 2 + 2, then x offset 1.
  EXPECT_FLOAT_EQ(drawer_.drawn[1].destination.x, 22 + 18 + 2 + 1);
}

TEST_F(BmpFontTest, AGlyphPastThePagesIsSkippedButAdvances) {
  BmFontDescription description = sampleFont();
  // The font has one page, yet such a glyph does not make the load fail; it is passed over when
  // drawn.
  description.glyphs[1].page = 3;  // "B"
  ASSERT_TRUE(load(writeBmFont(description)));
  font_.drawText("BA", 0, 0, kWhite, -1, 0, 0);
  ASSERT_EQ(drawer_.drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawer_.drawn[0].destination.x, 16 + 1);
}

TEST_F(BmpFontTest, Numbers) {
  ASSERT_TRUE(load(writeBmFont(sampleFont())));
  // The returned width counts one spacing per glyph, the last included, hence 3 for the minus and
  // two digits.
  EXPECT_EQ(font_.drawNumber(-12, 100, 0, kWhite, 1), 8 + 10 + 12 + 3);
  EXPECT_EQ(drawnLefts(), (std::vector<uint32_t>{132, 80, 90}));
  EXPECT_FLOAT_EQ(drawer_.drawn[2].destination.x, 100 + 9 + 11 + 1);

  drawer_.drawn.clear();
  // Drawn from the units leftwards, with spacing counted between glyphs only: 2 for three digits,
  // where drawNumber would count 3.
  EXPECT_EQ(font_.drawNumberRight(305, 200, 0, kWhite, 1), 13 + 14 + 15 + 2);
  EXPECT_EQ(drawnLefts(), (std::vector<uint32_t>{116, 64, 102}));  // 5, 0, 3
  // The 5 ends at x0 (its image starts at its pen plus the x offset).
  EXPECT_FLOAT_EQ(drawer_.drawn[0].destination.x, 200 - 15 + 1);
  drawer_.drawn.clear();
  EXPECT_EQ(font_.drawNumberRight(-5, 200, 0, kWhite, 1), 15 + 8 + 1);
  EXPECT_EQ(drawnLefts(), (std::vector<uint32_t>{116, 132}));

  // Widths: the digits plus (2n - 1) spacings; a minus sign adds its width and one spacing.
  EXPECT_EQ(font_.getNumberWidth(305, 1), 13 + 14 + 15 + 5);
  // The minus gives 8 + 2, the digits 22, and two digits have three spacings of 2, in all 38. This
  // formula differs from what the drawing methods return, so the two cannot be swapped.
  EXPECT_EQ(font_.getNumberWidth(-12, 2), 8 + 2 + 10 + 12 + 6);
  EXPECT_EQ(font_.getNumberWidth(0, 0), 14);
}

TEST_F(BmpFontTest, Measuring) {
  ASSERT_TRUE(load(writeBmFont(sampleFont())));
  // Code 0 has no width and does not fall back to "@".
  EXPECT_EQ(font_.getCharWidth(0), 0);
  // A space is half the font size of 36; the ideographic space below takes all of it.
  EXPECT_EQ(font_.getCharWidth(' '), 18);
  EXPECT_EQ(font_.getCharWidth(0x3000), 36);
  EXPECT_EQ(font_.getCharWidth('Z'), 24);  // "@"
  // A newline is measured by its own glyph on a single line.
  EXPECT_EQ(font_.getTextWidth("AB\n", 1), 20 + 16 + 30 + 3);
  EXPECT_EQ(font_.getTextWidth("A\x80", 1), 21);
  EXPECT_EQ(font_.getTextWidthW(u"AB", 2), 40);

  struct Case {
    const char* text;
    float width;
    float height;
  };
  // The width is that of the widest line, with spacing after each character but none for a
  // newline. The first line is 40 high and each further one adds 40 + 5; empty text still counts
  // as one line.
  const Case cases[] = {
      {"", 0, 40},
      {"AB", 38, 40},
      {"A\nAB\nB", 38, 40 + 2 * 45},
      {"AB\n", 38, 40 + 45},  // a trailing newline counts one more line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const GlyphRect extent = font_.measureText(c.text, 1, 5);
    EXPECT_EQ(extent.x, 0);
    EXPECT_EQ(extent.y, 0);
    EXPECT_FLOAT_EQ(extent.width, c.width);
    EXPECT_FLOAT_EQ(extent.height, c.height);
  }
  font_.setScale(0.5f);
  EXPECT_FLOAT_EQ(font_.measureText("AB", 0, 0).width, 18);
  EXPECT_FLOAT_EQ(font_.measureText("AB", 0, 0).height, 20);
}

TEST_F(BmpFontTest, TheWidthOfAViewReadsNothingPastItsEnd) {
  ASSERT_TRUE(load(writeBmFont(sampleFont())));
  const std::string text = "AB\xE3\x81\x82" "B";  // a three-byte character drawn as "@"
  const std::string_view view(text);
  EXPECT_EQ(font_.getTextWidth(view, 2), font_.getTextWidth(text.c_str(), 2));
  EXPECT_EQ(font_.getTextWidth(view, 2), 20 + 16 + 24 + 16 + 4 * 2);
  // The view stops after two of the character's three bytes. The third lies right behind it in the
  // same string, so reading on would add 24 + 2.
  EXPECT_EQ(font_.getTextWidth(view.substr(0, 4), 2), 20 + 16 + 2 * 2) << "a cut character adds nothing";
  EXPECT_EQ(font_.getTextWidth(view.substr(1, 1), 0), 16);
  EXPECT_EQ(font_.getTextWidth(std::string_view(), 5), 0);
}

TEST_F(BmpFontTest, AddedGlyphsUseTheirOwnTextureAndSize) {
  ASSERT_TRUE(load(writeBmFont(sampleFont())));
  font_.setScale(0.5f);
  auto icon = std::make_shared<vx::null::NullTexture>(7);
  const float rect[4] = {10, 20, 30, 36};  // 20 x 16
  // An advance of 0 asks for a derived one: the width of 20 plus the offset of 3 on both sides,
  // 26. The glyph is centred in the scaled line height, so the scale has to be set before this
  // call.
  font_.addGlyph(0x1F300, icon.get(), rect, 3, 1.0f, 0);
  const CharDesc* glyph = font_.findExact(0x1F300);
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->advance, 26);
  EXPECT_EQ(glyph->xOffset, 3);
  EXPECT_EQ(glyph->yOffset, 3);  // (40 x 0.5 - 16) / 2 + 1
  EXPECT_EQ(glyph->page, kOwnTexturePage);
  EXPECT_EQ(font_.getCharWidth(0x1F300), 26);  // not scaled

  font_.drawText("A\xF0\x9F\x8C\x80" "A", 0, 0, kWhite, -1, 0, 0);
  ASSERT_EQ(drawer_.drawn.size(), 3u);
  EXPECT_EQ(drawer_.drawn[1].texture, icon.get());
  EXPECT_FLOAT_EQ(drawer_.drawn[1].destination.x, 10 + 3);
  EXPECT_FLOAT_EQ(drawer_.drawn[1].destination.width, 20);
  // The added glyph keeps its 26 at scale 0.5, while "A" before it takes 10 and the offset of "A"
  // after it shrinks to 0.5.
  EXPECT_FLOAT_EQ(drawer_.drawn[2].destination.x, 10 + 26 + 0.5f);

  // Adding a code again replaces its glyph; an explicit advance is kept.
  font_.addGlyph(0x1F300, icon.get(), rect, 0, 0.0f, 40);
  EXPECT_EQ(font_.findExact(0x1F300)->advance, 40);
  // The advance of 40 lifts the maximum from 30, but it stops at the font size of 36.
  EXPECT_EQ(font_.getLargestAdvance(), 36);  // raised, but not above the font size
}

}  // namespace
