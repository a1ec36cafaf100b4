/*
 * Turns a puzzle dungeon's floor script into the list of puzzles the player may see.
 * LoadForDungeon finds and reads the file, LoadFromChunk runs its text in a Lua state, and Load
 * copies the records out before the player's progress is applied to them. Both outer functions
 * empty the list first, so a false return never leaves an earlier dungeon's puzzles in it.
 */
#include "game/dictionaries/pazzledesc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/dictionaries/startuptables.h"
#include "game/files/filesystem.h"
#include "game/resource/fileid.h"
#include "game/script/gamestateenums.h"
#include "game/script/scriptmanager.h"
#include "game/state/consttext.h"
#include "vx/system/logging.h"

namespace {

constexpr const char* kTableName = "PazzleDescTable";
constexpr int32_t kFirstFloorEntry = 1;
constexpr int32_t kFirstDungeonSubList = 2;  // sub-list d + 2 holds dungeon d

void publishMenuEnums(lua_State* L) {
  LuaExportGameVarEnums(L);
  LuaRegisterConstText(L);
}

}  // namespace

namespace PazzleDescTable {

int32_t SolvedCountVariable(int32_t dungeonId) { return dungeonId == kPuzzleDungeon119 ? 27 : 10; }

void Load(lua_State* L, std::vector<PazzleDesc>& out) {
  // No finalizer a script set may run (and raise an error) between two reads.
  lua_gc(L, LUA_GCSTOP, 0);
  LuaDataReader r = StartupReader(L, kTableName);
  const int n = r.OpenGlobalList(kTableName);
  out.assign(static_cast<size_t>(n), PazzleDesc{});
  // Numbered before any record is read, so the index does not depend on what the element holds.
  for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)].index = i;
  r.Enter(kTableName);
  r.ForEachRecord(n, [&](int i) {
    PazzleDesc& desc = out[static_cast<size_t>(i)];
    r.Text("name", desc.name);
    r.Text("description", desc.description);
  });
  r.Leave();
  r.Pop();
  lua_gc(L, LUA_GCRESTART, 0);
}

bool LoadFromChunk(ScriptManager& scripts, const std::string& chunk, const std::string& name, int32_t solvedCount,
                   std::vector<PazzleDesc>& out) {
  out.clear();
  StartupScriptScope scope(scripts);
  if (scope.thread() == nullptr) return false;
  // Comes before RunChunk so the script can use the names while it runs. The result is dropped: a
  // failed publish does not end the load here.
  static_cast<void>(scope.publish(&publishMenuEnums, "puzzle menu enumerations"));
  if (!scripts.RunChunk(chunk.data(), chunk.size(), ("=" + name).c_str())) return false;
  scope.holdCollector();
  Load(scope.thread(), out);
  // Widened: a count of INT32_MAX solved still shows them all.
  const int64_t shown = int64_t{std::max(solvedCount, 0)} + 1;
  // With 3 solved of 10 records, shown is 4: records 0 to 3 stay, 0 to 2 are marked cleared and 3
  // is the next puzzle. A negative count acts as 0 and leaves just record 0.
  if (static_cast<int64_t>(out.size()) > shown) out.resize(static_cast<size_t>(shown));
  for (PazzleDesc& desc : out) desc.cleared = desc.index < solvedCount ? 1 : 0;
  return true;
}

bool LoadForDungeon(int32_t dungeonId, int32_t solvedCount, std::vector<PazzleDesc>& out) {
  out.clear();
  FileId fileId;
  // Added in 64 bits, so an id near INT32_MAX is refused below instead of overflowing. Dungeon 119
  // gives sub-list 121.
  const int64_t subList = int64_t{dungeonId} + kFirstDungeonSubList;
  if (dungeonId < 0 || subList > INT32_MAX) {
    VX_LOG_ERROR << "No puzzle list for dungeon " << dungeonId;
    return false;
  }
  fileId.set(static_cast<int32_t>(FileGroup::Dungeon), static_cast<int32_t>(subList));
  const std::string name = gameFileName(FileGroup::Dungeon, fileId.subgroup, kFirstFloorEntry);
  int32_t size = 0;
  void* bytes = LoadFileToMemory(fileId, kFirstFloorEntry, &size);
  if (bytes == nullptr) {
    VX_LOG_ERROR << "Data file " << name << " is missing or cannot be read";
    return false;
  }
  const std::string chunk(static_cast<const char*>(bytes), static_cast<size_t>(size));
  // The buffer belongs to this function; freeing it right after the copy keeps the later returns
  // from leaking it.
  std::free(bytes);
  ScriptManager scripts;
  if (!scripts.Initialize()) return false;
  return LoadFromChunk(scripts, chunk, name, solvedCount, out);
}

}  // namespace PazzleDescTable
