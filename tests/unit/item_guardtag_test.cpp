// The guard tag in the bag takes one hit for the whole bag wherever the
// bag is hit: the Rotten, Realization and Incineration traps, a blast, a
// fire's burn and the shortcake card. Each hit costs the guard one use (an
// unpaid guard's use is charged), a guard at its last use is deleted, and
// nothing in the bag changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/action/detonateaction.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/cardimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "support/item_mark.h"
#include "support/tag_floor.h"

namespace orrin::test {
namespace {


// A food that both spoils and bakes.
constexpr int kTenderFood = 0;

class GuardTagTest : public TagFloorTest {
 protected:
  void SetUp() override {
    TagFloorTest::SetUp();
    std::map<std::string, std::string> texts = trapTexts();
    for (const auto& [key, text] : TagTexts()) texts[key] = text;
    texts.insert({
        {"const_g_pszFoodMessage_2", "spoiled {0}"},
        {"const_g_pszFoodMessage_3", "baked {0}"},
        {"const_g_pszRealizationTrapMessage_0", "realized {0}"},
        {"const_g_pszIncinerationTrapMessage_0", "tags scorched"},
        {"const_g_pszItemFlagMessage_5", "thawed"},
    });
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
    CActionManager::GetInstance();
  }
  void TearDown() override {
    ItemServices::getInstance().addShopDebt = nullptr;
    TagFloorTest::TearDown();
  }

  IItemImpl* carry(eItemCategory category, int type) {
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
    EXPECT_NE(item, nullptr);
    if (item != nullptr) player_->inventory_->Append(item);
    return item;
  }
  CTagImpl* carryGuard(int uses) {
    CTagImpl* guard = AsTag(carry(eItemCategory::Tag, static_cast<int>(eTagType::ItemguardTag)));
    EXPECT_NE(guard, nullptr);
    if (guard != nullptr) guard->AddUses(uses);
    return guard;
  }
  // The trap on the player's cell acts once; its steps are played.
  void spring(eTrapType type) {
    CTrapImpl& trap = lay(type, player_->GetPoints().x, player_->GetPoints().y);
    trap.forced_ = 1;
    CCommandController steps;
    EXPECT_TRUE(trap.Activate(&steps, player_, 0.0f));
    play(steps);
    runQueued();
  }
  void burnInFire() {
    IGameObj* lying = map_.GetCell(4, 4)->GetObj(eGameObjType::Landform);
    auto* fire = lying != nullptr ? static_cast<CLandform*>(lying)
                                  : map_.CreateLandform(static_cast<int>(eLandformType::Fire), {4, 4}, PlaceExact);
    ASSERT_NE(fire, nullptr);
    auto* impl = dynamic_cast<CFireImpl*>(fire->GetImpl());
    ASSERT_NE(impl, nullptr);
    impl->BurnInventory(player_);
  }
  void turnIntoCake(IItemImpl* chosen) {
    std::unique_ptr<IItemImpl> card =
        CreateInitializedItem(static_cast<int>(eItemCategory::Card), static_cast<int>(eCardType::EchigoShort));
    ASSERT_NE(dynamic_cast<CCardImpl*>(card.get()), nullptr);
    CCommandController sequence;
    card->Use(sequence, player_, chosen, 0.5f);
    play(sequence);
    runQueued();
  }
};

TEST_F(GuardTagTest, TheGuardTakesOneHitForTheWholeBag) {
  struct Hit {
    const char* name;
    std::function<void(IItemImpl* food)> strike;
  };
  const Hit hits[] = {
      {"Rotten trap", [this](IItemImpl*) { spring(eTrapType::Rotten); }},
      {"Realization trap", [this](IItemImpl*) { spring(eTrapType::Realization); }},
      {"Incineration trap", [this](IItemImpl*) { spring(eTrapType::Incineration); }},
      {"blast", [this](IItemImpl*) { CDetonateAction::PlayerBlastEffects(player_); }},
      {"fire", [this](IItemImpl*) { burnInFire(); }},
      {"shortcake card", [this](IItemImpl* food) { turnIntoCake(food); }},
  };
  for (const Hit& hit : hits) {
    for (const int uses : {2, 1}) {
      SCOPED_TRACE(std::string(hit.name) + " on a guard of " + std::to_string(uses));
      MessageLog::getInstance().Clear();
      for (IItemImpl* left : player_->inventory_->Items()) CDungeonItemManager::GetInstance()->DeleteItem(left, false);
      player_->hp_ = player_->maxHp_ = 500;
      IItemImpl* food = carry(eItemCategory::Food, kTenderFood);
      CTagImpl* guard = carryGuard(uses);
      ASSERT_NE(food, nullptr);
      ASSERT_NE(guard, nullptr);
      const std::string guardLine = "guarded " + guard->GetLogName();
      const ItemMark guardMark(guard);
      hit.strike(food);
      ASSERT_EQ(player_->inventory_->GetAt(0), food) << "the food stays in the bag";
      EXPECT_EQ(food->type_, kTenderFood) << "neither spoiled nor baked";
      const std::vector<std::string> all = lines();
      EXPECT_EQ(std::count(all.begin(), all.end(), guardLine), 1);
      EXPECT_EQ(std::count(all.begin(), all.end(), "nothing"), 0) << "a guarded hit is not a miss";
      if (uses == 1) {
        EXPECT_FALSE(guardMark.ListedBy(*CDungeonItemManager::GetInstance())) << "a guard at its last use is deleted";
        EXPECT_EQ(player_->inventory_->Size(), 1);
      } else {
        EXPECT_EQ(guard->GetUses(), 1);
      }
    }
  }
}

TEST_F(GuardTagTest, AnUnpaidGuardChargesItsUseWhenItsStepComes) {
  std::vector<uint32_t> charged;
  ItemServices::getInstance().addShopDebt = [&charged](uint32_t amount) { charged.push_back(amount); };
  carry(eItemCategory::Food, kTenderFood);
  CTagImpl* guard = carryGuard(3);
  ASSERT_NE(guard, nullptr);
  guard->flags_ |= ItemStateFlags::ShopItem;
  CTrapImpl& trap = lay(eTrapType::Rotten, player_->GetPoints().x, player_->GetPoints().y);
  trap.forced_ = 1;
  CCommandController steps;
  ASSERT_TRUE(trap.Activate(&steps, player_, 0.0f));
  EXPECT_TRUE(charged.empty()) << "nothing is paid before the trap's effect time";
  EXPECT_EQ(guard->GetUses(), 3);
  play(steps);
  EXPECT_EQ(charged, std::vector<uint32_t>{static_cast<uint32_t>(CTagImpl::GetTagUsePrice(*guard))});
  EXPECT_EQ(guard->GetUses(), 2);
}

TEST_F(GuardTagTest, RealizationWithNothingToTakeSparesTheGuard) {
  CTagImpl* guard = carryGuard(2);
  ASSERT_NE(guard, nullptr);
  guard->flags_ |= ItemStateFlags::Rescue;  // bound for storage: no candidate is left
  spring(eTrapType::Realization);
  EXPECT_EQ(guard->GetUses(), 2);
  const std::vector<std::string> all = lines();
  EXPECT_NE(std::find(all.begin(), all.end(), "nothing"), all.end());
}

}  // namespace
}  // namespace orrin::test
