#include "game/script/luareadview.h"

namespace {

// Upvalues every closure of one view shares: the stand-ins and wrappers made
// so far (weak keys: the value each stands for), the thread's own globals
// (a script function's environment for its call) and the functions called as
// they are (function -> true, or false for print).
constexpr int kMade = 1;
constexpr int kOwnGlobals = 2;
constexpr int kPassed = 3;
constexpr int kShared = 3;  // upvalues every closure starts with
// Deep enough for any __index chain a script builds on purpose.
constexpr int kMaxChain = 100;

// Functions of the base library that leave the state as it is; print is
// kept quiet instead (its lines belong to the load that counts).
const char* const kPassedBase[] = {"assert", "error",   "ipairs",   "next",       "pairs",  "pcall",
                                   "rawequal", "rawget", "rawset",  "select",     "tonumber", "tostring",
                                   "type",   "unpack",  "xpcall",   "setmetatable", "getmetatable", "loadstring",
                                   "load"};
// Libraries whose every function works on what it is given alone.
const char* const kPassedLibraries[] = {"table", "coroutine"};

int sayNothing(lua_State*) { return 0; }

int refuse(lua_State* L) {
  return luaL_error(L, "%s is not called when a file is read ahead", lua_tostring(L, lua_upvalueindex(1)));
}

void pushShared(lua_State* L, int from) {
  for (int i = 1; i <= kShared; ++i) lua_pushvalue(L, from == 0 ? lua_upvalueindex(i) : from + i - 1);
}

// A script function, called with the thread's own globals as its
// environment and its own restored after, whether it returned or raised.
int callWithOwnGlobals(lua_State* L) {
  const int nargs = lua_gettop(L);
  const int function = lua_upvalueindex(kShared + 1);
  lua_getfenv(L, function);
  const int saved = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(kOwnGlobals));
  lua_setfenv(L, function);
  lua_pushvalue(L, function);
  for (int i = 1; i <= nargs; ++i) lua_pushvalue(L, i);
  const int status = lua_pcall(L, nargs, LUA_MULTRET, 0);
  lua_pushvalue(L, function);
  lua_pushvalue(L, saved);
  lua_setfenv(L, -2);
  lua_pop(L, 1);
  if (status != 0) return lua_error(L);
  return lua_gettop(L) - saved;
}

int readThrough(lua_State* L);

// Pushes a closure of the view over the value at `value` (absolute) with
// the shared upvalues taken from `from` (0: the running closure's own).
void pushMade(lua_State* L, int value, int from, lua_CFunction f) {
  pushShared(L, from);
  lua_pushvalue(L, value);
  lua_pushcclosure(L, f, kShared + 1);
}

// Pushes what the value at `value` (absolute) reads as through the view,
// `key` naming it for a refusal; the shared upvalues come from `from`.
void pushViewed(lua_State* L, int value, int from, int key) {
  const int type = lua_type(L, value);
  if (type != LUA_TTABLE && type != LUA_TFUNCTION) {
    lua_pushvalue(L, value);
    return;
  }
  const int made = from == 0 ? lua_upvalueindex(kMade) : from + kMade - 1;
  lua_pushvalue(L, value);
  lua_rawget(L, made);
  if (!lua_isnil(L, -1)) return;
  lua_pop(L, 1);
  if (type == LUA_TFUNCTION && lua_iscfunction(L, value)) {
    lua_pushvalue(L, value);
    lua_rawget(L, from == 0 ? lua_upvalueindex(kPassed) : from + kPassed - 1);
    const bool listed = !lua_isnil(L, -1);
    const bool passed = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (passed) {
      lua_pushvalue(L, value);
      return;
    }
    if (listed) {
      lua_pushcfunction(L, sayNothing);
    } else {
      if (lua_type(L, key) == LUA_TSTRING) {
        lua_pushvalue(L, key);
      } else {
        lua_pushliteral(L, "(a function)");
      }
      lua_pushcclosure(L, refuse, 1);
    }
    return;  // made anew each time: a refusal names the key it was reached by
  }
  if (type == LUA_TFUNCTION) {
    pushMade(L, value, from, callWithOwnGlobals);
  } else {
    // The stand-in: no keys of its own, a locked metatable reading through.
    lua_newtable(L);
    lua_createtable(L, 0, 2);
    pushMade(L, value, from, readThrough);
    lua_setfield(L, -2, "__index");
    lua_pushliteral(L, "read only");
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
  }
  lua_pushvalue(L, value);
  lua_pushvalue(L, -2);
  lua_rawset(L, made);
}

// __index of a stand-in: (stand-in, key) -> the table's value, viewed. Raw
// reads, following the table's own __index tables.
int readThrough(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, lua_upvalueindex(kShared + 1));
  for (int depth = 0; depth < kMaxChain; ++depth) {
    lua_pushvalue(L, 2);
    lua_rawget(L, 3);
    if (!lua_isnil(L, -1) || !lua_getmetatable(L, 3)) break;
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 2);
      break;
    }
    lua_replace(L, 3);
    lua_settop(L, 3);
  }
  if (lua_gettop(L) == 3) lua_pushnil(L);  // a chain past kMaxChain
  pushViewed(L, 4, 0, 2);
  return 1;
}

// Builds the view's upvalues over the state's globals at the top and the
// thread's own globals, left at the top.
void pushOwnGlobals(lua_State* L) {
  const int shared = lua_gettop(L);  // the state's globals
  lua_newtable(L);                   // kMade
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_newtable(L);  // kOwnGlobals
  lua_newtable(L);  // kPassed
  const int base = shared + 1;
  const int passed = shared + kPassed;
  // Raw reads: a metatable on the state's globals runs nothing here.
  for (const char* name : kPassedBase) {
    lua_pushstring(L, name);
    lua_rawget(L, shared);
    if (lua_iscfunction(L, -1)) {
      lua_pushboolean(L, 1);
      lua_rawset(L, passed);
    } else {
      lua_pop(L, 1);
    }
  }
  lua_pushliteral(L, "print");
  lua_rawget(L, shared);
  if (lua_iscfunction(L, -1)) {
    lua_pushboolean(L, 0);
    lua_rawset(L, passed);
  } else {
    lua_pop(L, 1);
  }
  for (const char* library : kPassedLibraries) {
    lua_pushstring(L, library);
    lua_rawget(L, shared);
    if (lua_istable(L, -1)) {
      for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1)) {
        if (!lua_iscfunction(L, -1)) continue;
        lua_pushvalue(L, -1);
        lua_pushboolean(L, 1);
        lua_rawset(L, passed);
      }
    }
    lua_pop(L, 1);
  }
  // The own globals read through a stand-in of the state's.
  const int own = shared + kOwnGlobals;
  lua_pushnil(L);
  pushViewed(L, shared, base, lua_gettop(L));
  lua_createtable(L, 0, 2);
  lua_getmetatable(L, -2);
  lua_getfield(L, -1, "__index");
  lua_setfield(L, -3, "__index");
  lua_pop(L, 1);
  lua_pushliteral(L, "read only");
  lua_setfield(L, -2, "__metatable");
  lua_setmetatable(L, own);
  lua_pushvalue(L, own);
}

}  // namespace

void LuaPushReadThroughGlobals(lua_State* L) {
  const int top = lua_gettop(L);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  pushOwnGlobals(L);
  lua_replace(L, top + 1);
  lua_settop(L, top + 1);
}
