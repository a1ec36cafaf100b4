// Floor alterations: the floor made one room (its kind, the viewer's
// welcome, the keepers' new posts), items taken off the floor (stairs and
// warp traps stay, unpaid goods add to the debt), the reserved marks, the
// player character changed or swapped, and the partners removed, found and
// made again to match the party.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/experience.h"
#include "game/actor/guard.h"
#include "game/actor/playercontroller.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnmanager.h"
#include "game/services/gameservices.h"
#include "support/broken_walls.h"
#include "support/populated_floor.h"
#include "support/shop_floor.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// A monster house A (1..6, 1..5) and room B (8..12, 1..5), joined by the
// entrance (7, 3); the corner (0, 0) is HardWall.
const std::vector<std::string> kAlteredFloor = {
    "H#############",  //
    "#......#.....#",  //
    "#......#.....#",  //
    "#......E.....#",  //
    "#......#.....#",  //
    "#......#.....#",  //
    "##############",
};
// This is the E in row 3, column 7 of the drawing, counted from 0. SetUp lists it as an entrance
// of the second room and also hands it to the player's spawn.
constexpr QzPoint kAlteredEntrance{7, 3};

constexpr int kAlteredStair = static_cast<int>(eItemCategory::Stair);
constexpr int kAlteredTrap = static_cast<int>(eItemCategory::Trap);
constexpr int kAlteredFood = static_cast<int>(eItemCategory::Food);

// Fixture with two joined rooms, a player of type 45 as the viewer, and a hook that logs the type
// after each player change. Tests read an empty log as "nothing changed".
class AlterationsTest : public orrin::test::PopulatedFloorTest {
 protected:
  void SetUp() override {
    PopulatedFloorTest::SetUp();
    // Both service singletons are copied before the first ASSERT below. A failed ASSERT leaves
    // SetUp early, but TearDown still runs and writes these copies back.
    saved_ = GameServices::getInstance();
    savedControl_ = PlayerControlServices::getInstance();
    // The global services now point at this fixture's own game state, which dies with the fixture,
    // so TearDown has to put the old pointer back.
    GameServices::getInstance().gameData = &game;
    game.SelectCharacter(45);
    items->SetItemMaker([](int category, int type) { return orrin::test::MakeShopTestItem(category, type, false); });
    BuildFloor(map, kAlteredFloor);
    house = AddTestRoom(map, 1, 1, 6, 5, eRoomType::MonsterHouse);
    other = AddTestRoom(map, 8, 1, 12, 5);
    map.GetRoom(other).entrances = {kAlteredEntrance};
    ASSERT_TRUE(loadDungeon("DropRangeTable = {} ShopTable = { { shop_type = 0 } }"));
    ASSERT_TRUE(loadFloor("FloorDesc = { map_size = {14, 7}, player_point = {1, 1}, shop_rate_table = {{0, 1}} }"));
    player = map.SpawnActor(kCategoryPlayer, 45, 1, 1, kAlteredEntrance, 0);
    ASSERT_NE(player, nullptr);
    map.SetViewer(player);
    map.SetPlayerChangedHook([this](CActor& viewer) { changedTo.push_back(viewer.actorType_); });
  }
  void TearDown() override {
    // The order matters: the base fixture tears down while the test's services are still in place,
    // and the saved services come back last.
    map.GetShop().ClearMerchandise();
    PopulatedFloorTest::TearDown();
    PlayerControlServices::getInstance() = savedControl_;
    GameServices::getInstance() = saved_;
  }
  // The types come in list order, so comparing with {14, 12} checks the order of the partners as
  // well as who they are.
  std::vector<int> FriendTypes() {
    std::vector<int> types;
    for (const CActor* actor : map.GetFriends()) types.push_back(actor->actorType_);
    return types;
  }

  GameServices saved_;
  PlayerControlServices savedControl_;
  int house = -1;
  int other = -1;
  CActor* player = nullptr;
  std::vector<int> changedTo;
};

TEST_F(AlterationsTest, OneBigRoomTakesTheShopsKindAndMovesItsKeepersToTheStairs) {
  // The floor now holds two special rooms, the monster house and the shop, so the merge has to
  // choose between their kinds.
  ASSERT_TRUE(map.CreateShopRoom(other));
  // Exactly one keeper is required here, because the end of the test reads the post of keeper 0.
  ASSERT_EQ(map.GetShop().GetShopkeepers().size(), 1u);
  CItem* stairA = map.CreateItemByType(kAlteredStair, 0, {2, 2}, 0);
  CItem* stairB = map.CreateItemByType(kAlteredStair, 0, {4, 4}, 0);
  ASSERT_NE(stairA, nullptr);
  ASSERT_NE(stairB, nullptr);
  // One cell inside the house gets water and the matching terrain flag, to show that the merge
  // resets both the cell type and the flag.
  map.GetCell(5, 5)->SetCellType(eCellType::Water);
  map.GetCell(5, 5)->terrainFlags_ |= TerrainBesideWater;
  std::vector<int> welcomed;
  // The callback refers to a local vector. TearDown restores the saved services, so the callback
  // doesn't carry over to the next test.
  PlayerControlServices::getInstance().roomEntered = [&welcomed](CActor&, int room) { welcomed.push_back(room); };

  map.MakeOneBigRoom();

  ASSERT_EQ(map.GetRoomCount(), 1);
  EXPECT_EQ(map.GetRoomType(0), eRoomType::Shop) << "a shop wins over the monster house";
  RoomRect rect;
  // The rectangle is the grid without its outer ring: 14 columns give 1..12 and 7 rows give 1..5.
  map.GetRoomRect(0, rect);
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.top, 1);
  EXPECT_EQ(rect.right, 12);
  EXPECT_EQ(rect.bottom, 5);
  EXPECT_TRUE(map.GetRoom(0).entrances.empty());
  EXPECT_EQ(map.GetCell(0, 0)->GetCellType(), eCellType::HardWall);
  // The samples are a border wall, the old entrance, the former water cell and the far corner.
  // Ring cells such as (1, 0) and (13, 6) lie outside the rectangle checked above, yet they become
  // floor and carry room index 0.
  for (QzPoint p : {QzPoint{1, 0}, kAlteredEntrance, QzPoint{5, 5}, QzPoint{13, 6}}) {
    EXPECT_EQ(map.GetCell(p.x, p.y)->GetCellType(), eCellType::Floor) << p.x << "," << p.y;
    EXPECT_EQ(map.GetRoomIndex(p.x, p.y), 0);
  }
  EXPECT_EQ(map.GetCell(5, 5)->terrainFlags_ & TerrainBesideWater, 0);
  // The house (room 0 of the old list) welcomed the viewer, then he found himself in the new room.
  EXPECT_EQ(welcomed, (std::vector<int>{house, 0}));
  EXPECT_EQ(player->room_, 0);
  // Either stair is accepted, so the test doesn't depend on which of the two the keeper is given.
  const QzPoint post = map.GetShop().GetShopkeepers()[0]->GetPost();
  EXPECT_TRUE(post == stairA->GetPoints() || post == stairB->GetPoints()) << post.x << "," << post.y;
}

TEST_F(AlterationsTest, OneBigRoomRedrawsEveryOpenedCellAndRebuildsTheMinimapOnce) {
  std::vector<QzPoint> redrawn;
  int rebuilds = 0;
  orrin::test::FitWallBreakParts(map, &redrawn, &rebuilds);
  map.MakeOneBigRoom();
  EXPECT_EQ(rebuilds, 1);
  // The grid has 14 * 7 = 98 cells, so 97 redraws are expected. Cells that were floor before the
  // merge are among them, not just the opened walls.
  EXPECT_EQ(redrawn.size(), static_cast<size_t>(map.GetWidth() * map.GetHeight() - 1)) << "all but the HardWall corner";
  // The total alone would not tell which cell was skipped, so the corner is looked for by its
  // position.
  EXPECT_EQ(std::count(redrawn.begin(), redrawn.end(), QzPoint{0, 0}), 0);
}

TEST_F(AlterationsTest, OneBigRoomWithoutAShopKeepsTheMonsterHouse) {
  // The kinds are exchanged so that the monster house is the second room. A merge that merely kept
  // the kind of room 0 would give Normal here.
  map.GetRoom(house).kind = eRoomType::Normal;
  map.GetRoom(other).kind = eRoomType::MonsterHouse;
  map.MakeOneBigRoom();
  ASSERT_EQ(map.GetRoomCount(), 1);
  EXPECT_EQ(map.GetRoomType(0), eRoomType::MonsterHouse);

  // The second merge starts from a floor that is one room already, and with no special kind left
  // the result stays Normal.
  map.GetRoom(0).kind = eRoomType::Normal;
  map.MakeOneBigRoom();
  EXPECT_EQ(map.GetRoomType(0), eRoomType::Normal);
}

TEST_F(AlterationsTest, StairsAndWarpTrapsStayOnTheFloor) {
  // `removed` is the expected answer of RemoveItem. The same value also decides whether the cell
  // is empty and whether the item is released afterwards.
  struct Case {
    int category, type;
    bool removed;
  };
  const Case cases[] = {{kAlteredStair, 0, false}, {kAlteredTrap, kWarpTrapType, false}, {kAlteredTrap, 1, true},
                        {kAlteredFood, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.type));
    CItem* item = map.CreateItemByType(c.category, c.type, {9, 2}, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(map.RemoveItem(item), c.removed);
    EXPECT_EQ(map.GetCell(9, 2)->GetObj(eGameObjType::Item) == nullptr, c.removed);
    EXPECT_EQ(item->IsReleased(), c.removed);
    // A kept item still lies on (9, 2), where the next case puts its own, so it is destroyed by
    // hand. A removed item has left the cell already.
    if (!c.removed) map.DestroyGameObj(item);
  }
  // A null item is refused with false.
  EXPECT_FALSE(map.RemoveItem(nullptr));
}

TEST_F(AlterationsTest, UnpaidGoodsTakenInTheShopAddToTheDebt) {
  ASSERT_TRUE(map.CreateShopRoom(other));
  // The goods lie at (11, 4) inside the shop in each case. What varies is where the viewer stands
  // and whether the item carries the shop flag; a debt arises when both hold.
  struct Case {
    const char* what;
    QzPoint viewer;
    bool shopGoods;
    int32_t debt;
  };
  const Case cases[] = {{"in the shop", {10, 2}, true, orrin::test::kPricedBuyPrice},
                        {"outside the shop", {3, 3}, true, 0},
                        {"not shop goods", {10, 2}, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The debt is a running sum in the floor state, so it is set to 0 before each case to compare
    // one item's price alone.
    game.run.floorState.unpaid = 0;
    map.PutGameObj(c.viewer.x, c.viewer.y, player);
    CItem* goods = map.CreateItemByType(kAlteredFood, orrin::test::kPricedGoodsType, {11, 4}, 0);
    ASSERT_NE(goods, nullptr);
    if (c.shopGoods) {
      ASSERT_TRUE(goods->GetImpl()->SetShopFlag());
    }
    // Removal succeeds in all three cases; the debt is a side effect and doesn't decide whether
    // the item goes.
    EXPECT_TRUE(map.RemoveItem(goods));
    EXPECT_EQ(game.run.floorState.unpaid, c.debt);
  }
}

TEST_F(AlterationsTest, OnlyTheReservedMarkIsCleared) {
  CCell* cell = map.GetCell(3, 3);
  // Two marks share the one field. Clearing must take out the single bit, since writing 0 to the
  // field would lose the route mark too.
  cell->workFlags_ = WorkReserved | WorkRouteMarkA;
  map.ClearReservedMarks();
  EXPECT_EQ(cell->workFlags_, WorkRouteMarkA);
}

TEST_F(AlterationsTest, ChangingThePlayerCharacter) {
  map.ChangePlayer(45);
  EXPECT_TRUE(changedTo.empty()) << "the current type changes nothing";

  CActor* partner = map.CreateFriend(19);
  ASSERT_NE(partner, nullptr);
  // Floor 3 is neither the first floor nor, in this test, a stronghold, so the change below must
  // leave experience alone.
  game.run.floor = 3;
  player->exp_ = 500;
  player->level_ = 5;
  // The alias is resolved before anything else is compared: 11 becomes 19, and it is the partner
  // of type 19 who leaves.
  map.ChangePlayer(11);
  EXPECT_EQ(player->actorType_, 19) << "11 counts as 19";
  EXPECT_EQ(game.PlayerCharacter(), 19);
  EXPECT_TRUE(map.GetFriends().empty()) << "the partner of that type left";
  EXPECT_TRUE(partner->IsReleased());
  EXPECT_EQ(player->exp_, 500u) << "deeper floors keep the growth";
  EXPECT_EQ(changedTo, (std::vector<int>{19}));
  // The flag is set before a change that does nothing, and it is still set when the loop below
  // starts. Each real change there has to clear it.
  game.run.floorState.floorRuleFlags |= FloorFlagTimeStopped;
  map.ChangePlayer(11);
  EXPECT_EQ(changedTo, (std::vector<int>{19})) << "11 is the current 19: nothing changes";
  EXPECT_NE(game.run.floorState.floorRuleFlags & FloorFlagTimeStopped, 0) << "an unchanged player keeps the stop";

  struct Case {
    const char* what;
    int floor;
    eFloorType type;
  };
  // Floor 6 would keep the growth if depth alone counted, so the second case shows that the floor
  // type is enough to reset it.
  const Case cases[] = {{"the first floor", 0, eFloorType::Normal}, {"a stronghold", 6, eFloorType::Stronghold}};
  // Each round needs a type other than the current one, or ChangePlayer would do nothing: the
  // player is 19 now, then becomes 20 and 21.
  int next = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.run.floor = c.floor;
    map.floorType_ = c.type;
    player->exp_ = 500;
    player->level_ = 5;
    map.ChangePlayer(next);
    EXPECT_EQ(player->actorType_, next);
    EXPECT_EQ(player->exp_, 0u);
    EXPECT_EQ(player->level_, 1);
    EXPECT_EQ(player->hp_, player->maxHp_);
    EXPECT_EQ(game.run.floorState.floorRuleFlags & FloorFlagTimeStopped, 0) << "the new character's time runs";
    game.run.floorState.floorRuleFlags |= FloorFlagTimeStopped;
    ++next;
  }
}

TEST_F(AlterationsTest, SwappingWithAPartnerExchangesGrowthWithinLimits) {
  // The new partner's type also enters the party list, where the swap later replaces it.
  CActor* partner = map.CreateFriend(12);
  ASSERT_NE(partner, nullptr);
  // The values are chosen to hit the limits on one side. The partner's 20 / 0 / 0 reach the player
  // as 15 / 1 / 1, while the player's 10 / 9 / 50 pass to the partner unchanged.
  player->maxPower_ = 10;
  player->power_ = 9;
  player->satiety_ = 50;
  partner->maxPower_ = 20;
  partner->power_ = 0;
  partner->satiety_ = 0;
  player->exp_ = 5000;
  partner->exp_ = 0;

  map.SwapPlayer(partner);

  EXPECT_EQ(player->actorType_, 12);
  EXPECT_EQ(partner->actorType_, 45);
  EXPECT_EQ(partner->exp_, 5000u);
  // Levels are worked out again from the exchanged experience: the partner takes the level for
  // 5000, and the player with 0 is back at level 1.
  EXPECT_EQ(partner->level_, LevelForExp(5000));
  EXPECT_EQ(player->level_, 1);
  EXPECT_EQ(player->maxPower_, 15) << "a partner's maximum is cut to 15";
  EXPECT_EQ(player->power_, 1) << "at least 1";
  EXPECT_EQ(partner->maxPower_, 10);
  EXPECT_EQ(partner->power_, 9);
  EXPECT_EQ(player->satiety_, 1);
  EXPECT_EQ(partner->satiety_, 50);
  // The entry 12 became 45, so the list again names the type the partner actor now has.
  EXPECT_EQ(game.Party(), std::vector<int16_t>{45});
  EXPECT_EQ(game.PlayerCharacter(), 12);
  EXPECT_EQ(changedTo, (std::vector<int>{12}));
}

TEST_F(AlterationsTest, SwapsThatChangeNothingAndSwapsWithStrangers) {
  // Swapping with oneself or with null is accepted and ignored; the hook doesn't run.
  map.SwapPlayer(player);
  map.SwapPlayer(nullptr);
  EXPECT_TRUE(changedTo.empty());

  CActor* stranger = map.SpawnActor(kCategoryNonPlayer, 30, 1, 1, {10, 2}, 0);
  ASSERT_NE(stranger, nullptr);
  // The stranger is not created as a friend, but type 30 is in the party list. The swap finds the
  // entry by type and rewrites it.
  game.AddPartyMember(30);
  map.SwapPlayer(stranger);
  EXPECT_EQ(player->actorType_, 30);
  EXPECT_EQ(stranger->actorType_, 45);
  EXPECT_EQ(game.Party(), std::vector<int16_t>{45}) << "the stranger's type in the party became the player's";
}

TEST_F(AlterationsTest, PartnersFollowThePartyList) {
  ASSERT_NE(map.CreateFriend(12), nullptr);
  ASSERT_NE(map.CreateFriend(14), nullptr);
  // This is a copy of the pointers, so it still names the old actors after the map has rebuilt its
  // own list.
  const std::vector<CActor*> before = map.GetFriends();
  EXPECT_EQ(map.FindFriend(14), before[1]);
  EXPECT_EQ(map.FindFriend(13), nullptr);
  const struct {
    int index;
    CActor* member;
  } members[] = {{CDungeonMap::kViewerIndex, map.GetViewer()}, {0, before[0]}, {1, before[1]}, {2, nullptr}, {-2, nullptr}};
  for (const auto& m : members) EXPECT_EQ(map.PartyMember(m.index), m.member) << m.index;

  map.SyncFriends();
  // Pointers are compared, not types: the very same actors stay when the party list already
  // matches.
  EXPECT_EQ(map.GetFriends(), before) << "the same order changes nothing";

  game.ClearParty();
  game.AddPartyMember(14);
  game.AddPartyMember(12);
  map.SyncFriends();
  EXPECT_EQ(FriendTypes(), (std::vector<int>{14, 12}));
  // The types 14 and 12 were there before, but a new order makes new actors. Pointers kept from
  // before a sync may therefore name released partners.
  for (CActor* old : before) {
    EXPECT_TRUE(old->IsReleased());
    EXPECT_EQ(std::count(map.GetFriends().begin(), map.GetFriends().end(), old), 0);
  }

  // This call removes the partner actors and leaves the party list alone, while RemoveAllPartners
  // below empties both.
  map.RemoveFriends(false);
  EXPECT_TRUE(map.GetFriends().empty());
  EXPECT_EQ(game.Party().size(), 2u) << "the party list stays";

  ASSERT_NE(map.CreateFriend(16), nullptr);
  map.RemoveAllPartners();
  EXPECT_TRUE(map.GetFriends().empty());
  EXPECT_TRUE(game.Party().empty());
}

}  // namespace
