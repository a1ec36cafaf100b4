#pragma once
// Calls of the dungeon's script libraries ("Dungeon", "GameObj", "Actor",
// and "Npc" while a conversation has made it) with argument lists made from a
// byte source: shared by the libFuzzer
// target and the unit test that replays fixed lists and kept crashers.
//
// A call is a function picked by index from the three tables (names sorted,
// so an input means the same call while the tables keep their functions)
// and up to nine arguments, each nil, a boolean, a number (small, a live
// handle, an extreme or NaN), a string (numeric or not), a table, a function,
// or a value an earlier call returned (no item references). Each call is protected; the libraries
// raise no error for any argument list but a refused argument (Lua's "bad
// argument #n" error, which names it), so any other error is reported to the
// caller.
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "game/dungeon/gameobjmanager.h"

namespace library_calls {

using fuzz_input::Bytes;

inline constexpr const char* kTables[] = {"Dungeon", "GameObj", "Actor", "Npc"};

// "Table.name" of every function of the given tables the state has, sorted.
inline std::vector<std::string> FunctionNames(lua_State* L, std::span<const char* const> tables) {
  std::vector<std::string> names;
  for (const char* table : tables) {
    lua_getglobal(L, table);
    if (lua_istable(L, -1)) {
      lua_pushnil(L);
      while (lua_next(L, -2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_isfunction(L, -1)) {
          names.push_back(std::string(table) + "." + lua_tostring(L, -2));
        }
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
  }
  std::sort(names.begin(), names.end());
  return names;
}
// The same of the dungeon's libraries.
inline std::vector<std::string> FunctionNames(lua_State* L) { return FunctionNames(L, kTables); }

// A live object's handle, or the counter's next one (named by nothing).
inline int32_t SomeHandle(uint8_t pick) {
  std::vector<int32_t> handles;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (eGameObjType type : {eGameObjType::Actor, eGameObjType::Item, eGameObjType::Landform, eGameObjType::Effector}) {
      for (IGameObj* obj : objects->GetList(type)) handles.push_back(obj->GetHandle());
    }
    for (IGameObj* obj : objects->GetPending()) handles.push_back(obj->GetHandle());
  }
  if (handles.empty()) return pick;
  return handles[pick % handles.size()];
}

// Pushes one argument chosen by the bytes; `kept` holds earlier results
// (registry references).
inline void PushArgument(lua_State* L, Bytes& bytes, const std::vector<int>& kept) {
  const uint8_t kind = bytes.Next();
  switch (kind % 16) {
    case 0: lua_pushnil(L); break;
    case 1: lua_pushboolean(L, 0); break;
    case 2: lua_pushboolean(L, 1); break;
    case 3: lua_pushnumber(L, static_cast<int8_t>(bytes.Next())); break;
    case 4: lua_pushnumber(L, SomeHandle(bytes.Next())); break;
    case 5: lua_pushnumber(L, bytes.Int32()); break;
    case 6: {
      const double extremes[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), 1e300, -1e300, 2147483648.0,
                                 -2147483649.0, 4294967296.0, 0.5, -0.5, 99999999.0, 1e-300};
      lua_pushnumber(L, extremes[bytes.Next() % std::size(extremes)]);
      break;
    }
    case 7: lua_pushnumber(L, static_cast<double>(bytes.Int32()) / 256.0); break;
    case 8: lua_pushstring(L, std::to_string(static_cast<int8_t>(bytes.Next())).c_str()); break;
    case 9: {
      const char* texts[] = {"", "x", "0", "0x10", " 7 ", "1e9", "nan", "-", "\xff\xfe", "99999999999"};
      lua_pushstring(L, texts[bytes.Next() % std::size(texts)]);
      break;
    }
    case 10: lua_newtable(L); break;
    case 11: lua_getglobal(L, "print"); break;
    case 12: lua_pushstring(L, std::to_string(SomeHandle(bytes.Next())).c_str()); break;
    default:
      if (kept.empty()) {
        lua_pushnumber(L, SomeHandle(bytes.Next()));
      } else {
        lua_rawgeti(L, LUA_REGISTRYINDEX, kept[bytes.Next() % kept.size()]);
      }
      break;
  }
}

// The function of the sorted names that two bytes pick.
inline const std::string& PickName(const std::vector<std::string>& names, Bytes& bytes) {
  const uint16_t pick = static_cast<uint16_t>((bytes.Next() << 8) | bytes.Next());
  return names[pick % names.size()];
}

// Whether an error's text is a library function refusing one of its arguments.
inline bool IsArgumentError(const std::string& error) { return error.find("bad argument #") != std::string::npos; }

// Calls "Table.name" protected with the `count` arguments `push` pushes (one
// a call) and keeps its results in `kept` (at most 32), except nil and item
// references: a kept reference could outlive its item. An error's text in
// `error`; false for any error but a refused argument, true otherwise.
template <typename PushOne>
bool CallNamed(lua_State* L, const std::string& called, int count, PushOne&& push, std::vector<int>& kept,
               std::string& error) {
  const size_t dot = called.find('.');
  const int top = lua_gettop(L);
  lua_getglobal(L, called.substr(0, dot).c_str());
  lua_getfield(L, -1, called.c_str() + dot + 1);
  lua_remove(L, -2);
  for (int i = 0; i < count; ++i) push();
  if (lua_pcall(L, count, LUA_MULTRET, 0) != 0) {
    error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(an error value that is no string)";
    lua_settop(L, top);
    return IsArgumentError(error);
  }
  for (int i = top + 1; i <= lua_gettop(L) && kept.size() < 32; ++i) {
    if (lua_isnil(L, i) || lua_type(L, i) == LUA_TLIGHTUSERDATA) continue;
    lua_pushvalue(L, i);
    kept.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
  }
  lua_settop(L, top);
  return true;
}

// One call: the function, up to nine arguments, the results kept.
inline bool CallOne(lua_State* L, const std::vector<std::string>& names, Bytes& bytes, std::vector<int>& kept,
                    std::string& called, std::string& error) {
  if (names.empty()) return true;
  called = PickName(names, bytes);
  const int count = bytes.Next() % 10;
  return CallNamed(L, called, count, [&] { PushArgument(L, bytes, kept); }, kept, error);
}

}  // namespace library_calls
