// The command steps that change a floor object, over a fixed frame time of
// 0.125 s: the easing curves and the shake wave, the window steps (before,
// inside, at the end, start = end, no object), the at-delay steps, the
// animation step, the alpha flicker and the keyframe tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdanim.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdtiming.h"
#include "support/command_steps.h"
#include "support/dungeon_floor.h"

namespace {

using orrin::test::UpdatesToFinish;
using orrin::test::kCoarseFrame;

// Curve 0 is linear, 1 is t*t*(3 - 2t), 2 is t*t and 3 is 1 - (1 - t)*(1 - t). At t = 0.25 they
// give 0.25, 0.0625 * 2.5 = 0.15625, 0.0625 and 1 - 0.5625 = 0.4375. Numbers outside 0 to 3, tried
// here with 4 and -1, fall back to linear.
TEST(CommandTimingTest, EasingCurves) {
  struct Case {
    int easing;
    float t;
    float expected;
  };
  const Case cases[] = {
      {0, 0.25f, 0.25f},     {0, 1.0f, 1.0f},       {1, 0.25f, 0.15625f}, {1, 0.5f, 0.5f},   {1, 1.0f, 1.0f},
      {2, 0.25f, 0.0625f},   {2, 0.5f, 0.25f},      {2, 1.0f, 1.0f},      {3, 0.25f, 0.4375f}, {3, 0.5f, 0.75f},
      {3, 1.0f, 1.0f},       {4, 0.25f, 0.25f},     {-1, 0.75f, 0.75f},   {1, 0.0f, 0.0f},   {3, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CmdTiming::Ease(c.easing, c.t), c.expected) << "easing " << c.easing << " at " << c.t;
  }
}

TEST(CommandTimingTest, ShakeWave) {
  // The expected values fit a cubic with zeros at 0, 0.5 and 1, scaled to a peak of 1: 6 * sqrt(3)
  // * p * (1 - p) * (1 - 2p). Its extremes lie at 0.5 -/+ sqrt(3)/6, about 0.211 and 0.789. At p =
  // 0.25 it gives 10.3923 * 0.09375 = 0.974279.
  const float peak = 0.5f - std::sqrt(3.0f) / 6.0f;
  struct Case {
    float phase;
    float expected;
  };
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 0.0f}, Case{1.0f, 0.0f}, Case{peak, 1.0f}, Case{1.0f - peak, -1.0f},
                       Case{0.25f, 0.974279f}}) {
    // A small absolute tolerance in place of exact equality, because the peak phase itself is
    // rounded to a float.
    EXPECT_NEAR(CmdTiming::ShakeWave(c.phase), c.expected, 2e-6f) << c.phase;
  }
  // The phase of a period is the fractional part of x / period.
  EXPECT_NEAR(CmdTiming::ShakeWaveAt(0.25f + 3.0f * 0.4f, 0.4f), CmdTiming::ShakeWave(0.625f), 1e-5f);
  EXPECT_EQ(CmdTiming::ShakeWaveAt(1.0f, 0.0f), 0.0f) << "no period: no shake, not NaN";
  // A negative period gets the same answer as a zero one.
  EXPECT_EQ(CmdTiming::ShakeWaveAt(1.0f, -2.0f), 0.0f);
}

// A floor object that records what the steps write.
class LookObj : public TestObj {
 public:
  // Start values that the steps under test do not produce at the checked moments, so a write that
  // comes too early, or one that never comes, shows up in the comparison.
  LookObj() : TestObj(eGameObjType::Effector, "look") {
    pixelPos_ = {-1.0f, -1.0f};
    scaling_ = {9.0f, 9.0f};
    rotation_ = -1.0f;
    alpha_ = 77;
    SetColor(1, 2, 3);
  }
  // The test decides when the animation has ended by setting the flag; no real animation plays.
  bool IsStopAnim() const override { return stopped; }
  // Counts the starts besides storing the number, so that a step which restarts its animation in
  // each Update can be told from one that plays it once.
  void SetAnim(int animation) override {
    curAnim_ = static_cast<int16_t>(animation);
    ++animStarts;
  }

  bool stopped = false;
  int animStarts = 0;
};

// Splits the packed colour with the lowest byte first, which matches the order of the first three
// CmdColor values. The top byte is left out, so nothing here checks it.
std::vector<float> ColourOf(const IGameObj& obj) {
  const uint32_t c = obj.GetColor();
  return {static_cast<float>(c & 0xFF), static_cast<float>((c >> 8) & 0xFF), static_cast<float>((c >> 16) & 0xFF)};
}

struct WindowCase {
  const char* name;
  // Start and end are left open so that one row serves a real window, a window of zero length, one
  // at time 0 and a null object.
  std::function<std::unique_ptr<ICommand>(IGameObj*, float start, float end)> make;
  // Turns whatever the step writes into a list of floats, which lets one comparison serve
  // positions, scales, angles, alphas and colours alike.
  std::function<std::vector<float>(const IGameObj&)> read;
  std::vector<float> quarter;  // at t = 0.25
  std::vector<float> final;
};

// A function-local static is built on first use, so the table is ready when the suite
// instantiation below asks for it, whatever the order of static initialisation.
const std::vector<WindowCase>& WindowCases() {
  // Values at a quarter come from the easing curves. Rotation with curve 1 gives 160 * 0.15625 =
  // 25, and the unknown 9 gives 160 * 0.25 = 40. Alpha rising uses curve 3, 255 * 0.4375 = 111.56,
  // cut to 111; falling uses curve 2, 255 - 255 * 0.0625 = 239.06, cut to 239.
  static const std::vector<WindowCase> cases = {
      {"MoveLocation quadratic in",
       [](IGameObj* o, float s, float e) {
         // Curve 2 at t = 0.25 is 0.0625, so the position is 100 * 0.0625 = 6.25 and 200 * 0.0625
         // = 12.5.
         return std::make_unique<CCmdMoveLocation>(o, FloatPoint{0, 0}, FloatPoint{100, 200}, s, e, 2);
       },
       [](const IGameObj& o) { return std::vector<float>{o.pixelPos_.x, o.pixelPos_.y}; },
       {6.25f, 12.5f},
       {100, 200}},
      {"Scaling quadratic out",
       [](IGameObj* o, float s, float e) {
         // Curve 3 at t = 0.25 is 0.4375, applied to the distance and added to the start: 1 + 2 *
         // 0.4375 = 1.875 and 1 + 4 * 0.4375 = 2.75.
         return std::make_unique<CCmdScaling>(o, FloatPoint{1, 1}, FloatPoint{3, 5}, s, e, 3);
       },
       [](const IGameObj& o) { return std::vector<float>{o.scaling_.x, o.scaling_.y}; },
       {1.875f, 2.75f},
       {3, 5}},
      {"Rotation smoothstep",
       [](IGameObj* o, float s, float e) { return std::make_unique<CCmdRotation>(o, 0.0f, 160.0f, s, e, 1); },
       [](const IGameObj& o) { return std::vector<float>{o.rotation_}; },
       {25.0f},
       {160}},
      {"Rotation with an unknown easing is linear",
       [](IGameObj* o, float s, float e) { return std::make_unique<CCmdRotation>(o, 0.0f, 160.0f, s, e, 9); },
       [](const IGameObj& o) { return std::vector<float>{o.rotation_}; },
       {40.0f},
       {160}},
      {"SetAlpha rising eases out, truncated",
       [](IGameObj* o, float s, float e) { return std::make_unique<CCmdSetAlpha>(o, 0, 255, s, e); },
       [](const IGameObj& o) { return std::vector<float>{static_cast<float>(o.alpha_)}; },
       {111},
       {255}},
      {"SetAlpha falling eases in, truncated",
       [](IGameObj* o, float s, float e) { return std::make_unique<CCmdSetAlpha>(o, 255, 0, s, e); },
       [](const IGameObj& o) { return std::vector<float>{static_cast<float>(o.alpha_)}; },
       {239},
       {0}},
      {"SetColor linear, truncated, fourth value unused",
       [](IGameObj* o, float s, float e) {
         // Channels run from 0 to 1 and are multiplied by 255 and cut. At a quarter that is 0.75 *
         // 255 = 191.25 and 0.875 * 255 = 223.125; at the end 0.5 * 255 = 127.5 becomes 127, not
         // 128.
         return std::make_unique<CCmdSetColor>(o, CmdColor{1, 1, 1, 0}, CmdColor{0, 0.5f, 1, 1}, s, e);
       },
       ColourOf,
       {191, 223, 255},
       {0, 127, 255}},
      {"ParabolicMove lifts the middle",
       [](IGameObj* o, float s, float e) {
         // The lift is 4 * 40 * t * (1 - t), subtracted from y, while x moves linearly. At t =
         // 0.25 it is 160 * 0.1875 = 30, hence y = -30; at the end it is 0, so the object lands
         // exactly on the target.
         return std::make_unique<CCmdParabolicMove>(o, FloatPoint{0, 0}, FloatPoint{100, 0}, 40.0f, s, e);
       },
       [](const IGameObj& o) { return std::vector<float>{o.pixelPos_.x, o.pixelPos_.y}; },
       {25, -30},
       {100, 0}},
  };
  return cases;
}

// Holds no state of its own: the tests take their row from GetParam and build a new object and
// step.
class WindowStepTest : public testing::TestWithParam<WindowCase> {};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what) {
  // ASSERT leaves this helper when the sizes differ, before the loop could index past the shorter
  // list. It ends only the helper, not the calling test.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " [" << i << "]";
}

TEST_P(WindowStepTest, LeavesTheObjectBeforeStartEasesInsideAndEndsOnTheFinalValue) {
  const WindowCase& c = GetParam();
  LookObj obj;
  const std::vector<float> untouched = c.read(obj);
  // With frames of 0.125 the elapsed time runs 0.125, 0.25, 0.375, 0.5, 0.625, 0.75. The first
  // Update is before the window, the second opens it, the third is a quarter in, and the sixth
  // reaches the end and answers true.
  auto step = c.make(&obj, 0.25f, 0.75f);
  step->OnStart();
  EXPECT_FALSE(step->Update(kCoarseFrame));
  ExpectValues(c.read(obj), untouched, "before start");
  EXPECT_FALSE(step->Update(kCoarseFrame));  // elapsed 0.25: t = 0
  EXPECT_FALSE(step->Update(kCoarseFrame));  // elapsed 0.375: t = 0.25
  ExpectValues(c.read(obj), c.quarter, "at t = 0.25");
  EXPECT_FALSE(step->Update(kCoarseFrame));
  EXPECT_FALSE(step->Update(kCoarseFrame));
  EXPECT_TRUE(step->Update(kCoarseFrame)) << "finishes at elapsed = end";
  ExpectValues(c.read(obj), c.final, "at the end");
}

TEST_P(WindowStepTest, StartEqualToEndJumpsToTheFinalValue) {
  const WindowCase& c = GetParam();
  LookObj obj;
  const std::vector<float> untouched = c.read(obj);
  // A window of no length has no progress to compute, as dividing by end - start would divide by
  // zero. The step has to wait for the moment, elapsed 0.25 in the second Update, and then write
  // the final value.
  auto step = c.make(&obj, 0.25f, 0.25f);
  EXPECT_FALSE(step->Update(kCoarseFrame));
  ExpectValues(c.read(obj), untouched, "before the time");
  EXPECT_TRUE(step->Update(kCoarseFrame));
  ExpectValues(c.read(obj), c.final, "at the time");

  LookObj atOnce;
  // The first Update is already past a window at 0, so a single call must both write the final
  // value and finish.
  EXPECT_TRUE(c.make(&atOnce, 0.0f, 0.0f)->Update(kCoarseFrame));
  ExpectValues(c.read(atOnce), c.final, "start = end = 0");
}

TEST_P(WindowStepTest, WithoutAnObjectFinishesAtOnce) {
  // True in the first Update, at elapsed 0.125 and long before the end at 0.75: a missing object
  // does not hold up a sequence for the length of the window.
  EXPECT_TRUE(GetParam().make(nullptr, 0.25f, 0.75f)->Update(kCoarseFrame));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowStepTest, testing::ValuesIn(WindowCases()),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                           // gtest accepts only letters, digits and underscores in a parameter
                           // name, so the rest is dropped: "Rotation smoothstep" becomes
                           // "Rotationsmoothstep". Row names must still differ from one another
                           // after that, as duplicate test names are rejected.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

TEST(AtDelayStepTest, ActOnceTheDelayHasPassed) {
  LookObj anchor;
  // Far from the offsets, so a relative result cannot be mistaken for an absolute one: 1000 + 30 =
  // 1030 and 2000 - 40 = 1960. The step keeps a pointer to this object, which therefore has to
  // outlive it.
  anchor.pixelPos_ = {1000, 2000};
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ICommand>(IGameObj*)> make;
    std::function<std::vector<float>(const IGameObj&)> read;
    std::vector<float> expected;
  };
  const auto position = [](const IGameObj& o) { return std::vector<float>{o.pixelPos_.x, o.pixelPos_.y}; };
  const Case cases[] = {
      {"SetLocation", [](IGameObj* o) { return std::make_unique<CCmdSetLocation>(o, 30.0f, 40.0f, 0.25f); }, position,
       {30, 40}},
      {"SetLocation relative",
       [&](IGameObj* o) { return std::make_unique<CCmdSetLocation>(o, 30.0f, -40.0f, 0.25f, &anchor); }, position,
       {1030, 1960}},
      {"SetScaling", [](IGameObj* o) { return std::make_unique<CCmdSetScaling>(o, 2.0f, 0.5f, 0.25f); },
       [](const IGameObj& o) { return std::vector<float>{o.scaling_.x, o.scaling_.y}; }, {2, 0.5f}},
      {"SetRotation", [](IGameObj* o) { return std::make_unique<CCmdSetRotation>(o, 90.0f, 0.25f); },
       [](const IGameObj& o) { return std::vector<float>{o.rotation_}; }, {90}},
      {"SetVisibility", [](IGameObj* o) { return std::make_unique<CCmdSetVisibility>(o, false, 0.25f); },
       [](const IGameObj& o) { return std::vector<float>{static_cast<float>(o.visible_)}; }, {0}},
  };
  for (const Case& c : cases) {
    LookObj obj;
    const std::vector<float> untouched = c.read(obj);
    auto step = c.make(&obj);
    // A delay of 0.25 takes two frames. At 0.125 the step must answer false and write nothing; at
    // 0.25 it writes its value and finishes in the same Update.
    EXPECT_FALSE(step->Update(kCoarseFrame)) << c.name;
    ExpectValues(c.read(obj), untouched, c.name);
    EXPECT_TRUE(step->Update(kCoarseFrame)) << c.name;
    ExpectValues(c.read(obj), c.expected, c.name);
  }
  // Without an object the visibility step still waits out its delay; the others finish at once.
  EXPECT_EQ(UpdatesToFinish(*std::make_unique<CCmdSetVisibility>(nullptr, true, 0.25f), kCoarseFrame), 2);
  // One Update against two for the visibility step above, whose delay of 0.25 is two frames of
  // 0.125.
  EXPECT_EQ(UpdatesToFinish(*std::make_unique<CCmdSetLocation>(nullptr, 1.0f, 1.0f, 0.25f), kCoarseFrame), 1);
}

TEST(PlayAnimStepTest, NonBlockingFinishesWhenItPlaysBlockingWaitsForTheAnimation) {
  LookObj obj;
  // Delay 0.25, not blocking: the second Update starts the animation and finishes the step at
  // once, although the object has not stopped.
  CCmdPlayAnim quick(&obj, 5, false, 0.25f);
  EXPECT_FALSE(quick.IsBlocking());
  EXPECT_EQ(quick.GetType(), eCommandType::PlayAnim);
  EXPECT_FALSE(quick.Update(kCoarseFrame));
  EXPECT_EQ(obj.animStarts, 0);
  EXPECT_TRUE(quick.Update(kCoarseFrame));
  EXPECT_EQ(obj.curAnim_, 5);

  LookObj held;
  CCmdPlayAnim blocking(&held, 7, true, 0.0f);
  EXPECT_TRUE(blocking.IsBlocking());
  held.stopped = true;  // even a stopped object is waited on until the Update after it started
  EXPECT_FALSE(blocking.Update(kCoarseFrame));
  EXPECT_EQ(held.curAnim_, 7);
  // Now the animation is playing, so the step keeps answering false. It finishes in the first
  // Update that sees the object stopped again.
  held.stopped = false;
  EXPECT_FALSE(blocking.Update(kCoarseFrame));
  EXPECT_FALSE(blocking.Update(kCoarseFrame));
  held.stopped = true;
  EXPECT_TRUE(blocking.Update(kCoarseFrame));
  EXPECT_EQ(held.animStarts, 1) << "played once";

  LookObj replaced;
  CCmdPlayAnim waiting(&replaced, 7, true, 0.0f);
  EXPECT_FALSE(waiting.Update(kCoarseFrame));
  // The current animation is now 2 and no longer the 7 this step started, while the stopped flag
  // is still false. The step has to finish on that difference, or it would wait for the end of an
  // animation that is not its own.
  replaced.SetAnim(2);  // another animation took over before this one stopped
  EXPECT_TRUE(waiting.Update(kCoarseFrame));

  // Neither the blocking flag nor the delay of 0.5 counts without an object.
  EXPECT_TRUE(CCmdPlayAnim(nullptr, 1, true, 0.5f).Update(kCoarseFrame));
}

TEST(WiggleStepTest, FlickersAboveItsBaseAndLeavesTheAlphaAtTheEnd) {
  LookObj obj;
  // At multiples of 0.125 the fast wave sin(8πt) is zero, so the samples show the slow one only.
  // At t = 0.125: 0.7071 * 0.4 + 0.2 = 0.4828, times 255 plus 0.5 is 123.6, cut to 123. From t =
  // 0.5 on the slow wave is zero or negative, and the floor of 0.2 holds the alpha at 51.
  CCmdWiggle step(&obj, 1.0f, 0.4f, 0.2f, 0.0f, 1.0f);
  // t = 0.125, 0.25, ...: (sin 8πt + sin 2πt) * 0.4 + 0.2, held in [0.2, 1], * 255 + 0.5.
  const int expected[] = {123, 153, 123, 51, 51, 51, 51};
  // Seven Updates reach t = 0.875. The eighth, below, arrives at the end time of 1.0.
  for (int n = 0; n < 7; ++n) {
    EXPECT_FALSE(step.Update(kCoarseFrame)) << n + 1;
    EXPECT_EQ(obj.alpha_, expected[n]) << "Update " << n + 1;
  }
  // A value the formula did not give in the loop, set by hand so that a last write in the
  // finishing Update would be noticed.
  obj.alpha_ = 200;
  EXPECT_TRUE(step.Update(kCoarseFrame));
  EXPECT_EQ(obj.alpha_, 200) << "the end leaves the alpha alone";
}

// The struct wants the period before start and end; the helper takes it last, with a default, as
// only the shake easing needs one. The casts to a byte let a test pass a target number outside the
// enum.
AnimTrack Track(eAnimTrackTarget target, eAnimTrackEasing easing, float amount, float start, float end,
                float period = 0.0f) {
  return {static_cast<uint8_t>(target), static_cast<uint8_t>(easing), amount, period, start, end, 0.0f};
}

TEST(AnimStepTest, TrackEasings) {
  struct Case {
    uint8_t easing;
    float expected;  // amount 8 at u = 0.25
  };
  // Track easings are numbered differently from CmdTiming::Ease: here 0 is constant, 1 linear, 2
  // quadratic in, 3 quadratic out, 4 smoothstep and 5 the shake wave. For amount 8 at u = 0.25
  // that gives 8, 2, 0.5, 3.5, 1.25 and 7.794. The unknown 6 adds nothing, where Ease would fall
  // back to linear.
  const Case cases[] = {{0, 8.0f}, {1, 2.0f}, {2, 0.5f}, {3, 3.5f}, {4, 1.25f}, {5, 8.0f * 0.974279f}, {6, 0.0f}};
  for (const Case& c : cases) {
    LookObj obj;
    AnimTrack track = Track(eAnimTrackTarget::OffsetX, eAnimTrackEasing::Constant, 8.0f, 0.0f, 1.0f, 1.0f);
    // Written as a raw number over the helper's value, so the table can include 6.
    track.easing = c.easing;
    CCmdAnim step(&obj, 0.0f, std::nullopt, &track, 1);
    EXPECT_FALSE(step.Update(0.25f));
    EXPECT_NEAR(obj.pixelPos_.x, c.expected, 1e-4f) << "easing " << int(c.easing);
  }
}

TEST(AnimStepTest, WithoutABaseTheOffsetsAreTheAbsolutePosition) {
  // Four of these tracks are constants that end at time 0. They go on giving their amount
  // afterwards, so a finished track keeps its value. Scaling and alpha need such tracks because
  // the step writes those fields even when no track feeds them.
  const AnimTrack tracks[] = {
      Track(eAnimTrackTarget::OffsetX, eAnimTrackEasing::Linear, 100.0f, 0.0f, 0.5f),
      Track(eAnimTrackTarget::OffsetY, eAnimTrackEasing::Constant, 20.0f, 0.0f, 0.0f),
      Track(eAnimTrackTarget::ScalingX, eAnimTrackEasing::Constant, 1.0f, 0.0f, 0.0f),
      Track(eAnimTrackTarget::ScalingY, eAnimTrackEasing::Constant, 1.0f, 0.0f, 0.0f),
      Track(eAnimTrackTarget::Alpha, eAnimTrackEasing::Constant, 1.0f, 0.0f, 0.0f),
      Track(eAnimTrackTarget::Rotation, eAnimTrackEasing::Linear, 90.0f, 0.25f, 0.5f),
  };
  struct Case {
    std::optional<FloatPoint> base;
    FloatPoint expected;  // after the first Update
  };
  // OffsetX is linear to 100 over 0.5, so the first frame gives 100 * 0.125 / 0.5 = 25, and
  // OffsetY is 20 at once. A base is simply added: 300 + 25 and 400 + 20.
  for (const Case& c : {Case{std::nullopt, {25, 20}}, Case{FloatPoint{300, 400}, {325, 420}}}) {
    LookObj obj;
    CCmdAnim step(&obj, 0.0f, c.base, tracks, std::size(tracks));
    EXPECT_FALSE(step.Update(kCoarseFrame));
    EXPECT_FLOAT_EQ(obj.pixelPos_.x, c.expected.x);
    EXPECT_FLOAT_EQ(obj.pixelPos_.y, c.expected.y);
    EXPECT_FLOAT_EQ(obj.scaling_.x, 1.0f);
    EXPECT_FLOAT_EQ(obj.rotation_, 0.0f) << "before its start a track adds nothing";
    EXPECT_EQ(obj.alpha_, 255);
    EXPECT_FALSE(step.Update(kCoarseFrame));
    EXPECT_FALSE(step.Update(kCoarseFrame));
    // Elapsed 0.375 lies halfway through this track's own window of 0.25 to 0.5, so half of its 90
    // degrees.
    EXPECT_FLOAT_EQ(obj.rotation_, 45.0f);
    EXPECT_TRUE(step.Update(kCoarseFrame)) << "every track has reached its end";
    // Takes the first frame's 25 back out of the expected value and puts the full 100 in, giving
    // 100 without a base and 400 with one.
    EXPECT_FLOAT_EQ(obj.pixelPos_.x, c.expected.x - 25.0f + 100.0f);
    EXPECT_FLOAT_EQ(obj.rotation_, 90.0f);
  }
}

// Each Update that writes sets all fields from the sum of their tracks, and an empty sum is 0.
// Only the position has a base to fall back on. An object animated without scaling or alpha tracks
// therefore ends at scale 0 and alpha 0.
TEST(AnimStepTest, WithoutTracksWritesZerosOnceAfterItsDelay) {
  LookObj obj;
  CCmdAnim step(&obj, 0.25f, FloatPoint{50, 60});
  EXPECT_EQ(step.GetType(), eCommandType::Anim);
  EXPECT_FALSE(step.Update(kCoarseFrame));
  EXPECT_FLOAT_EQ(obj.pixelPos_.x, -1.0f) << "nothing before the delay";
  EXPECT_TRUE(step.Update(kCoarseFrame));
  EXPECT_FLOAT_EQ(obj.pixelPos_.x, 50.0f);
  EXPECT_FLOAT_EQ(obj.pixelPos_.y, 60.0f);
  EXPECT_FLOAT_EQ(obj.scaling_.x, 0.0f);
  EXPECT_FLOAT_EQ(obj.scaling_.y, 0.0f);
  EXPECT_FLOAT_EQ(obj.rotation_, 0.0f);
  EXPECT_EQ(obj.alpha_, 0);

  LookObj bare;
  // With no base, delay or tracks, the first Update puts the object at the origin and finishes.
  EXPECT_TRUE(CCmdAnim(&bare, 0.0f).Update(kCoarseFrame));
  EXPECT_FLOAT_EQ(bare.pixelPos_.x, 0.0f);
  EXPECT_TRUE(CCmdAnim(nullptr, 0.0f).Update(kCoarseFrame));
}

TEST(AnimStepTest, TracksAppendedOneByOneAndInBlocksAndATrackTimedFromTheDelay) {
  LookObj obj;
  CCmdAnim step(&obj, 0.25f);
  step.AddTrack(Track(eAnimTrackTarget::OffsetX, eAnimTrackEasing::Linear, 10.0f, 0.0f, 1.0f));
  // Tracks with the same target add up: 40 * 0.025 = 1.0. The sum is compared with a tolerance, as
  // forty float additions collect rounding.
  std::vector<AnimTrack> more(40, Track(eAnimTrackTarget::ScalingX, eAnimTrackEasing::Constant, 0.025f, 0.0f, 0.0f));
  more.push_back(Track(static_cast<eAnimTrackTarget>(9), eAnimTrackEasing::Constant, 5.0f, 0.0f, 0.0f));  // no such target
  step.AddTracks(more.data(), more.size());
  // 1 added singly, 40 scaling tracks and the one with the unknown target, which is stored like
  // the others but must not change the scale or the x offset checked below.
  ASSERT_EQ(step.GetTracks().size(), 42u);
  EXPECT_FALSE(step.Update(kCoarseFrame));
  EXPECT_FALSE(step.Update(kCoarseFrame));  // the delay is reached; the tracks take this whole frame
  EXPECT_FLOAT_EQ(obj.pixelPos_.x, 1.25f);
  EXPECT_NEAR(obj.scaling_.x, 1.0f, 1e-5f);
  // Track time starts at the delay. The linear track needs 1.0 / 0.125 = 8 frames and has had one,
  // at 10 * 0.125 = 1.25, so 7 remain. The step takes 9 Updates in all, since the frame that
  // reaches the delay already counts for the tracks.
  EXPECT_EQ(UpdatesToFinish(step, kCoarseFrame), 7);
  EXPECT_FLOAT_EQ(obj.pixelPos_.x, 10.0f);
}

}  // namespace
