/*
 * Starts and ends the speed conditions and has the owner's speed recalculated whenever Quick,
 * Quick2 or Slow comes or goes. Quick2 reuses all of Quick's Apply and differs only in
 * ExtraPoints, which Apply calls through the virtual method. Opposites are removed before Take, so
 * their OnRemove recalculates first and the final recalculation sees the new condition.
 */
#include "game/condition/speedconditions.h"

#include <algorithm>

#include "game/condition/conditionkind.h"

namespace {

using T = eConditionType;
using conditionkind::kActionPoints;
using conditionkind::Type;

// The 10 turns also serve Slow, which has no shorter value for Boss floors.
constexpr int kPartyDefault = 10;
constexpr int kPartyBossFloorDefault = 5;
// What a Quick2 owner's gauge is topped up to.
constexpr int kQuick2Actions = 3;

// The sleep family and Sheltered: no actions are handed out.
bool AsleepOrHidden(const CActor& owner) { return owner.IsAsleep() || owner.HasCondition(T::Sheltered); }

}  // namespace

int QuickCondition::GetType() const { return Type(T::Quick); }
int Quick2Condition::GetType() const { return Type(T::Quick2); }

// A player always gets one action; other actors get it only when exactly one is left in the gauge.
int QuickCondition::ExtraPoints(int actions, bool player) const {
  return player || actions == 1 ? kActionPoints : 0;
}

// With 1 action it adds two, with 2 it adds one. An empty gauge is filled to three for a player
// but stays empty for others.
int Quick2Condition::ExtraPoints(int actions, bool player) const {
  if (!player && actions != 1 && actions != 2) return 0;
  // A gauge already holding three or more is not lowered.
  return std::max(kQuick2Actions - actions, 0) * kActionPoints;
}

bool QuickCondition::Apply(int duration) {
  if (!HasSlot()) return false;
  RemoveFromOwner(Type(T::Slow));
  const bool party = owner_ != nullptr && owner_->IsPlayerSide();
  Hold hold = Hold::None;
  if (duration >= 0) {
    hold = Take(duration);
  } else if (party) {
    hold = Take(conditionkind::OnFloorOfType(owner_, eFloorType::Boss) ? kPartyBossFloorDefault : kPartyDefault);
  } else {
    hold = Take(1, ConditionSlotFlag::NoExpiry);
  }
  // Given again, the count restarts.
  if (hold == Hold::Kept) SetElapsed(0.0f);
  // Leaving here on a repeat keeps a second Quick from handing out actions again.
  if (hold != Hold::Started) return true;
  SetCounter(0);
  if (owner_ == nullptr) return true;
  if (!AsleepOrHidden(*owner_)) {
    owner_->AddActionPoints(ExtraPoints(owner_->GetActionCount(), owner_->category_ == eActorCategory::Player));
  }
  owner_->RecalcSpeed();
  return true;
}

void QuickCondition::OnRemove() {
  Condition::OnRemove();
  if (owner_ != nullptr) owner_->RecalcSpeed();
}

int SlowCondition::GetType() const { return Type(T::Slow); }

bool SlowCondition::Apply(int duration) {
  if (!HasSlot()) return false;
  // Both must go, because Quick and Quick2 remove only Slow and not each other.
  RemoveFromOwner(Type(T::Quick));
  RemoveFromOwner(Type(T::Quick2));
  Hold hold = Hold::None;
  if (duration >= 0) {
    hold = Take(duration);
  } else if (owner_ != nullptr && owner_->IsPlayerSide()) {
    hold = Take(kPartyDefault);
  } else {
    hold = Take(1, ConditionSlotFlag::NoExpiry);
  }
  if (hold == Hold::Kept) SetElapsed(0.0f);
  if (hold != Hold::Started) return true;
  if (owner_ != nullptr) owner_->RecalcSpeed();
  return true;
}

void SlowCondition::OnRemove() {
  // The base removal runs first, so that the speed is worked out after it.
  Condition::OnRemove();
  if (owner_ != nullptr) owner_->RecalcSpeed();
}

int SpeedrunCondition::GetType() const { return Type(T::Speedrun); }
bool SpeedrunCondition::Apply(int duration) { return StartEndless(duration, 1); }

int StandLongUseCondition::GetType() const { return Type(T::StandLongUse); }
bool StandLongUseCondition::Apply(int duration) { return StartEndless(duration, 1); }
