// libFuzzer target over the next floor's read ahead
// (DungeonDescSet::ReadFloorActorsAheadChunk): floor-file bytes run on a
// thread of the shared state with globals of their own that read through a
// read-only view of the shared ones, then their actors read. The shared
// state is one for the whole run and holds what a dungeon's state holds:
// tables the floor files name, script functions that set globals and fields,
// and a function of the game. After every input it must be as it was: the
// same globals with the same values (tables and their fields compared four
// levels down, each function's environment too), its stack as it was, and
// the game's function never called; anything else stops the run.
// Most inputs become a chunk of statements that reach the view in the ways
// a floor file can (writes into shared tables, calls, rawset, metatables,
// coroutines, pcall, the refused functions, loops) followed by FloorDesc
// assignments written from the bytes; the rest is taken as raw chunk text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <lua.hpp>

#include "game/dictionaries/dungeondescset.h"
#include "game/script/scriptbudget.h"
#include "game/script/scriptmanager.h"
#include "lua_chunk_writer.h"
#include "vx/system/logging.h"

namespace {

constexpr int64_t kInstructionBudget = 100000;

const char kShared[] = R"(
Kinds = {Crawler = 12, Wisp = 30, Deep = {Ghost = 7, List = {1, 2, 3}}}
Counter = {n = 0}
Chained = setmetatable({}, {__index = Kinds})
function count_floor() Counter.n = Counter.n + 1; enter_floor = function() Counter.n = -1 end; return Counter.n end
function make_list(n) local t = {} for i = 1, n do t[i] = {Kinds.Crawler, 0, i} end return t end
function call_back(f, ...) return f(...) end
)";

const char* const kReaches[] = {
    "Kinds.Crawler = 99",
    "Kinds.Deep.List[1] = 'x'",
    "Kinds.Added = {}",
    "Counter.n = Counter.n + 1",
    "count_floor()",
    "local n = count_floor() + count_floor()",
    "enter_floor = nil",
    "rawset(_G, 'Kinds', nil)",
    "rawset(Kinds, 'Crawler', 0)",
    "_G.Counter = 5",
    "_G._G._G.Kinds.Wisp = 0",
    "table.insert(Kinds.Deep.List, 4)",
    "table.remove(Kinds.Deep.List)",
    "table.sort(Kinds.Deep.List, function(a, b) return a > b end)",
    "setmetatable(Kinds, {})",
    "getmetatable(Kinds).__index = nil",
    "getmetatable(Chained)",
    "Chained.Crawler = 1",
    "for k, v in pairs(Kinds) do Kinds[k] = nil end",
    "for i, v in ipairs(Kinds.Deep.List) do v = v end",
    "local t = {} for i = 1, #Kinds.Deep.List do t[i] = Kinds.Deep.List[i] end",
    "Game.touch()",
    "pcall(Game.touch)",
    "pcall(collectgarbage, 'stop')",
    "collectgarbage('stop')",
    "print('ahead')",
    "setfenv(count_floor, _G)",
    "getfenv(count_floor)",
    "call_back(count_floor)",
    "call_back(function() Kinds.Wisp = 1 end)",
    "call_back(Game.touch)",
    "local co = coroutine.create(count_floor) coroutine.resume(co)",
    "coroutine.wrap(function() Counter.n = 7 coroutine.yield() end)()",
    "loadstring('Kinds.Crawler = 5 Counter.n = 2')()",
    "error(Kinds)",
    "error(setmetatable({}, {__tostring = count_floor}))",
    "while true do Counter.n = Counter.n + 1 end",
    "local function deep(n) return deep(n + 1) end deep(1)",
    "local s = 'x' for i = 1, 20 do s = s .. s end",
    "FloorDesc = Kinds",
    "FloorDesc = {enemies = make_list(3), npcs = Kinds.Deep.List}",
    "FloorDesc = {enemies = {{Kinds.Crawler, 0, 1}, {Chained.Wisp, 1, 2}}}",
};

const char* const kGlobals[] = {"FloorDesc", "Kinds", "Counter", "Chained", "enter_floor", "_G"};
const char* const kKeys[] = {"npcs", "enemies", "map_type", "mapchip_id", "Crawler", "Deep", "n", "__index"};

int touchTheGame(lua_State*) {
  std::fprintf(stderr, "the game's function ran in a read ahead\n");
  std::abort();
}

// The shared globals as text: every key and value, tables' fields four levels
// down, functions by identity and environment. Raw reads only.
void describe(lua_State* L, int index, int depth, std::string& out) {
  const int type = lua_type(L, index);
  char buffer[64];
  switch (type) {
    case LUA_TNUMBER:
      std::snprintf(buffer, sizeof buffer, "%.17g", lua_tonumber(L, index));
      out += buffer;
      return;
    case LUA_TSTRING:
      out += '"';
      out += lua_tostring(L, index);
      out += '"';
      return;
    case LUA_TBOOLEAN:
      out += lua_toboolean(L, index) ? "true" : "false";
      return;
    case LUA_TNIL:
      out += "nil";
      return;
    default:
      break;
  }
  std::snprintf(buffer, sizeof buffer, "%s@%p", lua_typename(L, type), lua_topointer(L, index));
  out += buffer;
  if (type == LUA_TFUNCTION) {
    lua_getfenv(L, index);
    std::snprintf(buffer, sizeof buffer, "[env %p]", lua_topointer(L, -1));
    out += buffer;
    lua_pop(L, 1);
  }
  if (type != LUA_TTABLE || depth == 0) return;
  if (lua_getmetatable(L, index)) {
    out += "<mt ";
    describe(L, lua_gettop(L), depth - 1, out);
    out += ">";
    lua_pop(L, 1);
  }
  out += "{";
  const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
  for (lua_pushnil(L); lua_next(L, table) != 0; lua_pop(L, 1)) {
    describe(L, lua_gettop(L) - 1, 0, out);
    out += "=";
    describe(L, lua_gettop(L), depth - 1, out);
    out += ",";
  }
  out += "}";
}

std::string describeGlobals(lua_State* L) {
  std::string out;
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  describe(L, lua_gettop(L), 4, out);
  lua_pop(L, 1);
  return out;
}

struct Shared {
  ScriptManager manager;
  DungeonDescSet desc;
  std::string before;
  int gcBefore = 0;
};

Shared& shared() {
  static Shared* s = [] {
    auto* made = new Shared();
    if (!made->manager.Initialize()) std::abort();
    made->manager.OpenLibraries(ScriptManager::LibTable);
    made->manager.Limits().SetInstructionBudget(kInstructionBudget);
    lua_State* L = made->manager.GetState();
    if (luaL_dostring(L, kShared) != 0) std::abort();
    lua_newtable(L);
    lua_pushcfunction(L, touchTheGame);
    lua_setfield(L, -2, "touch");
    lua_setglobal(L, "Game");
    lua_settop(L, 0);
    if (!made->desc.Init(28, 3, &made->manager)) std::abort();
    made->before = describeGlobals(L);
    return made;
  }();
  return *s;
}

std::string writeChunk(FuzzedDataProvider& in) {
  std::string out;
  const int reaches = in.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < reaches; ++i) {
    out += kReaches[in.ConsumeIntegralInRange<size_t>(0, sizeof kReaches / sizeof kReaches[0] - 1)];
    out += "\n";
  }
  orrin::fuzz::LuaChunkWriter(in, kGlobals, kKeys).WriteStatements(out, 8);
  if (in.ConsumeBool()) out += kReaches[in.ConsumeIntegralInRange<size_t>(0, sizeof kReaches / sizeof kReaches[0] - 1)];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // the read ahead says every failure; keep the run quiet
  shared();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Shared& s = shared();
  FuzzedDataProvider in(data, size);
  std::string chunk;
  if (size > 0 && data[0] < 32) {
    chunk.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  } else {
    chunk = writeChunk(in);
  }
  DungeonDescSet::FloorActors actors;
  s.desc.ReadFloorActorsAheadChunk(chunk.data(), chunk.size(), "fuzz", actors);
  lua_State* L = s.manager.GetState();
  if (lua_gettop(L) != 0) {
    std::fprintf(stderr, "the read ahead left %d values on the shared stack\n", lua_gettop(L));
    std::abort();
  }
  const std::string after = describeGlobals(L);
  if (after != s.before) {
    std::fprintf(stderr, "the read ahead changed the shared state:\nbefore %s\nafter  %s\n", s.before.c_str(),
                 after.c_str());
    std::abort();
  }
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}
