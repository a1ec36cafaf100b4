// Dolvane: an enemy turn of ten rank-3 Dolvanes on a 60 x 36 floor, each
// pulling the partner to her side with her giant arm and punching it, unseen
// (a dark floor without a viewer; goal: under 1 ms CPU); and one frame of a
// partner Dolvane with her pet: her update (the pet's follow or lunge and
// its bob) and her draw with the pet behind or in front of her, through the
// engine renderer on the null device (goal: under 20 us CPU).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/dolvane.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/actor_sprite_engine.h"
#include "support/quiet_log.h"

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
    if (floor.setup.Failed(state)) return;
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
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  if (moved == 0) state.SkipWithError("the partner was never pulled");
}
BENCHMARK(BM_DolvaneTenPullAndPunch);

void BM_DolvanePetFrame(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("no engine or sample archives");
    return;
  }
  const std::vector<std::string> rows(12, std::string(20, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.StartObjects();
  CActor* partner = floor.Add(eActorCategory::Friend, 8, 6, 500, Dolvane::kActorType);
  partner->SetTexture(kSheetDolvane);
  auto* d = dynamic_cast<Dolvane*>(partner->GetBehaviour());
  if (d == nullptr || d->Pet() == nullptr || partner->GetFrameTable().empty()) {
    state.SkipWithError("no pet or no sheet");
    return;
  }
  const FloatPoint camera{0.0f, 0.0f};
  int frame = 0;
  int drawnByHer = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    // Every half second she turns (the pet changes sides), and every second the pet lunges.
    if (frame % 30 == 0) partner->facing_ = (partner->facing_ + 1) & 7;
    if (frame % 60 == 0) d->LungePetAt({10, 6});
    partner->Update(kDolvaneBenchFrame);
    engine.frame([&] { partner->Draw(engine.renderer->getSpriteDraw(), camera); });
    // At rest she draws the pet with her body; lunging or catching up, the floor does.
    drawnByHer += d->Pet()->visible_ == 0 ? 1 : 0;
    ++frame;
  }
  if (frame >= 60 && drawnByHer == 0) state.SkipWithError("the pet never rested to be drawn with her");
  // Its pose's picture loads in the background; wait for it before asking.
  CTextureContainer::getInstance().loadTogether({d->Pet()->GetTexture().get()});
  if (d->Pet()->GetTexture().resolve() == nullptr) state.SkipWithError("the pet drew no picture");
  benchmark::DoNotOptimize(d->PetRest());
}
BENCHMARK(BM_DolvanePetFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
