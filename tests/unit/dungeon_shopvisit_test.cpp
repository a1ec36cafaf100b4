// The camp's shop in a visit of the sample content: the floor script turns
// the stall by the gate into a Trubbleton shop with its keeper inside the
// stall's opening and fills the merchandise lists (a tag and a satchel among
// the goods); only what lies in the stall is offered to the shop (the
// stall's goods are the shop's, the camp's own loaf lies outside);
// "Dungeon.create_shop" and "Dungeon.set_current_merchandise" reach the
// floor's shop, the item core's debts go to it, and a theft makes the guards
// the floor's enemies.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "game/actor/guard.h"
#include "game/battle/battleservices.h"
#include "game/app/gamemanager.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/eventinfo.h"
#include "game/dictionaries/menutype.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/shop.h"
#include "game/item/foodimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/resource/fileid.h"
#include "game/script/scriptmanager.h"
#include "game/state/playrecord.h"
#include "game/state/runshopsection.h"
#include "support/dungeon_visit.h"

namespace {

using Orrin::Primitive::QzPoint;

// The stall of content/maps/town.txt: its cells and its opening on the road.
constexpr int kStallLeft = 33, kStallTop = 14, kStallRight = 38, kStallBottom = 17;
constexpr QzPoint kStallOpening{35, 13};

class CampShopTest : public orrin::test::DungeonVisitFixture {
 protected:
  // The sample items with their prices: an item is goods only when it sells for something.
  void SetUp() override {
    DungeonVisitFixture::SetUp();
    ASSERT_TRUE(itemScripts_.Initialize());
    itemScripts_.OpenLibraries(ScriptManager::LibTable);
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(itemScripts_.GetState());
    FileId id;
    ASSERT_TRUE(LoadItemDatabase(id, itemScripts_, 1));
  }
  void TearDown() override {
    DungeonVisitFixture::TearDown();
    FreeItemDatabase();
  }
  void OpenCamp() {
    game_.currentDungeon = 0;
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  }
  CShop& shop() { return dungeon_->GetMap()->GetShop(); }
  static bool InStall(const QzPoint& p) {
    return p.x >= kStallLeft && p.x <= kStallRight && p.y >= kStallTop && p.y <= kStallBottom;
  }
  // A travel loaf laid on the cell as the player would put it down; its sell price.
  int32_t PutDown(const QzPoint& at) {
    CItem* item = CGameObjManager::GetInstance()->CreateItemOfKind(static_cast<int>(eItemCategory::Food),
                                                                   static_cast<int>(eFoodType::Ohagi));
    if (!item) return -1;
    dungeon_->GetMap()->PutGameObj(at.x, at.y, item);
    return item->GetImpl()->GetSellPrice();
  }

  ScriptManager itemScripts_;
};

TEST_F(CampShopTest, TheCampStallIsAShopWithItsKeeperAndMerchandise) {
  ASSERT_NO_FATAL_FAILURE(OpenCamp());
  CDungeonMap& map = *dungeon_->GetMap();
  ASSERT_TRUE(shop().IsOpen());
  EXPECT_EQ(map.GetRoomType(shop().GetRoomIndex()), eRoomType::Shop);
  const DungeonRoom& stall = map.GetRoom(shop().GetRoomIndex());
  EXPECT_EQ(std::make_tuple(stall.left, stall.top, stall.right, stall.bottom),
            std::make_tuple(kStallLeft, kStallTop, kStallRight, kStallBottom));
  EXPECT_EQ(shop().GetShopType(), eShopType::Trubbleton);
  const std::vector<Guard*> keepers = shop().GetShopkeepers();
  ASSERT_EQ(keepers.size(), 1u);
  EXPECT_EQ(keepers[0]->GetActor()->actorType_, kTrubbletonActorType);
  EXPECT_EQ(keepers[0]->GetPost(), (QzPoint{kStallOpening.x, kStallOpening.y + 1})) << "inside the stall's opening";
  EXPECT_TRUE(InStall(keepers[0]->GetActor()->GetPoints()));
  EXPECT_EQ(keepers[0]->GetActor()->category_, eActorCategory::NonPlayer);

  const auto& lists = shop().GetMerchandise();
  ASSERT_EQ(lists.size(), 3u);
  ASSERT_EQ(lists[0].size(), 9u);
  // The goods include a quickening tag of three uses and a satchel of four slots.
  const auto findIn = [&lists](eItemCategory category) -> const IItemImpl* {
    for (const IItemImpl* item : lists[0]) {
      if (item->IsCategory(category)) return item;
    }
    return nullptr;
  };
  const CTagImpl* tag = AsTag(findIn(eItemCategory::Tag));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetTagType(), eTagType::AccelerateTag);
  EXPECT_EQ(tag->GetUses(), 3);
  const CSukimaImpl* satchel = AsSukima(findIn(eItemCategory::Sukima));
  ASSERT_NE(satchel, nullptr);
  constexpr int kPlainSatchel = 12;  // eSukimaType NormalSukima
  EXPECT_EQ(satchel->type_, kPlainSatchel);
  EXPECT_EQ(satchel->GetCapacity(), 4);
  EXPECT_EQ(lists[1].size(), 2u);
  EXPECT_TRUE(lists[2].empty());
  EXPECT_EQ(shop().GetCurrentMerchandiseIndex(), 0);
  for (const auto& list : lists) {
    for (const IItemImpl* item : list) EXPECT_TRUE(shop().HoldsMerchandise(item));
  }

  Lua("Dungeon.set_current_merchandise(1)");
  EXPECT_EQ(shop().GetCurrentMerchandiseIndex(), 1);
  Lua("Dungeon.set_current_merchandise(3)");
  EXPECT_EQ(shop().GetCurrentMerchandiseIndex(), -1);
  Lua("Dungeon.create_shop(0, 0) Dungeon.create_shop(-5, 99) Dungeon.create_shop()");
  EXPECT_EQ(shop().GetShopkeepers().size(), 1u) << "no room there: nothing";
}

TEST_F(CampShopTest, OnlyWhatLiesInTheStallIsOfferedToTheShop) {
  ASSERT_NO_FATAL_FAILURE(OpenCamp());
  // The stall's goods are the shop's; the camp's own loaf lies outside it.
  int goods = 0;
  int outside = 0;
  for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Item)) {
    const auto* item = static_cast<const CItem*>(obj);
    const QzPoint at = item->GetPoints();
    SCOPED_TRACE(testing::Message() << int{item->GetImpl()->category_} << ":" << item->GetImpl()->type_ << " at "
                                    << at.x << "," << at.y);
    EXPECT_EQ(InStall(at), item->GetImpl()->IsShopItem());
    goods += InStall(at);
    outside += !InStall(at);
  }
  EXPECT_GT(goods, 0);
  EXPECT_GT(outside, 0) << "the camp's loaf";
  EXPECT_EQ(shop().GetOfferedGoodsValue(), 0) << "nothing of the player's lies in the stall";

  const int32_t price = PutDown({kStallLeft, kStallBottom});
  ASSERT_GT(price, 0);
  EXPECT_EQ(shop().GetOfferedGoodsValue(), price);
  ASSERT_GT(PutDown({kStallOpening.x - 4, kStallOpening.y - 1}), 0);
  EXPECT_EQ(shop().GetOfferedGoodsValue(), price) << "what lies outside the stall is not offered";
}

TEST_F(CampShopTest, TheItemCoresDebtsGoToTheFloorsShop) {
  ASSERT_NO_FATAL_FAILURE(OpenCamp());
  // Inside the stall.
  dungeon_->GetMap()->PutGameObj(kStallLeft, kStallBottom, dungeon_->GetMap()->GetViewer());
  ASSERT_TRUE(ItemServices::getInstance().addShopDebt);
  ItemServices::getInstance().addShopDebt(50);
  EXPECT_EQ(game_.run.floorState.unpaid, 50);
  EXPECT_EQ(game_.run.floorState.floorRuleFlags & 1, 0) << "owing inside the shop is no theft";
  ASSERT_TRUE(ItemServices::getInstance().checkShoplifting);
  dungeon_->Shutdown();
  EXPECT_FALSE(ItemServices::getInstance().addShopDebt);
  EXPECT_FALSE(RunShopSection::getInstance().save);
}

// Carrying unpaid goods out of the camp's shop: the floor's new enemies are
// the four guard types, each with weight 100.
TEST_F(CampShopTest, ATheftMakesTheGuardTypesTheFloorsEnemiesAtEqualWeights) {
  ASSERT_NO_FATAL_FAILURE(OpenCamp());
  CDungeonMap& map = *dungeon_->GetMap();
  CActor* player = map.GetViewer();
  ASSERT_NE(player, nullptr);
  const CCell* outside = nullptr;
  for (int row = 0; row < map.GetHeight() && outside == nullptr; ++row) {
    for (int column = 0; column < map.GetWidth() && outside == nullptr; ++column) {
      const CCell* cell = map.GetCell(column, row);
      const int room = map.GetRoomIndex(column, row);
      if (cell != nullptr && cell->IsFloor() && cell->GetObj(eGameObjType::Actor) == nullptr &&
          cell->GetObj(eGameObjType::Item) == nullptr && (room < 0 || map.GetRoomType(room) != eRoomType::Shop)) {
        outside = cell;
      }
    }
  }
  ASSERT_NE(outside, nullptr);
  map.PutGameObj(outside->GetColumn(), outside->GetRow(), player);
  ItemServices::getInstance().addShopDebt(50);
  EXPECT_NE(game_.run.floorState.floorRuleFlags & FloorFlagThief, 0) << "owing outside the shop is a theft";
  const DungeonDescSet& desc = *dungeon_->GetDescriptions();
  ASSERT_EQ(desc.GetFloorEnemyCount(), static_cast<int>(CShop::kVezurazireTypes.size()));
  for (int i = 0; i < desc.GetFloorEnemyCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(desc.GetFloorEnemy(i).actorType, CShop::kVezurazireTypes[static_cast<size_t>(i)]);
    EXPECT_EQ(desc.GetFloorEnemy(i).rank, 1);
    EXPECT_EQ(desc.GetFloorEnemy(i).level, 1);
    EXPECT_EQ(desc.GetFloorEnemy(i).weight, 100);
  }
}

}  // namespace

namespace {

// The merchant stands by the road with his talk, the terminal and the
// dwimble box wait in the houses' front walls, and the first visit banks the
// welcome money.
TEST_F(CampShopTest, TheCampsTradersAreInPlace) {
  ASSERT_NO_FATAL_FAILURE(OpenCamp());
  // The floor's "enter_floor" places the events as the first turn begins.
  const auto entered = [this] {
    const std::vector<std::string> calls = Calls();
    return std::find(calls.begin(), calls.end(), "enter_floor") != calls.end();
  };
  for (int i = 0; i < 120 && !entered(); ++i) dungeon_->Update(orrin::test::kFrame);
  ASSERT_TRUE(entered());
  CDungeonMap& map = *dungeon_->GetMap();
  ASSERT_GE(map.npcIds_.size(), 4u);
  const IGameObj* merchant = CGameObjManager::GetInstance()->FindByHandle(map.npcIds_[3]);
  ASSERT_NE(merchant, nullptr);
  EXPECT_EQ(merchant->GetPoints(), (QzPoint{14, 12}));
  const EventInfo* talk = merchant->GetEvent(0);
  ASSERT_NE(talk, nullptr);
  EXPECT_TRUE(talk->IsType(eEventType::Npc));
  EXPECT_EQ(talk->firstText, "camp_merchant_talk");
  struct Menu {
    QzPoint cell;
    eMenuType menu;
  };
  for (const Menu& m : {Menu{{9, 8}, eMenuType::RestoreComputer}, Menu{{33, 8}, eMenuType::DwimbleBox}}) {
    const CCell* cell = map.GetCellAt(m.cell);
    ASSERT_NE(cell, nullptr);
    const EventInfo* event = cell->GetEvent();
    ASSERT_NE(event, nullptr) << m.cell.x;
    EXPECT_TRUE(event->IsType(eEventType::OpenMenu));
    EXPECT_EQ(event->menu, MenuIndex(m.menu));
  }
  EXPECT_EQ(game_.MoneyBank(game_.StorageIndex()), 1000u);
}

// Selling a material from the carried stock takes one unit out of it.
TEST_F(CampShopTest, AMaterialSoldLeavesTheCarriedStockOneUnitAtATime) {
  ASSERT_NO_FATAL_FAILURE(OpenCamp());
  constexpr uint32_t kHerb = 2;  // eMaterialType.Herb
  ASSERT_EQ(game_.carriedMaterials.Add(kHerb, 2), 2u);
  const size_t goods = shop().GetCurrentMerchandise()->size();
  const auto stockItem = [this]() -> IItemImpl* {
    const int at = game_.carriedMaterials.IndexOf(kHerb);
    return at >= 0 ? game_.carriedMaterials.Entries()[static_cast<size_t>(at)].item.get() : nullptr;
  };
  ASSERT_NE(stockItem(), nullptr);
  EXPECT_TRUE(shop().CanSell(stockItem()));
  EXPECT_EQ(game_.carriedMaterials.GetCount(kHerb), 1u);
  EXPECT_EQ(shop().GetCurrentMerchandise()->size(), goods + 1) << "a copy joins the goods";
  EXPECT_TRUE(shop().CanSell(stockItem()));
  EXPECT_EQ(game_.carriedMaterials.IndexOf(kHerb), -1) << "the last unit takes the entry with it";
}

// The battle rules read the thefts the records hold while the visit runs.
TEST_F(CampShopTest, TheVisitCountsTheftsFromTheRecords) {
  ASSERT_NO_FATAL_FAILURE(OpenCamp());
  const auto& totals = BattleServices::getInstance().theftTotals;
  ASSERT_TRUE(totals);
  EXPECT_EQ(totals().ever, 0u);
  EXPECT_EQ(totals().run, 0u);
  // After a theft, as the floor's end records it: every character's robbed
  // money summed, held at the limit, and this run's value.
  constexpr int32_t kOtherCharacter = 46;
  record_.FindOrAddCharacterPlayRecord(GameData::kMainCharacter).moneyRobbed = 600;
  record_.FindOrAddCharacterPlayRecord(kOtherCharacter).moneyRobbed = 999999900;
  game_.run.robberyValue = 250;
  EXPECT_EQ(totals().ever, 999999999u);
  EXPECT_EQ(totals().run, 250u);
  record_.FindOrAddCharacterPlayRecord(kOtherCharacter).moneyRobbed = 40;
  EXPECT_EQ(totals().ever, 640u);
}

}  // namespace
