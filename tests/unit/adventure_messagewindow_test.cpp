// The message window: reveal by text speed (strictly greater than the
// interval), the speed keys and the gauge, the opening, closing, plate and
// gauge animations reversing from where they are, the marks' timing, forced
// scroll, and what Draw puts where.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "game/adventure/messagewindow.h"
#include "game/render/richtextlayout.h"
#include "game/save/gamesetting.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/recording_sprite_draw.h"
#include "support/richtext_fonts.h"
#include "support/ui_keys.h"

namespace {

using orrin::test::RichTextFonts;
using W = MessageWindow;

class RecordingHelpBar : public IHelpBar {
 public:
  void Draw(const char* key, float shift) override {
    lastKey = key;
    lastShift = shift;
    ++draws;
  }
  float GetWidth(const char*) override { return 300.0f; }
  std::string lastKey;
  float lastShift = 0;
  int draws = 0;
};

class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fonts_.load());
    ASSERT_TRUE(layout_.Init(16, fonts_.fonts, RichTextFonts::kCount));
    layout_.SetBracket(2);
    setting_.textSpeed = 2;
    services_.setting = &setting_;
    services_.keys = &keys_.keys();
    services_.sprites = &sprites_;
    services_.uiTexture = &ui_;
    services_.markTexture = &mark_;
    window_.SetServices(services_);
    ASSERT_TRUE(window_.Init(&layout_));
  }

  // A message of `pages` pages of 40 bytes, shown from its first page and opened.
  void openMessage(const char* name, int32_t pages = 1) {
    std::string text;
    for (int32_t i = 0; i < pages; ++i) text += std::string(40, 'a') + (i + 1 < pages ? "\n\n" : "");
    ASSERT_EQ(layout_.AddSpeech(text, name, -1), pages);
    window_.SetPage(pages - 1);
    window_.Show();
    window_.Update(0.2f);  // the opening ends; nothing else this frame
    ASSERT_TRUE(window_.IsIdle());
  }
  // A key fires (with repeat) on the second update it is held.
  void press(int key) {
    keys_.frame({});
    keys_.frame({key});
    keys_.frame({key});
  }
  int calls(const std::string& kind) const {
    int n = 0;
    for (const auto& call : sprites_.calls) n += call.kind == kind;
    return n;
  }

  RichTextFonts fonts_;
  RichTextLayout layout_;
  GameSetting setting_;
  orrin::test::ScriptedMenuKeys keys_;
  orrin::test::RecordingSpriteDraw sprites_;
  vx::null::NullTexture ui_{1};
  vx::null::NullTexture mark_{2};
  MessageWindowServices services_;
  MessageWindow window_;
};

TEST_F(MessageWindowTest, StartsHiddenAtTheSettingsSpeedWithTheHelpLineHidden) {
  EXPECT_EQ(window_.GetPage(), -1);
  EXPECT_EQ(window_.GetSpeed(), 2);
  EXPECT_EQ(window_.GetFlags(), W::Hidden | W::PlateHidden | W::GaugeHidden | W::HelpHidden);
  EXPECT_FALSE(window_.IsIdle());
  // Without the menus' help bar the line stays hidden.
  window_.SetHelpVisible(true);
  EXPECT_TRUE(window_.GetFlags() & W::HelpHidden);
  EXPECT_STREQ(window_.GetHelpTextKey(), "HelpBar_helpAdventure");
  window_.SetNoEnd(true);
  EXPECT_STREQ(window_.GetHelpTextKey(), "HelpBar_helpAdventureNoEnd");
  window_.SetSimple(true);
  EXPECT_STREQ(window_.GetHelpTextKey(), "HelpBar_helpAdventureMARU");
}

TEST_F(MessageWindowTest, RevealsTwoBytesPerStepAtTheSpeedsInterval) {
  struct Case {
    uint8_t speed;
    float seconds;
    uint32_t revealed;
  };
  // 0.5 s at speed 3 is nine steps: the last 0.05 s waits, the test being strictly greater.
  for (const Case c : {Case{3, 0.5f, 18}, Case{0, 0.2f, 0}, Case{0, 0.5f, 4}, Case{1, 0.5f, 6}, Case{2, 0.5f, 10},
                       Case{4, 0.001f, 40}, Case{3, 10.0f, 40}}) {
    SCOPED_TRACE(testing::Message() << "speed " << int(c.speed) << ", " << c.seconds << " s");
    setting_.textSpeed = c.speed;
    layout_.ClearEntries();
    window_.Init(&layout_);
    ASSERT_NO_FATAL_FAILURE(openMessage(nullptr));
    window_.Update(c.seconds);
    EXPECT_EQ(window_.GetRevealed(), c.revealed);
    EXPECT_EQ(window_.IsRevealing(), c.revealed < 40);
  }
  // Speed 0 once more: 2 bytes as soon as 0.2 s has passed.
  window_.Init(&layout_);
  setting_.textSpeed = 0;
  window_.SetSimple(false);
  window_.SetPage(0);
  window_.Show();
  window_.Update(0.2f);
  window_.Update(0.2f);
  EXPECT_EQ(window_.GetRevealed(), 0u);
  window_.Update(0.001f);
  EXPECT_EQ(window_.GetRevealed(), 2u);
  window_.RevealAll();
  EXPECT_FALSE(window_.IsRevealing());
}

TEST_F(MessageWindowTest, SpeedKeysWriteTheSpeedBackAndBringUpTheGauge) {
  ASSERT_NO_FATAL_FAILURE(openMessage(nullptr));
  press(W::FasterKey);
  window_.Update(0.01f);
  EXPECT_EQ(window_.GetSpeed(), 3);
  EXPECT_EQ(setting_.textSpeed, 3);
  EXPECT_TRUE(window_.GetFlags() & W::GaugeIn);
  EXPECT_FALSE(window_.GetFlags() & W::GaugeHidden);
  // Held: the key repeats only after its delay.
  keys_.frame({W::FasterKey});
  window_.Update(0.2f);
  EXPECT_EQ(window_.GetSpeed(), 3);
  EXPECT_FALSE(window_.GetFlags() & (W::GaugeIn | W::GaugeOut));  // faded in: shown
  press(W::FasterKey);
  window_.Update(2.9f);
  EXPECT_EQ(window_.GetSpeed(), 4);
  // At the top, the key leaves 4 and restarts the gauge's three seconds.
  press(W::FasterKey);
  window_.Update(0.01f);
  EXPECT_EQ(window_.GetSpeed(), 4);
  EXPECT_NEAR(window_.GetGaugeTimer(), 0.01f, 1e-6f);
  keys_.frame({});
  window_.Update(2.98f);
  EXPECT_FALSE(window_.GetFlags() & W::GaugeOut);
  window_.Update(0.02f);
  EXPECT_TRUE(window_.GetFlags() & W::GaugeOut);
  // Fading out, the slower key fades it back in from the mirrored time.
  window_.Update(0.05f);
  press(W::SlowerKey);
  window_.Update(0.0f);
  EXPECT_EQ(window_.GetSpeed(), 3);
  EXPECT_EQ(setting_.textSpeed, 3);
  EXPECT_TRUE(window_.GetFlags() & W::GaugeIn);
  EXPECT_NEAR(window_.GetGaugeTimer(), 0.15f, 1e-6f);
  keys_.frame({});
  window_.Update(0.06f);
  EXPECT_FALSE(window_.GetFlags() & W::GaugeIn);

  // Simple mode: speed 3, keys ignored; off restores the settings' speed.
  window_.SetSimple(true);
  EXPECT_EQ(window_.GetSpeed(), 3);
  press(W::SlowerKey);
  window_.Update(0.01f);
  EXPECT_EQ(window_.GetSpeed(), 3);
  EXPECT_EQ(setting_.textSpeed, 3);
  setting_.textSpeed = 1;
  window_.SetSimple(false);
  EXPECT_EQ(window_.GetSpeed(), 1);
  // A window that is not open ignores the keys too.
  window_.Hide(false);
  press(W::FasterKey);
  window_.Update(0.01f);
  EXPECT_EQ(window_.GetSpeed(), 1);
}

TEST_F(MessageWindowTest, AnimationsReverseFromWhereTheyAre) {
  ASSERT_EQ(layout_.AddSpeech("hello", "Kai", -1), 1);
  window_.SetPage(0);
  window_.Show();
  EXPECT_TRUE(window_.GetFlags() & W::Opening);
  EXPECT_TRUE(window_.GetFlags() & W::PlateIn);
  window_.Update(0.05f);
  window_.Show();  // already opening: nothing changes
  EXPECT_FLOAT_EQ(window_.GetWindowTimer(), 0.05f);

  window_.Hide(true);
  EXPECT_TRUE(window_.GetFlags() & W::Closing);
  EXPECT_FALSE(window_.GetFlags() & W::Opening);
  EXPECT_FLOAT_EQ(window_.GetWindowTimer(), 0.15f);
  EXPECT_TRUE(window_.GetFlags() & W::PlateOut);
  EXPECT_FLOAT_EQ(window_.GetNamePlateTimer(), 0.15f);
  // The plate is where it was: the ease-in from 0.15 s equals the ease-out at 0.05 s.
  const float width = 150.0f + float(layout_.GetNameWidth(0));
  const float u = 0.05f / 0.2f;
  EXPECT_NEAR(window_.GetPlateShift(), -width + u * (2 - u) * width, 0.5f);

  window_.Update(0.02f);
  window_.Show();  // closing: reversed again
  EXPECT_TRUE(window_.GetFlags() & W::Opening);
  EXPECT_NEAR(window_.GetWindowTimer(), 0.03f, 1e-6f);
  EXPECT_TRUE(window_.GetFlags() & W::PlateIn);
  EXPECT_NEAR(window_.GetNamePlateTimer(), 0.03f, 1e-6f);
  window_.Update(0.2f);
  EXPECT_TRUE(window_.IsIdle());
  EXPECT_FALSE(window_.GetFlags() & (W::PlateIn | W::PlateOut | W::PlateHidden));

  // Closing runs out: hidden; a quick Hide keeps auto, forced scroll and the rest.
  window_.SetAuto(true);
  window_.Hide(true);
  window_.Update(0.2f);
  EXPECT_TRUE(window_.GetFlags() & W::Hidden);
  window_.Update(0.2f);
  EXPECT_TRUE(window_.GetFlags() & W::PlateHidden);
  window_.Show();
  window_.SetForcedScroll(true);
  window_.Hide(false);
  EXPECT_EQ(window_.GetFlags(),
            W::Hidden | W::PlateHidden | W::GaugeHidden | W::AutoMode | W::ForcedScroll | W::HelpHidden);
}

TEST_F(MessageWindowTest, HidingWhileTheGaugeFadesInFadesItOutFromThere) {
  ASSERT_NO_FATAL_FAILURE(openMessage(nullptr));
  press(W::FasterKey);
  window_.Update(0.05f);
  ASSERT_TRUE(window_.GetFlags() & W::GaugeIn);
  window_.Hide(true);
  EXPECT_TRUE(window_.GetFlags() & W::GaugeOut);
  EXPECT_FALSE(window_.GetFlags() & W::GaugeIn);
  EXPECT_NEAR(window_.GetGaugeTimer(), 0.15f, 1e-6f);
  keys_.frame({});
  window_.Update(0.06f);
  EXPECT_TRUE(window_.GetFlags() & W::GaugeHidden);
  EXPECT_TRUE(window_.GetFlags() & W::Closing);
}

TEST_F(MessageWindowTest, APageWithoutANameNeverShowsThePlate) {
  ASSERT_NO_FATAL_FAILURE(openMessage(nullptr));
  EXPECT_TRUE(window_.GetFlags() & W::PlateHidden);
  window_.Draw(false);
  EXPECT_EQ(calls("draw"), 3);  // the frame's three pieces only
}

TEST_F(MessageWindowTest, NextPageResetsTheRevealAndSlidesThePlateOutAfterTheLast) {
  ASSERT_NO_FATAL_FAILURE(openMessage("Kai", 2));
  window_.Update(0.2f);  // the plate has slid in
  EXPECT_EQ(window_.GetPage(), 1);
  window_.Update(0.5f);
  EXPECT_GT(window_.GetRevealed(), 0u);
  window_.NextPage();
  EXPECT_EQ(window_.GetPage(), 0);
  EXPECT_EQ(window_.GetRevealed(), 0u);
  EXPECT_FALSE(window_.GetFlags() & W::PlateOut);
  window_.NextPage();
  EXPECT_EQ(window_.GetPage(), -1);
  EXPECT_TRUE(window_.GetFlags() & W::PlateOut);
  window_.NextPage();
  EXPECT_EQ(window_.GetPage(), -1);
  // At speed 4 a new page is whole at once.
  press(W::FasterKey);
  window_.Update(0.01f);
  press(W::FasterKey);
  window_.Update(0.01f);
  ASSERT_EQ(window_.GetSpeed(), 4);
  ASSERT_EQ(layout_.AddSpeech("abcdef", nullptr, -1), 1);
  window_.SetPage(1);
  window_.NextPage();
  EXPECT_EQ(window_.GetRevealed(), 6u);
}

TEST_F(MessageWindowTest, MarksRunOnceThePageIsCompleteOrInAutoMode) {
  ASSERT_NO_FATAL_FAILURE(openMessage(nullptr));
  window_.Update(0.1f);  // revealing: the mark waits
  EXPECT_FLOAT_EQ(window_.GetMarkTimer(), 0.0f);
  window_.Draw(false);
  EXPECT_EQ(calls("drawRotated"), 0);

  window_.RevealAll();
  window_.Update(1.05f);
  EXPECT_NEAR(window_.GetMarkTimer(), 1.05f, 1e-5f);
  window_.Update(1.55f);
  EXPECT_NEAR(window_.GetMarkTimer(), 0.5f, 1e-5f);  // one turn every 2.1 s
  sprites_.calls.clear();
  window_.Draw(false);
  ASSERT_EQ(calls("drawRotated"), 1);
  const auto& turned = sprites_.calls.back();
  EXPECT_EQ(turned.texture, &mark_);
  EXPECT_FLOAT_EQ(turned.destination.left, 1164);
  EXPECT_FLOAT_EQ(turned.destination.bottom, 667);
  EXPECT_NEAR(turned.angle, 0.5f / 2.1f * 2 * std::numbers::pi_v<float>, 1e-5f);

  // Auto mode: the pulse, also while revealing, peaking halfway through.
  layout_.AddSpeech(std::string(40, 'b'), nullptr, -1);
  window_.SetPage(0);
  window_.NextPage();
  window_.SetPage(0);
  EXPECT_TRUE(window_.IsRevealing());
  window_.SetAuto(true);
  window_.Update(0.55f);
  EXPECT_TRUE(window_.IsRevealing());
  EXPECT_NEAR(window_.GetMarkTimer(), 1.05f, 1e-5f);
  sprites_.calls.clear();
  window_.Draw(false);
  EXPECT_EQ(calls("drawRotated"), 0);
  const auto& pulse = sprites_.calls.back();
  EXPECT_FLOAT_EQ(pulse.destination.left, 1169);
  EXPECT_NEAR(pulse.color.a, 1.0f, 1e-5f);

  // Forced scroll: no mark, and its timer stands still.
  window_.SetForcedScroll(true);
  window_.RevealAll();
  window_.Update(0.3f);
  EXPECT_NEAR(window_.GetMarkTimer(), 1.05f, 1e-5f);
  sprites_.calls.clear();
  window_.Draw(false);
  EXPECT_EQ(calls("drawRotated"), 0);
  EXPECT_EQ(calls("draw"), 3);
}

TEST_F(MessageWindowTest, DrawPlacesTheFramePlateGaugeNameAndBody) {
  RecordingHelpBar help;
  services_.helpBar = &help;
  window_.SetServices(services_);
  window_.Init(&layout_);
  window_.SetHelpVisible(true);
  EXPECT_FALSE(window_.GetFlags() & W::HelpHidden);
  ASSERT_EQ(layout_.AddSpeech("abc", "Kai", -1), 1);
  window_.SetPage(0);
  window_.Show();
  window_.Update(0.1f);
  keys_.frame({W::FasterKey});  // not idle yet: ignored
  window_.Update(0.0f);
  EXPECT_TRUE(window_.GetFlags() & W::GaugeHidden);

  // Half-way through the opening: the frame at half alpha, the plate
  // easing in, the help line sliding in; no name or body yet.
  sprites_.calls.clear();
  fonts_.drawers[0].drawn.clear();
  window_.Draw(false);
  ASSERT_GE(sprites_.calls.size(), 6u);
  EXPECT_FLOAT_EQ(sprites_.calls[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(sprites_.calls[0].destination.left, 8);
  EXPECT_FLOAT_EQ(sprites_.calls[1].destination.right, 1178);
  EXPECT_FLOAT_EQ(sprites_.calls[2].destination.right, 1270);
  const float width = 150.0f + 30.0f;
  const float shift = -width + 0.5f * 1.5f * width;
  EXPECT_FLOAT_EQ(sprites_.calls[3].color.a, 1.0f);  // the plate does not fade
  EXPECT_FLOAT_EQ(sprites_.calls[3].destination.left, 66 + shift);
  EXPECT_FLOAT_EQ(sprites_.calls[5].destination.left, 108 + 30 + shift);
  EXPECT_EQ(help.lastKey, "HelpBar_helpAdventure");
  EXPECT_FLOAT_EQ(help.lastShift, 300.0f - 0.5f * 1.5f * 300.0f);
  EXPECT_EQ(fonts_.drawers[0].drawn.size(), 3u);  // the name only
  EXPECT_FLOAT_EQ(fonts_.drawers[0].drawn[0].destination.x, 110 + shift);

  // Open, with the gauge up at speed 3: four lit pips of five, the name and the revealed body.
  window_.Update(0.1f);
  press(W::FasterKey);
  window_.Update(0.2f);
  sprites_.calls.clear();
  fonts_.drawers[0].drawn.clear();
  window_.Draw(false);
  int lit = 0, unlit = 0;
  for (const auto& call : sprites_.calls) {
    if (call.source.left == messagewindowart::PipLit.left) ++lit;
    if (call.source.left == messagewindowart::PipUnlit.left) ++unlit;
  }
  EXPECT_EQ(lit, 4);
  EXPECT_EQ(unlit, 1);
  EXPECT_EQ(fonts_.drawers[0].drawn.size(), 3u + 3u);  // "Kai" and "abc"
  EXPECT_FLOAT_EQ(fonts_.drawers[0].drawn[3].destination.x, 123);
  EXPECT_FLOAT_EQ(fonts_.drawers[0].drawn[3].destination.y, 572);

  // Hidden: only the body (and marks) when asked.
  window_.Hide(false);
  sprites_.calls.clear();
  fonts_.drawers[0].drawn.clear();
  window_.Draw(false);
  EXPECT_TRUE(sprites_.calls.empty());
  EXPECT_TRUE(fonts_.drawers[0].drawn.empty());
  window_.Draw(true);
  EXPECT_EQ(fonts_.drawers[0].drawn.size(), 3u);
  EXPECT_EQ(calls("drawRotated"), 1);
}

}  // namespace

namespace {

TEST_F(MessageWindowTest, TheConfirmationPanelIsANinePiecePanelWhileShown) {
  ConfirmPanel panel;
  panel.SetServices(services_, &fonts_.fonts[0]);
  panel.Draw();
  EXPECT_TRUE(sprites_.calls.empty());
  panel.Show();
  EXPECT_TRUE(panel.IsShown());
  panel.Draw();
  ASSERT_EQ(sprites_.calls.size(), 9u);
  const float xs[4] = {172, 208, 1072, 1108};
  const float ys[4] = {249, 285, 448, 484};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const auto& piece = sprites_.calls[size_t(i)];
    EXPECT_EQ(piece.texture, &ui_);
    EXPECT_FLOAT_EQ(piece.destination.left, xs[i % 3]);
    EXPECT_FLOAT_EQ(piece.destination.right, xs[i % 3 + 1]);
    EXPECT_FLOAT_EQ(piece.destination.top, ys[i / 3]);
    EXPECT_FLOAT_EQ(piece.destination.bottom, ys[i / 3 + 1]);
  }
  // The corners keep their 36 texels; the middle stretches.
  EXPECT_FLOAT_EQ(sprites_.calls[0].source.right - sprites_.calls[0].source.left, 36);
  EXPECT_FLOAT_EQ(sprites_.calls[8].source.bottom - sprites_.calls[8].source.top, 36);
  panel.Hide();
  sprites_.calls.clear();
  panel.Draw();
  EXPECT_TRUE(sprites_.calls.empty());
}

}  // namespace
