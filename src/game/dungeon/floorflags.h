#pragma once
// The floor flags of the run record's floor state, as the floor reads them.
#include <cstdint>

#include "game/state/floorruleflags.h"

// The floor flags of the game's floor status; 0 without a game manager.
uint16_t GetFloorFlags();
