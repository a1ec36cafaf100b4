#pragma once
// The generator table: the eleven layout objects of a dungeon visit, made
// once when the visit is set up and indexed by the floor's generate type.
// Every floor of the visit reuses them (Setup, read the rooms, Reset).
#include <array>
#include <memory>

#include "game/map/generators/mapgenerator.h"

using GeneratorTable = std::array<std::unique_ptr<IMapGenerator>, GenerateTypeCount>;

// All eleven generators in generate-type order.
GeneratorTable CreateGeneratorTable();
