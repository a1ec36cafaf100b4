// The hit check: the chance by attack type, side, drink, orbs and
// conditions, found as the roll that still hits and the next that misses;
// one raw draw per check unless the answer is settled first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/battle_fixture.h"
#include "support/dungeon_floor.h"

namespace orrin::test {
namespace {

class BattleHitTest : public BattleTest {
 protected:
  // The chance a check of the context answers with: the lowest roll that
  // misses, 100 when every roll hits. Each check must take exactly one draw.
  int chance(BattleContext& ctx, eAttackType type, int swing = 0) {
    ctx.random = &draws_;
    for (int roll = 0; roll < 100; ++roll) {
      draws_ = {};
      draws_.answers = {static_cast<double>(roll + 100)};  // a roll is taken modulo 100
      const bool hit = ctx.CheckHit(type, swing);
      EXPECT_EQ(draws_.log, std::vector<std::string>{"raw"});
      if (!hit) return roll;
    }
    return 100;
  }
  // Takes a fresh context for the pair and scans with the main hand's swing, 0.
  int chance(CActor& a, CActor& d, eAttackType type, const BattleAttack* attack = nullptr) {
    BattleContext ctx;
    ctx.Init(&a, &d, attack);
    return chance(ctx, type);
  }
  // Settled without a draw.
  bool settled(BattleContext& ctx, eAttackType type) {
    draws_ = {};
    ctx.random = &draws_;
    const bool hit = ctx.CheckHit(type, 0);
    EXPECT_TRUE(draws_.log.empty());
    return hit;
  }

  CDungeonMap map_;
};

TEST_F(BattleHitTest, TheStrikeChanceGoesBySideAndDrink) {
  struct Case {
    const char* name;
    eActorCategory category;
    bool drunk;
    bool hardDrinker;
    bool alcohol;
    int chance;
  };
  // The player's side starts from 95 and enemies from 85. Drink lowers the chance to 20, or to 50
  // for a hard drinker, and the Alcohol state brings back the sober value of the side.
  const Case cases[] = {
      {"player", eActorCategory::Player, false, false, false, 95},
      {"partner", eActorCategory::Friend, false, false, false, 95},
      {"enemy", eActorCategory::Enemy, false, false, false, 85},
      {"drunk enemy", eActorCategory::Enemy, true, false, false, 20},
      {"drunk hard drinker", eActorCategory::Boss, true, true, false, 50},
      {"drunk with the Alcohol state", eActorCategory::Enemy, true, false, true, 85},
      {"drunk player with the Alcohol state", eActorCategory::Player, true, false, true, 95},
  };
  CActor& target = actor(eActorCategory::Enemy);
  for (const Case& c : cases) {
    CActor& a = actor(c.category);
    if (c.drunk) condition(a, eConditionType::Drunk);
    if (c.hardDrinker) condition(a, eConditionType::HardDrinker);
    if (c.alcohol) stable(a, eStableState::Alcohol);
    EXPECT_EQ(chance(a, target, eAttackType::Melee), c.chance) << c.name;
    EXPECT_EQ(chance(a, target, eAttackType::Shot), c.chance) << c.name << " (shot)";
  }
}

TEST_F(BattleHitTest, OrbsAndConditionsMoveTheStrikeChance) {
  struct Case {
    const char* name;
    std::function<void(CActor& a, CActor& d)> setUp;
    eAttackType type;
    int chance;
  };
  const auto rate = [this](CActor& who, eEquipSlot slot, eOrbType type, uint32_t r) { rateOrb(wear(who, slot), type, r); };
  // The attacker is a player, so each row starts from 95. Fractions are cut off, not rounded: a
  // Pygmy defender gives 95 x 70 % = 66.5, hence 66, and half of 95 gives 47.
  const Case cases[] = {
      {"a Hit orb", [&](CActor& a, CActor&) { rate(a, eEquipSlot::Weapon, eOrbType::Hit, 10); }, eAttackType::Melee, 100},
      {"a Hit orb before Avoid 30",
       [&](CActor& a, CActor& d) {
         // The Hit orb lifts 95 to 100 and no further before Avoid is applied: 100 x 70 % = 70,
         // whereas 105 would have given 73.
         rate(a, eEquipSlot::Amulet, eOrbType::Hit, 10);
         rate(d, eEquipSlot::Shield, eOrbType::Avoid, 30);
       },
       eAttackType::Melee, 70},
      {"Whiff 40 over a Hit orb",
       [&](CActor& a, CActor&) {
         IItemImpl& weapon = wear(a, eEquipSlot::Weapon);
         rateOrb(weapon, eOrbType::Hit, 10);
         orb<RateValueOrb>(weapon, eOrbType::Whiff).rate = 40;
       },
       eAttackType::Melee, 40},
      {"Avoid 100 leaves the minimum", [&](CActor&, CActor& d) { rate(d, eEquipSlot::Shield, eOrbType::Avoid, 100); },
       eAttackType::Melee, 10},
      {"Avoid 250 leaves the minimum", [&](CActor&, CActor& d) { rate(d, eEquipSlot::Amulet, eOrbType::Avoid, 250); },
       eAttackType::Melee, 10},
      {"AvoidLongrange against a strike",
       [&](CActor&, CActor& d) { rate(d, eEquipSlot::Shield, eOrbType::AvoidLongrange, 50); }, eAttackType::Melee, 95},
      {"AvoidLongrange against a shot",
       [&](CActor&, CActor& d) { rate(d, eEquipSlot::Shield, eOrbType::AvoidLongrange, 50); }, eAttackType::Shot, 47},
      {"Float alone", [&](CActor&, CActor& d) { condition(d, eConditionType::Float); }, eAttackType::Melee, 95},
      {"Float with the ICanFly state",
       [&](CActor&, CActor& d) {
         condition(d, eConditionType::Float);
         // The state alone takes a fifth, 95 x 80 % = 76, and it counts only together with Float.
         stable(d, eStableState::ICanFly);
       },
       eAttackType::Melee, 76},
      {"Float with an ICanFly orb of 50",
       [&](CActor&, CActor& d) {
         condition(d, eConditionType::Float);
         stable(d, eStableState::ICanFly);
         // The orb's rate replaces the fifth and is not added to it: 95 x 50 % gives 47, while
         // both in turn would give 38.
         orb<RateValueOrb>(wear(d, eEquipSlot::Amulet), eOrbType::ICanFly).rate = 50;
       },
       eAttackType::Melee, 47},
      {"the ICanFly state without Float", [&](CActor&, CActor& d) { stable(d, eStableState::ICanFly); },
       eAttackType::Melee, 95},
      {"a Pygmy defender", [&](CActor&, CActor& d) { condition(d, eConditionType::Pygmy); }, eAttackType::Melee, 66},
  };
  for (const Case& c : cases) {
    // A new pair for each row, so that orbs and conditions from one row do not reach the next.
    CActor& a = actor(eActorCategory::Player);
    CActor& d = actor(eActorCategory::Enemy);
    c.setUp(a, d);
    EXPECT_EQ(chance(a, d, c.type), c.chance) << c.name;
  }
}

TEST_F(BattleHitTest, TheSecondWeaponsSwingLeavesTheMainHandsOrbsOut) {
  CActor& a = actor(eActorCategory::Player);
  CActor& d = actor(eActorCategory::Enemy);
  rateOrb(wear(a, eEquipSlot::Weapon), eOrbType::Hit, 10);
  // A weapon in the shield slot makes the attacker a dual wielder. It carries no orb, so swing 1
  // falls back to 95 while swings 0 and -1 keep the main hand's Hit orb.
  wear(a, eEquipSlot::Shield).category_ = static_cast<int8_t>(eItemCategory::Weapon);  // dual wield
  BattleContext ctx;
  ctx.Init(&a, &d, nullptr);
  EXPECT_EQ(chance(ctx, eAttackType::Melee, 0), 100);
  EXPECT_EQ(chance(ctx, eAttackType::Melee, 1), 95);
  EXPECT_EQ(chance(ctx, eAttackType::Melee, -1), 100);
}

TEST_F(BattleHitTest, ThrownItemsHitLessFarAway) {
  BuildFloor(map_, std::vector<std::string>(3, std::string(16, '.')));
  // Pairs of distance and chance. The chance holds at 95 for two cells and then drops by two or
  // three points a cell.
  const int cases[][2] = {{1, 95}, {2, 95}, {3, 92}, {4, 89}, {5, 87}, {6, 84}, {10, 74}};
  CActor& a = actor(eActorCategory::Player);
  map_.PutGameObj(0, 1, &a);
  for (const auto& [distance, expected] : cases) {
    CActor& d = actor(eActorCategory::Enemy);
    // The row changes with the distance but is never more than one away from the thrower's, so the
    // column difference alone sets the distance. Defenders of earlier rows stay on the map and do
    // not affect the chance.
    map_.PutGameObj(distance, distance % 3, &d);
    EXPECT_EQ(chance(a, d, eAttackType::Throw), expected) << distance;
  }
}

TEST_F(BattleHitTest, BarragesGoByAccuracyOrTheSniperOrb) {
  CActor& a = actor(eActorCategory::Player);
  CActor& d = actor(eActorCategory::Enemy);
  BattleAttack barrage;
  barrage.attackType = eAttackType::Barrage;
  EXPECT_EQ(chance(a, d, eAttackType::Barrage), 95) << "no method";
  EXPECT_EQ(chance(a, d, eAttackType::Barrage, &barrage), 95);
  rateOrb(wear(a, eEquipSlot::Amulet), eOrbType::Sniper, 50);
  // With the accuracy left at its default, the Sniper orb adds to the 95, and the sum stops at
  // 100. Once the method has an accuracy of 80, that figure is used as it stands.
  EXPECT_EQ(chance(a, d, eAttackType::Barrage, &barrage), 100);
  barrage.accuracy = 80;
  EXPECT_EQ(chance(a, d, eAttackType::Barrage, &barrage), 80) << "the orb does not help";
  BattleAttack skill;
  // Both kinds of skill take the method's accuracy directly. The type is passed to the check, so
  // the method's own attackType need not be set.
  skill.accuracy = 60;
  EXPECT_EQ(chance(a, d, eAttackType::Skill, &skill), 60);
  EXPECT_EQ(chance(a, d, eAttackType::RangedSkill, &skill), 60);
}

TEST_F(BattleHitTest, SomeChecksAreSettledWithoutADraw) {
  CActor& a = actor(eActorCategory::Enemy);
  CActor& d = actor(eActorCategory::Player);
  BattleContext ctx;
  ctx.Init(&a, &d, nullptr);
  EXPECT_FALSE(settled(ctx, eAttackType::Skill)) << "a skill without a method";
  EXPECT_TRUE(settled(ctx, eAttackType::Collision));
  EXPECT_TRUE(settled(ctx, eAttackType::EquipOrb));

  BattleContext nobody;
  nobody.Init(nullptr, &d, nullptr);
  // With no attacker, or no defender further down, the check misses without taking a roll.
  EXPECT_FALSE(settled(nobody, eAttackType::Melee));
  nobody.Init(&a, nullptr, nullptr);
  EXPECT_FALSE(settled(nobody, eAttackType::Melee));

  TestObj stone(eGameObjType::Item, "stone");
  BattleContext atStone;
  atStone.Init(&a, &stone, nullptr);
  // A target that is no actor cannot dodge, so the strike lands without a draw.
  EXPECT_TRUE(settled(atStone, eAttackType::Melee));

  // Three strikes of ThreeStepKiller land whatever the chance.
  CActor& killer = actor(eActorCategory::Enemy);
  condition(killer, eConditionType::ThreeStepKiller);
  // condition() has to come first, because it fills the slot whose counter is set here. At 3 the
  // strike is certain; at 2 the enemy's usual 85 applies again.
  killer.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller))->counter = 3;
  BattleContext three;
  three.Init(&killer, &d, nullptr);
  EXPECT_TRUE(settled(three, eAttackType::Shot));
  killer.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller))->counter = 2;
  EXPECT_EQ(chance(three, eAttackType::Shot), 85);

  // Against a Berserk defender every check hits, also a skill without a method.
  condition(d, eConditionType::Berserk);
  EXPECT_TRUE(settled(ctx, eAttackType::Skill));
  EXPECT_TRUE(settled(ctx, eAttackType::Melee));
}

TEST_F(BattleHitTest, APuzzleRouteOrAFloorWithoutMissesAlwaysHits) {
  CActor& a = actor(eActorCategory::Enemy);
  CActor& d = actor(eActorCategory::Player);
  BattleContext ctx;
  ctx.Init(&a, &d, nullptr);
  // The hook stands above the method check: ctx has no method, yet Skill and RangedSkill land
  // here, while the same skill missed in the test before.
  BattleServices::getInstance().everyHitLands = [] { return true; };
  for (eAttackType type : {eAttackType::Melee, eAttackType::Shot, eAttackType::Barrage, eAttackType::Throw,
                           eAttackType::Skill, eAttackType::RangedSkill}) {
    EXPECT_TRUE(settled(ctx, type));
  }
  BattleContext nobody;
  nobody.Init(nullptr, &d, nullptr);
  // The missing attacker is looked at ahead of the hook, so the answer stays a miss.
  EXPECT_FALSE(settled(nobody, eAttackType::Melee)) << "no attacker still misses";
  BattleServices::getInstance().everyHitLands = [] { return false; };
  // Once the hook answers false, the same pair is back to the enemy's 85 and to one draw per
  // check.
  EXPECT_EQ(chance(a, d, eAttackType::Melee), 85);
}

}  // namespace
}  // namespace orrin::test
