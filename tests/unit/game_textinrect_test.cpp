// Plain text fitted into a rectangle: shrinking, alignment per line and as a
// block, the unscaled line step, empty lines, wrapping and the drawer's alpha.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/render/textinrect.h"
#include "support/recording_sprite_draw.h"
#include "support/ui_font.h"

namespace {

using Orrin::Graphics::Rect;

// The test font: capitals advance 10, small letters 8, line height 24, scale 1.
class TextInRectTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(font_.load()); }

  const std::vector<orrin::test::DrawnGlyph>& draw(const char* text, Rect rect, uint32_t align, bool wrap = false,
                                                   float pitch = 0.0f, float lineSpacing = 0.0f) {
    font_.drawer.drawn.clear();
    DrawTextInRect(&sprites_, font_.font, text, rect, wrap, align, pitch, lineSpacing, {1, 1, 1, 1});
    return font_.drawer.drawn;
  }

  orrin::test::UITestFont font_;
  orrin::test::RecordingSpriteDraw sprites_;
};

TEST_F(TextInRectTest, ShrinksToFitButNeverEnlarges) {
  struct Case {
    const char* name;
    const char* text;
    Rect rect;
    float glyphWidth;  // of a capital
  };
  const Case cases[] = {
      {"narrower and lower: scale 1", "ABCDEFGHIJ", {0, 0, 400, 100}, 10.0f},
      {"twice as wide: scale 0.5", "ABCDEFGHIJ", {0, 0, 50, 100}, 5.0f},
      {"twice as high: scale 0.5", "AB\nCD", {0, 0, 400, 24}, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& glyphs = draw(c.text, c.rect, TextAlignAsWhole);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_FLOAT_EQ(glyphs[0].destination.width, c.glyphWidth);
    EXPECT_FLOAT_EQ(glyphs[0].destination.height, c.glyphWidth * 2.0f);
  }
}

TEST_F(TextInRectTest, AlignsEachLineAndTheBlock) {
  struct Line {
    float x;
    float y;
  };
  struct Case {
    const char* name;
    const char* text;
    uint32_t align;
    std::vector<Line> lines;  // the first glyph of each line
  };
  // The rectangle (100, 100)-(300, 200): 200 x 100.
  const Case cases[] = {
      {"centred both ways", "ABCD", TextAlignCentred, {{180, 138}}},
      {"right, each line apart", "AB\nABCD", TextAlignRight | TextAlignTop, {{280, 100}, {260, 124}}},
      {"left, bottom", "AB\nABCD", TextAlignLeft | TextAlignBottom, {{100, 152}, {100, 176}}},
      {"centre, middle", "AB\nABCD", TextAlignCentre | TextAlignMiddle, {{190, 126}, {180, 150}}},
      {"as a whole: one draw from the left", "AB\nABCD", TextAlignAsWhole | TextAlignMiddle, {{100, 126}, {100, 150}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& glyphs = draw(c.text, {100, 100, 300, 200}, c.align);
    // The first glyph of line k follows the k-th newline's characters.
    size_t at = 0;
    for (size_t k = 0; k < c.lines.size(); ++k) {
      ASSERT_LT(at, glyphs.size());
      EXPECT_FLOAT_EQ(glyphs[at].destination.x, c.lines[k].x) << "line " << k;
      EXPECT_FLOAT_EQ(glyphs[at].destination.y, c.lines[k].y) << "line " << k;
      at += k == 0 ? 2 : 4;
    }
  }
}

TEST_F(TextInRectTest, AShrunkTextKeepsTheUnscaledLineStepWhenAlignedPerLine) {
  // Ten capitals in 50 pixels: scale 0.5, but lines still step 24 (+ spacing).
  const auto& glyphs = draw("ABCDEFGHIJ\nAB", {0, 0, 50, 200}, TextAlignCentre, false, 0.0f, 3.0f);
  ASSERT_EQ(glyphs.size(), 12u);
  EXPECT_FLOAT_EQ(glyphs[0].destination.width, 5.0f);
  EXPECT_FLOAT_EQ(glyphs[0].destination.y, 0.0f);
  EXPECT_FLOAT_EQ(glyphs[10].destination.y, 27.0f);
  EXPECT_FLOAT_EQ(glyphs[10].destination.x, 20.0f);  // (50 - 20 x 0.5) / 2
  // Drawn as a whole the font steps its own scaled line.
  const auto& whole = draw("ABCDEFGHIJ\nAB", {0, 0, 50, 200}, TextAlignAsWhole, false, 0.0f, 3.0f);
  EXPECT_FLOAT_EQ(whole[10].destination.y, 15.0f);
}

TEST_F(TextInRectTest, EmptyLinesVanishOnlyWhenAlignedPerLine) {
  for (const uint32_t align : {TextAlignRight, TextAlignLeft, TextAlignCentre}) {
    SCOPED_TRACE(align);
    const auto& glyphs = draw("AB\n\nCD", {0, 0, 200, 200}, align);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(glyphs[2].destination.y, 24.0f);
  }
  const auto& whole = draw("AB\n\nCD", {0, 0, 200, 200}, TextAlignAsWhole);
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_FLOAT_EQ(whole[2].destination.y, 48.0f);
}

TEST_F(TextInRectTest, WrapsAtTheRectangleWidthBeforeFitting) {
  const auto& glyphs = draw("ABCD EFGH", {0, 0, 50, 100}, TextAlignLeft, true);
  ASSERT_EQ(glyphs.size(), 8u);
  EXPECT_FLOAT_EQ(glyphs[0].destination.width, 10.0f);  // each line fits: no shrinking
  EXPECT_FLOAT_EQ(glyphs[4].destination.x, 0.0f);
  EXPECT_FLOAT_EQ(glyphs[4].destination.y, 24.0f);
}

TEST_F(TextInRectTest, TakesTheDrawersAlphaAndGivesItsColourBack) {
  sprites_.setColor(0.25f, 0.5f, 0.75f, 0.5f);
  DrawTextInRect(&sprites_, font_.font, "AB", {0, 0, 100, 100}, false, TextAlignCentred, 0.0f, 0.0f, {1, 0, 0, 1});
  const float* drawn = font_.drawer.color;
  EXPECT_EQ((std::vector<float>{drawn[0], drawn[1], drawn[2], drawn[3]}), (std::vector<float>{1, 0, 0, 0.5f}));
  const vx::Color after = sprites_.getColor();
  EXPECT_EQ((std::vector<float>{after.r, after.g, after.b, after.a}), (std::vector<float>{0.25f, 0.5f, 0.75f, 0.5f}));

  // Without a drawer the colour's own alpha.
  DrawTextInRect(nullptr, font_.font, "AB", {0, 0, 100, 100}, false, TextAlignCentred, 0.0f, 0.0f, {0, 1, 0, 0.25f});
  EXPECT_EQ(font_.drawer.color[3], 0.25f);

  // Nothing to draw: the drawer is left as it was.
  font_.drawer.drawn.clear();
  DrawTextInRect(&sprites_, font_.font, nullptr, {0, 0, 100, 100}, true, TextAlignCentred, 0.0f, 0.0f, {1, 1, 1, 1});
  DrawTextInRect(&sprites_, font_.font, "", {0, 0, 100, 100}, true, TextAlignCentred, 0.0f, 0.0f, {1, 1, 1, 1});
  EXPECT_TRUE(font_.drawer.drawn.empty());
}

TEST_F(TextInRectTest, PitchCountsInTheMeasureAndTheDrawing) {
  // Four capitals with pitch 5: 4 x (10 + 5) = 60 wide, right-aligned in 100.
  const auto& glyphs = draw("ABCD", {0, 0, 100, 100}, TextAlignRight, false, 5.0f);
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_FLOAT_EQ(glyphs[0].destination.x, 40.0f);
  EXPECT_FLOAT_EQ(glyphs[1].destination.x, 55.0f);
}

}  // namespace
