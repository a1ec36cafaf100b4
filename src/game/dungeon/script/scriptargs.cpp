/*
 * Reads and checks what scripts pass to the dungeon's native functions, and pushes the answers
 * back. The lenient readers turn a bad argument into 0 or null, while the ScriptCheck functions go
 * through argumentError, which leaves by longjmp. Object lookups end in ScriptFindObject; item
 * references travel as handles packed into light userdata by ScriptPushItemHandle and unpacked by
 * ScriptItemRefAt.
 */
#include "game/dungeon/script/scriptargs.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "game/actor/actor.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemhandles.h"

namespace {

// The value at i for an error message: a number as itself, anything else by its type.
void describeValue(lua_State* L, int i, char* out, size_t size) {
  // lua_type, unlike lua_isnumber, does not take a numeric string for a number, so a refused "2.5"
  // is reported as string.
  if (lua_type(L, i) == LUA_TNUMBER) {
    std::snprintf(out, size, "%.14g", lua_tonumber(L, i));
  } else {
    std::snprintf(out, size, "%s", luaL_typename(L, i));
  }
}

// Raises "bad argument #i to '<function>' (<what>: <wanted>, got <value>)"; does not return.
[[noreturn]] void argumentError(lua_State* L, int i, const char* what, const char* wanted) {
  // Plain char arrays, because the longjmp out of luaL_argerror skips destructors; snprintf cuts
  // an overlong text to fit.
  char got[40];
  describeValue(L, i, got, sizeof got);
  char message[160];
  std::snprintf(message, sizeof message, "%s: %s, got %s", what, wanted, got);
  luaL_argerror(L, i, message);
  std::abort();  // luaL_argerror longjmps
}

// Numeric strings pass, as lua_isnumber accepts them. For 0..163, 3.0 and "7" are accepted, while
// 3.5, NaN, infinity and 164 are refused.
bool wholeNumberIn(lua_State* L, int i, double lo, double hi) {
  if (lua_isnumber(L, i) == 0) return false;
  const double v = lua_tonumber(L, i);
  return std::isfinite(v) && v == std::trunc(v) && v >= lo && v <= hi;
}

// The type is compared before the cast, since static_cast checks nothing: an item's handle asked
// for as an actor gives null.
template <class T>
T* scriptFindOfType(int32_t handle, eGameObjType type) {
  IGameObj* obj = ScriptFindObject(handle);
  return obj && obj->GetGameObjType() == type ? static_cast<T*>(obj) : nullptr;
}

}  // namespace

IGameObj* ScriptFindObject(int32_t handle) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects ? objects->FindByHandle(handle) : nullptr;
}

CActor* ScriptFindActor(int32_t handle) { return scriptFindOfType<CActor>(handle, eGameObjType::Actor); }

const char* ScriptArgs::String(int i) const {
  const int type = lua_type(L, i);
  // lua_tostring converts a number in its stack slot, so the argument is a string to any later
  // lua_type.
  return type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tostring(L, i) : nullptr;
}

IGameObj* ScriptArgs::Object(int i) const { return ScriptFindObject(Int(i)); }
CActor* ScriptArgs::Actor(int i) const { return ScriptFindActor(Int(i)); }
CItem* ScriptArgs::Item(int i) const { return scriptFindOfType<CItem>(Int(i), eGameObjType::Item); }
CLandform* ScriptArgs::Landform(int i) const { return scriptFindOfType<CLandform>(Int(i), eGameObjType::Landform); }
CEffect* ScriptArgs::Effect(int i) const { return scriptFindOfType<CEffect>(Int(i), eGameObjType::Effector); }

IItemImpl* ScriptArgs::ItemRef(int i) const { return ScriptItemRefAt(L, i); }

void ScriptPushItemRef(lua_State* L, const IItemImpl* item) {
  ScriptPushItemHandle(L, item != nullptr ? item->GetItemHandle() : kNoItemHandle);
}

void ScriptPushItemHandle(lua_State* L, ItemHandle handle) {
  lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<uintptr_t>(handle)));
}

IItemImpl* ScriptItemRefAt(lua_State* L, int i) {
  if (lua_type(L, i) != LUA_TLIGHTUSERDATA) return nullptr;
  const auto value = reinterpret_cast<uintptr_t>(lua_touserdata(L, i));
  // The range is tested before narrowing, as cutting a pointer down to a handle could name an
  // unrelated live item.
  return value <= std::numeric_limits<ItemHandle>::max() ? FindLiveItem(static_cast<ItemHandle>(value)) : nullptr;
}

int32_t ScriptCheckInt(lua_State* L, int i, const char* what, int32_t lo, int32_t hi) {
  // argumentError does not return, so the cast below sees a whole number that fits int32_t.
  if (!wholeNumberIn(L, i, lo, hi)) {
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "a whole number in %d..%d", lo, hi);
    argumentError(L, i, what, wanted);
  }
  return static_cast<int32_t>(lua_tonumber(L, i));
}

int32_t ScriptCheckIntOrNil(lua_State* L, int i, const char* what) {
  if (lua_isnoneornil(L, i)) return 0;
  if (lua_isnumber(L, i) == 0) argumentError(L, i, what, "a number or nil");
  return LuaIntArg(L, i);
}

int32_t ScriptCheckHandle(lua_State* L, int i) {
  return ScriptCheckInt(L, i, "handle", 0, std::numeric_limits<int32_t>::max());
}

void ScriptCheckItemKind(lua_State* L, int i) {
  // The category is checked first because ItemTypeCount is asked with it; a category of 12 types
  // accepts 0..11 at i + 1.
  const int32_t category = ScriptCheckInt(L, i, "item category", 0, kItemCategoryCount - 1);
  ScriptCheckInt(L, i + 1, "item type", 0, ItemTypeCount(category) - 1);
}

int ScriptReturnItemRef(lua_State* L, IItemImpl* item) {
  if (item) {
    ScriptPushItemRef(L, item);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

int ScriptReturnHandle(lua_State* L, const IGameObj* obj) {
  if (obj) {
    lua_pushnumber(L, obj->GetHandle());
  } else {
    lua_pushnil(L);
  }
  return 1;
}

int ScriptReturnFields(lua_State* L, std::initializer_list<std::pair<const char*, int64_t>> fields) {
  lua_newtable(L);
  for (const auto& [key, value] : fields) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_setfield(L, -2, key);
  }
  return 1;
}

// Key and table go on the stack first, so lua_settable finds them at -2 and -1, pops both and
// leaves the stack at its old height.
void ScriptRegisterLibrary(lua_State* L, const char* table, std::span<const ScriptLibraryFunction> functions) {
  lua_pushstring(L, table);
  lua_newtable(L);
  for (const ScriptLibraryFunction& f : functions) LuaSetFunction(L, f.name, f.function);
  lua_settable(L, LUA_GLOBALSINDEX);
}
