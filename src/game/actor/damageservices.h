#pragma once
// DamageServices: what the damage rules ask of parts of the game that come
// later (the floor-wide condition holders, the revive, drop and event
// actions, the counter-attack action and its fixed counter method). The
// floor play installs what exists; an absent hook answers as a floor without
// that rule: no holder, no revival by the amulet, no drop, no event, no
// counter-attack. Main thread only.
#include <cstdint>
#include <functional>

class CActor;
class CAttackMethod;
class IItemImpl;
struct EventInfo;

struct DamageServices {
  // The one actor carrying CounterCurse, or CounterGrudge; null for none.
  std::function<CActor*()> counterCurseHolder;
  std::function<CActor*()> counterGrudgeHolder;
  // The event in the actor's damage slot is to run after the action.
  std::function<void(CActor& actor, EventInfo& event)> queueDamageEvent;
  // The victim survives its death by the Dummy amulet: the revive action for
  // (victim, killer) is to be queued; the amulet is already gone.
  std::function<void(CActor& victim, CActor* killer)> queueAmuletRevive;
  // Drops the money item (owned by the item manager) at the actor's cell;
  // true when an action was queued. The drop takes the item either way (an
  // unseen drop has already landed); without the hook the item is deleted.
  std::function<bool(CActor& actor, IItemImpl& money)> queueMoneyDrop;
  // The shared fixed counter method set to the skill id and damage; null for none.
  std::function<CAttackMethod*(int16_t skillId, int32_t damage)> fixedCounterMethod;
  // Queues the counter-attack action of the user with the method at the
  // target; true when it was queued.
  std::function<bool(CActor& user, CActor& target, CAttackMethod& method)> queueCounterAttack;

  static DamageServices& getInstance();
};
