#pragma once
// LuaDataReader: the reads every data loader (the dungeon's and the
// start-up's) makes from the tables a Lua data file left in its state, with
// the rules those files share:
//   - numbers: a missing or non-numeric value reads as 0; a number (or a
//     numeric string) is truncated to 32 bits (LuaTruncToInt32) and cut to the
//     field's width, so a rate of 200 in a signed 8-bit field is -56;
//   - truth fields: every value but nil and false is true;
//   - flag fields: the default unless the value is a boolean;
//   - integer fields: the default unless the value is a number;
//   - strings: nil reads as empty.
// Reads are raw (lua_rawget): no metamethod runs, so the data cannot call a
// script, raise an error or yield while it is read.
//
// Broken data (a required table missing or of another type, a list that is
// not a table, a list element that is not a table, a text too long, a list
// longer than kMaxListLength or more elements than kMaxElements in one load)
// marks the reader failed and logs one line naming the file, the table and the
// element ("dungeon.spk[3/0]: MonsterHouseTable[2].item_count: a table is
// required, got number"); only the first failure is logged. Reading goes on
// harmlessly after a failure; the loader reports it.
//
// A reader made with LuaDataLimits::Cut (the start-up's tables, whose data
// never fails a load) instead reads a list longer than kMaxListLength up to
// that length, charges a list's elements against kMaxElements when it opens
// it and cuts the list to what is left; each is logged as a warning.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <lua.hpp>

class ScriptManager;

// What a reader does with data past its list limits (see above).
enum class LuaDataLimits { Fail, Cut };

class LuaDataReader {
 public:
  static constexpr int kMaxListLength = 65535;
  static constexpr int64_t kMaxElements = 1 << 20;
  // The default budget of Text (below).
  static constexpr size_t kMaxTextBytes = size_t{8} << 20;

  // With `failure` set the reader logs nothing: the first failure's text
  // ("<path>: <what>") is kept there instead, and warnings are dropped (a
  // read ahead of the load that says them).
  LuaDataReader(lua_State* L, std::string file, LuaDataLimits limits = LuaDataLimits::Fail,
                size_t maxTextBytes = kMaxTextBytes, std::string* failure = nullptr)
      : L(L),
        file_(std::move(file)),
        cut_(limits == LuaDataLimits::Cut),
        maxTextBytes_(maxTextBytes),
        failure_(failure) {}

  lua_State* const L;
  bool ok() const { return ok_; }
  const std::string& file() const { return file_; }
  // Marks the reader failed; logs "<file>: <path>: <what>" for the first failure.
  void Fail(const std::string& what);

  // The path of the element being read, for messages.
  void Enter(const char* name);
  void EnterIndex(int i);  // "[i]" after the current name
  void Leave();

  // Pushes one value: a global, a field or an element of the table at the top
  // (nil when the top is no table).
  void PushGlobal(const char* name);
  void PushField(const char* key);
  void PushIndex(int i);
  void Pop(int n = 1) { lua_pop(L, n); }

  // Typed reads from the table at the top (see the rules above).
  template <class T>
  T Number(const char* key);
  template <class T>
  T NumberAt(int i);
  bool Truth(const char* key);
  bool Flag(const char* key, bool fallback);
  template <class T>
  T Integer(const char* key, T fallback);
  template <class T>
  T IntegerAt(int i, T fallback);
  float Float(const char* key, float fallback);
  // A string (or nil: empty). Another type, or more than maxBytes bytes, fails
  // the read; out is then left as it was.
  void String(const char* key, std::string& out, size_t maxBytes = 65535);
  void StringAt(int i, std::string& out, size_t maxBytes = 65535);
  // A lenient text: a string, or a number as its text; anything else reads
  // as empty. One reader takes at most its text budget (kMaxTextBytes unless
  // the constructor says otherwise) of such texts, so one long Lua string
  // named by many elements cannot grow into huge copies; beyond that texts
  // read as empty (logged once as a warning).
  void Text(const char* key, std::string& out);
  // The numbers of the list held by field `key`, each plus `add` (wrapping
  // like a 32-bit sum; elements that are no numbers read as 0); empty when the
  // field is no table.
  std::vector<int32_t> IntList(const char* key, int32_t add);

  // Pushes the value for a list and returns its length: 0 for nil, the Lua
  // length for a table. Any other type fails the read (-1); so does nil when
  // required. Always pushes exactly one value; Pop it when done.
  int OpenList(const char* key, bool required = false);
  // A global list: a global that is not a table is an empty list (0), unless
  // required.
  int OpenGlobalList(const char* name, bool required = false);
  // The same for element i of the table at the top; the element's path is
  // entered (Leave after Pop).
  int OpenElement(int i, bool required);

  // Runs read(index) for elements 1..n of the list at the top, each pushed
  // and checked to be a table, with its path entered; stops at the first
  // failure. Counts every element against kMaxElements.
  template <class F>
  void ForEachTable(int n, F&& read) {
    for (int i = 1; i <= n && ok_; ++i) {
      if (!CountElement()) return;
      EnterIndex(i);
      PushIndex(i);
      if (lua_istable(L, -1)) {
        read(i - 1);
      } else {
        Fail(std::string("each element must be a table, got ") + lua_typename(L, lua_type(L, -1)));
      }
      Pop();
      Leave();
    }
  }
  // As ForEachTable, but read runs only for elements that are tables: another
  // element leaves its record at its defaults (or makes none) and the read
  // goes on; the first such element of the list is logged as a warning.
  template <class F>
  void ForEachRecord(int n, F&& read) {
    bool warned = false;
    for (int i = 1; i <= n && ok_; ++i) {
      if (!CountElement()) return;
      EnterIndex(i);
      PushIndex(i);
      if (lua_istable(L, -1)) {
        read(i - 1);
      } else if (!warned) {
        warned = true;
        Warn(std::string("not a table but ") + lua_typename(L, lua_type(L, -1)) + ": none of its fields is read");
      }
      Pop();
      Leave();
    }
  }
  // Logs "<file>: <path>: <what>" as a warning; the read goes on.
  void Warn(const std::string& what);
  // The Lua length of the table at the top; -1 (failed) past kMaxListLength
  // (cut to the limits with LuaDataLimits::Cut).
  int LengthOfTop();
  // Counts one element; false (failed) past kMaxElements. Always true with
  // LuaDataLimits::Cut, where LengthOfTop has charged the elements.
  bool CountElement();

 private:
  int checkList(bool required, bool otherTypesAreEmpty = false);
  std::string path() const;

  std::string file_;
  std::vector<std::string> path_;
  bool ok_ = true;
  const bool cut_;
  const size_t maxTextBytes_;
  int64_t elements_ = 0;
  bool elementsWarned_ = false;
  size_t textBytes_ = 0;
  bool textWarned_ = false;
  std::string* const failure_;
};

// Recipe modes: a table of n numbers gives max(n, 5) bytes, the first n from
// the table as unsigned 8-bit values, the rest 0; any other value gives
// `otherwise` zero bytes.
void ReadRecipeModes(LuaDataReader& r, const char* key, std::vector<uint8_t>& modes, size_t otherwise);

// Reads entry `entry` of sub-list `subList` of a file group whole into bytes
// (a negative subList: of the group's top-level list); name becomes
// "<archive>[<sub>/<entry>]" ("<archive>[<entry>]") for messages. False when
// the file cannot be opened or read: logged, or with `failure` set, its
// text kept there for the caller's line.
bool LoadDataFile(int32_t group, int32_t subList, int32_t entry, std::vector<char>& bytes, std::string& name,
                  std::string* failure = nullptr);

// How RunDataChunk runs a chunk.
struct DataChunkRun {
  // On a thread whose globals are a table of its own that reads through to
  // the state's, read only (luareadview.h): what the chunk defines or writes
  // goes with the thread, and the reads see only what it defined.
  bool ownGlobals = false;
  // Set: nothing is logged (a read ahead of the load that logs it all); the
  // text of the first failure ("<step>: <reason>") is kept here for the
  // caller's one line. A top level that stopped is one ("its top level
  // stopped: <Lua's text>"); the read then goes on over what it defined.
  std::string* failure = nullptr;
};

// Runs a data chunk in a coroutine of the manager's state (or on a thread of
// its own, as `run` says), then calls read with a reader over that thread
// (raw reads, collector stopped), and ends the thread. The chunk's top level
// runs under the state's instruction budget and memory cap, as every call
// into it does (scriptlimits.h). False when there is no state, the chunk
// does not compile, or the reader failed.
bool RunDataChunk(ScriptManager* manager, const char* bytes, size_t size, const std::string& name,
                  const std::function<void(LuaDataReader&)>& read, const DataChunkRun& run = {});
