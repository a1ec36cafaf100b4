// The Lua host: a typed field read over a 1,000-record table, a native call
// from Lua, and a coroutine's create, resume and destroy in a state holding a
// few thousand records (each destroy runs a full collection).
#include <benchmark/benchmark.h>

#include <string>

#include "game/state/gamerandom.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"

namespace {

// records = { {id = 1, hp = 10, name = 'r1'}, ... } of the given count.
void makeRecords(ScriptManager& manager, int count) {
  const std::string code = "records = {} for i = 1, " + std::to_string(count) +
                           " do records[i] = { id = i, hp = i * 10, rate = i / 7, name = 'r' .. i } end";
  manager.RunChunk(code.data(), code.size(), "=bench");
}

void BM_TypedFieldReadOver1000Records(benchmark::State& state) {
  ScriptManager manager;
  manager.Initialize();
  lua_State* L = manager.GetState();
  makeRecords(manager, 1000);
  lua_getfield(L, LUA_GLOBALSINDEX, "records");
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 1; i <= 1000; ++i) {
      LuaPushIndex(L, i);
      int32_t hp = 0;
      LuaReadField(hp, L, "hp");
      sum += hp;
      lua_pop(L, 1);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TypedFieldReadOver1000Records);

void BM_NativeCallFromLua(benchmark::State& state) {
  ScriptManager manager;
  manager.Initialize();
  GameRandom::Instance().setSeed(1);
  const std::string code = "function loop() local s = 0 for i = 1, 1000 do s = s + Lua.divi(i, 3) end return s end";
  manager.RunChunk(code.data(), code.size(), "=bench");
  lua_State* L = manager.GetState();
  for (auto _ : state) benchmark::DoNotOptimize(LuaCallGlobalInt(L, "loop"));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_NativeCallFromLua);

void BM_CoroutineCreateResumeDestroy(benchmark::State& state) {
  ScriptManager manager;
  manager.Initialize();
  makeRecords(manager, static_cast<int>(state.range(0)));
  const std::string code = "function hook(n) local t = n coroutine.yield() return t end";
  manager.RunChunk(code.data(), code.size(), "=bench");
  for (auto _ : state) {
    ScriptCoroutine* co = manager.CreateCoroutine();
    lua_getfield(co->thread, LUA_GLOBALSINDEX, "hook");
    co->Resume(co->PushArgs({ScriptValue::FromInt(1)}));
    co->Resume(0);
    manager.DestroyCoroutine(co);
  }
}
BENCHMARK(BM_CoroutineCreateResumeDestroy)->Arg(3000);

}  // namespace
