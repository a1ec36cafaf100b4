// Tweens: stepping in the three loop modes, the easing curves, Play, Seek,
// Finish and Reverse, and what each tween writes into its node.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/tweener.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;

// Each test sets fields on a tween of one or more nodes, drives it with Play and Update or places
// it with Seek, Finish or Reverse, then reads the tween's progress, rate and playing flag and the
// node's getters. The node is both the object being animated and the owner of its tweens, so a
// tween's result can be read straight back from it. Time is passed in by hand as seconds, with no
// frame loop. The tests share no state, as each builds its own nodes.
class TweenNode : public UIObject, public Tweener<TweenNode> {
 public:
  // UIObject stands first in the base list, so the object the tweens write to is already built
  // when the Tweener receives the pointer.
  TweenNode() : UIObject(0, true), Tweener<TweenNode>(this) {}
};

TEST(UITweenTest, StepsFollowTheLoopModes) {
  struct Case {
    const char* name;
    int32_t loop;
    float duration;
    float rate;      // after Play, 0 keeps Play's rate
    float progress;  // set before the step
    float step;
    float progressAfter;
    float rateAfter;
    bool playingAfter;
    float alphaAfter;  // linear alpha tween from 0 to 1
  };
  // Progress moves by rate * step / duration, and a duration of 0 or less counts as one second, so
  // -2.0 with a step of 0.25 gives 0.25. Leaving the range is what triggers each mode's rule: 0.9
  // + 0.5 = 1.4 is cut to 1 by once, 0.9 + 0.3 = 1.2 becomes 0.2 by repeat, and 1.0 exactly counts
  // as still inside.
  const Case cases[] = {
      {"duration 0 runs one second", LoopOnce, 0.0f, 0, 0.0f, 0.5f, 0.5f, 1.0f, true, 0.5f},
      {"negative duration too", LoopOnce, -2.0f, 0, 0.0f, 0.25f, 0.25f, 1.0f, true, 0.25f},
      {"once lands on 1.0 and still plays", LoopOnce, 1.0f, 0, 0.5f, 0.5f, 1.0f, 1.0f, true, 1.0f},
      {"once past 1 stops at the end value", LoopOnce, 1.0f, 0, 0.9f, 0.5f, 1.0f, 1.0f, false, 1.0f},
      {"once backwards stops at the start", LoopOnce, 1.0f, -1.0f, 0.1f, 0.5f, 0.0f, -1.0f, false, 0.0f},
      {"repeat lands on 1.0", LoopRepeat, 1.0f, 0, 0.5f, 0.5f, 1.0f, 1.0f, true, 1.0f},
      {"repeat wraps past 1", LoopRepeat, 1.0f, 0, 0.9f, 0.3f, 0.2f, 1.0f, true, 0.2f},
      {"repeat wraps below 0", LoopRepeat, 1.0f, -1.0f, 0.1f, 0.3f, 0.8f, -1.0f, true, 0.8f},
      {"ping-pong at 1.2 turns to 0.8", LoopPingPong, 1.0f, 0, 0.9f, 0.3f, 0.8f, -1.0f, true, 0.8f},
      {"ping-pong at -0.2 turns to 0.2", LoopPingPong, 1.0f, -1.0f, 0.1f, 0.3f, 0.2f, 1.0f, true, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenNode node;
    TweenAlpha& t = node.AlphaTween();
    t.from = 0.0f;
    t.to = 1.0f;
    t.loopMode = c.loop;
    t.duration = c.duration;
    t.Play();
    // The rate and progress from the table go in after Play, so nothing Play sets up can replace
    // them.
    if (c.rate != 0) t.rate = c.rate;
    t.progress = c.progress;
    // The qualified name runs the Tweener's own step alone, without any other update of the node.
    node.Tweener<TweenNode>::Update(c.step);
    EXPECT_NEAR(t.progress, c.progressAfter, 1e-5);
    EXPECT_EQ(t.rate, c.rateAfter);
    EXPECT_EQ(t.playing, c.playingAfter);
    EXPECT_NEAR(node.GetAlpha(), c.alphaAfter, 1e-5);
  }
}

TEST(UITweenTest, OnceStopsTheFrameAfterLandingExactlyOnTheEnd) {
  TweenNode node;
  TweenAlpha& t = node.AlphaTween();
  t.from = 0.0f;
  t.to = 0.5f;
  t.duration = 0.5f;
  t.Play();
  // 0.5 s over a duration of 0.5 s gives exactly 1.0, which is not past the end. Only the next
  // step, reaching 2.0 before it is cut back, clears playing.
  node.Tweener<TweenNode>::Update(0.5f);
  EXPECT_TRUE(t.playing);
  EXPECT_EQ(node.GetAlpha(), 0.5f);
  node.Tweener<TweenNode>::Update(0.5f);
  EXPECT_FALSE(t.playing);
  EXPECT_EQ(node.GetAlpha(), 0.5f);
}

// A frame that uses up the delay does not move the tween, even when the delay reaches exactly zero
// in it. Movement starts with the following frame's full step, here 0.5 s of the default one
// second.
TEST(UITweenTest, DelayIsWaitedOutBeforeMoving) {
  TweenNode node;
  TweenAlpha& t = node.AlphaTween();
  t.to = 0.0f;
  t.delay = 0.2f;
  t.Play();
  node.Tweener<TweenNode>::Update(0.1f);
  node.Tweener<TweenNode>::Update(0.1f);  // the remaining delay reaches zero: still nothing
  EXPECT_EQ(t.progress, 0.0f);
  node.Tweener<TweenNode>::Update(0.5f);
  EXPECT_EQ(t.progress, 0.5f);
  EXPECT_EQ(node.GetAlpha(), 0.5f);
}

TEST(UITweenTest, EasingCurves) {
  struct Case {
    int32_t code;
    float e;
    float eased;
  };
  // 0.7853982 is a quarter of pi, the angle that codes 1 and 2 reach at half way. Code 3 at 0.25
  // gives 0.0625 * (3 - 0.5) = 0.15625. Code 4 jumps at 0.5 itself, hence the pair 0.49 and 0.5.
  // Codes outside the known range, 42 and -1, return the input unchanged.
  const Case cases[] = {
      {0, 0.3f, 0.3f},   {1, 1.0f, 1.0f},   {1, 0.5f, 1.0f - std::cos(0.7853982f)},
      {2, 0.5f, std::sin(0.7853982f)},      {3, 0.5f, 0.5f},  {3, 0.25f, 0.15625f},
      {4, 0.49f, 0.0f},  {4, 0.5f, 1.0f},   {5, 0.25f, 1.0f}, {5, 0.75f, -1.0f},
      {5, 1.0f, 0.0f},   {6, 0.5f, 0.25f},  {7, 0.5f, 0.75f}, {8, 0.5f, 0.125f},
      {9, 0.5f, 0.9375f}, {42, 0.3f, 0.3f}, {-1, 0.7f, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.e);
    EXPECT_NEAR(Ease(c.code, c.e), c.eased, 1e-5);
  }
}

TEST(UITweenTest, SineWaveSwingsAPositionToTheMirrorSide) {
  TweenNode node;
  TweenPosition& t = node.PositionTween();
  t.fromX = 100.0f;
  t.toX = 200.0f;
  t.easing = EaseSineWave;
  t.Seek(0.25f);
  EXPECT_EQ(node.GetLocalX(), 200.0f);
  t.Seek(0.75f);
  EXPECT_EQ(node.GetLocalX(), 0.0f);  // lerp with -1
  t.Seek(1.0f);
  // The sine of a full turn is not exactly zero in floats and positions are cut to whole numbers,
  // so the result may be one unit off 100.
  EXPECT_NEAR(node.GetLocalX(), 100.0f, 1.0f);
}

TEST(UITweenTest, SeekFinishAndReverse) {
  TweenNode node;
  TweenAlpha& t = node.AlphaTween();
  t.from = 0.0f;
  t.to = 1.0f;
  t.rate = -1.0f;
  // With a negative rate Seek measures from the end: 1 - 0.25 = 0.75.
  t.Seek(0.25f);
  EXPECT_EQ(t.progress, 0.75f);
  t.rate = 1.0f;
  t.Seek(2.0f);
  EXPECT_EQ(t.progress, 1.0f);
  EXPECT_FALSE(t.playing);

  t.Finish();  // not playing: nothing
  EXPECT_EQ(t.progress, 1.0f);
  // Finish acts only on a playing tween, so Play has to come first here.
  t.Play();
  t.Finish();
  EXPECT_EQ(t.progress, 1.0f);
  EXPECT_EQ(node.GetAlpha(), 1.0f);
  EXPECT_FALSE(t.playing);

  // A finished once-tween at 1 plays back to 0.
  node.Reverse(static_cast<int32_t>(TweenKind::Alpha));
  EXPECT_TRUE(t.playing);
  EXPECT_EQ(t.rate, -1.0f);
  // The first step goes from 1 to 0.4, the second would reach -0.2 and is cut to 0, which stops
  // the tween.
  node.Tweener<TweenNode>::Update(0.6f);
  node.Tweener<TweenNode>::Update(0.6f);
  EXPECT_FALSE(t.playing);
  EXPECT_EQ(t.progress, 0.0f);
  EXPECT_EQ(node.GetAlpha(), 0.0f);
  // At 0 it keeps its direction.
  node.Reverse(static_cast<int32_t>(TweenKind::Alpha));
  EXPECT_EQ(t.rate, -1.0f);

  // Reverse(6) turns all six; other kinds are left alone by a single Reverse.
  TweenNode all;
  // Only the scale tween is away from 0, so only its rate turns; the UV tween at 0 is started but
  // keeps rate 1.
  all.ScaleTween().progress = 0.5f;
  all.Reverse(kAllTweens);
  EXPECT_TRUE(all.ScaleTween().playing);
  EXPECT_EQ(all.ScaleTween().rate, -1.0f);
  EXPECT_TRUE(all.UVTween().playing);
  EXPECT_EQ(all.UVTween().rate, 1.0f);
  // 6 stands for all the tweens in Reverse and is no kind of its own, so nothing can be created
  // for it.
  EXPECT_EQ(Tweener<TweenNode>::CreateTween(6), nullptr);
}

TEST(UITweenTest, EachTweenWritesItsProperty) {
  UIObject parent(0, true);
  auto* node = new TweenNode();
  parent.AddChild(node);
  // The parent's offset makes canvas and local coordinates differ, so a tween writing the wrong
  // one of the two would show.
  parent.SetPosition(10.0f, 20.0f);
  auto& pos = node->PositionTween();
  pos.fromX = 0.0f;
  pos.toX = 101.0f;
  pos.fromY = 0.0f;
  pos.toY = -3.0f;
  // Truncation goes towards zero; rounding down would give -2 for y.
  pos.Seek(0.5f);  // canvas (50.5, -1.5) truncates to (50, -1)
  EXPECT_EQ(node->GetWorldPosition(), std::make_pair(50.0f, -1.0f));
  pos.local = true;
  pos.Seek(0.5f);
  EXPECT_EQ(node->GetLocalX(), 50.0f);
  EXPECT_EQ(node->GetLocalY(), -1.0f);

  auto& color = node->ColorTween();
  color.toG = 0.0f;
  color.Seek(0.5f);
  EXPECT_EQ(node->GetColorG(), 0.5f);
  EXPECT_EQ(parent.GetColorG(), 1.0f);

  auto& rotation = node->RotationTween();
  rotation.to = 2.0f;
  rotation.Seek(0.25f);
  EXPECT_EQ(node->GetLocalRotation(), 0.5f);

  auto& scale = node->ScaleTween();
  scale.toX = 3.0f;
  scale.Seek(0.5f);
  EXPECT_EQ(node->GetLocalScaleX(), 2.0f);
  EXPECT_EQ(node->GetLocalScaleY(), 1.0f);

  (void)node->GetWorldPosition();
  // Reading the world position just before clears the dirty flag, so the check below shows that a
  // UV write does not set it again.
  auto& uv = node->UVTween();
  uv.toU = 1.0f;
  uv.Seek(0.5f);
  EXPECT_EQ(node->GetTextureOffsetU(), 0.5f);
  EXPECT_FALSE(node->IsDirty());

  parent.SetAlpha(0.5f);
  auto& alpha = node->AlphaTween();
  // Half way from 0 to the default 1 is 0.5, and the parent's 0.5 halves it to 0.25.
  alpha.from = 0.0f;
  alpha.Seek(0.5f);
  EXPECT_EQ(node->GetEffectiveAlpha(), 0.25f);
}

}  // namespace
