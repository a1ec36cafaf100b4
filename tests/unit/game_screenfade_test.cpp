// The screen fade: its linear steps and strict end test, Finish and Reset
// from every state, and what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/render/screenfade.h"
#include "support/recording_sprite_draw.h"

namespace {

constexpr ScreenFade::Colour Black{0, 0, 0};
constexpr ScreenFade::Colour White{1, 1, 1};

TEST(ScreenFadeTest, ANewFadeIsOffBlackAndOpaque) {
  const ScreenFade fade;
  EXPECT_EQ(fade.GetState(), ScreenFade::Off);
  // Opaque and off at once: the state decides whether anything is drawn, not the alpha, so a new
  // fade stays invisible despite its alpha of 1.
  EXPECT_EQ(fade.GetAlpha(), 1.0f);
  EXPECT_EQ(fade.GetColour().red + fade.GetColour().green + fade.GetColour().blue, 0.0f);
  EXPECT_EQ(fade.GetBlendMode(), static_cast<int32_t>(eBlendMode::Alpha));
  EXPECT_EQ(fade.GetDuration(), 0.0f);
}

// Quarter-second steps are exact in binary, so four of them add up to exactly 1.0 and land on the
// duration itself. A step such as 0.1 would round and could not test the boundary reliably.
TEST(ScreenFadeTest, FadesStepLinearlyAndEndOnlyPastTheDuration) {
  struct Case {
    const char* name;
    bool fadeOut;
    std::vector<float> alphas;  // after each quarter-second update
    ScreenFade::State running;
    ScreenFade::State ended;
    float endAlpha;
  };
  const Case cases[] = {
      {"out", true, {0.25f, 0.5f, 0.75f, 1.0f}, ScreenFade::FadingOut, ScreenFade::Covered, 1.0f},
      {"in", false, {0.75f, 0.5f, 0.25f, 0.0f}, ScreenFade::FadingIn, ScreenFade::Off, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFade fade;
    if (c.fadeOut) {
      fade.FadeOut(1.0f, Black);
      // The start value is set by the call itself, so a Draw before the first Update already shows
      // the right alpha.
      EXPECT_EQ(fade.GetAlpha(), 0.0f);
    } else {
      fade.FadeIn(1.0f, Black);
      EXPECT_EQ(fade.GetAlpha(), 1.0f);
    }
    for (const float alpha : c.alphas) {
      fade.Update(0.25f);
      EXPECT_FLOAT_EQ(fade.GetAlpha(), alpha);
      // Elapsed equal to the duration is not past it: still running.
      EXPECT_EQ(fade.GetState(), c.running);
    }
    // The fifth step brings the elapsed time to 1.25, past the duration of 1.0, and ends the fade.
    // The alpha stops at its end value instead of running on to 1.25 or -0.25, and both times are
    // cleared.
    fade.Update(0.25f);
    EXPECT_EQ(fade.GetState(), c.ended);
    EXPECT_EQ(fade.GetAlpha(), c.endAlpha);
    EXPECT_EQ(fade.GetElapsed(), 0.0f);
    EXPECT_EQ(fade.GetDuration(), 0.0f);
  }
}

TEST(ScreenFadeTest, AZeroDurationEndsAtTheFirstPositiveStep) {
  ScreenFade in;
  in.FadeIn(0.0f, White);
  in.Update(0.0f);  // no time: still running, at its start value rather than 0 / 0
  EXPECT_EQ(in.GetState(), ScreenFade::FadingIn);
  EXPECT_EQ(in.GetAlpha(), 1.0f);
  // The end test is elapsed > duration: 0 > 0 is false, so the update without time kept the fade
  // running, while 0.016 > 0 ends it.
  in.Update(0.016f);
  EXPECT_EQ(in.GetState(), ScreenFade::Off);

  ScreenFade out;
  out.FadeOut(0.0f, White);
  out.Update(0.0f);
  // Checked apart from the value because a 0 / 0 in the alpha would give NaN.
  EXPECT_FALSE(std::isnan(out.GetAlpha()));
  out.Update(0.016f);
  EXPECT_EQ(out.GetState(), ScreenFade::Covered);
  EXPECT_EQ(out.GetAlpha(), 1.0f);
}

TEST(ScreenFadeTest, FinishAndResetFromEveryState) {
  ScreenFade out;
  out.FadeOut(2.0f, White);
  out.Update(0.5f);
  // At 0.5 of 2 seconds the alpha is 0.25; Finish jumps to the covered state and sets the alpha to
  // 1 rather than keeping the partial value.
  out.Finish();
  EXPECT_EQ(out.GetState(), ScreenFade::Covered);
  EXPECT_EQ(out.GetAlpha(), 1.0f);

  ScreenFade in;
  in.FadeIn(2.0f, White);
  // Set after FadeIn and expected back at Alpha after Finish: finishing a fade-in also drops the
  // blend mode chosen for it.
  in.SetBlendMode(eBlendMode::Additive);
  in.Update(0.5f);
  in.Finish();
  EXPECT_EQ(in.GetState(), ScreenFade::Off);
  EXPECT_EQ(in.GetBlendMode(), static_cast<int32_t>(eBlendMode::Alpha));
  // 1 - 0.5 / 2 = 0.75, the value from the last Update.
  EXPECT_FLOAT_EQ(in.GetAlpha(), 0.75f);  // left as it was, unseen while off

  ScreenFade off;
  off.Finish();
  EXPECT_EQ(off.GetState(), ScreenFade::Off);

  ScreenFade covered;
  covered.SetCovered(White);
  // The covered state has no time limit: neither 100 seconds of updates nor Finish leaves it.
  // Reset below does.
  for (int i = 0; i < 100; ++i) covered.Update(1.0f);
  covered.Finish();
  EXPECT_EQ(covered.GetState(), ScreenFade::Covered);
  EXPECT_EQ(covered.GetAlpha(), 1.0f);
  covered.Reset();
  EXPECT_EQ(covered.GetState(), ScreenFade::Off);

  // A fade restarts from its start value whatever state it is in.
  covered.FadeOut(1.0f, Black);
  EXPECT_EQ(covered.GetAlpha(), 0.0f);
  EXPECT_EQ(covered.GetState(), ScreenFade::FadingOut);
}

TEST(ScreenFadeTest, DrawsTheCanvasInItsColourAndBlendModeAndRestoresTheDrawer) {
  orrin::test::RecordingSpriteDraw sprites;
  ScreenFade fade;
  fade.Draw(&sprites);
  EXPECT_TRUE(sprites.fills.empty());  // off: nothing

  // The drawer starts in a mode that differs from both the fade's mode and the default, so a
  // missing restore after Draw would show.
  sprites.setBlendKind(static_cast<int>(eBlendMode::Screen));
  fade.SetCovered({0.2f, 0.4f, 0.6f});
  fade.SetBlendMode(eBlendMode::Additive);
  fade.Draw(&sprites);
  ASSERT_EQ(sprites.fills.size(), 1u);
  const auto& fill = sprites.fills[0];
  EXPECT_EQ(fill.destination.left, 0.0f);
  EXPECT_EQ(fill.destination.top, 0.0f);
  EXPECT_EQ(fill.destination.right, 1280.0f);
  EXPECT_EQ(fill.destination.bottom, 720.0f);
  EXPECT_EQ(fill.color.r, 0.2f);
  EXPECT_EQ(fill.color.g, 0.4f);
  EXPECT_EQ(fill.color.b, 0.6f);
  EXPECT_EQ(fill.color.a, 1.0f);
  EXPECT_EQ(fill.blendKind, static_cast<int>(eBlendMode::Additive));
  EXPECT_EQ(sprites.getBlendKind(), static_cast<int>(eBlendMode::Screen));

  fade.FadeOut(1.0f, Black);
  // Half of a one-second fade-out from 0 gives 0.5, which also shows that the alpha of 1 from the
  // covered state was not carried over.
  fade.Update(0.5f);
  fade.Draw(&sprites);
  ASSERT_EQ(sprites.fills.size(), 2u);
  EXPECT_FLOAT_EQ(sprites.fills[1].color.a, 0.5f);
  fade.Draw(nullptr);  // no drawer: nothing
}

}  // namespace
