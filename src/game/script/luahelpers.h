#pragma once
// Small free functions over the Lua 5.1 stack that every script and data
// loader uses: ScriptValue, which carries arguments into Lua calls and
// results out; typed reads of table entries; calls of global functions;
// enumeration export; stack dumps and an argument check for native functions.
// Each takes the state first and leaves the stack balanced unless it says
// otherwise. Main thread only, on the state or thread given.
//
// Reads never fail: a missing entry or one of the wrong type reads as 0,
// false, the default, or leaves the output unchanged. The table reads expect
// the table at the top; anything else there reads as a missing entry.
//
// Lua is built as C: an error is a longjmp. Nothing here raises one except
// LuaCheckArgs, which is meant for the start of a native function, before any
// C++ object with a destructor exists in that function's frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <lua.hpp>

class ScriptCoroutine;

// A value crossing into or out of Lua.
struct ScriptValue {
  enum Tag : int32_t { Nil = 0, Boolean = 1, Number = 2, String = 3, LightUserdata = 8, Integer = 9 };

  int32_t tag = Nil;
  union {
    bool b;
    double d;
    void* p;
    int32_t i;
  } value{};
  std::string text;

  static ScriptValue FromNil() { return {}; }
  static ScriptValue FromBool(bool v);
  static ScriptValue FromNumber(double v);
  static ScriptValue FromString(std::string v);
  static ScriptValue FromPointer(void* v);
  static ScriptValue FromInt(int32_t v);

  // Sets the value from the top of the stack by its Lua type; a table,
  // function, full userdata or thread leaves it as it was. Pops the top when
  // pop is true.
  void FromStack(lua_State* L, bool pop);
};

// Pushes each value by its tag, in order; an unknown tag pushes nil, so the
// callers' count of one argument per value stays right.
void LuaPushValues(lua_State* L, const std::vector<ScriptValue>& values);
// n times: reads and pops the top into out, when the stack is not empty. The
// last result of a call therefore comes first.
void LuaPopResults(lua_State* L, int n, std::vector<ScriptValue>& out);

// Loads a text chunk (luaL_loadbuffer). A binary chunk is refused with a
// syntax error: Lua 5.1 does not verify bytecode, so scripts are text only.
int LuaLoadText(lua_State* L, const char* buffer, size_t size, const char* chunkName);
// A protected call with an error handler that adds the script position where
// the message lacks one; a failure is logged once (with `failure` set, not
// logged: its text is kept there). Leaves the message on the stack on
// failure, as lua_pcall does.
int LuaProtectedCall(lua_State* L, int nargs, int nresults, const char* what, std::string* failure = nullptr);

// Calls of global functions. Each is protected; an error is logged once with
// its script file and line, and its message left on the stack as a failed
// lua_pcall leaves it (the float and integer forms pop it and read 0).
int LuaPCall(lua_State* L, int nargs, int nresults);
void LuaCallGlobal(lua_State* L, const char* name, const std::vector<ScriptValue>& args);
void LuaCallGlobalWithArg(lua_State* L, const char* name, const ScriptValue& arg);
void LuaCallGlobalResults(lua_State* L, const char* name, int n, std::vector<ScriptValue>& out);
void LuaCallGlobalArgsResults(lua_State* L, const char* name, int n, std::vector<ScriptValue>& out,
                              const std::vector<ScriptValue>& args);
float LuaCallGlobalFloat(lua_State* L, const char* name);
int32_t LuaCallGlobalInt(lua_State* L, const char* name);
// Loads the text as a chunk (text only: a binary chunk fails to load) and
// runs it with every result kept; the status of the load or the call.
int LuaDoString(lua_State* L, const char* code);
int LuaDoStringFrom(ScriptCoroutine* coroutine, const char* code);
// LuaDoString, then the top result; nil when the chunk returned nothing.
ScriptValue LuaEvalString(lua_State* L, const char* code);

// A number truncated toward zero to 32 bits, as a cast of the double would,
// but defined for every double: NaN and values out of range give
// -2147483648. The unsigned form is cut from 64 bits (0 beyond them).
int32_t LuaTruncToInt32(double v);
uint32_t LuaTruncToUInt32(double v);

// Lenient reads of argument i for library functions that never raise an
// error: a non-number reads as 0, a non-boolean flag as its truth value.
inline int32_t LuaIntArg(lua_State* L, int i) { return LuaTruncToInt32(lua_tonumber(L, i)); }
inline float LuaFloatArg(lua_State* L, int i) { return static_cast<float>(lua_tonumber(L, i)); }
inline bool LuaFlagArg(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }

// Typed reads of t[i] and t[name] from the table at the top.
// Integers: the number truncated toward zero to 32 bits, then cut to the
// target width; uint32 is cut from 64 bits, so -1 reads as 4294967295.
template <class T>
void LuaReadIndex(T& out, lua_State* L, int i);
template <class T>
void LuaReadField(T& out, lua_State* L, const char* name);
// Buffer reads: the text with its terminating NUL, cut to fit the buffer
// (always terminated when size > 0); nil writes an empty text; any other type
// leaves the buffer unchanged.
void LuaReadIndexChars(char* buffer, size_t size, lua_State* L, int i);
void LuaReadFieldChars(char* buffer, size_t size, lua_State* L, const char* name);
// The entry when it has the type (numbers and numeric strings for int and
// float, booleans only for bool), else the default.
template <class T>
T LuaReadIndexOr(lua_State* L, int i, T fallback);
template <class T>
T LuaReadFieldOr(lua_State* L, const char* name, T fallback);

// Pushes t[i] of the table at the top and leaves it there.
void LuaPushIndex(lua_State* L, int i);
void LuaGetField(lua_State* L, int index, const char* name);
// Reads names[0] from the value at index, then each further name from the
// value just pushed; all count values stay on the stack.
void LuaGetFieldPath(lua_State* L, int index, const char* const* names, int count);
// The Lua type of field name of the table at index.
int LuaGlobalType(lua_State* L, int index, const char* name);
// globals[table][key] as an integer; 0 when either is missing.
int32_t LuaGetGlobalInTable(lua_State* L, const char* table, const char* key);
// The length of a string or table at the top, 0 for nil, -1 otherwise.
int LuaLengthOfTop(lua_State* L);
// A copy (new[]) of the string at the top (numbers count), or null; pops it.
char* LuaPopStringCopy(lua_State* L);
// The string at the top up to its first NUL; nil gives a string of one NUL;
// any other type leaves out unchanged. Does not pop.
void LuaToStdString(std::string& out, lua_State* L);
void LuaToCharBuffer(char* buffer, size_t size, lua_State* L);

// Sets t[name] of the table at the top to a native function.
void LuaSetFunction(lua_State* L, const char* name, lua_CFunction function);
// The global table `table` with names[i] = i and maxName = count.
void LuaExportEnum(lua_State* L, const char* table, const char* maxName, int count, const char* const* names);
// The same with names[i] = values[i]; maxName is still count.
void LuaExportEnumValues(lua_State* L, const char* table, const char* maxName, int count,
                         const char* const* names, const int32_t* values);

// Debugging: to the standard output.
void LuaDumpStack(lua_State* L);
void LuaDumpStackAndClear(lua_State* L);
// The current line one level up the call stack, -1 when none; empties the stack.
int LuaGetCurrentLine(lua_State* L);

// Argument type codes of LuaCheckArgs.
enum LuaArgType : int {
  LuaArgNil = 0,
  LuaArgBoolean,
  LuaArgNumber,
  LuaArgString,
  LuaArgTable,
  LuaArgFunction,
  LuaArgCFunction,
  LuaArgUserdata,
  LuaArgLightUserdata,
  LuaArgInteger,
};
// Checks a native function's arguments against count type codes; raises a Lua
// error (does not return) describing every mismatch, with the calling
// script's name, source and line. The report is bounded in size.
void LuaCheckArgs(lua_State* L, int count, ...);

// The error handler to give lua_pcall: a message that does not start with a
// position gets "(source:line)" of the first script frame, and an error value
// that is no text (error({})) becomes a message saying what it is.
int LuaErrorWithPosition(lua_State* L);
// The text of an error value for a log line (a non-string gives its type).
const char* LuaErrorText(lua_State* L, int index);
// Logs the error value at index once, with the script position found on the
// given thread's stack when the message does not start with one.
void LuaLogError(lua_State* L, int index, const char* what);
