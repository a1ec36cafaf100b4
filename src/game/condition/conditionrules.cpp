// The owner's immunities and the tick rate of the condition set.
#include <initializer_list>

#include "game/actor/actor.h"
#include "game/actor/actorstatus.h"
#include "game/condition/conditionkind.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/floorflags.h"
#include "game/item/orbdata.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"

namespace {

using T = eConditionType;

using conditionkind::Type;
constexpr int Orb(eOrbType type) { return static_cast<int>(type); }

// The stable state that limits conditions to the status record's list.
constexpr int kInvalidCondition = 11;
// Floor rule bits that keep Blind and Float off the floor.
constexpr uint16_t kFloorRefusesBlind = 0x04;
constexpr uint16_t kFloorRefusesFloat = 0x10;
// The game-state flag bit that keeps Amnesia off.
constexpr uint8_t kStateRefusesAmnesia = 0x08;

// An empty list answers false. Slots are tested, not live objects, so the list of conditions is
// never searched.
bool AnyActive(const ConditionSet& set, std::initializer_list<T> types) {
  for (T type : types) {
    if (set.IsActive(Type(type))) return true;
  }
  return false;
}

// Without game data the state refuses nothing, so the other Amnesia checks decide alone.
bool AmnesiaRefusedByState() {
  const GameData* data = GameServices::getInstance().gameData;
  return data != nullptr && (data->stateFlags & kStateRefusesAmnesia) != 0;
}

bool ListedAsEffective(const CActor& owner, int type) {
  for (uint8_t listed : owner.GetStatusRecord().effectiveConditions) {
    if (listed == type) return true;
  }
  return false;
}

}  // namespace

// Works in two stages: refusals common to bad types, then one case per type. A type changed by a
// case is not checked again: Trip on an enemy becomes Confusion and is accepted as it stands. The
// caller must go on with the value left in type, not with the one it passed in.
bool ConditionSet::CheckImmunity(int& type, int&) const {
  if (type < 0 || type >= kTypeCount) {
    type = -1;
    return false;
  }
  if (Condition::IsBadType(type)) {
    if (AnyActive(*this, {T::Invincible, T::MightyGuard, T::Sheltered})) type = -1;
    // The type >= 0 test skips a type the line above already refused. The list is searched for the
    // type as requested, before the switch can turn it into another.
    if (type >= 0 && owner_ && owner_->HasStable(kInvalidCondition) && !ListedAsEffective(*owner_, type)) type = -1;
  }
  if (type < 0) return false;
  // A set without an owner is judged as a player's: Trip stays Trip, while CounterCurse is refused
  // as not hostile.
  const eActorCategory category = owner_ ? owner_->category_ : eActorCategory::Player;
  const bool player = category == eActorCategory::Player;
  const bool playerSide = player || category == eActorCategory::Friend;
  const bool hostile = category == eActorCategory::Enemy || category == eActorCategory::Boss;
  const auto hasOrb = [this](eOrbType orb) { return owner_ != nullptr && owner_->FindEquipOrb(Orb(orb)); };
  switch (static_cast<T>(type)) {
    case T::Blind:
      if ((GetFloorFlags() & kFloorRefusesBlind) != 0) type = -1;
      break;
    case T::Trip:
      if (!player) type = Type(T::Confusion);
      break;
    case T::Sleep:
    case T::Hibernation:
      // The refusal comes before the orb's conversion, so an active Hibernation turns away both
      // Sleep and a second Hibernation, and its count is not restarted.
      if (AnyActive(*this, {T::Sleepless, T::Hibernation})) {
        type = -1;
      } else if (hasOrb(eOrbType::Hibernation)) {
        type = Type(T::Hibernation);
      }
      break;
    case T::Flaccid:
    case T::Neurotoxin:
      if (hasOrb(eOrbType::Antibody)) type = -1;
      break;
    case T::Scapegoat:
    case T::Unhinged:
    case T::CounterGrudge:
    case T::CounterCurse:
      if (!hostile) type = -1;
      break;
    case T::Good:
    case T::Bad:
    case T::PIrreversible:
      if (!playerSide) type = -1;
      break;
    case T::Dozing:
      if (playerSide || AnyActive(*this, {T::Confusion, T::Sleep, T::Freeze, T::Scapegoat, T::Berserk, T::Sheltered,
                                          T::Slumber, T::Hibernation, T::Sleepless})) {
        type = -1;
      }
      break;
    case T::Slumber:
      // A Boss is refused here although the counter types above accept it as hostile.
      if ((category != eActorCategory::NonPlayer && category != eActorCategory::Enemy) ||
          IsActive(Type(T::Sleepless))) {
        type = -1;
      }
      break;
    case T::Silence:
      if (!player) type = Type(T::Sealed);
      break;
    case T::Amnesia:
      if (!player || AmnesiaRefusedByState() || hasOrb(eOrbType::Recording)) type = -1;
      break;
    case T::Float:
      if (IsActive(Type(T::Sealed)) || (GetFloorFlags() & kFloorRefusesFloat) != 0) type = -1;
      break;
    default:
      break;
  }
  return type >= 0;
}

float ConditionSet::GetTickRate(const Condition* condition) const {
  if (condition == nullptr) return 1.0f;
  const int type = condition->GetType();
  // Bad types are settled first, so StandLongUse never slows them. At 0.5 two ticks count as one
  // turn, at 2 one tick counts as two.
  if (Condition::IsBadType(type)) return IsActive(Type(T::Speedrun)) ? 2.0f : 1.0f;
  if (IsActive(Type(T::StandLongUse)) && type != Type(T::PIrreversible)) return 0.5f;
  return 1.0f;
}
