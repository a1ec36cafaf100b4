#pragma once
// A dungeon visit over the run folder's sample dungeons (Lantern Caves, a
// fresh entry, floor seed 4242) with a recording script state and a host that
// notes what the visit asks of it: every hook call is noted before it runs,
// hooks can be made to fail, loop or return at once, and fake time drives
// the floor set-up.
//
//   class MyTest : public orrin::test::DungeonVisitFixture {};
//   TEST_F(MyTest, X) { ASSERT_NO_FATAL_FAILURE(Open()); RunUntilPlay(); ... }
//
// Main thread only.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame_step.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/menu/dungeonscreens.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "mounted_game_files.h"
#include "run_folder.h"
#include "services_record.h"
#include "visit_services.h"

namespace orrin::test {

// Globals that are functions go into a shadow table; reading one gives a
// wrapper that notes the name in `calls` first. Hooks named in `failing`
// raise an error, in `raising` call the function given there first; in
// `stubbed` they return at once.
inline constexpr char kRecorder[] = R"(
calls, failing, looping, stubbed, raising = {}, {}, {}, {}, {}
local hooks = {setup_flags = 1, enter_dungeon = 1, init = 1, retrieve_items = 1, supply_items = 1, setup = 1,
               prologue = 1, loaded = 1, enter_floor = 1}
local shadow = {}
for k in pairs(hooks) do shadow[k] = rawget(_G, k); rawset(_G, k, nil) end
setmetatable(_G, {
  __newindex = function(t, k, v)
    if hooks[k] then shadow[k] = v else rawset(t, k, v) end
  end,
  __index = function(t, k)
    local f = shadow[k]
    if f == nil then return nil end
    return function(...)
      calls[#calls + 1] = k
      if failing[k] then error("broken on purpose") end
      if raising[k] then raising[k]() end
      if looping[k] then while true do end end
      if stubbed[k] then return end
      return f(...)
    end
  end,
})
function defined(name) return shadow[name] ~= nil end
)";

class DungeonVisitFixture : public testing::Test, protected VisitServices {
 protected:
  DungeonVisitFixture() : VisitServices([] { return 7u; }) {}
  void SetUp() override {
    runFolder_.emplace();
    files_.emplace();
    Install();
    DungeonRelay::getInstance().Reset();
    DestroyDungeonItemManager();
    StartFreshRun(4242);
  }
  void TearDown() override {
    dungeon_.reset();
    DestroyDungeonItemManager();
    DungeonRelay::getInstance().Reset();
    files_.reset();
    runFolder_.reset();
  }

  // Makes, initialises and creates the visit, then starts recording.
  void Open() {
    dungeon_.emplace(MakeVisitScreens());
    DungeonHost host;
    host.changeScene = [this](int32_t id) { scenes_.push_back(id); };
    host.saveSlot = [this] { return ++saves_, saveAccepted_; };
    host.showSaveIndicator = [this] { ++indicators_; };
    host.playEffect = [this](int32_t set, const std::vector<int32_t>& args) {
      effects_.push_back(set);
      effectArgs_ = args;
    };
    host.effectPlaying = [this](int32_t) { return effectPlays_; };
    host.skipKeyPressed = [this] { return skip_; };
    host.beginTextureBatch = [this] { ++batchBegins_; };
    host.endTextureBatch = [this] { ++batchEnds_; };
    host.textureBatchDone = [this] { return batchDone_; };
    host.playBgm = [this](int32_t id) { music_.push_back(id); };
    host.stopBgm = [this](float seconds) { musicStops_.push_back(seconds); };
    host.storeItem = storeItem_;
    dungeon_->SetHost(host);
    ASSERT_TRUE(dungeon_->Initialize());
    ASSERT_TRUE(dungeon_->Create());
    lua_State* L = dungeon_->GetLuaState();
    ASSERT_EQ(luaL_dostring(L, kRecorder), 0) << lua_tostring(L, -1);
    Stub("prologue");  // the sample story scene waits for a reader
  }
  void Lua(const std::string& code) {
    lua_State* L = dungeon_->GetLuaState();
    ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
  }
  void Stub(const char* hook) { Lua(std::string("stubbed['") + hook + "'] = true"); }
  std::vector<std::string> Calls() {
    std::vector<std::string> names;
    lua_State* L = dungeon_->GetLuaState();
    lua_getfield(L, LUA_GLOBALSINDEX, "calls");
    for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
      lua_rawgeti(L, -1, i);
      names.push_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return names;
  }
  bool Defined(const char* name) {
    lua_State* L = dungeon_->GetLuaState();
    lua_getfield(L, LUA_GLOBALSINDEX, "defined");
    lua_pushstring(L, name);
    lua_call(L, 1, 1);
    const bool defined = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return defined;
  }
  // Frames of fake time, the fade finished at once, until the visit plays or gives up.
  int RunUntilPlay(int limit = 2000) {
    int frames = 0;
    while (frames < limit && dungeon_->GetState() != CDungeon::FloorPlayState && !dungeon_->HasFailed() &&
           scenes_.empty()) {
      fade_.Finish();
      dungeon_->Update(kFrame);
      ++frames;
    }
    return frames;
  }
  int CountActors(eActorCategory category) {
    int n = 0;
    if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
      for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) n += static_cast<CActor*>(obj)->category_ == category;
    }
    return n;
  }

  std::optional<InRunFolder> runFolder_;
  std::optional<MountedGameFiles> files_;
  ServicesRecord services_;
  std::optional<CDungeon> dungeon_;
  std::vector<int32_t> scenes_;
  std::vector<int32_t> effects_;
  std::vector<int32_t> effectArgs_;
  int saves_ = 0;
  bool saveAccepted_ = true;
  int indicators_ = 0;
  bool effectPlays_ = false;
  bool skip_ = false;
  int batchBegins_ = 0;
  int batchEnds_ = 0;
  bool batchDone_ = true;
  std::vector<int32_t> music_;       // ids played
  std::vector<float> musicStops_;    // fade seconds of each stop
  // Given to the visit as its storage at Open; empty: no storage.
  std::function<void(IItemImpl* item)> storeItem_;
};

}  // namespace orrin::test
