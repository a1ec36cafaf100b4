#pragma once
// The run's per-character party record (GameData's CharacterEquipment) over
// live actors: a partner's 16-bit behaviour order and copies of what it
// wears go into the record when it leaves the party or the floor, and come
// back when it joins again. Main thread only.
#include "game/state/storeditems.h"

class CActor;
class CDungeonItemManager;
class GameData;
struct ActorSnapshot;

// Stores the actor's behaviour order and copies of its three worn items in
// the entry of its type (made when missing); the actor keeps its items. A
// worn item that cannot be copied leaves its slot empty, with a log line.
void StoreActorEquipment(GameData& game, const CActor& actor);
// StoreSnapshotEquipment, the same from a carried snapshot, is among the
// stored records' item calls (state/storeditems.h).
// Gives the actor its type's stored behaviour order; nothing without an entry.
void RestoreBehaviourOrder(GameData& game, CActor& actor);
// Empties the actor's equipment and bag, then gives each stored item back (a
// copy made by the item manager) into the bag and worn in its slot; an item
// the bag refuses is deleted, one the manager cannot copy leaves its slot
// empty with a log line. The entry's behaviour order becomes 0 and its items
// are cleared.
void RestoreCharacterEquipment(GameData& game, CActor& actor, CDungeonItemManager& items);
// Gives a carried snapshot back to an actor on the new floor: the behaviour
// order when the snapshot is of the actor's type, the bag's items (worn in
// their recorded slots) always, level, experience, HP, satiety and
// power with `withStatus` when the snapshot holds them. The snapshot keeps no
// items afterwards.
void ApplyActorSnapshot(ActorSnapshot& snapshot, CActor& actor, bool withStatus);
