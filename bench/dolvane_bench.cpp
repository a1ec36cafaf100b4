// Dolvane: an enemy turn of ten rank-3 Dolvanes on a 60 x 36 floor, each
// pulling the partner to her side with her giant arm and punching it, unseen
// (a dark floor without a viewer; goal: under 1 ms CPU); and one frame of a
// partner Dolvane's pet: the follow or the lunge, the bob and both draw
// sides, without a device (goal: under 20 us CPU).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/chars/dolvane.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"

namespace {

constexpr int kDolvaneBenchCount = 10;
constexpr int kDolvaneBenchRank = 3;
constexpr int kDolvaneBenchGrab = 2;
constexpr int kDolvaneBenchPunch = 1;
constexpr float kDolvaneBenchFrame = 1.0f / 60.0f;

void RunDolvaneActions() {
  CActionManager* actions = CActionManager::GetInstance();
  for (int frame = 0; frame < 4000 && !actions->Update(0.05f); ++frame) {
  }
}

void BM_DolvaneTenPullAndPunch(benchmark::State& state) {
  const std::vector<std::string> rows(36, std::string(60, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(11);
  CActor* partner = floor.Add(eActorCategory::Friend, 30, 18, 1'000'000'000);
  std::vector<CActor*> dolvanes;
  for (int i = 0; i < kDolvaneBenchCount; ++i) {
    // In a row five cells north and south of the partner: beyond her rank, in the arm's reach.
    CActor* d = floor.Add(eActorCategory::Enemy, 26 + 2 * (i % 5), i < 5 ? 13 : 23, 1000, Dolvane::kActorType);
    d->rank_ = kDolvaneBenchRank;
    d->GetBehaviour()->Setup();
    dolvanes.push_back(d);
  }
  int moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    partner->hp_ = partner->maxHp_;
    floor.map.PutGameObj(30, 18, partner);
    state.ResumeTiming();
    for (CActor* d : dolvanes) {
      for (int method : {kDolvaneBenchGrab, kDolvaneBenchPunch}) {
        CActionManager::GetInstance()->Add(
            std::make_unique<CAttackAction>(d, partner, d->GetBehaviour()->GetAttackMethod(method)));
        RunDolvaneActions();
      }
    }
    state.PauseTiming();
    moved = partner->GetPoints().x != 30 || partner->GetPoints().y != 18 ? 1 : 0;
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::GetInstance().Clear();
    state.ResumeTiming();
  }
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  if (moved == 0) state.SkipWithError("the partner was never pulled");
}
BENCHMARK(BM_DolvaneTenPullAndPunch);

void BM_DolvanePetFrame(benchmark::State& state) {
  const std::vector<std::string> rows(12, std::string(20, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.StartObjects();
  CActor* partner = floor.Add(eActorCategory::Friend, 8, 6, 500, Dolvane::kActorType);
  auto* d = dynamic_cast<Dolvane*>(partner->GetBehaviour());
  if (d == nullptr || d->Pet() == nullptr) {
    state.SkipWithError("no pet");
    return;
  }
  const FloatPoint camera{0.0f, 0.0f};
  int frame = 0;
  for (auto _ : state) {
    // Every half second she turns, and every second the pet lunges.
    if (frame % 30 == 0) partner->facing_ = (partner->facing_ + 1) & 7;
    if (frame % 60 == 0) d->LungePetAt({10, 6});
    d->OnUpdate(kDolvaneBenchFrame);
    d->DrawBehind(nullptr, camera);
    d->DrawInFront(nullptr, camera);
    ++frame;
  }
  benchmark::DoNotOptimize(d->PetRest());
}
BENCHMARK(BM_DolvanePetFrame);

}  // namespace
