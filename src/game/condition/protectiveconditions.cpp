/*
 * Starts, runs and ends the kinds that shield or favour their owner. Incoming harm goes through
 * FilterIncomingDamage, which edits the request in place, and EndsOnDamage says whether the
 * protection is used up; LightCover ties the two together with its counter. Float and Purify
 * instead act on the owner's state when they start and settle it when they end, so their start
 * effects are limited to a Started hold.
 */
#include "game/condition/protectiveconditions.h"

#include <cmath>
#include <numbers>

#include "game/actor/damagerecords.h"
#include "game/condition/conditionkind.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"

namespace {

using T = eConditionType;
using conditionkind::Type;

constexpr int kInvincibleDefault = 15;
constexpr int kMightyGuardDefault = 50;
constexpr int kLightCoverDefault = 100;
constexpr int kLightCoverCharges = 3;
constexpr int kFloatDefault = 100;
constexpr int kPurifyDefault = 100;
constexpr int kPIrreversibleDefault = 20;
// The terrain class of water, and what a floating owner pays for it.
constexpr int kWaterClass = 5;
constexpr uint32_t kFloatingWaterValue = 1;
// Seconds of one hover cycle.
constexpr float kHoverPeriod = 1.0f;

// A missing slot counts as not innate.
bool IsInnate(const ConditionSlot* slot) { return slot != nullptr && (slot->flags & ConditionSlotFlag::Innate) != 0; }

}  // namespace

// ---- Invincible -------------------------------------------------------------

int InvincibleCondition::GetType() const { return Type(T::Invincible); }

bool InvincibleCondition::Apply(int duration) {
  if (!HasSlot()) return false;
  // Bad conditions are cleared on every application, even when Invincible is already running, but
  // not when there is no slot to start in.
  if (owner_ != nullptr) owner_->ClearBadConditions();
  return StartRestart(duration, kInvincibleDefault);
}

void InvincibleCondition::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  // Only the damage is zeroed: the hit still counts as one, and a condition carried by the request
  // is not touched here.
  if (result.hit != 0) request.damage = 0;
}

// ---- MightyGuard ------------------------------------------------------------

int MightyGuardCondition::GetType() const { return Type(T::MightyGuard); }

bool MightyGuardCondition::Apply(int duration) {
  if (!HasSlot()) return false;
  if (owner_ != nullptr) owner_->ClearBadConditions();
  const int asked = duration < 0 ? kMightyGuardDefault : duration;
  // Halving comes after the default is filled in, so it applies to both: on a Boss floor the
  // default 50 becomes 25 and a requested 15 becomes 7, rounded down.
  Take(conditionkind::OnFloorOfType(owner_, eFloorType::Boss) ? asked >> 1 : asked);
  return true;
}

// ---- Armor ------------------------------------------------------------------

int ArmorCondition::GetType() const { return Type(T::Armor); }

bool ArmorCondition::Apply(int duration) {
  // Any negative duration means endless here, so there is no default; zero and above are taken as
  // given.
  return (duration < 0 ? Take(1, ConditionSlotFlag::NoExpiry) : Take(duration)) != Hold::None;
}

void ArmorCondition::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  if (result.hit == 0 || request.damage <= 0 || request.stat != eDamageStat::Hp) return;
  // The piercing orb is looked up only for an attack without a skill and with a known attacker.
  // Either value above zero lets the damage through in full.
  if (result.skillId == 0 && request.attacker != nullptr) {
    int32_t mul = 0;
    int32_t add = 0;
    GetEquippedAntiOrb(static_cast<int32_t>(eOrbType::CondKiller), request.attacker, Type(T::Armor), mul, add);
    if (mul > 0 || add > 0) return;  // the weapon pierces it
  }
  // Ratio damage passes even when nothing pierces the armor.
  if (request.formula != eDamageFormula::Ratio) request.damage = 0;
}

bool ArmorCondition::EndsOnDamage(const DamageResult& result) {
  // The damage amount is not asked, so a blow that the filter cut to zero still breaks the armor.
  // Condition-only requests and those without singleHit leave it standing.
  return result.hit != 0 && result.request.formula != eDamageFormula::ConditionOnly && result.request.singleHit != 0;
}

// ---- LightCover -------------------------------------------------------------

int LightCoverCondition::GetType() const { return Type(T::LightCover); }

bool LightCoverCondition::Apply(int duration) {
  const Hold hold = Take(duration == -1 ? kLightCoverDefault : duration);
  // Charges are filled only at a real start; applying it again does not top them up.
  if (hold == Hold::Started) SetCounter(kLightCoverCharges);
  return hold != Hold::None;
}

void LightCoverCondition::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  const CActor* attacker = request.attacker;
  if (attacker == nullptr || owner_ == nullptr) return;
  // Harm from an adjacent attacker gets through and costs no charge, as does harm without an
  // attacker.
  if (CDungeonMap::IsAdjacent(attacker->GetPoints(), owner_->GetPoints())) return;
  // A condition-only request counts as harm when its condition is a bad one, even though it
  // carries no damage.
  const bool harmful = request.damage > 0 ||
                       (request.formula == eDamageFormula::ConditionOnly && Condition::IsBadType(request.condition));
  if (!harmful) return;
  result.hit = 0;
  request.damage = 0;
  // Each diverted attack costs one charge: the counter goes 3, 2, 1, 0, and at 0 EndsOnDamage ends
  // the cover.
  SetCounter(GetCounter() - 1);
}

bool LightCoverCondition::EndsOnDamage(const DamageResult&) { return GetCounter() < 1; }

// ---- Float ------------------------------------------------------------------

int FloatCondition::GetType() const { return Type(T::Float); }

bool FloatCondition::Apply(int duration) {
  const Hold hold = Take(duration == -1 ? kFloatDefault : duration);
  // This early return protects savedWater_: a second save while floating would record the floating
  // value 1 as the original, and OnRemove would then restore the wrong one.
  if (hold != Hold::Started) return hold != Hold::None;
  if (owner_ != nullptr) {
    savedWater_ = owner_->GetTerrainValue(kWaterClass);
    owner_->SetTerrainValue(kWaterClass, kFloatingWaterValue);
  }
  return true;
}

void FloatCondition::OnRemove() {
  Condition::OnRemove();
  if (owner_ != nullptr) owner_->SetTerrainValue(kWaterClass, static_cast<uint32_t>(savedWater_));
}

void FloatCondition::UpdateIcon(float dt) {
  // The phase is kept in [0, 1) by subtracting whole cycles, so a long frame keeps its remainder:
  // 1.25 becomes 0.25.
  hoverPhase_ += dt / kHoverPeriod;
  while (hoverPhase_ >= 1.0f) hoverPhase_ -= 1.0f;
  const float pi = std::numbers::pi_v<float>;
  // The 1.5 pi shift starts the cycle at its lowest point: the offset is 9 at phase 0, 20 at 0.25
  // and 31 at 0.5.
  hoverOffset_ = 20.0f + 11.0f * std::sin(2.0f * pi * hoverPhase_ + 1.5f * pi);
}

float FloatHoverOffset(const IGameObj* obj) {
  // Asked of any followed object, some of which only call themselves actors.
  const auto* actor = dynamic_cast<const CActor*>(obj);
  // Zero for anything that is not a floating actor, so callers need no check of their own.
  if (actor == nullptr || !actor->HasCondition(T::Float)) return 0.0f;
  const auto* floating = dynamic_cast<const FloatCondition*>(actor->conditions_.Find(Type(T::Float)));
  return floating != nullptr ? floating->GetHoverOffset() : 0.0f;
}

// ---- Purify -----------------------------------------------------------------

int PurifyCondition::GetType() const { return Type(T::Purify); }

bool PurifyCondition::Apply(int duration) {
  const Hold hold = Take(duration >= 0 ? duration : kPurifyDefault);
  if (hold != Hold::Started) return hold != Hold::None;
  if (set_ == nullptr) return true;
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (type == Type(T::Purify) || type == Type(T::PIrreversible) || Condition::IsBadType(type)) continue;
    if (!set_->IsActive(type) || IsInnate(set_->GetSlot(type))) continue;
    // Doubles every good condition that is active and not innate, so a duration of 12 becomes 24.
    // As this follows a Started hold only, applying Purify again does not double them twice.
    if (Condition* good = set_->Find(type)) good->SetDuration(good->GetDuration() * 2);
  }
  return true;
}

bool PurifyCondition::Tick() {
  // Nothing is stripped until the base tick returns true.
  if (!Condition::Tick()) return false;
  if (set_ == nullptr) return true;
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (Condition::IsBadType(type)) continue;
    // This list is longer than the one at the start: Invincible, MightyGuard and Revival can be
    // doubled there, yet are spared here.
    if (type == Type(T::Invincible) || type == Type(T::MightyGuard) || type == Type(T::Revival) ||
        type == Type(T::Purify) || type == Type(T::PIrreversible)) {
      continue;
    }
    if (set_->IsActive(type) && !IsInnate(set_->GetSlot(type))) set_->Remove(type);
  }
  return true;
}

// ---- PIrreversible ----------------------------------------------------------

int PIrreversibleCondition::GetType() const { return Type(T::PIrreversible); }

bool PIrreversibleCondition::Apply(int duration) {
  // Folds every negative duration into -1, so -7 starts exactly as -1 does.
  return StartStandard(duration < 0 ? -1 : duration, kPIrreversibleDefault);
}
