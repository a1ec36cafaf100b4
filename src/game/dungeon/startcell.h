#pragma once
// Where the party starts on a floor whose layout a generator drew at random.
// The floor description's start cell was written without knowing the layout,
// so it may lie in a wall or in water; it says where the party should be.
// The floor set-up asks here before placing the party: the start cell itself
// when the player may stand there, else the nearest room floor cell outside
// shops and buried-treasure rooms, ring by ring around it (each ring walked clockwise from its top-left corner).
// Nothing random is drawn. Main thread only.
#include "game/dungeon/qzpoint.h"

class CDungeonMap;

// False when no cell of the floor qualifies, or when a coordinate of the
// wish is negative (it asks for a random room cell); `out` is then the wish.
bool FindPartyStart(const CDungeonMap& map, const Orrin::Primitive::QzPoint& wish, Orrin::Primitive::QzPoint& out);
