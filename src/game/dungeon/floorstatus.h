#pragma once
// GetFloorStatus: the run record (flags, dungeon and floor, counters, the
// floor's state) inside the game data of the services record
// (gameservices.h), which the dungeon code reads and changes as "the floor
// status". Null while the record holds no game data. Main thread only.
#include "game/state/dungeonrunrecord.h"

DungeonRunRecord* GetFloorStatus();
