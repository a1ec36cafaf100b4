/*
 * Compiles a chunk in a short-lived script manager and reports whether it loads; the compiled
 * function is never called and goes with the manager.
 */
#include "game/script/scriptcheck.h"

#include "game/script/luacommand.h"
#include "game/script/scriptmanager.h"

bool CheckScriptChunk(const char* bytes, size_t size, const std::string& name, std::string& error) {
  ScriptManager manager;
  if (!manager.Initialize()) {
    error = name + ": the script host could not start";
    return false;
  }
  manager.OpenLibraries(ScriptManager::LibTable);
  lua_State* L = manager.GetState();
  // After "=", Lua shows the name unchanged in its messages.
  const std::string chunkName = "=" + name;
  if (LuaLoadText(L, bytes, size, chunkName.c_str()) != 0) {
    error = LuaErrorText(L, -1);
    return false;
  }
  return true;
}
