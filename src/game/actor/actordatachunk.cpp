/*
 * Loads a chunk of Lua text, runs it in a coroutine and, only when both steps succeed, hands the
 * caller's callback a reader over that coroutine's state. A false result means the callback was
 * not called.
 */
#include "game/actor/actordatachunk.h"

#include "game/dictionaries/luadatareader.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"

bool RunActorDataChunk(ScriptManager& scripts, const char* bytes, size_t size, const std::string& name,
                       const std::function<void(LuaDataReader&)>& read) {
  ScriptCoroutine* coroutine = scripts.GetState() ? scripts.CreateCoroutine() : nullptr;
  const bool ok = RunActorDataChunkIn(coroutine, bytes, size, name, read);
  scripts.DestroyCoroutine(coroutine);
  return ok;
}

bool RunActorDataChunkIn(ScriptCoroutine* coroutine, const char* bytes, size_t size, const std::string& name,
                         const std::function<void(LuaDataReader&)>& read) {
  if (coroutine == nullptr) {
    VX_LOG_ERROR << "Data file " << name << " not read: no script state";
    return false;
  }
  lua_State* L = coroutine->thread;
  const int top = lua_gettop(L);
  // With a leading "=" Lua shows the name as it stands in its messages.
  const std::string chunkName = "=" + name;
  bool ok = LuaLoadText(L, bytes, size, chunkName.c_str()) == 0;
  if (!ok) {
    LuaLogError(L, -1, "chunk load");
  } else {
    ok = LuaProtectedCall(L, 0, 0, chunkName.c_str()) == 0;
  }
  // Drops the message a failed load or call left; in a shared coroutine such leftovers would pile
  // up from chunk to chunk.
  lua_settop(L, top);
  if (ok && !lua_checkstack(L, 64)) {
    VX_LOG_ERROR << "Data file " << name << " not read: no Lua stack left";
    ok = false;
  }
  if (ok) {
    // The reads are raw and allocate only Lua strings; with the collector
    // stopped no finalizer can run between them.
    lua_gc(L, LUA_GCSTOP, 0);
    LuaDataReader reader(L, name, LuaDataLimits::Cut);
    read(reader);
    // Whatever the callback left on the stack goes too.
    lua_settop(L, top);
    lua_gc(L, LUA_GCRESTART, 0);
  }
  return ok;
}
