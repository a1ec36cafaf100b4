#pragma once
// The calling conventions of the dungeon's script libraries ("Dungeon",
// "GameObj", "Actor"): how a native function reads its arguments, finds the
// objects a script names, and answers. Every function of the three tables is
// written on these, so that a wrong, missing or extra argument reads the same
// way everywhere and nothing raises a Lua error. Main thread only, inside the
// dungeon's Lua state.
//
//   static int get_hitpoint(lua_State* L) {
//     const ScriptArgs args(L);                  // before the module lookup
//     CActor* actor = args.Actor(1);
//     return actor ? ScriptReturnInt(L, actor->GetHitPoint()) : ScriptReturnNil(L);
//   }
//
// Reads, by position, never by type test:
//   - Int: a number truncated toward zero to 32 bits, a numeric string
//     converted, anything else 0. The caller narrows to its field's width.
//   - Number / Float: the same conversions as a double or a float.
//   - Flag: false for nil and false only; 0 and "" are true.
//   - String: a string, or a number in its string form; anything else null.
//   - HasInt: an optional integer is present when it is a number or a
//     numeric string.
// A function that needs its module pushes it after the arguments
// (`DungeonCommand::Self(L)`), so with n arguments position n + 1 holds the
// module: an omitted boolean read after that lookup is true, and an omitted
// number there still reads 0. `count` is taken when ScriptArgs is built, so
// build it first: it is the number of arguments the script passed, and an
// optional trailing group counts only when the script passed exactly the
// stated number (`Passed`).
//
// Objects are named by handle and found with CGameObjManager::FindByHandle
// (live objects only: a released one waiting for destruction is not found);
// the typed lookups also answer null for a handle of another kind. Item
// references are light userdata holding an item's handle (itemhandles.h): a
// stale handle or anything else reads as no item.
//
// Results: each function returns no value or exactly one (the Return helpers
// push it and give the count to return).
//
// Checked arguments, where a wrong value would make nonsense rather than
// read as 0 (an actor of a kind nobody asked for, an item of no type, a
// handle no object can have): a value of the wrong type or outside its range
// raises a Lua error naming the function and the argument, as Lua's own
// libraries do ("d001_floor01.lua:12: bad argument #2 to 'create_actor'
// (actor type: a whole number in 0..163, got string)"). ScriptHandleFirst
// wraps a library function whose argument 1 is a handle with its check. A
// handle of the right form that names no live object is no error: each
// function answers it as its table says (nil, -1, false or nothing).
//
// Lua is C: an error longjmps. Everything here is trivially destructible;
// only the checks raise, and they are meant for the start of a function,
// before any object with a destructor exists in its frame.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

#include <lua.hpp>

#include "game/item/itemhandles.h"
#include "game/script/luahelpers.h"

class CActor;
class CItem;
class CLandform;
class CEffect;
class IGameObj;
class IItemImpl;

struct ScriptArgs {
  explicit ScriptArgs(lua_State* state) : L(state), count(lua_gettop(state)) {}

  int32_t Int(int i) const { return LuaIntArg(L, i); }
  double Number(int i) const { return lua_tonumber(L, i); }
  float Float(int i) const { return LuaFloatArg(L, i); }
  bool Flag(int i) const { return LuaFlagArg(L, i); }
  // Null for anything but a string or a number.
  const char* String(int i) const;
  bool HasInt(int i) const { return i <= count && lua_isnumber(L, i) != 0; }
  // Argument i as an integer when present, else the fallback.
  int32_t IntOr(int i, int32_t fallback) const { return HasInt(i) ? Int(i) : fallback; }
  // True when the script passed exactly n arguments.
  bool Passed(int n) const { return count == n; }

  // The live object named by the handle at i, of any kind or of one kind;
  // null when there is none (or no object manager).
  IGameObj* Object(int i) const;
  CActor* Actor(int i) const;
  CItem* Item(int i) const;
  CLandform* Landform(int i) const;
  CEffect* Effect(int i) const;
  // The item reference at i; null for anything but a light userdata holding
  // a live item's handle.
  IItemImpl* ItemRef(int i) const;

  lua_State* L;
  int count;
};

// The live object of a handle (null when none); the handle lookup behind
// ScriptArgs, for handles a function holds already.
IGameObj* ScriptFindObject(int32_t handle);
CActor* ScriptFindActor(int32_t handle);

inline int ScriptReturnNone(lua_State*) { return 0; }
inline int ScriptReturnNil(lua_State* L) {
  lua_pushnil(L);
  return 1;
}
inline int ScriptReturnInt(lua_State* L, int64_t v) {
  lua_pushnumber(L, static_cast<lua_Number>(v));
  return 1;
}
inline int ScriptReturnNumber(lua_State* L, double v) {
  lua_pushnumber(L, v);
  return 1;
}
inline int ScriptReturnBool(lua_State* L, bool v) {
  lua_pushboolean(L, v ? 1 : 0);
  return 1;
}
// A null text answers nil.
inline int ScriptReturnString(lua_State* L, const char* v) {
  if (v) {
    lua_pushstring(L, v);
  } else {
    lua_pushnil(L);
  }
  return 1;
}
// Items travel to and from scripts as light userdata holding their handle
// (itemhandles.h), never their address: a reference a script keeps past its
// item's end names nothing. Pushes the item's reference; no item pushes the
// null reference (a null light userdata, not nil).
void ScriptPushItemRef(lua_State* L, const IItemImpl* item);
// The reference of a handle, live or not.
void ScriptPushItemHandle(lua_State* L, ItemHandle handle);
// The live item whose handle the light userdata at i holds; null for any
// other value (a stale handle, a pointer, another type).
IItemImpl* ScriptItemRefAt(lua_State* L, int i);
// An item reference; null answers nil.
int ScriptReturnItemRef(lua_State* L, IItemImpl* item);
// An object's handle; null answers nil.
int ScriptReturnHandle(lua_State* L, const IGameObj* obj);
// A new record-like table of numbers under string keys.
int ScriptReturnFields(lua_State* L, std::initializer_list<std::pair<const char*, int64_t>> fields);

// Argument i as a whole number in lo..hi; raises otherwise. `what` names
// the argument in the error.
int32_t ScriptCheckInt(lua_State* L, int i, const char* what, int32_t lo, int32_t hi);
// Argument i when it is a number (or a numeric string) or nil (reads 0);
// raises for any other value.
int32_t ScriptCheckIntOrNil(lua_State* L, int i, const char* what);
// Argument i as a handle: a whole number of 0 or more; raises otherwise.
int32_t ScriptCheckHandle(lua_State* L, int i);
// An item category at i and a type of that category at i + 1; raises otherwise.
void ScriptCheckItemKind(lua_State* L, int i);

template <lua_CFunction F>
int ScriptHandleFirst(lua_State* L) {
  ScriptCheckHandle(L, 1);
  return F(L);
}

// One function of a library table: its Lua name and its native function.
struct ScriptLibraryFunction {
  const char* name;
  lua_CFunction function;
};
// Builds the global table `table` with every function under its name, in
// order (closures without upvalues).
void ScriptRegisterLibrary(lua_State* L, const char* table, std::span<const ScriptLibraryFunction> functions);
