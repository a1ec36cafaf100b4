#pragma once
// Calls of script library functions decoded from bytes, for the fuzz target
// and the unit test that replays its inputs: a function number, an argument
// count of 0..8, then each argument as nil, a flag, a small integer, a number
// of any bits (NaN and infinities included), a short string (numeric ones
// too), a table, a handle of one of the given objects, or an item reference
// (null or one of the given items). Every call is protected; the decoder
// reports the first one that raised a Lua error.
#include <lua.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace orrin::test {

// The functions of the global tables, sorted by table then name.
struct LibraryFunction {
  std::string table;
  std::string name;
};

inline std::vector<LibraryFunction> ListLibraryFunctions(lua_State* L, const std::vector<std::string>& tables) {
  std::vector<LibraryFunction> out;
  for (const std::string& table : tables) {
    std::vector<std::string> names;
    lua_getfield(L, LUA_GLOBALSINDEX, table.c_str());
    if (lua_istable(L, -1)) {
      lua_pushnil(L);
      while (lua_next(L, -2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_isfunction(L, -1)) names.emplace_back(lua_tostring(L, -2));
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
    std::sort(names.begin(), names.end());
    for (std::string& name : names) out.push_back({table, std::move(name)});
  }
  return out;
}

struct LibraryCallInput {
  const uint8_t* data;
  size_t size;
  bool take(void* out, size_t n) {
    if (size < n) return false;
    std::memcpy(out, data, n);
    data += n;
    size -= n;
    return true;
  }
};

// What the arguments may name.
struct LibraryCallTargets {
  std::vector<int32_t> handles;
  std::vector<void*> items;
};

// One argument; false at the end of the input.
inline bool PushLibraryArgument(lua_State* L, LibraryCallInput& in, const LibraryCallTargets& targets) {
  uint8_t tag = 0;
  if (!in.take(&tag, 1)) return false;
  uint8_t pick = 0;
  switch (tag % 9) {
    case 0: lua_pushnil(L); return true;
    case 1: lua_pushboolean(L, tag & 0x80); return true;
    case 2: {
      int8_t small = 0;
      if (!in.take(&small, 1)) return false;
      lua_pushinteger(L, small);
      return true;
    }
    case 3: {
      double d = 0.0;
      if (!in.take(&d, sizeof d)) return false;
      lua_pushnumber(L, d);
      return true;
    }
    case 4: {
      char text[6] = {};
      if (!in.take(&pick, 1)) return false;
      const size_t n = std::min<size_t>(pick % 6, in.size);
      in.take(text, n);
      lua_pushlstring(L, text, n);
      return true;
    }
    case 5: lua_newtable(L); return true;
    case 6:
      if (!in.take(&pick, 1)) return false;
      lua_pushnumber(L, targets.handles.empty() ? 0 : targets.handles[pick % targets.handles.size()]);
      return true;
    case 7:
      if (!in.take(&pick, 1)) return false;
      lua_pushlightuserdata(L, targets.items.empty() || pick % 4 == 0 ? nullptr : targets.items[pick % targets.items.size()]);
      return true;
    default: {
      static const char* const kNumeric[] = {"12", "-3", "0x10", "1e9", " 7 ", "nan", "0"};
      if (!in.take(&pick, 1)) return false;
      lua_pushstring(L, kNumeric[pick % std::size(kNumeric)]);
      return true;
    }
  }
}

// Runs up to 64 decoded calls; the empty text when none raised an error,
// else "Table.name: message" of the first that did.
inline std::string RunLibraryCalls(lua_State* L, const std::vector<LibraryFunction>& functions,
                                   const LibraryCallTargets& targets, const uint8_t* data, size_t size) {
  if (functions.empty()) return {};
  LibraryCallInput in{data, size};
  uint8_t calls = 0;
  in.take(&calls, 1);
  for (int c = 0; c < calls % 64; ++c) {
    uint16_t op = 0;
    uint8_t argc = 0;
    if (!in.take(&op, sizeof op) || !in.take(&argc, 1)) break;
    const LibraryFunction& f = functions[op % functions.size()];
    const int top = lua_gettop(L);
    lua_getfield(L, LUA_GLOBALSINDEX, f.table.c_str());
    lua_getfield(L, -1, f.name.c_str());
    int pushed = 0;
    while (pushed < argc % 9 && PushLibraryArgument(L, in, targets)) ++pushed;
    const int base = lua_gettop(L) - pushed;
    if (lua_pcall(L, pushed, LUA_MULTRET, 0) != 0) {
      std::string what = f.table + "." + f.name + ": " + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
      lua_settop(L, top);
      return what;
    }
    // One result at most.
    if (lua_gettop(L) - (base - 1) > 1) {
      lua_settop(L, top);
      return f.table + "." + f.name + ": more than one result";
    }
    lua_settop(L, top);
  }
  return {};
}

}  // namespace orrin::test
