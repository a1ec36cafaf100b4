// The growing landforms, bamboo and mushrooms, on the death tests' floor (the
// player at (1, 1) sees the room (0,0)-(5,5); columns from 7 on are out of
// sight). A harvest seen and the same harvest unseen end in the same floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformgrowth.h"
#include "game/dungeon/landformkinds.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/sound/soundmanager.h"
#include "support/item_database_chunks.h"
#include "support/landform_kinds.h"

namespace orrin::test {
namespace {

// Shares one way of striking, one way of reading the find and one sound count, so that harvesting
// and plain breaking can be told apart by the same three checks.
class GrowthTest : public LandformFloorTest {
 protected:
  void SetUp() override {
    LifeActionTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(SetUpLandformFloor(EmptyItemDescChunks(), 7));
  }
  void TearDown() override {
    // The last test swaps in a maker that makes nothing. Resetting it here works even when that
    // test stops early, and does no harm to the tests that never set one.
    CDungeonItemManager::GetInstance()->SetItemMaker(nullptr);
    LandformFloorTest::TearDown();
  }

  // A strike as the attacks deliver it: the player's harvest first, else a hit.
  void Strike(CLandform* landform, CActor& attacker) {
    // TakePlayerStrike returns true when it has harvested, and the strike is then used up.
    // Otherwise a breakable landform takes an ordinary hit.
    if (!landform->TakePlayerStrike(&attacker) && landform->GetImpl()->IsBreakable()) landform->TakeHit(&attacker);
    // The removal and the find come from queued actions, so callers may check the floor as soon as
    // Strike returns.
    ASSERT_TRUE(RunActions());
  }
  // The (category, type) of the item lying on the cell; (-1, -1) for none.
  std::pair<int, int> ItemAt(LandformCell at) const {
    // Without an item on the cell the object is null, and the pair becomes (-1, -1), which no real
    // item type matches.
    const auto* object = static_cast<CItem*>(map.GetCellAt(at)->GetObj(eGameObjType::Item));
    const IItemImpl* item = object ? object->GetImpl() : nullptr;
    return item ? std::pair<int, int>{item->category_, item->type_} : std::pair<int, int>{-1, -1};
  }
  // A running total, so each test notes it beforehand and compares against that.
  int Harvests() const { return PlayCount(CSoundManager::SoundEffect, kLandformHarvestSound); }
};

int Other() { return static_cast<int>(eItemCategory::Other); }

// Takes each plant through its three stages with an enemy standing on it. The stander may stay
// through the passable stages and is moved off only when the last one closes the cell.
TEST_F(GrowthTest, EveryStageLastsTwoHundredFiftyTurnEndsAndOnlyTheBlockingOneWarpsTheStander) {
  struct Case {
    eLandformType first, second, last;
  };
  const Case cases[] = {
      {eLandformType::BambooShootChild, eLandformType::BambooShoot, eLandformType::Bamboo},
      {eLandformType::SmallMushroom, eLandformType::Mushroom, eLandformType::BigMushroom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.first));
    CLandform* landform = Make(c.first, kSeenLandformCell);
    CActor& stander = Place(eActorCategory::Enemy, kSeenLandformCell.x, kSeenLandformCell.y);
    // Starting at 1 gives 249 turn ends, one short of the stage's 250; the single TurnEnd after
    // the check is the one that makes it grow.
    for (int turn = 1; turn < kLandformStageTurns; ++turn) TurnEnd(landform);
    EXPECT_TRUE(landform->IsType(c.first)) << "still the first stage at turn end 249";
    TurnEnd(landform);
    EXPECT_TRUE(landform->IsType(c.second));
    EXPECT_TRUE(landform->GetImpl()->IsPassable());
    EXPECT_EQ(stander.GetPoints(), kSeenLandformCell) << "nobody moved off a passable stage";
    // Another 249 without a change shows that the count began again from zero; one carried over
    // would have grown the plant early.
    for (int turn = 1; turn < kLandformStageTurns; ++turn) TurnEnd(landform);
    EXPECT_TRUE(landform->IsType(c.second)) << "the counter restarted at the new stage";
    TurnEnd(landform);
    EXPECT_TRUE(landform->IsType(c.last));
    EXPECT_FALSE(landform->GetImpl()->IsPassable());
    EXPECT_FALSE(landform->GetImpl()->IsShotPassable());
    EXPECT_NE(stander.GetPoints(), kSeenLandformCell) << "warped off the blocking stage";
    EXPECT_TRUE(map.GetCellAt(stander.GetPoints()) != nullptr);
    // Five turn ends more than a full stage, 255 in all, so a further change would have shown by
    // now.
    for (int turn = 0; turn < kLandformStageTurns + 5; ++turn) TurnEnd(landform);
    EXPECT_TRUE(landform->IsType(c.last)) << "the last stage grows no further";
    EXPECT_TRUE(Standing(landform));
    DestroyLandform(landform);
    map.DestroyGameObj(&stander);
  }
}

// The two blocking stages take 2 hits and cannot be picked as a target by the player, yet they
// remain breakable; the four passable ones take 1 hit and can be attacked.
TEST_F(GrowthTest, EachStageTakesItsSizeHitsAndPassability) {
  struct Case {
    eLandformType type;
    int16_t width, height, offsetX, offsetY;
    int hits;
    bool passable, attackable;
  };
  const Case cases[] = {
      {eLandformType::BambooShootChild, 110, 110, 50, 40, 1, true, true},
      {eLandformType::BambooShoot, 110, 110, 50, 40, 1, true, true},
      {eLandformType::Bamboo, 110, 220, 50, -30, 2, false, false},
      {eLandformType::SmallMushroom, 70, 70, 50, 45, 1, true, true},
      {eLandformType::Mushroom, 100, 100, 50, 30, 1, true, true},
      {eLandformType::BigMushroom, 140, 140, 50, 10, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CLandform* landform = Make(c.type, kSeenLandformCell);
    const ILandformImpl* kind = landform->GetImpl();
    const LandformLayer& layer = landform->GetLayer(0);
    EXPECT_EQ(layer.width, c.width);
    EXPECT_EQ(layer.height, c.height);
    EXPECT_EQ(layer.offsetX, c.offsetX);
    EXPECT_EQ(layer.offsetY, c.offsetY);
    const auto* bamboo = KindOf<CBambooImpl>(landform);
    const auto* mushroom = KindOf<CMushroomImpl>(landform);
    // KindOf gives null for the other kind, so one of the two pointers must be set before the hit
    // count is read through it.
    ASSERT_TRUE(bamboo || mushroom);
    EXPECT_EQ(bamboo ? bamboo->GetHits() : mushroom->GetHits(), c.hits);
    EXPECT_EQ(kind->IsPassable(), c.passable);
    // Shots follow the same column as walking: a stage that lets actors through lets shots through
    // as well.
    EXPECT_EQ(kind->IsShotPassable(), c.passable);
    EXPECT_EQ(kind->CanBeAttacked(player), c.attackable);
    EXPECT_TRUE(kind->IsBreakable());
    EXPECT_FALSE(kind->IsThrowPassable()) << "every stage stops thrown items";
    EXPECT_FALSE(kind->IsBarragePassable());
    EXPECT_FALSE(kind->AcceptsItem()) << "no item lies there before the harvest";
    DestroyLandform(landform);
  }
}

TEST_F(GrowthTest, ThePlayersStrikeHarvestsSeenOrNot) {
  const LandformTypes& t = GetLandformTypes();
  // The ids are looked up at run time. They must not be negative, since -1 is what ItemAt gives
  // for an empty cell.
  for (int type : {t.smallTakenoko, t.takenoko, t.smallKinoko, t.kinoko}) EXPECT_GE(type, 0);
  struct Case {
    eLandformType type;
    int item;
  };
  const Case cases[] = {
      {eLandformType::BambooShootChild, t.smallTakenoko},
      {eLandformType::BambooShoot, t.takenoko},
      {eLandformType::SmallMushroom, t.smallKinoko},
      {eLandformType::Mushroom, t.kinoko},
  };
  for (const Case& c : cases) {
    for (LandformCell at : {kSeenLandformCell, kUnseenLandformCell}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at column " + std::to_string(at.x));
      const int sounded = Harvests();
      CLandform* landform = Make(c.type, at);
      Strike(landform, *player);
      EXPECT_FALSE(Standing(landform));
      // Unlike a sound tied to sight, this one plays for the unseen harvest too, exactly once in
      // both places.
      EXPECT_EQ(Harvests(), sounded + 1);
      EXPECT_EQ(ItemAt(at), std::make_pair(Other(), c.item)) << "the find lands on the landform's own cell";
      // Clears the cell, so that the next harvest there cannot be mistaken for this find.
      map.DestroyGameObj(map.GetCellAt(at)->GetObj(eGameObjType::Item));
    }
  }
}

// With an enemy or a partner striking, TakePlayerStrike declines and the strike falls through to a
// plain hit. One hit fells these stages, without sound or find.
TEST_F(GrowthTest, OtherStrikesCutShootsAndSmallMushroomsForNothing) {
  for (eLandformType type : {eLandformType::BambooShootChild, eLandformType::BambooShoot,
                             eLandformType::SmallMushroom, eLandformType::Mushroom}) {
    for (eActorCategory striker : {eActorCategory::Enemy, eActorCategory::Friend}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(type)) + " struck by " + std::to_string(static_cast<int>(striker)));
      const int sounded = Harvests();
      CLandform* landform = Make(type, kSeenLandformCell);
      CActor& attacker = Place(striker, 2, 2);
      Strike(landform, attacker);
      EXPECT_FALSE(Standing(landform)) << "one hit";
      EXPECT_EQ(Harvests(), sounded);
      EXPECT_EQ(ItemAt(kSeenLandformCell).first, -1);
      map.DestroyGameObj(&attacker);
      if (striker == eActorCategory::Friend) map.GetFriends().clear();
    }
  }
}

TEST_F(GrowthTest, TheBlockingStagesFallToTwoStrikesOnlyTheBigMushroomLeavingAFind) {
  struct Case {
    eLandformType type;
    int item;
  };
  // The -1 stands for no item and matches the type ItemAt gives for an empty cell, so bamboo and
  // big mushroom share one check.
  const Case cases[] = {{eLandformType::Bamboo, -1}, {eLandformType::BigMushroom, GetLandformTypes().kinoko}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const int sounded = Harvests();
    CLandform* landform = Make(c.type, kSeenLandformCell);
    // Asked directly to show it refuses. It must not cost a hit either, because two full strikes
    // are still needed below.
    EXPECT_FALSE(landform->TakePlayerStrike(player)) << "never harvested";
    Strike(landform, *player);
    EXPECT_TRUE(Standing(landform));
    EXPECT_EQ(ItemAt(kSeenLandformCell).first, -1);
    Strike(landform, *player);
    EXPECT_FALSE(Standing(landform));
    EXPECT_EQ(ItemAt(kSeenLandformCell).second, c.item);
    // The big mushroom's find comes from breaking, not harvesting, so the harvest sound stays
    // silent.
    EXPECT_EQ(Harvests(), sounded);
    if (IGameObj* item = map.GetCellAt(kSeenLandformCell)->GetObj(eGameObjType::Item)) map.DestroyGameObj(item);
  }
}

TEST_F(GrowthTest, AHarvestWhoseItemCannotBeMadeStillRemovesTheLandformWithItsSound) {
  // From here on no item can be made. The landform must still go and its sound still play, with
  // the cell left empty, so the harvest cannot hinge on the item.
  CDungeonItemManager::GetInstance()->SetItemMaker([](int, int) { return std::unique_ptr<IItemImpl>(); });
  for (eLandformType type : {eLandformType::BambooShoot, eLandformType::Mushroom}) {
    SCOPED_TRACE(static_cast<int>(type));
    const int sounded = Harvests();
    CLandform* landform = Make(type, kSeenLandformCell);
    Strike(landform, *player);
    EXPECT_FALSE(Standing(landform));
    EXPECT_EQ(Harvests(), sounded + 1);
    EXPECT_EQ(ItemAt(kSeenLandformCell).first, -1);
  }
}

}  // namespace
}  // namespace orrin::test
