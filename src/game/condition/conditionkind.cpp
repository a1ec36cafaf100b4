/*
 * Starts conditions on their slots and guards the owner's incapacitated flag. ApplyFor sets the
 * overwrite mark around a kind's Apply, and the start helpers pass through Take, which reads the
 * mark to keep or renew an active slot. The flag belongs to the set and not to one kind, so an
 * ending kind has to ask whether another still needs it.
 */
#include "game/condition/conditionkind.h"

#include "game/condition/conditionset.h"
#include "game/condition/mindconditions.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"

bool ConditionKind::ApplyFor(Condition& condition, int duration, bool overwrite) {
  auto* kind = dynamic_cast<ConditionKind*>(&condition);
  if (kind == nullptr) return condition.Apply(duration);
  kind->overwriting_ = overwrite;
  const bool applied = kind->Apply(duration);
  // Cleared so that a later direct Apply keeps an active slot instead of renewing it.
  kind->overwriting_ = false;
  return applied;
}

ConditionKind::Hold ConditionKind::Take(int duration, uint16_t extraFlags) {
  if (slot_ == nullptr) return Hold::None;
  const bool active = slot_->IsActive();
  if (active && !overwriting_) return Hold::Kept;
  // A renewal keeps the no-expiry mark an endless condition already has.
  const uint16_t kept = active ? static_cast<uint16_t>(slot_->flags & ConditionSlotFlag::NoExpiry) : 0;
  Start(duration, static_cast<uint16_t>(extraFlags | kept));
  return active ? Hold::Renewed : Hold::Started;
}

bool ConditionKind::StartStandard(int duration, int fallback) {
  // Only -1 picks the fallback: with fallback 10, -1 stores 10 and 5 stores 5.
  return Take(duration == -1 ? fallback : duration) != Hold::None;
}

bool ConditionKind::StartRestart(int duration, int fallback) {
  const Hold hold = Take(duration == -1 ? fallback : duration);
  // Start has already zeroed the count in the other cases. A slot of duration 10 at elapsed 6,
  // applied again with 20, gets 10 turns more, not 20.
  if (hold == Hold::Kept) slot_->elapsed = 0.0f;
  return hold != Hold::None;
}

bool ConditionKind::StartEndless(int duration, int fallback) {
  return Take(duration == -1 ? fallback : duration, ConditionSlotFlag::NoExpiry) != Hold::None;
}

void ConditionKind::Start(int duration, uint16_t extraFlags) {
  if (slot_ == nullptr) return;
  // A mark left from an earlier start of the type does not carry over.
  slot_->flags = static_cast<uint16_t>((slot_->flags & ConditionSlotFlag::Innate) | ConditionSlotFlag::Active | extraFlags);
  slot_->elapsed = 0.0f;
  // The slot holds 16 bits, so the duration must fit that range.
  slot_->duration = static_cast<int16_t>(duration);
}

bool ConditionKind::AnotherTakesTheTurn() const {
  if (set_ == nullptr) return false;
  const int self = GetType();
  for (eConditionType type : conditionkind::kTurnTakers) {
    // Its own type is skipped because it may still be active in the set while it ends.
    if (conditionkind::Type(type) != self && set_->IsActive(conditionkind::Type(type))) return true;
  }
  return false;
}

void ConditionKind::SetIncapacitated() {
  if (set_) set_->SetFlags(set_->GetFlags() | ConditionSetFlag::Incapacitated);
}

void ConditionKind::ClearIncapacitated() {
  if (set_ == nullptr) return;
  // A turn Melancholic took stays lost.
  const auto* melancholic = dynamic_cast<const MelancholicCondition*>(set_->Find(static_cast<int>(eConditionType::Melancholic)));
  if (melancholic != nullptr && melancholic->TookTurn()) return;
  set_->SetFlags(set_->GetFlags() & ~ConditionSetFlag::Incapacitated);
}

void ConditionKind::RemoveFromOwner(int type) {
  if (set_ && set_->IsActive(type)) set_->Remove(type);
}

namespace conditionkind {

// The result is a separate list of pointers, so changes to the object list do not disturb a loop
// over it.
std::vector<CActor*> FloorActors() {
  std::vector<CActor*> out;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return out;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    // Objects that are no actors are left out, so the result holds no null.
    if (CActor* actor = AsActor(obj)) out.push_back(actor);
  }
  return out;
}

bool OnFloorOfType(const CActor* actor, eFloorType type) {
  // An actor without a floor map gets false for every type.
  return actor != nullptr && actor->floorMap_ != nullptr && actor->floorMap_->floorType_ == type;
}

}  // namespace conditionkind
