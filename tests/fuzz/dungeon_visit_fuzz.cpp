// libFuzzer target over the dungeon visit: the sample dungeon's floor set-up,
// 60 frames and the tear-down, with the floor's hooks replaced by functions
// written from the fuzz bytes: errors, yields, endless loops (also around
// pcall, in coroutines and at the chunk's top level), memory hogs, wrong
// returns, nonsense library arguments, hooks that undefine or redefine hooks,
// globals that are no functions. The visit must log a bad hook once and go
// on. Needs a built data folder, by
// default the test build's run folder (ORRIN_FUZZ_DATA overrides it):
//   build/fuzz/tests/fuzz/fuzz_dungeon_visit -max_total_time=600 corpus/visit
#include <fuzzer/FuzzedDataProvider.h>

#include <lua.hpp>

#include <cstdint>
#include <string>

#include "fuzz/visit_fuzz.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/item/dungeonitemmanager.h"
#include "game/menu/dungeonscreens.h"
#include "game/script/luahelpers.h"
#include "vx/system/logging.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 60;

const char* const kHooks[] = {"setup_flags", "enter_dungeon", "init", "retrieve_items", "supply_items",
                              "setup",       "prologue",      "loaded", "enter_floor", "spawn_event"};

const char* const kBodies[] = {
    "",
    "error('broken')",
    "error({})",
    "coroutine.yield()",
    "while true do end",
    "return 1, 2, 3",
    "return {}",
    "return nil",
    "local t = {} for i = 1, 100 do t[i] = i end return t",
    "init = 5",
    "loaded = nil",
    "enter_floor = function() error('late') end",
    "setmetatable(_G, nil)",
    "return string.rep('x', 10)",
    "local a = nil; return a.b",
    "return coroutine.yield(1)",
    "while true do pcall(function() while true do end end) end",
    "local function f() pcall(f) pcall(f) end f()",
    "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
    "local s = 'x' for i = 1, 30 do s = s .. s end",
    "local t = {} while true do t[#t + 1] = {} end",
    "newproxy(true)",
    "Dungeon.create_actor('x', {}, nil)",
    "Dungeon.create_item(nil)",
    "GameObj.get_points(-5)",
    "Actor.add_item(123456, 1, 1)",
};

visit_fuzz::Services* g_world = nullptr;

std::string HookChunk(FuzzedDataProvider& data) {
  std::string chunk = "local shadow = {}\n";
  for (const char* hook : kHooks) {
    if (!data.ConsumeBool()) continue;
    std::string body;
    const int parts = data.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < parts; ++i) {
      body += kBodies[data.ConsumeIntegralInRange<size_t>(0, std::size(kBodies) - 1)];
      body += "\n";
    }
    chunk += "shadow['" + std::string(hook) + "'] = function(...)\n" + body + "end\n";
  }
  if (data.ConsumeBool()) chunk += "shadow['loaded'] = 42\n";
  chunk +=
      "setmetatable(_G, { __newindex = function(t, k, v) if shadow[k] == nil then rawset(t, k, v) end end,\n"
      "                   __index = function(t, k) return shadow[k] end })\n"
      "for k in pairs(shadow) do rawset(_G, k, nil) end\n";
  // Work at the chunk's own top level, as a floor file's runs at the floor set-up.
  if (data.ConsumeBool()) {
    chunk += kBodies[data.ConsumeIntegralInRange<size_t>(0, std::size(kBodies) - 1)];
    chunk += "\n";
  }
  return chunk;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_world = visit_fuzz::StartServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  GameData& game = g_world->game;
  game.Reset();
  game.SelectCharacter(GameData::kMainCharacter);
  game.currentDungeon = data.ConsumeIntegralInRange<uint16_t>(0, 2);
  game.run.floor = data.ConsumeIntegralInRange(0, 3);
  game.floorSeed = data.ConsumeIntegral<uint32_t>();
  game.stateFlags = data.ConsumeIntegral<uint8_t>() & 0x06;
  if (data.ConsumeBool()) game.AddPartyMember(data.ConsumeIntegralInRange<int16_t>(0, 163));
  game.vars.SetFlag(0, data.ConsumeBool() && data.ConsumeBool());
  DungeonRelay::getInstance().Reset();
  if (data.ConsumeBool()) {
    DungeonRelay::getInstance().teleportFloorScript = data.ConsumeIntegralInRange(-1, 5);
    DungeonRelay::getInstance().teleportColumn = data.ConsumeIntegralInRange(-2, 70);
    DungeonRelay::getInstance().teleportRow = data.ConsumeIntegralInRange(-2, 40);
    DungeonRelay::getInstance().teleportDirection = data.ConsumeIntegralInRange(-1, 9);
  }
  const std::string chunk = HookChunk(data);
  {
    CDungeon dungeon(MakeVisitScreens());
    const visit_fuzz::CurrentVisit current(dungeon);
    DungeonHost host;
    host.effectPlaying = [](int32_t) { return false; };
    dungeon.SetHost(host);
    if (dungeon.Initialize() && dungeon.Create()) {
      lua_State* L = dungeon.GetLuaState();
      // Through the script host, as the game runs a chunk.
      if (LuaLoadText(L, chunk.data(), chunk.size(), "=fuzz hooks") == 0) LuaProtectedCall(L, 0, 0, "fuzz hooks");
      lua_settop(L, 0);
      for (int frame = 0; frame < kFrames && !dungeon.HasFailed(); ++frame) {
        g_world->fade.Finish();
        dungeon.Update(kFrame);
        dungeon.RegisterDraw();
        g_world->queue.Clear();
      }
    }
  }
  DestroyDungeonItemManager();
  return 0;
}
