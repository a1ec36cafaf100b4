#pragma once
// The checks of a floor's tables that the game makes as it reads a floor
// file (a mod's too) and that the content build's check reports: a map size
// no grid takes, a start off the map, an enemy or character of no actor
// type, enemy counts past what their fields hold or past the floor's own
// maximum. Each problem is one line naming the table entry and what is done
// about it, and the description is mended as the line says (the entry left
// out, the count cut), so that the floor plays on with the rest; a map size
// out of range is left for the set-up to refuse. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

struct FloorDesc;

// The enemy counts as the script gave them (a Lua number cut to 32 bits),
// before they are cut to their 16-bit fields.
struct FloorAskedCounts {
  int64_t initEnemyCount = 0;
  int64_t maxEnemyCount = 0;
};

// One line per problem, in the order of the table's fields; empty when the
// floor is sound. Sets the floor's two enemy counts from `asked`.
std::vector<std::string> CheckFloorTables(FloorDesc& floor, const FloorAskedCounts& asked);
