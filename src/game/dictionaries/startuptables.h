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
// kMaxListLength is read up to that length, and one load reads at most
// kMaxElements list elements and kMaxTextBytes of text (what is beyond reads
// as empty; each logged once). Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <lua.hpp>

class ScriptCoroutine;
class ScriptManager;
struct FileId;

// Runs entries 0..count-1 of the whole file group `group` in order as text
// chunks in the manager's state. The file id addresses the group while the
// files run and is reset afterwards.
bool RunStartupEntries(FileId& fileId, ScriptManager& scripts, uint32_t group, int32_t count);

// The name of an entry for messages: "<archive>[<entry>]", or
// "<archive>[<sub>/<entry>]" inside a sub-list.
std::string StartupFileName(uint32_t group, int32_t subList, int32_t entry);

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

// Lenient raw reads of the tables a data file left (see the rules above).
// Every read leaves the stack as it found it unless it says otherwise.
class LuaRecordReader {
 public:
  static constexpr int kMaxListLength = 65535;
  static constexpr int64_t kMaxElements = int64_t{1} << 20;
  static constexpr int64_t kMaxTextBytes = int64_t{32} << 20;

  LuaRecordReader(lua_State* L, std::string file) : L(L), file_(std::move(file)) {}

  lua_State* const L;

  // Pushes the global and returns the length of the list it holds: 0 for
  // anything but a table. Pop it when done.
  int OpenGlobalList(const char* name);
  // Pushes element i of the list at the top; true when it is a table. An
  // element that is not is logged once per list (named `list`) and should be
  // skipped. Pop it either way.
  bool PushElement(const char* list, int i);
  void Pop(int n = 1) { lua_pop(L, n); }

  // Fields of the table at the top. A number (or numeric text) is truncated
  // to 32 bits; anything else gives the fallback.
  int32_t Int(const char* key, int32_t fallback) const;
  int32_t IntAt(int i, int32_t fallback) const;
  // A text (a number reads as its text); anything else reads as empty.
  std::string Text(const char* key);
  // The numbers of the list held by field `key`, each plus `add` (elements
  // that are no numbers read as 0); empty when the field is no table.
  std::vector<int32_t> IntList(const char* key, int32_t add);
  // True when field `key` is present and not nil.
  bool Has(const char* key) const;

 private:
  int lengthOfTop(const char* name);

  std::string file_;
  const char* warnedList_ = nullptr;  // the list whose bad element was logged
  int64_t elementsLeft_ = kMaxElements;
  int64_t textBytesLeft_ = kMaxTextBytes;
};
