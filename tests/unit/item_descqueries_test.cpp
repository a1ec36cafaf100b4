// What the item core reads from the item database: names, prices of plain
// goods, use flags and the description flag queries, the orb price a broken
// unpaid orb charges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/gamemanager.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemfactory.h"
#include "game/item/otherimpl.h"
#include "game/script/scriptmanager.h"
#include "support/item_fixture.h"

namespace {

namespace F = ItemStateFlags;

// Thirteen chunks: every description empty, then the few this test sets.
std::vector<std::string> chunks() {
  std::vector<std::string> out;
  // Entries 0 to 2 hold a list of ranks per type, so their filler is one empty rank. The Lua
  // tables count from 1, which puts type 13 at Desc[14].
  for (int32_t entry = 0; entry <= 10; ++entry) {
    const char* element = entry <= 2 ? "{ {} }" : entry == 7 ? "{ stride = { buy = 0, sell = 0 } }" : "{}";
    out.push_back("Desc = {} for i = 1, " + std::to_string(ItemTypeCount(entry)) + " do Desc[i] = " + element + " end\n");
  }
  // Type 3 gets two ranks: rank 0 with HAND alone, rank 1 with HAND and TWOHANDED. The rank
  // queries at the end tell them apart.
  out[0] += "Desc[4] = { { flags = eWeaponFlags.HAND }, { flags = eWeaponFlags.HAND + eWeaponFlags.TWOHANDED } }\n";
  out[4] += "Desc[3] = { flags = eItemUseFlags.DIRECT + eItemUseFlags.CHOOSE }\n";
  out[7] += "Desc[2] = { stride = { buy = 0, sell = 0 }, flags = eSukimaFlags.CHOOSE + eSukimaFlags.USE }\n";
  out[8] += "Desc[13] = { buy = 640, flags = eOrbFlags.WEAPON + eOrbFlags.SHIELD }\n";
  out[9] += "Desc[14] = { buy = 301, sell = 41, flags = eItemUseFlags.CHOOSE }\n";
  out.push_back("Desc = {}\n");
  // The first index is the category plus one and the second the type plus one, so [10][14] names
  // category 9, type 13. Every other entry stays an empty table.
  out.push_back(
      "CaptionDesc = {} local n = { 197, 221, 55, 64, 84, 70, 20, 24, 137, 96, 163, 31, 4, 1, 6 }\n"
      "for c = 1, 15 do CaptionDesc[c] = {} for t = 1, n[c] do CaptionDesc[c][t] = {} end end\n"
      "CaptionDesc[10][14] = { name = 'Brass Token', yomi = 'brass token', caption = 'A token.' }\n");
  return out;
}

class ItemDescQueriesTest : public orrin::test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    // The chunks read globals such as eWeaponFlags and eOrbFlags while they run, so the libraries
    // and exports go into the state before the load.
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts_.GetState());
    ASSERT_TRUE(LoadItemDatabaseChunks(scripts_, chunks(), 0));
  }
  void TearDown() override {
    // The database is released while scripts_ still lives, since the member is destroyed after
    // TearDown has returned.
    FreeItemDatabase();
    ItemTest::TearDown();
  }
  ScriptManager scripts_;
};

TEST_F(ItemDescQueriesTest, PlainGoodsArePricedFromTheirDescription) {
  auto goods = CreateInitializedItem(9, 13);
  ASSERT_NE(goods, nullptr);
  struct Case {
    uint16_t flags;
    int buy, sell;
  };
  // The curse halves first and the blessing then adds 1000: 301 / 2 + 1000 = 1150. Adding first
  // would give 1301 / 2 = 650. Odd halves are dropped, so 41 becomes 20.
  for (const Case& c : {Case{0, 301, 41}, Case{F::Cursed, 150, 20}, Case{F::Blessed, 1301, 1041},
                        Case{F::Cursed | F::Blessed, 1150, 1020}}) {
    goods->flags_ = c.flags;
    EXPECT_EQ(goods->GetBuyPrice(), c.buy) << c.flags;
    EXPECT_EQ(goods->GetSellPrice(), c.sell) << c.flags;
  }
  // The last case left the item cursed and blessed; the shop checks start from a plain one.
  goods->flags_ = 0;
  EXPECT_TRUE(goods->SetShopFlag());
  EXPECT_FALSE(goods->CanBeShopItem()) << "already one";
  auto unpriced = CreateInitializedItem(9, 20);
  EXPECT_EQ(unpriced->GetBuyPrice(), 0);
  EXPECT_FALSE(unpriced->SetShopFlag()) << "nothing to sell it for";
}

TEST_F(ItemDescQueriesTest, NamesComeFromTheTextTable) {
  auto goods = CreateInitializedItem(9, 13);
  EXPECT_EQ(goods->GetRealName(), "Brass Token");
  EXPECT_EQ(goods->GetName(), "Brass Token");
  EXPECT_EQ(goods->GetYomi(), "brass token");
  EXPECT_EQ(goods->GetCaption(), "A token.");
  EXPECT_EQ(goods->GetLogName(), "<icon = 9>Brass Token");
  EXPECT_EQ(CreateInitializedItem(9, 20)->GetRealName(), "");
}

TEST_F(ItemDescQueriesTest, UseFlagsAndDescriptionFlags) {
  constexpr uint32_t kBoth = kItemUseDirect | kItemUseChoose;
  struct Case {
    int category, type;
    uint32_t flags;
    bool has;
  };
  // Type 2 of category 4 must carry both bits at once. Category 7 answers from its own flag set,
  // and its type 99, which has no description here, still counts as directly usable.
  for (const Case& c : {Case{4, 2, kBoth, true},           Case{4, 3, kItemUseChoose, false},
                        Case{9, 13, kItemUseChoose, true},  Case{9, 13, kItemUseDirect, false},
                        Case{9, 12, kItemUseDirect, false}, Case{7, 1, kItemUseChoose, true},
                        Case{7, 1, kItemUseDirect, true},   Case{7, 2, kItemUseChoose, false},
                        Case{7, 99, kItemUseDirect, true}}) {
    EXPECT_EQ(HasItemUseFlags(c.category, c.type, c.flags), c.has) << c.category << "/" << c.type << " " << c.flags;
  }
  EXPECT_TRUE(OrbDescHasFlags(12, 3));
  EXPECT_FALSE(OrbDescHasFlags(12, 4));
  // An empty mask would match any flags, so the false here shows that the type's range is checked
  // before the mask.
  EXPECT_FALSE(OrbDescHasFlags(-1, 0));
  EXPECT_TRUE(SukimaTypeHasFlags(1, 9));
  EXPECT_FALSE(SukimaTypeHasFlags(1, 2));
  EXPECT_TRUE(WeaponRankHasFlags(3, 1, 9));
  EXPECT_FALSE(WeaponRankHasFlags(3, 0, 8));
  EXPECT_FALSE(WeaponRankHasFlags(3, 2, 1)) << "past the ranks";
}

TEST_F(ItemDescQueriesTest, ABrokenUnpaidOrbChargesItsBuyPrice) {
  std::vector<uint32_t> debts;
  // The recorder stands in for the shop and collects each charge, so a second charge would show as
  // a second element.
  ItemServices::getInstance().addShopDebt = [&](uint32_t amount) { debts.push_back(amount); };
  auto goods = CreateInitializedItem(9, 13);
  goods->AppendOrb(CreateOrbData(12));
  goods->flags_ = F::ShopItem;
  ASSERT_TRUE(goods->BreakOrb(12, -1));
  // The 640 is the buy price of orb type 12 from its own description, not the 301 of the goods
  // that carry it.
  EXPECT_EQ(debts, std::vector<uint32_t>{640});
}

}  // namespace
