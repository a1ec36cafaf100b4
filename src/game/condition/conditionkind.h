#pragma once
// What the condition kinds share beyond the Condition base: the type values
// by name, the floor's actors, the current floor's type and the categories
// the kinds' defaults depend on. Main thread only.
#include <cstdint>
#include <vector>

#include "game/actor/actor.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeontypes.h"

// The base of the kinds: Condition with the starts and the owner queries the
// kinds share.
class ConditionKind : public Condition {
 public:
  // Apply as ConditionSet::Add makes it: with `overwrite`, a kind that is
  // active starts its count again from 0 with the duration (and the
  // no-expiry bit) its start chooses for `duration`, the default for -1,
  // instead of keeping its count. A condition that is no kind is applied
  // plainly.
  static bool ApplyFor(Condition& condition, int duration, bool overwrite);

 protected:
  // What a start found on the slot: none (the application fails, nothing
  // changes), an inactive slot it started, or an active one it kept as it
  // was or, for an overwriting application, renewed (started again without
  // the side effects of taking hold).
  enum class Hold { None, Started, Kept, Renewed };
  // The common start: an inactive slot (and an active one when the
  // application overwrites) becomes active with the extra slot bits,
  // elapsed 0 and the duration; an active one is kept otherwise.
  Hold Take(int duration, uint16_t extraFlags = 0);
  // The starts of the plain kinds; each answers false only without a slot.
  // Standard: Take with the duration, `fallback` for -1. Restart: as
  // standard, but a kept slot counts again from 0 (its duration stays).
  // Endless: as standard, and the slot does not count its duration.
  bool StartStandard(int duration, int fallback);
  bool StartRestart(int duration, int fallback);
  bool StartEndless(int duration, int fallback);
  // Active with the extra slot bits, elapsed 0, the duration; of the
  // earlier bits only the innate mark stays. Nothing without a slot.
  void Start(int duration, uint16_t extraFlags = 0);
  bool HasSlot() const { return slot_ != nullptr; }
  // Whether a kind that takes turns away (conditionkind::kTurnTakers) other
  // than this one holds the owner: then an ending kind leaves the
  // incapacitated bit and gives no turn back.
  bool AnotherTakesTheTurn() const;
  // The bit of the owner's set flag word.
  void SetIncapacitated();
  void ClearIncapacitated();
  // Removes a type from the owner when it is active.
  void RemoveFromOwner(int type);

 private:
  bool overwriting_ = false;  // set by ApplyFor while the kind's Apply runs
};

namespace conditionkind {

constexpr int Type(eConditionType type) { return static_cast<int>(type); }

// The action points one action costs.
inline constexpr int kActionPoints = 100;

// The sleep family.
inline constexpr eConditionType kSleepFamily[] = {eConditionType::Sleep, eConditionType::Dozing,
                                                  eConditionType::Slumber, eConditionType::Hibernation};
// The kinds that take turns away: the sleep family, Freeze and Sheltered.
inline constexpr eConditionType kTurnTakers[] = {eConditionType::Sleep,       eConditionType::Dozing,
                                                 eConditionType::Slumber,     eConditionType::Hibernation,
                                                 eConditionType::Freeze,      eConditionType::Sheltered};

// The actors of the floor's object list, in list order; none without a floor.
std::vector<CActor*> FloorActors();
// Whether the actor stands on a floor of the type.
bool OnFloorOfType(const CActor* actor, eFloorType type);

}  // namespace conditionkind
