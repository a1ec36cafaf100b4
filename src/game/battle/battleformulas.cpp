// The normal formula (weapon swings) and the skill formula, with the coin
// steps of the ZenyAttack and ThrowingCoins orbs.
#include <algorithm>
#include <cmath>

#include "game/actor/actor.h"
#include "game/battle/battlecontext.h"
#include "game/battle/battleservices.h"
#include "game/battle/battlesteps.h"
#include "game/item/equipimpl.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbeffects.h"

using battle::OrbId;

namespace {


// Computes the damage of a weapon swing and of a skill. Both build a random base from the
// attacker's strength, apply defense and the extra attack and defense rolls, let a player spend
// coins, then scale by a rate in thousandths and a multiplier, and settle the critical before
// Finish. The swing formula adds killer and resist bonuses and orbs bound to the striking hand;
// the skill formula leaves these out. Draws come in the order of the steps, so moving a step
// changes the results that follow from the same random source.
bool IsHard(const CActor& defender) {
  // Sealed lifts only the OverHard state; the Superhard condition holds regardless.
  return (battle::HasStable(defender, eStableState::OverHard) && !defender.HasCondition(eConditionType::Sealed)) ||
         defender.HasCondition(eConditionType::Superhard);
}

// The attack factors of the worn items, the excluded slot left out.
float AttackFactorSum(const CActor& actor, int excludedSlot) {
  float sum = 0.0f;
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    if (slot == excludedSlot) continue;
    // The cast gives null for an empty slot, so such slots add nothing.
    if (const auto* equipment = dynamic_cast<const CEquipImpl*>(actor.equipment_[static_cast<size_t>(slot)])) {
      sum += equipment->GetAttackFactor();
    }
  }
  return sum;
}

bool IsWeaponItem(const IItemImpl* item) { return item != nullptr && item->IsCategory(eItemCategory::Weapon); }

bool IsTwoHandedWeapon(const IItemImpl* item) {
  const auto* weapon = dynamic_cast<const CEquipImpl*>(item);
  return weapon != nullptr && weapon->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED));
}

// The rate itself as a factor, not what is left of it: 80 gives 0.8 and 150 gives 1.5.
float Percent(uint32_t rate) { return static_cast<float>(rate) * 0.01f; }

}  // namespace

float BattleContext::SpendNormalCoins(float x) {
  const uint32_t v = GetEquippedOrbValue(OrbId(eOrbType::ZenyAttack), attacker);
  if (v == 0) return x;
  // A value of 500 draws 50 to 500 coins. The lower bound of 1 matters for values under 10, where
  // v / 10 is 0, and the upper limit keeps the cast from going negative.
  const auto drawn = static_cast<uint32_t>(std::max(1, random->Range(static_cast<int32_t>(v / 10),
                                                                     static_cast<int32_t>(std::min<uint32_t>(v, INT32_MAX)))));
  // The tiers go by what was really spent, not by what was drawn.
  const uint32_t spent = SpendBattleMoney(drawn);
  if (spent == 0) return x;
  const auto tier = [&](int pctLo, int pctHi, int flatLo, int flatHi) {
    const int32_t pct = random->Range(pctLo, pctHi);
    const int32_t flat = random->Range(flatLo, flatHi);
    // The flat part is not raised by the percentage: x = 200 with 7 percent and 1 gives 200 + 14 +
    // 1 = 215.
    return x + x * static_cast<float>(pct) / 100.0f + static_cast<float>(flat);
  };
  if (spent <= 100) return tier(1, 5, 1, 2);
  if (spent <= 1000) return tier(5, 10, 1, 2);
  if (spent <= 10000) return tier(10, 15, 2, 3);
  if (spent <= 100000) return tier(15, 25, 3, 4);
  const uint32_t k = spent / 100000;
  // 300000 coins give k = 3 and 28 percent more; the percentage stops at 1000.
  x += static_cast<float>(std::min<uint32_t>(k + 25, 1000)) * x / 100.0f;
  if (spent <= 1000000) return x + static_cast<float>(random->Range(5, 100));
  // The division rounds up: 2000000 coins add 20 + 100 = 120.
  if (spent < 100000000) return x + static_cast<float>((spent + 99999) / 100000 + 100);
  return x + static_cast<float>(spent);
}

float BattleContext::SpendThrownCoins(float x) {
  uint32_t rate = 0;
  uint32_t value = 0;
  GetEquippedRateValueOrb(OrbId(eOrbType::ThrowingCoins), attacker, rate, value);
  // An empty purse ends the step before the draw, so no random number is used.
  if (value == 0 || BattleMoney() == 0) return x;
  const int32_t drawn = random->Range(static_cast<int32_t>(value / 10), static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX)));
  const uint32_t spent = SpendBattleMoney(static_cast<uint32_t>(std::max(drawn, 0)));
  const auto tier = [&](int flatLo, int flatHi, int pctLo, int pctHi) {
    // Flat first, then the percentage of the raised value, the reverse of the ZenyAttack step: 100
    // with 10 and 20 percent gives 110, then 132.
    x += static_cast<float>(random->Range(flatLo, flatHi));
    x += static_cast<float>(random->Range(pctLo, pctHi)) * x / 100.0f;
  };
  if (spent <= 100) {
    tier(1, 5, 1, 25);
  } else if (spent <= 1000) {
    tier(2, 25, 10, 50);
  } else if (spent <= 10000) {
    tier(10, 50, 20, 75);
  } else if (spent <= 100000) {
    tier(20, 100, 40, 100);
  } else {
    x += static_cast<float>((spent + 99999) / 100000 + 50);
    x += static_cast<float>(std::min<uint32_t>(spent / 100000 + 80, 1000)) * x;
  }
  // The orb's rate is a percentage of the coins spent: 10 percent of 500 adds 50. The product is
  // taken in 64 bits because two 32-bit values can overflow.
  return x + static_cast<float>(uint64_t{rate} * spent / 100);
}

int32_t BattleContext::CalcNormalDamage(int swing) {
  CActor* target = DamageableDefender();
  if (attacker == nullptr || target == nullptr) return 0;
  const CActor& a = *attacker;
  const CActor& d = *target;
  // Slot left out of the attack sum, the killer bonuses and the best-slot orbs, so that the hand
  // not striking does not count.
  const int excluded = a.GetExcludedSlotForSwing(swing);
  // Decided before any draw, so this result leaves the random source untouched.
  if (IsHard(d) && !battle::HasHardDefenderKiller(a, d, excluded)) return 1;

  float kf = 0.0f;
  int32_t kn = 0;
  float rf = 0.0f;
  int32_t rn = 0;
  battle::CalcKillerBonus(kf, kn, a, d, excluded);
  battle::CalcResistBonus(rf, rn, a, d);

  float b = 0.0f;
  if (battle::IsEquipAttacker(a)) {
    const float level = battle::GetLevelFactor(a);
    const float power = battle::GetPowerFactor(a);
    const float s = AttackFactorSum(a, excluded);
    // The killer fraction raises only the worn items' share: s = 20, kf = 0.5 and power 16 give 10
    // + 20 + 16 = 46. Through fabs the bonus stays an increase when s is negative.
    b = random->RangeFloat(0.0263671875f, 0.03662109375f) * ((std::fabs(s) * kf + s + power) * level);
  } else {
    // An attacker without equipment gets nothing from kf; the flat kn still enters the extra
    // attack roll.
    b = random->RangeFloat(0.10546875f, 0.146484375f) * (static_cast<float>(a.attack_) * a.effPower_);
    if (a.HasCondition(eConditionType::Strong)) b *= 1.5f;
  }
  if (a.HasCondition(eConditionType::Flower)) b *= 1.25f;
  // The swing number serves as the slot index, here and for the other slot orbs below, so only the
  // striking hand's own orb counts.
  const uint32_t attackDown = GetSlotOrbRate(OrbId(eOrbType::AttackDown), &a, swing);
  if (attackDown > 0) b = battle::RemainingShare(attackDown) * b;

  bool piercing = false;
  if (!battle::HasStable(d, eStableState::InvalidPenetration) && !d.FindEquipOrb(OrbId(eOrbType::NormalizePenetration))) {
    // A piercing attack needs no roll; the Penetration orb is rolled only when the attack lacks
    // the flag and the defender does not rule piercing out.
    if (attack != nullptr && attack->IsPiercing()) {
      piercing = true;
    } else {
      const uint32_t p = battle::GetMaxSlotOrbRate(eOrbType::Penetration, a, excluded);
      piercing = p > 0 && random->Roll(p);
    }
  }
  const float relief = battle::GetReliefFactor(&a, d);
  float x = 0.0f;
  if (piercing) {
    const float e = b > 1.0f ? static_cast<float>(battle::RollExtraAttack(a, excluded, kn, *random)) : 0.0f;
    x = (b + e) * relief;
    // Piercing skips the defense multiplier and the extra defense roll, but half of the resist
    // fraction remains: x = 100 with rf = 0.4 gives 80.
    x = x - x * 0.5f * rf;
  } else {
    float scale = attack != nullptr ? attack->defenseScale : 1.0f;
    uint32_t broken = battle::GetMaxSlotOrbRate(eOrbType::BrokenDefense, a, excluded);
    if (d.category_ == eActorCategory::Boss) broken /= 2;
    if (broken > 0) scale *= battle::RemainingShare(broken);
    const float multiplier = battle::CalcDefenseMultiplier(d, rf, scale);
    float e = 0.0f;
    if (b > 1.0f) {
      // Rolled in a statement of its own because C++ does not fix which operand of a subtraction
      // runs first; this way the attack draw always precedes the defense draw.
      const int64_t extra = battle::RollExtraAttack(a, excluded, kn, *random);
      e = static_cast<float>(extra - battle::RollExtraDefense(d, rn, *random));
      // Relief shrinks only a gain. A negative e, where the defense rolled higher, is subtracted
      // in full.
      if (e > 0.0f) e *= relief;
    }
    x = multiplier * b + e;
  }
  // Comes before the 1.5 test, so coins can lift a weak blow into the scaling below.
  if (a.category_ == eActorCategory::Player && !battle::HasStable(d, eStableState::InvalidMoney)) {
    x = SpendNormalCoins(x);
  }

  if (x >= 1.5f) {
    float m = battle::CalcAttackMultiplier(a, d);
    int64_t rate = battle::CalcAttackRate(a, d, *random);
    if (attack != nullptr) {
      m *= attack->power;
      if (attack->IsRanged()) m *= battle::RemainingShare(GetEquippedOrbRate(OrbId(eOrbType::AntiLongAttack), &d));
      if (attack->counter != 0) {
        const uint32_t c = GetEquippedOrbValue(OrbId(eOrbType::Counter), &a);
        if (c > 0) m *= Percent(c);
      }
    }
    // Orbs of the plain swing; an attack with a skill id passes them by.
    if (attack == nullptr || attack->skillId == 0) {
      const uint32_t multiple = GetSlotOrbValue(OrbId(eOrbType::MultipleAttack), &a, swing);
      // One extra attack gives 1/2 + 0.1 = 0.6 per hit, two give about 0.43.
      if (multiple > 0) m *= 1.0f / static_cast<float>(multiple + 1) + 0.1f;
      if (const uint32_t broad = GetSlotOrbRate(OrbId(eOrbType::BroadRange), &a, swing)) m *= Percent(broad);
      const uint32_t whiff = GetSlotOrbValue(OrbId(eOrbType::Whiff), &a, swing);
      if (whiff > 0) {
        // Whiff takes precedence: with it present, the Hit orb's factor is not applied.
        rate += int64_t{10} * whiff;
      } else if (const uint32_t hit = GetSlotOrbRate(OrbId(eOrbType::Hit), &a, swing)) {
        m *= Percent(hit);
      }
      if (const uint32_t lengthen = GetSlotOrbRate(OrbId(eOrbType::Lengthen), &a, swing)) m *= Percent(lengthen);
      if (const uint32_t remote = GetSlotOrbRate(OrbId(eOrbType::RemoteAttack), &a, swing)) m *= Percent(remote);
    }
    if (a.HasCondition(eConditionType::Float)) {
      uint32_t fly = GetEquippedOrbValue(OrbId(eOrbType::ICanFly), &a);
      // The stable state guarantees at least 25, worth 250 thousandths, and does not add to a
      // better orb.
      if (battle::HasStable(a, eStableState::ICanFly)) fly = std::max(fly, 25u);
      rate += int64_t{10} * fly;
    }
    // Three hostile neighbours and a rate of 20 add 3 * 20 * 5 = 300 thousandths.
    rate += int64_t{battle::CountAdjacentHostiles(a)} * GetSlotOrbRate(OrbId(eOrbType::Surrounded), &a, swing) * 5;
    // A weapon in the shield slot is what marks a dual wielder.
    if (IsWeaponItem(a.GetEquipment(eEquipSlot::Shield))) {
      rate += int64_t{10} * GetEquippedOrbRate(OrbId(eOrbType::StrengthDualWield), &a);
    }
    if (IsTwoHandedWeapon(a.GetEquipment(eEquipSlot::Weapon))) {
      rate += int64_t{10} * GetEquippedOrbRate(OrbId(eOrbType::Strength2handed), &a);
    }
    if (a.HasCondition(eConditionType::Pygmy)) m *= 0.1f;
    if (a.HasCondition(eConditionType::HardDrinker) && a.HasCondition(eConditionType::Drunk)) rate += 250;
    // x = 50 with a rate of 1250 and m = 0.5 gives 31.25.
    x = x * static_cast<float>(rate) * 0.001f * m;
  }

  // These conditions make the critical certain without a draw. Otherwise the Stronger orb rolls
  // first, and the attack's own rate rolls only if that fails.
  critical = a.HasCondition(eConditionType::Drunk) || a.HasCondition(eConditionType::Critical);
  if (!critical) {
    const uint32_t stronger = battle::GetMaxSlotOrbRate(eOrbType::Stronger, a, excluded);
    critical = stronger > 0 && random->Roll(stronger);
  }
  if (!critical && attack != nullptr && attack->criticalRate > 0) critical = random->Roll(attack->criticalRate);
  if (critical) {
    const bool alcohol = a.FindEquipOrb(OrbId(eOrbType::Alcohol)) || battle::HasStable(a, eStableState::Alcohol);
    // Outside the 1.5 test, so a weak hit gains too: 0.9 doubled is 1.8, which Finish rounds to 2.
    x *= alcohol ? 3.0f : 2.0f;
  }
  return Finish(x, true);
}

int32_t BattleContext::CalcSkillDamage() {
  CActor* target = DamageableDefender();
  if (attacker == nullptr || target == nullptr) return 0;
  const CActor& a = *attacker;
  const CActor& d = *target;
  const bool sealed = d.HasCondition(eConditionType::Sealed);
  if (battle::HasStable(d, eStableState::BarrageGuard) && !sealed) return 0;
  // No killer exception here, unlike the swing formula: a hard defender takes 1 from a skill
  // whatever the attacker wears.
  if (IsHard(d)) return 1;

  float b = 0.0f;
  const bool strong = a.HasCondition(eConditionType::Strong);
  if (battle::IsEquipAttacker(a)) {
    const float level = battle::GetLevelFactor(a);
    // A fixed amount stands where the swing formula uses the power factor, and Strong raises it by
    // half.
    const float g = strong ? 24.0f : 16.0f;
    const float s = AttackFactorSum(a, -1);
    b = random->RangeFloat(0.0263671875f, 0.03662109375f) * ((s + g) * level);
  } else {
    // The range is eight times that of the swing formula, so the result matches a swing with
    // effPower_ 8.
    b = random->RangeFloat(0.84375f, 1.171875f) * static_cast<float>(a.attack_);
    if (strong) b *= 1.5f;
  }
  if (a.HasCondition(eConditionType::Flower)) b *= 1.25f;

  const float relief = battle::GetReliefFactor(&a, d);
  bool needle = !battle::HasStable(d, eStableState::InvalidPenetration) && a.FindEquipOrb(OrbId(eOrbType::NeedleShot));
  // Against a boss the orb works in only 10 percent of the casts; otherwise the skill meets the
  // normal defense.
  if (needle && d.category_ == eActorCategory::Boss) needle = random->Roll(10);
  float x = 0.0f;
  if (needle) {
    float e = b > 1.0f ? static_cast<float>(battle::RollExtraAttack(a, -1, 0, *random)) : 0.0f;
    // Relief touches only the extra attack here, not the base as in a piercing swing.
    if (e > 0.0f) e *= relief;
    x = b + e;
  } else {
    const float multiplier = battle::CalcDefenseMultiplier(d, 0.0f, attack != nullptr ? attack->defenseScale : 1.0f);
    float e = 0.0f;
    if (b > 1.0f) {
      // Kept apart from the defense roll to fix the order of the draws, as in CalcNormalDamage.
      const int64_t extra = battle::RollExtraAttack(a, -1, 0, *random);
      e = static_cast<float>(extra - battle::RollExtraDefense(d, 0, *random));
      if (e > 0.0f) e *= relief;
    }
    x = multiplier * b + e;
  }
  if (a.category_ == eActorCategory::Player && !battle::HasStable(d, eStableState::InvalidMoney)) {
    x = SpendThrownCoins(x);
  }

  if (x >= 1.5f) {
    float m = battle::CalcAttackMultiplier(a, d);
    int64_t rate = battle::CalcAttackRate(a, d, *random);
    if (attack != nullptr) {
      m *= attack->power;
      if (attack->IsRanged()) x *= battle::RemainingShare(GetEquippedOrbRate(OrbId(eOrbType::AntiLongAttack), &d));
    }
    rate += int64_t{10} * GetEquippedOrbRate(OrbId(eOrbType::ShootingBooster), &a);
    // Only rates from 1 to 99 reduce damage: 60 gives 0.6, while 0 (no orb) and 100 or more change
    // nothing.
    const auto partial = [](uint32_t rate) { return rate >= 1 && rate <= 99; };
    if (needle) {
      const uint32_t n = GetEquippedOrbRate(OrbId(eOrbType::NeedleShot), &a);
      if (partial(n)) m *= Percent(n);
    }
    const uint32_t sniper = GetEquippedOrbRate(OrbId(eOrbType::Sniper), &a);
    if (partial(sniper)) m *= Percent(sniper);
    x = x * static_cast<float>(rate) * 0.001f * m;
  }

  // Only the attack's own rate counts; Drunk, Critical and the Stronger orb have no part in a
  // skill's critical.
  critical = attack != nullptr && attack->criticalRate > 0 && random->Roll(attack->criticalRate);
  if (critical) x *= 2.0f;
  return Finish(x, true);
}
