/*
 * Fills the process-wide table of ability texts by running a Lua chunk and reading back the global
 * list it leaves. Both loaders end in one helper, which empties the table, publishes the
 * enumerations and only then runs the chunk, passing Read as the callback.
 */
#include "game/actor/libraryability.h"

#include <vector>

#include "game/actor/actordatachunk.h"
#include "game/actor/actorenums.h"
#include "game/dictionaries/luadatareader.h"
#include "game/files/filesystem.h"
#include "game/script/gameenums.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"

LibraryAbilityTable& LibraryAbilityTable::getInstance() {
  static LibraryAbilityTable table;
  return table;
}

void LibraryAbilityTable::Read(LuaDataReader& r) {
  const int n = r.OpenGlobalList("LibraryAbility");
  r.Enter("LibraryAbility");
  r.ForEachRecord(n, [&](int) {
    // A record with no actor_type is filed under -1, so several of them share one entry.
    const int type = r.Integer<int32_t>("actor_type", -1);
    std::string text;
    r.Text("ability", text);
    abilities_[type] = std::move(text);
  });
  r.Leave();
  r.Pop();
}

// The pointer aims into the map: later inserts leave it valid, Clear does not.
const std::string* LibraryAbilityTable::Find(int actorType) const {
  const auto it = abilities_.find(actorType);
  return it == abilities_.end() ? nullptr : &it->second;
}

namespace {

// The chunks run before may have given the globals a metatable that raises.
int PublishEnums(lua_State* L) {
  LuaExportGameEnums(L);
  LuaExportActorEnums(L);
  return 0;
}

bool RunLibraryChunk(ScriptManager& scripts, const char* bytes, size_t size, const std::string& name) {
  // Emptied before anything can fail, so a failed publication leaves no texts from an earlier
  // load.
  LibraryAbilityTable::getInstance().Clear();
  // The protected call turns a raised Lua error into a status and a message on the stack, which
  // has to be popped.
  if (lua_State* L = scripts.GetState(); L && lua_cpcall(L, &PublishEnums, nullptr) != 0) {
    VX_LOG_ERROR << name << ": the game enumerations could not be published: " << lua_tostring(L, -1);
    lua_pop(L, 1);
    return false;
  }
  return RunActorDataChunk(scripts, bytes, size, name, [](LuaDataReader& r) { LibraryAbilityTable::getInstance().Read(r); });
}

}  // namespace

bool LoadLibraryAbility(ScriptManager& scripts) {
  std::vector<char> bytes;
  std::string name;
  if (!LoadDataFile(static_cast<int32_t>(FileGroup::Library), -1, 0, bytes, name)) return false;
  return RunLibraryChunk(scripts, bytes.data(), bytes.size(), name);
}

bool LoadLibraryAbilityChunk(ScriptManager& scripts, const std::string& chunk) {
  return RunLibraryChunk(scripts, chunk.data(), chunk.size(), "Library.spk[0]");
}
