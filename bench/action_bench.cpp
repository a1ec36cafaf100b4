// One frame of the action manager with 64 running actions, each a command
// sequence of 20 steps in five groups (a move, a deferred call with a record
// stored by value, a log line, then a blocking wait); goal under 0.5 ms on
// one core. When every action has finished, 64 new ones are added outside the
// timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/action/cmdobject.h"
#include "game/action/cmdpresent.h"
#include "game/action/deferredcall.h"
#include "game/dungeon/actor.h"
#include "game/dungeon/messagelog.h"

namespace {

constexpr int kActions = 64;
constexpr int kGroups = 5;  // four steps each
constexpr float kFrame = 1.0f / 60.0f;

// What a deferred rule call carries, copied into the call.
struct HitRecord {
  int damage = 0;
  int target = 0;
  float knockBack = 0.0f;
};

struct Walker {
  CActor actor;
  int hits = 0;
  void TakeHit(const HitRecord& hit) { hits += hit.damage; }
};

bool BuildWalk(Walker* walker, CCommandController& sequence, void*) {
  for (int g = 0; g < kGroups; ++g) {
    const FloatPoint from{100.0f * static_cast<float>(g), 0.0f};
    const FloatPoint to{100.0f * static_cast<float>(g + 1), 50.0f};
    sequence.Emplace<CCmdMoveLocation>(&walker->actor, from, to, 0.0f, 0.2f, 1);
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(walker, &Walker::TakeHit, HitRecord{g + 1, walker->actor.GetHandle(), 0.5f}), 0.1f);
    sequence.Emplace<CCmdLogMessage>("The walker takes a step.", 0.1f);
    sequence.Emplace<CCmdWait>(0.25f, true);
  }
  return true;
}

void AddWalks(CActionManager& manager, std::vector<Walker>& walkers) {
  MessageLog::GetInstance().Clear();
  for (Walker& walker : walkers) {
    manager.AddConcurrentAction(std::make_unique<CCmdAction<Walker>>(nullptr, &walker, &BuildWalk));
  }
}

void BM_ActionManagerFrame(benchmark::State& state) {
  CActionManager::DestroyInstance();
  CActionManager& manager = *CActionManager::GetInstance();
  std::vector<Walker> walkers(kActions);
  AddWalks(manager, walkers);
  int64_t restarts = 0;
  for (auto _ : state) {
    if (manager.Update(kFrame)) {
      state.PauseTiming();
      AddWalks(manager, walkers);
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["restarts"] = static_cast<double>(restarts);
  CActionManager::DestroyInstance();
  MessageLog::GetInstance().Clear();
}
BENCHMARK(BM_ActionManagerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
