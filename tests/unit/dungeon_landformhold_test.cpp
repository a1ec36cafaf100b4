// The landforms that hold an item, baskets and deposits, on the death tests'
// floor (the player at (1, 1) sees the room (0,0)-(5,5); columns from 7 on are
// out of sight) with the floor's tables read from Lua text. An opening seen
// and the same opening unseen end in the same floor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformgrowth.h"
#include "game/dungeon/landformhold.h"
#include "game/dungeon/landformkinds.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/script/scriptmanager.h"
#include "game/sound/soundmanager.h"
#include "support/item_database_chunks.h"
#include "support/landform_kinds.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

// Makes baskets and deposits, then checks which item they hold, how opening or digging puts it on
// the floor and how other endings delete it. The item is drawn while Make runs, so SetUp must load
// the tables and hand them to the map's population first. An opening or a strike leaves work for
// the action manager, and the tests run the actions before they look at the cell. Loops that reuse
// a cell clear its item, holder or actor between rounds.
constexpr int kOther = static_cast<int>(eItemCategory::Other);
constexpr int kBasketOpenSound = 21;
// The tables' finds: Other items 5 and 7; the cloudy basket's and the
// deposit's second entries only from floor 3 on.
const char kTables[] =
    "DropRangeTable = {} "
    "ClearSkyBasketTable = { {9, 5, 1} } "
    "CloudyBasketTable = { {9, 7, 1, nil, {3, 0}} } "
    "DepositTable = { {9, 5, 1}, {9, 7, 1, nil, {3, 0}} }";

// Adds script-read floor tables to the landform fixture. The map gets the address of desc_, so a
// test can load other tables later and the next landform made draws from them.
class HoldTest : public LandformKindTest {
 protected:
  void SetUp() override {
    LandformKindTest::SetUp();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(desc_.Init(28, 3, &scripts_));
    ASSERT_NO_FATAL_FAILURE(LoadTables(kTables, 30, 0));
    // The population is copied, changed in two fields and set again, so what the base fixture put
    // in the other fields is kept.
    FloorPopulation population = map.GetPopulation();
    population.desc = &desc_;
    population.game = &game;
    map.SetPopulation(population);
  }
  // The item manager is a singleton, so a maker set by one test would outlast it. Resetting it
  // here also covers a test that stopped at a failed assertion.
  void TearDown() override {
    CDungeonItemManager::GetInstance()->SetItemMaker(nullptr);
    LandformKindTest::TearDown();
  }

  // Loads the dungeon tables, then a floor with the given excavation rate at floorIndex. A failed
  // ASSERT returns from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to end
  // the test as well.
  void LoadTables(const std::string& dungeon, int excavateRate, int floorIndex) {
    ASSERT_TRUE(desc_.LoadDungeonChunk(dungeon.data(), dungeon.size(), "dungeon.spk[3/0]"));
    const std::string floor = "FloorDesc = { map_size = {60, 36}, player_point = {1, 1}, excavate_rate = " +
                              std::to_string(excavateRate) + " }";
    ASSERT_TRUE(desc_.LoadFloorChunk(floorIndex, floor.data(), floor.size(), "dungeon.spk[3/1]"));
  }
  // Null means either a landform of another kind or a holder with nothing in it.
  template <class Kind>
  static IItemImpl* Held(CLandform* landform) {
    const Kind* kind = KindOf<Kind>(landform);
    return kind ? kind->GetHeldItem() : nullptr;
  }
  // Gives the category and type of the item on the cell, or {-1, -1} when no item lies there or it
  // has no data.
  std::pair<int, int> ItemAt(LandformCell at) const {
    const auto* object = static_cast<CItem*>(map.GetCellAt(at)->GetObj(eGameObjType::Item));
    const IItemImpl* item = object ? object->GetImpl() : nullptr;
    return item ? std::pair<int, int>{item->category_, item->type_} : std::pair<int, int>{-1, -1};
  }
  void ClearItemAt(LandformCell at) { RemoveFloorItem(AsLandformItem(map.GetCellAt(at)->GetObj(eGameObjType::Item))); }
  static size_t ItemCount() { return CDungeonItemManager::GetInstance()->GetItems().Size(); }
  // Declared before desc_, which is given its address, so desc_ is destroyed first.
  ScriptManager scripts_;
  DungeonDescSet desc_;
};

// ---- baskets ----

TEST_F(HoldTest, ABasketHoldsAFindOfItsTableAndDropsItOnItsOwnCellWhenOpenedSeenOrNot) {
  for (LandformCell at : {kSeenLandformCell, kUnseenLandformCell}) {
    SCOPED_TRACE(at.x);
    // Play counts add up across rounds, so the test compares the rise and not the total.
    const int sounded = PlayCount(CSoundManager::SoundEffect, kBasketOpenSound);
    CLandform* basket = Make(eLandformType::ClearSkyBasket, at);
    // ClearSkyBasketTable has one entry and no floor limit, so the draw can't vary and type 5 is
    // certain.
    IItemImpl* find = Held<CBasketImpl>(basket);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->type_, 5);
    EXPECT_EQ(find->location_, eItemLocation::Held);
    EXPECT_EQ(find->holder_, KindOf<CBasketImpl>(basket));
    EXPECT_TRUE(basket->GetImpl()->TakesActionKey());
    EXPECT_FALSE(basket->GetImpl()->AcceptsItem()) << "nothing is put on a closed basket";
    EXPECT_TRUE(basket->GetImpl()->IsPassable());

    // Counted just before the key, because the smoke appears inside OnActionKey itself, before its
    // steps are played.
    const int effects = objects->GetList(eGameObjType::Effector).count;
    CCommandController steps;
    ASSERT_TRUE(basket->GetImpl()->OnActionKey(steps, player));
    const bool seen = at.x == kSeenLandformCell.x;
    EXPECT_EQ(objects->GetList(eGameObjType::Effector).count, effects + (seen ? 1 : 0)) << "the smoke only where seen";
    // The steps handed to the controller are played first and the actions run after them; the
    // floor holds the result once both are done.
    PlaySteps(steps);
    ASSERT_TRUE(RunActions());
    EXPECT_FALSE(Standing(basket));
    EXPECT_EQ(PlayCount(CSoundManager::SoundEffect, kBasketOpenSound), sounded + (seen ? 1 : 0));
    EXPECT_EQ(ItemAt(at), std::make_pair(kOther, 5));
    ClearItemAt(at);
  }
}

TEST_F(HoldTest, TheAttackKeyOnTheBasketOpensIt) {
  CLandform* basket = Make(eLandformType::ClearSkyBasket, kSeenLandformCell);
  // This way in takes no command controller, so there are no steps to play and running the actions
  // is enough.
  basket->OnLandformHookA(player);
  ASSERT_TRUE(RunActions());
  EXPECT_FALSE(Standing(basket));
  EXPECT_EQ(ItemAt(kSeenLandformCell), std::make_pair(kOther, 5));
}

TEST_F(HoldTest, ABasketWithoutEntriesForTheFloorIsEmptyAndOpensWithoutADrop) {
  const size_t items = ItemCount();
  CLandform* basket = Make(eLandformType::CloudyBasket, kSeenLandformCell);
  EXPECT_EQ(Held<CBasketImpl>(basket), nullptr) << "its only entry starts at floor 3";
  // No item was made at all, rather than one made and thrown away later.
  EXPECT_EQ(ItemCount(), items);
  basket->OnLandformHookA(player);
  ASSERT_TRUE(RunActions());
  EXPECT_FALSE(Standing(basket));
  EXPECT_EQ(ItemAt(kSeenLandformCell).first, -1);
}

TEST_F(HoldTest, AHolderRemovedAnyOtherWayDeletesItsItem) {
  for (eLandformType type : {eLandformType::ClearSkyBasket, eLandformType::Deposit}) {
    SCOPED_TRACE(static_cast<int>(type));
    const size_t items = ItemCount();
    CLandform* holder = Make(type, kSeenLandformCell);
    EXPECT_EQ(ItemCount(), items + 1);
    // Removal goes past the opening, so nothing may drop and the holder has to delete what it
    // owns.
    map.RemoveLandform(holder);
    objects->DestroyReleased(nullptr);
    EXPECT_EQ(ItemCount(), items) << "the held item went with it";
    EXPECT_EQ(ItemAt(kSeenLandformCell).first, -1);
  }
}

TEST_F(HoldTest, AnItemThatCannotBeMadeLeavesTheHolderEmptyWithOneLine) {
  // A maker that returns null makes every creation fail, whichever type the table or the junk draw
  // picked.
  CDungeonItemManager::GetInstance()->SetItemMaker([](int, int) { return std::unique_ptr<IItemImpl>(); });
  struct Case {
    eLandformType type;
    int excavateRate;  // 100: the deposit always finds; 0: always junk
    // The name expected in the log line; it doesn't select a table to load.
    const char* table;
  };
  const Case cases[] = {
      {eLandformType::ClearSkyBasket, 30, "ClearSkyBasketTable"},
      {eLandformType::Deposit, 100, "DepositTable"},
      {eLandformType::Deposit, 0, "junk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ASSERT_NO_FATAL_FAILURE(LoadTables(kTables, c.excavateRate, 0));
    // Starts after the tables are loaded and before the holder is made, so the counts cover this
    // holder's lines.
    LogCapture log;
    CLandform* holder = Make(c.type, kSeenLandformCell);
    EXPECT_EQ(holder->IsType(eLandformType::Deposit) ? Held<CDepositImpl>(holder) : Held<CBasketImpl>(holder),
              nullptr);
    EXPECT_EQ(log.count("cannot be made"), 1) << log.text();
    // Floor index 0 is worded as floor 1 in the log.
    EXPECT_EQ(log.count("Dungeon " + std::to_string(game.run.dungeon) + " floor 1: the " + c.table + " item"), 1)
        << log.text();
    DestroyLandform(holder);
  }
}

// ---- deposits ----

TEST_F(HoldTest, TheExcavationRateSplitsTheDrawBetweenAFindAndJunk) {
  struct Case {
    int excavateRate;
    int fewestFinds, mostFinds;  // of 200 deposits
  };
  // At a rate of 30, 200 deposits give about 60 finds with a standard deviation near 6.5, so 30 to
  // 90 leaves more than four deviations on both sides. Rates 0 and 100 are certain and get exact
  // bounds.
  const Case cases[] = {{0, 0, 0}, {30, 30, 90}, {100, 200, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.excavateRate);
    ASSERT_NO_FATAL_FAILURE(LoadTables(kTables, c.excavateRate, 0));
    int finds = 0;
    for (int n = 0; n < 200; ++n) {
      CLandform* deposit = Make(eLandformType::Deposit, kSeenLandformCell);
      const IItemImpl* item = Held<CDepositImpl>(deposit);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->category_, kOther);
      // Type 7 starts at floor 3, so on this floor a find is type 5 and anything else must be
      // junk.
      if (item->type_ == 5) {
        ++finds;
      } else {
        EXPECT_EQ(item->type_, GetLandformTypes().junk);
      }
      DestroyLandform(deposit);
    }
    EXPECT_GE(finds, c.fewestFinds);
    EXPECT_LE(finds, c.mostFinds);
  }
}

TEST_F(HoldTest, ADepositWithoutEntriesForTheFloorStaysEmptyOnAWinningDraw) {
  // A rate of 100 wins the draw, but the one entry starts at floor 3. A won draw without a usable
  // entry doesn't fall back to junk.
  ASSERT_NO_FATAL_FAILURE(LoadTables("DropRangeTable = {} DepositTable = { {9, 7, 1, nil, {3, 0}} }", 100, 0));
  CLandform* deposit = Make(eLandformType::Deposit, kSeenLandformCell);
  EXPECT_EQ(Held<CDepositImpl>(deposit), nullptr) << "no junk either";
}

TEST_F(HoldTest, OnlyThePlayerDigsADepositAndItsFindMayLandOnItsCell) {
  ASSERT_NO_FATAL_FAILURE(LoadTables(kTables, 100, 0));
  for (LandformCell at : {kSeenLandformCell, kUnseenLandformCell}) {
    SCOPED_TRACE(at.x);
    CLandform* deposit = Make(eLandformType::Deposit, at);
    CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
    EXPECT_FALSE(deposit->TakePlayerStrike(&enemy));
    EXPECT_FALSE(deposit->GetImpl()->IsBreakable()) << "no target of ordinary hits";
    EXPECT_FALSE(deposit->GetImpl()->AcceptsItem());
    const int sounded = PlayCount(CSoundManager::SoundEffect, kLandformHarvestSound);
    EXPECT_TRUE(deposit->TakePlayerStrike(player));
    ASSERT_TRUE(RunActions());
    EXPECT_FALSE(Standing(deposit));
    // Unlike the basket's sound, this one is expected in both rounds, seen and unseen.
    EXPECT_EQ(PlayCount(CSoundManager::SoundEffect, kLandformHarvestSound), sounded + 1);
    EXPECT_EQ(ItemAt(at), std::make_pair(kOther, 5));
    ClearItemAt(at);
    // Frees (2, 2) for the enemy of the next round.
    map.DestroyGameObj(&enemy);
  }
}

TEST_F(HoldTest, ADepositLeftAloneGoesWithItsItemAtItsTwoHundredthTurnEnd) {
  const size_t items = ItemCount();
  CLandform* deposit = Make(eLandformType::Deposit, kSeenLandformCell);
  // Runs one turn end fewer than kLifeTurns, so the deposit must still stand after the loop and go
  // at the next one.
  for (int turn = 1; turn < CDepositImpl::kLifeTurns; ++turn) TurnEnd(deposit);
  EXPECT_TRUE(Standing(deposit));
  TurnEnd(deposit);
  EXPECT_FALSE(Standing(deposit));
  // The removed deposit may wait for the release pass, so the items are counted after it.
  objects->DestroyReleased(nullptr);
  EXPECT_EQ(ItemCount(), items);
  EXPECT_EQ(ItemAt(kSeenLandformCell).first, -1);
}

}  // namespace
}  // namespace orrin::test
