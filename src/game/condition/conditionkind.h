#pragma once
// What the condition kinds share beyond the Condition base: the type values
// by name, the floor's actors, the current floor's type and the categories
// the kinds' defaults depend on. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/actor/actor.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeontypes.h"

// The base of the kinds: Condition with the starts and the owner queries the
// kinds share.
class ConditionKind : public Condition {
 protected:
  // The starts; each answers true. Standard: an active slot is left as it
  // is, else it becomes active with elapsed 0 and the duration (`fallback`
  // for -1). Restart: an active slot counts again from 0 and keeps its
  // duration, else as standard. Endless: as standard, and the slot does not
  // count its duration.
  bool StartStandard(int duration, int fallback);
  bool StartRestart(int duration, int fallback);
  bool StartEndless(int duration, int fallback);
  // Active with the extra slot bits, elapsed 0, the duration; of the
  // earlier bits only the innate mark stays.
  void Start(int duration, uint16_t extraFlags = 0);
  bool IsSlotActive() const { return slot_ != nullptr && slot_->IsActive(); }
  uint16_t SlotFlags() const { return slot_ ? slot_->flags : 0; }
  // Whether any of the types (eConditionType values) is active on the owner.
  bool OwnerHasAny(std::initializer_list<int> types) const;
  // The bit of the owner's set flag word.
  void SetIncapacitated();
  void ClearIncapacitated();
  // Removes a type from the owner when it is active.
  void RemoveFromOwner(int type);
};

namespace conditionkind {

constexpr int Type(eConditionType type) { return static_cast<int>(type); }

// The sleep family, Freeze and Sheltered: the kinds that take turns away.
inline constexpr eConditionType kSleepFamily[] = {eConditionType::Sleep, eConditionType::Dozing,
                                                  eConditionType::Slumber, eConditionType::Hibernation};

// The actors of the floor's object list, in list order; none without a floor.
std::vector<CActor*> FloorActors();
// Whether the actor stands on a floor of the type.
bool OnFloorOfType(const CActor* actor, eFloorType type);

}  // namespace conditionkind
