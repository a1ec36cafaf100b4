#pragma once
// The harness's picture of a sample floor: one 1280 x 720 frame of the floor
// as the dungeon draws it (map layers, darkness, minimap), on the GL device,
// written as a PNG. The view is centred on the player's start (or, where that
// is no ground, on the first room's middle); the cells the player sees from
// there are explored. With actors, the sample set or the floor's enemies
// stand by the start (playactors.h). The archives must be mounted. Returns
// the exit status.
#include <cstdint>
#include <string>

enum class FrameActors { None, Samples, FloorEnemies };

int WritePlayFrame(int32_t dungeon, int32_t floor, uint32_t seed, const std::string& path,
                   FrameActors actors = FrameActors::None);
