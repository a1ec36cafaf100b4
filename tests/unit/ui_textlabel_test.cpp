// The text label: laying text out (auto size, wrap, shrink, line feeds),
// drawing it aligned in its box, and the pop-up bar built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/achievementsbarlabel.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uitree.h"
#include "support/build_paths.h"
#include "support/files.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "textkeys.h"

namespace {

using namespace Orrin::UI;
using orrin::test::UITest;
using orrin::test::UITestFont;

// Expected sizes in these tests rest on the test font: each character used here advances 10 units
// and a line is 24 high at scale 1, so "ABCD\nAB" measures 40 x 48. Tests construct labels
// directly and read back either the layout or the glyphs that the font's drawer recorded.
class TextLabelTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // A fatal assertion inside load() only leaves load() itself. The wrapper ends SetUp here as
    // well, so a font that failed to load is not published in slot 0.
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().fonts[0] = &font_.font;
  }
  // The left x and top y of the first glyph of each drawn line (a line
  // starts where y changes).
  std::vector<std::pair<float, float>> lineStarts() const {
    std::vector<std::pair<float, float>> starts;
    for (const auto& g : font_.drawer.drawn) {
      // Glyphs of one line share the same y, so an exact float comparison finds the line changes.
      // A blank line draws no glyph and leaves no entry: the result counts visible lines, not
      // laid-out ones.
      if (starts.empty() || starts.back().second != g.destination.y) starts.emplace_back(g.destination.x, g.destination.y);
    }
    return starts;
  }

  UITestFont font_;
};

TEST_F(TextLabelTest, LayoutByFittingMode) {
  struct Case {
    const char* name;
    bool shrink, wrap;
    float boxW, boxH;  // written before SetText
    const char* text;
    // Scale is the smaller of box width / text width and box height / text height, capped at 1.
    // For "wrap, then shrink" each word takes its own line, 40 x 72 in all; min(50/40, 24/72) is
    // 1/3, so the text ends as 40/3 x 24.
    float scale;
    float textW, textH;
    // The space at a wrap point belongs to neither line. A word wider than the box is not split:
    // it keeps a line of its own and, with shrinking on, sets the scale for all lines (30/80 =
    // 0.375, so 72 becomes 27).
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"auto size", false, false, 0, 0, "ABCD\nAB", 1.0f, 40, 48, {"ABCD", "AB"}},
      {"shrink both ways", true, false, 40, 48, "ABCDEFGH", 0.5f, 40, 12, {"ABCDEFGH"}},
      {"never enlarged", true, false, 200, 100, "AB", 1.0f, 20, 24, {"AB"}},
      {"wrap, then shrink", true, true, 50, 24, "ABCD ABCD ABCD", 1.0f / 3.0f, 40.0f / 3.0f, 24,
       {"ABCD", "ABCD", "ABCD"}},
      {"long word overflows", false, true, 30, 100, "AB ABCDEFGH AB", 1.0f, 80, 72, {"AB", "ABCDEFGH", "AB"}},
      {"long word shrinks all", true, true, 30, 100, "AB ABCDEFGH AB", 0.375f, 30, 27, {"AB", "ABCDEFGH", "AB"}},
      {"two line feeds", false, false, 0, 0, "AB\n\nCD", 1.0f, 20, 72, {"AB", "CD"}},
      {"empty", false, false, 0, 0, "", 1.0f, 0, 24, {}},
      {"null", false, false, 0, 0, nullptr, 1.0f, 0, 24, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLabel label(0, &font_.font, 0, 0, 0, c.shrink, c.wrap);
    // Fitting happens inside SetText, so a fixed box must be in place before it. Without shrink or
    // wrap, SetText writes the box itself from the measured text.
    if (c.shrink || c.wrap) label.LocalRect() = UIRect{0, 0, c.boxW, c.boxH};
    label.SetText(c.text);
    EXPECT_FLOAT_EQ(label.GetTextScale(), c.scale);
    EXPECT_FLOAT_EQ(label.GetTextRect().maxX, c.textW);
    // Height follows the line feeds rather than the kept lines: "AB\n\nCD" measures 3 x 24 = 72
    // although GetLines holds two entries, and an empty or null text still measures one line.
    EXPECT_FLOAT_EQ(label.GetTextRect().maxY, c.textH);
    EXPECT_EQ(label.GetLines(), c.lines);
    const UIRect& box = label.LocalRect();
    if (c.shrink || c.wrap) {
      EXPECT_EQ(box.maxX, c.boxW) << "a set box is kept";
    } else {
      EXPECT_EQ(box.maxX, c.textW);
      EXPECT_EQ(box.maxY, c.textH);
    }
  }
}

TEST_F(TextLabelTest, AutoSizedLinesAlignInsideTheLongest) {
  TextLabel label(0, &font_.font, 0, 0, TextLabel::AlignCentre, false, false);
  label.SetPosition(100, 50);
  label.SetText("ABCD\nAB");
  label.Draw();
  // The auto-sized box is as wide as the longest line, 40. The 20 wide second line therefore
  // starts (40 - 20) / 2 = 10 further right, one line height (24) down.
  const auto starts = lineStarts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_FLOAT_EQ(starts[0].first, 100.0f);
  EXPECT_FLOAT_EQ(starts[0].second, 50.0f);
  EXPECT_FLOAT_EQ(starts[1].first, 110.0f) << "the shorter line is centred under the first";
  EXPECT_FLOAT_EQ(starts[1].second, 74.0f);
}

TEST_F(TextLabelTest, AlignmentInAFixedBoxUsesTheScaledText) {
  struct Case {
    int32_t alignment;
    // Where the first glyph lands. The shrunk text fills the width, so x stays 0 for each
    // alignment; only y has room to move: 48 - 12 = 36 at the bottom, half of that in the middle.
    float x, y;
  };
  // Box 40 x 48 at (0, 0); "ABCDEFGH" shrinks to 40 x 12 at scale 0.5.
  const Case cases[] = {
      {0, 0, 0},
      {TextLabel::AlignRight | TextLabel::AlignBottom, 0, 36},
      {TextLabel::AlignCentre | TextLabel::AlignMiddle, 0, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    // The drawer belongs to the fixture and gathers glyphs from every label drawn, so it is
    // cleared for index 0 to mean this case's first glyph.
    font_.drawer.drawn.clear();
    TextLabel label(0, &font_.font, 0, 0, c.alignment, true, false);
    label.LocalRect() = UIRect{0, 0, 40, 48};
    label.SetText("ABCDEFGH");
    label.Draw();
    ASSERT_EQ(font_.drawer.drawn.size(), 8u);
    EXPECT_FLOAT_EQ(font_.drawer.drawn[0].destination.x, c.x);
    EXPECT_FLOAT_EQ(font_.drawer.drawn[0].destination.y, c.y);
    EXPECT_FLOAT_EQ(font_.drawer.drawn[0].destination.width, 5.0f) << "glyphs at the text scale";
  }
  // A short line right-aligned in a wide box.
  font_.drawer.drawn.clear();
  TextLabel label(0, &font_.font, 0, 0, TextLabel::AlignRight, true, false);
  // "AB" is not enlarged to the box: it stays 20 wide and starts at 100 - 20 = 80.
  label.LocalRect() = UIRect{0, 0, 100, 24};
  label.SetText("AB");
  label.Draw();
  EXPECT_FLOAT_EQ(font_.drawer.drawn.at(0).destination.x, 80.0f);
}

TEST_F(TextLabelTest, TwoLineFeedsDrawTwoLinesOneBelowTheOther) {
  TextLabel label(0, &font_.font, 0, 0, 0, false, false);
  label.SetText("AB\n\nCD");
  label.Draw();
  const auto starts = lineStarts();
  ASSERT_EQ(starts.size(), 2u);
  // One line height, not two: drawing steps by the kept lines, while the measured height of the
  // same text counts the folded feed too.
  EXPECT_FLOAT_EQ(starts[1].second - starts[0].second, 24.0f);
}

// Two line feeds in a row fold into one; an empty line between two lines is
// a line of one space, as the key configuration's keep-or-drop question has.
TEST_F(TextLabelTest, ALineOfOneSpaceKeepsTheEmptyLineThatTwoLineFeedsFold) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    float secondLineDrop;
  };
  // Feeds at the start or end of a text add no lines either. The last case has a single line, so
  // its drop is not compared.
  const Case cases[] = {
      {"AB\n\nCD", {"AB", "CD"}, 24.0f},
      {"AB\n \nCD", {"AB", " ", "CD"}, 48.0f},
      {"\nAB\n", {"AB"}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    font_.drawer.drawn.clear();
    TextLabel label(0, &font_.font, 0, 0, 0, false, false);
    label.SetText(c.text);
    EXPECT_EQ(label.GetLines(), c.lines);
    label.Draw();
    const auto starts = lineStarts();
    // Two visible lines are expected for the three-line case too; the space shows up only in the
    // distance, 2 x 24 = 48.
    ASSERT_EQ(starts.size(), c.lines.size() > 1 ? 2u : 1u) << "the blank line draws no glyph";
    if (starts.size() == 2) {
      EXPECT_FLOAT_EQ(starts[1].second - starts[0].second, c.secondLineDrop);
    }
  }
  // The sample question itself: the question, an empty line, the answers.
  std::vector<TextPoolLib::TextEntry> entries;
  std::string error;
  // Read from the source tree, so an edit to this entry of the real text table can change the
  // result.
  ASSERT_TRUE(parseTextKeys(orrin::test::readText(std::string(ORRIN_SOURCE_DIR) + "/content/text/keys.tsv"), entries,
                            error))
      << error;
  const auto question = std::find_if(entries.begin(), entries.end(),
                                     [](const auto& e) { return e.key == "KeyConfigConfirm_BodyText"; });
  // Fatal checks, because the iterator and then texts[0] are dereferenced further down.
  ASSERT_NE(question, entries.end());
  ASSERT_FALSE(question->texts.empty());
  TextLabel label(0, &font_.font, 0, 0, TextLabel::AlignCentre, true, false);
  // Wrapping is off, so the three lines can come only from the line feeds in the text and not from
  // the width of this box.
  label.LocalRect() = UIRect{0, 0, 600, 230};
  label.SetText(question->texts[0].c_str());
  ASSERT_EQ(label.GetLines().size(), 3u);
  EXPECT_EQ(label.GetLines()[1], " ");
}

TEST_F(TextLabelTest, EmptyTextDrawsNothingButHasBounds) {
  TextLabel label(0, &font_.font, 0, 0, 0, false, false);
  label.SetPosition(30, 40);
  label.SetText("");
  label.Draw();
  EXPECT_TRUE(font_.drawer.drawn.empty());
  ASSERT_TRUE(label.HasBounds());
  // No width but one line of height: the box runs from y 40 to 40 + 24 = 64, so the label still
  // takes part in bounds checks.
  const UIRect& world = label.GetWorldBounds();
  EXPECT_EQ(world.minX, 30.0f);
  EXPECT_EQ(world.maxX, 30.0f);
  EXPECT_EQ(world.maxY, 64.0f);
}

TEST_F(TextLabelTest, ScaleChangesTheBoxForCullingNotTheText) {
  TextLabel label(0, &font_.font, 0, 0, 0, false, false);
  label.SetText("AB");
  // The world box becomes 20 x 2 = 40 wide, but the glyphs keep their width of 10 and the second
  // one still starts at 10. Node scale and text scale are separate values.
  label.SetScale(2.0f, 2.0f);
  EXPECT_EQ(label.GetWorldBounds().maxX, 40.0f);
  label.Draw();
  ASSERT_EQ(font_.drawer.drawn.size(), 2u);
  EXPECT_EQ(font_.drawer.drawn[0].destination.width, 10.0f);
  EXPECT_EQ(font_.drawer.drawn[1].destination.x, 10.0f);
}

TEST_F(TextLabelTest, ColourAndAlphaMultiplyTheText) {
  UIObject parent(0, true);
  auto* label = new TextLabel(0, &font_.font, 0, 0, 0, false, false);
  parent.AddChild(label);
  label->SetText("AB");
  label->SetColor(1.0f, 0.0f, 0.0f);
  // The label's own alpha is left alone, so the 0.5 found in the fourth colour channel comes from
  // the parent.
  parent.SetAlpha(0.5f);
  label->Draw();
  EXPECT_EQ(font_.drawer.color[0], 1.0f);
  EXPECT_EQ(font_.drawer.color[1], 0.0f);
  EXPECT_EQ(font_.drawer.color[2], 0.0f);
  EXPECT_EQ(font_.drawer.color[3], 0.5f);
}

TEST_F(TextLabelTest, AnchorAndBoxChangesShowAfterTheNextSetText) {
  TextLabel label(0, &font_.font, 0, 0, 0, true, false);
  label.SetAnchor(UIObject::AnchorCentre);
  label.LocalRect() = UIRect{0, 0, 100, 24};
  // This call fixes both the anchor offset, -100 / 2 = -50 from the box width, and the scale, 1
  // because 80 fits into 100. The two changes after it reach the drawing only through another
  // SetText.
  label.SetText("ABCDEFGH");
  label.SetAnchor(UIObject::AnchorLeftTop);
  label.LocalRect() = UIRect{0, 0, 40, 24};
  label.Draw();
  EXPECT_FLOAT_EQ(font_.drawer.drawn.at(0).destination.x, -50.0f) << "the old anchor offset";
  EXPECT_FLOAT_EQ(font_.drawer.drawn.at(0).destination.width, 10.0f) << "the old fitting";
  font_.drawer.drawn.clear();
  // The same text again must still redo the layout; a shortcut for equal strings would keep the
  // old offset and scale. Now 40 / 80 gives scale 0.5 and glyphs 5 wide.
  label.SetText("ABCDEFGH");
  label.Draw();
  EXPECT_FLOAT_EQ(font_.drawer.drawn.at(0).destination.x, 0.0f);
  EXPECT_FLOAT_EQ(font_.drawer.drawn.at(0).destination.width, 5.0f);
}

TEST_F(TextLabelTest, CharacterSpacingWidensMeasureButNotMeasureWidth) {
  TextLabel label(0, &font_.font, 3, 0, 0, false, false);
  label.SetText("ABC");
  // Spacing is added after every character, the last included: 3 x 10 + 3 x 3 = 39. MeasureWidth
  // leaves it out and gives 30.
  EXPECT_EQ(label.LocalRect().maxX, 39.0f);
  EXPECT_EQ(label.MeasureWidth("ABC"), 30);
  // A label without a font accepts text and a draw call: the lines are still split and kept, and
  // the width is 0.
  TextLabel fontless(0, nullptr, 3, 0, 0, false, false);
  fontless.SetText("ABC");
  fontless.Draw();
  EXPECT_EQ(fontless.MeasureWidth("ABC"), 0);
  EXPECT_EQ(fontless.GetLines(), std::vector<std::string>{"ABC"});
}

class AchievementsBarTest : public TextLabelTest {
 protected:
  void SetUp() override {
    TextLabelTest::SetUp();
    // Registered before build(), because the bar asks the store for its texture while it is being
    // built.
    store_.addresses[{AchievementsBarLabel::kTextureGroup, AchievementsBarLabel::kTextureIndex}] = store_.entry(2);
  }
  // The tree goes before the stand-in services it released its textures to.
  void TearDown() override {
    // Left to the member's own destructor, this release would come only after UITest::TearDown.
    tree_.Destroy();
    UITest::TearDown();
  }
  AchievementsBarLabel* build(bool instant) {
    auto* bar = new AchievementsBarLabel(0, instant, 60);
    // SetRoot builds the bar and hands it to the tree, which deletes it in Destroy; callers only
    // borrow the returned pointer.
    tree_.SetRoot(bar);
    bar->SetWorldPosition(640, 600);
    return bar;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tree_.Update(1.0f / 60.0f);
  }
  UITree tree_;
};

TEST_F(AchievementsBarTest, OpensVerticallyWithTheLabelsAlphaFollowingThenClosesAndHides) {
  AchievementsBarLabel* bar = build(false);
  EXPECT_FALSE(bar->IsVisible()) << "hidden once built";
  EXPECT_EQ(store_.requests, std::vector<std::string>{"13,3,2"});
  ASSERT_NE(bar->GetBackground(), nullptr);
  EXPECT_EQ(bar->GetBackground()->LocalRect().maxX, 1334.0f);
  EXPECT_EQ(bar->GetBackground()->LocalRect().maxY, 60.0f);

  bar->Open();
  EXPECT_TRUE(bar->IsVisible());
  // Opening starts from a scale of 0 with the bar already visible, so the first frame shows no
  // jump.
  EXPECT_EQ(bar->GetBackground()->GetLocalScaleY(), 0.0f);
  frames(2);
  EXPECT_NEAR(bar->GetLabel()->GetEffectiveAlpha(), 1.0f / 7.0f, 1e-5f);
  EXPECT_GT(bar->GetBackground()->GetLocalScaleY(), 0.0f);
  // Ten frames in all, enough to finish the opening.
  frames(8);
  EXPECT_FLOAT_EQ(bar->GetOpenProgress(), 1.0f);
  EXPECT_FLOAT_EQ(bar->GetBackground()->GetLocalScaleY(), 1.0f);
  EXPECT_FLOAT_EQ(bar->GetLabel()->GetEffectiveAlpha(), 1.0f);

  bar->Close();
  // Partway through closing the bar must still be visible while the label fades; it hides itself
  // only when the closing has run out, within the 8 frames that follow.
  frames(3);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_LT(bar->GetLabel()->GetEffectiveAlpha(), 1.0f);
  frames(8);
  EXPECT_FALSE(bar->IsVisible());
}

TEST_F(AchievementsBarTest, InstantOpenAndTextThatFitsTheHeight) {
  AchievementsBarLabel* bar = build(true);
  bar->Open();
  // No frame has been run, so Open alone must have reached the end state.
  EXPECT_FLOAT_EQ(bar->GetBackground()->GetLocalScaleY(), 1.0f);
  EXPECT_FLOAT_EQ(bar->GetOpenProgress(), 1.0f);

  // The offsets count from the bar's position: 640 + 10 and 600 - 5. The last argument lets the
  // background height follow the text, here from 60 to 74, while its width stays.
  bar->SetText("AB", 0xFF8000, 10, -5, true);
  const auto [x, y] = bar->GetLabel()->GetWorldPosition();
  EXPECT_EQ(x, 650.0f);
  EXPECT_EQ(y, 595.0f);
  EXPECT_FLOAT_EQ(bar->GetLabel()->GetColorG(), 128.0f / 255.0f);
  EXPECT_EQ(bar->GetBackground()->LocalRect().maxY, 74.0f) << "label height 24 + 50";
  EXPECT_EQ(bar->GetBackground()->LocalRect().maxX, 1334.0f);
}

}  // namespace
