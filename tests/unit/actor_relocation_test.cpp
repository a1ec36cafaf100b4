// What moves and placements share: HP set within its bounds (now and
// deferred), unit vectors, an actor put on a chosen cell as after a step,
// and the behaviour's placement hook when the party is placed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/command/deferredcall.h"
#include "game/action/relocation.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floatvec.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/trapimpl.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

TEST(SetHpTest, HoldsHpBetweenZeroAndItsMaximum) {
  struct Case {
    int32_t maxHp, set, hp;
  };
  const std::vector<Case> cases = {
      {60, 30, 30}, {60, -5, 0}, {60, 0, 0}, {60, 61, 60}, {60, 60, 60}, {0, 10, 0},
      {60, std::numeric_limits<int32_t>::min(), 0}, {60, std::numeric_limits<int32_t>::max(), 60},
  };
  for (const Case& c : cases) {
    CActor actor;
    actor.maxHp_ = c.maxHp;
    actor.hp_ = 1;
    actor.SetHp(c.set);
    EXPECT_EQ(actor.hp_, c.hp) << "max " << c.maxHp << " set " << c.set;
  }
  CActor actor;
  actor.maxHp_ = 60;
  actor.hp_ = 10;
  std::unique_ptr<Delegator> later = MakeDelegator(&actor, &CActor::SetHp, 75);
  EXPECT_EQ(actor.hp_, 10) << "not before it runs";
  later->Run();
  EXPECT_EQ(actor.hp_, 60);
}

TEST(NormalizeVec2Test, MakesAUnitVectorAndLeavesTinyOnesAlone) {
  struct Case {
    FloatPoint in;
    float length;
    FloatPoint out;
  };
  const std::vector<Case> cases = {
      {{3.0f, 4.0f}, 5.0f, {0.6f, 0.8f}},
      {{-10.0f, 0.0f}, 10.0f, {-1.0f, 0.0f}},
      {{0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
      {{0.000001f, -0.000002f}, 0.0f, {0.000001f, -0.000002f}},
  };
  for (const Case& c : cases) {
    FloatPoint v = c.in;
    EXPECT_FLOAT_EQ(NormalizeVec2(v), c.length) << c.in.x << "," << c.in.y;
    EXPECT_FLOAT_EQ(v.x, c.out.x);
    EXPECT_FLOAT_EQ(v.y, c.out.y);
  }
}

class RelocationTest : public CharFloorTest {};

TEST_F(RelocationTest, ARelocatedActorStandsAsAfterAStep) {
  turns_->ResetForFloor(&map_);  // the turn's trap check reads the floor it runs on
  lay(eTrapType::LandMine, 5, 4);
  RelocateActor(player_, {5, 4});
  EXPECT_EQ(map_.GetCell(5, 4)->GetObj(eGameObjType::Actor), player_);
  EXPECT_EQ(map_.GetCell(2, 2)->GetObj(eGameObjType::Actor), nullptr);
  EXPECT_EQ(player_->room_, map_.GetRoomIndex(5, 4));
  EXPECT_NE(map_.GetCell(5, 4)->explored_, 0) << "the party marks where it stands";
  TurnPhaseRunner& runner = turns_->GetRunner();
  EXPECT_TRUE(runner.IsInMovedQueue(player_));
  ASSERT_FALSE(runner.GetTrapQueue().empty()) << "the trap under it springs as after a step";
  EXPECT_EQ(runner.GetTrapQueue().back(), player_);

  // An enemy marks nothing; no floor, nothing happens.
  CActor& foe = cast(0, eActorCategory::Enemy, 1, 10, 3);
  map_.GetCell(11, 3)->explored_ = 0;
  RelocateActor(&foe, {11, 3});
  EXPECT_EQ(map_.GetCell(11, 3)->explored_, 0);
  EXPECT_TRUE(runner.IsInMovedQueue(&foe));
  RelocateActor(nullptr, {3, 3});
}

// A behaviour that counts its placements.
class CountedPlacements final : public IActorImpl {
 public:
  CountedPlacements(CActor* actor, int& count) : IActorImpl(actor), count_(count) {}
  void Setup() override {}
  void OnDetach() override { ++count_; }

 private:
  int& count_;
};

TEST_F(RelocationTest, PlacingThePartyTellsTheBehaviour) {
  int placed = 0;
  player_->SetBehaviour(std::make_unique<CountedPlacements>(player_, placed));
  EXPECT_TRUE(map_.PlacePlayerParty({4, 3}, 2)) << "the player existed";
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(map_.GetCell(4, 3)->GetObj(eGameObjType::Actor), player_);
}

}  // namespace
}  // namespace orrin::test
