// The storage hand-over: the room check Store agrees with, and the item's way
// into the storage, else the player's bag, else the floor at his cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/storagehandover.h"
#include "game/item/storageitemmanager.h"
#include "support/dungeon_floor.h"
#include "support/log_capture.h"
#include "support/storage_fill.h"
#include "support/sukima_fixture.h"

namespace {

using orrin::test::ItemMark;

// Sets a player on the centre cell of a small walled floor and hands goods to HandOverToStorage
// while the storage and the bag are filled in turn, which forces the item on to the next place.
// The map, object manager, item manager and player are linked in SetUp and taken apart in
// TearDown. A drop to the floor is finished by the action manager, so the tests call runActions
// before they look for the item there.
class StorageRoomHandOverTest : public orrin::test::SukimaTest {
 protected:
  void SetUp() override {
    SukimaTest::SetUp();
    // Destroying both singletons first makes the GetInstance calls below start from new objects,
    // whatever an earlier test left behind.
    CActionManager::DestroyInstance();
    CGameObjManager::DestroyInstance();
    BuildFloor(map_, {"#####", "#...#", "#...#", "#...#", "#####"});
    objects_ = CGameObjManager::GetInstance();
    objects_->Initialize(&map_);
    population_.objects = objects_;
    population_.items = manager;
    map_.SetPopulation(population_);
    player_.floorMap_ = &map_;
    map_.PutGameObj(2, 2, &player_);
    map_.SetViewer(&player_);
    // Called for its side effect: the action manager must exist for a drop to the floor to work,
    // as the last test shows by destroying it.
    CActionManager::GetInstance();
  }
  // Actions go first, while the player and objects they may refer to still exist. The player, bag
  // and storage then let go of their links before the base fixture ends.
  void TearDown() override {
    CActionManager::DestroyInstance();
    map_.UnlinkGameObj(&player_);
    player_.inventory_->ReleaseAll();
    objects_->ReleaseAll(false);
    objects_->DestroyReleased(nullptr);
    CGameObjManager::DestroyInstance();
    storage_.Clear();
    SukimaTest::TearDown();
  }

  // Fills the storage to 2560 entries; the first holds one goods item.
  void fillStorage() {
    IItemImpl* model = goods();
    orrin::test::FillStorageWithDistinct(storage_, *model, StorageItemManager::kMaxEntries);
    ASSERT_TRUE(storage_.IsFull());
  }
  // An ASSERT in a helper leaves just the helper: the failure is recorded, but the calling test
  // runs on.
  void fillBag() {
    while (!player_.inventory_->IsFull()) ASSERT_NE(player_.inventory_->Append(goods(kGoods + 1)), nullptr);
  }
  // Allows 600 steps of a sixtieth of a second, ten seconds of game time, so an action that gets
  // stuck fails the test instead of hanging it.
  void runActions() {
    CActionManager* actions = CActionManager::GetInstance();
    for (int n = 0; n < 600; ++n) {
      if (actions->Update(1.0f / 60.0f)) return;
    }
    ADD_FAILURE() << "the actions never finished";
  }

  CDungeonMap map_;
  CGameObjManager* objects_ = nullptr;
  FloorPopulation population_;
  CActor player_;
  StorageItemManager storage_{0};
};

TEST_F(StorageRoomHandOverTest, RoomMeansAFreeEntryAnEqualStackBelowTheMostOrTheItemItself) {
  IItemImpl* loose = goods();
  EXPECT_TRUE(storage_.HasRoomFor(*loose)) << "an empty storage";
  fillStorage();
  IItemImpl* first = storage_.GetEntries()[0].item;

  struct Case {
    const char* what;
    uint32_t firstCount;
    bool equal;
    bool room;
  };
  // The storage is full in each case, so stacking is the one way in: 998 leaves space for one
  // more, 999 is the limit.
  const Case cases[] = {
      {"an equal stack below 999", 998, true, true},
      {"an equal stack at 999", 999, true, false},
      {"no equal stack", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each case, because a successful Store raises the count of this same entry.
    storage_.GetEntry(0, -1)->count = c.firstCount;
    IItemImpl* item = goods();
    item->mimicKind_ = first->mimicKind_;
    item->mimicParam_ = c.equal ? first->mimicParam_ : int16_t{-2};
    EXPECT_EQ(storage_.HasRoomFor(*item), c.room);
    // Store agrees: it stacks what the check lets through and loses the rest.
    const ItemMark mark(item);
    // Stacked or lost, the item leaves the manager's list, so the mark is taken before the call.
    EXPECT_EQ(storage_.Store(item) != nullptr, c.room);
    EXPECT_FALSE(listed(mark));
  }
  EXPECT_TRUE(storage_.HasRoomFor(*first)) << "an item already stored";
  IItemImpl* disguised = goods();
  // The first entry holds a count of 1 again here, so its limit is not the reason for the refusal.
  disguised->SetMimicInfo(0, 0);
  EXPECT_FALSE(storage_.HasRoomFor(*disguised)) << "revealed on the way in, it matches nothing";
}

TEST_F(StorageRoomHandOverTest, TheItemGoesToTheStorageElseTheBagElseTheFloor) {
  IItemImpl* kept = goods(kGoods + 2);
  EXPECT_EQ(HandOverToStorage(kept, &storage_, &player_), eStorageHandOver::Stored);
  EXPECT_EQ(kept->location_, eItemLocation::Storage);

  fillStorage();
  IItemImpl* bagged = goods(kGoods + 3);
  EXPECT_EQ(HandOverToStorage(bagged, &storage_, &player_), eStorageHandOver::InBag);
  EXPECT_EQ(player_.inventory_->IndexOf(bagged), 0);
  EXPECT_TRUE(listed(bagged));

  fillBag();
  IItemImpl* dropped = goods(kGoods + 3);
  EXPECT_EQ(HandOverToStorage(dropped, &storage_, &player_), eStorageHandOver::Dropped);
  // Dropped is returned before the item has landed; its location is Floor once the actions have
  // run.
  runActions();
  ASSERT_TRUE(listed(dropped));
  EXPECT_EQ(dropped->location_, eItemLocation::Floor);
  EXPECT_EQ(storage_.GetEntryCount(), StorageItemManager::kMaxEntries);
}

TEST_F(StorageRoomHandOverTest, BagFirstTheItemGoesToTheBagElseTheStorageElseTheFloor) {
  IItemImpl* bagged = goods(kGoods + 3);
  EXPECT_EQ(HandOverToStorage(bagged, &storage_, &player_, eHandOverOrder::BagFirst), eStorageHandOver::InBag);
  EXPECT_EQ(player_.inventory_->IndexOf(bagged), 0);
  // The storage was empty and had room, so this shows that the order argument decided the place.
  EXPECT_EQ(storage_.GetEntryCount(), 0u);

  fillBag();
  IItemImpl* kept = goods(kGoods + 2);
  EXPECT_EQ(HandOverToStorage(kept, &storage_, &player_, eHandOverOrder::BagFirst), eStorageHandOver::Stored);
  EXPECT_EQ(kept->location_, eItemLocation::Storage);

  fillStorage();
  IItemImpl* dropped = goods(kGoods + 3);
  EXPECT_EQ(HandOverToStorage(dropped, &storage_, &player_, eHandOverOrder::BagFirst), eStorageHandOver::Dropped);
  runActions();
  ASSERT_TRUE(listed(dropped));
  EXPECT_EQ(dropped->location_, eItemLocation::Floor);
  // Without a storage it is the bag or the floor either way.
  IItemImpl* alone = goods(kGoods + 3);
  // The bag is still full from fillBag above, which leaves the floor as the one place.
  EXPECT_EQ(HandOverToStorage(alone, nullptr, &player_, eHandOverOrder::BagFirst), eStorageHandOver::Dropped);
  runActions();
  EXPECT_TRUE(listed(alone));
}

TEST_F(StorageRoomHandOverTest, WithoutAFloorAnItemThatFitsNowhereIsLostAndLogged) {
  fillStorage();
  fillBag();
  // This alone takes the floor away: the map and the player's cell are still in place.
  CActionManager::DestroyInstance();
  orrin::test::LogCapture log;
  IItemImpl* item = goods(kGoods + 3);
  const ItemMark mark(item);
  EXPECT_EQ(HandOverToStorage(item, &storage_, &player_), eStorageHandOver::Lost);
  EXPECT_FALSE(listed(mark));
  EXPECT_EQ(log.count("it is lost"), 1);
  EXPECT_EQ(HandOverToStorage(nullptr, &storage_, &player_), eStorageHandOver::Lost);
  // Without a storage the bag is the first place.
  player_.inventory_->ReleaseAll();
  IItemImpl* bagged = goods();
  EXPECT_EQ(HandOverToStorage(bagged, nullptr, &player_), eStorageHandOver::InBag);
}

}  // namespace
