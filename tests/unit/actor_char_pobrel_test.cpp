// Pobrel: its set-up (terrain, walk rate, the one QuickAttack), the swings
// and power by rank, and the water check after moves and at turn end.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/chars/pobrel.h"
#include "game/actor/moveai.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformwater.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kPobrelType = Pobrel::kActorType;
// Another type with the loaded tables as they are.
constexpr int kPobrelStandInType = 12;

class PobrelTest : public CharFloorTest {};

TEST_F(PobrelTest, SetUpInEveryCategoryItStandsWellBesideWaterWalksFasterAndHasOneQuickAttack) {
  int col = 1;
  for (eActorCategory category : {eActorCategory::Player, eActorCategory::Friend, eActorCategory::NonPlayer,
                                  eActorCategory::Enemy, eActorCategory::Boss}) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(category)));
    const CActor& plain = cast(kPobrelStandInType, category, 0, col++, 4);
    CActor& pobrel = cast(kPobrelType, category, 0, col++, 4);
    EXPECT_EQ(typeid(*pobrel.GetBehaviour()).name(), std::string(typeid(Pobrel).name()));
    EXPECT_EQ(pobrel.GetTerrainValue(kBesideWaterTerrainClass), static_cast<int>(Pobrel::kBesideWaterTerrainValue));
    EXPECT_EQ(pobrel.GetTerrainEntry(kWallTerrainClass), plain.GetTerrainEntry(kWallTerrainClass));
    const std::vector<AnimDef>& mine = pobrel.GetAnimTable();
    const std::vector<AnimDef>& theirs = plain.GetAnimTable();
    ASSERT_EQ(mine.size(), theirs.size());
    for (size_t i = 0; i < mine.size(); ++i) {
      const bool walk = static_cast<int>(i) < AnimIndex::Walk + DirectionCount;
      EXPECT_EQ(mine[i].fps, walk ? Pobrel::kWalkFps : theirs[i].fps) << i;
      EXPECT_EQ(mine[i].frames, theirs[i].frames) << i;
    }
    pobrel.SetActorType(kPobrelType, true);
    ASSERT_EQ(pobrel.GetBehaviour()->GetAttackMethodCount(), 1) << "rebuilt, still one";
    EXPECT_NE(methodAt<QuickAttack>(pobrel, 0), nullptr);
  }
}

TEST_F(PobrelTest, QuickAttackSwingsTwiceItsRankEachSwingWeaker) {
  struct Case {
    int rank;
    int swings;
    float power;
  };
  const Case cases[] = {{0, 1, 1.1f}, {1, 2, 0.6f}, {2, 4, 0.35f}, {3, 6, 0.2666667f}};
  for (const Case& c : cases) {
    CActor& pobrel = cast(kPobrelType, eActorCategory::Enemy, c.rank, 3, 2);
    ASSERT_EQ(pobrel.rank_, c.rank);
    auto* quick = methodAt<QuickAttack>(pobrel, 0);
    ASSERT_NE(quick, nullptr);
    quick->Prepare(&pobrel, player_, nullptr);
    EXPECT_EQ(quick->swingCount_, c.swings) << "rank " << c.rank;
    EXPECT_FLOAT_EQ(quick->power_, c.power) << "rank " << c.rank;
    map_.DestroyGameObj(&pobrel);
  }
}

TEST_F(PobrelTest, AStrikeOfARankThreeEnemySwingsSixTimesAtThePlayer) {
  CActor& pobrel = cast(kPobrelType, eActorCategory::Enemy, 3, 3, 2);
  player_->hp_ = player_->maxHp_ = 1000;
  use(pobrel, 0, player_);
  auto* quick = methodAt<QuickAttack>(pobrel, 0);
  EXPECT_EQ(quick->GetSwingRecords().size(), 6u);
}

TEST_F(PobrelTest, TheWaterCheckKillsOnWaterAndSlowsBesideWaterOrAPuddle) {
  struct Case {
    const char* name;
    int water[2];          // a water cell, or -1
    int puddle[2];         // a puddle, or -1
    eConditionType held;   // a condition it carries (Confusion: none)
    bool dies;
    eSpeedType base;       // its base speed after the check
  };
  // The Pobrel stands at (4,3) starting Normal... except where the case says.
  const Case cases[] = {
      {"dry ground", {-1, -1}, {-1, -1}, eConditionType::Confusion, false, eSpeedType::Quick},
      {"water beside", {5, 3}, {-1, -1}, eConditionType::Confusion, false, eSpeedType::Normal},
      {"water diagonal", {5, 4}, {-1, -1}, eConditionType::Confusion, false, eSpeedType::Normal},
      {"water two away", {6, 3}, {-1, -1}, eConditionType::Confusion, false, eSpeedType::Quick},
      {"a puddle under it", {-1, -1}, {4, 3}, eConditionType::Confusion, false, eSpeedType::Normal},
      {"a puddle diagonal", {-1, -1}, {3, 2}, eConditionType::Confusion, false, eSpeedType::Normal},
      {"on water", {4, 3}, {-1, -1}, eConditionType::Confusion, true, eSpeedType::Normal},
      {"slow beside water keeps its speed", {5, 3}, {-1, -1}, eConditionType::Slow, false, eSpeedType::Quick2},
      {"sealed on dry ground keeps it", {-1, -1}, {-1, -1}, eConditionType::Sealed, false, eSpeedType::Quick2},
      {"slow on water still dies", {4, 3}, {-1, -1}, eConditionType::Slow, true, eSpeedType::Quick2},
      {"sealed on water still dies", {4, 3}, {-1, -1}, eConditionType::Sealed, true, eSpeedType::Quick2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    if (c.puddle[0] >= 0) {
      ASSERT_NE(putLandform(eLandformType::Puddle, c.puddle[0], c.puddle[1]), nullptr);
    }
    CActor& pobrel = cast(kPobrelType, eActorCategory::Enemy, 0, 4, 3);
    if (c.water[0] >= 0) map_.GetCell(c.water[0], c.water[1])->SetCellType(eCellType::Water);
    // Quick2 marks "left as it was" for the held cases.
    pobrel.baseSpeedType_ = c.held == eConditionType::Confusion ? eSpeedType::Normal : eSpeedType::Quick2;
    if (c.held != eConditionType::Confusion) {
      pobrel.conditions_.Add(static_cast<int>(c.held), 5, false);
      ASSERT_TRUE(pobrel.HasCondition(c.held));
    }
    pobrel.GetBehaviour()->OnTurnAI();
    EXPECT_EQ(pobrel.baseSpeedType_, c.base);
    EXPECT_EQ(deathsNow(true), c.dies ? "4:16:-1\n" : "");
    EXPECT_EQ(pobrel.hp_, c.dies ? 0 : 100);
  }
}

TEST_F(PobrelTest, APuddleComingOrDryingBesideItChangesItsSpeedAtOnce) {
  CActor& pobrel = cast(kPobrelType, eActorCategory::Enemy, 0, 4, 3);
  CActor& far = cast(kPobrelType, eActorCategory::Enemy, 0, 7, 3);
  pobrel.OnMoved();
  far.OnMoved();
  ASSERT_EQ(pobrel.baseSpeedType_, eSpeedType::Quick);
  CLandform* puddle = putLandform(eLandformType::Puddle, 5, 3);
  ASSERT_NE(puddle, nullptr);
  EXPECT_EQ(pobrel.baseSpeedType_, eSpeedType::Normal) << "the puddle beside it";
  EXPECT_EQ(far.baseSpeedType_, eSpeedType::Quick) << "two cells away";

  auto* impl = dynamic_cast<CPuddleImpl*>(puddle->GetImpl());
  ASSERT_NE(impl, nullptr);
  impl->Vanish();
  EXPECT_EQ(pobrel.baseSpeedType_, eSpeedType::Quick) << "dried up: quick again before its turn";
  EXPECT_EQ(deathsNow(true), "");
}

TEST_F(PobrelTest, ACellOnTheFloorsEdgeHasNoWaterBeyondIt) {
  CActor& pobrel = cast(kPobrelType, eActorCategory::Enemy, 0, 0, 0);
  pobrel.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(pobrel.baseSpeedType_, eSpeedType::Quick);
  EXPECT_EQ(deathsNow(true), "");
}

TEST_F(PobrelTest, PutOntoWaterItDiesAfterTheMoveWhateverItsHp) {
  map_.GetCell(5, 3)->SetCellType(eCellType::Water);
  CActor& pobrel = cast(kPobrelType, eActorCategory::Enemy, 2, 4, 3, 5000);
  pobrel.OnMoved();
  EXPECT_EQ(pobrel.baseSpeedType_, eSpeedType::Normal) << "beside the water";
  EXPECT_EQ(deathsNow(true), "");
  // Pushed or warped there: the mover's resolution runs the check.
  ASSERT_TRUE(map_.SetGameObjCell(5, 3, &pobrel));
  pobrel.OnMoved();
  EXPECT_EQ(deathsNow(true), "4:16:-1\n");
  EXPECT_EQ(pobrel.hp_, 0);
  pobrel.OnMoved();
  EXPECT_EQ(deathsNow(true), "4:16:-1\n") << "one record however often it is checked";
}

}  // namespace
}  // namespace orrin::test
