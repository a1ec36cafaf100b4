// The actor's animation table: its size by category and its defaults, how
// animations start (disabled and out-of-range ones are ignored), the clock
// (endless and single loops, loop frames, the next animation, game-speed
// slowing of standing motions, time stop) and the standing and damage motions.
#include <gtest/gtest.h>

#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"
#include "support/condition_support.h"
#include "support/actor_fixture.h"

namespace {

using orrin::test::ActorTest;

// A stand-in type: the default table and looks (the main character's are her own).
constexpr int kPlainPlayerType = ActorTypeOf(eActorType::Yelm);

// Expands an animation to the sheet frame numbers it shows, in playing order, so that a test
// compares the result of SheetFrame and not the stored page and frame pairs.
std::vector<int> SheetFrames(const AnimDef& def) {
  std::vector<int> out;
  for (int i = 0; i < def.frameCount; ++i) out.push_back(def.SheetFrame(i));
  return out;
}

TEST(ActorAnimDefaultsTest, FramesSpeedsAndLoopsOfTheDefaults) {
  struct Case {
    int index;
    int fps;
    int loops;
    std::vector<int> frames;
    bool disabled;
  };
  // A direction has 8 sheet frames, so Walk + 2 begins at 2 * 8 = 16 and Attack + 7 at 64 + 7 * 8
  // = 120. Walking runs up to 23 and back down to 17: 14 frames, without a second 16, because the
  // next round begins with it. Loops of -1 repeat without end.
  const Case cases[] = {
      {AnimIndex::Walk + 2, 20, -1, {16, 17, 18, 19, 20, 21, 22, 23, 22, 21, 20, 19, 18, 17}, false},
      {AnimIndex::Idle + 2, 20, -1, {16, 17, 18, 19, 20, 21, 22, 23, 22, 21, 20, 19, 18, 17}, false},
      {AnimIndex::Attack + 0, 30, 1, {64, 65, 66, 67, 68, 69, 70, 71}, false},
      {AnimIndex::Attack + 7, 30, 1, {120, 121, 122, 123, 124, 125, 126, 127}, false},
      {AnimIndex::Damage + 3, 20, 1, {131}, false},
      {AnimIndex::Sleep, 12, -1, {136, 137, 138, 139, 140, 141, 142, 143, 142, 141, 140, 139, 138, 137}, false},
      {AnimIndex::SkillAttack + 1, 20, 1, {152, 153, 154, 155, 156, 157, 158, 159}, false},
      {AnimIndex::Starvation, 10, 1, {132}, false},
      {AnimIndex::Eat, 15, 1, {0}, true},
      {AnimIndex::Tea, 15, 1, {0}, true},
      {AnimIndex::Drug, 15, 1, {0}, true},
      {AnimIndex::SpellCardBrandish, 15, 1, {144, 145, 146, 147, 148, 149, 150, 151}, false},
      {AnimIndex::SpellCardChant, 15, -1, {150, 151}, false},
      {AnimIndex::SukimaInsert, 15, 1, {0}, true},
      {AnimIndex::Forget, 15, 1, {132}, false},
  };
  for (const Case& c : cases) {
    const AnimDef& def = DefaultAnimDef(c.index);
    EXPECT_EQ(def.fps, c.fps) << c.index;
    EXPECT_EQ(def.loops, c.loops) << c.index;
    EXPECT_EQ(SheetFrames(def), c.frames) << c.index;
    EXPECT_EQ(def.IsDisabled(), c.disabled) << c.index;
    EXPECT_EQ(def.frameWidth, 170);
    EXPECT_EQ(def.columns, 6);
    EXPECT_EQ(def.loopFrame, 0);
  }
  // Attack of the north: page 1 from frame 28.
  EXPECT_EQ(DefaultAnimDef(AnimIndex::Attack).pages[0], 1);
  // Page 1, frame 28 is sheet frame 64 in the table above: a page holds 36 frames, and 36 + 28 =
  // 64.
  EXPECT_EQ(DefaultAnimDef(AnimIndex::Attack).frames[0], 28);
  // 14 frames at 20 a second make 0.7 s.
  EXPECT_FLOAT_EQ(DefaultAnimDef(AnimIndex::Walk).Duration(), 0.7f);
  // A disabled entry still has an fps and one frame, but counts as 0 seconds long.
  EXPECT_EQ(DefaultAnimDef(AnimIndex::Eat).Duration(), 0.0f);
}

// One actor of each of three categories, since table size, standing motion and time stop differ
// between them.
class ActorAnimTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    spawn(player, eActorCategory::Player, kPlainPlayerType, 0, 1);
    spawn(partner, eActorCategory::Friend, 46, 0, 1);
    spawn(enemy, eActorCategory::Enemy, 12, 0, 1);
  }
  // A step of 1/64 s is exact in binary, so the clock gathers no rounding error. The run goes on
  // to the next whole step: 0.1 s takes 7 steps, which is 0.109375 s.
  static void Run(CActor& actor, float seconds, float dt = 1.0f / 64.0f) {
    for (float t = 0.0f; t < seconds; t += dt) actor.Update(dt);
  }

  CActor player;
  CActor partner;
  CActor enemy;
};

TEST_F(ActorAnimTest, TheTableSizeDecidesHowTheActorStands) {
  // 50 entries reach up to Forget (49). 33 entries end with the last SkillAttack (32), so Idle,
  // which starts at 33, is not among them.
  EXPECT_EQ(player.GetAnimTable().size(), 50u);
  EXPECT_EQ(partner.GetAnimTable().size(), 33u);
  EXPECT_EQ(enemy.GetAnimTable().size(), 33u);
  EXPECT_EQ(player.curAnim_, AnimIndex::Idle + 4) << "the player stands with Idle";
  EXPECT_EQ(partner.curAnim_, AnimIndex::Walk + 4) << "a partner's 33 entries stand with Walk";
  EXPECT_EQ(enemy.curAnim_, AnimIndex::Walk + 4);
  // An enemy whose behaviour added more entries still stands with Walk.
  enemy.SetAnimation(45, DefaultAnimDef(45));
  // The enemy's table now has 46 entries, enough for Idle, so here the category decides and not
  // the size.
  enemy.PlayStandAnim(2);
  EXPECT_EQ(enemy.curAnim_, AnimIndex::Walk + 2);
  // Entry 40 is the last Idle direction. Setting it grows the table from 33 to 41 entries, and the
  // actor then stands with Idle + 1 although that entry itself was never set.
  partner.SetAnimation(40, DefaultAnimDef(40));
  partner.PlayStandAnim(1);
  EXPECT_EQ(partner.curAnim_, AnimIndex::Idle + 1) << "41 entries: Idle";
  // The flag makes no difference to an enemy's standing motion either.
  enemy.stateFlags_ |= ActorState::CommonLook;
  enemy.PlayStandAnim(3);
  EXPECT_EQ(enemy.curAnim_, AnimIndex::Walk + 3);
}

TEST_F(ActorAnimTest, SleepIsTheStandingAndTheDamageMotion) {
  for (eConditionType sleep : {eConditionType::Sleep, eConditionType::Dozing, eConditionType::Slumber,
                               eConditionType::Hibernation}) {
    // A new actor for each condition, so that one sleep condition cannot pass the check on behalf
    // of another.
    CActor actor;
    spawn(actor, eActorCategory::Player, kPlainPlayerType, 0, 1);
    orrin::test::SetCondition(actor, sleep, true);
    actor.PlayStandAnim(2);
    // Sleep is a single entry: the direction passed in has no influence on it.
    EXPECT_EQ(actor.curAnim_, AnimIndex::Sleep);
    // Leaves Sleep first. Otherwise the next check would hold even if PlayDamageAnim did nothing.
    actor.SetAnim(AnimIndex::Attack);
    actor.PlayDamageAnim(2);
    EXPECT_EQ(actor.curAnim_, AnimIndex::Sleep);
  }
  // The counterpart: an actor that is awake gets the damage motion of the direction asked for.
  player.PlayDamageAnim(6);
  EXPECT_EQ(player.curAnim_, AnimIndex::Damage + 6);
}

TEST_F(ActorAnimTest, DisabledAndOutOfRangeAnimationsAreIgnored) {
  // A known animation is set first, so that an ignored request shows as no change.
  player.SetAnim(AnimIndex::Attack + 2);
  // Three disabled entries, then the index below the table, the first one past its 50 entries and
  // one far beyond.
  for (int index : {AnimIndex::Eat, AnimIndex::Tea, AnimIndex::SukimaTakeOut, -1, 50, 1000}) {
    player.SetAnim(index);
    EXPECT_EQ(player.curAnim_, AnimIndex::Attack + 2) << index;
    EXPECT_EQ(player.GetAnimDuration(index), 0.0f) << index;
  }
  enemy.SetAnim(AnimIndex::Idle);
  EXPECT_EQ(enemy.curAnim_, AnimIndex::Walk + 4) << "33 is past an enemy's table";
  EXPECT_FLOAT_EQ(player.GetAnimDuration(AnimIndex::Attack), 8.0f / 30.0f);
  // The duration follows the frame count: 8 / 30 s becomes 4 / 30 s.
  player.SetAnimFrameCount(AnimIndex::Attack, 4);
  EXPECT_FLOAT_EQ(player.GetAnimDuration(AnimIndex::Attack), 4.0f / 30.0f);
}

TEST_F(ActorAnimTest, LoopsEndlessAndSingleAndTheNextAnimation) {
  player.SetAnim(AnimIndex::Walk + 4);
  // Ten seconds are more than 14 rounds of 0.7 s. The time wraps at the end of a round and so
  // stays below the length.
  Run(player, 10.0f);
  EXPECT_FALSE(player.IsStopAnim()) << "a walk repeats without end";
  EXPECT_LT(player.animTime_, player.animLength_);

  player.SetAnim(AnimIndex::Attack + 4);
  // The attack lasts 8 / 30 s, about 0.267 s, so the run goes well past its end.
  Run(player, 0.5f);
  EXPECT_TRUE(player.IsStopAnim());
  EXPECT_EQ(player.animTime_, player.animLength_) << "holds its last frame";
  // The time stands at the very end, where the frame rate alone would give frame 8. The result is
  // held at the last one, 7.
  EXPECT_EQ(player.GetCurrentFrame(), 7);
  EXPECT_EQ(player.curAnim_, AnimIndex::Attack + 4);

  player.SetAnim(AnimIndex::Attack + 4);
  // The follow-up is set after SetAnim and taken when the single play ends. Damage + 1 lasts 0.05
  // s, so it is over as well when the run stops, and it stays the current animation.
  player.nextAnim_ = AnimIndex::Damage + 1;
  Run(player, 0.5f);
  EXPECT_EQ(player.curAnim_, AnimIndex::Damage + 1) << "the next animation follows";
}

TEST_F(ActorAnimTest, ShorteningThePlayingAnimationEndsItByItsNewLength) {
  player.SetAnim(AnimIndex::Attack + 2);
  player.SetAnimFrameCount(AnimIndex::Attack + 2, 4);
  // The length of the playing animation is kept apart from the table, so changing the table entry
  // has to update it too.
  EXPECT_FLOAT_EQ(player.animLength_, 4.0f / 30.0f);
  // Seven steps, 0.109 s, are still short of the new length of 0.133 s.
  Run(player, 0.1f);
  EXPECT_FALSE(player.IsStopAnim());
  // Four more steps bring the clock to 0.172 s: past the new end, but before the old one at 0.267
  // s.
  Run(player, 0.05f);
  EXPECT_TRUE(player.IsStopAnim()) << "4 frames at 30 a second, not the 8 it started with";
  EXPECT_EQ(player.GetCurrentFrame(), 3);

  player.SetAnimFrameCount(AnimIndex::Attack + 3, 2);
  EXPECT_FLOAT_EQ(player.animLength_, 4.0f / 30.0f) << "another animation leaves the playing one alone";
}

TEST_F(ActorAnimTest, RepeatsStartAtTheLoopFrame) {
  AnimDef def = DefaultAnimDef(AnimIndex::SkillAttack);  // 8 frames at 20 fps: 0.4 s
  // The count includes the first play: 3 means one full play and two repeats from frame 4.
  def.loops = 3;
  def.loopFrame = 4;
  player.SetAnimation(AnimIndex::SkillAttack, def);
  player.SetAnim(AnimIndex::SkillAttack);
  player.Update(0.475f);
  // Past the end by 0.075 s: into the loop segment (frames 4..7, 0.2 s) at frame 4 + 1.
  EXPECT_NEAR(player.animTime_, 0.275f, 1e-5f);
  EXPECT_EQ(player.GetCurrentFrame(), 5);
  EXPECT_EQ(player.loopCount_, 2);
  // 0.425 s is 0.025 s past the end, so the clock goes on from 0.2 + 0.025 = 0.225 s with one play
  // left.
  player.Update(0.15f);  // 0.425: past the end again
  EXPECT_EQ(player.loopCount_, 1);
  // 0.225 + 0.2 = 0.425 s is past the end once more, but no repeat is left, so the animation
  // stops.
  player.Update(0.2f);
  EXPECT_TRUE(player.IsStopAnim()) << "the third play ends it";
}

TEST_F(ActorAnimTest, StandingMotionsAreSlowedByTheGameSpeedAndTimeStopFreezesAllButThePlayer) {
  float speed = 2.0f;
  bool stopped = false;
  // The callbacks capture the locals by reference, so changing speed or stopped later in the test
  // takes effect at the next Update.
  ActorServices::getInstance().gameSpeed = [&] { return speed; };
  ActorServices::getInstance().timeStopped = [&] { return stopped; };
  partner.SetAnim(AnimIndex::Walk + 4);
  partner.Update(0.25f);
  EXPECT_FLOAT_EQ(partner.animTime_, 0.125f) << "a standing motion runs at half the speed";
  partner.animSpeedLock_ = 1;
  // With the lock the full 0.25 s is added: 0.125 + 0.25 = 0.375.
  partner.Update(0.25f);
  EXPECT_FLOAT_EQ(partner.animTime_, 0.375f) << "unless the speed is locked";
  partner.SetAnim(AnimIndex::Attack + 4);
  partner.Update(0.125f);
  EXPECT_FLOAT_EQ(partner.animTime_, 0.125f) << "an attack is not slowed";

  // Back to normal speed, so that the time stop is the sole reason for a clock that stands still.
  speed = 1.0f;
  stopped = true;
  enemy.SetAnim(AnimIndex::Walk);
  player.SetAnim(AnimIndex::Walk);
  Run(enemy, 0.5f);
  Run(player, 0.5f);
  EXPECT_EQ(enemy.animTime_, 0.0f) << "time stop freezes the enemy";
  EXPECT_GT(player.animTime_, 0.0f) << "the player keeps moving";
}

TEST_F(ActorAnimTest, GrowingTheTableStartsTheCurrentAnimationAgain) {
  partner.SetAnim(AnimIndex::Walk + 4);
  partner.Update(0.3f);
  partner.SetAnimation(45, DefaultAnimDef(AnimIndex::SpellCardBrandish));
  // The table grows to the index plus one.
  EXPECT_EQ(partner.GetAnimTable().size(), 46u);
  EXPECT_EQ(partner.animTime_, 0.0f);
  // Growing a table can move its entries in memory. The current definition must therefore point
  // into the table as it is now, and an address taken before the growth must not be used.
  EXPECT_EQ(partner.GetCurrentAnimDef(), &partner.GetAnimTable()[AnimIndex::Walk + 4]);
  EXPECT_TRUE(partner.GetAnimTable()[40].frames.empty()) << "empty entries fill the gap";
  partner.SetAnim(40);
  EXPECT_TRUE(partner.IsStopAnim()) << "an empty entry plays nothing";

  AnimDef chant = DefaultAnimDef(AnimIndex::SpellCardChant);
  // Entry 45 is the spell card motion: a definition replaces it (2 frames here), and null brings
  // back the default with its 8 frames.
  partner.SetSpellCardAnim(&chant);
  EXPECT_EQ(partner.GetAnimTable()[45].frameCount, 2);
  partner.SetSpellCardAnim(nullptr);
  EXPECT_EQ(partner.GetAnimTable()[45].frameCount, 8);
}

TEST_F(ActorAnimTest, PlayerSideAttacksAreTheStandardOnesAgainAfterTheOverlaysAreRebuilt) {
  // The one-frame damage motion serves as a marker, since a standard attack has 8 frames.
  AnimDef odd = DefaultAnimDef(AnimIndex::Damage);
  player.SetAnimation(AnimIndex::Attack + 3, odd);
  player.RefreshEquipOverlays();
  EXPECT_EQ(player.GetAnimTable()[AnimIndex::Attack + 3].frameCount, 8);
  // An enemy keeps the changed attack through the same call, so its own attack motions are not
  // lost.
  enemy.SetAnimation(AnimIndex::Attack + 3, odd);
  enemy.RefreshEquipOverlays();
  EXPECT_EQ(enemy.GetAnimTable()[AnimIndex::Attack + 3].frameCount, 1);
}

TEST_F(ActorAnimTest, HoverLiftAndBounds) {
  enemy.hoverPhase_ = 0.5f;
  // 160 * 0.0625 + 5 = 15 pixels at phase 0.5.
  EXPECT_FLOAT_EQ(enemy.GetJumpHeight(), 160.0f * 0.0625f + 5.0f);
  // The centre is the bottom middle of the 170-pixel frame: x runs from 100 - 85 = 15 to 185, y
  // from 200 - 170 = 30 to 200. The hover phase is still set, but the lift of 15 is not part of
  // the bounds.
  enemy.centre_ = {0.5f, 1.0f};
  BoundsRect r;
  enemy.GetBounds(r, {100.0f, 200.0f});
  EXPECT_FLOAT_EQ(r.x0, 15.0f);
  EXPECT_FLOAT_EQ(r.y0, 30.0f);
  EXPECT_FLOAT_EQ(r.x1, 185.0f);
  EXPECT_FLOAT_EQ(r.y1, 200.0f);
  // Never spawned, so it has no animation to take a size from. The left edge is 7 - 50 = -43, the
  // bottom is the given y, and the animation counts as stopped.
  CActor bare;
  bare.GetBounds(r, {7.0f, 9.0f});
  EXPECT_EQ(r.x0, -43.0f) << "a cell-sized frame before the actor is set up";
  EXPECT_EQ(r.y1, 9.0f);
  EXPECT_TRUE(bare.IsStopAnim());
}

}  // namespace
