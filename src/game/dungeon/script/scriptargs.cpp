#include "game/dungeon/script/scriptargs.h"

#include "game/actor/actor.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/item.h"
#include "game/item/itemhandles.h"

namespace {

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
  return type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tostring(L, i) : nullptr;
}

IGameObj* ScriptArgs::Object(int i) const { return ScriptFindObject(Int(i)); }
CActor* ScriptArgs::Actor(int i) const { return ScriptFindActor(Int(i)); }
CItem* ScriptArgs::Item(int i) const { return scriptFindOfType<CItem>(Int(i), eGameObjType::Item); }
CLandform* ScriptArgs::Landform(int i) const { return scriptFindOfType<CLandform>(Int(i), eGameObjType::Landform); }
CEffect* ScriptArgs::Effect(int i) const { return scriptFindOfType<CEffect>(Int(i), eGameObjType::Effector); }

IItemImpl* ScriptArgs::ItemRef(int i) const {
  return lua_type(L, i) == LUA_TLIGHTUSERDATA ? LiveItemOrNull(lua_touserdata(L, i)) : nullptr;
}

int ScriptReturnItemRef(lua_State* L, IItemImpl* item) {
  if (item) {
    lua_pushlightuserdata(L, item);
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

void ScriptRegisterLibrary(lua_State* L, const char* table, std::span<const ScriptLibraryFunction> functions) {
  lua_pushstring(L, table);
  lua_newtable(L);
  for (const ScriptLibraryFunction& f : functions) LuaSetFunction(L, f.name, f.function);
  lua_settable(L, LUA_GLOBALSINDEX);
}
