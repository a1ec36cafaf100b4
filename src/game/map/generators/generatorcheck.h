#pragma once
// The checks a floor's generator parameters must pass for the standard
// layout to behave as designed, for the content build's data check: floor
// sizes the layouts can address, at most 16 rooms (the joining gives each
// room one bit of a 16-bit mask), rooms that fit the floor, percentages.
#include <string>

#include "game/map/generators/generatordesc.h"

// True when the parameters suit a width x height floor; otherwise false with
// the first problem, naming the block and key.
bool CheckStandardParameters(const GeneratorDesc& desc, int width, int height, std::string& error);
