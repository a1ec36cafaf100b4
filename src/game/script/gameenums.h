#pragma once
// LuaExportGameEnums: the game's enumerations that data, story and floor
// scripts name, published as global tables in one call and in a fixed order
// (GameEnumTables): the game variables and flags (eGV, eGF), the costumes,
// draw priorities and blend modes, the music, sound-effect and jingle ids,
// the floor's kinds (directions, floor, map, generator, room and cell types),
// the shops and stories, the actors', the items', eDirFlag, the animations,
// the movies, the special-room request flags, the trophies and the visit's
// outcome set eGameFlags. Publishing again replaces each table by a new one.
// Main thread only; it sets globals, so a caller that cannot trust the
// globals' metatable calls it protected.
//
// Declared here for the loaders of every layer; defined in app/, beside the
// start-up exports, because the tables come from every folder.
#include <vector>

#include <lua.hpp>

struct GameEnumTable {
  const char* name;  // the first table the publisher sets
  void (*publish)(lua_State* L);
};

// The publishers in their order.
const std::vector<GameEnumTable>& GameEnumTables();
void LuaExportGameEnums(lua_State* L);
