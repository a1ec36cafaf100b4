// Status factors, equipment ratings, the extra attack and defense draws and
// the defense curve.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/actor/actor.h"
#include "game/battle/battlerandom.h"
#include "game/battle/battlesteps.h"
#include "game/item/equipimpl.h"
#include "game/item/orbeffects.h"

namespace battle {

namespace {

// r + max(c, r x c / 100): a booster's value raises a rating by its value
// or by that percentage of it, whichever is more.
int64_t Boost(int64_t r, int64_t c) { return r + std::max(c, r * c / 100); }

}  // namespace

bool IsEquipAttacker(const CActor& actor) {
  return actor.category_ == eActorCategory::Player ||
         (actor.category_ == eActorCategory::Friend && !actor.HasState(ActorState::Summoned)) ||
         actor.GetEquipment(eEquipSlot::Weapon) != nullptr;
}

bool IsEquipDefender(const CActor& actor) {
  return actor.category_ == eActorCategory::Player ||
         (actor.category_ == eActorCategory::Friend && !actor.HasState(ActorState::Summoned)) ||
         actor.GetEquipment(eEquipSlot::Shield) != nullptr;
}

// The identity test comes first so that an actor hitting itself is not halved as an ally.
bool AreAllies(const CActor& a, const CActor& b) {
  if (&a == &b) return false;
  if (a.IsPlayerSide() && b.IsPlayerSide()) return true;
  return a.category_ == eActorCategory::Boss && b.category_ == eActorCategory::Boss;
}

bool HasStable(const CActor& actor, eStableState state) { return actor.HasStable(static_cast<int>(state)); }

float RemainingShare(uint32_t rate) {
  if (rate == 0) return 1.0f;
  return static_cast<float>(100u - std::min(rate, 100u)) * 0.01f;
}

// Each segment starts at the rating where the one before ends, so the curve never drops: 999 gives
// 1003 / 5 = 200, 1000 still gives 200, and 1090 is the first to give 201. Changing one offset
// means checking both neighbouring segments.
int32_t EquipRating(int32_t v) {
  if (v < 0) return 0;
  if (v < 1000) return (v + 4) / 5;
  if (v < 10000) return (v - 911) / 90 + 200;
  if (v < 100000) return (v - 9101) / 900 + 300;
  if (v < 1000000) return (v - 92801) / 7200 + 400;
  if (v < 10000000) return (v - 928001) / 72000 + 525;
  if (v < 100000000) return (v - 9280001) / 720000 + 650;
  return (v - 92800001) / 7200000 + 775;
}

// The pieces join the same way: 199 and 200 both give 100, 999 and 1000 both give 300.
int32_t AugmentRating(int32_t a) {
  if (a < 0) return 0;
  if (a < 200) return (a + 1) / 2;
  if (a < 1000) return (a - 197) / 4 + 100;
  if (a < 5000) return (a - 981) / 20 + 300;
  return (a - 4951) / 50 + 500;
}

float GetLevelFactor(const CActor& actor) {
  if (!actor.IsPlayerSide()) return static_cast<float>(actor.attack_);
  static constexpr float kLowLevels[] = {3.0f, 5.0f, 7.0f, 9.0f};
  // The table climbs by 2 per level and meets the formula at level 4, which gives 11; from there
  // each level adds 1. A negative level reads the first entry.
  if (actor.level_ < 4) return kLowLevels[std::max(actor.level_, 0)];
  return static_cast<float>(actor.level_) + 7.0f;
}

float GetPowerFactor(const CActor& actor) {
  // An effective power of 8 makes the power term 1, so the factor is 13 + 3 = 16, or 24 with
  // Strong.
  float factor = 13.0f * std::pow(static_cast<float>(actor.effPower_) * 0.125f, 1.8f) + 3.0f;
  if (actor.HasCondition(eConditionType::Strong)) factor *= 1.5f;
  return factor;
}

int32_t GetEquipAttackRating(const CActor& actor, int excludedSlot) {
  int64_t sum = 0;
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    if (slot == excludedSlot) continue;
    const IItemImpl* item = actor.equipment_[static_cast<size_t>(slot)];
    if (item == nullptr) continue;
    int64_t r = 0;
    if (const CEquipImpl* equipment = AsEquipment(item)) {
      r = EquipRating(equipment->attack_);
      if (item->IsCategory(eItemCategory::Weapon)) r += AugmentRating(equipment->aug_);
    }
    // The two orb values apply in turn, the second to the already boosted rating. At a rating of
    // 50 a value of 20 adds 20, at 200 it adds 40. An item without a rating still contributes the
    // value itself.
    r = Boost(r, GetItemRateValueOrbValue(OrbId(eOrbType::AttackBooster), item));
    sum += Boost(r, GetItemOrbValue(OrbId(eOrbType::AddDamege), item));
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t GetEquipDefenseRating(const CActor& actor) {
  int64_t sum = 0;
  for (const IItemImpl* item : actor.equipment_) {
    if (item == nullptr) continue;
    int64_t r = 0;
    const CEquipImpl* equipment = AsEquipment(item);
    // Equipment below a factor of 292, the end of DefenseCurve's first piece, has no rating of its
    // own, though its orbs still count.
    if (equipment != nullptr && equipment->GetDefenseFactor() >= 292.0f) {
      r = EquipRating(equipment->defense_);
      if (item->IsCategory(eItemCategory::Shield)) r += AugmentRating(equipment->aug_);
    }
    r = Boost(r, GetItemRateValueOrbValue(OrbId(eOrbType::DefenseBooster), item));
    sum += Boost(r, GetItemOrbValue(OrbId(eOrbType::AddMitigation), item));
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t RollExtraAttack(const CActor& actor, int excludedSlot, int32_t bonus, IBattleRandom& random) {
  int64_t r = 0;
  if (IsEquipAttacker(actor)) {
    const int32_t e = GetEquipAttackRating(actor, excludedSlot);
    // Level 19 with a rating of 100 draws between 1 + 25 = 26 and 2 + 100 = 102.
    int32_t lo = static_cast<int32_t>(static_cast<float>((actor.level_ + 1) / 20) + static_cast<float>(e) * 0.25f);
    const int32_t hi = (actor.level_ + 9) / 10 + e;
    // Large ratings get a narrower spread: at level 11 with a rating of 400, hi is 402 and lo
    // rises from 100 to 201.
    if (hi > 300) lo = std::max(lo, hi / 2);
    r = random.Range(lo, hi);
  } else {
    // A negative add attack draws as 0 would: a modulus of at least 1.
    const int64_t span = std::max<int64_t>(int64_t{actor.addAttack_} + 1, 1);
    // Uniform from 0 to the add attack inclusive, taking one raw draw.
    r = random.Raw() % static_cast<uint64_t>(span);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(Boost(r, bonus), INT32_MIN, INT32_MAX));
}

int32_t RollExtraDefense(const CActor& actor, int32_t bonus, IBattleRandom& random) {
  // Returning here drops the bonus as well and takes no draw.
  if (actor.HasCondition(eConditionType::Berserk)) return 0;
  int64_t r = 0;
  if (IsEquipDefender(actor)) {
    const int32_t e = GetEquipDefenseRating(actor);
    const int32_t lo =
        static_cast<int32_t>(static_cast<float>((actor.level_ + 10) / 20) + static_cast<float>(e) * 0.25f);
    const int32_t hi = (actor.level_ + 10) / 10 + e;
    r = random.Range(lo, hi);
  } else {
    // Monsters use their add defense whole, without a draw, unlike their add attack.
    r = actor.addDefense_;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(Boost(r, bonus), INT32_MIN, INT32_MAX));
}

// Exponential up to 292, where it is close to 0.01, then straight pieces that each fall to a tenth
// of their start, ending at a constant. A value of 44 lets about half the damage through; a
// negative one gives more than 1.
float DefenseCurve(float m) {
  if (m < 292.0f) return std::pow(0.984375f, m);
  if (m < 3292.0f) return 0.01f - (m - 292.0f) * 0.009f / 3000.0f;
  if (m < 93292.0f) return 0.001f - (m - 3292.0f) * 0.0009f / 90000.0f;
  if (m < 993292.0f) return 0.0001f - (m - 93292.0f) * 0.00009f / 900000.0f;
  if (m < 9993292.0f) return 0.00001f - (m - 993292.0f) * 0.000009f / 9000000.0f;
  if (m < 99993296.0f) return 0.000001f - (m - 9993292.0f) * 0.0000009f / 90000000.0f;
  if (m < 999993280.0f) return 0.0000001f - (m - 99993296.0f) * 0.00000009f / 900000000.0f;
  return 0.00000001f;
}

float CalcDefenseMultiplier(const CActor& defender, float resist, float scale) {
  if (defender.HasCondition(eConditionType::Berserk)) return 1.0f;
  if (defender.HasCondition(eConditionType::Flower) && !defender.FindEquipOrb(OrbId(eOrbType::Kampo))) return 1.0f;
  float f = 0.0f;
  if (IsEquipDefender(defender)) {
    float s = 0.0f;
    for (const IItemImpl* item : defender.equipment_) {
      if (const CEquipImpl* equipment = AsEquipment(item)) s += equipment->GetDefenseFactor();
    }
    // The absolute value makes a positive resist raise the sum whatever its sign: with 0.5, 40
    // becomes 60 and -40 becomes -20.
    f = std::fabs(s) * resist + s;
  } else {
    f = static_cast<float>(defender.defense_);
  }
  // Halving happens before the curve, so the effect is not linear: 88 halved to 44 moves the
  // multiplier from about 0.25 to 0.5. With Pygmy as well, a tenth remains.
  if (defender.HasCondition(eConditionType::Soften)) f *= 0.5f;
  if (defender.HasCondition(eConditionType::Pygmy)) f *= 0.2f;
  return DefenseCurve(f * scale);
}

}  // namespace battle
