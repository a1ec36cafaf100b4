#pragma once
// Steps the item actions (put, equip, exchange, use) share: the refusal of an
// item held in a container that is frozen, cursed or gives nothing back, and the
// item event an actor may carry for its equips and uses. Main thread only.
#include "game/dungeon/gameobj.h"

class CActor;
class CCommandController;
class IItemImpl;

namespace ItemActionSteps {

// The jingle of a curse that refuses.
inline constexpr int kCurseJingle = 6;

// The container holding the item (location Container); null for any other place.
IItemImpl* HoldingContainer(const IItemImpl& item);

// For an item inside a container: a frozen container or a cursed one (with
// the curse jingle) pushes its line at 0 s and answers true (refused). An
// item elsewhere, or in a container neither frozen nor cursed, answers false
// and pushes nothing.
bool PushLockedContainerRefusal(CCommandController& sequence, const IItemImpl& item);
// The same, and also a container whose type lacks RETRIEVE.
bool PushContainerRefusal(CCommandController& sequence, const IItemImpl& item);

// When the actor carries an event in the slot, the event record takes the
// item's category and type and an event action is queued for it.
void QueueItemEvent(CActor& actor, ObjectEventMode slot, const IItemImpl& item);

}  // namespace ItemActionSteps
