// The floor's shop: keepers' posts by entrance side and around a stair, the
// keeper types, the room made a shop, goods owed and paid, the shop buying
// what lies in its room, buying and selling through the merchandise lists,
// the theft and what it sets off, the alarm, the lists a script fills (an
// entry's count giving tag uses and bag sizes) and the shop's save record.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/command/command.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actorstatus.h"
#include "game/actor/guard.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/files/binaryio.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/runshopsection.h"
#include "support/dungeon_data.h"
#include "support/dungeon_floor.h"
#include "support/item_database_chunks.h"
#include "support/log_capture.h"
#include "support/shop_floor.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

using orrin::test::kInsideShop;
using orrin::test::kPricedGoodsType;
using orrin::test::kPricedSellPrice;
using orrin::test::kShopWestEntrance;
using orrin::test::kShopSouthEntrance;
using orrin::test::kShopCorridor;

// Drives the map's CShop on a small built floor that has one shop room and one plain room. A test
// opens the shop with CreateShopRoom, or with Setup when it wants no keepers, then places goods
// and the player and calls the shop's checks. Results are read from the run's floor state, the
// keepers and the fields that the hooks fill. GameServices, ItemServices, the object and item
// managers and RunShopSection are shared by the whole process, so SetUp and TearDown replace or
// restore them around each test.
class ShopTest : public orrin::test::DungeonDataTest {
 protected:
  void SetUp() override {
    DungeonDataTest::SetUp();
    // The whole set of services is copied and put back in TearDown, because the pointers set next
    // lead to members of this fixture.
    saved_ = GameServices::getInstance();
    GameServices::getInstance().gameData = &game_;
    GameServices::getInstance().playRecord = &play_;
    game_.SelectCharacter(45);
    ItemServices::getInstance() = ItemServices{};
    // Both managers are destroyed before they are fetched, so a test starts without objects or
    // items left by an earlier one.
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
    ActorStatusTable::Instance().Clear();
    objects_ = CGameObjManager::GetInstance();
    items_ = CDungeonItemManager::GetInstance();
    items_->SetItemMaker([](int category, int type) { return orrin::test::MakeShopTestItem(category, type, true); });
    const orrin::test::ShopTestRooms rooms = orrin::test::BuildShopTestFloor(map_);
    room_ = rooms.shop;
    plainRoom_ = rooms.plain;
    objects_->Initialize(&map_);
    ASSERT_TRUE(loadDungeon("DropRangeTable = {} ShopTable = { { shop_type = 0 } }"));
    ASSERT_TRUE(loadFloor("FloorDesc = { map_size = {12, 14}, player_point = {1, 1}, shop_rate_table = {{0, 1}} }", 2));
    population_.desc = &set_;
    population_.route = &route_;
    population_.game = &game_;
    population_.objects = objects_;
    population_.items = items_;
    map_.SetPopulation(population_);
    // The run's floor is 0-based. Keeper types depend on it: keeper 1 is type 154 on index 2 but
    // 156 on index 0.
    game_.run.floor = 2;  // floor number 3
    player_.floorMap_ = &map_;
    map_.PutGameObj(kInsideShop.x, kInsideShop.y, &player_);
    map_.SetViewer(&player_);
    // The hooks only record that something was asked for. A theft therefore raises alarms_ without
    // spawning guards, and RaiseAlarm has a test of its own that calls it directly.
    ShopHooks hooks;
    hooks.queueAlarm = [this](CShop&) { ++alarms_; };
    hooks.queueJudgement = [this](CActor* player) { judged_.push_back(player); };
    hooks.playBgm = [this](int32_t bgm) { bgms_.push_back(bgm); };
    hooks.setSpawnTypes = [this](const std::vector<int32_t>& types) { spawnTypes_ = types; };
    // The type is noted before the answer is given, so a refused material is counted in stocked_
    // as well.
    hooks.addMaterial = [this](int32_t type) {
      stocked_.push_back(type);
      return stockAccepts_;
    };
    hooks.removeMaterial = [this](int32_t type) { unstocked_.push_back(type); };
    shop().SetHooks(std::move(hooks));
  }
  // The order matters: the merchandise goes while the item manager still exists, then the player
  // and its bag, then the remaining objects, and the managers last.
  void TearDown() override {
    shop().ClearMerchandise();
    // player_ is a member of the fixture and not an object made by the map, so it is taken off its
    // cell before the spawned objects are released.
    map_.UnlinkGameObj(&player_);
    player_.inventory_->ReleaseAll();
    objects_->ReleaseAll(false);
    objects_->DestroyReleased(nullptr);
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
    ItemServices::getInstance() = ItemServices{};
    // A test may have stored functions here that capture the fixture. They must not outlive it.
    RunShopSection::getInstance() = RunShopSection{};
    GameServices::getInstance() = saved_;
  }

  CShop& shop() { return map_.GetShop(); }
  IItemImpl* make(eItemCategory category, int type) { return items_->CreateItem(static_cast<int>(category), type); }
  // Unpaid goods in the player's bag.
  IItemImpl* carryUnpaid() {
    // The shop flag on an item in the bag is what makes it owed. The item is returned so that a
    // test can clear the flag again.
    IItemImpl* item = make(eItemCategory::Food, kPricedGoodsType);
    EXPECT_TRUE(item->SetShopFlag());
    EXPECT_EQ(player_.inventory_->Append(item), item);
    return item;
  }
  IItemImpl* lying(eItemCategory category, int type, QzPoint cell) {
    // DropItem gives the object lying on the floor. The shop flag and the price belong to the item
    // inside it, so that one is returned.
    CItem* object = map_.DropItem(make(category, type), cell, 0);
    EXPECT_NE(object, nullptr);
    return object != nullptr ? object->GetImpl() : nullptr;
  }
  void movePlayer(QzPoint cell) { map_.PutGameObj(cell.x, cell.y, &player_); }
  // The mark of a theft lives in the run's floor state and not in the shop, so a test that resets
  // floorState also forgets the theft.
  bool thief() const { return (game_.run.floorState.floorRuleFlags & FloorFlagThief) != 0; }
  std::vector<CActor*> actorsOfCategory(eActorCategory category) const {
    std::vector<CActor*> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      if (actor != &player_ && actor->category_ == category) out.push_back(actor);
    }
    return out;
  }

  GameServices saved_;
  PlayRecord play_;
  // play_ is declared before game_, so it is constructed before game_ receives it and destroyed
  // after it.
  GameData game_{play_, [] { return 1u; }};
  RouteDesc route_;
  FloorPopulation population_;
  CDungeonMap map_;
  CGameObjManager* objects_ = nullptr;
  CDungeonItemManager* items_ = nullptr;
  CActor player_;
  int room_ = -1;
  int plainRoom_ = -1;
  int alarms_ = 0;
  std::vector<CActor*> judged_;
  std::vector<int32_t> bgms_;
  std::vector<int32_t> spawnTypes_;
  std::vector<int32_t> stocked_;
  std::vector<int32_t> unstocked_;
  bool stockAccepts_ = true;
};

TEST_F(ShopTest, PostsFollowTheEntranceSideOrSurroundAStairOrTrap) {
  shop().Setup(room_, eShopType::Trubbleton);
  // Entrances on each side (made Entrance cells for the case), one inside the rectangle.
  struct Case {
    const char* what;
    QzPoint cell;
    int k;
    QzPoint post, sideA, sideB;
  };
  // The shop room spans x 3 to 8 and y 2 to 6. At an entrance on its edge the post is one step
  // inside, and side A lies to the left of someone walking in: from the west entrance (2, 4) the
  // post is (3, 4) and side A is (3, 3). At any other cell the post is the cell itself and k picks
  // a direction clockwise from north, with side B opposite. Keeper 9 wraps to 1, north-east,
  // giving (7, 3) and (5, 5) around (6, 4).
  const Case cases[] = {
      {"west entrance", kShopWestEntrance, 0, {3, 4}, {3, 3}, {3, 5}},
      {"east entrance", {9, 4}, 0, {8, 4}, {8, 5}, {8, 3}},
      {"north entrance", {5, 1}, 0, {5, 2}, {6, 2}, {4, 2}},
      {"south entrance", kShopSouthEntrance, 1, {5, 6}, {4, 6}, {6, 6}},
      {"entrance inside the room", {4, 4}, 0, {4, 4}, {-1, -1}, {-1, -1}},
      {"stair, keeper 0: north and south", {6, 4}, 0, {6, 4}, {6, 3}, {6, 5}},
      {"stair, keeper 2: east and west", {6, 4}, 2, {6, 4}, {7, 4}, {5, 4}},
      {"stair, keeper 9 wraps to 1", {6, 4}, 9, {6, 4}, {7, 3}, {5, 5}},
      {"corner: missing neighbours are the post", {0, 0}, 7, {0, 0}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eCellType before = map_.GetCellAt(c.cell)->GetCellType();
    // The table has no column for entrances, so they are recognised by their expected result:
    // either there are no sides (-1) or the post differs from the cell. Stairs and the corner keep
    // their cell type.
    if (c.sideA.x < 0 || c.post != c.cell) map_.GetCellAt(c.cell)->SetCellType(eCellType::Entrance);
    const GuardPosts posts = shop().GetGuardPosts(c.cell, c.k);
    // The type is put back before the expectations, so a failing case leaves the floor intact for
    // the next one.
    map_.GetCellAt(c.cell)->SetCellType(before);
    EXPECT_EQ(posts.post, c.post);
    EXPECT_EQ(posts.sides[0], c.sideA);
    EXPECT_EQ(posts.sides[1], c.sideB);
  }
  // A closed shop treats an entrance like any other cell.
  shop().Reset();
  // Once the shop is closed, the west entrance is its own post and keeper 0's side A is the cell
  // north of it, (2, 3).
  EXPECT_EQ(shop().GetGuardPosts(kShopWestEntrance, 0).post, kShopWestEntrance);
  EXPECT_EQ(shop().GetGuardPosts(kShopWestEntrance, 0).sides[0], (QzPoint{2, 3}));
}

TEST_F(ShopTest, KeeperTypesFollowTheShopTypeFloorAndKeeperNumber) {
  struct Case {
    eShopType type;
    int32_t floorIndex;
    int k;
    int32_t actorType;
  };
  // The guard types of a Trubbleton shop fit 154 + (floor number + k) % 4. On index 2, floor
  // number 3, keeper 1 gives 154 + 4 % 4 = 154 and keeper 4 gives 154 + 7 % 4 = 157. On index 0
  // keeper 1 gives 156. Keeper 0 and keeper 5 fall outside this cycle.
  const Case cases[] = {
      {eShopType::Trubbleton, 2, 0, 85},  {eShopType::Trubbleton, 2, 1, 154}, {eShopType::Trubbleton, 2, 2, 155},
      {eShopType::Trubbleton, 2, 4, 157}, {eShopType::Trubbleton, 0, 1, 156}, {eShopType::Trubbleton, 2, 5, 107},
      {eShopType::Bartolk, 2, 0, 48},     {eShopType::Bartolk, 2, 1, 10},     {eShopType::Bartolk, 2, 7, 10},
  };
  for (const Case& c : cases) {
    shop().Setup(room_, c.type);
    // The floor changes after Setup, so the type has to be worked out from the current floor at
    // the time of the call and not remembered from the opening.
    game_.run.floor = c.floorIndex;
    EXPECT_EQ(shop().KeeperActorType(c.k), c.actorType) << "type " << static_cast<int>(c.type) << " floor index "
                                                        << c.floorIndex << " keeper " << c.k;
  }
  shop().Setup(room_, eShopType::Bartolk);
  EXPECT_EQ(shop().GuardTypes(), std::vector<int32_t>{10});
  shop().Setup(room_, eShopType::Trubbleton);
  EXPECT_EQ(shop().GuardTypes(), (std::vector<int32_t>{154, 155, 156, 157}));
}

TEST_F(ShopTest, ARoomBecomesAShopWithAKeeperPerEntranceOrOneByItsStair) {
  ASSERT_TRUE(map_.CreateShopRoom(room_));
  EXPECT_EQ(map_.GetRoomType(room_), eRoomType::Shop);
  EXPECT_TRUE(shop().IsOpen());
  EXPECT_EQ(shop().GetKeeperKind(), static_cast<int>(eShopType::Trubbleton));
  // This is a copy of the list. It still holds both pointers when the shop's own list shrinks
  // after the death below.
  const std::vector<Guard*> keepers = shop().GetShopkeepers();
  ASSERT_EQ(keepers.size(), 2u);
  // Floor number 3: keeper 0 the Trubbleton, keeper 1 the first Vezurazire.
  EXPECT_EQ(keepers[0]->GetActor()->actorType_, 85);
  EXPECT_EQ(keepers[1]->GetActor()->actorType_, 154);
  // Keeper 0 has the west entrance and keeper 1 the south one. With nothing owed each stands on
  // side A of its post, which leaves the way through the post open.
  EXPECT_EQ(keepers[0]->GetPost(), (QzPoint{3, 4}));
  EXPECT_EQ(keepers[0]->GetActor()->GetPoints(), (QzPoint{3, 3})) << "on its first home cell";
  EXPECT_EQ(keepers[1]->GetActor()->GetPoints(), (QzPoint{4, 6}));
  for (Guard* keeper : keepers) {
    EXPECT_TRUE(keeper->GetActor()->IsExcludedAsTarget());
    EXPECT_TRUE(shop().IsShopkeeper(keeper->GetActor()));
    EXPECT_EQ(keeper->GetActor()->category_, eActorCategory::NonPlayer);
  }
  EXPECT_TRUE(shop().IsInShopRoom(kInsideShop));
  EXPECT_FALSE(shop().IsInShopRoom(kShopCorridor));

  // A keeper that dies leaves the list.
  keepers[1]->ConfirmDeath(DeadInfo{});
  EXPECT_EQ(shop().GetShopkeepers().size(), 1u);

  // Leaving the floor closes the shop; a stair in the room: one keeper beside it.
  map_.ClearFloor();
  EXPECT_FALSE(shop().IsOpen());
  EXPECT_TRUE(shop().GetShopkeepers().empty());
  room_ = orrin::test::BuildShopTestFloor(map_).shop;
  // The stair has to lie in the room before CreateShopRoom runs, because that call decides how
  // many keepers there are and where. With a stair one keeper replaces the one per entrance, and
  // its post is the stair's own cell.
  ASSERT_NE(map_.CreateItemByType(static_cast<int>(eItemCategory::Stair), 0, {6, 4}, 0), nullptr);
  ASSERT_TRUE(map_.CreateShopRoom(room_));
  ASSERT_EQ(shop().GetShopkeepers().size(), 1u);
  EXPECT_EQ(shop().GetShopkeepers()[0]->GetPost(), (QzPoint{6, 4}));
}

TEST_F(ShopTest, AFloorWithAnOpenShopGetsNoSecondOneNorSecondKeepers) {
  ASSERT_TRUE(map_.CreateShopRoom(room_));
  const std::vector<Guard*> keepers = shop().GetShopkeepers();
  ASSERT_EQ(keepers.size(), 2u);
  // All actors are counted, not only the listed keepers, so a keeper that was spawned but not
  // entered in the shop's list would also show.
  const int32_t actors = objects_->GetList(eGameObjType::Actor).count;
  const int other = plainRoom_;  // big enough for a shop of its own
  struct Case {
    const char* what;
    int room;
  };
  const Case cases[] = {{"the same room again", room_}, {"another room", other}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orrin::test::LogCapture log;
    EXPECT_FALSE(map_.CreateShopRoom(c.room));
    // The message names the room of the open shop in both cases, not the room that was asked for.
    EXPECT_EQ(log.count("the floor's shop is already open in room " + std::to_string(room_)), 1);
    EXPECT_EQ(objects_->GetList(eGameObjType::Actor).count, actors) << "no keeper spawned";
    EXPECT_EQ(shop().GetShopkeepers(), keepers);
    EXPECT_EQ(shop().GetRoomIndex(), room_);
  }
  EXPECT_EQ(map_.GetRoomType(other), eRoomType::Normal);
}

TEST_F(ShopTest, OnlyRoomsOfFourByFiveOrMoreBecomeShops) {
  struct Case {
    int right, bottom;
    bool shop;
  };
  // The corners are inclusive. From (3, 2) to (6, 5) is 4 by 4 and too small, while (6, 6) gives 4
  // by 5 and (7, 5) gives 5 by 4, so either orientation will do. 3 by 5 fails because the shorter
  // side needs 4.
  const Case cases[] = {{6, 5, false}, {6, 6, true}, {7, 5, true}, {5, 6, false}};
  for (const Case& c : cases) {
    map_.ClearFloor();
    BuildFloor(map_, orrin::test::kShopTestFloor);
    const int room = AddTestRoom(map_, 3, 2, c.right, c.bottom, eRoomType::Shop);
    EXPECT_EQ(map_.CreateShopRoom(room), c.shop) << c.right << "," << c.bottom;
    // The room is added with the type Shop already set. A refused room must fall back to Normal
    // and not stay a shop without keepers.
    EXPECT_EQ(map_.GetRoomType(room), c.shop ? eRoomType::Shop : eRoomType::Normal);
  }
}

TEST_F(ShopTest, TheftHappensOnLeavingOrOnAStairWithUnpaidGoodsAndOncePerFloor) {
  struct Case {
    const char* what;
    QzPoint cell;
    bool unpaid;
    bool stair;
    uint16_t flags;
    bool theft;
  };
  // A stair counts as a way out even inside the room. Outside the room it takes both unpaid goods
  // and a floor without FloorFlagTimeStopped to make a theft.
  const Case cases[] = {
      {"inside the room", kInsideShop, true, false, 0, false},
      {"on a stair inside the room", kInsideShop, true, true, 0, true},
      {"in the corridor", kShopCorridor, true, false, 0, true},
      {"in the corridor with nothing owed", kShopCorridor, false, false, 0, false},
      {"in the corridor while thefts get no response", kShopCorridor, true, false, FloorFlagTimeStopped, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map_.ClearFloor();
    room_ = orrin::test::BuildShopTestFloor(map_).shop;
    ASSERT_TRUE(map_.CreateShopRoom(room_));
    // A theft is answered once per floor, so the floor state is renewed for each case. The case's
    // own flags are set on the clean state.
    game_.run.floorState = RunFloorState{};
    game_.run.floorState.floorRuleFlags = c.flags;
    alarms_ = 0;
    spawnTypes_.clear();
    // Goods left from the case before would still be owed and would spoil the case with nothing
    // owed.
    player_.inventory_->DeleteAll();
    if (c.unpaid) carryUnpaid();
    if (c.stair) {
      // The stair comes after the shop was opened, so the keepers still belong to the entrances
      // and only the theft check meets it.
      ASSERT_NE(map_.CreateItemByType(static_cast<int>(eItemCategory::Stair), 0, c.cell, 0), nullptr);
    }
    movePlayer(c.cell);
    shop().CheckShoplifting();
    EXPECT_EQ(thief(), c.theft);
    EXPECT_EQ(alarms_, c.theft ? 1 : 0);
    for (Guard* keeper : shop().GetShopkeepers()) {
      EXPECT_EQ(keeper->GetActor()->category_, c.theft ? eActorCategory::Enemy : eActorCategory::NonPlayer);
    }
    if (!c.theft) continue;
    EXPECT_EQ(spawnTypes_, shop().GuardTypes());
    EXPECT_EQ(game_.run.floorState.floorMusicId, 37);
    EXPECT_TRUE(play_.TestProgressBit(40));
    // The goods are still unpaid and the player still stands outside, so only the once-per-floor
    // rule can hold the second alarm back.
    shop().CheckShoplifting();
    EXPECT_EQ(alarms_, 1) << "a second check on the floor does nothing";
  }
}

// A floor continued with goods unpaid: the keepers' records read back, the
// shop takes the room again and finds both by their posts; they head for
// their posts and face the player.
TEST_F(ShopTest, KeepersLoadedInsideAShopWithGoodsUnpaidGoBackToTheirPosts) {
  ASSERT_TRUE(map_.CreateShopRoom(room_));
  carryUnpaid();
  // The player is inside the room, so this is no theft. It makes the shop notice the debt before
  // the keepers are saved.
  shop().CheckShoplifting();
  ASSERT_FALSE(thief());
  const std::vector<Guard*> keepers = shop().GetShopkeepers();
  ASSERT_EQ(keepers.size(), 2u);
  std::vector<std::vector<uint8_t>> records;
  std::vector<QzPoint> posts;
  for (Guard* keeper : keepers) {
    BinaryWriter writer;
    keeper->Save(writer);
    records.push_back(writer.Data());
    posts.push_back(keeper->GetPost());
  }
  // The continued floor: the keepers stand where they were saved, facing
  // away, their records read back before the shop knows them.
  for (size_t i = 0; i < keepers.size(); ++i) {
    // The keepers are turned away from the player on purpose, so the facing expected below can
    // only come from the shop taking its room again.
    keepers[i]->GetActor()->facing_ = map_.GetOppositeDirection(
        CDungeonMap::GetDirection(keepers[i]->GetActor()->GetPoints(), player_.GetPoints()));
    BinaryReader reader(records[i], 0);
    keepers[i]->Load(reader);
  }
  // The posts come from the records just read, and AttachRoom finds the keepers by them. The list
  // must hold the same objects in the same order, with none spawned anew.
  shop().AttachRoom(room_);
  ASSERT_EQ(shop().GetShopkeepers(), keepers);
  for (size_t i = 0; i < keepers.size(); ++i) {
    SCOPED_TRACE(i);
    CActor* actor = keepers[i]->GetActor();
    // With goods unpaid the destination is the post itself, the cell that bars the way, and not
    // the home cell beside it.
    EXPECT_EQ(keepers[i]->GetDestination(), posts[i]);
    EXPECT_EQ(actor->facing_, CDungeonMap::GetDirection(actor->GetPoints(), player_.GetPoints()));
    EXPECT_EQ(actor->category_, eActorCategory::NonPlayer);
  }
}

TEST_F(ShopTest, KeepersBlockTheExitWhileSomethingIsOwed) {
  ASSERT_TRUE(map_.CreateShopRoom(room_));
  Guard* keeper = shop().GetShopkeepers()[0];
  EXPECT_EQ(keeper->GetDestination(), (QzPoint{3, 3}));
  IItemImpl* goods = carryUnpaid();
  shop().CheckShoplifting();
  EXPECT_FALSE(thief());
  EXPECT_EQ(keeper->GetDestination(), keeper->GetPost());
  // The goods stop being owed first, so the 30 added next is the only debt left: GetUnpaidTotal
  // counts flagged goods and the floor's unpaid sum together.
  goods->ClearShopFlag();
  shop().AddDebt(30);
  EXPECT_EQ(game_.run.floorState.unpaid, 30);
  EXPECT_EQ(keeper->GetDestination(), keeper->GetPost()) << "a used-up item's price is owed too";
  game_.run.floorState.unpaid = 0;
  // Home cell A taken by someone else: B.
  CActor blocker;
  blocker.floorMap_ = &map_;
  map_.PutGameObj(3, 3, &blocker);
  // Writing unpaid directly tells the keeper nothing, so it is asked by hand to choose again.
  // Nothing is owed, so it wants a home cell, and with side A at (3, 3) taken it settles on side
  // B.
  keeper->UpdateGuardPost();
  EXPECT_EQ(keeper->GetDestination(), (QzPoint{3, 5}));
  // The blocker is a local object, so it must leave the map before the test's scope ends.
  map_.UnlinkGameObj(&blocker);
}

TEST_F(ShopTest, JudgementTakesTheAlarmsPlaceWithOrbJudgmentOrALivingThorvel) {
  struct Case {
    const char* what;
    bool orb;
    int thorvelHp;  // -1: no Thorvel
    bool judged;
  };
  const Case cases[] = {
      {"neither", false, -1, false},
      {"orb Judgment carried", true, -1, true},
      {"a living Thorvel", false, 10, true},
      {"a dead Thorvel", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A living Thorvel from the case before would cause a judgement in the next one. Releasing
    // only retires the objects, and DestroyReleased then removes them.
    objects_->ReleaseAll(false);
    objects_->DestroyReleased(nullptr);
    map_.ClearFloor();
    room_ = orrin::test::BuildShopTestFloor(map_).shop;
    map_.PutGameObj(kShopCorridor.x, kShopCorridor.y, &player_);
    // Setup opens the shop without spawning keepers, so the floor holds no other actors that could
    // matter here.
    shop().Setup(room_, eShopType::Trubbleton);
    game_.run.floorState = RunFloorState{};
    alarms_ = 0;
    judged_.clear();
    player_.inventory_->DeleteAll();
    carryUnpaid();
    if (c.orb) {
      IItemImpl* holder = make(eItemCategory::Food, 1);
      // The orb sits on an ordinary food item in the bag. That item has no shop flag, so the only
      // debt is still the one from carryUnpaid.
      holder->AppendOrb(std::make_unique<OrbData>(116));
      ASSERT_EQ(player_.inventory_->Append(holder), holder);
    }
    if (c.thorvelHp >= 0) {
      CActor* thorvel = map_.SpawnActor(kCategoryNonPlayer, 7, 1, 1, {6, 4}, 0);
      ASSERT_NE(thorvel, nullptr);
      // The HP is set after spawning. At 0 the actor is still on the map but no longer counts, and
      // the usual alarm is raised.
      thorvel->hp_ = c.thorvelHp;
    }
    shop().CheckShoplifting();
    EXPECT_TRUE(thief());
    EXPECT_EQ(judged_.size(), c.judged ? 1u : 0u);
    if (c.judged) {
      EXPECT_EQ(judged_[0], &player_);
    }
    EXPECT_EQ(alarms_, c.judged ? 0 : 1);
  }
}

TEST_F(ShopTest, TheAlarmRemakesTheEnemiesAndSpawnsSixToTenGuards) {
  shop().Setup(room_, eShopType::Trubbleton);
  ASSERT_NE(map_.SpawnEnemy(13, 1, 1, {4, 3}), nullptr);
  ASSERT_NE(map_.SpawnEnemy(13, 1, 1, {7, 5}), nullptr);
  ASSERT_NE(shop().SpawnShopkeeper(kShopWestEntrance, 1), nullptr);
  // The keeper now belongs to the Enemy category while staying in the shop's list, so the test can
  // tell whether the alarm spares it.
  shop().GetShopkeepers()[0]->TurnHostile(nullptr);  // hostile but still a keeper
  for (uint32_t draw : {0u, 2u, 4u}) {
    SCOPED_TRACE(draw);
    // Guards from earlier passes stay on the floor, so the count is taken anew each time: 3
    // enemies before the first pass, 3 + 6 = 9 before the second and 9 + 8 = 17 before the third.
    const size_t before = actorsOfCategory(eActorCategory::Enemy).size();
    map_.SetRandomDraw([draw] { return draw; });
    CCommandController sequence;
    EXPECT_TRUE(shop().RaiseAlarm(sequence));
    const size_t spawned = actorsOfCategory(eActorCategory::Enemy).size() - before;
    EXPECT_EQ(spawned, 6 + draw) << "6 plus a draw of 0..4";
    // The remaking is queued as CallFunction steps and the sequence is not run here, so the old
    // enemies keep type 13. The new guards, in contrast, are on the map as soon as RaiseAlarm
    // returns.
    size_t remade = 0;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      remade += sequence.GetStep(i)->GetType() == eCommandType::CallFunction;
    }
    EXPECT_EQ(remade, before - 1) << "every enemy but the keeper";
    std::set<int> types;
    for (CActor* enemy : actorsOfCategory(eActorCategory::Enemy)) {
      if (!shop().IsShopkeeper(enemy) && enemy->actorType_ != 13) types.insert(enemy->actorType_);
    }
    for (int type : types) EXPECT_TRUE(type >= 154 && type <= 157) << type;
  }
  for (CActor* enemy : actorsOfCategory(eActorCategory::Enemy)) {
    // Whatever is not of type 13 came from the shop, whether a guard or the hostile keeper, and
    // must be steered by a Guard behaviour.
    if (enemy->actorType_ != 13) {
      EXPECT_NE(dynamic_cast<Guard*>(enemy->GetBehaviour()), nullptr) << enemy->actorType_;
    }
  }
  // A Bartolk shop's keepers past the first are plain guards too.
  shop().Setup(room_, eShopType::Bartolk);
  CActor* guard = shop().SpawnShopkeeper(kShopSouthEntrance, 1);
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->actorType_, 10);
  EXPECT_NE(dynamic_cast<Guard*>(guard->GetBehaviour()), nullptr);
}

TEST_F(ShopTest, PayingEverythingNeedsTheWholeSumAndUnderpayingChangesNothing) {
  ASSERT_TRUE(map_.CreateShopRoom(room_));
  IItemImpl* goods = carryUnpaid();
  game_.run.floorState.unpaid = 25;
  // The total adds the price of flagged goods in the bag to the sum already run up on the floor.
  EXPECT_EQ(CShop::GetUnpaidTotal(), orrin::test::kPricedBuyPrice + 25);
  // One coin short of the total. Paying is all or nothing, so neither the floor's debt nor the
  // goods may be settled in part.
  game_.moneyCarried = orrin::test::kPricedBuyPrice + 24;
  EXPECT_FALSE(shop().CanLeavePaid());
  EXPECT_EQ(game_.moneyCarried, static_cast<uint32_t>(orrin::test::kPricedBuyPrice + 24));
  EXPECT_EQ(game_.run.floorState.unpaid, 25);
  EXPECT_TRUE(goods->IsShopItem());
  game_.moneyCarried = 1000;
  // Despite its name the call also pays: it takes the money, clears the floor's debt and removes
  // the shop flag from the goods.
  EXPECT_TRUE(shop().CanLeavePaid());
  EXPECT_EQ(game_.moneyCarried, static_cast<uint32_t>(1000 - orrin::test::kPricedBuyPrice - 25));
  EXPECT_EQ(game_.run.floorState.unpaid, 0);
  EXPECT_FALSE(goods->IsShopItem());
  EXPECT_EQ(CShop::GetUnpaidTotal(), 0);
  EXPECT_TRUE(shop().CanLeavePaid()) << "nothing owed";
}

TEST_F(ShopTest, TheShopBuysWhatLiesInItsRoomUpToTheMoneyLimit) {
  ASSERT_TRUE(map_.CreateShopRoom(room_));
  IItemImpl* offered = lying(eItemCategory::Food, kPricedGoodsType, {4, 3});
  IItemImpl* second = lying(eItemCategory::Food, kPricedGoodsType, {7, 5});
  IItemImpl* outside = lying(eItemCategory::Food, kPricedGoodsType, {1, 4});
  // Without descriptions food sells for nothing (whatever database an earlier test left).
  FreeItemDatabase();
  IItemImpl* worthless = lying(eItemCategory::Food, 1, {6, 3});
  EXPECT_EQ(shop().GetOfferedGoodsValue(), 2 * kPricedSellPrice);
  struct Case {
    uint32_t money;
    uint32_t after;
  };
  // In the second case only 50 more fits under the limit. The purse stops there and the rest of
  // the payment is lost, but the play record still counts it in full.
  const Case cases[] = {{0, 2 * kPricedSellPrice}, {GameData::kMoneyCarriedLimit - 50, GameData::kMoneyCarriedLimit}};
  for (const Case& c : cases) {
    // The first payment turned both items into shop goods, which the shop does not buy again.
    // Clearing the flags offers them once more.
    offered->ClearShopFlag();
    second->ClearShopFlag();
    game_.moneyCarried = c.money;
    game_.CurrentPlayRecord()->totalMoney = 0;
    shop().GuardsReact();
    EXPECT_EQ(game_.moneyCarried, c.after);
    EXPECT_EQ(game_.CurrentPlayRecord()->totalMoney, 2 * kPricedSellPrice) << "the record counts the whole payment";
    EXPECT_TRUE(offered->IsShopItem());
    EXPECT_TRUE(second->IsShopItem());
    EXPECT_FALSE(outside->IsShopItem());
    EXPECT_FALSE(worthless->IsShopItem());
  }
  EXPECT_EQ(shop().GetOfferedGoodsValue(), 0) << "nothing left to buy";
}

// Adds a Lua state of the fixture's own in which create_merchandise is defined. The shop's lists
// are cleared by the base TearDown before that state is closed.
class ShopMerchandiseTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    L_ = luaL_newstate();
    luaL_openlibs(L_);
  }
  void TearDown() override {
    ShopTest::TearDown();
    lua_close(L_);
  }
  void defineMerchandise(const std::string& code) { ASSERT_EQ(luaL_dostring(L_, code.c_str()), 0); }
  lua_State* L_ = nullptr;
};

TEST_F(ShopMerchandiseTest, AScriptFillsThreeListsOnceOrGivesNoneWhenItFails) {
  const int food = static_cast<int>(eItemCategory::Food);
  const int material = static_cast<int>(eItemCategory::Material);
  struct Case {
    const char* what;
    std::string code;
    std::vector<size_t> sizes;  // empty: no lists
    const char* logged;
  };
  // An entry is a category, a type and an optional count. Anything that is not a usable entry,
  // such as 'x' or {}, is skipped while the rest of its list stays. An error or a wrong number of
  // tables gives no lists at all, not a partial set.
  const Case cases[] = {
      {"three empty tables", "function create_merchandise() return {}, {}, {} end", {0, 0, 0}, nullptr},
      {"entries by category and type",
       "function create_merchandise() return {{" + std::to_string(food) + ", 7}, {" + std::to_string(material) +
           ", 2, 5}}, {}, {{" + std::to_string(food) + ", 7}, 'x', {}} end",
       {2, 0, 1},
       nullptr},
      {"numbers past 32 bits name nothing",
       "function create_merchandise() return {{" + std::to_string(food) + ", 7 + 2^32}, {" + std::to_string(food) +
           ", 1e300}, {" + std::to_string(food) + ", -1e300}, {" + std::to_string(food) + ", 0/0}, {2^40 + " +
           std::to_string(food) + ", 7}, {" + std::to_string(food) + ", 7.9}}, {}, {} end",
       {1, 0, 0},
       nullptr},
      {"an error", "function create_merchandise() error('no stock') end", {}, "no stock"},
      {"two tables", "function create_merchandise() return {}, {} end", {}, "three tables expected"},
      {"no function", "create_merchandise = 3", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shop().ClearMerchandise();
    defineMerchandise(c.code);
    orrin::test::LogCapture log;
    shop().CreateMerchandise(L_);
    const auto& lists = shop().GetMerchandise();
    ASSERT_EQ(lists.size(), c.sizes.size());
    for (size_t i = 0; i < lists.size(); ++i) {
      EXPECT_EQ(lists[i].size(), c.sizes[i]) << "list " << i;
      for (IItemImpl* item : lists[i]) {
        EXPECT_TRUE(shop().HoldsMerchandise(item));
        EXPECT_TRUE(item->IsShopItem());
      }
    }
    EXPECT_EQ(shop().GetCurrentMerchandiseIndex(), c.sizes.empty() ? -1 : 0);
    if (c.logged) {
      EXPECT_EQ(log.count(c.logged), 1) << log.text();
    }
    lua_getglobal(L_, "create_merchandise");
    // The global is gone after the call even when the function failed, so a broken script is not
    // run again on each visit. The empty stack below shows that the error path cleans up too.
    EXPECT_EQ(lua_isfunction(L_, -1), 0) << "runs once per definition";
    lua_pop(L_, 1);
    EXPECT_EQ(lua_gettop(L_), 0);
  }
  // Lists exist: a new definition waits.
  defineMerchandise("function create_merchandise() return {}, {}, {} end");
  shop().CreateMerchandise(L_);
  defineMerchandise("function create_merchandise() return {{3, 7}}, {}, {} end");
  // Three empty lists still count as lists, so the second function is not used until
  // ClearMerchandise removes them. List 0 therefore stays empty.
  shop().CreateMerchandise(L_);
  EXPECT_EQ(shop().GetMerchandise()[0].size(), 0u);
  struct Select {
    int index, current;
  };
  // Three lists make 0 to 2 valid. Any other index leaves no current list, shown as -1, and a
  // later valid one selects again.
  for (const Select& s : {Select{2, 2}, Select{3, -1}, Select{-1, -1}, Select{0, 0}}) {
    shop().SetCurrentMerchandise(s.index);
    EXPECT_EQ(shop().GetCurrentMerchandiseIndex(), s.current) << s.index;
  }
}

// An entry's count is a tag's uses and a gap bag's size, 1 when not given.
TEST_F(ShopMerchandiseTest, AnEntrysCountGivesTagUsesAndBagSizes) {
  // The database is local and is gone before TearDown runs, so goods made from its descriptions
  // have to be cleared at the end of the test itself.
  orrin::test::LoadedItemDatabase database;
  ASSERT_TRUE(database.load(orrin::test::EmptyItemDescChunks()));
  const std::string tag = std::to_string(static_cast<int>(eItemCategory::Tag));
  const std::string bag = std::to_string(static_cast<int>(eItemCategory::Sukima));
  struct Case {
    bool bag;
    const char* entry;  // after the category
    int expected;       // the tag's uses or the bag's capacity
  };
  // Counts are clamped instead of refused: a tag holds 0 to 10 uses, so 25 becomes 10 and -4
  // becomes 0, and a bag 0 to 9 places, so 50 becomes 9. A missing count or a string gives 1,
  // while 0/0 gives 0.
  const Case cases[] = {
      {false, "0, 3", 3},  {false, "0", 1},     {false, "0, 'x'", 1}, {false, "0, 25", 10},
      {false, "0, -4", 0}, {false, "0, 0/0", 0}, {true, "0, 4", 4},    {true, "0", 1},
      {true, "0, 50", 9},  {true, "0, -2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bag ? "bag " : "tag ") + c.entry);
    shop().ClearMerchandise();
    defineMerchandise("function create_merchandise() return {{" + (c.bag ? bag : tag) + ", " + c.entry +
                      "}}, {}, {} end");
    shop().CreateMerchandise(L_);
    ASSERT_EQ(shop().GetMerchandise().size(), 3u);
    ASSERT_EQ(shop().GetMerchandise()[0].size(), 1u);
    IItemImpl* goods = shop().GetMerchandise()[0][0];
    if (c.bag) {
      ASSERT_NE(AsSukima(goods), nullptr);
      EXPECT_EQ(AsSukima(goods)->GetCapacity(), c.expected);
    } else {
      ASSERT_NE(AsTag(goods), nullptr);
      EXPECT_EQ(AsTag(goods)->GetUses(), c.expected);
    }
  }
  shop().ClearMerchandise();  // while the descriptions are loaded
}

TEST_F(ShopMerchandiseTest, BuyingTakesTheMoneyAndSellingAMaterialCopiesIt) {
  const int food = static_cast<int>(eItemCategory::Food);
  defineMerchandise("function create_merchandise() return {{" + std::to_string(food) + ", 7}, {" +
                    std::to_string(static_cast<int>(eItemCategory::Material)) + ", 3}}, {}, {} end");
  shop().CreateMerchandise(L_);
  ASSERT_EQ(shop().GetMerchandise()[0].size(), 2u);
  // The order within a list is not taken for granted, so the food and the material are told apart
  // by category.
  IItemImpl* goods = shop().GetMerchandise()[0][0]->IsCategory(eItemCategory::Food) ? shop().GetMerchandise()[0][0]
                                                                                       : shop().GetMerchandise()[0][1];
  IItemImpl* stock = goods == shop().GetMerchandise()[0][0] ? shop().GetMerchandise()[0][1] : shop().GetMerchandise()[0][0];

  // Too little money: nothing changes.
  game_.moneyCarried = orrin::test::kPricedBuyPrice - 1;
  EXPECT_FALSE(shop().SellItem(goods, &player_));
  EXPECT_EQ(shop().GetMerchandise()[0].size(), 2u);
  game_.moneyCarried = 1000;
  // SellItem is the shop selling to the actor. The item itself moves from the list to the bag and
  // loses its shop flag, so it is not owed when the player leaves.
  EXPECT_TRUE(shop().SellItem(goods, &player_));
  EXPECT_EQ(game_.moneyCarried, static_cast<uint32_t>(1000 - orrin::test::kPricedBuyPrice));
  EXPECT_EQ(player_.inventory_->IndexOf(goods), 0);
  EXPECT_FALSE(goods->IsShopItem());
  EXPECT_FALSE(shop().SellItem(goods, &player_)) << "no longer listed";
  // A material bought goes to the stock; a stock that refuses keeps it listed.
  stockAccepts_ = false;
  // The stock is asked before the item leaves the list, so a refusal keeps it on sale.
  EXPECT_FALSE(shop().SellItem(stock, &player_));
  EXPECT_EQ(shop().GetMerchandise()[0].size(), 1u);
  stockAccepts_ = true;
  EXPECT_TRUE(shop().SellItem(stock, &player_));
  EXPECT_TRUE(shop().GetMerchandise()[0].empty());
  // The hook notes a type even when it refuses, so the two entries are one refusal and one
  // purchase.
  EXPECT_EQ(stocked_.size(), 2u);

  // Selling: a material's copy joins the list, one unit leaves the stock.
  IItemImpl* material = make(eItemCategory::Material, 3);
  ASSERT_EQ(player_.inventory_->Append(material), material);
  const uint32_t money = game_.moneyCarried;
  // CanSell carries out the sale from the player to the shop. It pays the price and puts the goods
  // on the current list.
  EXPECT_TRUE(shop().CanSell(material));
  EXPECT_EQ(game_.moneyCarried, money + kPricedSellPrice);
  ASSERT_EQ(shop().GetMerchandise()[0].size(), 1u);
  IItemImpl* copy = shop().GetMerchandise()[0][0];
  EXPECT_NE(copy, material);
  EXPECT_TRUE(copy->IsCategory(eItemCategory::Material));
  EXPECT_TRUE(shop().HoldsMerchandise(copy));
  EXPECT_EQ(unstocked_, std::vector<int32_t>{3});
  EXPECT_EQ(material->location_, eItemLocation::Inventory) << "the stock's unit left, not the item";
  // Any other item moves into the list.
  EXPECT_TRUE(shop().CanSell(goods));
  EXPECT_EQ(player_.inventory_->IndexOf(goods), -1);
  EXPECT_TRUE(shop().HoldsMerchandise(goods));
  EXPECT_FALSE(shop().CanSell(goods)) << "shop goods already";
  game_.moneyCarried = GameData::kMoneyCarriedLimit;
  // A full purse does not stop a sale: the item is taken and the money stays at the limit.
  EXPECT_TRUE(shop().CanSell(material));
  EXPECT_EQ(game_.moneyCarried, GameData::kMoneyCarriedLimit);
  // Index 5 selects nothing, so the shop has no list to put the goods on and refuses them.
  shop().SetCurrentMerchandise(5);
  EXPECT_FALSE(shop().CanSell(material)) << "no current list";
}

TEST_F(ShopMerchandiseTest, TheRecordRoundTripsAndDropsUnknownOrPlacedIds) {
  std::vector<IItemImpl*> made;
  for (int i = 0; i < 4; ++i) made.push_back(make(eItemCategory::Food, kPricedGoodsType));
  BinaryWriter ids;
  // Saving the item records gives the items their ids in the order they were made, so made[i] has
  // id i and the lists below can name them by number.
  items_->Save(ids);
  ASSERT_EQ(player_.inventory_->Append(made[3]), made[3]);
  // List 0: ids 0, 1, 999 (unknown), 0 again; list 1: id 3 (in the bag); list 2: id 2.
  std::vector<std::vector<uint8_t>> blobs;
  for (const std::vector<int32_t>& list : {std::vector<int32_t>{0, 1, 999, 0}, {3}, {2}}) {
    // A list is written as its length followed by one 32-bit id per item, and the record is an
    // array of three such blobs.
    BinaryWriter blob;
    blob.WriteU32(static_cast<uint32_t>(list.size()));
    for (int32_t id : list) blob.WriteI32(id);
    blobs.push_back(blob.Take());
  }
  BinaryWriter record;
  record.WriteBlobArray(blobs);
  orrin::test::LogCapture log;
  BinaryReader in(record.Data(), 0);
  shop().Load(in);
  const auto& lists = shop().GetMerchandise();
  ASSERT_EQ(lists.size(), 3u);
  // An id is taken only if its item exists and has no holder yet. The second 0 is dropped because
  // the first one placed the item in this list, and id 3 because it lies in the bag. The other ids
  // keep their order.
  EXPECT_EQ(lists[0], (std::vector<IItemImpl*>{made[0], made[1]}));
  EXPECT_TRUE(lists[1].empty());
  EXPECT_EQ(lists[2], std::vector<IItemImpl*>{made[2]});
  EXPECT_EQ(log.count("item id 999 names no item"), 1) << log.text();
  EXPECT_EQ(log.count("item id 0 is already placed"), 1);
  EXPECT_EQ(log.count("item id 3 is already placed"), 1);
  EXPECT_EQ(made[3]->location_, eItemLocation::Inventory);

  // Saved again, it reads back the same.
  BinaryWriter manager2;
  items_->Save(manager2);
  BinaryWriter again;
  shop().Save(again);
  const std::vector<std::vector<IItemImpl*>> kept = shop().GetMerchandise();
  // Releasing empties the lists without destroying the items. Their holders are cleared as well,
  // or the next Load would drop them as already placed. made[3] is left alone because the bag
  // still holds it.
  shop().ReleaseMerchandise();
  for (IItemImpl* item : made) {
    if (item != made[3]) item->ClearHolder();
  }
  BinaryReader reread(again.Data(), 0);
  shop().Load(reread);
  EXPECT_EQ(shop().GetMerchandise(), kept);
}

TEST_F(ShopMerchandiseTest, TheRunRecordCarriesTheShopSectionWithOrWithoutAShop) {
  // Goods the item records read back as they were.
  const int other = static_cast<int>(eItemCategory::Other);
  defineMerchandise("function create_merchandise() return {{" + std::to_string(other) + ", 1}}, {}, {} end");
  shop().CreateMerchandise(L_);
  RunShopSection& section = RunShopSection::getInstance();
  // These functions join the shop to the run record: Write and Read reach the lists through them,
  // without knowing the shop itself.
  section.save = [this](BinaryWriter& writer) { shop().Save(writer); };
  section.load = [this](BinaryReader& reader) { shop().Load(reader); };
  section.release = [this] { shop().ReleaseMerchandise(); };
  BinaryWriter written;
  game_.run.Write(written);
  BinaryReader read(written.Data(), 0);
  game_.run.Read(read);
  ASSERT_EQ(shop().GetMerchandise().size(), 3u);
  ASSERT_EQ(shop().GetMerchandise()[0].size(), 1u);
  EXPECT_TRUE(shop().HoldsMerchandise(shop().GetMerchandise()[0][0]));
  // Reading the run reads the items too, so the list must point at items that the manager owns now
  // and not at earlier ones.
  EXPECT_TRUE(items_->Owns(shop().GetMerchandise()[0][0]));
  // The shop took in the section's bytes, so none are left over in shopState.
  EXPECT_TRUE(game_.run.shopState.empty());

  // Without a shop the section's bytes are kept and written back unchanged.
  section = RunShopSection{};
  // With the section cleared, no release function is set for Read to call, so the lists are
  // emptied by hand before the items are read again.
  shop().ReleaseMerchandise();
  BinaryReader keep(written.Data(), 0);
  game_.run.Read(keep);
  EXPECT_FALSE(game_.run.shopState.empty());
  BinaryWriter rewritten;
  game_.run.Write(rewritten);
  // The comparison covers the whole run record, so bytes that nobody could interpret must come
  // back in the same place and unaltered.
  EXPECT_EQ(rewritten.Data(), written.Data());
}

}  // namespace
