// The crafting tables on real items: a blend makes its product through the
// item factory (a tag's added uses, a bag's capacity, the combined sources,
// the cleared curse, blessing and frost) and refuses what does not match;
// dismantling yields a mimic's seed, a bag's contents before the bag, and
// equipment by its rank.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamerandom.h"
#include "support/log_capture.h"
#include "support/sukima_fixture.h"

namespace {

// Blends and dismantles items made by the fixture, against recipes and rules written here as Lua
// chunks. SetUp loads both chunks into the tables and gives the route its costs; the tests then
// make items, pass them to Blend or Decompose, and compare the product or the yield. Blend hands
// back a new item owned by the caller and leaves the offered ones untouched, while Decompose adds
// to a yield the caller supplies. This mask picks out the three states a product must not take
// over from its sources.
constexpr uint16_t kCarriedFlags = ItemStateFlags::Cursed | ItemStateFlags::Blessed | ItemStateFlags::Frozen;

class CraftingItemsTest : public orrin::test::SukimaTest {
 protected:
  // Weapon 1 has two ranks, so a piece of it can stand at rank 1.
  void addChunks(std::vector<std::string>& chunks) override { chunks[0] += "Desc[2] = { { level = 1 }, { level = 5 } }\n"; }

  // The base fixture has to be set up first. If loading the chunks fails, the ASSERT ends SetUp
  // and the test body does not run.
  void SetUp() override {
    SukimaTest::SetUp();
    // Blend numbers the recipes from 0 in table order, as the comments in the chunk do. `answer`
    // is a global that check_terms reads when it is called, so a test can change the verdict after
    // loading.
    const std::string recipes = R"(
      BlendingTable = {
        -- 0: a tag of three more uses, the offered tag combined into it.
        { product = { eItemCategory.Tag, 2, 3 }, src = { { eItemCategory.Tag, 0, combine = true }, { eItemCategory.Material, 50 } } },
        -- 1: the same, nothing combined.
        { product = { eItemCategory.Tag, 2, 3 }, src = { { eItemCategory.Tag, 0 }, { eItemCategory.Material, 50 } } },
        -- 2: a bag of five slots from two tokens.
        { product = { eItemCategory.Sukima, 12, 5 }, src = { { eItemCategory.Other, 13 }, { eItemCategory.Other, 13 } } },
        -- 3: a drug of two drugs, the second only when check_terms says so.
        { product = { eItemCategory.Drug, 26 }, src = { { eItemCategory.Drug, 0 }, { eItemCategory.Drug, 0, terms_func = function() end } } },
        -- 4: a product the factory cannot make.
        { product = { eItemCategory.Newspaper, 0 }, src = { { eItemCategory.Drug, 0 } } },
      }
      answer = true
      function check_terms() return answer end)";
    // A type of -1 covers all types of the category. With the rates at 100 the tests can expect
    // exact amounts: dwimble_max is the fuel, and the first number in `rarities` is the material.
    // The weapon has a general rule and one for rank 1.
    const std::string rules = R"(
      DecompositionTable = {
        { category = eItemCategory.Drug, type = -1, dwimble_rate = 100, dwimble_max = 3, rarities = { { 2, 100 } } },
        { category = eItemCategory.Sukima, type = -1, dwimble_rate = 100, dwimble_max = 7, rarities = { { 11, 100 } } },
        { category = eItemCategory.Weapon, type = 1, dwimble_rate = 100, dwimble_max = 4 },
        { category = eItemCategory.Weapon, type = 1, rank = 1, dwimble_rate = 100, dwimble_max = 9, rarities = { { 7, 100 } } },
      })";
    ASSERT_TRUE(tables_.LoadChunks({rules.data(), rules.size(), "rules"}, {recipes.data(), recipes.size(), "recipes"}));
    route_.blendingCost = 100;
    route_.smithingConst = 100;
  }

  // A tag with exactly `uses` uses: those it was made with are consumed before the wanted number
  // is added. The flags are added to the ones it already has.
  CTagImpl* tag(int type, int uses, uint16_t flags = 0) {
    CTagImpl* made = AsTag(make(eItemCategory::Tag, type));
    EXPECT_NE(made, nullptr);
    if (!made) return nullptr;
    made->ConsumeUses(made->GetUses());
    made->AddUses(uses);
    made->flags_ |= flags;
    return made;
  }

  CraftingTables tables_;
  RouteDesc route_;
};

TEST_F(CraftingItemsTest, ATagProductGetsItsAddedUsesAndTheCombinedSourceAndLeavesCursedBlessedAndFrozen) {
  struct Case {
    const char* name;
    int row;
    int offeredUses;
    uint8_t uses;
  };
  // With `combine` the offered uses join the recipe's 3: 3 + 4 = 7, while 3 + 9 = 12 stops at the
  // limit of 10. Without it the offered tag counts only as an ingredient.
  const Case cases[] = {
      {"combined: 3 added and the offered tag's 4", 0, 4, 7},
      {"combined up to the most a tag holds", 0, 9, 10},
      {"not combined: only the 3 added", 1, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTagImpl* offered = tag(0, c.offeredUses, ItemStateFlags::Cursed | ItemStateFlags::Frozen);
    IItemImpl* priceTag = make(eItemCategory::Material, 50);
    // Items in any order fill the sources in source order.
    std::unique_ptr<IItemImpl> product = tables_.Blend(c.row, {priceTag, offered});
    ASSERT_NE(product, nullptr);
    ASSERT_NE(AsTag(product.get()), nullptr);
    EXPECT_EQ(product->type_, 2);
    EXPECT_EQ(AsTag(product.get())->GetUses(), c.uses);
    // Masked, so that other state bits of the product do not matter here.
    EXPECT_EQ(product->flags_ & kCarriedFlags, 0) << "the curse and frost it took are cleared";
    EXPECT_EQ(product->location_, eItemLocation::None) << "the caller places it";
    // The offered items stay as they were, in the manager's list.
    EXPECT_EQ(offered->GetUses(), c.offeredUses);
    // The product's flags were cleared on the product alone; the offered tag keeps its curse and
    // frost.
    EXPECT_EQ(offered->flags_ & kCarriedFlags, ItemStateFlags::Cursed | ItemStateFlags::Frozen);
    EXPECT_TRUE(listed(offered));
    EXPECT_TRUE(listed(priceTag));
  }
}

TEST_F(CraftingItemsTest, ABagProductTakesTheRecipesCapacityAndADrugProductIsANewItem) {
  // The recipe lists the same token twice, and each source needs an item of its own.
  std::unique_ptr<IItemImpl> made = tables_.Blend(2, {goods(), goods()});
  ASSERT_NE(AsSukima(made.get()), nullptr);
  // The third number of the recipe's product is a capacity for a bag, where for a tag it is added
  // uses.
  EXPECT_EQ(AsSukima(made.get())->GetCapacity(), 5);
  EXPECT_EQ(AsSukima(made.get())->GetCount(), 0);

  IItemImpl* first = make(eItemCategory::Drug, 0);
  IItemImpl* second = make(eItemCategory::Drug, 0);
  first->flags_ |= ItemStateFlags::Blessed;
  // This passes because `answer` is still true; the refusal test blends the same recipe with it
  // set to false.
  std::unique_ptr<IItemImpl> drug = tables_.Blend(3, {first, second});
  ASSERT_NE(drug, nullptr);
  EXPECT_TRUE(drug->IsCategory(eItemCategory::Drug));
  EXPECT_EQ(drug->type_, 26);
  EXPECT_EQ(drug->flags_ & kCarriedFlags, 0);
  EXPECT_TRUE(first->HasFlags(ItemStateFlags::Blessed));
}

TEST_F(CraftingItemsTest, ABlendIsRefusedForAnotherCountOfItemsAnUnmatchedSourceOrAProductThatCannotBeMade) {
  IItemImpl* a = make(eItemCategory::Drug, 0);
  IItemImpl* b = make(eItemCategory::Drug, 0);
  IItemImpl* c = make(eItemCategory::Drug, 0);
  // The number of items must equal the number of sources, so a spare item is refused as well as a
  // lacking one.
  EXPECT_EQ(tables_.Blend(3, {a, b, c}), nullptr) << "three items for two sources";
  EXPECT_EQ(tables_.Blend(3, {a}), nullptr) << "one item for two sources";
  EXPECT_EQ(tables_.Blend(3, {a, goods()}), nullptr) << "a source nothing fills";
  // The recipes are rows 0 to 4, so this is the first index past the end.
  EXPECT_EQ(tables_.Blend(5, {a}), nullptr) << "no such row";
  EXPECT_EQ(tables_.Blend(-1, {}), nullptr);
  // Only this test sees the change, since each test gets a fixture with tables of its own.
  ASSERT_EQ(LuaDoString(tables_.RecipeScripts()->GetState(), "answer = false"), 0);
  EXPECT_EQ(tables_.Blend(3, {a, b}), nullptr) << "the terms refuse the second drug";

  orrin::test::LogCapture log;
  // The single drug does fill the recipe's one source, so the refusal comes from making the
  // product, and that is the case that leaves a log line.
  EXPECT_EQ(tables_.Blend(4, {a}), nullptr);
  EXPECT_EQ(log.count("Blend of recipe 4: its product (category 13, type 0) cannot be made"), 1) << log.text();
}

TEST_F(CraftingItemsTest, ABagIsDismantledAfterItsContentsAndEquipmentByItsRank) {
  CSukimaImpl* satchel = bag(3);
  ASSERT_TRUE(satchel->Insert(make(eItemCategory::Drug, 0)));
  ASSERT_TRUE(satchel->Insert(make(eItemCategory::Drug, 5)));
  DecompositionYield yield;
  EXPECT_TRUE(tables_.Decompose(yield, satchel, route_));
  // The rule for drugs gives 3 for each of the two, and the bag's own rule adds 7, which makes 13.
  EXPECT_EQ(yield.fuel, 3u + 3u + 7u);
  EXPECT_EQ(yield.materials, (std::vector<uint16_t>{2, 2, 11})) << "the drugs' herbs, then the bag's metal";

  struct Case {
    const char* name;
    uint32_t rank;
    uint32_t fuel;
    std::vector<uint16_t> materials;
  };
  // The rank 1 rule replaces the general one instead of adding to it: the fuel is 9, not 4 + 9.
  // The general rule has no `rarities`, so rank 0 yields no material.
  const Case cases[] = {
      {"rank 0 takes the rule of any rank", 0, 4, {}},
      {"rank 1 takes its own rule", 1, 9, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* weapon = dynamic_cast<CEquipImpl*>(make(eItemCategory::Weapon, 1));
    ASSERT_NE(weapon, nullptr);
    // Rank 1 exists only because addChunks gives this weapon a second level.
    ASSERT_TRUE(weapon->SetRank(c.rank));
    ASSERT_EQ(weapon->rank_, c.rank);
    // A new yield per case, because Decompose adds to what the yield already holds.
    DecompositionYield own;
    EXPECT_TRUE(tables_.Decompose(own, weapon, route_));
    EXPECT_EQ(own.fuel, c.fuel);
    EXPECT_EQ(own.materials, c.materials);
  }

  // No rule for the item: nothing, and false; a bag's contents still count.
  DecompositionYield none;
  // The rules cover drugs, bags and weapon 1, so this token matches none of them; a null item is
  // refused in the same way.
  EXPECT_FALSE(tables_.Decompose(none, goods(), route_));
  EXPECT_FALSE(tables_.Decompose(none, nullptr, route_));
  EXPECT_EQ(none.fuel, 0u);
  EXPECT_TRUE(none.materials.empty());
}

TEST_F(CraftingItemsTest, ADisguisedItemGivesTheBlendingCostUpTo100AndSometimesAnOddSeed) {
  IItemImpl* mimic = make(eItemCategory::Drug, 0);  // a drug rule exists, the disguise wins
  mimic->SetMimicInfo(0, 0);
  struct Case {
    uint16_t cost;
    uint32_t fuel;
  };
  // The fuel follows the route's blending cost up to 100, so 250 gives the same as 100. The 3 of
  // the drug rule never shows, as the disguise is handled ahead of the rules.
  for (const Case& c : {Case{40, 40}, Case{100, 100}, Case{250, 100}}) {
    SCOPED_TRACE(c.cost);
    route_.blendingCost = c.cost;
    // The odd seed comes about one time in ten: over a thousand seeds well
    // between one in twenty and three in twenty; each yield is the seed or
    // nothing, and the same seed yields the same again.
    int seededRuns = 0;
    constexpr uint32_t kSeeds = 1000;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      // The draw comes from the shared generator, so setting the seed before each call fixes its
      // outcome.
      GameRandom::Instance().setSeed(seed);
      DecompositionYield yield;
      EXPECT_TRUE(tables_.Decompose(yield, mimic, route_));
      // The fuel does not depend on the draw; only the material does.
      EXPECT_EQ(yield.fuel, c.fuel);
      const bool seeded = !yield.materials.empty();
      if (seeded) {
        EXPECT_EQ(yield.materials, std::vector<uint16_t>{35}) << "seed " << seed;
      }
      seededRuns += seeded ? 1 : 0;
      // Back to the same seed: without this the second call would go on from where the first left
      // the generator, and could differ.
      GameRandom::Instance().setSeed(seed);
      DecompositionYield again;
      EXPECT_TRUE(tables_.Decompose(again, mimic, route_));
      EXPECT_EQ(again.materials, yield.materials) << "seed " << seed;
    }
    // With 1000 seeds the count must lie strictly between 50 and 150, around the 100 that one in
    // ten would give.
    EXPECT_GT(seededRuns, static_cast<int>(kSeeds / 20));
    EXPECT_LT(seededRuns, static_cast<int>(kSeeds * 3 / 20));
  }
}

TEST_F(CraftingItemsTest, DismantlingOutsideADungeonYieldsNothingAndSaysWhy) {
  IItemImpl* drug = make(eItemCategory::Drug, 0);
  DecompositionYield yield;
  orrin::test::LogCapture log;
  // Without a route argument the tables ask their route source, and none has been set yet.
  EXPECT_FALSE(tables_.Decompose(yield, drug));
  EXPECT_EQ(log.count("dismantled outside a dungeon"), 1) << log.text();
  EXPECT_EQ(yield.fuel, 0u);
  // The source is a callback that returns a pointer to the fixture's route, so the tables see its
  // current costs at each call.
  tables_.SetRouteSource([this] { return &route_; });
  EXPECT_TRUE(tables_.Decompose(yield, drug));
  // Exactly 3 in the same yield also shows that the refused call before had added nothing.
  EXPECT_EQ(yield.fuel, 3u);
}

}  // namespace
