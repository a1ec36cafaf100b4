#pragma once
// The "GameObj" and "Actor" tables over a small floor: the sample item data
// loaded (so weapons grow and shields fit), the object manager on a 5 × 3
// floor, and the GameObjCommand module published into the test's Lua state
// with the item enumerations. Actors are made as the floor makes them.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/script/gameobjcommand.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/dictionaries/itemenums.h"
#include "game/script/luahelpers.h"
#include "dungeon_floor.h"
#include "equip_fixture.h"

namespace orrin::test {

class ObjectLibraryTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
    CGameObjManager::DestroyInstance();
    TurnManager::DestroyInstance();
    objects_ = CGameObjManager::GetInstance();
    // The visit makes the item manager before any script runs; without it no
    // item can be created, whichever test runs first.
    CDungeonItemManager::GetInstance();
    BuildFloor(map_, {".....", ".....", "....."});
    objects_->Initialize(&map_);
    ObjectHandleCounter() = kFirstHandle;
    L = scripts_.GetState();
    LuaExportDungeonItemEnums(L);
    module_ = std::make_unique<GameObjCommand>(objects_);
    ASSERT_TRUE(module_->Register(L));
    ASSERT_TRUE(module_->RegisterFunctions(L));
  }
  void TearDown() override {
    objects_->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
    TurnManager::DestroyInstance();
    // Ended, not only cleared: the next fixture's item services must meet a
    // manager made under them.
    DestroyDungeonItemManager();
    EquipTest::TearDown();
  }

  // An actor of the category on the floor at (x, y).
  CActor* actor(eActorCategory category, int x = 1, int y = 1) {
    CActor* made = objects_->CreateActor(static_cast<int>(category), 1, 0, 1, -1);
    map_.PutGameObj(x, y, made);
    return made;
  }

  bool run(const std::string& code) { return scripts_.RunChunk(code.data(), code.size(), "=test"); }
  // The value of a Lua expression; `h` names the handle given.
  ScriptValue eval(const std::string& expression, int handle = -1) {
    lua_pushnumber(L, handle);
    lua_setglobal(L, "h");
    return LuaEvalString(L, ("return " + expression).c_str());
  }
  double number(const std::string& expression, int handle = -1) {
    const ScriptValue v = eval(expression, handle);
    EXPECT_EQ(v.tag, ScriptValue::Number) << expression;
    return v.tag == ScriptValue::Number ? v.value.d : -12345.0;
  }
  bool flag(const std::string& expression, int handle = -1) {
    const ScriptValue v = eval(expression, handle);
    EXPECT_EQ(v.tag, ScriptValue::Boolean) << expression;
    return v.tag == ScriptValue::Boolean && v.value.b;
  }
  // The error an expression raises, empty when it raises none; `h` as above.
  std::string error(const std::string& expression, int handle = -1) {
    lua_pushnumber(L, handle);
    lua_setglobal(L, "h");
    const int top = lua_gettop(L);
    std::string out;
    if (luaL_dostring(L, ("return " + expression).c_str()) != 0) out = LuaErrorText(L, -1);
    lua_settop(L, top);
    return out;
  }
  // Runs statements with `h` set to the handle.
  bool call(const std::string& statements, int handle) {
    lua_pushnumber(L, handle);
    lua_setglobal(L, "h");
    return run(statements);
  }

  // Handles start here, so that 0 (what a non-number reads as) names nothing.
  static constexpr uint32_t kFirstHandle = 100;

  CDungeonMap map_;
  CGameObjManager* objects_ = nullptr;
  lua_State* L = nullptr;
  std::unique_ptr<GameObjCommand> module_;
};

}  // namespace orrin::test
