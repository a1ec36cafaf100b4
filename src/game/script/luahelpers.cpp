/*
 * Moves values between C++ and the Lua stack, runs script code under protection and publishes
 * enumerations. Calls by global name and code strings go through LuaProtectedCall, which adds a
 * source position to the error, logs it or hands it back, and leaves the error value on the stack.
 * The table readers expect their table at the top: pushIndex or pushField adds one value, and
 * readTop or readOr converts it. ScriptValue carries arguments in through LuaPushValues and
 * results out through LuaPopResults.
 */
#include "game/script/luahelpers.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"

namespace {

int32_t truncToInt32(double v) { return LuaTruncToInt32(v); }
uint32_t truncToUInt32(double v) { return LuaTruncToUInt32(v); }

// Types narrower than 32 bits are cut to int32_t first and then keep their low bits: 300 read as
// uint8_t gives 44. uint32_t needs its own path, since 3000000000 would otherwise become
// INT32_MIN. A value that is no number reads as 0.
template <class T>
void readNumber(T& out, lua_State* L) {
  const double d = lua_tonumber(L, -1);
  if constexpr (std::is_same_v<T, double>) {
    out = d;
  } else if constexpr (std::is_same_v<T, float>) {
    out = static_cast<float>(d);
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    out = truncToUInt32(d);
  } else {
    out = static_cast<T>(truncToInt32(d));
  }
}

// Leaves the value on the stack for the caller to pop. bool follows Lua's truth rule, so the
// number 0 reads as true and only nil and false read as false.
template <class T>
void readTop(T& out, lua_State* L) {
  if constexpr (std::is_same_v<T, bool>) {
    out = lua_toboolean(L, -1) != 0;
  } else if constexpr (std::is_same_v<T, std::string>) {
    LuaToStdString(out, L);
  } else {
    readNumber(out, L);
  }
}

// Pushes t[i] or t[name] of the table at the top; nil when the top is no table.
void pushIndex(lua_State* L, int i) {
  // A nil is pushed even without a table, so callers can pop exactly one value on either path.
  if (!lua_istable(L, -1)) {
    lua_pushnil(L);
    return;
  }
  lua_pushinteger(L, i);
  lua_gettable(L, -2);
}
void pushField(lua_State* L, const char* name) {
  if (!lua_istable(L, -1)) {
    lua_pushnil(L);
    return;
  }
  lua_getfield(L, -1, name);
}

// Also pops the value, which is why LuaReadIndexOr and LuaReadFieldOr do not. A bool needs a real
// boolean, while the numeric types also accept numeric strings, so "12" reads as 12; otherwise the
// fallback is returned.
template <class T>
T readOr(lua_State* L, T fallback) {
  T result = fallback;
  if constexpr (std::is_same_v<T, bool>) {
    if (lua_type(L, -1) == LUA_TBOOLEAN) result = lua_toboolean(L, -1) != 0;
  } else if constexpr (std::is_same_v<T, int>) {
    if (lua_isnumber(L, -1)) result = static_cast<int>(static_cast<int32_t>(lua_tointeger(L, -1)));
  } else {
    if (lua_isnumber(L, -1)) result = static_cast<T>(lua_tonumber(L, -1));
  }
  lua_pop(L, 1);
  return result;
}

}  // namespace

int32_t LuaTruncToInt32(double v) {
  // The bounds lie one past the int32_t range because the fraction is dropped: 2147483647.9 still
  // gives 2147483647, while 2147483648 and NaN give INT32_MIN.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}
// Goes through int64_t so that values wrap modulo 2^32: -1 gives 4294967295 and 4294967297 gives
// 1. NaN and values beyond 64 bits give 0.
uint32_t LuaTruncToUInt32(double v) {
  if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0)) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(v));
}

ScriptValue ScriptValue::FromBool(bool v) {
  ScriptValue s;
  s.tag = Boolean;
  s.value.b = v;
  return s;
}
ScriptValue ScriptValue::FromNumber(double v) {
  ScriptValue s;
  s.tag = Number;
  s.value.d = v;
  return s;
}
ScriptValue ScriptValue::FromString(std::string v) {
  ScriptValue s;
  s.tag = String;
  s.text = std::move(v);
  return s;
}
ScriptValue ScriptValue::FromPointer(void* v) {
  ScriptValue s;
  s.tag = LightUserdata;
  s.value.p = v;
  return s;
}
// An Integer does not survive a round trip: LuaPushValues pushes it as a Lua number, and FromStack
// tags Lua numbers as Number.
ScriptValue ScriptValue::FromInt(int32_t v) {
  ScriptValue s;
  s.tag = Integer;
  s.value.i = v;
  return s;
}

// Tables, functions, full userdata and threads match no case and leave tag and value as they were,
// so start from a fresh ScriptValue to get its default for them. The pop takes place for these
// types too.
void ScriptValue::FromStack(lua_State* L, bool pop) {
  switch (lua_type(L, -1)) {
    case LUA_TNIL:
      tag = Nil;
      value.p = nullptr;
      break;
    case LUA_TBOOLEAN:
      tag = Boolean;
      value.b = lua_toboolean(L, -1) != 0;
      break;
    case LUA_TLIGHTUSERDATA:
      tag = LightUserdata;
      value.p = lua_touserdata(L, -1);
      break;
    case LUA_TNUMBER:
      tag = Number;
      value.d = lua_tonumber(L, -1);
      break;
    case LUA_TSTRING: {
      size_t len = 0;
      const char* s = lua_tolstring(L, -1, &len);
      tag = String;
      // Copied by length, which keeps embedded NULs, and before the pop, after which Lua may free
      // its string.
      text.assign(s, len);
      break;
    }
    default:
      break;
  }
  if (pop) lua_pop(L, 1);
}

// Pushes in vector order, so the last value ends on top, as lua_pcall expects of arguments.
void LuaPushValues(lua_State* L, const std::vector<ScriptValue>& values) {
  for (const ScriptValue& v : values) {
    switch (v.tag) {
      case ScriptValue::Boolean: lua_pushboolean(L, v.value.b); break;
      case ScriptValue::Number: lua_pushnumber(L, v.value.d); break;
      case ScriptValue::String: lua_pushlstring(L, v.text.data(), v.text.size()); break;
      case ScriptValue::LightUserdata: lua_pushlightuserdata(L, v.value.p); break;
      case ScriptValue::Integer: lua_pushinteger(L, v.value.i); break;
      default: lua_pushnil(L); break;
    }
  }
}

// Appends to out from the top of the stack down, so the last result comes first: a function
// returning 1, 2 adds 2 and then 1.
void LuaPopResults(lua_State* L, int n, std::vector<ScriptValue>& out) {
  if (n <= 0) return;
  out.reserve(out.size() + static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // With an empty stack nothing is appended, so out can grow by fewer than n values.
    if (lua_gettop(L) == 0) continue;
    ScriptValue v;
    v.FromStack(L, true);
    out.push_back(std::move(v));
  }
}

int LuaLoadText(lua_State* L, const char* buffer, size_t size, const char* chunkName) {
  // The first byte of LUA_SIGNATURE marks a precompiled chunk. The refusal looks like a failed
  // luaL_loadbuffer, with a status and a message on the stack, so callers handle both the same
  // way. The size test keeps an empty buffer from being read.
  if (size > 0 && buffer[0] == LUA_SIGNATURE[0]) {
    // Named as Lua names chunks in its messages: "=name" and "@file" by
    // their name, source text as "[string]".
    const bool named = chunkName && (chunkName[0] == '=' || chunkName[0] == '@');
    lua_pushfstring(L, "%s: binary chunks are not accepted", named ? chunkName + 1 : "[string]");
    return LUA_ERRSYNTAX;
  }
  return luaL_loadbuffer(L, buffer, size, chunkName);
}

// Message handler for lua_pcall. Lua runs it before unwinding the stack, so the frames that raised
// the error can still be inspected.
int LuaErrorWithPosition(lua_State* L) {
  // error({}) raises no text: a message says what was raised instead.
  if (!lua_isstring(L, 1)) {
    lua_pushfstring(L, "an error object that is a %s, not a message", luaL_typename(L, 1));
    lua_replace(L, 1);
  }
  lua_Debug ar;
  // Level 0 is this handler itself. C functions report no current line and are skipped, so the
  // position is that of the nearest Lua code.
  for (int level = 1; lua_getstack(L, level, &ar); ++level) {
    if (!lua_getinfo(L, "Sl", &ar) || ar.currentline <= 0) continue;
    const char* message = lua_tostring(L, 1);
    const size_t srcLen = std::strlen(ar.short_src);
    if (std::strncmp(message, ar.short_src, srcLen) == 0 && message[srcLen] == ':') return 1;
    lua_pushfstring(L, "%s (%s:%d)", message, ar.short_src, ar.currentline);
    return 1;
  }
  return 1;
}

// Expects the function and then its arguments on top of the stack. On success nresults values
// replace them; on failure a single error value does, left for the caller to remove.
int LuaProtectedCall(lua_State* L, int nargs, int nresults, const char* what, std::string* failure) {
  const int base = lua_gettop(L) - nargs;  // the function's slot
  lua_pushcfunction(L, LuaErrorWithPosition);
  // Puts the handler below the function. With five values and nargs 2, the function moves from
  // slot 3 to 4 and the handler takes 3; removing slot 3 later shifts the results back down.
  lua_insert(L, base);
  int status = 0;
  {
    // The inner block ends this object's lifetime as soon as lua_pcall returns, before the error
    // is handled.
    const ScriptCall call(L);
    status = lua_pcall(L, nargs, nresults, base);
  }
  lua_remove(L, base);
  if (status != 0) {
    if (failure) {
      *failure = ScriptLimits::ErrorText(L, -1);
    } else {
      LuaLogError(L, -1, what);
    }
  }
  return status;
}

// The type is tested first because lua_tostring would turn a number into a string in place.
// Anything but a string yields its type name. A returned message belongs to Lua and is valid only
// while its value is.
const char* LuaErrorText(lua_State* L, int index) {
  const char* text = lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : nullptr;
  return text ? text : lua_typename(L, lua_type(L, index));
}

void LuaLogError(lua_State* L, int index, const char* what) {
  // A chunk's name without Lua's "=" or "@" in front.
  if (what && (*what == '=' || *what == '@')) ++what;
  const std::string text = ScriptLimits::ErrorText(L, index);
  const char* message = text.c_str();
  lua_Debug ar;
  // Starts at level 0, as there is no handler frame to skip. The frames seen are those still
  // running around the failed call; if none has a line, the message is logged without a position.
  for (int level = 0; lua_getstack(L, level, &ar); ++level) {
    if (!lua_getinfo(L, "Sl", &ar) || ar.currentline <= 0) continue;
    const size_t srcLen = std::strlen(ar.short_src);
    if (std::strncmp(message, ar.short_src, srcLen) == 0 && message[srcLen] == ':') break;
    VX_LOG_ERROR << "Lua " << what << " failed: " << message << " (" << ar.short_src << ":" << ar.currentline
                 << ")";
    return;
  }
  VX_LOG_ERROR << "Lua " << what << " failed: " << message;
}

int LuaPCall(lua_State* L, int nargs, int nresults) { return LuaProtectedCall(L, nargs, nresults, "call"); }

void LuaCallGlobal(lua_State* L, const char* name, const std::vector<ScriptValue>& args) {
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  // A global that is no function is skipped without a log entry, so scripts may leave optional
  // callbacks undefined.
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  LuaPushValues(L, args);
  LuaProtectedCall(L, static_cast<int>(args.size()), 0, name);
}

void LuaCallGlobalWithArg(lua_State* L, const char* name, const ScriptValue& arg) {
  LuaCallGlobal(L, name, std::vector<ScriptValue>{arg});
}

// out is left untouched when the global is no function or the call fails; otherwise it gains the
// results in LuaPopResults' order, last one first.
void LuaCallGlobalArgsResults(lua_State* L, const char* name, int n, std::vector<ScriptValue>& out,
                              const std::vector<ScriptValue>& args) {
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  LuaPushValues(L, args);
  if (LuaProtectedCall(L, static_cast<int>(args.size()), n, name) == 0) LuaPopResults(L, n, out);
}

void LuaCallGlobalResults(lua_State* L, const char* name, int n, std::vector<ScriptValue>& out) {
  LuaCallGlobalArgsResults(L, name, n, out, {});
}

// Makes no function test, so a missing global is logged as a failed call and gives 0. With one
// result requested, success and failure both leave exactly one value to pop.
float LuaCallGlobalFloat(lua_State* L, const char* name) {
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  float result = 0.0f;
  if (LuaProtectedCall(L, 0, 1, name) == 0) result = static_cast<float>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return result;
}

int32_t LuaCallGlobalInt(lua_State* L, const char* name) {
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  int32_t result = 0;
  if (LuaProtectedCall(L, 0, 1, name) == 0) result = static_cast<int32_t>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return result;
}

// Leaves all the chunk's results on the stack, or the error value on failure, so the caller must
// restore the top. The code ends at its first NUL.
int LuaDoString(lua_State* L, const char* code) {
  const int status = LuaLoadText(L, code, std::strlen(code), "=string");
  if (status != 0) {
    LuaLogError(L, -1, "chunk load");
    return status;
  }
  return LuaProtectedCall(L, 0, LUA_MULTRET, "chunk");
}

// A null coroutine gives LUA_ERRRUN with nothing pushed, unlike a failure inside LuaDoString.
int LuaDoStringFrom(ScriptCoroutine* coroutine, const char* code) {
  return coroutine ? LuaDoString(coroutine->thread, code) : LUA_ERRRUN;
}

ScriptValue LuaEvalString(lua_State* L, const char* code) {
  const int top = lua_gettop(L);
  std::vector<ScriptValue> results;
  // Comparing with the saved top keeps a chunk that returns nothing from taking one of the
  // caller's values. Only the top result is read, so "return 1, 2" gives 2; lua_settop then drops
  // the rest or the error.
  if (LuaDoString(L, code) == 0 && lua_gettop(L) > top) LuaPopResults(L, 1, results);
  lua_settop(L, top);
  return results.empty() ? ScriptValue{} : std::move(results.front());
}

template <class T>
void LuaReadIndex(T& out, lua_State* L, int i) {
  pushIndex(L, i);
  readTop(out, L);
  lua_pop(L, 1);
}
template <class T>
void LuaReadField(T& out, lua_State* L, const char* name) {
  pushField(L, name);
  readTop(out, L);
  lua_pop(L, 1);
}
#define ORRIN_LUA_READS(T)                                     \
  template void LuaReadIndex<T>(T&, lua_State*, int);         \
  template void LuaReadField<T>(T&, lua_State*, const char*);
// The template bodies are in this source file, so other files can link only against the types
// listed here; a new type needs its own line.
ORRIN_LUA_READS(int8_t)
ORRIN_LUA_READS(uint8_t)
ORRIN_LUA_READS(int16_t)
ORRIN_LUA_READS(uint16_t)
ORRIN_LUA_READS(int32_t)
ORRIN_LUA_READS(uint32_t)
ORRIN_LUA_READS(float)
ORRIN_LUA_READS(double)
ORRIN_LUA_READS(bool)
ORRIN_LUA_READS(std::string)
#undef ORRIN_LUA_READS

void LuaReadIndexChars(char* buffer, size_t size, lua_State* L, int i) {
  pushIndex(L, i);
  LuaToCharBuffer(buffer, size, L);
  lua_pop(L, 1);
}
void LuaReadFieldChars(char* buffer, size_t size, lua_State* L, const char* name) {
  pushField(L, name);
  LuaToCharBuffer(buffer, size, L);
  lua_pop(L, 1);
}

template <class T>
T LuaReadIndexOr(lua_State* L, int i, T fallback) {
  pushIndex(L, i);
  return readOr(L, fallback);
}
template <class T>
T LuaReadFieldOr(lua_State* L, const char* name, T fallback) {
  pushField(L, name);
  return readOr(L, fallback);
}
// readOr treats bool and int specially and reads other types through lua_tonumber; only these
// three types are instantiated.
template bool LuaReadIndexOr<bool>(lua_State*, int, bool);
template int LuaReadIndexOr<int>(lua_State*, int, int);
template float LuaReadIndexOr<float>(lua_State*, int, float);
template bool LuaReadFieldOr<bool>(lua_State*, const char*, bool);
template int LuaReadFieldOr<int>(lua_State*, const char*, int);
template float LuaReadFieldOr<float>(lua_State*, const char*, float);

void LuaPushIndex(lua_State* L, int i) { pushIndex(L, i); }

// Pushes exactly one value in either case, which lets LuaGetFieldPath chain lookups through a
// missing table without an error.
void LuaGetField(lua_State* L, int index, const char* name) {
  if (lua_istable(L, index)) {
    lua_getfield(L, index, name);
  } else {
    lua_pushnil(L);
  }
}

// Each step's value stays on the stack, so the caller pops count values. For the path a, b, c with
// b missing, the stack gains a's value, nil and nil.
void LuaGetFieldPath(lua_State* L, int index, const char* const* names, int count) {
  if (count <= 0) return;
  LuaGetField(L, index, names[0]);
  for (int i = 1; i < count; ++i) LuaGetField(L, -1, names[i]);
}

int LuaGlobalType(lua_State* L, int index, const char* name) {
  LuaGetField(L, index, name);
  const int type = lua_type(L, -1);
  lua_pop(L, 1);
  return type;
}

// A missing table or key gives 0, the same as a stored 0.
int32_t LuaGetGlobalInTable(lua_State* L, const char* table, const char* key) {
  lua_getfield(L, LUA_GLOBALSINDEX, table);
  LuaGetField(L, -1, key);
  const auto value = static_cast<int32_t>(lua_tointeger(L, -1));
  lua_pop(L, 2);
  return value;
}

int LuaLengthOfTop(lua_State* L) {
  switch (lua_type(L, -1)) {
    case LUA_TNIL: return 0;
    case LUA_TSTRING:
    // lua_objlen ignores metamethods; for a string it counts bytes, not characters.
    case LUA_TTABLE: return static_cast<int>(lua_objlen(L, -1));
    default: return -1;
  }
}

// The caller owns the returned array and frees it with delete[]; a value that is neither string
// nor number gives null. Copying len + 1 bytes includes the NUL Lua keeps after each string.
char* LuaPopStringCopy(lua_State* L) {
  char* copy = nullptr;
  if (lua_isstring(L, -1)) {
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    copy = new char[len + 1];
    std::memcpy(copy, s, len + 1);
  }
  lua_pop(L, 1);
  return copy;
}

// Nil gives a string of one NUL character, with size 1, not an empty one. Types other than string
// and nil, numbers included, leave out unchanged.
void LuaToStdString(std::string& out, lua_State* L) {
  const int type = lua_type(L, -1);
  if (type == LUA_TSTRING) {
    out.assign(lua_tostring(L, -1));  // up to the first NUL
  } else if (type == LUA_TNIL) {
    out.assign(1, '\0');
  }
}

// The text is cut to leave room for the terminator: "abcdef" in a buffer of 4 becomes "abc". Types
// other than string and nil leave the buffer unchanged, so initialize it first.
void LuaToCharBuffer(char* buffer, size_t size, lua_State* L) {
  if (size == 0) return;
  const int type = lua_type(L, -1);
  if (type == LUA_TSTRING) {
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    if (len > size - 1) len = size - 1;
    std::memcpy(buffer, s, len);
    buffer[len] = '\0';
  } else if (type == LUA_TNIL) {
    buffer[0] = '\0';
  }
}

void LuaSetFunction(lua_State* L, const char* name, lua_CFunction function) {
  lua_pushcfunction(L, function);
  lua_setfield(L, -2, name);
}

// Without values, entry i gets the number i: names A and B with count 2 give A=0, B=1 and
// maxName=2. With values, maxName still holds the count, not the largest value.
void LuaExportEnumValues(lua_State* L, const char* table, const char* maxName, int count,
                         const char* const* names, const int32_t* values) {
  lua_createtable(L, 0, count + 1);
  for (int i = 0; i < count; ++i) {
    lua_pushinteger(L, values ? values[i] : i);
    lua_setfield(L, -2, names[i]);
  }
  lua_pushinteger(L, count);
  lua_setfield(L, -2, maxName);
  lua_setfield(L, LUA_GLOBALSINDEX, table);
}

void LuaExportEnum(lua_State* L, const char* table, const char* maxName, int count, const char* const* names) {
  LuaExportEnumValues(L, table, maxName, count, names, nullptr);
}

void LuaDumpStack(lua_State* L) {
  for (int i = lua_gettop(L); i >= 1; --i) {
    const int type = lua_type(L, i);
    std::printf("Stack[%2d-%10s] : ", i, lua_typename(L, type));
    switch (type) {
      case LUA_TNIL: break;
      case LUA_TBOOLEAN: std::printf("%s", lua_toboolean(L, i) ? "true" : "false"); break;
      case LUA_TNUMBER: std::printf("%f", lua_tonumber(L, i)); break;
      // lua_tostring is called only on strings here, so the dump does not convert numbers on the
      // stack.
      case LUA_TSTRING: std::printf("%s", lua_tostring(L, i)); break;
      default: std::printf("%s", lua_typename(L, type)); break;
    }
    std::printf("\n");
  }
  std::printf("\n");
}

void LuaDumpStackAndClear(lua_State* L) {
  std::printf("-------------- lua_State stack ----------------\n");
  const int top = lua_gettop(L);
  for (int i = top; i >= 1; --i) {
    const char* text = lua_tostring(L, i);
    // Prints each slot's index from both ends: with three values, the top shows 3,-1 and the
    // bottom 1,-3.
    std::printf("Stack[%3d,%3d] %s\n", i, i - top - 1, text ? text : "(null)");
    lua_pop(L, 1);
  }
  std::printf("-----------------------------------------------\n");
}

// Level 1 is the caller of the running C function. Clearing the stack drops that function's
// arguments, so read them first. The result is -1 when there is no caller or it has no line.
int LuaGetCurrentLine(lua_State* L) {
  lua_Debug ar;
  int line = -1;
  if (lua_getstack(L, 1, &ar) && lua_getinfo(L, "l", &ar)) line = ar.currentline;
  lua_settop(L, 0);
  return line;
}

namespace {

const char* argTypeName(int code) {
  // Indexed by LuaArg code, so the order must follow that enumeration, with LuaArgInteger last.
  static const char* const kNames[] = {"nil",      "boolean",  "number",        "string", "table",
                                       "function", "cfunction", "userdata", "lightuserdata", "integer"};
  return code >= 0 && code <= LuaArgInteger ? kNames[code] : "unknown";
}

// Follows Lua's own conversions: numeric strings pass as numbers and numbers pass as strings.
// Integer shares the number test, so 1.5 passes as one.
bool argPasses(lua_State* L, int i, int code) {
  switch (code) {
    case LuaArgNil: return lua_isnil(L, i);
    case LuaArgBoolean: return lua_isboolean(L, i);
    case LuaArgNumber:
    case LuaArgInteger: return lua_isnumber(L, i) != 0;
    case LuaArgString: return lua_isstring(L, i) != 0;
    case LuaArgTable: return lua_istable(L, i);
    case LuaArgFunction: return lua_isfunction(L, i);
    case LuaArgCFunction: return lua_iscfunction(L, i) != 0;
    case LuaArgUserdata: return lua_isuserdata(L, i) != 0;
    case LuaArgLightUserdata: return lua_islightuserdata(L, i);
    default: return false;
  }
}

// Appends printf-style text to a bounded report; a report that fills up is cut.
void appendReport(char* report, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void appendReport(char* report, size_t size, const char* format, ...) {
  const size_t used = std::strlen(report);
  if (used + 1 >= size) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(report + used, size - used, format, args);
  va_end(args);
}

}  // namespace

// Takes count and then one LuaArg code per argument, passed as ints. A wrong argument count is
// reported alone, without type checks; otherwise each mismatch adds a line to the report. Returns
// only when the report is empty.
void LuaCheckArgs(lua_State* L, int count, ...) {
  // Plain buffers only: lua_error below longjmps out of this frame.
  char report[512];
  report[0] = '\0';
  const int n = lua_gettop(L);
  va_list codes;
  va_start(codes, count);
  if (n != count) {
    appendReport(report, sizeof report, "引数が%d個渡されました、%d個でなくてはいけません。\n", n, count);
  } else {
    for (int i = 1; i <= count; ++i) {
      const int code = va_arg(codes, int);
      if (code < 0 || code > LuaArgInteger) {
        appendReport(report, sizeof report, "第%d引数に未知のデータ型が指定されています。\n", i);
      } else if (!argPasses(L, i, code)) {
        appendReport(report, sizeof report, "第%d引数は%s型でなければいけません。\n", i, argTypeName(code));
      }
    }
  }
  // Must come before lua_error, which does not return here.
  va_end(codes);
  if (report[0] == '\0') return;
  lua_Debug ar{};
  const bool haveCaller = lua_getstack(L, 1, &ar) && lua_getinfo(L, "nSlu", &ar);
  char text[1024];
  std::snprintf(text, sizeof text, "Name: %s\nNameWhat: %s\nSource: %s\nLine: %d\n%s\n",
                haveCaller && ar.name ? ar.name : "?", haveCaller && ar.namewhat ? ar.namewhat : "",
                haveCaller ? ar.short_src : "?", haveCaller ? ar.currentline : -1, report);
  // Lua copies the text, so the message outlives this frame's buffers.
  lua_pushstring(L, text);
  lua_error(L);
}
