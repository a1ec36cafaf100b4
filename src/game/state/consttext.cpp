/*
 * Serves fixed-key texts to C++ and Lua from one shared pool pointer, which the lookups read at
 * each call.
 */
#include "game/state/consttext.h"

#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"

namespace {

const TextPoolLib::TextPool* g_pool = nullptr;

int luaGet(lua_State* L) {
  const char* key = lua_tostring(L, 1);
  lua_pushstring(L, GetConstText(key));
  return 1;
}

}  // namespace

void SetConstTextPool(const TextPoolLib::TextPool* pool) { g_pool = pool; }

const char* GetConstText(uint32_t hash) { return g_pool ? g_pool->find(hash, 0) : ""; }

const char* GetConstText(const char* key) { return GetConstText(HashFnv1String(key != nullptr ? key : "")); }

void LuaRegisterConstText(lua_State* L) {
  lua_newtable(L);
  lua_pushcfunction(L, luaGet);
  lua_setfield(L, -2, "get");
  lua_setfield(L, LUA_GLOBALSINDEX, "ConstText");

  // eTextKey is filled once, from the pool installed now, so a pool set later changes what get
  // returns but not this table.
  lua_newtable(L);
  if (g_pool) {
    for (const TextPoolLib::TextPool::Key& key : g_pool->keys()) {
      lua_pushinteger(L, static_cast<int32_t>(key.hash));
      lua_setfield(L, -2, key.entry->key.c_str());
    }
  }
  lua_setfield(L, LUA_GLOBALSINDEX, "eTextKey");
}
