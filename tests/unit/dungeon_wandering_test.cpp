// Wandering enemies: the arrival interval, the enemy limit, the enemy that
// would appear on screen, dozing in rooms only, and the placement near a point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorstatus.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/wanderingenemies.h"
#include "game/item/dungeonitemmanager.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/dungeon_data.h"
#include "support/dungeon_floor.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// One room far to the right (27..37), (30, 2) a door inside it; the left end
// is open floor outside any room.
const std::vector<std::string> kFloor = {
    "########################################",  //
    "#.........................#...........#",  //
    "#.........................#...D.......#",  //
    "#.........................#...........#",  //
    "########################################",
};

class WanderingTest : public orrin::test::DungeonDataTest {
 protected:
  void SetUp() override {
    DungeonDataTest::SetUp();
    CGameObjManager::DestroyInstance();
    ActorStatusTable::Instance().Clear();
    objects = CGameObjManager::GetInstance();
    std::vector<std::string> rows = kFloor;
    // Rows shorter than 40 are filled up with wall to match the map_size in UseFloor; those of the
    // room end at column 38.
    for (std::string& row : rows) row.resize(40, '#');
    BuildFloor(map, rows);
    AddTestRoom(map, 27, 1, 37, 3);
    objects->Initialize(&map);
    map.SetRandomDraw(draws.Fn());
    camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    camera.SetPosition(640.0f, 360.0f);  // the left end: the room is off screen
    map.SetCamera(&camera);
    ASSERT_TRUE(loadDungeon("DropRangeTable = {}"));
    UseFloor(10, 5);
    population.desc = &set_;
    population.route = &route;
    population.game = &game;
    population.objects = objects;
    // The population points at set_, so a test can call UseFloor again and have the new interval
    // and limit apply without setting the population anew.
    map.SetPopulation(population);
    static_cast<void>(GameRandom::Instance().setSeed(7));
  }
  void TearDown() override {
    // Released objects wait in the pending list until DestroyReleased, so both calls come before
    // the manager itself is destroyed.
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    CGameObjManager::DestroyInstance();
  }
  void UseFloor(int interval, int maxEnemies) {
    ASSERT_TRUE(loadFloor("FloorDesc = { map_size = {40, 5}, player_point = {1, 1}, enemy_pop_interval = " +
                          std::to_string(interval) + ", max_enemy_count = " + std::to_string(maxEnemies) +
                          ", enemies = { {13, 0, 1, -1, -1, 0, 10, 0} } }"));
  }
  int Enemies() const { return objects->CountActors(3, -1); }

  CDungeonMap map;
  CDungeonCamera camera;
  CGameObjManager* objects = nullptr;
  ScriptedDraws draws;
  RouteDesc route;
  PlayRecord record;
  GameData game{record, [] { return 1u; }};
  FloorPopulation population;
};

TEST_F(WanderingTest, EnemiesArriveAtTheEndOfEveryIntervalsLastTurn) {
  const struct {
    int interval;
    std::vector<int> arrivals;  // turns 0..20 that bring one
  } cases[] = {
      {0, {}},
      {-3, {}},
      {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {10, {9, 19}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    // Empties the actor slot of each cell, so that none can point at an enemy destroyed above or
    // count as taken in the next case.
    for (int i = 0; i < map.GetCellCount(); ++i) map.GetCellByIndex(i)->SetObj(eGameObjType::Actor, nullptr);
    // The limit of 100 is above the 21 arrivals possible, so only the interval decides. With 10,
    // turns 9 and 19 bring an enemy, because turns count from 0 and the tenth is number 9.
    UseFloor(c.interval, 100);
    std::vector<int> arrivals;
    for (int turn = 0; turn <= 20; ++turn) {
      if (SpawnWanderingEnemy(map, turn)) arrivals.push_back(turn);
    }
    EXPECT_EQ(arrivals, c.arrivals);
    EXPECT_EQ(Enemies(), static_cast<int>(c.arrivals.size()));
  }
}

TEST_F(WanderingTest, AtTheEnemyLimitNothingIsDrawn) {
  UseFloor(1, 2);
  ASSERT_NE(SpawnWanderingEnemy(map, 0), nullptr);
  ASSERT_NE(SpawnWanderingEnemy(map, 1), nullptr);
  // The same seed is set again below: if the refused spawn had drawn a number, next would be a
  // later value of the sequence and not its first.
  static_cast<void>(GameRandom::Instance().setSeed(11));
  const size_t taken = draws.taken;
  EXPECT_EQ(SpawnWanderingEnemy(map, 2), nullptr);
  EXPECT_EQ(Enemies(), 2);
  EXPECT_EQ(draws.taken, taken);
  const uint32_t next = GameRandom::Instance().nextUInt32();
  static_cast<void>(GameRandom::Instance().setSeed(11));
  EXPECT_EQ(next, GameRandom::Instance().nextUInt32()) << "the enemy table was not drawn from";

  // Bosses do not count.
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) static_cast<CActor*>(obj)->category_ = eActorCategory::Boss;
  // Both earlier enemies are bosses now, so the count stands at 0 of 2 and there is space again.
  EXPECT_NE(SpawnWanderingEnemy(map, 3), nullptr);
}

TEST_F(WanderingTest, AnEnemyThatWouldAppearOnScreenIsTakenAwayNotRetried) {
  UseFloor(1, 100);
  camera.SetPosition(3300.0f, 250.0f);  // over the room
  const size_t taken = draws.taken;
  // The enemy is made and placed before the screen check, which is why the draws go up, and is
  // then hidden, lifted off its cell and left pending. One pending object shows that there was a
  // single attempt.
  EXPECT_EQ(SpawnWanderingEnemy(map, 0), nullptr);
  EXPECT_EQ(Enemies(), 0);
  ASSERT_EQ(objects->GetPending().count, 1);
  const IGameObj* gone = objects->GetPending().head;
  EXPECT_EQ(gone->visible_, 0);
  const CCell* cell = map.GetCellAt(gone->GetPoints());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetObj(eGameObjType::Actor), nullptr);
  EXPECT_GT(draws.taken, taken);
}

TEST_F(WanderingTest, OnlyEnemiesInRoomsOffTheDoorsDoze) {
  // The room's cells but one are taken: the enemy lands on the one left.
  const struct {
    QzPoint freeCell;
    bool dozing;
  } cases[] = {{{29, 2}, true}, {{30, 2}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freeCell.x);
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    for (int i = 0; i < map.GetCellCount(); ++i) map.GetCellByIndex(i)->SetObj(eGameObjType::Actor, nullptr);
    UseFloor(1, 1000);
    TestObj blocker(eGameObjType::Actor, "wall of bodies");
    // Only the room's cells are blocked although the left end is open floor: wandering enemies are
    // placed inside rooms, so the one free cell decides where the enemy lands.
    for (int y = 1; y <= 3; ++y) {
      for (int x = 27; x <= 37; ++x) {
        if (QzPoint{x, y} != c.freeCell) map.GetCell(x, y)->SetObj(eGameObjType::Actor, &blocker);
      }
    }
    // This separate source serves the dozing roll alone, so its count tells whether a roll was
    // made: one at (29, 2), none on the door at (30, 2).
    ScriptedDraws doze{{0}};  // 0 is below any dozing rate
    IGameObj* obj = SpawnWanderingEnemy(map, 0, doze.Fn());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetPoints(), c.freeCell);
    EXPECT_EQ(static_cast<CActor*>(obj)->HasCondition(eConditionType::Dozing), c.dozing);
    EXPECT_EQ(doze.taken, c.dozing ? 1u : 0u) << "no roll off the room's floor";
    // The blocker is a local of this pass, so its address has to leave the cells before it goes
    // out of scope.
    for (int i = 0; i < map.GetCellCount(); ++i) {
      if (map.GetCellByIndex(i)->GetObj(eGameObjType::Actor) == &blocker) {
        map.GetCellByIndex(i)->SetObj(eGameObjType::Actor, nullptr);
      }
    }
  }
}

TEST_F(WanderingTest, SpawnEnemyAtPlacesNearTheCentreOrTakesTheEnemyAway) {
  UseFloor(0, 3);
  const QzPoint centre{5, 2};
  IGameObj* near = SpawnEnemyAt(map, 13, 0, 1, nullptr, &centre, 2);
  ASSERT_NE(near, nullptr);
  EXPECT_LE(CDungeonMap::GetDistance(near->GetPoints(), centre), 2);

  // No free cell around a centre walled in: the enemy goes again.
  const QzPoint walled{0, 0};
  // Radius 0 leaves just the wall cell (0, 0) as a choice. The enemy is taken away again, so the
  // count stays at 1 of 3.
  EXPECT_EQ(SpawnEnemyAt(map, 13, 0, 1, nullptr, &walled, 0), nullptr);
  EXPECT_EQ(Enemies(), 1);

  // At the limit nothing is made.
  ASSERT_NE(SpawnEnemyAt(map, 13, 0, 1, nullptr, nullptr, 0), nullptr);
  // This third enemy, placed without a centre, reaches the limit, so the next call gives null
  // although the floor around (5, 2) has space.
  ASSERT_NE(SpawnEnemyAt(map, 13, 0, 1, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(SpawnEnemyAt(map, 13, 0, 1, nullptr, &centre, 2), nullptr);
  EXPECT_EQ(Enemies(), 3);
}

}  // namespace
