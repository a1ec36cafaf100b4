// The camp's shop in a visit of the sample content: the floor script turns
// the square into a Trubbleton shop with its keeper at the east gate and
// fills the merchandise lists; "Dungeon.create_shop" and
// "Dungeon.set_current_merchandise" reach the floor's shop, and the item
// core's debts go to it.
#include <gtest/gtest.h>

#include "game/actor/guard.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/shop.h"
#include "game/item/itemservices.h"
#include "game/state/runshopsection.h"
#include "support/dungeon_visit.h"

namespace {

class CampShopTest : public orrin::test::DungeonVisitFixture {
 protected:
  void OpenCamp() {
    game_.currentDungeon = 0;
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  }
  CShop& shop() { return dungeon_->GetMap()->GetShop(); }
};

TEST_F(CampShopTest, TheCampSquareIsAShopWithItsKeeperAndMerchandise) {
  ASSERT_NO_FATAL_FAILURE(OpenCamp());
  CDungeonMap& map = *dungeon_->GetMap();
  ASSERT_TRUE(shop().IsOpen());
  EXPECT_EQ(map.GetRoomType(shop().GetRoomIndex()), eRoomType::Shop);
  EXPECT_EQ(shop().GetShopType(), eShopType::Trubbleton);
  const std::vector<Guard*> keepers = shop().GetShopkeepers();
  ASSERT_EQ(keepers.size(), 1u);
  EXPECT_EQ(keepers[0]->GetActor()->actorType_, 85);
  EXPECT_EQ(keepers[0]->GetPost(), (Orrin::Primitive::QzPoint{38, 11})) << "inside the east gate";
  EXPECT_EQ(keepers[0]->GetActor()->category_, eActorCategory::NonPlayer);

  const auto& lists = shop().GetMerchandise();
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].size(), 4u);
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

TEST_F(CampShopTest, TheItemCoresDebtsGoToTheFloorsShop) {
  ASSERT_NO_FATAL_FAILURE(OpenCamp());
  ASSERT_TRUE(ItemServices::Get().addShopDebt);
  ItemServices::Get().addShopDebt(50);
  EXPECT_EQ(game_.run.floorState.unpaid, 50);
  EXPECT_EQ(game_.run.floorState.floorRuleFlags & 1, 0) << "owing inside the shop is no theft";
  ASSERT_TRUE(ItemServices::Get().checkShoplifting);
  dungeon_->Shutdown();
  EXPECT_FALSE(ItemServices::Get().addShopDebt);
  EXPECT_FALSE(RunShopSection::Get().save);
}

}  // namespace
