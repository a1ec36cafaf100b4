/*
 * Runs a group's numbered files as Lua chunks, and gives the loaders a coroutine on which to
 * publish enumerations and read the globals those chunks left. Both halves work on the state of
 * the manager passed in, which is how the results of one reach the other. A loader calls
 * holdCollector() after its chunks have run; the destructor lets the collector go again.
 */
#include "game/dictionaries/startuptables.h"

#include <cstdlib>

#include "game/files/filesystem.h"
#include "game/resource/fileid.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"

bool RunStartupEntries(FileId& fileId, ScriptManager& scripts, uint32_t group, int32_t count) {
  fileId.set(static_cast<int32_t>(group), -1);
  bool ok = true;
  for (int32_t entry = 0; entry < count && ok; ++entry) {
    const std::string name = gameFileName(group, -1, entry);
    int32_t size = 0;
    void* bytes = LoadFileToMemory(fileId, entry, &size);
    if (bytes == nullptr) {
      VX_LOG_ERROR << "Data file " << name << " is missing or cannot be read";
      ok = false;
      break;
    }
    // The host logs a chunk that does not compile, with its name and line.
    const std::string chunkName = "=" + name;
    // A false result ends the loop through its condition, so later entries do not run, yet the
    // buffer is still freed and the file id still reset.
    ok = scripts.RunChunk(static_cast<const char*>(bytes), static_cast<size_t>(size), chunkName.c_str());
    std::free(bytes);
  }
  fileId.reset();
  return ok;
}

StartupScriptScope::StartupScriptScope(ScriptManager& scripts) : scripts_(scripts) {
  coroutine_ = scripts.CreateCoroutine();
  // Without 64 free stack slots thread_ stays null, which makes publish() fail and holdCollector()
  // do nothing, while coroutine_ is kept for the destructor.
  if (coroutine_ != nullptr && lua_checkstack(coroutine_->thread, 64)) thread_ = coroutine_->thread;
}

StartupScriptScope::~StartupScriptScope() {
  if (held_ && scripts_.GetState() != nullptr) lua_gc(scripts_.GetState(), LUA_GCRESTART, 0);
  scripts_.DestroyCoroutine(coroutine_);
}

namespace {

struct PublishCall {
  void (*publish)(lua_State* L);
};

int runPublish(lua_State* L) {
  const auto* call = static_cast<const PublishCall*>(lua_touserdata(L, 1));
  // Drops the call's own argument so that publish starts on an empty stack.
  lua_settop(L, 0);
  call->publish(L);
  return 0;
}

}  // namespace

bool StartupScriptScope::publish(void (*publish)(lua_State* L), const char* what) {
  if (thread_ == nullptr) return false;
  PublishCall call{publish};
  const int top = lua_gettop(thread_);
  if (lua_cpcall(thread_, runPublish, &call) != 0) {
    LuaLogError(thread_, -1, what);
    lua_settop(thread_, top);
    return false;
  }
  lua_settop(thread_, top);
  return true;
}

void StartupScriptScope::holdCollector() {
  if (thread_ == nullptr || held_) return;
  lua_gc(thread_, LUA_GCSTOP, 0);
  held_ = true;
}
