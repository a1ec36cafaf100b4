// The title screen's tree and widgets: everything starts hidden but the dim
// layer, which shows only with the root; a window shown again reopens its
// band from flat with closed cleared; choices move once per repeat and
// swallow keys toward no neighbour; fitting never shrinks a choice below its
// minimum; a fitted band is its text's height + 150 high; band styles other
// than 0 and 1 change nothing; the class identifiers are the names' hashes.
#include <gtest/gtest.h>

#include "game/title/barlabel.h"
#include "game/title/commonconfirmwindow.h"
#include "game/title/inheritwindows.h"
#include "game/title/messagewindows.h"
#include "game/title/saveslotwindow.h"
#include "game/title/signinwindow.h"
#include "game/title/titlewidgets.h"
#include "game/title/tusscreen.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "support/allocation_count.h"
#include "support/title_fixture.h"

namespace {

using namespace Orrin::UI;
using namespace TitleUIObject;
using orrin::test::TitleTreeTest;

using TitleTree = TitleTreeTest;

// Checks each direct child's own visible flag before any frame has run, then the draw list with
// the root hidden and shown again. The list is read only after Draw, because a change of
// visibility alone is not expected to refresh it.
TEST_F(TitleTree, EverythingStartsHiddenButTheDimLayerWhichShowsWithTheRoot) {
  TitleRoot& root = build();
  int visibleChildren = 0;
  for (UIObject* child = root.GetFirstChild(); child != nullptr; child = child->GetNextSkipChildren()) {
    // The walk skips each child's subtree, and this check ends it if the next node lies outside
    // the root's direct children, so nested widgets and nodes beyond the root are not counted.
    if (child->GetParent() != &root) break;
    if (child->IsVisible()) {
      ++visibleChildren;
      EXPECT_EQ(child, root.dimLayer);
    }
  }
  EXPECT_EQ(visibleChildren, 1);
  // The dim layer is the root's first child, drawn under every window.
  EXPECT_EQ(root.GetFirstChild(), root.dimLayer);
  for (UIObject* band : {static_cast<UIObject*>(root.saveSlots->GetBand()),
                         static_cast<UIObject*>(root.confirm->GetBand()),
                         static_cast<UIObject*>(root.saveDataWarning->GetBand())}) {
    EXPECT_FALSE(band->IsVisible());
  }
  EXPECT_FALSE(root.backGround->IsVisible());

  root.Hide();
  ui_->Draw();
  EXPECT_TRUE(ui_->Tree().GetDrawList().empty());
  root.Show();
  ui_->Draw();
  // Exactly one entry means the windows stay out of the list even though the root above them is
  // shown again; the root itself adds no entry either.
  ASSERT_EQ(ui_->Tree().GetDrawList().size(), 1u);
  EXPECT_EQ(ui_->Tree().GetDrawList()[0], root.dimLayer);
  EXPECT_FLOAT_EQ(root.dimLayer->GetEffectiveAlpha(), 0.5f);
}

TEST_F(TitleTree, WindowsAreFoundByTheirClassIds) {
  TitleRoot& root = build();
  struct Case {
    const char* name;
    UIObject* window;
  };
  // The strings are hashed letter by letter, so each must keep the exact spelling its identifier
  // was made from, SinginWindow and FaildWindow included. One changed letter gives another hash
  // and the lookup no longer returns the window.
  const Case cases[] = {{"SaveDataWarningWindow", root.saveDataWarning}, {"InheritConfirmWindow", root.inheritConfirm},
                        {"SelectInheritWindow", root.selectInherit},     {"SinginWindow", root.signIn},
                        {"ProcessingWindow", root.processing},           {"FaildWindow", root.failure},
                        {"SuccessWindow", root.success},                 {"HelpWindow", root.help},
                        {"CommonConfirmWindow", root.confirm},           {"CommonProgressWindow", root.progress},
                        {"SelectSaveSlotWindow", root.saveSlots},        {"TusScreen", root.onlineSave},
                        {"NewGameBackGround", root.backGround}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(root.FindById(UIClassId(c.name)), c.window);
    // Compared as unsigned 32-bit values, so a hash with its top bit set matches even where the
    // identifier is held as a signed number.
    EXPECT_EQ(static_cast<uint32_t>(c.window->GetId()), HashFnv1String(c.name));
  }
  // An element of an identifier array is hashed from the array's name with an underscore and its
  // index appended, here 2.
  EXPECT_EQ(TitleRoot_kHelpText[2], HashFnv1String("TitleRoot_kHelpText_2"));
}

TEST_F(TitleTree, AWindowShownAgainReopensItsBandFromFlat) {
  TitleRoot& root = build();
  SelectSaveSlotWindow& window = *root.saveSlots;
  SlicedSprite& plate = *window.GetBand()->GetPlate();
  // The second round is the one that matters: it starts from what the first left behind, a closed
  // window with a hidden band, and Show must reset both. Eight frames are enough to open the band
  // and ten to close it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    window.Show();
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(plate.GetLocalScaleY(), 0.0f);
    EXPECT_EQ(window.GetBand()->GetOpenProgress(), 0.0f);
    idle(8);
    EXPECT_EQ(plate.GetLocalScaleY(), 1.0f);
    frames("cancel");
    idle(10);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_FALSE(window.GetBand()->IsVisible());
    window.Hide();
  }
  // An open-instantly band is open at once.
  root.success->Show();
  EXPECT_EQ(root.success->GetBand()->GetOpenProgress(), 1.0f);
  EXPECT_EQ(root.success->GetBand()->GetPlate()->GetLocalScaleY(), 1.0f);
}

TEST_F(TitleTree, AHeldCursorKeyMovesOncePerRepeatAndANullNeighbourSwallowsSilently) {
  TitleRoot& root = build();
  SaveDataWarningWindow& window = *root.saveDataWarning;
  window.Show();
  idle(1);
  ASSERT_TRUE(window.GetBackOption()->IsSelected());
  // Right from the back option: no neighbour, no sound, still handled.
  sounds_.played.clear();
  // A held key acts on its second frame, so the key is given twice; a single frame would leave the
  // selection alone whether or not a neighbour existed.
  frames("right right");
  EXPECT_TRUE(window.GetBackOption()->IsSelected());
  EXPECT_TRUE(sounds_.played.empty());
  // Held left: it repeats on the second frame, then not before the repeat delay.
  frames("- left left left left");
  EXPECT_TRUE(window.GetProceedOption()->IsSelected());
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCursor}));
  // The dash is a frame with no key, which ends the hold on left so that right starts a new one.
  // The sound list was last cleared before the first right, so it now holds one cursor sound for
  // each of the two moves.
  frames("- right right");
  EXPECT_TRUE(window.GetBackOption()->IsSelected());
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCursor, SoundCursor}));
}

TEST_F(TitleTree, FittingNeverShrinksAChoiceBelowItsMinimum) {
  TitleRoot& root = build();
  Option& option = *root.saveDataWarning->GetProceedOption();
  // The fitted width is the text's width plus 128, but at least 450, so a text up to 322 wide
  // leaves the frame at its minimum. The 46 capitals below are meant to pass that point.
  option.SetText("A", true);
  EXPECT_EQ(option.GetFrame()->GetWidth(), 450.0f);
  EXPECT_EQ(option.GetHighlight()->GetHeight(), 35.0f);
  option.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRST", true);
  const UIRect& text = option.GetLabel()->LocalRect();
  EXPECT_EQ(option.GetFrame()->GetWidth(), text.maxX - text.minX + 128.0f);
  EXPECT_GT(option.GetFrame()->GetWidth(), 450.0f);
  EXPECT_EQ(option.GetHighlight()->GetWidth(), option.GetFrame()->GetWidth());
  // Without fit the plates stay as they are.
  option.SetText("A", false);
  EXPECT_GT(option.GetFrame()->GetWidth(), 450.0f);
}

// One line of text is 24 high here, so fitting gives 24 + 150 = 174 for one line and 48 + 150 =
// 198 for two. Without the fit flag the text changes but the height stays at 482.
TEST_F(TitleTree, AFittedBandIsItsTextHeightPlus150AndOnlyStylesZeroAndOneApply) {
  TitleRoot& root = build();
  BarLabel& band = *root.confirm->GetBand();
  ASSERT_EQ(band.GetHeight(), 482);
  band.SetText("One line", BarLabel::kWhite, 0, 0, false);
  EXPECT_EQ(band.GetHeight(), 482);
  band.SetText("One line", BarLabel::kWhite, 0, 0, true);
  EXPECT_EQ(band.GetHeight(), 24 + 150);
  EXPECT_EQ(band.GetPlate()->GetHeight(), 174.0f);
  band.SetText("Two\nlines", 0xFF8000, 0, 0, true);
  EXPECT_EQ(band.GetHeight(), 48 + 150);
  // Colours are packed as 0xRRGGBB: the middle byte of 0xFF8000 is 0x80, or 128, which becomes 128
  // / 255, about 0.502.
  EXPECT_FLOAT_EQ(band.GetLabel()->GetColorG(), 128.0f / 255.0f);

  ASSERT_EQ(band.GetStyle(), 1);
  EXPECT_EQ(band.GetPlate()->GetWidth(), 1280.0f);
  for (int32_t style : {2, -1, 7}) {
    band.SetStyle(style);
    EXPECT_EQ(band.GetStyle(), 1);
    // The source rectangle is checked as well as the style number, so a rejected style must not
    // have swapped the plate's picture on the way.
    EXPECT_EQ(band.GetPlate()->GetSourceRect().top, 361.0f);
  }
  band.SetStyle(0);
  EXPECT_EQ(band.GetPlate()->GetWidth(), 1334.0f);
  EXPECT_EQ(band.GetPlate()->GetBorders().top, 98.0f);
  // Changing style replaces the width and borders but keeps the fitted height, still 198 from the
  // two-line text.
  EXPECT_EQ(band.GetPlate()->GetHeight(), 198.0f);
}

TEST_F(TitleTree, TheBackdropFadesInWhenShown) {
  TitleRoot& root = build();
  root.backGround->Show();
  EXPECT_EQ(root.backGround->GetAlpha(), 0.0f);
  idle(10);
  // Half way after 10 frames means about 0.05 a frame, so the fade is full after 20. The tolerance
  // allows for rounding in the summed frame times; the later check at 30 frames can be exact
  // because the alpha stops at 1.
  EXPECT_NEAR(root.backGround->GetAlpha(), 0.5f, 1e-4f);
  idle(20);
  EXPECT_EQ(root.backGround->GetAlpha(), 1.0f);
}

// Discards all glyph output, so text can pass through the font without a drawer that might
// allocate and disturb the count.
class NoGlyphs final : public Orrin::FontLib::IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture*, const Orrin::FontLib::GlyphRect&, const float*) override {}
  void end() override {}
};

TEST_F(TitleTree, ASteadyFrameOfTheSlotWindowAllocatesNothing) {
  // Without the hooks a count of zero would prove nothing, so the test is skipped rather than
  // passed.
  if (!orrin::test::AllocationCount::available()) GTEST_SKIP() << "no allocator hooks in this build";
  slots_.present = {2, 3};
  NoGlyphs glyphs;
  font_.font.setGlyphDrawer(&glyphs);
  renderer_.quiet = true;
  TitleRoot& root = build();
  SelectSaveSlotWindow& window = *root.saveSlots;
  root.backGround->Show();
  window.Show();
  for (int32_t slot : {2, 3}) {
    window.SetSlotVisible(slot, true);
    window.SetSlotInfo(slot, 13'300'000'000'000'000, 3600, 12, 34, "Forest");
  }
  window.SelectSlot(3);
  // Warm-up: the openings and the backdrop's fade run out, and storage that grows on first use can
  // reach its lasting size before counting starts.
  for (int i = 0; i < 60; ++i) {
    frames("-");
    ui_->Draw();
  }
  // Guards against an empty pass: a screen that draws nothing would also allocate nothing.
  ASSERT_GT(ui_->Tree().GetDrawList().size(), 10u);
  // Counting begins when this object is constructed, so it has to stay below the set-up and the
  // warm-up.
  orrin::test::AllocationCount count;
  for (int i = 0; i < 5; ++i) {
    // The frame is driven step by step instead of through frames(), which keeps that helper's
    // handling of its key string out of the count.
    keys_.frame({});
    ui_->Update(kFrame);
    ui_->Draw();
  }
  EXPECT_EQ(count.allocations(), 0);
}

}  // namespace
