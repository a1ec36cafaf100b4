// The flower bed, the flowering and the shrine, on the death tests' floor
// (the player at (1, 1) sees the room (0,0)-(5,5); columns from 7 on are out
// of sight). A reaction seen and the same reaction unseen end in the same
// floor and actor state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/actiontype.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/state/gamerandom.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformflower.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/landformshrine.h"
#include "support/landform_kinds.h"

namespace orrin::test {
namespace {

// Adds ways to look into the action queue without running it, so a test can tell what a reaction
// has queued before it plays.
class FlowerShrineTest : public LandformKindTest {
 protected:
  static int QueuedCutIns() {
    const CActionManager* actions = CActionManager::GetInstance();
    int n = 0;
    for (size_t i = 0; i < actions->GetQueueSize(); ++i) {
      n += actions->GetQueued(i)->GetType() == eActionType::CutIn ? 1 : 0;
    }
    return n;
  }
  static int QueuedActions() { return static_cast<int>(CActionManager::GetInstance()->GetQueueSize()); }
  CActor& PlaceBramolt(int x, int y) {
    return Place(eActorCategory::Enemy, x, y, ActorTypeOf(eActorType::Bramolt));
  }
};

// ---- the flower bed ----

TEST_F(FlowerShrineTest, OnlyThePlayerTramplesAFlowerBed) {
  CLandform* bed = Make(eLandformType::FlowerBed, kSeenLandformCell);
  EXPECT_EQ(bed->GetLayer(1).width, 110);
  for (eActorCategory category : {eActorCategory::Friend, eActorCategory::Enemy}) {
    CActor& walker = Place(category, kSeenLandformCell.x, kSeenLandformCell.y);
    // The walker already stands on the bed's cell; Enter then delivers the landform's reaction to
    // that actor.
    Enter(bed, &walker);
    EXPECT_TRUE(Standing(bed)) << static_cast<int>(category);
    map.DestroyGameObj(&walker);
  }
  // Emptied by hand so that no entry for the destroyed friend can linger in the list.
  map.GetFriends().clear();
  map.SetGameObjCell(kSeenLandformCell.x, kSeenLandformCell.y, player);
  Enter(bed, player);
  EXPECT_FALSE(Standing(bed));
}

// Three enemies that must not react are placed first: a fallen Bramolt, one out of sight and one
// of another type. They stay on the floor for the second half, where two living Bramolts in sight
// still give a single cut-in.
TEST_F(FlowerShrineTest, TramplingShowsTheCutInOnlyForALivingBramoltInSight) {
  PlaceBramolt(4, 4).hp_ = 0;              // fallen: no reaction
  PlaceBramolt(kUnseenLandformCell.x, 1);  // out of sight: no cut-in
  Place(eActorCategory::Enemy, 2, 4);      // another enemy
  CLandform* bed = Make(eLandformType::FlowerBed, kSeenLandformCell);
  KindOf<CFlowerBedImpl>(bed)->Vanish(player);
  EXPECT_FALSE(Standing(bed));
  EXPECT_EQ(QueuedCutIns(), 0);
  // The cut-in plays once a floor, however many keepers see it.
  PlaceBramolt(4, 1);
  PlaceBramolt(1, 4);
  // The first bed is gone, so the second trampling needs a new one on the same cell.
  bed = Make(eLandformType::FlowerBed, kSeenLandformCell);
  KindOf<CFlowerBedImpl>(bed)->Vanish(player);
  EXPECT_FALSE(Standing(bed));
  EXPECT_EQ(QueuedCutIns(), 1);
  // The cut-in was counted but never run; it is dropped here so that it does not stay in the
  // shared queue.
  CActionManager::GetInstance()->Clear();
}

// RemoveLandform names no actor as the cause, so even a living Bramolt beside the bed has nobody
// to react against, and the queue must stay empty.
TEST_F(FlowerShrineTest, RemovingAFlowerBedQueuesNothingAgainstAMissingTrampler) {
  CLandform* bed = Make(eLandformType::FlowerBed, kUnseenLandformCell);
  PlaceBramolt(kUnseenLandformCell.x + 1, kUnseenLandformCell.y);
  map.RemoveLandform(bed);
  EXPECT_FALSE(Standing(bed));
  EXPECT_EQ(QueuedActions(), 0);
  CLandform* none = Make(eLandformType::FlowerBed, kSeenLandformCell);
  map.RemoveLandform(none);
  EXPECT_FALSE(Standing(none)) << "with no Bramolt it simply goes";
}

// ---- the flowering ----

TEST_F(FlowerShrineTest, AFloweringOpensAtItsFirstTurnEndAndGivesFlowerToTheFirstToEnterSeenOrNot) {
  // Each category enters once on a seen and once on an unseen cell, and the two results are
  // collected to be compared together at the end.
  for (eActorCategory category : {eActorCategory::Player, eActorCategory::Friend, eActorCategory::Enemy}) {
    std::vector<bool> flowered;
    for (LandformCell at : {kSeenLandformCell, kUnseenLandformCell}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(category)) + " at column " + std::to_string(at.x));
      CLandform* flowering = Make(eLandformType::Flowering, at);
      CActor& walker = category == eActorCategory::Player ? *player : Place(category, at.x - 1, at.y);
      EXPECT_FALSE(flowering->GetImpl()->IsPassable()) << "not before its first turn end";
      // Asks the map as well as the landform, since a closed flowering has to block the walker's
      // step and not just report itself impassable.
      EXPECT_FALSE(map.CanEnter(map.GetCellAt(at), &walker, false));
      TurnEnd(flowering);
      EXPECT_TRUE(flowering->GetImpl()->IsPassable());
      map.SetGameObjCell(at.x, at.y, &walker);
      Enter(flowering, &walker);
      EXPECT_FALSE(Standing(flowering));
      flowered.push_back(walker.HasCondition(eConditionType::Flower));
      // The player is the same actor at both cells; a Flower condition left from the first would
      // make the second result true by itself.
      walker.conditions_.Remove(static_cast<int>(eConditionType::Flower));
      if (category != eActorCategory::Player) map.DestroyGameObj(&walker);
      map.GetFriends().clear();
      map.SetGameObjCell(1, 1, player);
    }
    EXPECT_EQ(flowered, (std::vector<bool>{true, true})) << static_cast<int>(category);
  }
}

// ---- the shrine ----

TEST_F(FlowerShrineTest, AShrineWithNobodyFallenStaysAndTakesNoItem) {
  // The shrine acts only when the player enters and a partner has fallen. The steps add one part
  // at a time: no partner, then a living one, then a fallen one with the wrong walkers.
  CLandform* shrine = Make(eLandformType::Shrine, kSeenLandformCell);
  EXPECT_FALSE(shrine->GetImpl()->AcceptsItem());
  EXPECT_TRUE(shrine->GetImpl()->TriggersAt(kSeenLandformCell.x, kSeenLandformCell.y)) << "a floater reaches it";
  Enter(shrine, player);
  EXPECT_TRUE(Standing(shrine)) << "no partner at all";
  CActor& partner = Place(eActorCategory::Friend, 4, 4);
  Enter(shrine, player);
  EXPECT_TRUE(Standing(shrine)) << "every partner alive";
  partner.hp_ = 0;
  CActor& enemy = Place(eActorCategory::Enemy, 2, 4);
  // A partner is now down, but neither that partner nor an enemy can set the shrine off.
  for (CActor* walker : {&partner, &enemy}) {
    Enter(shrine, walker);
    EXPECT_TRUE(Standing(shrine));
  }
  EXPECT_EQ(partner.hp_, 0);
}

// Repeats the revival with ten seeds and counts which partner returns. Both counts must end above
// zero, so a shrine that kept choosing the same partner would fail.
TEST_F(FlowerShrineTest, AShrineRevivesOneOfTwoFallenPartnersAtRandomAndGoes) {
  std::vector<int> revived(2, 0);
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    GameRandom::Instance().setSeed(seed);
    CActor& first = Place(eActorCategory::Friend, 4, 4);
    CActor& second = Place(eActorCategory::Friend, 4, 1);
    first.hp_ = 0;
    second.hp_ = 0;
    // Marks a cell as already reserved this turn, so the check after AffectObject has something to
    // see cleared.
    map.GetCell(2, 2)->workFlags_ |= WorkReserved;
    CLandform* shrine = Make(eLandformType::Shrine, kSeenLandformCell);
    map.SetGameObjCell(kSeenLandformCell.x, kSeenLandformCell.y, player);
    CCommandController steps;
    ASSERT_TRUE(shrine->GetImpl()->AffectObject(steps, player));
    // Read before the steps are played: the reservation is lifted by AffectObject itself, not by
    // the commands it hands back.
    EXPECT_EQ(map.GetCell(2, 2)->workFlags_ & WorkReserved, 0) << "this turn's reservations are lifted";
    // The steps run first and the queued actions after them; only then are the shrine and the
    // partners looked at.
    PlaySteps(steps);
    ASSERT_TRUE(RunActions());
    EXPECT_FALSE(Standing(shrine));
    // The two must differ, so reviving both fails just as reviving neither does.
    EXPECT_NE(first.IsAlive(), second.IsAlive()) << "exactly one comes back";
    ++revived[first.IsAlive() ? 0 : 1];
    map.DestroyGameObj(&first);
    map.DestroyGameObj(&second);
    // The next seed places two new partners, and with the old entries left in the list more than
    // two could be up for choice.
    map.GetFriends().clear();
    map.SetGameObjCell(1, 1, player);
  }
  EXPECT_GT(revived[0], 0);
  EXPECT_GT(revived[1], 0);
}

}  // namespace
}  // namespace orrin::test
