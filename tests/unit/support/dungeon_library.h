#pragma once
// A visit of the sample dungeon 1 in floor play for the "Dungeon" library's
// tests: the player waits for his turn (a waiting controller), Lua
// expressions are evaluated to text, and actors are found by handle.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "game/actor/actor.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "dungeon_visit.h"
#include "turn_controllers.h"

namespace orrin::test {

class DungeonLibraryFixture : public DungeonVisitFixture {
 protected:
  void TearDown() override {
    // The waiting controller goes with the fixture: no later visit may ask it.
    if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRules().controllerOf = nullptr;
    DungeonVisitFixture::TearDown();
  }
  void OpenPlaying() {
    ASSERT_NO_FATAL_FAILURE(Open());
    TurnManager::getInstance()->GetRules().controllerOf = [this](CActor& actor) -> IActorController* {
      return &actor == dungeon_->GetMap()->GetViewer() ? &waiting_ : actor.GetController();
    };
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    dungeon_->Update(kFrame);  // "enter_floor"
  }
  // The value of a Lua expression as text ("nil" for nil).
  std::string Eval(const std::string& expr) {
    lua_State* L = dungeon_->GetLuaState();
    const int top = lua_gettop(L);
    std::string out;
    if (luaL_dostring(L, ("return tostring(" + expr + ")").c_str()) != 0) {
      out = std::string("error: ") + lua_tostring(L, -1);
    } else {
      out = lua_tostring(L, -1);
    }
    lua_settop(L, top);
    return out;
  }
  int Number(const std::string& expr) { return std::stoi(Eval(expr)); }
  // Frames until the floor index changes or the visit leaves play.
  void RunUntilTheFloorEnds(int limit = 3000) {
    for (int frame = 0; frame < limit && dungeon_->GetState() == CDungeon::FloorPlayState && scenes_.empty(); ++frame) {
      fade_.Finish();
      dungeon_->Update(kFrame);
    }
  }
  CActor* Actor(int handle) {
    IGameObj* obj = CGameObjManager::GetInstance()->FindByHandle(handle);
    return obj && obj->GetGameObjType() == eGameObjType::Actor ? static_cast<CActor*>(obj) : nullptr;
  }

  WaitingController waiting_;
};

}  // namespace orrin::test
