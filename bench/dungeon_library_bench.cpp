// The "Dungeon" library from a floor script as per-turn hooks call it: 10,000
// calls, the loop written in Lua, of Dungeon.get_global_value, of
// Dungeon.set_cell_event (a CallScript event built and stored in a cell,
// replacing the one before) and of Dungeon.post_log (a line into the message
// log), in a visit of the sample Lantern Caves' first floor in play. Goal:
// under 2 microseconds a call.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "game/adventure/adventuresystem.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptlimits.h"
#include "support/visit_world.h"

namespace {

constexpr float kLibraryFrame = 1.0f / 60.0f;
constexpr int kCalls = 10000;

// A visit of the first floor in floor play, with the benchmark's loops loaded.
class LibraryVisit {
 public:
  LibraryVisit() {
    if (!world_.ready) return;
    dungeon_ = world_.Open();
    if (!dungeon_) return;
    for (int frame = 0; frame < 2000 && !InPlay(); ++frame) {
      world_.fade_.Finish();
      dungeon_->Update(kLibraryFrame);
      if (CAdventureSystem* story = dungeon_->GetAdventure(); story && story->IsRunning()) story->End();
    }
    const std::string loops =
        "function bench_values() local s = 0 for i = 1, 10000 do s = s + Dungeon.get_global_value(i % 128) end "
        "return s end\n"
        "function bench_events() for i = 1, 10000 do Dungeon.set_cell_event(8, 8, eEventType.CallScript, "
        "eEventMode.OnCell, 'bench_noop') end end\n"
        "function bench_log() for i = 1, 10000 do Dungeon.post_log('The moss glows.') end end\n";
    if (!InPlay()) return;
    lua_State* L = dungeon_->GetLuaState();
    ready_ = LuaLoadText(L, loops.data(), loops.size(), "=bench") == 0 && LuaProtectedCall(L, 0, 0, "bench") == 0;
  }
  ~LibraryVisit() {
    dungeon_.reset();
    DestroyDungeonItemManager();
  }

  bool Ready() const { return ready_; }
  // Calls the global loop, protected and with a whole instruction budget as
  // the visit's hooks are called; the error's text when it raised one.
  std::string Run(const char* loop) {
    lua_State* L = dungeon_->GetLuaState();
    lua_getglobal(L, loop);
    if (LuaProtectedCall(L, 0, 0, loop) == 0) return {};
    std::string why = ScriptLimits::ErrorText(L, -1);
    lua_pop(L, 1);
    return why.empty() ? "an error without a message" : why;
  }

 private:
  bool InPlay() const { return dungeon_ && dungeon_->GetState() == CDungeon::FloorPlayState; }

  bench_visit::VisitWorld world_;
  std::unique_ptr<CDungeon> dungeon_;
  bool ready_ = false;
};

void RunLoop(benchmark::State& state, const char* loop) {
  LibraryVisit visit;
  if (!visit.Ready()) return state.SkipWithError("the first floor is not in play");
  for (auto _ : state) {
    if (const std::string why = visit.Run(loop); !why.empty()) {
      return state.SkipWithError(("the loop raised an error: " + why).c_str());
    }
    // The log keeps its lines: emptied outside the timing, as a floor's log is read away.
    state.PauseTiming();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_GetGlobalValueFromLua(benchmark::State& state) { RunLoop(state, "bench_values"); }
BENCHMARK(BM_GetGlobalValueFromLua)->Unit(benchmark::kMicrosecond);

void BM_SetCellEventFromLua(benchmark::State& state) { RunLoop(state, "bench_events"); }
BENCHMARK(BM_SetCellEventFromLua)->Unit(benchmark::kMicrosecond);

void BM_PostLogFromLua(benchmark::State& state) { RunLoop(state, "bench_log"); }
BENCHMARK(BM_PostLogFromLua)->Unit(benchmark::kMicrosecond);

}  // namespace
