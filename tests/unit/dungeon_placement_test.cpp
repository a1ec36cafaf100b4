// Placement and spawning on a floor: the cell chosen for a new object, the
// item drop search, the creation operations and their refusals, the random
// curse, the floor's first enemies and the player's party.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorstatus.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/startcell.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/condition_support.h"
#include "support/dungeon_data.h"
#include "support/dungeon_floor.h"
#include "support/log_capture.h"
#include "support/populated_floor.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// Two rooms; (5, 2) is an entrance outside both and (6, 2) the door inside
// the second.
const std::vector<std::string> kTwoRooms = {
    "############",  //
    "#....#.....#",  //
    "#....ED....#",  //
    "#....#.....#",  //
    "############",
};

// Builds one small floor for each test and checks what the map puts on it. SetUp draws the two
// rooms, registers them so that the left one is room 0 and the right one room 1, then loads a
// dungeon and a floor description. A test changes the rules by reloading the floor description, or
// by writing to the base fixture's route, run and random draws, then calls the map's placement
// operations. Results are read back from three places that must agree: the cells, the object
// manager's lists and the party records.
class PlacementTest : public orrin::test::PopulatedFloorTest {
 protected:
  void SetUp() override {
    PopulatedFloorTest::SetUp();
    BuildFloor(map, kTwoRooms);
    // Both corners are inclusive. Columns 1 to 4 make the first room and 6 to 10 the second, so
    // the door at (6, 2) counts as room ground while the entrance at (5, 2) lies in no room.
    AddTestRoom(map, 1, 1, 4, 3);
    AddTestRoom(map, 6, 1, 10, 3);
    ASSERT_TRUE(loadDungeon("DropRangeTable = {}"));
    ASSERT_TRUE(loadFloor("FloorDesc = { map_size = {12, 5}, player_point = {1, 1} }"));
  }
  // Replaces the whole floor description, so fields given in an earlier call do not carry over. A
  // failed load ends this helper only; the calling test goes on after it.
  void UseFloor(const std::string& fields) {
    ASSERT_TRUE(loadFloor("FloorDesc = { map_size = {12, 5}, player_point = {1, 1}, " + fields + " }"));
  }
  // Adds the comparison as 0 or 1. The cast relies on the Actor list holding nothing but actors,
  // and the count covers whatever is still in that list, so tests that reset the floor destroy
  // released objects first.
  int CountActors(eActorCategory category) const {
    int n = 0;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) n += static_cast<CActor*>(obj)->category_ == category;
    return n;
  }
};

TEST_F(PlacementTest, ARequestedPointMustTakeTheObjectAndIsNeverMoved) {
  CActor probe;
  struct Case {
    QzPoint point;
    bool found;
  };
  // In order: open floor, the wall between the rooms, one column past the last (the columns run 0
  // to 11) and one row past the last (the rows run 0 to 4).
  const Case cases[] = {{{3, 2}, true}, {{5, 1}, false}, {{12, 1}, false}, {{3, 5}, false}};
  for (const Case& c : cases) {
    // FindPlacement takes the point by reference and may write to it, so each case passes a copy
    // and compares it with the untouched request.
    QzPoint p = c.point;
    EXPECT_EQ(map.FindPlacement(p, &probe, 0), c.found) << c.point.x << "," << c.point.y;
    EXPECT_EQ(p.x, c.point.x);
    EXPECT_EQ(p.y, c.point.y);
  }
  // Negative coordinates leave the choice to the map, which writes the chosen cell back into the
  // point.
  QzPoint any{-1, -1};
  EXPECT_TRUE(map.FindPlacement(any, &probe, 0));
  EXPECT_NE(map.GetRoomIndex(any.x, any.y), -1) << "an object on ground takes a room cell";
}

TEST_F(PlacementTest, TheDropSearchTriesTheTwentyFiveCellsInOrder) {
  // The floor starts as solid wall. Centred on (3, 2), the offsets -2 to 2 cover columns 1 to 5
  // and rows 0 to 4, so all 25 candidates lie on the map and fail because of their ground, not the
  // map's edge.
  BuildFloor(map, {"#######", "#######", "#######", "#######", "#######"});
  IItemImpl probe;
  probe.Init(static_cast<int>(eItemCategory::Food), 1);
  QzPoint out;
  // A failed search still writes its output: the point it was asked to search around.
  EXPECT_FALSE(map.FindItemDropCell(out, &probe, {3, 2}));
  EXPECT_EQ(out.x, 3);
  EXPECT_EQ(out.y, 2);
  // Opening cells one by one from the end of the order: the earliest open one wins.
  const QzPoint order[] = {{-2, 1}, {2, 1}, {2, -1}, {0, -1}, {-1, 0}, {0, 0}};
  // Opened cells stay open, so each pass competes with all earlier ones. In the second pass (1, 3)
  // and (5, 3) are both open and (5, 3) must win, which shows that it is tried first. The centre
  // is opened last and beats the rest.
  for (const QzPoint& offset : order) {
    map.GetCell(3 + offset.x, 2 + offset.y)->SetCellType(eCellType::Floor);
    ASSERT_TRUE(map.FindItemDropCell(out, &probe, {3, 2}));
    EXPECT_EQ(out.x, 3 + offset.x);
    EXPECT_EQ(out.y, 2 + offset.y);
  }
}

TEST_F(PlacementTest, CreationsThatFindNoCellOrAreRefusedMakeNothing) {
  game.run.excludedActorType = 12;
  EXPECT_EQ(map.SpawnEnemy(12, 0, 1, {2, 2}), nullptr) << "the run's banned type";
  EXPECT_EQ(map.SpawnEnemy(13, 0, 1, {5, 0}), nullptr) << "a wall";
  EXPECT_EQ(map.CreateFriend(164), nullptr);
  EXPECT_EQ(map.CreateItemByType(static_cast<int>(eItemCategory::Food), 1, {0, 0}, 0), nullptr);
  // Destroys whatever the refused calls released, so that the counts below show what was really
  // left behind. The argument is the delayed message queue to purge along with the objects; there
  // is none here.
  objects->DestroyReleased(nullptr);
  EXPECT_EQ(objects->GetList(eGameObjType::Actor).count, 0);
  EXPECT_EQ(objects->GetList(eGameObjType::Item).count, 0);
  EXPECT_EQ(objects->GetPending().count, 0);
  EXPECT_EQ(items->GetItems().Size(), 0u) << "a refused item is deleted with its wrapper";
}

TEST_F(PlacementTest, AMimicWithoutFittingItemsIsAPlainEnemy) {
  // The rate of 100 rules out a failed roll as the reason for the plain enemy: this floor
  // description names no items.
  UseFloor("mimic_rate = 100");
  IGameObj* obj = map.SpawnEnemy(kMimicActorType, 0, 1, {2, 2});
  ASSERT_NE(obj, nullptr);
  // SpawnEnemy returns a general game object, so its type is checked before the casts below.
  ASSERT_EQ(obj->GetGameObjType(), eGameObjType::Actor);
  EXPECT_EQ(static_cast<CActor*>(obj)->actorType_, kMimicActorType);
  EXPECT_EQ(static_cast<CActor*>(obj)->category_, eActorCategory::Enemy);
  EXPECT_EQ(map.GetCell(2, 2)->GetObj(eGameObjType::Actor), obj);
}

TEST_F(PlacementTest, TrapsNeverLandOnDoorsAndExactLandformsLandAnywhere) {
  // Traps stay on the floor from pass to pass, so later ones choose among fewer cells. A pass that
  // places no trap is skipped, since the rule concerns where a trap lands, not whether one is
  // made.
  for (int i = 0; i < 40; ++i) {
    draws.values.push_back(static_cast<uint32_t>(i * 7919));
    CItem* trap = map.CreateItemByType(static_cast<int>(eItemCategory::Trap), 1, {-1, -1}, 0);
    if (!trap) continue;
    EXPECT_NE(map.GetCellAt(trap->GetPoints())->GetCellType(), eCellType::Door);
  }
  // The map gets its landform from this hook. Append puts the object in the manager's lists, and
  // the hook ignores the number it is given.
  population.makeLandform = [this](int32_t) {
    return static_cast<CLandform*>(objects->Append(new CLandform(nullptr)));
  };
  map.SetPopulation(population);
  // PlaceExact lifts the check of the ground. The same cell with no flags is refused below.
  CLandform* exact = map.CreateLandform(3, {0, 0}, PlaceExact);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->GetPoints().x, 0);
  EXPECT_EQ(map.GetCell(0, 0)->GetObj(eGameObjType::Landform), exact) << "on the wall itself";
  EXPECT_EQ(map.CreateLandform(3, {0, 0}, 0), nullptr) << "without 0x20 a wall fails";
}

TEST_F(PlacementTest, TheFirstEnemiesFillUpToTheFloorsMaximum) {
  // The fourth and fifth numbers of an enemy entry are its cell, and -1, -1 leaves the cell to the
  // map. Three enemies placed by hand count towards the maximum of 6, so only 3 of the 5 asked for
  // are added; without the limit there would be 8.
  UseFloor("init_enemy_count = 5, max_enemy_count = 6, enemies = { {13, 0, 1, -1, -1, 0, 10, 0} }");
  for (int i = 0; i < 3; ++i) ASSERT_NE(map.SpawnEnemy(14, 0, 1, {1 + i, 1}), nullptr);
  ASSERT_TRUE(map.PlaceFloorActors());
  EXPECT_EQ(CountActors(eActorCategory::Enemy), 6) << "min(5, 6 - 3) more";
}

// A kind that finds no cell is passed over and the others go on; once no
// kind can make an enemy the rest are not tried, with one warning only when
// the floor is full.
TEST_F(PlacementTest, TheFirstEnemiesStopOnlyWhenNoKindFindsACell) {
  struct Case {
    const char* name;
    const char* enemies;
    int asked;
    int made;  // -1: some, not all; -2: every cell an enemy can enter
    bool warned;
  };
  // The run bans type 12.
  const Case cases[] = {
      {"a kind at its own cell, taken after the first", "{13, 0, 1, 2, 2, 0, 10, 0}", 5, 1, false},
      {"only a banned kind", "{12, 0, 1, -1, -1, 0, 10, 0}", 5, 0, false},
      {"a banned kind beside one placed anywhere", "{12, 0, 1, -1, -1, 0, 10, 0}, {13, 0, 1, -1, -1, 0, 10, 0}", 8,
       -1, false},
      {"more than the floor holds", "{13, 0, 1, -1, -1, 0, 10, 0}", 500, -2, true},
  };
  // With type 12 banned, an entry of that type can be chosen but never makes an enemy, whatever
  // cells are free.
  game.run.excludedActorType = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseFloor("init_enemy_count = " + std::to_string(c.asked) + ", max_enemy_count = 999, enemies = { " + c.enemies +
             " }");
    // Passing false releases the party too, so nothing is held over from the case before.
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    // Empties the actor slot of every cell. Otherwise a cell could still count as taken by an
    // enemy of the previous case, and the numbers made would depend on the order of the cases.
    for (int i = 0; i < map.GetCellCount(); ++i) map.GetCellByIndex(i)->SetObj(eGameObjType::Actor, nullptr);
    // A fixed seed makes the random choices repeat from run to run. The mixed case needs that: its
    // bounds, more than 0 and fewer than 8, depend on how often the banned kind is drawn.
    GameRandom::Instance().setSeed(115);
    orrin::test::LogCapture log;
    ASSERT_TRUE(map.PlaceFloorActors());
    // Clears out anything released during placement, so that the count covers enemies that stayed.
    objects->DestroyReleased(nullptr);
    const int made = CountActors(eActorCategory::Enemy);
    if (c.made >= 0) {
      EXPECT_EQ(made, c.made);
    } else if (c.made == -1) {
      EXPECT_GT(made, 0);
      EXPECT_LT(made, c.asked);
    } else {
      // The number of enterable cells is not written down. A further spawn that may take any cell
      // and still fails proves that the floor is full.
      EXPECT_GT(made, 0);
      EXPECT_EQ(map.SpawnEnemy(13, 0, 1, {-1, -1}), nullptr) << "no cell is left";
    }
    // The warning tells a full floor from a list of kinds that cannot be used: asking for 500 logs
    // it once, while the banned kind and the kind with its own taken cell stop silently.
    EXPECT_EQ(log.count("no enemy kind finds a free cell"), c.warned ? 1 : 0) << log.text();
  }
}

TEST_F(PlacementTest, EnemiesDozeOnlyInRoomsOffTheDoors) {
  struct Case {
    int x, y;
    bool dozing;
  };
  // A room cell, the door inside the second room and the entrance outside both. Every case gets
  // the same zero draws, so the cell alone decides whether the enemy dozes.
  const Case cases[] = {{2, 2, true}, {6, 2, false}, {5, 2, false}};
  for (const Case& c : cases) {
    UseFloor("init_enemy_count = 1, max_enemy_count = 9, enemies = { {13, 0, 1, " + std::to_string(c.x) + ", " +
             std::to_string(c.y) + ", 0, 10, 0} }");
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    for (int i = 0; i < map.GetCellCount(); ++i) map.GetCellByIndex(i)->SetObj(eGameObjType::Actor, nullptr);
    draws.values.assign(8, 0);  // facing, then the dozing roll: 0 is below any rate
    // The counter of used draws goes back to 0 together with the new values, so each case starts
    // from the same state.
    draws.taken = 0;
    ASSERT_TRUE(map.PlaceFloorActors());
    // With exactly one actor on the floor, the head of the list below must be the enemy just
    // placed.
    ASSERT_EQ(objects->GetList(eGameObjType::Actor).count, 1) << c.x;
    const auto* enemy = static_cast<const CActor*>(objects->GetList(eGameObjType::Actor).head);
    EXPECT_EQ(enemy->HasCondition(eConditionType::Dozing), c.dozing) << c.x << "," << c.y;
  }
}

TEST_F(PlacementTest, SpawnEventHearsEachNewActorsHandle) {
  std::vector<int32_t> heard;
  population.spawnEvent = [&](int32_t handle) { heard.push_back(handle); };
  map.SetPopulation(population);
  // The floor loaded by SetUp does not name enable_spawnevent, so this spawn shows the default.
  CActor* quiet = map.SpawnActor(kCategoryEnemy, 13, 0, 1, {2, 2}, 0);
  ASSERT_NE(quiet, nullptr);
  EXPECT_TRUE(heard.empty()) << "off without enable_spawnevent";
  // Reloading the description leaves the actors in place. The first enemy is not announced
  // afterwards: a single handle is heard, that of the second.
  UseFloor("enable_spawnevent = true");
  CActor* heardOf = map.SpawnActor(kCategoryEnemy, 13, 0, 1, {3, 2}, 0);
  ASSERT_NE(heardOf, nullptr);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], heardOf->GetHandle());
}

TEST_F(PlacementTest, AnActorChangingTypeIsAnnouncedLikeANewOne) {
  std::vector<int32_t> heard;
  population.spawnEvent = [&](int32_t handle) { heard.push_back(handle); };
  map.SetPopulation(population);
  CActor* changing = map.SpawnActor(kCategoryEnemy, 13, 0, 1, {2, 2}, 0);
  ASSERT_NE(changing, nullptr);
  // The third argument is the new type, as the check below shows.
  changing->Metamorphose(0, 1, 14);
  EXPECT_EQ(changing->actorType_, 14);
  EXPECT_TRUE(heard.empty()) << "off without enable_spawnevent";

  UseFloor("enable_spawnevent = true");
  changing->Metamorphose(0, 1, 12);
  EXPECT_EQ(changing->actorType_, 12);
  // One handle, and it is the actor's own: a change of type is announced for the same object, and
  // the silent change before it is not made up for.
  EXPECT_EQ(heard, std::vector<int32_t>{changing->GetHandle()});

  heard.clear();
  CActor offFloor;  // on no floor: nobody to tell
  // Made an enemy like the other actor, so that being on no floor is the difference that keeps the
  // hook silent.
  offFloor.category_ = eActorCategory::Enemy;
  offFloor.Metamorphose(0, 1, 13);
  EXPECT_EQ(offFloor.actorType_, 13);
  EXPECT_TRUE(heard.empty());
}

TEST_F(PlacementTest, TheRandomCurseSparesFoodAndDrugs) {
  struct Case {
    eItemCategory category;
    uint8_t rate;
    bool cursed;
  };
  const Case cases[] = {{eItemCategory::Amulet, 100, true},
                        {eItemCategory::Amulet, 0, false},
                        {eItemCategory::Food, 100, false},
                        {eItemCategory::Drug, 100, false}};
  for (const Case& c : cases) {
    // The rate comes from the route, not from the floor description. At 100 an amulet is always
    // cursed and at 0 never, while food and drugs stay uncursed even at 100.
    route.curseRate = c.rate;
    IItemImpl item;
    item.Init(static_cast<int>(c.category), 1);
    map.ApplyRandomCurse(&item);
    EXPECT_EQ(item.HasFlags(ItemStateFlags::Cursed), c.cursed) << static_cast<int>(c.category) << " " << int(c.rate);
  }
  // A null item must be accepted; there is no result to check beyond the return.
  map.ApplyRandomCurse(nullptr);
}

TEST_F(PlacementTest, ThePlayersPartyIsMadeOnceThenMoved) {
  game.SelectCharacter(45);
  game.AddPartyMember(12);
  route.solo = true;
  // The result tells whether the player already existed, not whether the call succeeded: false
  // here because this call makes him.
  EXPECT_FALSE(map.PlacePlayerParty({2, 2}, 2));
  ASSERT_NE(map.GetViewer(), nullptr);
  EXPECT_EQ(map.GetViewer()->actorType_, 45);
  EXPECT_EQ(map.GetViewer()->facing_, 2);
  EXPECT_TRUE(map.GetFriends().empty()) << "a solo dungeon makes only the player";
  EXPECT_EQ(CountActors(eActorCategory::Player), 1);

  route.solo = false;
  // The partner is made while the player stands at (2, 2), so both are on the floor before the
  // move below.
  CActor* partner = map.CreateFriend(12);
  ASSERT_NE(partner, nullptr);
  EXPECT_EQ(partner->rank_, CFriendController::RankForLevel(partner->level_)) << "its level set by its own setter";
  EXPECT_EQ(map.GetCell(2, 2)->GetObj(eGameObjType::Actor), map.GetViewer());
  EXPECT_TRUE(map.PlacePlayerParty({8, 2}, -1)) << "the player existed";
  EXPECT_EQ(map.GetViewer()->GetPoints().x, 8);
  EXPECT_EQ(map.GetViewer()->facing_, 2) << "-1 keeps the facing";
  // The old cell must let go of the player, or it would go on counting as occupied after he left.
  EXPECT_EQ(map.GetCell(2, 2)->GetObj(eGameObjType::Actor), nullptr);
  // Room 1 is the right-hand room, columns 6 to 10, which holds the player's new cell (8, 2).
  EXPECT_EQ(map.GetRoomIndex(partner->GetPoints().x, partner->GetPoints().y), 1) << "the partner follows him";
  EXPECT_EQ(CountActors(eActorCategory::Player), 1);
}

TEST_F(PlacementTest, ThePartyKeptAcrossAFloorChangeIsActiveOncePlacedAgain) {
  // Between floors the kept party is unlinked (inactive, out of every turn);
  // placing it on the next floor brings it back into play.
  game.SelectCharacter(45);
  map.PlacePlayerParty({2, 2}, 2);
  CActor* partner = map.CreateFriend(12);
  ASSERT_NE(map.GetViewer(), nullptr);
  ASSERT_NE(partner, nullptr);
  // Passing true keeps the viewer and his partner alive, so both pointers stay valid for the
  // checks below.
  objects->ReleaseAll(true);
  // The casts give both entries one type, which a loop over a braced list needs.
  for (const CActor* actor : {static_cast<const CActor*>(map.GetViewer()), static_cast<const CActor*>(partner)}) {
    EXPECT_NE(actor->objFlags_ & GameObjFlags::Inactive, 0u) << actor->actorType_ << " unlinked";
  }
  EXPECT_TRUE(map.PlacePlayerParty({8, 2}, -1)) << "the player existed";
  for (const CActor* actor : {static_cast<const CActor*>(map.GetViewer()), static_cast<const CActor*>(partner)}) {
    EXPECT_EQ(actor->objFlags_ & GameObjFlags::Inactive, 0u) << actor->actorType_ << " placed again";
    EXPECT_EQ(actor->visible_, 1) << actor->actorType_;
  }
}

TEST_F(PlacementTest, APlayerNoCellTakesStaysWhereHeWasAndIsReportedUnplaced) {
  game.SelectCharacter(45);
  route.solo = true;
  bool placed = false;
  // The last argument reports whether a cell took the player, apart from the return value, which
  // tells whether he existed. The next call shows them differing: true returned, false reported.
  EXPECT_FALSE(map.PlacePlayerParty({2, 2}, 2, &placed));
  EXPECT_TRUE(placed) << "made on his cell";
  // Capture starts after the successful placement, so the single message counted belongs to the
  // failed one.
  orrin::test::LogCapture log;
  EXPECT_TRUE(map.PlacePlayerParty({0, 0}, 4, &placed)) << "the player existed";
  EXPECT_FALSE(placed) << "a wall takes nobody";
  EXPECT_EQ(log.count("no cell of the floor takes the player"), 1) << log.text();
  ASSERT_NE(map.GetViewer(), nullptr);
  EXPECT_EQ(map.GetViewer()->GetPoints().x, 2);
  EXPECT_EQ(map.GetViewer()->facing_, 2) << "an unplaced player keeps his facing";
  EXPECT_TRUE(map.PlacePlayerParty({8, 2}, -1, &placed));
  EXPECT_TRUE(placed);
  EXPECT_EQ(map.GetViewer()->GetPoints().x, 8);
}

TEST_F(PlacementTest, APartyStartInAWallMovesToTheNearestRoomFloor) {
  // A drawn layout may wall the described start over.
  struct Case {
    const char* what;
    QzPoint wish;
    QzPoint start;
  };
  // The search goes ring by ring. Around (5, 1) the top row (4, 0), (5, 0), (6, 0) is wall and (6,
  // 1) comes next, ahead of (4, 1) at the end of the ring. Around (3, 2) the ring's first cell (2,
  // 1) is already free.
  const Case cases[] = {
      {"a room cell stays", {2, 2}, {2, 2}},
      {"an entrance outside the rooms stays", {5, 2}, {5, 2}},
      {"a wall between the rooms: the first room cell of the ring, clockwise from its top-left", {5, 1}, {6, 1}},
      {"the hard corner: the room cell beside it", {0, 0}, {1, 1}},
      {"an occupied cell: the nearest free one", {3, 2}, {2, 1}},
  };
  CActor* sitter = map.SpawnActor(kCategoryNonPlayer, 12, 1, 1, {3, 2}, 0);
  ASSERT_NE(sitter, nullptr);
  for (const Case& c : cases) {
    QzPoint start;
    EXPECT_TRUE(FindPartyStart(map, c.wish, start)) << c.what;
    EXPECT_EQ(start.x, c.start.x) << c.what;
    EXPECT_EQ(start.y, c.start.y) << c.what;
  }
  CDungeonMap walls;
  BuildFloor(walls, {"####", "####"});
  QzPoint start;
  // On failure the output holds the wish itself.
  EXPECT_FALSE(FindPartyStart(walls, {1, 1}, start)) << "no room floor anywhere";
  EXPECT_EQ(start.x, 1);
  EXPECT_EQ(start.y, 1);
  // One negative coordinate is enough. The search refuses and hands the request back unchanged, so
  // the random choice is left to the caller.
  for (const QzPoint random : {QzPoint{-1, -1}, QzPoint{-1, 2}, QzPoint{2, -1}}) {
    EXPECT_FALSE(FindPartyStart(map, random, start)) << "a negative coordinate asks for a random room cell";
    EXPECT_EQ(start.x, random.x);
    EXPECT_EQ(start.y, random.y);
  }
}

TEST_F(PlacementTest, ADescribedStartStaysWhenThePlayerMayEnterItsGround) {
  CActor* player = map.SpawnActor(kCategoryPlayer, 45, 1, 1, {8, 2}, 0);
  ASSERT_NE(player, nullptr);
  // The viewer is the one whose terrain table decides. He stands in the other room, so he does not
  // occupy the cell under test.
  map.SetViewer(player);
  struct Case {
    const char* what;
    eCellType ground;
    uint32_t terrainValue;  // the player's, for that ground
    QzPoint start;
  };
  const Case cases[] = {
      {"water a floater may enter stays", eCellType::Water, 1, {2, 2}},
      {"fire he may enter stays", eCellType::Fire, 1, {2, 2}},
      {"water he may not enter: the nearest room floor", eCellType::Water, 0, {1, 1}},
  };
  CCell* wish = map.GetCell(2, 2);
  for (const Case& c : cases) {
    // The ground must be set before the terrain class is read from the cell two lines below.
    wish->SetCellType(c.ground);
    // Clears the value given in the previous case; otherwise the permission for water from the
    // first case could reach the last one, which must refuse it.
    player->ResetTerrainTable();
    player->SetTerrainValue(wish->GetTerrainClass(), c.terrainValue);
    QzPoint start;
    EXPECT_TRUE(FindPartyStart(map, {2, 2}, start)) << c.what;
    EXPECT_EQ(start.x, c.start.x) << c.what;
    EXPECT_EQ(start.y, c.start.y) << c.what;
  }
}

TEST_F(PlacementTest, APartyStartSearchPassesOverShopsAndBuriedTreasure) {
  // A treasure room (left), a shop (middle) and a plain room (right).
  CDungeonMap rooms;
  BuildFloor(rooms, {"###########", "#..#...#..#", "#..#...#..#", "###########"});
  AddTestRoom(rooms, 1, 1, 2, 2, eRoomType::BuriedTreasure);
  AddTestRoom(rooms, 4, 1, 6, 2, eRoomType::Shop);
  AddTestRoom(rooms, 8, 1, 9, 2);
  struct Case {
    const char* what;
    QzPoint wish;
    QzPoint start;
  };
  // From (3, 1) the nearer rings meet treasure and shop cells, which are passed over, until ring 5
  // reaches column 8 and (8, 1) is its first plain room cell. A wish that can be entered is taken
  // before the kind of room matters, so (5, 1) inside the shop stays.
  const Case cases[] = {
      {"a wall between treasure and shop: the plain room beyond", {3, 1}, {8, 1}},
      {"a wall between shop and plain room: the plain room", {7, 2}, {8, 1}},
      {"a described cell inside the shop stays", {5, 1}, {5, 1}},
  };
  for (const Case& c : cases) {
    QzPoint start;
    EXPECT_TRUE(FindPartyStart(rooms, c.wish, start)) << c.what;
    EXPECT_EQ(start.x, c.start.x) << c.what;
    EXPECT_EQ(start.y, c.start.y) << c.what;
  }
  CDungeonMap onlyShop;
  BuildFloor(onlyShop, {"#####", "#...#", "#####"});
  AddTestRoom(onlyShop, 1, 1, 3, 1, eRoomType::Shop);
  QzPoint start;
  EXPECT_FALSE(FindPartyStart(onlyShop, {0, 0}, start)) << "a shop is the only room";
}

TEST_F(PlacementTest, PartyMembershipMovesActorsAndTheirRecords) {
  CActor* npc = map.SpawnActor(kCategoryNonPlayer, 12, 1, 1, {2, 2}, 0);
  ASSERT_NE(npc, nullptr);
  game.AddPartyMember(12);
  // Membership goes by type: 12 is already listed, so this actor of type 12 is not taken in a
  // second time.
  map.StoreFriendData(npc);
  EXPECT_EQ(npc->category_, eActorCategory::NonPlayer) << "a type in the party already changes nothing";
  EXPECT_TRUE(map.GetFriends().empty());

  game.RemovePartyMember(12);
  game.GetOrAddCharacterEquipment(12).behaviourOrder = 3;
  // Listed by hand, to show that joining takes the handle out of the list of non-players.
  map.npcIds_.push_back(npc->GetHandle());
  map.StoreFriendData(npc);
  EXPECT_EQ(npc->category_, eActorCategory::Friend);
  EXPECT_EQ(npc->partnerTactics_, 3) << "its stored value comes back";
  EXPECT_TRUE(map.npcIds_.empty());
  ASSERT_EQ(map.GetFriends().size(), 1u);
  EXPECT_EQ(game.Party(), std::vector<int16_t>{12});

  npc->partnerTactics_ = 5;
  orrin::test::SetCondition(*npc, eConditionType::Sleep, true);
  // Leaving writes the actor's current tactics to its record, ends its conditions and drops its
  // type from the party. The record itself stays, ready for the next time it joins.
  map.LeaveParty(npc);
  EXPECT_EQ(npc->category_, eActorCategory::NonPlayer);
  EXPECT_FALSE(npc->HasCondition(eConditionType::Sleep));
  EXPECT_TRUE(game.Party().empty());
  EXPECT_EQ(game.FindCharacterEquipment(12)->behaviourOrder, 5);

  CActor* stranger = map.SpawnActor(kCategoryEnemy, 13, 1, 1, {3, 2}, 0);
  orrin::test::SetCondition(*stranger, eConditionType::Sleep, true);
  map.LeaveParty(stranger);
  EXPECT_EQ(stranger->category_, eActorCategory::NonPlayer) << "a non-friend still becomes a non-player";
  EXPECT_FALSE(stranger->HasCondition(eConditionType::Sleep));

  map.StoreFriendData(npc);
  // Set after joining, because joining overwrites the field with the recorded 5. The 7 found in
  // the record below therefore comes from RemoveFriend.
  npc->partnerTactics_ = 7;
  map.RemoveFriend(12);
  EXPECT_TRUE(map.GetFriends().empty());
  EXPECT_TRUE(game.Party().empty());
  EXPECT_EQ(game.FindCharacterEquipment(12)->behaviourOrder, 7);
  EXPECT_EQ(map.GetCell(2, 2)->GetObj(eGameObjType::Actor), nullptr);
  // The object is released but not yet destroyed, so it can still be read here.
  EXPECT_TRUE(npc->IsReleased());
  map.RemoveFriend(12);  // none left: nothing
}

TEST_F(PlacementTest, DeletingFloorItemsSparesStairsUnlessAsked) {
  ASSERT_NE(map.CreateItemByType(static_cast<int>(eItemCategory::Food), 1, {1, 1}, 0), nullptr);
  ASSERT_NE(map.CreateItemByType(static_cast<int>(eItemCategory::Stair), 0, {2, 1}, 0), nullptr);
  map.DeleteFloorItems(false);
  // The one item left is the stair. No destroy call is needed before counting, so the deletion
  // takes effect at once.
  EXPECT_EQ(objects->GetList(eGameObjType::Item).count, 1);
  EXPECT_EQ(map.GetCell(1, 1)->GetObj(eGameObjType::Item), nullptr);
  map.DeleteFloorItems(true);
  EXPECT_EQ(objects->GetList(eGameObjType::Item).count, 0);
  // The item manager keeps its own list, which must empty together with the object list.
  EXPECT_EQ(items->GetItems().Size(), 0u);
}

}  // namespace
