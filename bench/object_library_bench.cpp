// The floor objects' script tables from a floor script: 10,000 calls of
// Actor.get_hitpoint and of GameObj.get_points (which builds a table each
// call) on an enemy among forty actors, the loop written in Lua as a
// per-turn hook would write it. A call should stay well under a microsecond.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/script/gameobjcommand.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"

namespace {

class ObjectLibraryFloor {
 public:
  ObjectLibraryFloor() {
    CGameObjManager::DestroyInstance();
    objects_ = CGameObjManager::GetInstance();
    map_.CreateCells(40, 20);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) map_.GetCell(x, y)->SetCellType(eCellType::Floor);
    }
    objects_->Initialize(&map_);
    for (int i = 0; i < 40; ++i) {
      CActor* actor = objects_->CreateActor(static_cast<int>(eActorCategory::Enemy), 1, 0, 1, -1);
      map_.PutGameObj(i, i % 20, actor);
      target_ = actor->GetHandle();
    }
    scripts_.AddCommand(new GameObjCommand(objects_));
    scripts_.Initialize();
    const std::string code =
        "function hitpoints(h) local s = 0 for i = 1, 10000 do s = s + Actor.get_hitpoint(h) end return s end\n"
        "function points(h) local s = 0 for i = 1, 10000 do s = s + GameObj.get_points(h).x end return s end\n";
    scripts_.RunChunk(code.data(), code.size(), "=bench");
  }
  ~ObjectLibraryFloor() {
    objects_->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }

  // The global function called with the enemy's handle; its result.
  int32_t Run(const char* function) {
    return LuaCallGlobalArgsInt(scripts_.GetState(), function, target_);
  }

 private:
  static int32_t LuaCallGlobalArgsInt(lua_State* L, const char* name, int handle) {
    std::vector<ScriptValue> out;
    LuaCallGlobalArgsResults(L, name, 1, out, {ScriptValue::FromInt(handle)});
    return out.empty() ? 0 : LuaTruncToInt32(out[0].value.d);
  }

  CDungeonMap map_;
  CGameObjManager* objects_ = nullptr;
  ScriptManager scripts_;
  int target_ = -1;
};

void BM_ActorGetHitpointFromLua(benchmark::State& state) {
  ObjectLibraryFloor floor;
  for (auto _ : state) benchmark::DoNotOptimize(floor.Run("hitpoints"));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ActorGetHitpointFromLua);

void BM_GameObjGetPointsFromLua(benchmark::State& state) {
  ObjectLibraryFloor floor;
  for (auto _ : state) benchmark::DoNotOptimize(floor.Run("points"));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GameObjGetPointsFromLua);

}  // namespace
