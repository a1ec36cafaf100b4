#pragma once
// LuaExportGameEnums: the game's enumerations that data and story scripts
// name, published as global tables in one call: the game variables and flags
// (eGV, eGF), the costumes (eCosType), the music, sound-effect and jingle ids
// (eBGMType, eSEType, eJingle) and the dungeon data's kinds (eFloorType,
// eMapType, eShopType) with the item category and type enumerations
// (itemenums.h). The encyclopedia's start-up load calls it before its tables
// run. Main thread only; it sets globals, so a caller that cannot trust the
// globals' metatable calls it protected.
#include <lua.hpp>

void LuaExportGameEnums(lua_State* L);
