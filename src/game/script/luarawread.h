#pragma once
// Raw reads of Lua tables for the data loaders: no metamethod runs, so a
// read cannot call back into a script, raise a script error or yield. Data
// tables are plain tables; a loader that reads them this way cannot be made
// to fail outside a protected call by what a script put into its tables.
// Each pushes exactly one value; a non-table gives nil.
#include <lua.hpp>

// Pushes t[name] of the table at index (negative indices count from the top
// before the push).
inline void LuaRawField(lua_State* L, int index, const char* name) {
  if (!lua_istable(L, index)) {
    lua_pushnil(L);
    return;
  }
  if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
  lua_pushstring(L, name);
  lua_rawget(L, index);
}
// Pushes t[i] of the table at index.
inline void LuaRawIndex(lua_State* L, int index, int i) {
  if (!lua_istable(L, index)) {
    lua_pushnil(L);
    return;
  }
  lua_rawgeti(L, index, i);
}
// Pushes the global `name`, read raw from the globals table.
inline void LuaRawGlobal(lua_State* L, const char* name) { LuaRawField(L, LUA_GLOBALSINDEX, name); }
