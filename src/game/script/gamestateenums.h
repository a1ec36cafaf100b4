#pragma once
// The game-state enumerations published to scripts: the game variables and
// flags (eGV, eGF, each closed by Max) and the main character's costumes
// (eCosType, closed by CosTypeMax). The script managers that run story and
// data scripts call these on their state; main thread only.
#include <lua.hpp>

void LuaExportGameVarEnums(lua_State* L);
void LuaExportCosTypeEnum(lua_State* L);
