// libFuzzer target: arbitrary bytes loaded as a script chunk, the path that
// takes script files from the archives (compiled, not run: a script may
// loop for ever by design).
#include <cstddef>
#include <cstdint>

#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptManager* manager = [] {
    auto* m = new ScriptManager();
    m->Initialize();
    m->OpenLibraries(ScriptManager::LibTable);
    return m;
  }();
  lua_State* L = manager->GetState();
  LuaLoadText(L, reinterpret_cast<const char*>(data), size, "=fuzz");
  lua_settop(L, 0);
  lua_gc(L, LUA_GCSTEP, 0);
  return 0;
}
