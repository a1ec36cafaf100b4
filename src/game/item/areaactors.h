#pragma once
// The actors an item's area effect reaches around one actor. Main thread only.
#include <vector>

class CActor;

struct AreaActors {
  // The centre stands in a corridor (not in a room).
  bool inCorridor = false;
  // In a corridor the occupants of the 8 neighbouring cells; in a room every
  // actor of the room and its edge, the centre among them. Dead ones too:
  // the callers keep whom they reach.
  std::vector<CActor*> actors;
};

// Nothing when the centre stands on no cell.
AreaActors FindAreaActors(const CActor& centre);
