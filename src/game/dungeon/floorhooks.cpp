#include "game/dungeon/floorhooks.h"

#include <lua.hpp>

#include <cstring>

namespace {

// Every hook the visit calls or starts as a story script.
constexpr const char* kHooks[] = {
    "setup_flags", "enter_dungeon", "init",     "retrieve_items", "supply_items", "setup",
    "prologue",    "loaded",        "enter_floor", "epilogue",    "return_home",  "deadend",
    "endgame",     "isAchievedGoal", "spawn_event", "create_merchandise",
};
// The hooks the visit clears after their one use on a floor.
constexpr const char* kOneShotHooks[] = {"loaded", "enter_floor", "create_merchandise"};

// The registry key of the kept table: this variable's address.
const char kKeptHooksKey = 0;

bool IsOneShot(const char* hook) {
  for (const char* oneShot : kOneShotHooks) {
    if (std::strcmp(hook, oneShot) == 0) return true;
  }
  return false;
}

}  // namespace

void KeepDungeonHooks(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&kKeptHooksKey));
  lua_newtable(L);
  for (const char* hook : kHooks) {
    if (IsOneShot(hook)) continue;
    lua_getfield(L, LUA_GLOBALSINDEX, hook);
    lua_setfield(L, -2, hook);
  }
  lua_rawset(L, LUA_REGISTRYINDEX);
}

void RestoreDungeonHooks(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&kKeptHooksKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  const bool kept = lua_istable(L, -1);
  for (const char* hook : kHooks) {
    if (kept) lua_getfield(L, -1, hook);
    else lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, hook);
  }
  lua_pop(L, 1);
}
