#pragma once
// Writes FixedMapData in the "tiled_bin.dat" entry encoding that
// FixedMapData::Load reads (fixedmapdata.h). Used by the content tool that
// builds the fixed maps and by tests; the game itself only reads. Property
// lists are written in key order, so equal data gives equal bytes.
#include <cstdint>
#include <vector>

#include "game/map/layers/fixedmapdata.h"

std::vector<uint8_t> EncodeFixedMap(const FixedMapData& data);
