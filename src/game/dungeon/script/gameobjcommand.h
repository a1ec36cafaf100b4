#pragma once
// GameObjCommand: the binding module that publishes itself as the global
// "GameObjCommand" and builds the tables "GameObj" (what every floor object
// has: look, place, animation) and "Actor" (an actor's status, conditions,
// inventory and equipment). The functions follow the conventions of
// scriptargs.h and raise no Lua error.
//
// Each table is built by its own registration function, defined next to its
// functions (gameobjlibrary.cpp, actorlibrary.cpp). Owned by the visit's
// ScriptManager; it does not own the object manager. Main thread only.
#include <lua.hpp>

#include "game/script/scriptcommand.h"

class CGameObjManager;

class GameObjCommand : public ScriptCommandBase<GameObjCommand> {
 public:
  static constexpr const char* kName = "GameObjCommand";

  explicit GameObjCommand(CGameObjManager* objects) : objects_(objects) {}

  // "GameObj", then "Actor".
  bool RegisterFunctions(lua_State* L) override;
  const char* GetName() const override { return kName; }

  // The module of the state; pushes it above the arguments (see scriptargs.h).
  static GameObjCommand* Self(lua_State* L) { return FromState(L, kName); }
  CGameObjManager* GetObjects() const { return objects_; }

  // Each builds its global table with every function in order.
  static void RegisterGameObjTable(lua_State* L);
  static void RegisterActorTable(lua_State* L);

 private:
  CGameObjManager* objects_ = nullptr;
};
