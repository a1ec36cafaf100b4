// Every floor of the sample dungeons the camp's gates and the world map
// offer has its way on once its first turn is about to start: a staircase
// on the floor, or a guardian whose fall ends the run. And the Riddle
// Gallery, left cleared from its last puzzle, counts every puzzle solved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/state/gamedata.h"
#include "game/state/gamevarstore.h"
#include "support/dungeon_visit.h"
#include "support/floor_play.h"

namespace {

using orrin::test::DungeonVisitFixture;
using orrin::test::FloorPlayTest;
using orrin::test::kFrame;

class DungeonWaysOutTest : public DungeonVisitFixture {
 protected:
  // The visit of the floor, played up to its first turn ("enter_floor" run).
  void Enter(int dungeon, int floor) {
    game_.currentDungeon = static_cast<uint16_t>(dungeon);
    game_.run.floor = floor - 1;
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    dungeon_->Update(kFrame);
  }
  static int Stairs() {
    int count = 0;
    for (const IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Item)) {
      const IItemImpl* item = static_cast<const CItem*>(obj)->GetImpl();
      if (item != nullptr && item->IsCategory(eItemCategory::Stair)) ++count;
    }
    return count;
  }
};

// Dungeon ids of the sample routes, and their floor counts (routes.lua).
struct OfferedDungeon {
  const char* name;
  int dungeon;
  int floors;
};
constexpr OfferedDungeon kOffered[] = {
    {"Lantern Caves", 1, 4},      {"Glass Steps", 2, 2},   {"Riddle Gallery", 3, 9},
    {"Turning Halls", 4, 9},      {"Lamp Market", 7, 2},   {"Overgrown Terraces", 9, 2},
    {"Ember Trials", 10, 2},      {"Card Hall", 11, 2},    {"Sparring Grounds", 12, 20},
    {"Gale Ridge", 13, 1},        {"Doll Workshop", 18, 1}, {"Moth Hollow", 19, 1},
};

TEST_F(DungeonWaysOutTest, EveryOfferedFloorHasStairsOrAGuardianToFell) {
  for (const OfferedDungeon& offered : kOffered) {
    for (int floor = 1; floor <= offered.floors; ++floor) {
      SCOPED_TRACE(testing::Message() << offered.name << ", floor " << floor);
      ASSERT_NO_FATAL_FAILURE(Enter(offered.dungeon, floor));
      const bool guarded = !dungeon_->GetMap()->bossIds_.empty();
      EXPECT_TRUE(Stairs() > 0 || guarded) << "no staircase and no guardian";
      TearDown();
      SetUp();
    }
  }
}

// The gallery's last puzzle is solved by its stairs, which end the run
// cleared: leaving then counts all nine solved (reaching a floor counts the
// ones before it).
TEST_F(FloorPlayTest, LeavingTheRiddleGalleryClearedCountsEveryPuzzleSolved) {
  constexpr int kRiddleGallery = 3;
  constexpr int kPuzzles = 9;
  game_.currentDungeon = kRiddleGallery;
  ASSERT_NO_FATAL_FAILURE(Open(kPuzzles - 1));
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
  dungeon_->Update(kFrame);  // "enter_floor"
  EXPECT_EQ(game_.vars.GetVar(eGV::pazzle_leached_floor_count), kPuzzles - 1) << "reaching the last puzzle";
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::NextFloor));
  ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
  EXPECT_EQ(game_.vars.GetVar(eGV::pazzle_leached_floor_count), kPuzzles) << "its stairs taken: all nine solved";
}

}  // namespace
