#pragma once
// The checks a floor's generator parameters must pass for a layout to behave
// as designed, for the content build's data check: floor sizes the layouts
// can address, percentages, low-high pairs in order, at most 16 joined rooms
// for the standard layout, and rooms, cells and hubs that fit the floor (a
// size the layout would have to shrink or a cell too small for its room and
// passage point). Sizes that only cap a room may exceed its area: the layout
// clamps them.
#include <string>

#include "game/dictionaries/generatordesc.h"
#include "game/map/generators/mapgenerator.h"

// True when the parameters suit a width x height floor; otherwise false with
// the first problem, naming the block and key.
bool CheckStandardParameters(const GeneratorDesc& desc, int width, int height, std::string& error);
// The same for the block the layout of that generate type reads.
bool CheckGeneratorParameters(eGenerateType type, const GeneratorDesc& desc, int width, int height,
                              std::string& error);
