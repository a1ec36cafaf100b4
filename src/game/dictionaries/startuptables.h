#pragma once
// What the data loaders of the start-up share (the encyclopedia, the extended
// font characters; the puzzle list reads its floor file the same way): they
// run numbered files of a file group as Lua chunks in one script state and
// then read the global tables those chunks left, through a coroutine of that
// state, with raw reads.
//
// Failures follow the start-up's rule: a file that is missing, cannot be read
// or does not compile fails the load, logged once with the file named
// ("Dictionary.spk[3]"); an error while a chunk runs is logged by the script
// host and the load goes on with what the chunk defined. The data itself never
// fails a load: a list element that is no table is skipped and logged, a value
// of the wrong type reads as the field's default, a list longer than
// LuaDataReader::kMaxListLength is read up to that length, and one load reads
// at most LuaDataReader::kMaxElements list elements and kStartupTextBytes of
// text (what is beyond reads as empty; each logged once). Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <lua.hpp>

#include "game/dictionaries/luadatareader.h"

class ScriptCoroutine;
class ScriptManager;
struct FileId;

// Runs entries 0..count-1 of the whole file group `group` in order as text
// chunks in the manager's state. The file id addresses the group while the
// files run and is reset afterwards.
bool RunStartupEntries(FileId& fileId, ScriptManager& scripts, uint32_t group, int32_t count);

// A coroutine of the manager's state for the duration of a load: the
// enumerations are published through it and the tables read on it. The
// collector stays stopped while it exists, so no finalizer a script set can
// run (and raise an error) between two reads.
class StartupScriptScope {
 public:
  explicit StartupScriptScope(ScriptManager& scripts);
  ~StartupScriptScope();
  StartupScriptScope(const StartupScriptScope&) = delete;
  StartupScriptScope& operator=(const StartupScriptScope&) = delete;

  // Null when the manager has no state or the coroutine could not be made.
  lua_State* thread() const { return thread_; }
  // Runs publish(thread) as a protected call (a global table with a
  // metatable from an earlier chunk cannot end the process); false, logged,
  // when it raised an error.
  bool publish(void (*publish)(lua_State* L), const char* what);
  // Stops the collector from here on (after the chunks have run).
  void holdCollector();

 private:
  ScriptManager& scripts_;
  ScriptCoroutine* coroutine_ = nullptr;
  lua_State* thread_ = nullptr;
  bool held_ = false;
};

// A reader of the tables a start-up file left, with the rules above: lists cut
// to the limits, and a text budget of kStartupTextBytes.
inline constexpr size_t kStartupTextBytes = size_t{32} << 20;
inline LuaDataReader StartupReader(lua_State* L, std::string file) {
  return LuaDataReader(L, std::move(file), LuaDataLimits::Cut, kStartupTextBytes);
}
