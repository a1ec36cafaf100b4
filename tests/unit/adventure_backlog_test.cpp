// The backlog view: the cursor's reach between the newest shown page and the
// oldest entry, the three visible rows following it, the voice under the
// cursor, the scroll thumb and the opening slide of the help line.
#include <gtest/gtest.h>

#include "game/adventure/backlogview.h"
#include "game/adventure/messagewindow.h"
#include "game/render/richtextlayout.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/recording_sprite_draw.h"
#include "support/richtext_fonts.h"

namespace {

using orrin::test::RichTextFonts;

class BacklogViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fonts_.load());
    ASSERT_TRUE(layout_.Init(16, fonts_.fonts, RichTextFonts::kCount));
    ASSERT_TRUE(view_.Init(&layout_));
  }
  // n one-page entries; entry i (0 oldest) has voice i when voiced.
  void addEntries(int n, bool voiced) {
    for (int i = 0; i < n; ++i) ASSERT_EQ(layout_.AddSpeech("page", "Ann", voiced ? i : -1), 1);
  }

  RichTextFonts fonts_;
  RichTextLayout layout_;
  BacklogView view_;
};

TEST_F(BacklogViewTest, TheCursorStaysBetweenTheNewestShownPageAndTheOldestAndTheRowsFollowIt) {
  addEntries(10, false);
  view_.Open(2);  // the two newest pages are not shown yet
  EXPECT_TRUE(view_.IsOpening());
  struct Step {
    int32_t to;
    int32_t cursor;
    int32_t bottom;
  };
  const Step steps[] = {
      {1, 2, 2},    // below minBack: stops at it
      {4, 4, 2},    // still within the three rows 2..4
      {5, 5, 3},    // above them: the top row
      {20, 9, 7},   // beyond the oldest: stops there
      {6, 6, 6},    // below the rows: the bottom row
      {-3, 2, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.to);
    view_.MoveCursor(s.to);
    EXPECT_EQ(view_.GetCursor(), s.cursor);
    EXPECT_EQ(view_.GetBottomBack(), s.bottom);
  }
  view_.Close();
  EXPECT_FALSE(view_.IsOpening());
  EXPECT_EQ(view_.GetCursor(), 0);
  EXPECT_EQ(view_.GetMinBack(), 0);
}

TEST_F(BacklogViewTest, GetVoiceGivesTheVoiceUnderTheCursorOrMinusOne) {
  EXPECT_EQ(view_.GetVoice(), -1);  // an empty log
  addEntries(3, true);
  addEntries(1, false);
  view_.Open(0);
  EXPECT_EQ(view_.GetVoice(), -1);  // the newest page has no voice
  view_.MoveCursor(1);
  EXPECT_EQ(view_.GetVoice(), 2);
  view_.MoveCursor(3);
  EXPECT_EQ(view_.GetVoice(), 0);
  view_.Open(-1);
  EXPECT_EQ(view_.GetVoice(), -1);
}

TEST_F(BacklogViewTest, TheThumbSpansTheTrackForOnePageAndShrinksWithMore) {
  addEntries(1, false);
  view_.Open(0);
  BacklogView::Thumb thumb = view_.GetThumb();
  EXPECT_EQ(thumb.visible, 1);
  EXPECT_EQ(thumb.length, 636);
  EXPECT_EQ(thumb.top, 678 - 636);

  addEntries(11, false);  // 12 entries, all shown
  view_.Open(0);
  thumb = view_.GetThumb();
  EXPECT_EQ(thumb.visible, 3);
  EXPECT_EQ(thumb.length, 3 * 636 / 12);
  EXPECT_EQ(thumb.top, 678 - 3 * 636 / 12);  // at the bottom of the track
  view_.MoveCursor(11);
  EXPECT_EQ(view_.GetThumb().top, 678 - 12 * 636 / 12);  // at its top
}

TEST_F(BacklogViewTest, TheHelpLineSlidesInWhileOpeningAndDrawsThreePages) {
  addEntries(5, true);
  view_.Open(0);
  EXPECT_FLOAT_EQ(view_.HelpShift(280.0f), 1000.0f);
  view_.Update(0.075f);
  EXPECT_FLOAT_EQ(view_.HelpShift(280.0f), 1000.0f - 0.75f * 1000.0f);
  view_.Update(0.1f);
  EXPECT_FALSE(view_.IsOpening());
  EXPECT_FLOAT_EQ(view_.HelpShift(280.0f), 0.0f);

  struct HelpBar : IHelpBar {
    void Draw(const char* key, float shift) override {
      this->key = key;
      this->shift = shift;
    }
    float GetWidth(const char*) override { return 280.0f; }
    std::string key;
    float shift = -1.0f;
  } help;
  orrin::test::RecordingSpriteDraw sprites;
  vx::null::NullTexture ui{1};
  view_.Draw(&sprites, &ui, &help);
  ASSERT_FALSE(sprites.fills.empty());
  EXPECT_FLOAT_EQ(sprites.fills[0].color.a, 0.5f);
  EXPECT_EQ(help.key, BacklogView::HelpTextKey);
  EXPECT_FLOAT_EQ(help.shift, 0.0f);
  view_.SetHelpVisible(false);
  help.key.clear();
  view_.Draw(&sprites, &ui, &help);
  EXPECT_TRUE(help.key.empty());
}

}  // namespace
