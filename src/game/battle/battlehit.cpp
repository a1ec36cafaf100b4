// BattleContext::CheckHit: whether one attack hits, by attack type. Exactly
// one raw draw per call unless the answer is settled before the roll.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/actor/actor.h"
#include "game/battle/battlecontext.h"
#include "game/battle/battleservices.h"
#include "game/battle/battlesteps.h"
#include "game/item/orbeffects.h"

using battle::OrbId;

namespace {

// Only StrikeChance applies this floor, after every reduction, so a melee swing or shot keeps 10 %
// even against an Avoid rate of 100.
constexpr int kMinimumChance = 10;
constexpr int16_t kThreeStepStrikes = 2;

// d lowered by an evasion rate (100 or more leaves nothing).
int64_t Evade(int64_t d, uint32_t rate) {
  if (rate == 0) return d;
  // Integer division drops the fraction: 95 against a rate of 30 gives 70 * 95 / 100 = 66.
  return (100 - int64_t{std::min(rate, 100u)}) * d / 100;
}

// The weapon swing's chance before the minimum.
int64_t StrikeChance(const CActor& a, const CActor& d, eAttackType type, int swing) {
  const int excluded = a.GetExcludedSlotForSwing(swing);
  // A nonzero Whiff rate becomes the base chance itself; the Hit orb, drunkenness and the
  // attacker's side are then ignored. The slot excluded for this swing counts for neither Whiff
  // nor Hit.
  int64_t chance = battle::GetMaxSlotOrbRate(eOrbType::Whiff, a, excluded);
  if (chance == 0) {
    bool hitOrb = false;
    for (int slot = 0; slot < EquipSlotCount && !hitOrb; ++slot) {
      hitOrb = slot != excluded && a.SlotHasOrb(OrbId(eOrbType::Hit), slot);
    }
    const bool soberingAlcohol = a.FindEquipOrb(OrbId(eOrbType::Alcohol)) || battle::HasStable(a, eStableState::Alcohol);
    if (hitOrb) {
      chance = 100;
    } else if (a.HasCondition(eConditionType::Drunk) && !soberingAlcohol) {
      chance = a.HasCondition(eConditionType::HardDrinker) ? 50 : 20;
    } else {
      chance = a.IsPlayerSide() ? 95 : 85;
    }
  }
  // Reductions chain, each working on what the last one left: 95 with Avoid 20 is 76, and a shot
  // against AvoidLongrange 50 then drops to 38.
  chance = Evade(chance, GetEquippedOrbRate(OrbId(eOrbType::Avoid), &d));
  if (type == eAttackType::Shot) chance = Evade(chance, GetEquippedOrbRate(OrbId(eOrbType::AvoidLongrange), &d));
  if (d.HasCondition(eConditionType::Float)) {
    uint32_t fly = GetEquippedOrbRate(OrbId(eOrbType::ICanFly), &d);
    // The stable state guarantees at least 20; it does not add to the orb's rate.
    if (battle::HasStable(d, eStableState::ICanFly)) fly = std::max(fly, 20u);
    chance = Evade(chance, fly);
  }
  if (d.HasCondition(eConditionType::Pygmy)) chance = chance * 70 / 100;
  return std::max<int64_t>(chance, kMinimumChance);
}

// 95 up to two cells away, then 3 % less per further cell, rounded.
int64_t ThrowChance(const CActor& a, const IGameObj& d) {
  const auto& from = a.GetPoints();
  const auto& to = d.GetPoints();
  // The larger axis gap counts, so a diagonal step is one cell.
  const int64_t dist = std::max(std::llabs(int64_t{from.x} - to.x), std::llabs(int64_t{from.y} - to.y));
  if (dist <= 2) return 95;
  // At four cells, 95 * 0.97^2 = 89.4, rounded to 89.
  return std::lround(95.0f * std::pow(0.97f, static_cast<float>(dist - 2)));
}

}  // namespace

bool BattleContext::CheckHit(eAttackType type, int swing) {
  if (attacker == nullptr || defender == nullptr) return false;
  const auto& everyHit = BattleServices::getInstance().everyHitLands;
  if (everyHit && everyHit()) return true;
  const CActor* target = DamageableDefender();
  // These cases must return before the roll, because a draw taken here would shift the later ones.
  // The last test relies on the order of the enum's values.
  if (target == nullptr || target->HasCondition(eConditionType::Berserk) || type > eAttackType::RangedSkill) {
    return true;
  }
  const CActor& a = *attacker;
  int64_t chance = 0;
  switch (type) {
    case eAttackType::Melee:
    case eAttackType::Shot: {
      if (a.HasCondition(eConditionType::ThreeStepKiller)) {
        const ConditionSlot* slot = a.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller));
        // A counter of 3 or more hits without a draw; up to 2 the swing rolls normally.
        if (slot != nullptr && slot->counter > kThreeStepStrikes) return true;
      }
      chance = StrikeChance(a, *target, type, swing);
      break;
    }
    case eAttackType::Barrage:
      // An accuracy of 100 or more does not mean a sure hit: it falls to 95 unless the attacker
      // has a Sniper orb.
      if (attack != nullptr && attack->accuracy < 100) {
        chance = attack->accuracy;
      } else {
        chance = a.FindEquipOrb(OrbId(eOrbType::Sniper)) ? 100 : 95;
      }
      break;
    case eAttackType::Throw: chance = ThrowChance(a, *defender); break;
    default:  // Skill, RangedSkill
      if (attack == nullptr) return false;
      chance = attack->accuracy;
      break;
  }
  // The roll compares 0 to 99 with the chance, so 100 cannot miss but still uses up a draw.
  return random->Roll(chance);
}
