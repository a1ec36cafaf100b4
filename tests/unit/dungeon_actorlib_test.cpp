// The "Actor" table: conditions that run out or stay, the clamps of the
// status values, the items a script supplies by argument count and category,
// item references and worn equipment, a script's kill, the curse roll's ends,
// the order of the table, and what a handle of no live actor answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/attack/generalattack.h"
#include "game/battle/battlecontext.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/log_capture.h"
#include "support/object_library.h"

namespace {

using orrin::test::ObjectLibraryTest;

// The helpers look straight into the actor's bag and condition slots, so that a test can check
// what a script call did without trusting the script's own readers.
class ActorLibraryTest : public ObjectLibraryTest {
 protected:
  // The item a script call left last in the bag; null when the bag is empty.
  static IItemImpl* lastItem(const CActor* owner) {
    const int size = owner->inventory_->Size();
    return size > 0 ? owner->inventory_->GetAt(size - 1) : nullptr;
  }
  // The tests check HasCondition first and only then read the flags through the returned slot.
  static ConditionSlot* slot(CActor* owner, eConditionType type) {
    return owner->conditions_.GetSlot(static_cast<int>(type));
  }
};

// The condition is added with the kind's default duration and no overwrite;
// a third argument of false or nil marks it endless. A condition of five
// turns given first shows the mark alone (the call adds nothing over it).
TEST_F(ActorLibraryTest, SetConditionRunsOutUnlessTheThirdArgumentIsFalse) {
  // The type is handed over as a Lua global so that the call strings below can name it instead of
  // spelling out its number.
  lua_pushnumber(L, static_cast<int>(eConditionType::Confusion));
  lua_setglobal(L, "eCondition");
  struct Case {
    const char* call;
    bool endless;
  };
  // What counts is how Lua judges the value: 0 is true there, so it does not make the condition
  // endless. Leaving the argument out differs from passing nil, which does mark it.
  const Case cases[] = {
      {"Actor.set_condition(h, eCondition)", false},
      {"Actor.set_condition(h, eCondition, true)", false},
      {"Actor.set_condition(h, eCondition, 0)", false},
      {"Actor.set_condition(h, eCondition, false)", true},
      {"Actor.set_condition(h, eCondition, nil)", true},  // passed as nil: counts as false
  };
  for (const Case& c : cases) {
    // Each row takes a new actor, because an endless mark left by an earlier row would spoil the
    // next.
    CActor* target = actor(eActorCategory::Enemy);
    target->conditions_.Add(static_cast<int>(eConditionType::Confusion), 5, false);
    ASSERT_TRUE(call(c.call, target->GetHandle())) << c.call;
    ASSERT_TRUE(target->HasCondition(eConditionType::Confusion)) << c.call;
    EXPECT_EQ((slot(target, eConditionType::Confusion)->flags & ConditionSlotFlag::NoExpiry) != 0, c.endless)
        << c.call;
    // Ten ticks are more than the five turns given above, so an unmarked condition is gone by now
    // and only the NoExpiry mark can keep it alive.
    for (int turn = 0; turn < 10; ++turn) target->conditions_.Tick();
    EXPECT_EQ(flag("Actor.is_condition(h, eCondition)", target->GetHandle()), c.endless) << c.call;
  }

  // The rows above all start with the condition present. Here the actor has none, which shows that
  // the call does add one by itself.
  CActor* target = actor(eActorCategory::Enemy);
  ASSERT_TRUE(call("Actor.set_condition(h, eCondition)", target->GetHandle()));
  EXPECT_TRUE(target->HasCondition(eConditionType::Confusion)) << "added when absent";
  ASSERT_TRUE(call("Actor.remove_condition(h, eCondition)", target->GetHandle()));
  EXPECT_FALSE(target->HasCondition(eConditionType::Confusion));
  // The same actor had its only condition removed just above, so a live count of 0 means that
  // neither 60 nor -1 was stored.
  ASSERT_TRUE(call("Actor.set_condition(h, 60, false); Actor.set_condition(h, -1, false)", target->GetHandle()));
  EXPECT_EQ(target->conditions_.GetLiveCount(), 0u) << "no such condition types";
}

TEST_F(ActorLibraryTest, StatusValuesAreClamped) {
  struct Case {
    const char* call;
    const char* read;
    double expected;
  };
  // Each row writes, reads back and compares. Values outside a range go to its nearest end: power
  // stays within 1 to 15, and speed 9 becomes Slow2 while -2 becomes Normal. A direction that does
  // not exist is ignored instead, so 2 stays after a 9. The experience value needs more than 32
  // bits, and "and 1 or 0" turns a Lua boolean into the number that number() can compare.
  const Case cases[] = {
      {"Actor.set_power(h, 20)", "Actor.get_power(h)", 15},
      {"Actor.set_power(h, 20)", "Actor.get_max_power(h)", 15},
      {"Actor.set_power(h, 0)", "Actor.get_power(h)", 1},
      {"Actor.set_power(h, 0)", "Actor.get_max_power(h)", 1},
      {"Actor.set_power(h, 7.9)", "Actor.get_power(h)", 7},
      {"Actor.set_attack(h, 1)", "Actor.get_attack(h)", 1},
      {"Actor.set_attack(h, 0)", "Actor.get_attack(h)", 1},
      {"Actor.set_attack(h, 9)", "Actor.get_attack(h)", 9},
      {"Actor.set_defense(h, -4)", "Actor.get_defense(h)", 0},
      {"Actor.set_defense(h, 12)", "Actor.get_defense(h)", 12},
      {"Actor.set_add_attack(h, -3)", "Actor.get_add_attack(h)", 0},
      {"Actor.set_add_defense(h, 6)", "Actor.get_add_defense(h)", 6},
      {"Actor.set_speed(h, 9)", "Actor.get_speed(h)", static_cast<int>(eSpeedType::Slow2)},
      {"Actor.set_speed(h, -2)", "Actor.get_speed(h)", static_cast<int>(eSpeedType::Normal)},
      {"Actor.set_max_hitpoint(h, 0)", "Actor.get_hitpoint(h)", 0},
      {"Actor.set_max_hitpoint(h, 500)", "Actor.get_hitpoint(h)", 500},
      {"Actor.set_max_hitpoint(h, 500); Actor.set_hitpoint(h, 900)", "Actor.get_hitpoint(h)", 500},
      {"Actor.set_hitpoint(h, -5)", "Actor.get_hitpoint(h)", 0},
      {"Actor.set_satiety(h, -5)", "Actor.get_satiety(h)", 0},
      {"Actor.set_exp(h, 123456789012)", "Actor.get_exp(h)", 123456789012.0},
      {"Actor.set_exp(h, -1)", "Actor.get_exp(h)", 0},
      {"Actor.set_actor_race(h, 33)", "Actor.is_actor_race(h, 1) and 1 or 0", 1},  // low five bits
      {"Actor.set_actor_race(h, 4); Actor.clear_actor_race(h, 4)", "Actor.is_actor_race(h, 4) and 1 or 0", 0},
      {"Actor.set_visible_shadow(h)", "Actor.get_visible_shadow(h)", 1},  // omitted: true
      {"Actor.set_visible_shadow(h, false)", "Actor.get_visible_shadow(h)", 0},
      {"Actor.set_direction(h, 2)", "Actor.get_direction(h)", 2},
      {"Actor.set_direction(h, 2); Actor.set_direction(h, 9)", "Actor.get_direction(h)", 2},  // no such direction
  };
  for (const Case& c : cases) {
    // A new actor per row keeps one write from showing up in the next row's reading.
    const int h = actor(eActorCategory::Enemy)->GetHandle();
    ASSERT_TRUE(call(c.call, h)) << c.call;
    EXPECT_EQ(number(c.read, h), c.expected) << c.call;
  }
  CActor* target = actor(eActorCategory::Enemy);
  // The first two calls fix a known start of 200 out of 200. Raising the maximum to 500 then has
  // to lift the hit points without a second set_hitpoint.
  ASSERT_TRUE(call("Actor.set_max_hitpoint(h, 200); Actor.set_hitpoint(h, 200); Actor.set_max_hitpoint(h, 500)",
                   target->GetHandle()));
  EXPECT_EQ(target->baseMaxHp_, 500);
  EXPECT_EQ(target->hp_, 500) << "HP follows to the new maximum";
  // 35 is 32 + 3 and is found again as state 3, so the 32 does not count, much as with race 33
  // above.
  ASSERT_TRUE(call("Actor.set_stable_state(h, 35)", target->GetHandle()));
  EXPECT_TRUE(target->HasStable(3));
}

TEST_F(ActorLibraryTest, SupplyItemFollowsTheArgumentCount) {
  const int stick = typeOf(eItemCategory::Weapon, "WoodenStick");
  lua_pushnumber(L, stick);
  lua_setglobal(L, "stick");
  struct Case {
    const char* call;
    int32_t level;
    int32_t aug;
    bool cursed;
  };
  // Arguments are counted from the handle as number 1. A weapon starts at level 1, and argument 5
  // is added to that: 1 + 3 = 4. Argument 6 sets aug_ and argument 7 is the curse chance in
  // percent. The 5 in fourth place changes none of the fields checked here.
  const Case cases[] = {
      {"Actor.supply_item(h, eItemCategory.Weapon, stick)", 1, 0, false},              // created only
      {"Actor.supply_item(h, eItemCategory.Weapon, stick, 5)", 1, 0, false},           // AddLevel(0)
      {"Actor.supply_item(h, eItemCategory.Weapon, stick, 5, 3)", 4, 0, false},        // AddLevel(3)
      {"Actor.supply_item(h, eItemCategory.Weapon, stick, 5, 3, 2)", 4, 2, false},     // SetAug(2)
      {"Actor.supply_item(h, eItemCategory.Weapon, stick, 5, 3, 2, 100)", 4, 2, true}, // curse roll 100
      {"Actor.supply_item(h, eItemCategory.Weapon, stick, 5, 3, 2, 0)", 4, 2, false},  // curse roll 0
      {"Actor.supply_item_with_orb(h, eItemCategory.Weapon, stick, 5, 3)", 4, 0, false},
  };
  for (const Case& c : cases) {
    // Every row has its own player with an empty bag, so a size of 1 proves that the call made
    // exactly one item.
    CActor* owner = actor(eActorCategory::Player);
    ASSERT_TRUE(call(c.call, owner->GetHandle())) << c.call;
    ASSERT_EQ(owner->inventory_->Size(), 1) << c.call;
    // The cast also checks the class: an item that is no equipment gives null and ends the test
    // before its fields are read.
    auto* weapon = dynamic_cast<CEquipImpl*>(lastItem(owner));
    ASSERT_NE(weapon, nullptr) << c.call;
    EXPECT_EQ(weapon->type_, stick);
    EXPECT_EQ(weapon->level_, c.level) << c.call;
    EXPECT_EQ(weapon->aug_, c.aug) << c.call;
    EXPECT_EQ(weapon->HasFlags(ItemStateFlags::Cursed), c.cursed) << c.call;
  }
}

TEST_F(ActorLibraryTest, SupplyItemOfOtherCategoriesRollsTheCurseAtTheirCount) {
  struct Case {
    const char* call;
    bool cursed;
  };
  // The argument that holds the curse chance depends on the category and the exact count. Food
  // with 100 in fourth place is cursed with five arguments, but not with four or six. For a tag or
  // a bag argument 4 is already in use, so the chance moves to argument 5 and is read when there
  // are six.
  const Case cases[] = {
      {"Actor.supply_item(h, eItemCategory.Food, 1, 100)", false},
      {"Actor.supply_item(h, eItemCategory.Food, 1, 100, 0)", true},  // exactly five: argument 4
      {"Actor.supply_item(h, eItemCategory.Food, 1, 100, 0, 0)", false},
      {"Actor.supply_item(h, eItemCategory.Drug, 1, 0, 0)", false},
      {"Actor.supply_item(h, eItemCategory.Tag, 1, 3, 100)", false},
      {"Actor.supply_item(h, eItemCategory.Tag, 1, 3, 100, 0)", true},  // six: argument 5
      {"Actor.supply_item(h, eItemCategory.Sukima, 1, 3, 100, 0)", true},
      {"Actor.supply_item(h, eItemCategory.Material, 1, 100, 0)", false},  // above Other: nothing more
  };
  for (const Case& c : cases) {
    CActor* owner = actor(eActorCategory::Player);
    ASSERT_TRUE(call(c.call, owner->GetHandle())) << c.call;
    ASSERT_EQ(owner->inventory_->Size(), 1) << c.call;
    EXPECT_EQ(lastItem(owner)->HasFlags(ItemStateFlags::Cursed), c.cursed) << c.call;
  }
}

// Argument 4 of a tag adds uses (none when negative, 10 in all at most) and
// sets a bag's capacity (0 to 9); with four arguments neither changes.
TEST_F(ActorLibraryTest, SupplyItemGivesATagItsUsesAndABagItsSize) {
  // The starting uses and capacity come from the game's item data, so the test measures them with
  // plain four-argument calls instead of fixing numbers of its own.
  CActor* owner = actor(eActorCategory::Player);
  ASSERT_TRUE(call("Actor.supply_item(h, eItemCategory.Tag, 1, 4)", owner->GetHandle()));
  const CTagImpl* plainTag = AsTag(lastItem(owner));
  ASSERT_NE(plainTag, nullptr);
  // The count is copied out here, since the loop below empties the bag that holds this item.
  const int baseUses = plainTag->uses_;
  ASSERT_TRUE(call("Actor.supply_item(h, eItemCategory.Sukima, 1, 4)", owner->GetHandle()));
  const CSukimaImpl* plainBag = AsSukima(lastItem(owner));
  ASSERT_NE(plainBag, nullptr);
  const int baseCapacity = plainBag->GetCapacity();
  struct Case {
    const char* call;
    int count;  // the tag's uses or the bag's capacity
  };
  // A tag's argument is added and a bag's replaces the old size. A tag that starts with 8 uses and
  // is given 3 would stop at 10, hence the std::min; 25 reaches 10 from any start of 0 or more.
  // For a bag 12 becomes 9 and -2 becomes 0, whatever its capacity was.
  const Case cases[] = {
      {"Actor.supply_item(h, eItemCategory.Tag, 1, 3, 0)", std::min(baseUses + 3, 10)},
      {"Actor.supply_item(h, eItemCategory.Tag, 1, 25, 0)", 10},
      {"Actor.supply_item(h, eItemCategory.Tag, 1, -4, 0)", baseUses},
      {"Actor.supply_item_with_orb(h, eItemCategory.Tag, 1, 2, 0, 0)", std::min(baseUses + 2, 10)},
      {"Actor.supply_item(h, eItemCategory.Sukima, 1, 5, 0)", 5},
      {"Actor.supply_item(h, eItemCategory.Sukima, 1, 12, 0, 0)", 9},
      {"Actor.supply_item(h, eItemCategory.Sukima, 1, -2, 0)", 0},
      {"Actor.supply_item(h, eItemCategory.Sukima, 1, 4)", baseCapacity},
  };
  for (const Case& c : cases) {
    // One player serves all rows, so the bag is emptied first; a call that makes nothing then
    // leaves lastItem null instead of an item from the row before.
    owner->inventory_->DeleteAll();
    ASSERT_TRUE(call(c.call, owner->GetHandle())) << c.call;
    IItemImpl* item = lastItem(owner);
    ASSERT_NE(item, nullptr) << c.call;
    // The item made decides which number is compared, so the rows need no column for the category.
    // Whatever is no tag must be a bag.
    if (const CTagImpl* tag = AsTag(item)) {
      EXPECT_EQ(tag->uses_, c.count) << c.call;
    } else {
      const CSukimaImpl* bag = AsSukima(item);
      ASSERT_NE(bag, nullptr) << c.call;
      EXPECT_EQ(bag->GetCapacity(), c.count) << c.call;
    }
  }
}

TEST_F(ActorLibraryTest, CurseRollZeroNeverAndHundredAlways) {
  CActor* owner = actor(eActorCategory::Player);
  const int h = owner->GetHandle();
  // The curse is a roll, so a single pass would say little about the two ends. Fifteen rounds make
  // an off-by-one at 0 or 100 more likely to show.
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(call("Actor.supply_item(h, eItemCategory.Food, 1, 0, 0)", h));
    EXPECT_FALSE(lastItem(owner)->HasFlags(ItemStateFlags::Cursed));
    ASSERT_TRUE(call("Actor.supply_item(h, eItemCategory.Food, 1, 100, 0)", h));
    EXPECT_TRUE(lastItem(owner)->HasFlags(ItemStateFlags::Cursed));
    // Each round adds two items; emptying the bag keeps 30 of them from piling up.
    owner->inventory_->DeleteAll();
  }
}

TEST_F(ActorLibraryTest, APartnerIsSuppliedOnlyAnAmuletWhileItWearsNone) {
  CActor* partner = actor(eActorCategory::Friend);
  const int h = partner->GetHandle();
  lua_pushnumber(L, typeOf(eItemCategory::Shield, "LidOfPot"));
  lua_setglobal(L, "lid");
  lua_pushnumber(L, typeOf(eItemCategory::Amulet, "CalmingTalisman"));
  lua_setglobal(L, "charm");
  // The calls themselves succeed although nothing is handed over, so a script is not stopped by
  // the refusal. Food type 1 does reach a player in the tests above, so it is the partner that
  // makes the difference.
  ASSERT_TRUE(call("Actor.supply_item(h, eItemCategory.Shield, lid)", h));
  ASSERT_TRUE(call("Actor.supply_item(h, eItemCategory.Food, 1)", h));
  EXPECT_EQ(partner->inventory_->Size(), 0) << "a shield or food for a partner: nothing";
  ASSERT_TRUE(call("Actor.supply_item(h, eItemCategory.Amulet, charm)", h));
  ASSERT_EQ(partner->inventory_->Size(), 1);
  // The worn amulet and the first bag entry are the same object: wearing an item does not take it
  // out of the bag.
  EXPECT_EQ(partner->GetEquipment(eEquipSlot::Amulet), partner->inventory_->GetAt(0)) << "worn at once";
  // The amulet slot is filled now, so the same call that worked a moment ago adds nothing.
  ASSERT_TRUE(call("Actor.supply_item(h, eItemCategory.Amulet, charm)", h));
  EXPECT_EQ(partner->inventory_->Size(), 1) << "it wears one already";
}

TEST_F(ActorLibraryTest, TheBagThroughTheTable) {
  CActor* owner = actor(eActorCategory::Player);
  const int h = owner->GetHandle();
  const int stick = typeOf(eItemCategory::Weapon, "WoodenStick");
  lua_pushnumber(L, stick);
  lua_setglobal(L, "stick");
  // The frozen argument is read at exactly four arguments; a fifth one, even 0, switches it off.
  // After these four calls the bag holds food 1, food 2, the stick and food 2, and the indexes
  // below depend on that order.
  ASSERT_TRUE(call("Actor.add_item(h, eItemCategory.Food, 1, true)", h));         // four: frozen
  ASSERT_TRUE(call("Actor.add_item(h, eItemCategory.Food, 2, true, 0)", h));      // five: not
  ASSERT_TRUE(call("Actor.add_item(h, eItemCategory.Weapon, stick)", h));
  ASSERT_TRUE(call("Actor.add_item(h, eItemCategory.Food, 2)", h));
  ASSERT_EQ(owner->inventory_->Size(), 4);
  {
    // A handle that names no actor makes nothing, and says so.
    orrin::test::LogCapture log;
    // The chunk names its own handle and leaves h unused, so the count of 4 checked below also
    // proves that the player's bag was not touched.
    ASSERT_TRUE(call("Actor.add_item(123456, eItemCategory.Food, 1)", h));
    EXPECT_EQ(log.count("Actor.add_item: handle 123456 names no actor on the floor; no item is made"), 1)
        << log.text();
  }
  EXPECT_TRUE(owner->inventory_->GetAt(0)->HasFlags(ItemStateFlags::Frozen));
  EXPECT_FALSE(owner->inventory_->GetAt(1)->HasFlags(ItemStateFlags::Frozen));

  EXPECT_EQ(number("Actor.get_num_items(h)", h), 4);
  EXPECT_EQ(number("Actor.get_num_items(h, eItemCategory.Food)", h), 3);
  EXPECT_TRUE(flag("Actor.has_item(h, eItemCategory.Weapon, stick)", h));
  EXPECT_FALSE(flag("Actor.has_item(h, eItemCategory.Weapon, stick + 1)", h));
  EXPECT_FALSE(flag("Actor.is_inventory_full(h)", h));

  // References: the item itself, and past the end one that holds none.
  EXPECT_EQ(eval("Actor.get_item(h, 2)", h).value.p, owner->inventory_->GetAt(2));
  EXPECT_EQ(eval("Actor.get_item(h, 'x')", h).value.p, owner->inventory_->GetAt(0)) << "reads as 0";
  // With four items the valid indexes are 0 to 3: "4" is the first one past the end, "-1" lies
  // below the start and "1e10" does not fit into 32 bits.
  for (const char* index : {"4", "-1", "1e10"}) {
    const ScriptValue past = eval(std::string("Actor.get_item(h, ") + index + ")", h);
    EXPECT_EQ(past.tag, ScriptValue::LightUserdata) << index;
    EXPECT_EQ(past.value.p, nullptr) << index;
  }
  // A null light userdata is still a value in Lua, so a script that compares the result with nil
  // does not notice the end of the bag this way.
  EXPECT_TRUE(flag("Actor.get_item(h, 99) ~= nil", h));

  // Food 2 stands at indexes 1 and 3. Removing the first leaves food 1, the stick and food 2; had
  // the last one gone, index 2 would hold the stick.
  ASSERT_TRUE(call("Actor.remove_item(h, eItemCategory.Food, 2)", h));
  ASSERT_EQ(owner->inventory_->Size(), 3);
  EXPECT_EQ(owner->inventory_->GetAt(2)->type_, 2) << "the first of the kind goes";
  // No drug is in the bag, so the call leaves it as it is and raises no error.
  ASSERT_TRUE(call("Actor.remove_item(h, eItemCategory.Drug, 0)", h));
  EXPECT_EQ(owner->inventory_->Size(), 3);
  ASSERT_TRUE(call("Actor.clear_items(h)", h));
  EXPECT_EQ(owner->inventory_->Size(), 0);
}

TEST_F(ActorLibraryTest, WornEquipment) {
  CActor* owner = actor(eActorCategory::Player);
  const int h = owner->GetHandle();
  // With nothing worn the number readers answer -1, while the item readers answer a true nil,
  // unlike get_item past the end of the bag.
  EXPECT_EQ(number("Actor.get_weapon_type(h)", h), -1);
  EXPECT_EQ(number("Actor.get_weapon_rank(h)", h), -1);
  EXPECT_EQ(number("Actor.get_shield_revision(h)", h), -1);
  EXPECT_EQ(eval("Actor.get_weapon(h)", h).tag, ScriptValue::Nil);

  const int stick = typeOf(eItemCategory::Weapon, "WoodenStick");
  // The item is created inside the owner's bag first and equipped from there, so the worn item
  // stays one of the bag's own.
  IItemImpl* item = owner->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Weapon), stick);
  ASSERT_NE(item, nullptr);
  // A new weapon has level 1, so two more give 3, the number that get_weapon_revision reports
  // below. The rank is a separate field and is compared with the item's own value.
  static_cast<CEquipImpl*>(item)->AddLevel(2);
  owner->Equip(static_cast<int>(eEquipSlot::Weapon), item, true);
  ASSERT_EQ(owner->GetEquipment(eEquipSlot::Weapon), item);
  EXPECT_EQ(number("Actor.get_weapon_type(h)", h), stick);
  EXPECT_EQ(number("Actor.get_weapon_rank(h)", h), static_cast<CEquipImpl*>(item)->rank_);
  EXPECT_EQ(number("Actor.get_weapon_revision(h)", h), 3);
  EXPECT_EQ(eval("Actor.get_weapon(h)", h).value.p, item);
  // A worn weapon fills only its own slot; the amulet reader still answers nil.
  EXPECT_EQ(eval("Actor.get_amulet(h)", h).tag, ScriptValue::Nil);
}

TEST_F(ActorLibraryTest, KillRegistersADeathNoRevivalPrevents) {
  CActor* victim = actor(eActorCategory::Enemy);
  const int h = victim->GetHandle();
  // The second kill hits a victim that is already registered. It adds no record and does not alter
  // the first, which is why the skill id below is 7 and not 8.
  ASSERT_TRUE(call("Actor.kill(h, 7); Actor.kill(h, 8)", h));
  EXPECT_EQ(victim->hp_, 0);
  EXPECT_FALSE(flag("Actor.is_alive(h)", h));
  // This is a reference to the runner's own list, not a copy, so the last size check also sees
  // what the later kill call does.
  const std::vector<DeadInfo>& deaths = TurnManager::getInstance()->GetRunner().GetDeaths();
  ASSERT_EQ(deaths.size(), 1u) << "one record per victim";
  EXPECT_EQ(deaths[0].victim, victim);
  // A script's kill has no actor behind it, so the killer is null; the record still awards
  // experience and forbids revival.
  EXPECT_EQ(deaths[0].killer, nullptr);
  EXPECT_EQ(deaths[0].noRevival, 1);
  EXPECT_EQ(deaths[0].awardsExperience, 1);
  EXPECT_EQ(deaths[0].attackType, static_cast<int32_t>(eAttackType::ScriptKill));
  EXPECT_EQ(deaths[0].skillId, 7);
  // The shifted handle names no actor, so the call succeeds without adding a death.
  ASSERT_TRUE(call("Actor.kill(h + 1000, 1)", h));
  EXPECT_EQ(deaths.size(), 1u);
}

// The costume switch is the game manager's; the tables hand it the pair and
// read the stored variant (0 for a type outside the actor types).
// A computer-driven actor's basic attack is replaced by a fresh normal attack;
// a player-side actor keeps its own.
TEST_F(ActorLibraryTest, PrepareEquipGivesComputerDrivenActorsAFreshNormalAttack) {
  const struct {
    eActorCategory category;
    bool replaced;
  } cases[] = {{eActorCategory::NonPlayer, true},
               {eActorCategory::Enemy, true},
               {eActorCategory::Boss, true},
               {eActorCategory::Player, false},
               {eActorCategory::Friend, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    CActor* target = actor(c.category);
    IActorImpl* behaviour = target->GetBehaviour();
    ASSERT_NE(behaviour, nullptr);
    // The method in slot 0 is noted before the call, and the two pointers are only compared, so
    // the old attack is never used after it may have been replaced.
    const CAttackMethod* before = behaviour->GetAttackMethod(0);
    ASSERT_TRUE(call("Actor.prepare_equip(h)", target->GetHandle()));
    const CAttackMethod* after = behaviour->GetAttackMethod(0);
    if (c.replaced) {
      EXPECT_NE(after, before);
      // A different pointer alone would not tell what the new attack is; the cast confirms that it
      // is a CGeneralAttack.
      EXPECT_NE(dynamic_cast<const CGeneralAttack*>(after), nullptr);
    } else {
      EXPECT_EQ(after, before);
    }
  }
  // A handle that names nothing and a call without any argument must both pass without a script
  // error.
  EXPECT_TRUE(call("Actor.prepare_equip(-1); Actor.prepare_equip()", 0));
}

TEST_F(ActorLibraryTest, CostumesGoThroughTheGameManagersSwitch) {
  GameServices& services = GameServices::getInstance();
  // The services are shared by the whole program, so they are copied here and put back at the end.
  // In between they point at the local game object and at a lambda holding references to local
  // variables, which must not be used once this test is over.
  const GameServices saved = services;
  std::vector<std::pair<int32_t, int32_t>> switched;
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  game.SetCharacterVariant(GameData::kMainCharacter, 3);
  services.gameData = &game;
  // The replacement only records its arguments and changes nothing in the game data, so the stored
  // variant stays 3 through the calls below.
  services.setCharacterVariant = [&](int32_t character, int32_t variant) { switched.emplace_back(character, variant); };
  // The text '45' is converted to the number, and type 12 is passed on like any other: the table
  // does not filter what it hands to the switch.
  ASSERT_TRUE(run("Actor.set_costume(45, 2); Actor.set_costume('45', 4); Actor.set_costume(12, 1)"));
  EXPECT_EQ(switched, (std::vector<std::pair<int32_t, int32_t>>{{45, 2}, {45, 4}, {12, 1}}));
  // Type 45 reads the variant stored for the main character. It is still 3 although 2 and 4 were
  // just asked for, which shows that set_costume goes only through the switch.
  EXPECT_EQ(number("Actor.get_costume(45)"), 3);
  for (const char* type : {"12", "164", "-1", "nil"}) {
    EXPECT_EQ(number(std::string("Actor.get_costume(") + type + ")"), 0) << type;
  }
  services = saved;
}

TEST_F(ActorLibraryTest, TheTableHoldsItsFunctionsInOrder) {
  // A function added to the Actor table has to be added here as well, or the count at the end no
  // longer matches.
  const std::vector<std::string> names = {
      "get_actor_category", "get_actor_type", "get_actor_rank", "get_actor_level", "set_actor_level",
      "set_actor_race", "clear_actor_race", "is_actor_race", "set_stable_state", "get_log_name", "set_direction",
      "get_direction", "set_condition", "remove_condition", "is_condition", "set_hitpoint", "get_hitpoint",
      "set_max_hitpoint", "get_max_hitpoint", "set_defense", "get_defense", "set_attack", "get_attack",
      "set_add_defense", "get_add_defense", "set_add_attack", "get_add_attack", "set_power", "get_power",
      "get_max_power", "set_speed", "get_speed", "set_satiety", "get_satiety", "get_max_satiety", "set_exp",
      "get_exp", "set_visible_shadow", "get_visible_shadow", "is_alive", "is_dash", "stop_dash", "change_texture",
      "get_num_items", "has_item", "add_item", "is_inventory_full", "supply_item", "supply_item_with_orb",
      "get_item", "remove_item", "remove_shop_items", "clear_items", "kill", "play_voice", "prepare_equip", "get_weapon_type",
      "get_weapon_rank", "get_weapon_revision", "get_shield_type", "get_shield_rank", "get_shield_revision",
      "get_weapon", "get_shield", "get_amulet", "set_costume", "get_costume"};
  // A missing entry has the type "nil" and fails under its own name. Together with the count
  // below, which finds any extra entry, this pins down the exact set of names.
  for (const std::string& name : names) {
    EXPECT_EQ(eval("type(Actor." + name + ")").text, "function") << name;
  }
  EXPECT_EQ(number("(function() local n = 0; for _ in pairs(Actor) do n = n + 1 end; return n end)()"),
            static_cast<double>(names.size()));
}

// A handle of no live actor (none, released, an effect): readers answer nil,
// -1 for the equipment numbers and false for the questions; writers change
// nothing.
TEST_F(ActorLibraryTest, AHandleOfNoLiveActorAnswersNilMinusOneOrFalse) {
  CActor* gone = actor(eActorCategory::Enemy);
  const int32_t hpBefore = gone->hp_;
  // The writers below try to set the hit points to 1 and to kill. With a start of 1 a write that
  // got through could go unnoticed, so the value has to be higher.
  ASSERT_GT(hpBefore, 1);
  // The test goes on to read the handle and hit points through this pointer, so it needs Release
  // to leave the object's memory in place.
  objects_->Release(gone);
  const IGameObj* effect = objects_->CreateEffect(0);
  // Three ways to name no live actor: a released one, a live object of another kind, and a number
  // that belongs to nothing.
  const std::vector<int> handles = {gone->GetHandle(), effect->GetHandle(), 99999};
  struct Case {
    const char* expression;
    int tag;
    double value;
  };
  // The value column matters for the numbers alone; a boolean is always expected to be false, and
  // nil has nothing more to compare.
  const Case cases[] = {
      {"Actor.get_actor_category(h)", ScriptValue::Nil, 0}, {"Actor.get_actor_type(h)", ScriptValue::Nil, 0},
      {"Actor.get_hitpoint(h)", ScriptValue::Nil, 0},       {"Actor.get_attack(h)", ScriptValue::Nil, 0},
      {"Actor.get_log_name(h)", ScriptValue::Nil, 0},       {"Actor.get_num_items(h)", ScriptValue::Nil, 0},
      {"Actor.get_item(h, 0)", ScriptValue::Nil, 0},        {"Actor.get_weapon(h)", ScriptValue::Nil, 0},
      {"Actor.get_weapon_type(h)", ScriptValue::Number, -1}, {"Actor.get_shield_rank(h)", ScriptValue::Number, -1},
      {"Actor.is_alive(h)", ScriptValue::Boolean, 0},       {"Actor.is_dash(h)", ScriptValue::Boolean, 0},
      {"Actor.has_item(h, 0, 0)", ScriptValue::Boolean, 0}, {"Actor.is_condition(h, 0)", ScriptValue::Boolean, 0},
  };
  for (int h : handles) {
    for (const Case& c : cases) {
      const ScriptValue v = eval(c.expression, h);
      EXPECT_EQ(v.tag, c.tag) << c.expression << " " << h;
      if (v.tag == ScriptValue::Number) {
        EXPECT_EQ(v.value.d, c.value) << c.expression;
      } else if (v.tag == ScriptValue::Boolean) {
        EXPECT_FALSE(v.value.b) << c.expression;
      }
    }
    // All writers run in one chunk, so a single script error in any of them would make the call
    // fail. The handle must be ignored quietly each time.
    EXPECT_TRUE(call("Actor.set_hitpoint(h, 1); Actor.set_power(h, 3); Actor.kill(h, 1); Actor.stop_dash(h);"
                     "Actor.supply_item(h, 0, 1); Actor.add_item(h, 3, 1); Actor.clear_items(h);"
                     "Actor.set_condition(h, 0, false); Actor.play_voice(h, 3); Actor.set_direction(h, 1)",
                     h));
  }
  EXPECT_EQ(gone->hp_, hpBefore) << "a released actor is not found";
  // kill ran once for each of the three handles, and none of them may have left a death behind.
  EXPECT_TRUE(TurnManager::getInstance()->GetRunner().GetDeaths().empty());
}

}  // namespace
