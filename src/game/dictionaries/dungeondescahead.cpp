// Reading the actors of a floor file ahead of the floor (DungeonDescSet::ReadFloorActorsAhead).
#include <lua.hpp>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/luadatareader.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"

bool DungeonDescSet::ReadFloorActorsAhead(int32_t floorIndex, int32_t fileEntry, FloorActors& out) const {
  out = {};
  if (fileEntry < 0) fileEntry = FloorFileEntry(floorIndex);
  std::vector<char> bytes;
  std::string name;
  if (!LoadDataFile(fileId_.group, fileId_.subgroup, fileEntry, bytes, name)) return false;
  return ReadFloorActorsAheadChunk(bytes.data(), bytes.size(), name, out);
}

bool DungeonDescSet::ReadFloorActorsAheadChunk(const char* bytes, size_t size, const std::string& name,
                                               FloorActors& out) const {
  out = {};
  lua_State* shared = scriptManager_ ? scriptManager_->GetState() : nullptr;
  if (shared == nullptr || !lua_checkstack(shared, 2)) return false;
  const int sharedTop = lua_gettop(shared);
  // A thread of the shared state, kept on its stack until the read ends,
  // whose globals are a table of its own reading through to the shared ones:
  // what the file defines (FloorDesc, its hooks) lands there and goes with it.
  lua_State* L = lua_newthread(shared);
  bool ok = lua_checkstack(L, 64) != 0;
  if (ok) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_replace(L, LUA_GLOBALSINDEX);
    const std::string chunkName = "=" + name;
    // A file that does not compile is said by the floor's own read.
    ok = LuaLoadText(L, bytes, size, chunkName.c_str()) == 0;
    if (ok) static_cast<void>(LuaProtectedCall(L, 0, 0, chunkName.c_str()));
    lua_settop(L, 0);
  }
  if (ok) {
    // Raw reads, as the floor's own: no metamethod runs while they are made.
    lua_gc(L, LUA_GCSTOP, 0);
    LuaDataReader r(L, name);
    r.OpenGlobalList("FloorDesc");
    r.Enter("FloorDesc");
    readFloorActors(r, out.npcs, out.enemies);
    // Widened as the floor's own read widens them.
    out.mapType = r.Number<int8_t>("map_type");
    out.mapchipId = r.Number<int16_t>("mapchip_id");
    r.Leave();
    lua_settop(L, 0);
    lua_gc(L, LUA_GCRESTART, 0);
    ok = r.ok();
  }
  lua_settop(shared, sharedTop);
  if (!ok) out = {};
  return ok;
}
