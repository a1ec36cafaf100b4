/*
 * Applies, finds and removes an actor's conditions while keeping the slot table and the list of
 * live objects in step. Add asks the immunity check first, reuses or creates the object, lets it
 * start its slot and links it last. A live object is taken out through RemoveAt, and the turn,
 * damage and death passes share RemoveWhere, which walks a snapshot because a condition's hook may
 * change the list meanwhile. The icon passes walk the list itself.
 */
#include "game/condition/conditionset.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/condition/conditionkind.h"
#include "game/condition/conditiontypes.h"

namespace {

// Stable states that shorten bad conditions.
constexpr int kReliefCondition = 14;
constexpr int kPlummetCondition = 15;

}  // namespace

ConditionSet::~ConditionSet() = default;

Condition* ConditionSet::Find(int type) const {
  for (const auto& condition : live_) {
    if (condition->GetType() == type) return condition.get();
  }
  return nullptr;
}

ConditionSlot* ConditionSet::GetSlot(int type) {
  return type >= 0 && type < kTypeCount ? &slots_[static_cast<size_t>(type)] : nullptr;
}

const ConditionSlot* ConditionSet::GetSlot(int type) const {
  return type >= 0 && type < kTypeCount ? &slots_[static_cast<size_t>(type)] : nullptr;
}

// The pointers are borrowed: each stays valid only until its condition is removed, so a caller
// that runs hooks must check with FindIterator before using the next one.
std::vector<Condition*> ConditionSet::GetLiveConditions() const {
  std::vector<Condition*> out;
  out.reserve(live_.size());
  for (const auto& condition : live_) out.push_back(condition.get());
  return out;
}

bool ConditionSet::DrawsIconOnAdd(int type, int duration) const {
  // The parameters are copies, so the check may rewrite type freely. The icon and slot tested
  // below are those of the changed type: a Trip bound for an enemy is judged as Confusion.
  if (type < 0 || type >= kTypeCount || !CheckImmunity(type, duration)) return false;
  return !slots_[static_cast<size_t>(type)].IsActive() && GetConditionIconRecord(GetConditionIcon(type)) != nullptr;
}

void ConditionSet::Add(int type, int duration, bool overwrite, std::optional<uint32_t> iconDraw) {
  if (type < 0 || type >= kTypeCount) return;
  // Has to come before the slot is chosen, as it may replace type; everything below works on the
  // replacement.
  if (!CheckImmunity(type, duration)) return;
  ConditionSlot& slot = slots_[static_cast<size_t>(type)];
  // Without overwriting an active type that is not re-applicable is left alone.
  if (slot.IsActive() && !overwrite && !Condition::IsReapplicable(type)) return;
  Condition* condition = slot.IsActive() ? Find(type) : nullptr;
  std::unique_ptr<Condition> made;
  if (condition == nullptr) {
    made.reset(CreateCondition(this, type));
    if (!made) return;
    iconDraw_ = iconDraw;
    made->Attach(owner_, this, &slot);
    iconDraw_.reset();
    condition = made.get();
  }
  // An overwrite restarts an active kind with the duration its start
  // chooses (the default for -1), not with the raw value.
  if (!ConditionKind::ApplyFor(*condition, duration, overwrite)) return;  // a new object goes; an existing one stays
  // State 15 wins over state 14 and sets two turns whatever the duration was. State 14 halves and
  // drops the fraction, so 9 turns become 4. This runs after ApplyFor because that is what writes
  // the slot's duration.
  if (Condition::IsBadType(type) && owner_ != nullptr) {
    if (owner_->HasStable(kPlummetCondition)) {
      slot.duration = 2;
    } else if (owner_->HasStable(kReliefCondition)) {
      slot.duration = static_cast<int16_t>(slot.duration / 2);
    }
  }
  // Linked only after a successful start. While ApplyFor runs, Find does not yet return the new
  // object, even if its slot is already active.
  if (made) live_.push_back(std::move(made));
}

// Compares addresses without dereferencing the argument, so it can be asked about a pointer whose
// object has already been destroyed.
ConditionSet::LiveList::iterator ConditionSet::FindIterator(const Condition* condition) {
  return std::find_if(live_.begin(), live_.end(), [condition](const auto& c) { return c.get() == condition; });
}

void ConditionSet::RemoveAt(LiveList::iterator it) {
  // Unlinked before it is destroyed, so a destructor that looks at the set
  // no longer finds it; OnRemove runs first, while it is still live.
  (*it)->OnRemove();
  // The list node is erased while the object is still held here; the destructor then runs at the
  // end of the function. OnRemove must not remove this same condition, or the iterator would be
  // dead. Removing others is harmless to it, as std::list keeps its other iterators valid.
  std::unique_ptr<Condition> gone = std::move(*it);
  live_.erase(it);
}

void ConditionSet::Remove(int type) {
  // Doubles as the range check, so the slot index further down is within the table.
  if (!IsActive(type)) return;
  const auto it = std::find_if(live_.begin(), live_.end(), [type](const auto& c) { return c->GetType() == type; });
  if (it != live_.end()) {
    RemoveAt(it);
  } else {
    // An active slot always has its object; clear the bit all the same.
    slots_[static_cast<size_t>(type)].flags &= static_cast<uint16_t>(~ConditionSlotFlag::Active);
  }
}

void ConditionSet::RemoveAll() {
  // Activity is read anew for each type, so one that an earlier OnRemove already ended is simply
  // skipped.
  for (int type = 0; type < kTypeCount; ++type) Remove(type);
}

// Conditions added by a hook during the pass are not in the snapshot and wait for the next pass.
template <class Ends>
void ConditionSet::RemoveWhere(Ends&& ends) {
  const std::vector<Condition*> snapshot = GetLiveConditions();
  for (Condition* condition : snapshot) {
    // A hook may have removed this one (or others) already.
    if (FindIterator(condition) == live_.end()) continue;
    if (!ends(*condition)) continue;
    // Looked up a second time because the test itself may have removed the condition; an iterator
    // taken before the call could be stale.
    const auto it = FindIterator(condition);
    if (it != live_.end()) RemoveAt(it);
  }
}

void ConditionSet::OnOwnerTurn() {
  // Cleared before the hooks run, so that flags they set last for the turn that is starting.
  flags_ = 0;
  RemoveWhere([](Condition& c) { return c.OnOwnerTurn(); });
}

void ConditionSet::Tick() {
  RemoveWhere([](Condition& c) { return c.Tick(); });
}

void ConditionSet::RemoveEndingAtTurnBegin() {
  RemoveWhere([](Condition& c) { return c.EndsAtTurnBegin(); });
}

void ConditionSet::RemoveEndingAtTurnEnd() {
  RemoveWhere([](Condition& c) { return c.EndsAtTurnEnd(); });
}

void ConditionSet::RemoveEndedByDamage(const DamageResult& result) {
  RemoveWhere([&result](Condition& c) { return c.EndsOnDamage(result); });
}

void ConditionSet::RemoveBySourceList(const std::vector<CActor*>& actors) {
  RemoveWhere([&actors](Condition& c) { return c.MatchesTargetList(actors); });
}

void ConditionSet::RemoveRemovable() {
  RemoveWhere([](Condition& c) { return c.IsRemovable(); });
}

// The remaining conditions are still visited after one has set the Revived bit. Clearing the bit
// here keeps one revival from cancelling a later death as well.
bool ConditionSet::OnOwnerDeath(const DeadInfo& info) {
  RemoveWhere([&info](Condition& c) { return c.OnOwnerDeath(info); });
  if ((flags_ & ConditionSetFlag::Revived) != 0) {
    flags_ &= ~ConditionSetFlag::Revived;
    return false;
  }
  return true;
}

// Result and request are passed on by reference, so each condition sees what those earlier in the
// list have made of them.
void ConditionSet::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  for (Condition* condition : GetLiveConditions()) {
    if (FindIterator(condition) != live_.end()) condition->FilterIncomingDamage(result, request);
  }
}

void ConditionSet::UpdateIcons(float dt) {
  // No snapshot is taken here, so UpdateIcon must not remove its own condition.
  for (const auto& condition : live_) condition->UpdateIcon(dt);
}

void ConditionSet::DrawIcons(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) {
  for (const auto& condition : live_) condition->DrawIcon(drawer, x, y);
}
