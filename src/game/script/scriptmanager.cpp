/*
 * Builds a restricted Lua state, publishes native modules into it, and runs script text and
 * coroutines there. Opening libraries, making the anchor table, and adding or removing coroutines
 * are plain C functions run under lua_cpcall, which turns a raised Lua error into a status the
 * manager can log. Script text passes through LuaLoadText and then LuaProtectedCall, while
 * coroutines continue through Resume. Modules are added before Initialize, libraries and chunks
 * come after it, and Shutdown ends the state and its modules together.
 */
#include "game/script/scriptmanager.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/script/luacommand.h"
#include "vx/system/logging.h"

namespace {

// The registry key of the table that anchors every coroutine; the same table
// is Lua.CoroutineData, where scripts can see (and take) ids.
const char kAnchorKey[] = "orrin.CoroutineData";

// Text-only replacements of the base library's loaders.
int loadStringText(lua_State* L) {
  size_t len = 0;
  const char* s = luaL_checklstring(L, 1, &len);
  const char* name = luaL_optstring(L, 2, s);
  if (LuaLoadText(L, s, len, name) == 0) return 1;
  // A failed load returns two values, nil and then the message, so nil is moved below the message
  // already on the stack.
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

// Collects all the pieces the reader function returns, joins them and compiles the result once. A
// nil or an empty string ends the input.
int loadText(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const char* name = luaL_optstring(L, 2, "=(load)");
  // Fixes the stack at two slots, so the table lands at index 3 and a name given by the script
  // stays referenced at index 2.
  lua_settop(L, 2);
  lua_newtable(L);  // 3: the pieces
  int pieces = 0;
  for (;;) {
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1) || (lua_type(L, -1) == LUA_TSTRING && lua_objlen(L, -1) == 0)) {
      lua_pop(L, 1);
      break;
    }
    if (lua_type(L, -1) != LUA_TSTRING) return luaL_error(L, "reader function must return a string");
    lua_rawseti(L, 3, ++pieces);
  }
  // The buffer keeps partial strings on the stack while it is in use, so it is started only after
  // the last reader call; the loop then pushes one piece at a time, as luaL_addvalue expects.
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 1; i <= pieces; ++i) {
    lua_rawgeti(L, 3, i);
    luaL_addvalue(&b);
  }
  luaL_pushresult(&b);
  size_t len = 0;
  const char* text = lua_tolstring(L, -1, &len);
  if (LuaLoadText(L, text, len, name) == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

// Run under lua_cpcall: the base library, the text-only loaders.
int openBase(lua_State* L) {
  lua_pushcfunction(L, luaopen_base);
  lua_pushstring(L, "");
  lua_call(L, 1, 0);
  // These globals are set after luaopen_base, which would otherwise put its own loaders back over
  // them.
  lua_pushcfunction(L, loadStringText);
  lua_setfield(L, LUA_GLOBALSINDEX, "loadstring");
  lua_pushcfunction(L, loadText);
  lua_setfield(L, LUA_GLOBALSINDEX, "load");
  // A proxy's __gc would run a script finaliser with the hooks off, past
  // every budget; no script of the game makes one.
  lua_pushnil(L);
  lua_setfield(L, LUA_GLOBALSINDEX, "newproxy");
  return 0;
}

int openTable(lua_State* L) {
  lua_pushcfunction(L, luaopen_table);
  lua_pushstring(L, LUA_TABLIBNAME);
  lua_call(L, 1, 0);
  return 0;
}

// The anchor table, also stored as Lua.CoroutineData when `Lua` is a table.
int makeAnchor(lua_State* L) {
  lua_newtable(L);
  // The copy goes to the registry and the original stays for Lua.CoroutineData. The registry
  // reference keeps the threads anchored even if a script replaces that field.
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kAnchorKey);
  lua_getfield(L, LUA_GLOBALSINDEX, "Lua");
  if (lua_istable(L, -1)) {
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "CoroutineData");
  }
  return 0;
}

// Carries the first id to try into createThread, and the id taken and the new thread back out.
struct NewCoroutine {
  int32_t id;
  lua_State* thread;
};

int createThread(lua_State* L) {
  auto* job = static_cast<NewCoroutine*>(lua_touserdata(L, 1));
  lua_getfield(L, LUA_REGISTRYINDEX, kAnchorKey);
  const int anchor = lua_gettop(L);
  for (;;) {
    lua_rawgeti(L, anchor, job->id);
    const bool taken = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!taken) break;
    // Ids already present in the table are skipped: starting at 5 with 5 and 6 taken, the
    // coroutine gets 7. The unsigned addition wraps after the largest id instead of overflowing a
    // signed integer.
    job->id = static_cast<int32_t>(static_cast<uint32_t>(job->id) + 1u);
  }
  job->thread = lua_newthread(L);
  // Storing the thread pops it from the stack; from here the anchor table is what keeps the
  // collector from freeing it.
  lua_rawseti(L, anchor, job->id);
  return 0;
}

struct OldCoroutine {
  int32_t id;
};

// Removes the anchor and collects, protected: a collection may run __gc.
int destroyThread(lua_State* L) {
  const auto* job = static_cast<OldCoroutine*>(lua_touserdata(L, 1));
  lua_getfield(L, LUA_REGISTRYINDEX, kAnchorKey);
  lua_pushnil(L);
  lua_rawseti(L, -2, job->id);
  lua_settop(L, 0);
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}

// Drops the call's status: a chunk that loaded counts as success even if it fails while running,
// so RunArchiveScripts goes on to its next file.
bool runLoaded(lua_State* L, int top, const char* chunkName) {
  LuaProtectedCall(L, 0, LUA_MULTRET, chunkName ? chunkName : "chunk");
  lua_settop(L, top);  // results and messages are not read by anyone
  return true;
}

bool loadAndRun(lua_State* L, const char* buffer, size_t size, const char* chunkName) {
  const int top = lua_gettop(L);
  if (LuaLoadText(L, buffer, size, chunkName) != 0) {
    LuaLogError(L, -1, "chunk load");
    lua_settop(L, top);
    return false;
  }
  return runLoaded(L, top, chunkName);
}

}  // namespace

bool ScriptCoroutine::RunChunk(const char* buffer, size_t size, const char* chunkName) {
  // A nonzero status means the thread has yielded or died with an error; a new call on it would
  // disturb what it holds.
  if (!thread || lua_status(thread) != 0) {
    VX_LOG_ERROR << "Lua chunk not run: coroutine " << id << " is suspended or dead";
    return false;
  }
  return loadAndRun(thread, buffer, size, chunkName);
}

int ScriptCoroutine::CallGlobal(const char* name) {
  if (!thread || lua_status(thread) != 0) {
    VX_LOG_ERROR << "Lua global " << name << " not called: coroutine " << id << " is suspended or dead";
    return LUA_ERRRUN;
  }
  const int top = lua_gettop(thread);
  lua_getfield(thread, LUA_GLOBALSINDEX, name);
  if (!lua_isfunction(thread, -1)) {
    // A missing global gives LUA_TNIL, which is 0 like a successful call, so an absent optional
    // function reads as success.
    const int type = lua_type(thread, -1);
    lua_settop(thread, top);
    return type;
  }
  const int status = LuaProtectedCall(thread, 0, 0, name);
  lua_settop(thread, top);
  return status;
}

// The function must already be on the thread, below these values; the count returned is what
// Resume takes.
int ScriptCoroutine::PushArgs(const std::vector<ScriptValue>& values) {
  LuaPushValues(thread, values);
  return static_cast<int>(values.size());
}

bool ScriptCoroutine::Resume(int nargs) {
  if (!thread) return false;
  const int status = lua_status(thread);
  // A fresh thread needs its function below the arguments; a finished or
  // failed one has nothing left to run.
  if (status != LUA_YIELD && (status != 0 || lua_gettop(thread) < nargs + 1 || nargs < 0)) return false;
  int result = 0;
  {
    const ScriptCall call(thread);
    result = lua_resume(thread, nargs);
  }
  if (result == LUA_YIELD) return true;
  if (result != 0) LuaLogError(thread, -1, "coroutine");
  return false;
}

// Hands the top stack value to the resumer. Lua 5.1 requires the native function to return this
// result directly.
int ScriptCoroutine::Yield() { return lua_yield(thread, 1); }

// LuaCommand takes the first slot, so it is published before any module added later.
ScriptManager::ScriptManager() { AddCommand(new LuaCommand()); }

ScriptManager::~ScriptManager() {
  Shutdown();
  // A manager never initialised still owns the modules it took.
  for (int i = 0; i < commandCount_; ++i) delete commands_[i];
}

bool ScriptManager::AddCommand(IScriptCommand* command) {
  if (!command) return false;
  if (commandCount_ >= kMaxCommands) {
    VX_LOG_ERROR << "The script manager holds " << kMaxCommands << " script libraries already; one more is refused.";
    return false;
  }
  commands_[commandCount_++] = command;
  return true;
}

void* ScriptManager::LuaAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
  return static_cast<ScriptManager*>(ud)->limits_.Allocate(ptr, osize, nsize);
}

ScriptLimits* ScriptManager::LimitsOf(lua_State* L) {
  void* ud = nullptr;
  // The allocator's address identifies a manager's state; only then is the user pointer known to
  // be a ScriptManager. Threads share their state's allocator, so any of them works here.
  if (!L || lua_getallocf(L, &ud) != &ScriptManager::LuaAlloc || !ud) return nullptr;
  return &static_cast<ScriptManager*>(ud)->limits_;
}

int ScriptManager::LuaPanic(lua_State* L) {
  VX_LOG_FATAL << "Lua error outside a protected call: " << LuaErrorText(L, -1);
  return 0;
}

bool ScriptManager::Initialize() {
  if (state_) {
    VX_LOG_ERROR << "The script manager is initialized already; its Lua state stays as it is.";
    return false;
  }
  lua_State* L = lua_newstate(&ScriptManager::LuaAlloc, this);
  if (!L) {
    VX_LOG_ERROR << "Lua state could not be created (out of memory)";
    return false;
  }
  lua_atpanic(L, &ScriptManager::LuaPanic);
  limits_.Install(L);
  // Set before the steps that can fail, because Shutdown does nothing while state_ is null.
  state_ = L;
  if (lua_cpcall(L, openBase, nullptr) != 0) {
    VX_LOG_ERROR << "Lua base library could not be opened: " << LuaErrorText(L, -1);
    Shutdown();
    return false;
  }
  lua_settop(L, 0);
  for (int i = 0; i < commandCount_; ++i) {
    if (!commands_[i]->Register(L) || !commands_[i]->RegisterFunctions(L)) {
      VX_LOG_ERROR << "Script module " << i << " could not be published";
      Shutdown();
      return false;
    }
  }
  // Runs after the modules, since the global Lua table must exist for CoroutineData to be stored
  // in it.
  if (lua_cpcall(L, makeAnchor, nullptr) != 0) {
    VX_LOG_ERROR << "Lua coroutine table could not be made: " << LuaErrorText(L, -1);
    Shutdown();
    return false;
  }
  lua_settop(L, 0);
  return true;
}

void ScriptManager::OpenLibraries(int bits) {
  if (!state_) return;
  // With LibTable and LibMath, bits is 12: the table library opens and the remaining 8 is logged
  // as refused.
  if ((bits & LibTable) && lua_cpcall(state_, openTable, nullptr) != 0) {
    VX_LOG_ERROR << "Lua table library could not be opened: " << LuaErrorText(state_, -1);
    lua_pop(state_, 1);
  }
  if (bits & ~LibTable) VX_LOG_WARNING << "Lua libraries refused (scripts are sandboxed): bits " << (bits & ~LibTable);
}

bool ScriptManager::RunChunk(const char* buffer, size_t size, const char* chunkName) {
  if (!state_) return false;
  return loadAndRun(state_, buffer, size, chunkName);
}

// An empty list returns true, since nothing failed.
bool ScriptManager::RunArchiveScripts(int group, int subList) {
  if (!state_ || group < 0) return false;
  FileSystem& files = FileSystem::Instance();
  const auto g = static_cast<uint32_t>(group);
  const uint32_t count = subList < 0 ? files.getFileCount(g) : files.getSubgroupFileCount(g, static_cast<uint32_t>(subList));
  for (uint32_t i = 0; i < count; ++i) {
    const std::string name = "=" + gameFileName(g, subList, static_cast<int32_t>(i));
    FileReader reader;
    const bool opened = subList < 0 ? reader.open(g, i) : reader.openSubgroup(g, static_cast<uint32_t>(subList), i);
    if (!opened) {
      VX_LOG_ERROR << "Script file " << name.substr(1) << " could not be opened";
      return false;
    }
    std::vector<char> bytes(reader.getSize());
    if (reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) {
      VX_LOG_ERROR << "Script file " << name.substr(1) << " could not be read";
      return false;
    }
    // The file is closed before its script runs.
    reader.close();
    if (!RunChunk(bytes.data(), bytes.size(), name.c_str())) return false;
  }
  return true;
}

// Reads the whole file from disk and runs it. Unlike RunChunk, it returns true only if the script
// also finishes without an error.
bool ScriptManager::RunFile(const char* path) {
  if (!state_ || !path) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    VX_LOG_ERROR << "Script file " << path << " could not be opened";
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The "@" prefix tells Lua that the name is a file name, for its messages.
  const std::string name = std::string("@") + path;
  const int top = lua_gettop(state_);
  if (LuaLoadText(state_, bytes.data(), bytes.size(), name.c_str()) != 0) {
    LuaLogError(state_, -1, "chunk load");
    lua_settop(state_, top);
    return false;
  }
  const int status = LuaProtectedCall(state_, 0, LUA_MULTRET, path);
  lua_settop(state_, top);
  return status == 0;
}

ScriptCoroutine* ScriptManager::CreateCoroutine() {
  if (!state_) return nullptr;
  NewCoroutine job{nextId_, nullptr};
  if (lua_cpcall(state_, createThread, &job) != 0) {
    VX_LOG_ERROR << "Lua coroutine could not be made: " << LuaErrorText(state_, -1);
    lua_pop(state_, 1);
    return nullptr;
  }
  auto* coroutine = new ScriptCoroutine();
  coroutine->Init(job.thread, job.id);
  // Continues after the id actually taken, which may be higher than the one first tried.
  nextId_ = static_cast<int32_t>(static_cast<uint32_t>(job.id) + 1u);
  return coroutine;
}

void ScriptManager::DestroyCoroutine(ScriptCoroutine* coroutine) {
  if (!coroutine) return;
  // Without a state the thread has already been freed by lua_close, so only the object is deleted.
  if (state_) {
    lua_settop(coroutine->thread, 0);
    // Empties the current main stack frame, so a caller must not keep values there across this
    // call.
    lua_settop(state_, 0);
    OldCoroutine job{coroutine->id};
    if (lua_cpcall(state_, destroyThread, &job) != 0) {
      LuaLogError(state_, -1, "coroutine clean-up");
    }
    lua_settop(state_, 0);
  }
  delete coroutine;
}

// Publishes every held module again, including any added after Initialize.
bool ScriptManager::RegisterCommands() {
  if (!state_) return false;
  for (int i = 0; i < commandCount_; ++i) {
    if (!commands_[i]->Register(state_) || !commands_[i]->RegisterFunctions(state_)) return false;
  }
  return true;
}

void ScriptManager::Shutdown() {
  if (!state_) return;
  // The state closes first because its globals point to the module objects, which must outlive
  // anything that runs during the close.
  lua_close(state_);
  state_ = nullptr;
  nextId_ = 0;
  for (int i = 0; i < commandCount_; ++i) {
    delete commands_[i];
    commands_[i] = nullptr;
  }
  // Initialize after this publishes only modules added since; the zero count also keeps the
  // destructor from deleting them twice.
  commandCount_ = 0;
}
