// Shader animations: their windows, loops, parameter tracks and Finish.
#include <gtest/gtest.h>

#include "game/anim/shaderanimation.h"

namespace {

// Create takes the kind as a plain number, hence the cast. The returned pointer owns the
// animation, so a test has to keep it for as long as it uses a reference or a shader pointer taken
// from it.
std::unique_ptr<CShaderAnimation> make(eShaderAnimKind kind, float start, float end) {
  return CShaderAnimation::Create(static_cast<int>(kind), start, end, nullptr, nullptr);
}

TEST(ShaderAnimation, KindsAndRefusals) {
  EXPECT_NE(dynamic_cast<CMonotoneShaderAnim*>(make(eShaderAnimKind::Monotone, 0, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CInvertShaderAnim*>(make(eShaderAnimKind::Invert, 0, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CTransitionShaderAnim*>(make(eShaderAnimKind::Transition, 0, 1).get()), nullptr);
  // A number that names no kind gives a null pointer, not some default animation, so a caller has
  // to check the result.
  for (int kind : {-1, 3, 100}) EXPECT_EQ(CShaderAnimation::Create(kind, 0, 1, nullptr, nullptr), nullptr) << kind;
}

TEST(ShaderAnimation, TheShaderAppliesOnlyInsideItsWindow) {
  auto anim = make(eShaderAnimKind::Invert, 1.0f, 2.0f);
  struct Step {
    float dt;
    bool active;
  };
  // The clock reads 0.5, 1.0, 1.75, 2.0 and 2.25 after these steps, so both ends of the window
  // belong to it. The steps are exact in binary, which lets the clock land right on 1.0 and 2.0.
  const Step steps[] = {{0.5f, false}, {0.5f, true}, {0.75f, true}, {0.25f, true}, {0.25f, false}};
  for (const Step& s : steps) {
    anim->Advance(s.dt, false);
    EXPECT_EQ(anim->GetActiveShader() != nullptr, s.active) << "clock " << anim->GetElapsed();
  }
  EXPECT_EQ(anim->GetActiveShader(), nullptr);
  anim->Restart();
  EXPECT_EQ(anim->GetElapsed(), 0.0f);
}

TEST(ShaderAnimation, ALoopWrapsByItsEndAndLeavesAGapBeforeItsStart) {
  auto anim = make(eShaderAnimKind::Invert, 0.5f, 2.0f);
  // The wrap takes off the end, not the window's length: 2.25 - 2.0 = 0.25, which is before the
  // start at 0.5. Taking off the length of 1.5 would give 0.75 and no gap.
  anim->Advance(2.25f, true);
  EXPECT_FLOAT_EQ(anim->GetElapsed(), 0.25f);
  EXPECT_EQ(anim->GetActiveShader(), nullptr);
  anim->Advance(0.5f, true);
  EXPECT_NE(anim->GetActiveShader(), nullptr);
  // Without loop the clock runs on past the end.
  auto once = make(eShaderAnimKind::Invert, 0.5f, 2.0f);
  once->Advance(2.25f, false);
  EXPECT_FLOAT_EQ(once->GetElapsed(), 2.25f);
}

TEST(ShaderAnimation, MonotoneAmountFollowsItsTracks) {
  auto anim = make(eShaderAnimKind::Monotone, 0.0f, 2.0f);
  auto& mono = static_cast<CMonotoneShaderAnim&>(*anim);
  mono.SetBaseAmount(0.0f);
  // The arguments are target, curve, value, start and end. The linear curve reaches 1.0 at 0.5
  // seconds, so a clock of 0.25 gives half of it, and 0.75 holds the full value.
  anim->AddTrack(0, 1, 1.0f, 0.0f, 0.5f);
  anim->Restart();
  EXPECT_EQ(mono.GetMonotone().GetAmount(), 0.0f);
  anim->Advance(0.25f, false);
  EXPECT_FLOAT_EQ(mono.GetMonotone().GetAmount(), 0.5f);
  anim->Advance(0.5f, false);
  EXPECT_FLOAT_EQ(mono.GetMonotone().GetAmount(), 1.0f);
  // Restart goes back to the base amount.
  mono.SetBaseAmount(0.25f);
  anim->Restart();
  EXPECT_FLOAT_EQ(mono.GetMonotone().GetAmount(), 0.25f);
}

TEST(ShaderAnimation, AShakeTrackCountsInFullPastItsEndButNotWhenFinished) {
  for (auto kind : {eShaderAnimKind::Monotone, eShaderAnimKind::Transition}) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto advanced = make(kind, 0.0f, 4.0f);
    auto finished = make(kind, 0.0f, 4.0f);
    for (auto* a : {advanced.get(), finished.get()}) {
      a->AddTrack(0, 5, 0.5f, 0.0f, 1.0f);  // shake wave
      a->AddTrack(0, 1, 0.25f, 0.0f, 1.0f);  // linear
      a->Restart();
    }
    // 1.5 is past the tracks' end at 1.0 but inside the window. The ended shake still adds its 0.5
    // to the linear 0.25 here, unlike in an image track list, where an ended shake adds 0.
    advanced->Advance(1.5f, false);
    finished->Finish();
    // Finish puts the clock at the end of the window, not at the end of the last track.
    EXPECT_FLOAT_EQ(finished->GetElapsed(), 4.0f);
    if (kind == eShaderAnimKind::Monotone) {
      EXPECT_FLOAT_EQ(static_cast<CMonotoneShaderAnim&>(*advanced).GetMonotone().GetAmount(), 0.75f);
      EXPECT_FLOAT_EQ(static_cast<CMonotoneShaderAnim&>(*finished).GetMonotone().GetAmount(), 0.25f);
    } else {
      // Vague 0: threshold = -progress.
      EXPECT_FLOAT_EQ(static_cast<CTransitionShaderAnim&>(*advanced).GetTransition().GetThreshold(), -0.75f);
      EXPECT_FLOAT_EQ(static_cast<CTransitionShaderAnim&>(*finished).GetTransition().GetThreshold(), -0.25f);
    }
  }
}

TEST(ShaderAnimation, TransitionProgressFromBaseAndTracks) {
  auto anim = make(eShaderAnimKind::Transition, 0.0f, 1.0f);
  auto& wipe = static_cast<CTransitionShaderAnim&>(*anim);
  wipe.GetTransition().SetVague(0.5f);
  wipe.SetBaseProgress(0.25f);
  anim->AddTrack(0, 0, 0.5f, 0.5f, 1.0f);  // a step at 0.5
  anim->Restart();
  // The threshold is vague - (1 + vague) * progress. At clock 0 the step has not begun, so
  // progress is the base 0.25 and the threshold 0.125. Past 0.5 the step adds its whole 0.5,
  // giving progress 0.75 and -0.625.
  EXPECT_FLOAT_EQ(wipe.GetTransition().GetThreshold(), 0.5f - 1.5f * 0.25f);
  anim->Advance(0.75f, false);
  EXPECT_FLOAT_EQ(wipe.GetTransition().GetThreshold(), 0.5f - 1.5f * 0.75f);
  EXPECT_FLOAT_EQ(wipe.GetTransition().GetInverseWidth(), 2.0f);
}

TEST(ShaderAnimation, TracksForOtherTargetsChangeNothingButStillRun) {
  auto anim = make(eShaderAnimKind::Monotone, 0.0f, 3.0f);
  // The monotone amount takes nothing from target 2, yet the track's end at 2.0 still decides
  // IsRunning: true at 1.0, false at 2.5, although the window lasts until 3.0.
  anim->AddTrack(2, 1, 5.0f, 0.0f, 2.0f);
  anim->Restart();
  EXPECT_TRUE(anim->IsRunning());
  anim->Advance(1.0f, false);
  EXPECT_EQ(static_cast<CMonotoneShaderAnim&>(*anim).GetMonotone().GetAmount(), 0.0f);
  EXPECT_TRUE(anim->IsRunning());
  anim->Advance(1.5f, false);
  EXPECT_FALSE(anim->IsRunning());
  // No tracks: never running, though its window still holds.
  auto bare = make(eShaderAnimKind::Invert, 0.0f, 3.0f);
  EXPECT_FALSE(bare->IsRunning());
}

}  // namespace
