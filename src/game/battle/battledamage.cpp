// BattleContext: set-up, the choice of formula, the finishing step, and the
// fixed, thrown-item and ratio formulas.
#include <algorithm>
#include <cmath>

#include "game/actor/actor.h"
#include "game/battle/battlecontext.h"
#include "game/battle/battlesteps.h"
#include "game/item/equipimpl.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbeffects.h"

using battle::OrbId;

namespace {

// Prepares a hit's context, picks the formula for a damage request and turns float results into
// whole damage. A caller runs one of the two Init functions first, then CalcDamage or a single
// formula. The fixed and thrown-item formulas end in Finish, which gives at least 1, so a result
// of 0 comes only from their early returns. The ratio formula works in whole numbers on the
// target's HP, draws nothing and may give 0.
constexpr int kRatioPercent = 70;

bool Untouchable(const CActor& actor) {
  return actor.HasCondition(eConditionType::Invincible) || actor.HasCondition(eConditionType::Sheltered);
}

// The thrown money's damage before relief: a tenth of a Money's amount, a
// hundredth of an EndowedMoney's; 1 for the other Other goods.
int64_t OtherGoodsDamage(const IItemImpl& item) {
  const auto* money = dynamic_cast<const Money*>(&item);
  // Amounts below the divisor give 0 here, such as 5 / 10; CalcItemDamage raises that to 1.
  if (money == nullptr) return 1;
  return item.type_ == EndowedMoney::kType ? money->GetAmount() / 100 : money->GetAmount() / 10;
}

}  // namespace

void BattleContext::Init(CActor* attackerIn, IGameObj* defenderIn, const BattleAttack* attackIn) {
  attacker = attackerIn;
  defender = defenderIn;
  attack = attackIn;
  item = nullptr;
  // Cleared for each hit, because a formula that returns early does not write it. The random
  // source is left as it is, so one set by the caller stays in place.
  critical = false;
}

void BattleContext::InitForItem(CActor* attackerIn, IGameObj* defenderIn, IItemImpl* itemIn) {
  attacker = attackerIn;
  defender = defenderIn;
  attack = nullptr;
  item = itemIn;
  critical = false;
}

CActor* BattleContext::DamageableDefender() const {
  if (defender == nullptr || defender->GetGameObjType() != eGameObjType::Actor) return nullptr;
  return dynamic_cast<CActor*>(defender);
}

int32_t BattleContext::Finish(float value, bool capped) {
  // NaN takes the small-value path too.
  if (!(value >= 1.5f)) return random->Raw() % 10u < 8u ? 1 : 2;
  // No float lies between 999999999 and 1000000000, so nothing above the cap slips past this test.
  if (capped && value >= 1000000000.0f) return kDamageCap;
  // Uncapped values beyond the integer range stop at its end.
  if (value >= 2147483647.0f) return INT32_MAX;
  return static_cast<int32_t>(std::lround(value));
}

int32_t BattleContext::CalcDamage(eDamageFormula formula) {
  const CActor* target = DamageableDefender();
  // The normal, skill, item and ratio functions do not repeat the Untouchable test, so a direct
  // caller has to rely on its own.
  if (target == nullptr || Untouchable(*target)) return 0;
  switch (formula) {
    case eDamageFormula::Normal: return CalcNormalDamage(0);
    case eDamageFormula::Skill: return CalcSkillDamage();
    case eDamageFormula::Item: return CalcItemDamage();
    case eDamageFormula::Fixed:
      return attack != nullptr ? CalcFixedDamageValue(static_cast<float>(attack->fixedDamage)) : 0;
    case eDamageFormula::Ratio:
      if (battle::HasStable(*target, eStableState::InvalidBomb)) return 0;
      return CalcRatioDamageValue(kRatioPercent);
    default: return 0;
  }
}

int32_t BattleContext::CalcFixedDamageValue(float v) {
  const CActor* target = DamageableDefender();
  if (target == nullptr || Untouchable(*target)) return 0;
  // Smaller values skip the reductions and go straight to the 1-or-2 draw.
  if (v >= 1.5f) {
    if (battle::HasStable(*target, eStableState::ReliefFixation)) v *= 0.3f;
    float factor = 1.0f;
    float flat = 0.0f;
    battle::CalcDefenseFactor(factor, flat, attacker, *target);
    // With 100 damage, ReliefFixation, a factor of 0.8 and a flat of 4: 100 * 0.3 = 30, then 24 -
    // 4 = 20, and 10 between allies.
    v = factor * v - flat;
    if (attack != nullptr && attack->IsRanged()) v *= battle::RemainingShare(GetEquippedOrbRate(OrbId(eOrbType::AntiLongAttack), target));
    if (attacker != nullptr && battle::AreAllies(*attacker, *target)) v *= 0.5f;
  }
  // Uncapped, so a fixed value may exceed kDamageCap.
  return Finish(v, false);
}

int32_t BattleContext::CalcRatioDamageValue(int percent) {
  const CActor* target = DamageableDefender();
  if (target == nullptr || battle::HasStable(*target, eStableState::InvalidBomb)) return 0;
  // Signed on purpose: a rate above 100 makes p negative, which the test below turns into 0.
  const int64_t explosion = GetEquippedOrbRate(OrbId(eOrbType::Explosion), target);
  const int64_t share = target->IsPlayerSide() ? percent : 100;
  const int64_t p = (100 - explosion) * share / 100;
  if (p <= 0) return 0;
  // HP 50, a share of 70 and an explosion rate of 20 give p = 56 and 28 damage.
  int64_t d = int64_t{target->hp_} * p / 100;
  // The player's side is never killed by a share of its HP.
  if (d >= target->hp_ && target->IsPlayerSide()) d = target->hp_ - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(d, 0, INT32_MAX));
}

int32_t BattleContext::CalcItemDamage() {
  if (item == nullptr) return 1;
  const CActor* target = DamageableDefender();
  if (target == nullptr) return 0;
  const bool cursed = item->HasFlags(ItemStateFlags::Cursed);
  switch (item->GetCategory()) {
    case eItemCategory::Weapon:
    case eItemCategory::Shield:
    case eItemCategory::Amulet: break;
    case eItemCategory::Drug:
    case eItemCategory::Tag:
    case eItemCategory::Trap:
    // These goods do no damage of their own; a curse makes them sting for 1.
    case eItemCategory::Power: return cursed ? 1 : 0;
    case eItemCategory::Other: {
      if (cursed) return 1;
      int64_t d = OtherGoodsDamage(*item);
      const float relief = battle::GetReliefFactor(attacker, *target);
      // Worked out in double because a float would lose digits of large amounts.
      if (d > 0 && relief < 1.0f) d = std::llround(static_cast<double>(d) * relief);
      return d <= 0 ? 1 : static_cast<int32_t>(std::min<int64_t>(d, INT32_MAX));
    }
    default: return 1;
  }
  if (attacker == nullptr || attacker->HasCondition(eConditionType::Pygmy)) return 1;
  const float level = battle::GetLevelFactor(*attacker);
  const float power = battle::GetPowerFactor(*attacker);
  float stats = 0.0f;
  if (const auto* equipment = dynamic_cast<const CEquipImpl*>(item)) {
    // Added in 64 bits so that large values cannot overflow; the augment counts half, rounded
    // towards zero, so 7 adds 3.
    stats = static_cast<float>(int64_t{equipment->attack_} + equipment->defense_ + equipment->aug_ / 2);
  }
  const float b = random->RangeFloat(0.0263671875f, 0.03662109375f) * ((stats + power) * level);
  // A base of 1 or less takes no draw for the extra attack, so the test also decides which draws
  // follow.
  const float e = b > 1.0f ? static_cast<float>(battle::RollExtraAttack(*attacker, -1, 0, *random)) : 0.0f;
  float x = b + e;
  if (battle::HasStable(*target, eStableState::ReliefFixation)) x *= 0.3f;
  float factor = 1.0f;
  float flat = 0.0f;
  battle::CalcDefenseFactor(factor, flat, attacker, *target);
  float y = factor * x - flat;
  if (y >= 1.5f) {
    float m = battle::CalcAttackMultiplier(*attacker, *target);
    int64_t rate = battle::CalcAttackRate(*attacker, *target, *random);
    // LongCast switches off the whole ThrowingWeapons bonus, both its rate and its value.
    if (!attacker->FindEquipOrb(OrbId(eOrbType::LongCast))) {
      uint32_t throwRate = 0;
      uint32_t throwValue = 0;
      GetEquippedRateValueOrb(OrbId(eOrbType::ThrowingWeapons), attacker, throwRate, throwValue);
      rate += int64_t{10} * throwRate;
      y += static_cast<float>(throwValue);
    }
    if (cursed) m *= 0.5f;
    // The rate is in thousandths: a throw rate of 20 adds 200, which lifts 1000 to 1200, or 1.2
    // times.
    y = y * static_cast<float>(rate) * 0.001f * m;
  }
  return Finish(y, true);
}
