// One frame of the action manager with 64 running actions, each a command
// sequence of 20 steps in five groups (a move, a deferred call with a record
// stored by value, a log line, then a blocking wait); goal under 0.5 ms on
// one core. When every action has finished, 64 new ones are added outside the
// timing.
// - BM_ActionManagerFrame/0: one-off sequence actions running concurrently;
// - BM_ActionManagerFrame/1: parallel actions (as the moves of 64 actors)
//   queued into one batch.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/messagelog.h"

namespace {

constexpr int kActions = 64;
constexpr int kGroups = 5;  // four steps each
constexpr float kActionFrame = 1.0f / 60.0f;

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

// A parallel action playing the same sequence, so that all 64 share a batch.
class WalkAction final : public MoveAction {
 public:
  explicit WalkAction(Walker& walker) : MoveAction(&walker.actor), walker_(walker) {}
  bool Start() override { return BuildWalk(&walker_, sequence_, nullptr); }
  void Begin() override {
    MoveAction::Begin();
    sequence_.Start();
  }
  bool Update(float dt) override {
    sequence_.Update(dt);
    return sequence_.IsFinished();
  }

 private:
  Walker& walker_;
  CCommandController sequence_;
};

void AddWalks(CActionManager& manager, std::vector<Walker>& walkers, bool batched) {
  MessageLog::getInstance().Clear();
  for (Walker& walker : walkers) {
    if (batched) {
      manager.AddAction(std::make_unique<WalkAction>(walker));
    } else {
      manager.AddConcurrentAction(std::make_unique<CCmdAction<Walker>>(nullptr, &walker, &BuildWalk));
    }
  }
}

void BM_ActionManagerFrame(benchmark::State& state) {
  CActionManager::DestroyInstance();
  CActionManager& manager = *CActionManager::GetInstance();
  const bool batched = state.range(0) != 0;
  std::vector<Walker> walkers(kActions);
  AddWalks(manager, walkers, batched);
  int64_t restarts = 0;
  for (auto _ : state) {
    if (manager.Update(kActionFrame)) {
      state.PauseTiming();
      AddWalks(manager, walkers, batched);
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["restarts"] = static_cast<double>(restarts);
  CActionManager::DestroyInstance();
  MessageLog::getInstance().Clear();
}
BENCHMARK(BM_ActionManagerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
