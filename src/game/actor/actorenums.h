#pragma once
// The actor data's enumerations as the scripts name them: categories, races,
// ranks, types, growth types, speed types and stable states, each published
// as a global table of name to value with its closing maximum entry.
// Main thread only; it sets globals.
#include <lua.hpp>

// The eActorType name of a type; "" outside 0..163.
const char* GetActorTypeName(int type);
void LuaExportActorEnums(lua_State* L);
