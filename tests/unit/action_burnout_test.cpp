// Burnout: a tenth of the current HP (at least 1), the item underfoot burnt
// even when the fire kills, a death with no killer, food baked and frozen
// items thawed, the FlameAbsorption and ItemProtection orbs that keep the
// bag from the fire, and the turn hook that queues the fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/burnoutaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorturnservices.h"
#include "game/dungeon/actorturnrules.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/sound/soundmanager.h"
#include "support/item_action_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// Food type 0 bakes.
constexpr int kBakeableFood = 0;

class BurnoutTest : public ItemActionFloorTest {
 protected:
  bool Burn(CActor& actor) { return Play(std::make_unique<CBurnoutAction>(&actor)); }
  bool LiesOn(QzPoint cell) const {
    const CCell* at = map.GetCellAt(cell);
    return at != nullptr && at->GetObj(eGameObjType::Item) != nullptr;
  }
};

TEST_F(BurnoutTest, TheFireTakesATenthOfTheCurrentHpAndAtLeastOne) {
  struct Case {
    int hp;
    int left;
  };
  const Case cases[] = {{5, 4}, {250, 225}, {1, 0}, {19, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& actor = Place(eActorCategory::Enemy, 2, 2);
    actor.maxHp_ = 300;
    actor.hp_ = c.hp;
    EXPECT_TRUE(Burn(actor));
    EXPECT_EQ(actor.hp_, c.left);
    EXPECT_TRUE(Played(CSoundManager::SoundEffect, CBurnoutAction::kFireSound));
  }
}

TEST_F(BurnoutTest, TheItemUnderfootBurnsEvenWhenTheFireKills) {
  for (const bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "the actor dies" : "the actor lives");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& actor = Place(eActorCategory::Enemy, 2, 2);
    actor.hp_ = dies ? 1 : 100;
    Lay(eItemCategory::Drug, 0, {2, 2});
    Lay(eItemCategory::Drug, 0, {3, 2});
    Burn(actor);
    EXPECT_FALSE(LiesOn({2, 2}));
    EXPECT_TRUE(LiesOn({3, 2})) << "only the actor's own cell burns";
    const std::vector<DeadInfo>& deaths = turns->GetRunner().GetDeaths();
    ASSERT_EQ(deaths.size(), dies ? 1u : 0u);
    if (dies) {
      EXPECT_EQ(deaths[0].victim, &actor);
      EXPECT_EQ(deaths[0].killer, nullptr);
      EXPECT_EQ(deaths[0].attackType, static_cast<int>(eAttackType::EquipOrb));
      EXPECT_EQ(deaths[0].skillId, CBurnoutAction::kBurnoutSkillId);
      EXPECT_EQ(deaths[0].awardsExperience, 1);
    }
  }
}

TEST_F(BurnoutTest, FoodBakesAndFrozenItemsThawUnlessAnOrbGuardsTheBag) {
  struct Case {
    const char* name;
    bool guardOrb;
    eOrbType orb;
    bool blessed;
    bool bakes;
  };
  const Case cases[] = {
      {"no guard", false, eOrbType::FlameAbsorption, false, true},
      {"FlameAbsorption spares the food", true, eOrbType::FlameAbsorption, false, false},
      {"ItemProtection spares the food", true, eOrbType::ItemProtection, false, false},
      {"a blessed food is spared", false, eOrbType::FlameAbsorption, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& actor = Place(eActorCategory::Player, 2, 2);
    if (c.guardOrb) PutWeaponOrb(*CarryWorn(actor, eItemCategory::Weapon, 0, eEquipSlot::Weapon), c.orb, 0);
    IItemImpl* food = Carry(actor, eItemCategory::Food, kBakeableFood);
    if (c.blessed) food->flags_ |= ItemStateFlags::Blessed;
    IItemImpl* frozen = Carry(actor, eItemCategory::Drug, 0);
    frozen->flags_ |= ItemStateFlags::Frozen;
    const std::string foodName = food->GetLogName();
    draws_.raw = 0;  // every roll passes
    Burn(actor);
    const IItemImpl* after = actor.inventory_->GetAt(c.guardOrb ? 1 : 0);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->type_ != kBakeableFood, c.bakes);
    EXPECT_FALSE(frozen->HasFlags(ItemStateFlags::Frozen)) << "frozen items thaw whatever guards the bag";
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), foodName + " toasted"), c.bakes ? 1 : 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "the bag thawed"), 1);
  }
}

TEST_F(BurnoutTest, AFailedRollLeavesTheFood) {
  CActor& actor = Place(eActorCategory::Player, 2, 2);
  Carry(actor, eItemCategory::Food, kBakeableFood);
  draws_.raw = CBurnoutAction::kBakePercent;  // one past the last that passes
  Burn(actor);
  EXPECT_EQ(actor.inventory_->GetAt(0)->type_, kBakeableFood);
}

TEST_F(BurnoutTest, TheTurnHookQueuesTheFire) {
  CActor& actor = Place(eActorCategory::Enemy, 2, 2);
  actor.maxHp_ = 300;
  actor.hp_ = 250;
  InstallActorTurnServices(dungeon);
  const auto& queue = ActorTurnServices::Get().queueBurnout;
  ASSERT_TRUE(queue);
  queue(actor);
  EXPECT_TRUE(RunActions());
  EXPECT_EQ(actor.hp_, 225);
  ActorTurnServices::Get() = ActorTurnServices{};
}

TEST_F(BurnoutTest, ASuspendAfterABurnoutKeepsTheBakedFoodAndTheBytes) {
  CActor& actor = Place(eActorCategory::Player, 2, 2);
  Carry(actor, eItemCategory::Drug, 0);
  Carry(actor, eItemCategory::Food, kBakeableFood);
  draws_.raw = 0;
  Burn(actor);
  const int baked = actor.inventory_->GetAt(1)->type_;
  ASSERT_NE(baked, kBakeableFood);
  ExpectRoundTrip(actor);
  ASSERT_EQ(actor.inventory_->Size(), 2);
  EXPECT_EQ(actor.inventory_->GetAt(1)->type_, baked);
}

}  // namespace
}  // namespace orrin::test
