#pragma once
// GetFloorStatus: the run record (flags, dungeon and floor, counters, the
// floor's state) inside the game manager's game data, which the dungeon
// code reads and changes as "the floor status". Null while no game manager
// exists. Main thread only.
#include "game/state/dungeonrunrecord.h"

DungeonRunRecord* GetFloorStatus();
