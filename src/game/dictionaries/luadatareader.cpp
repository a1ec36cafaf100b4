/*
 * Loads a data file's bytes, runs them as a Lua chunk and hands the caller a reader over the
 * globals the chunk left. The reader works on the Lua stack: the typed reads look into the table
 * at the top and pop what they pushed, while the Open calls leave their value for the caller to
 * pop. The path kept beside the stack serves only the messages and has to be entered and left in
 * step with it. A failure sticks in the reader and becomes the result of the run.
 */
#include "game/dictionaries/luadatareader.h"

#include <algorithm>

#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/script/luahelpers.h"
#include "game/script/luarawread.h"
#include "game/script/luareadview.h"
#include "game/script/scriptlimits.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"

namespace {

template <class T>
T cutNumber(double d) {
  if constexpr (std::is_same_v<T, uint32_t>) {
    return LuaTruncToUInt32(d);
  } else {
    // The cast keeps the low bits: 300 becomes 44 as uint8_t, 70000 becomes 4464 as a 16-bit type.
    return static_cast<T>(LuaTruncToInt32(d));
  }
}

}  // namespace

void LuaDataReader::Fail(const std::string& what) {
  if (ok_ && failure_) {
    // A top level that stopped before is the likelier cause: it stays.
    if (failure_->empty()) *failure_ = path() + ": " + what;
  } else if (ok_) {
    VX_LOG_ERROR << file_ << ": " << path() << ": " << what;
  }
  // Cleared last, since the tests above use it to tell the first failure from later ones.
  ok_ = false;
}

std::string LuaDataReader::path() const {
  std::string text;
  for (const std::string& part : path_) {
    // An index attaches without a dot: the parts "A", "[2]" and "b" give A[2].b.
    if (!text.empty() && part[0] != '[') text += '.';
    text += part;
  }
  return text.empty() ? std::string("(chunk)") : text;
}

void LuaDataReader::Warn(const std::string& what) {
  if (!failure_) VX_LOG_WARNING << file_ << ": " << path() << ": " << what;
}

void LuaDataReader::Enter(const char* name) { path_.emplace_back(name); }
void LuaDataReader::EnterIndex(int i) { path_.push_back("[" + std::to_string(i) + "]"); }
void LuaDataReader::Leave() {
  // pop_back on an empty vector is undefined, so one Leave too many is ignored.
  if (!path_.empty()) path_.pop_back();
}

void LuaDataReader::PushGlobal(const char* name) { LuaRawGlobal(L, name); }
// The table lies one below the top after this push, so a second field of it needs a Pop first.
void LuaDataReader::PushField(const char* key) { LuaRawField(L, -1, key); }
void LuaDataReader::PushIndex(int i) { LuaRawIndex(L, -1, i); }

template <class T>
T LuaDataReader::Number(const char* key) {
  PushField(key);
  // lua_tonumber returns 0 for nil and whatever else it cannot convert, so no type test is needed.
  const T value = cutNumber<T>(lua_tonumber(L, -1));
  Pop();
  return value;
}
template <class T>
T LuaDataReader::NumberAt(int i) {
  PushIndex(i);
  const T value = cutNumber<T>(lua_tonumber(L, -1));
  Pop();
  return value;
}

bool LuaDataReader::Truth(const char* key) {
  PushField(key);
  const bool value = lua_toboolean(L, -1) != 0;
  Pop();
  return value;
}

bool LuaDataReader::Flag(const char* key, bool fallback) {
  PushField(key);
  // Stricter than Truth: a field holding 1 gives the fallback here, even when that is false.
  const bool value = lua_type(L, -1) == LUA_TBOOLEAN ? lua_toboolean(L, -1) != 0 : fallback;
  Pop();
  return value;
}

template <class T>
T LuaDataReader::Integer(const char* key, T fallback) {
  PushField(key);
  // lua_isnumber accepts numeric strings too: "12" reads as 12, "x" gives the fallback.
  const T value = lua_isnumber(L, -1) ? cutNumber<T>(lua_tonumber(L, -1)) : fallback;
  Pop();
  return value;
}
template <class T>
T LuaDataReader::IntegerAt(int i, T fallback) {
  PushIndex(i);
  const T value = lua_isnumber(L, -1) ? cutNumber<T>(lua_tonumber(L, -1)) : fallback;
  Pop();
  return value;
}

float LuaDataReader::Float(const char* key, float fallback) {
  PushField(key);
  const float value = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : fallback;
  Pop();
  return value;
}

namespace {

// Reads the value at the top and leaves it there, so both callers pop once whichever way this
// returns. The name is entered only around a failure, as nothing else here uses the path.
void readString(LuaDataReader& r, const char* name, std::string& out, size_t maxBytes) {
  lua_State* L = r.L;
  const int type = lua_type(L, -1);
  if (type == LUA_TNIL) {
    out.clear();
    return;
  }
  // The exact type is compared because lua_isstring also accepts numbers; a number fails here,
  // while Text takes it.
  if (type != LUA_TSTRING) {
    r.Enter(name);
    r.Fail(std::string("a string is required, got ") + lua_typename(L, type));
    r.Leave();
    return;
  }
  size_t len = 0;
  const char* s = lua_tolstring(L, -1, &len);
  if (len > maxBytes) {
    r.Enter(name);
    r.Fail("the text has " + std::to_string(len) + " bytes, more than " + std::to_string(maxBytes));
    r.Leave();
    return;
  }
  // Copied by length, so zero bytes inside the text survive, and before the caller's pop, while
  // the stack still keeps the Lua string alive.
  out.assign(s, len);
}

}  // namespace

void LuaDataReader::String(const char* key, std::string& out, size_t maxBytes) {
  PushField(key);
  readString(*this, key, out, maxBytes);
  Pop();
}

void LuaDataReader::StringAt(int i, std::string& out, size_t maxBytes) {
  PushIndex(i);
  const std::string name = "[" + std::to_string(i) + "]";
  readString(*this, name.c_str(), out, maxBytes);
  Pop();
}

void LuaDataReader::Text(const char* key, std::string& out) {
  out.clear();
  PushField(key);
  const int type = lua_type(L, -1);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);  // converts the pushed copy only
    // textBytes_ never passes the budget, so the subtraction cannot wrap. A text that does not fit
    // charges nothing: with 8 of 10 bytes used, one of 5 reads as empty and a later one of 2 still
    // fits.
    if (len <= maxTextBytes_ - textBytes_) {
      textBytes_ += len;
      out.assign(text, len);
    } else if (!textWarned_) {
      textWarned_ = true;
      Enter(key);
      Warn("more than " + std::to_string(maxTextBytes_) + " bytes of text in one file: read as empty");
      Leave();
    }
  }
  Pop();
}

std::vector<int32_t> LuaDataReader::IntList(const char* key, int32_t add) {
  std::vector<int32_t> values;
  PushField(key);
  if (lua_istable(L, -1)) {
    Enter(key);
    const int n = LengthOfTop();
    Leave();
    // LengthOfTop gives -1 for a list it refuses; cast to size_t that would be an enormous
    // reserve. The loop does not run then either, and the result is empty.
    values.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 1; i <= n; ++i) {
      // Added as unsigned because signed overflow is undefined: 2147483647 plus 1 comes out as
      // -2147483648.
      const uint32_t value = static_cast<uint32_t>(IntegerAt<int32_t>(i, 0)) + static_cast<uint32_t>(add);
      values.push_back(static_cast<int32_t>(value));
    }
  }
  Pop();
  return values;
}

int LuaDataReader::checkList(bool required, bool otherTypesAreEmpty) {
  const int type = lua_type(L, -1);
  // An optional nil is an empty list. An optional value of another type is one only for global
  // lists: a global set to 5 gives 0, a field set to 5 fails below.
  if (type != LUA_TTABLE && !required && (type == LUA_TNIL || otherTypesAreEmpty)) return 0;
  if (type != LUA_TTABLE) {
    Fail(std::string("a table is required, got ") + lua_typename(L, type));
    return -1;
  }
  return LengthOfTop();
}

int LuaDataReader::LengthOfTop() {
  // The raw length, without metamethods; for a table with nil holes Lua may return any border, so
  // elements after a hole can be missed.
  size_t n = lua_objlen(L, -1);
  if (n > static_cast<size_t>(kMaxListLength)) {
    if (!cut_) {
      Fail("the list has " + std::to_string(n) + " elements, more than " + std::to_string(kMaxListLength));
      return -1;
    }
    Warn("the list has " + std::to_string(n) + " elements; the first " + std::to_string(kMaxListLength) + " are read");
    n = kMaxListLength;
  }
  // Elements are charged here only when cutting; otherwise CountElement adds them one by one, so
  // neither mode counts a list twice. With 1048570 of the 1048576 charged, a list of 10 is cut to
  // 6 and the lists after it to 0.
  if (cut_) {
    const int64_t left = kMaxElements - elements_;
    if (static_cast<int64_t>(n) > left) {
      if (!elementsWarned_) {
        elementsWarned_ = true;
        Warn("more than " + std::to_string(kMaxElements) +
             " list elements in one file: this list and what follows are read in part");
      }
      n = static_cast<size_t>(left);
    }
    elements_ += static_cast<int64_t>(n);
  }
  return static_cast<int>(n);
}

int LuaDataReader::OpenList(const char* key, bool required) {
  PushField(key);
  Enter(key);
  const int n = checkList(required);
  // The name is left at once while the value stays pushed, so a caller has to enter it again if
  // the messages about the elements are to carry it.
  Leave();
  return n;
}

int LuaDataReader::OpenGlobalList(const char* name, bool required) {
  PushGlobal(name);
  Enter(name);
  const int n = checkList(required, true);
  Leave();
  return n;
}

int LuaDataReader::OpenElement(int i, bool required) {
  PushIndex(i);
  EnterIndex(i);
  return checkList(required);
}

bool LuaDataReader::CountElement() {
  if (cut_) return true;
  // Incremented before the test: element 1048576 still passes, the next one fails.
  if (++elements_ <= kMaxElements) return true;
  Fail("more than " + std::to_string(kMaxElements) + " list elements in one file");
  return false;
}

// The templates are defined in this source file, so other files can link only to the types
// instantiated below; a field of another type needs its own line here.
#define ORRIN_DATA_READS(T)                                  \
  template T LuaDataReader::Number<T>(const char*);          \
  template T LuaDataReader::NumberAt<T>(int);                \
  template T LuaDataReader::Integer<T>(const char*, T);      \
  template T LuaDataReader::IntegerAt<T>(int, T);
ORRIN_DATA_READS(int8_t)
ORRIN_DATA_READS(uint8_t)
ORRIN_DATA_READS(int16_t)
ORRIN_DATA_READS(uint16_t)
ORRIN_DATA_READS(int32_t)
ORRIN_DATA_READS(uint32_t)
#undef ORRIN_DATA_READS

bool LoadDataFile(int32_t group, int32_t subList, int32_t entry, std::vector<char>& bytes, std::string& name,
                  std::string* failure) {
  const auto g = static_cast<uint32_t>(group);
  const bool topLevel = subList < 0;
  // Named before anything can fail, so each message has a name; a negative group, whose cast would
  // be a huge number, is named through FileGroup::Count.
  name = gameFileName(group >= 0 ? g : FileGroup::Count, subList, entry);
  const auto fail = [&](const char* what) {
    if (failure) {
      *failure = what;
    } else {
      VX_LOG_ERROR << "Data file " << name << " " << what;
    }
    return false;
  };
  FileReader reader;
  // The signs are tested first, so the reader never gets a negative group or entry cast to a huge
  // unsigned one.
  const bool opened = group >= 0 && entry >= 0 &&
                      (topLevel ? reader.open(g, static_cast<uint32_t>(entry))
                                : reader.openSubgroup(g, static_cast<uint32_t>(subList), static_cast<uint32_t>(entry)));
  if (!opened) return fail("could not be opened");
  bytes.resize(reader.getSize());
  // A short read is a failure too. bytes has its full size by then, so its contents count only
  // after a true result.
  if (reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) return fail("could not be read");
  return true;
}

namespace {

// Says why a chunk was not read: logged, or kept for the caller's line.
bool notRead(const std::string& name, const std::string& why, std::string* failure) {
  if (failure) {
    *failure = why;
  } else {
    VX_LOG_ERROR << "Data file " << name << " not read: " << why;
  }
  return false;
}

// Loads and runs the chunk on L, then reads what it left in L's globals:
// raw reads with the collector stopped, which allocate only Lua strings, so
// no finalizer can run between them.
bool runAndReadOn(lua_State* L, const char* bytes, size_t size, const std::string& name,
                  const std::function<void(LuaDataReader&)>& read, std::string* failure) {
  // The leading "=" makes Lua show the rest of the name unchanged in its messages.
  const std::string chunkName = "=" + name;
  if (LuaLoadText(L, bytes, size, chunkName.c_str()) != 0) {
    if (!failure) {
      LuaLogError(L, -1, "chunk load");
      return false;
    }
    return notRead(name, "it does not compile: " + ScriptLimits::ErrorText(L, -1), failure);
  }
  if (LuaProtectedCall(L, 0, 0, chunkName.c_str(), failure) != 0 && failure) {
    *failure = "its top level stopped: " + *failure;
  }
  // A top level that stopped leaves its tables as far as it defined them.
  lua_settop(L, 0);
  // Pushes do not grow a Lua stack, so room for the nested values of the read is reserved here.
  // This comes before the collector is stopped, because returning after that would leave it
  // stopped.
  if (!lua_checkstack(L, 64)) return notRead(name, "no Lua stack left", failure);
  lua_gc(L, LUA_GCSTOP, 0);
  LuaDataReader reader(L, name, LuaDataLimits::Fail, LuaDataReader::kMaxTextBytes, failure);
  // read has to come back normally: the collector belongs to the whole state, not to this thread,
  // and runs again only after the restart below.
  read(reader);
  lua_settop(L, 0);
  lua_gc(L, LUA_GCRESTART, 0);
  // The reader alone decides the result, so a top level that stopped can still give true, with its
  // text in failure.
  return reader.ok();
}

}  // namespace

bool RunDataChunk(ScriptManager* manager, const char* bytes, size_t size, const std::string& name,
                  const std::function<void(LuaDataReader&)>& read, const DataChunkRun& run) {
  lua_State* shared = manager ? manager->GetState() : nullptr;
  if (shared == nullptr) return notRead(name, "no script state", run.failure);
  if (!run.ownGlobals) {
    ScriptCoroutine* coroutine = manager->CreateCoroutine();
    if (!coroutine) return false;  // CreateCoroutine says why
    const bool ok = runAndReadOn(coroutine->thread, bytes, size, name, read, run.failure);
    manager->DestroyCoroutine(coroutine);
    return ok;
  }
  if (!lua_checkstack(shared, 2)) return notRead(name, "no Lua stack left", run.failure);
  const int sharedTop = lua_gettop(shared);
  // A thread kept on the shared stack until the read ends, its globals a
  // table of its own: what the chunk defines goes with it.
  lua_State* L = lua_newthread(shared);
  bool ok = false;
  // Each thread has a stack of its own, so the room checked on the shared one does not count for
  // L.
  if (!lua_checkstack(L, 64)) {
    notRead(name, "no Lua stack left", run.failure);
  } else {
    LuaPushReadThroughGlobals(L);
    // Done before the chunk is loaded, because a loaded function takes the thread's globals at
    // that moment as its environment.
    lua_replace(L, LUA_GLOBALSINDEX);
    ok = runAndReadOn(L, bytes, size, name, read, run.failure);
  }
  // Takes the thread off the shared stack whether or not the read ran, leaving it and its globals
  // table to the collector.
  lua_settop(shared, sharedTop);
  return ok;
}
