/*
 * Runs the conditions that cost their owner its turns by keeping the incapacitated bit, the action
 * gauge and the animation in step. Apply hands the duration to Take, and the Hold that comes back
 * tells a fresh start, which gets the start effects, from a condition already active. OnOwnerTurn
 * asserts the hold again, while Tick, OnOwnerTurn and EndsOnDamage report an end by returning
 * true. Several kinds can hold one owner through the same shared bit, so code that clears it asks
 * AnotherTakesTheTurn first.
 */
#include "game/condition/sleepconditions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/actor/actoranim.h"
#include "game/actor/actorimpl.h"
#include "game/actor/damagerecords.h"
#include "game/condition/conditionkind.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"

namespace {

using T = eConditionType;
using conditionkind::Type;

// Durations in turns, used when Apply is given -1.
constexpr int kSleepDefault = 5;
constexpr int kHibernationDefault = 5;
constexpr int kFreezeDefault = 30;
constexpr int kShelteredPartyDefault = 20;
constexpr int kShelteredOthersDefault = 50;
constexpr int kSleeplessDefault = 100;
// An enemy with a player-side actor in sight wakes on a roll below this.
constexpr uint32_t kSeenWakeChance = 10;

// False for a missing owner too, so Dozing and Slumber then end at their next Tick. Slumber uses
// it to choose who gets the room check, without a roll.
bool WakesByRollOnly(const CActor* owner) {
  return owner != nullptr &&
         (owner->category_ == eActorCategory::NonPlayer || owner->category_ == eActorCategory::Enemy);
}

// The owner is left out because it always stands in its own room and could otherwise wake itself.
bool IsAwakePlayerSide(const CActor& actor, const CActor* owner) {
  return &actor != owner && actor.IsAlive() && actor.IsPlayerSide();
}

// Gives 0 to 99, so "below 10" holds for 10 of the 100 values.
uint32_t RollPercent() { return GameRandom::Instance().nextUInt32() % 100; }

}  // namespace

// ---- Sleep ------------------------------------------------------------------

int SleepCondition::GetType() const { return Type(T::Sleep); }

// Shared by the sleep kinds for a fresh start only; a condition already active keeps its look and
// gauge until the owner's next turn.
void SleepCondition::FallAsleep() {
  if (owner_ == nullptr) return;
  owner_->SetAnim(AnimIndex::Sleep);
  SetIncapacitated();
  owner_->ClearActionPoints();
}

bool SleepCondition::Apply(int duration) {
  const Hold hold = Take(duration == -1 ? kSleepDefault : duration);
  if (hold == Hold::Started) FallAsleep();
  return hold != Hold::None;
}

// Another condition may have changed the look in the meantime: Sheltered, for one, ends with the
// standing animation. The look, the bit and the gauge are therefore restored each turn; returning
// false leaves the ending to the other hooks.
bool SleepCondition::OnOwnerTurn() {
  if (owner_ == nullptr) return false;
  if (owner_->curAnim_ != AnimIndex::Sleep) owner_->SetAnim(AnimIndex::Sleep);
  SetIncapacitated();
  owner_->ClearActionPoints();
  return false;
}

void SleepCondition::OnRemove() {
  Condition::OnRemove();
  // A dead owner is not put back on its feet.
  if (owner_ != nullptr && owner_->IsAlive()) owner_->PlayStandAnim(owner_->facing_);
  // If Freeze still holds the owner when Sleep ends, clearing the bit here would let a frozen
  // actor act.
  if (!AnotherTakesTheTurn()) ClearIncapacitated();
}

// ---- Dozing -----------------------------------------------------------------

int DozingCondition::GetType() const { return Type(T::Dozing); }

bool DozingCondition::Apply(int duration) {
  // With NoExpiry the duration does not end the sleep, so 1 is only a placeholder for the default.
  const Hold hold = Take(duration == -1 ? 1 : duration, ConditionSlotFlag::NoExpiry);
  if (hold == Hold::Started) FallAsleep();
  return hold != Hold::None;
}

// Picks one of three ways to wake and makes at most one roll per call. Unlike WakeWithTurn it
// hands out no action points.
bool DozingCondition::Tick() {
  bool wakes = true;
  if (WakesByRollOnly(owner_)) {
    const CActor* seen = nullptr;
    // Only enemies look around; a NonPlayer goes straight to its dozing rate.
    if (owner_->category_ == eActorCategory::Enemy && owner_->floorMap_ != nullptr) {
      for (const CActor* actor : conditionkind::FloorActors()) {
        if (IsAwakePlayerSide(*actor, owner_) && owner_->floorMap_->IsObjInRange(owner_->GetPoints(), actor, 1)) {
          seen = actor;
          break;
        }
      }
    }
    // Sight replaces the dozing rate instead of adding to it, so an enemy with rate 0 can still
    // wake here, with a chance of 10 in 100.
    if (seen != nullptr) {
      wakes = RollPercent() < kSeenWakeChance;
    } else if (owner_->dozingRate_ == 0) {
      wakes = false;
    } else {
      // A rate of 250 wakes on rolls 0 to 24, a quarter of the time. The division drops the
      // fraction, so a rate of 5 gives 0 and never wakes.
      wakes = RollPercent() < static_cast<uint32_t>(owner_->dozingRate_ / 10);
    }
  }
  if (!wakes) return false;
  if (!AnotherTakesTheTurn()) ClearIncapacitated();
  return true;
}

void DozingCondition::WakeWithTurn() {
  // While another kind holds the owner, neither the bit nor the gauge may change, or the owner
  // would gain a turn it cannot take yet.
  if (AnotherTakesTheTurn()) return;
  ClearIncapacitated();
  if (owner_ != nullptr) owner_->AddActionPoints(owner_->GetSpeed());
}

// The damage value plays no part: a miss wakes the owner as well. Results carrying Dozing or
// Slumber are excepted so that putting the owner to sleep does not wake it.
bool DozingCondition::EndsOnDamage(const DamageResult& result) {
  if (result.condition == Type(T::Dozing) || result.condition == Type(T::Slumber)) return false;
  WakeWithTurn();
  return true;
}

// ---- Slumber ----------------------------------------------------------------

int SlumberCondition::GetType() const { return Type(T::Slumber); }

bool SlumberCondition::Tick() {
  bool wakes = true;
  if (WakesByRollOnly(owner_) && owner_->floorMap_ != nullptr) {
    const CCell* cell = owner_->floorMap_->GetCellAt(owner_->GetPoints());
    const int room = cell != nullptr ? cell->GetRoomIndex() : -1;
    if (room >= 0) {
      const DungeonRoom& rect = owner_->floorMap_->GetRoom(room);
      // Inside a room the sleep holds unless the scan finds somebody, either adjacent, which also
      // covers a neighbour outside the room's rectangle, or anywhere within the rectangle.
      wakes = false;
      for (const CActor* actor : conditionkind::FloorActors()) {
        if (!IsAwakePlayerSide(*actor, owner_)) continue;
        if (CDungeonMap::IsAdjacent(owner_->GetPoints(), actor->GetPoints()) || rect.Contains(actor->GetPoints())) {
          wakes = true;
          break;
        }
      }
    }
  }
  if (!wakes) return false;
  if (!AnotherTakesTheTurn()) ClearIncapacitated();
  return true;
}

// Does not look at the result, so one that applies Dozing or Slumber wakes the owner too, unlike
// in DozingCondition.
bool SlumberCondition::EndsOnDamage(const DamageResult&) {
  WakeWithTurn();
  return true;
}

// ---- Hibernation ------------------------------------------------------------

int HibernationCondition::GetType() const { return Type(T::Hibernation); }

bool HibernationCondition::Apply(int duration) {
  // Any negative duration counts here, while on the player side only -1 is replaced by the
  // default.
  const bool endless = duration < 0 && owner_ != nullptr && !owner_->IsPlayerSide();
  const Hold hold = endless ? Take(1, ConditionSlotFlag::NoExpiry)
                            : Take(duration == -1 ? kHibernationDefault : duration);
  if (hold == Hold::None) return false;
  if (hold == Hold::Started) FallAsleep();
  Heal();
  return true;
}

// Adds a tenth of max HP, rounded to nearest: 44 gives 4, 46 gives 5. The sum is made in 64 bits
// so that it cannot overflow before it is clamped to max HP.
void HibernationCondition::Heal() {
  if (owner_ == nullptr) return;
  const auto amount = static_cast<int32_t>(std::lround(static_cast<double>(owner_->maxHp_) * 0.1));
  const int64_t hp = std::clamp<int64_t>(int64_t{owner_->hp_} + amount, 0, owner_->maxHp_);
  owner_->hp_ = static_cast<int32_t>(hp);
  owner_->ShowDamagePopup(CDamagePopup::Heal, amount, 0.0f);
}

bool HibernationCondition::OnOwnerTurn() {
  if (owner_ == nullptr) return false;
  if (owner_->curAnim_ != AnimIndex::Sleep) owner_->SetAnim(AnimIndex::Sleep);
  Heal();
  // Tested after the heal and before the gauge is emptied, so the owner keeps its action points on
  // the turn it becomes full. With 100 max HP, 85 heals to 95 and sleeps on, then 100 ends it.
  if (owner_->hp_ >= owner_->maxHp_) return true;
  SetIncapacitated();
  owner_->ClearActionPoints();
  return false;
}

// ---- Freeze -----------------------------------------------------------------

int FreezeCondition::GetType() const { return Type(T::Freeze); }

bool FreezeCondition::Apply(int duration) {
  const Hold hold = Take(duration == -1 ? kFreezeDefault : duration);
  if (hold == Hold::None) return false;
  if (hold == Hold::Kept) {
    SetElapsed(0.0f);
  } else if (hold == Hold::Started) {
    if (owner_ != nullptr) {
      if (owner_->IsAlive()) owner_->PlayStandAnim(owner_->facing_);
      owner_->animPaused_ = 1;
      // The time is held within the animation's length while paused. The inner max keeps the upper
      // bound at 0 or more, because std::clamp needs its bounds in order.
      owner_->animTime_ = std::clamp(owner_->animTime_, 0.0f, std::max(owner_->animLength_, 0.0f));
    }
  }
  SetIncapacitated();
  if (owner_ != nullptr) owner_->ClearActionPoints();
  return true;
}

bool FreezeCondition::OnOwnerTurn() {
  if (owner_ == nullptr) return false;
  if (owner_->IsAlive()) owner_->PlayStandAnim(owner_->facing_);
  SetIncapacitated();
  owner_->ClearActionPoints();
  return false;
}

void FreezeCondition::OnRemove() {
  Condition::OnRemove();
  // Must be undone for a dead owner as well, or its animation would stay paused.
  if (owner_ != nullptr) owner_->animPaused_ = 0;
  if (!AnotherTakesTheTurn()) ClearIncapacitated();
}

// Misses and hits for 0 leave the ice whole. A hit with noCounter set thaws without touching the
// gauge.
bool FreezeCondition::EndsOnDamage(const DamageResult& result) {
  if (result.hit == 0 || result.damage < 1) return false;
  if (result.request.noCounter != 0) return true;
  if (owner_ == nullptr) return true;
  // Emptied first, so the owner ends up with exactly one turn's worth of points and not that on
  // top of a remainder.
  owner_->ClearActionPoints();
  if (!AnotherTakesTheTurn()) owner_->AddActionPoints(owner_->GetSpeed());
  return true;
}

// ---- Sheltered --------------------------------------------------------------

int ShelteredCondition::GetType() const { return Type(T::Sheltered); }

bool ShelteredCondition::Apply(int duration) {
  // Checked before Scapegoat is removed, so a call that cannot start anything does not cost the
  // owner that condition.
  if (!HasSlot()) return false;
  RemoveFromOwner(Type(T::Scapegoat));
  const bool party = owner_ != nullptr && owner_->IsPlayerSide();
  const Hold hold = Take(duration == -1 ? (party ? kShelteredPartyDefault : kShelteredOthersDefault) : duration);
  if (hold != Hold::Started || owner_ == nullptr) return true;
  owner_->stateFlags_ |= ActorState::Sheltered;
  SetIncapacitated();
  owner_->ClearActionPoints();
  const auto aboveFriend = [](const CActor& actor) {
    return static_cast<uint8_t>(actor.category_) > static_cast<uint8_t>(eActorCategory::Friend);
  };
  for (CActor* other : conditionkind::FloorActors()) {
    if (other == owner_ || other->GetBehaviour() == nullptr) continue;
    // Relies on the order of eActorCategory. Two actors both at Friend or below keep their
    // targets; if either one is above, the other forgets the owner.
    if (aboveFriend(*other) || aboveFriend(*owner_)) other->GetBehaviour()->ForgetTarget(owner_);
  }
  return true;
}

bool ShelteredCondition::OnOwnerTurn() {
  // The turn is counted as every kind counts it; the shelter holds through
  // the turn its count reaches the duration and ends once it is past it.
  if (Condition::Tick() && slot_->elapsed > static_cast<float>(slot_->duration)) return true;
  SetIncapacitated();
  return false;
}

// Results that only apply a condition do not end it, nor do hits without singleHit set.
bool ShelteredCondition::EndsOnDamage(const DamageResult& result) {
  return result.hit != 0 && result.request.formula != eDamageFormula::ConditionOnly && result.request.singleHit != 0;
}

void ShelteredCondition::OnRemove() {
  if (owner_ != nullptr) {
    // Emptying and then adding the speed gives one full turn, however much was in the gauge. If
    // another kind still holds the owner, the gauge stays empty.
    owner_->ClearActionPoints();
    if (!AnotherTakesTheTurn()) {
      ClearIncapacitated();
      owner_->AddActionPoints(owner_->GetSpeed());
    }
    if (owner_->IsAlive()) owner_->PlayStandAnim(owner_->facing_);
  }
  Condition::OnRemove();
  if (owner_ != nullptr) owner_->stateFlags_ &= static_cast<uint16_t>(~ActorState::Sheltered);
}

// ---- Sleepless --------------------------------------------------------------

int SleeplessCondition::GetType() const { return Type(T::Sleepless); }

bool SleeplessCondition::Apply(int duration) {
  if (!HasSlot()) return false;
  // The sleep kinds go before the start, so their own OnRemove restores the look and the bit.
  for (T type : conditionkind::kSleepFamily) RemoveFromOwner(Type(type));
  return StartStandard(duration, kSleeplessDefault);
}
