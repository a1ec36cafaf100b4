#pragma once
// ScriptManager: one sandboxed Lua 5.1 state with its binding modules, its
// script loading and its coroutines. Each user (the dungeon visit, the
// animation sets, the start-up data loading, the crafting tables, the route
// reload, the puzzle menu) makes its own; none is shared between threads and
// none runs per frame: coroutines run only when their owners resume them.
//
//   ScriptManager manager;                      // publishes `Lua` (LuaCommand)
//   manager.AddCommand(new DungeonCommand(...));
//   if (!manager.Initialize()) ...;
//   manager.OpenLibraries(ScriptManager::LibTable);
//   LuaExportEnum(manager.GetState(), ...);
//   manager.RunArchiveScripts(FileGroup::Dungeon, 0);
//   ScriptCoroutine* co = manager.CreateCoroutine();
//   lua_getfield(co->thread, LUA_GLOBALSINDEX, "prologue");
//   bool running = co->Resume(co->PushArgs(args));   // then Resume(0) until false
//   manager.DestroyCoroutine(co);
//
// Sandbox: the base library (with coroutines) and, when asked, the table
// library; nothing else. print prints nothing, loadfile, dofile and newproxy
// are nil, and every loader takes text chunks only (Lua 5.1 does not verify
// bytecode). Every call into the state runs under its limits (an instruction
// budget, a memory cap: scriptlimits.h).
//
// Errors keep their control flow (a chunk that does not compile fails its
// loader; a run-time error keeps what ran before it; a failed coroutine makes
// Resume false) and each is logged once with its script file and line.
// Every call into Lua is protected; an error outside one reaches the panic
// function, which writes a FATAL line before Lua ends the process.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <lua.hpp>

#include "game/script/luahelpers.h"
#include "game/script/scriptcommand.h"
#include "game/script/scriptlimits.h"

// A Lua thread of a manager's state, anchored in Lua.CoroutineData[id].
class ScriptCoroutine {
 public:
  lua_State* thread = nullptr;
  int32_t id = 0;

  bool Init(lua_State* t, int32_t i) {
    thread = t;
    id = i;
    return true;
  }
  // Loads the text chunk on the thread and runs it; false only when it does
  // not load.
  bool RunChunk(const char* buffer, size_t size, const char* chunkName);
  // Calls the global when it is a function: the call's status; else the Lua
  // type of the global (0 for nil).
  int CallGlobal(const char* name);
  // Pushes the values on the thread; how many.
  int PushArgs(const std::vector<ScriptValue>& values);
  // Resumes the thread: true while it has yielded and can go on; false when
  // it finished, failed (logged) or had nothing to run.
  bool Resume(int nargs);
  // For a native function called from the coroutine: `return co->Yield();`.
  int Yield();
};

class ScriptManager {
 public:
  static constexpr int kMaxCommands = 16;
  // OpenLibraries bits; only the table library is opened here (sandbox).
  enum Library : int { LibPackage = 1, LibString = 2, LibTable = 4, LibMath = 8, LibIo = 16, LibDebug = 32 };

  ScriptManager();
  virtual ~ScriptManager();
  ScriptManager(const ScriptManager&) = delete;
  ScriptManager& operator=(const ScriptManager&) = delete;

  // Takes the module when fewer than 16 are held; false (the caller keeps
  // it), with an ERROR line, otherwise.
  bool AddCommand(IScriptCommand* command);
  // Builds the state and publishes every module; false when a state exists
  // (an ERROR line; the state stays) or the state or a module fails (then
  // everything is shut down).
  bool Initialize();
  // Opens the table library for LibTable; any other bit is refused and
  // logged, as the states are sandboxed.
  void OpenLibraries(int bits);
  // Loads and runs one text chunk; false only when it does not load.
  bool RunChunk(const char* buffer, size_t size, const char* chunkName);
  // Runs every file of a file group (negative subList: the top-level list),
  // in order; false at the first that cannot be read or does not load (later
  // files do not run). Chunks are named "<archive>[<sub>/<n>]".
  bool RunArchiveScripts(int group, int subList);
  // Scripts come from the archives only: disk files are not run.
  bool RunFile(const char* path);
  ScriptCoroutine* CreateCoroutine();
  void DestroyCoroutine(ScriptCoroutine* coroutine);
  bool RegisterCommands();
  void Shutdown();

  lua_State* GetState() const { return state_; }
  ScriptLimits& Limits() { return limits_; }
  // The limits of the manager whose state L is (or is a thread of); null
  // for a state no manager made.
  static ScriptLimits* LimitsOf(lua_State* L);
  int32_t GetNextCoroutineId() const { return nextId_; }
  int GetCommandCount() const { return commandCount_; }

 private:
  // The state's allocator (the manager is its user pointer): counted and
  // capped by the limits.
  static void* LuaAlloc(void* ud, void* ptr, size_t osize, size_t nsize);
  static int LuaPanic(lua_State* L);

  ScriptLimits limits_;
  lua_State* state_ = nullptr;
  int32_t nextId_ = 0;
  int commandCount_ = 0;
  IScriptCommand* commands_[kMaxCommands] = {};
};
