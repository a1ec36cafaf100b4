#pragma once
// The party carried from floor to floor: the player's and the partners'
// status, bag and worn items taken from the live actors when a floor ends
// (Capture) and given back to the new floor's actors when it begins (Apply).
// The snapshots live in the run record (DungeonRunRecord::party). Main
// thread only.
class CActor;
class CDungeonMap;
struct ActorSnapshot;
struct PartySnapshot;

// Takes the actor's type, behaviour order, status (withStatus), the bag's
// index of each worn item and the bag itself: a shared snapshot only refers
// to the actor's items, an owning one empties the bag and holds them.
void CaptureActorSnapshot(ActorSnapshot& snapshot, const CActor& actor, bool withStatus, bool shareItems);

// The floor's player and partners, in the floor's order; partner snapshots
// are matched by actor type.
void CaptureParty(PartySnapshot& party, CDungeonMap& floor, bool withStatus, bool shareItems);

// Each actor gets the snapshot of its type (the player his own); a partner
// without HP after it is taken off the floor. The partner snapshots go.
void ApplyParty(PartySnapshot& party, CDungeonMap& floor, bool withStatus);
