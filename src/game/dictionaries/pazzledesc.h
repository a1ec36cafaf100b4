#pragma once
// The puzzle list of a puzzle dungeon: the names and descriptions of its
// puzzles, from the global list `PazzleDescTable` that the dungeon's first
// floor file (entry 1 of its sub-list of "dungeon.spk") defines. The puzzle
// select menu reads it each time it opens for a dungeon, shows the puzzles
// solved so far and the next one, and starts the chosen puzzle by its index.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <lua.hpp>

class ScriptManager;

struct PazzleDesc {
  std::string name;
  std::string description;
  int32_t index = 0;    // position in the table from 0: the puzzle started
  uint8_t cleared = 0;  // set by the menu for puzzles already solved
};

namespace PazzleDescTable {

inline constexpr int32_t kPuzzleDungeon119 = 119;
// The game variable counting solved puzzles: 27 in dungeon 119, 10 in the
// other puzzle dungeons.
int32_t SolvedCountVariable(int32_t dungeonId);

// Fills out from the global `PazzleDescTable` of the state: one record per
// element (elements that are no tables give empty texts), index = position,
// not cleared. Anything but a table gives an empty list; at most
// LuaDataReader::kMaxListLength records are read. Reads raw, with the
// collector stopped meanwhile (it is running again afterwards).
void Load(lua_State* L, std::vector<PazzleDesc>& out);

// What the menu shows for a dungeon: its first floor file run in a state of
// its own (base library, game variables and flags, text constants), the list
// read, cut to the first solvedCount + 1 records and the first solvedCount
// marked cleared. False, with an empty list, when the file is missing or does
// not compile (logged with the file named).
bool LoadForDungeon(int32_t dungeonId, int32_t solvedCount, std::vector<PazzleDesc>& out);
// The same over the floor file's text, in an initialized manager of the
// caller's (tests, fuzzing).
bool LoadFromChunk(ScriptManager& scripts, const std::string& chunk, const std::string& name, int32_t solvedCount,
                   std::vector<PazzleDesc>& out);

}  // namespace PazzleDescTable
