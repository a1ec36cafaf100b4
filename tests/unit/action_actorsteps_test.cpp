// The command steps that play an actor's motions, over a fixed frame time:
// attack, damage and standing animations (blocking or not, a dead actor, no
// actor), the turn to a direction, the lunge, the possession dash and the lit
// area that follows the player through a dark floor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/visualdimness.h"
#include "game/resource/texturecontainer.h"
#include "support/actor_fixture.h"
#include "support/command_steps.h"
#include "support/dungeon_floor.h"
#include "support/frame_step.h"

namespace {

using orrin::test::ActorTest;
using orrin::test::UpdatesToFinish;
using orrin::test::kFrame;

// Gives each test a living player facing 2 (east) at pixel 500,300. The facing is added to an
// animation's base index, hence the "+ 2" in the expected animations.
class ActorStepsTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    spawn(actor, eActorCategory::Player, 45, 0, 1);
    // Set after spawn, so the tests start from these values whatever spawn gave the actor.
    actor.facing_ = 2;
    actor.pixelPos_ = {500.0f, 300.0f};
  }
  CActor actor;
};

TEST_F(ActorStepsTest, AnimationStepsPlayByTheFacingAtTheirDelay) {
  CCmdAttackAnim attack(&actor, AnimIndex::Attack, false, 0.05f);
  EXPECT_EQ(UpdatesToFinish(attack, kFrame), 3) << "the Update that reaches the delay";
  EXPECT_EQ(actor.curAnim_, AnimIndex::Attack + 2);

  // The base is lowered by two so that adding facing 2 lands exactly on SkillAttack.
  CCmdAttackAnim blocking(&actor, AnimIndex::SkillAttack - 2, true, 0.0f);
  EXPECT_TRUE(blocking.IsBlocking());
  // SkillAttack1 of the facing east: 8 frames at 20 fps, 0.4 s.
  actor.animPaused_ = 0;
  blocking.OnStart();
  EXPECT_FALSE(blocking.Update(kFrame));
  EXPECT_EQ(actor.curAnim_, AnimIndex::SkillAttack);
  int updates = 1;
  // The step only watches the animation, so the test must advance the actor itself. At 60 updates
  // a second 0.4 s takes 24, and one more sees that it stopped. The limit of 100 ends the loop if
  // the step never finishes.
  while (!blocking.Update(kFrame) && updates < 100) {
    actor.Update(kFrame);
    ++updates;
  }
  EXPECT_NEAR(updates, 25, 1) << "finishes once the animation stopped";

  CCmdDamageAnim damage(&actor, false, 0.0f);
  EXPECT_EQ(UpdatesToFinish(damage, kFrame), 1);
  EXPECT_EQ(actor.curAnim_, AnimIndex::Damage + 2);

  CCmdIdleAnim idle(&actor, 0.0f, true);
  EXPECT_EQ(UpdatesToFinish(idle, kFrame), 1);
  EXPECT_EQ(actor.curAnim_, AnimIndex::Idle + 2);
}

// Both steps run on the same actor with no hit points, so the flag alone accounts for the
// different results.
TEST_F(ActorStepsTest, AnIdleStepOnlyIfAliveLeavesADeadActorAlone) {
  actor.SetAnim(AnimIndex::Damage + 2);
  actor.hp_ = 0;
  CCmdIdleAnim onlyIfAlive(&actor, 0.0f, true);
  EXPECT_EQ(UpdatesToFinish(onlyIfAlive, kFrame), 1);
  EXPECT_EQ(actor.curAnim_, AnimIndex::Damage + 2);
  CCmdIdleAnim always(&actor, 0.0f, false);
  EXPECT_EQ(UpdatesToFinish(always, kFrame), 1);
  EXPECT_EQ(actor.curAnim_, AnimIndex::Idle + 2);
}

// The steps carry delays of a second, so finishing in one update shows that without an actor the
// delay is not waited out either.
TEST_F(ActorStepsTest, StepsWithoutAnActorFinishAtOnce) {
  std::vector<std::unique_ptr<ICommand>> steps;
  steps.push_back(std::make_unique<CCmdAttackAnim>(nullptr, 8, true, 1.0f));
  steps.push_back(std::make_unique<CCmdDamageAnim>(nullptr, true, 1.0f));
  steps.push_back(std::make_unique<CCmdIdleAnim>(nullptr, 1.0f, false));
  steps.push_back(std::make_unique<CCmdSetDirection>(nullptr, 3, 1.0f));
  steps.push_back(std::make_unique<CCmdRushMove>(nullptr, 1.0f));
  steps.push_back(std::make_unique<CCmdPossessionMove>(nullptr, 1.0f));
  steps.push_back(std::make_unique<CCmdDimnessUpdate>(nullptr, Orrin::Primitive::QzPoint{0, 0},
                                                      Orrin::Primitive::QzPoint{1, 1}, 1.0f, 2.0f, true));
  for (auto& step : steps) EXPECT_EQ(UpdatesToFinish(*step, kFrame), 1) << static_cast<int>(step->GetType());
}

// 0x105 is 261; dropping the high byte leaves direction 5.
TEST_F(ActorStepsTest, SetDirectionTakesTheLowByte) {
  CCmdSetDirection turn(&actor, 0x105, 0.0f);
  EXPECT_EQ(turn.GetType(), eCommandType::SetDirection);
  EXPECT_EQ(UpdatesToFinish(turn, kFrame), 1);
  EXPECT_EQ(actor.facing_, 5);
}

TEST_F(ActorStepsTest, ALungeGoesOutAndStandsAtItsStartAfterAThirdOfASecond) {
  struct Case {
    int facing;
    float peakX;  // at 5/30 s: sample 5
    float peakY;
  };
  // Straight lunges peak 30 pixels out, while the diagonal one peaks 45 pixels out on both axes.
  // Facing 0 is up, towards smaller y.
  for (const Case c : {Case{2, 530.0f, 300.0f}, Case{3, 545.0f, 345.0f}, Case{0, 500.0f, 270.0f}}) {
    actor.facing_ = c.facing;
    actor.pixelPos_ = {500.0f, 300.0f};
    CCmdRushMove rush(&actor, 0.0f);
    rush.OnStart();
    EXPECT_FALSE(rush.Update(5.0f / 30.0f));
    EXPECT_NEAR(actor.pixelPos_.x, c.peakX, 1e-3f) << c.facing;
    EXPECT_NEAR(actor.pixelPos_.y, c.peakY, 1e-3f) << c.facing;
    int n = 0;
    while (!rush.Update(kFrame) && n < 100) ++n;
    // Compared exactly, not nearly: a lunge that left a small remainder would let the actor drift
    // over many attacks.
    EXPECT_EQ(actor.pixelPos_.x, 500.0f) << c.facing;
    EXPECT_EQ(actor.pixelPos_.y, 300.0f) << c.facing;
  }
  actor.facing_ = 2;
  CCmdRushMove delayed(&actor, 0.25f);
  // 0.25 s is 15 updates and 1/3 s is 20, together 35.
  EXPECT_EQ(UpdatesToFinish(delayed, kFrame), 35) << "the delay, then 1/3 s";
}

TEST_F(ActorStepsTest, APossessionDashEndsA110PixelsAlongEachAxisOfTheFacing) {
  struct Case {
    int facing;
    float dx, dy;
  };
  // Diagonal dashes cover the full 110 pixels on both axes, so they are longer than straight ones.
  for (const Case c : {Case{2, 110, 0}, Case{6, -110, 0}, Case{4, 0, 110}, Case{1, 110, -110}, Case{5, -110, 110}}) {
    actor.facing_ = c.facing;
    actor.pixelPos_ = {500.0f, 300.0f};
    CCmdPossessionMove dash(&actor, 0.0f);
    actor.pixelPos_ = {0.0f, 0.0f};  // the start was taken when the step was made
    // Nine steps at 20 a second last 0.45 s, or 27 updates at 60 a second; one either way allows
    // for rounding.
    EXPECT_NEAR(UpdatesToFinish(dash, kFrame), 27, 1) << "nine steps at 20 a second: " << c.facing;
    EXPECT_FLOAT_EQ(actor.pixelPos_.x, 500.0f + c.dx) << c.facing;
    EXPECT_FLOAT_EQ(actor.pixelPos_.y, 300.0f + c.dy) << c.facing;
  }
  actor.facing_ = 2;
  actor.pixelPos_ = {500.0f, 300.0f};
  CCmdPossessionMove halfway(&actor, 0.0f);
  halfway.Update(0.1f);  // two steps in: the third sample
  // The dash is not even: at a steady pace two of nine steps would cover about 24 of the 110
  // pixels, not 20.
  EXPECT_NEAR(actor.pixelPos_.x, 520.0f, 0.01f);
}

// Adds a dark floor of 16 by 10 cells with a room over columns 2 to 6 and rows 3 to 5. The actor
// is the map's viewer, whose moves shift the light; other is a friend whose moves should not.
class DimnessStepTest : public ActorStepsTest {
 protected:
  void SetUp() override {
    ActorStepsTest::SetUp();
    BuildFloor(map, std::vector<std::string>(10, std::string(16, '.')));
    AddTestRoom(map, 2, 3, 6, 5);
    auto owned = std::make_unique<VisualDimness>(&container);
    // The plain pointer is taken before the move, because the map owns the object afterwards and
    // the tests still need to read it.
    dimness = owned.get();
    dimness->Init(&map);
    map.SetVisualDimness(std::move(owned));
    map.SetDark(true);
    map.SetViewer(&actor);
    actor.floorMap_ = &map;
    other.floorMap_ = &map;
    spawn(other, eActorCategory::Friend, 46, 0, 1);
    // A centre of -1 is a marker no lit cell can have, so a test that still reads it knows the
    // light was not moved.
    dimness->SetLitArea({-1.0f, -1.0f}, {0.0f, 0.0f});
  }

  // Declared before map and so destroyed after it, because the VisualDimness that map owns was
  // given this container's address.
  CTextureContainer container;
  CDungeonMap map;
  VisualDimness* dimness = nullptr;
  CActor other;
};

TEST_F(DimnessStepTest, ThePlayerLightsTheRoomItEntersAndThePointItLeavesTo) {
  actor.SetPoints({0, 4});
  actor.pixelPos_ = {500.0f, 300.0f};
  CCmdDimnessUpdate in(&actor, {0, 4}, {4, 4}, 0.0f, 0.5f, true);
  // Update runs before the cell is tested, so the body sees only corridor cells 0 and 1, and the
  // loop stops in the update that reaches column 2.
  for (int n = 0; n < 20 && !in.Update(0.1f) && actor.GetPoints().x < 2; ++n) {
    EXPECT_EQ(dimness->GetCentre().x, -1.0f) << "still in the corridor at cell " << actor.GetPoints().x;
  }
  EXPECT_EQ(actor.GetPoints().x, 2) << "into the room's first column";
  // Cells are 100 pixels wide, and the room's middle cell is 4,4, so its centre is 4 * 100 + 50 =
  // 450 on both axes. The actor is still at column 2, so the light is the room's, not its own.
  EXPECT_FLOAT_EQ(dimness->GetCentre().x, 450.0f) << "the room is lit at once";
  EXPECT_FLOAT_EQ(dimness->GetCentre().y, 450.0f);
  while (!in.Update(0.1f)) {
  }
  EXPECT_EQ(actor.GetPoints().x, 4);
  EXPECT_EQ(actor.GetPrevPoints().x, 3);
  EXPECT_EQ(actor.pixelPos_.x, 500.0f) << "the pixel position stays";

  // Cell 8,4 lies outside the room, so the light centres on that cell: 8 * 100 + 50 = 850. With no
  // duration the whole move happens in one update.
  CCmdDimnessUpdate out(&actor, {4, 4}, {8, 4}, 0.0f, 0.0f, true);
  EXPECT_EQ(UpdatesToFinish(out, kFrame), 1);
  EXPECT_FLOAT_EQ(dimness->GetCentre().x, 850.0f) << "the point it left to";
}

// The friend takes the same path into the room as the player did, yet the light keeps its marker.
TEST_F(DimnessStepTest, AnotherActorOnlyMovesItsCell) {
  other.SetPoints({0, 4});
  CCmdDimnessUpdate in(&other, {0, 4}, {4, 4}, 0.0f, 0.2f, true);
  EXPECT_EQ(UpdatesToFinish(in, 0.1f), 2);
  EXPECT_EQ(other.GetPoints().x, 4);
  EXPECT_EQ(dimness->GetCentre().x, -1.0f);
  // The target 9,9 differs from the present cell, so a step that ignored the false flag would show
  // in x.
  CCmdDimnessUpdate still(&other, {4, 4}, {9, 9}, 0.0f, 0.0f, false);
  EXPECT_EQ(UpdatesToFinish(still, 0.1f), 1);
  EXPECT_EQ(other.GetPoints().x, 4) << "without move-actor the cell stays";
}

}  // namespace
