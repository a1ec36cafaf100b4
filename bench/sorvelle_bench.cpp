// Sorvelle and the masked dancer's omen form:
// - BM_SorvelleRedSmashAtItsBound: the red flurry on a Berserk foe, whose
//   every roll hits, so that it stops at its bound of 32 bursts; unseen (no
//   viewer), HP put back between uses (timing paused). Goal: under 50 us.
// - BM_SorvellePartnerFrameInRed: a partner Sorvelle in her red aura, her
//   update and draw (the aura's included) through the engine renderer on the
//   null device. Goal: under 20 us.
// - BM_OmenTurnEndWithBeamAndSummon: the omen form's turn end with its
//   rabbits' beam due, over a room of 30 actors, and its summon of rabbits;
//   the floor dark, its player out of sight in the corridor. The beam always
//   plays its presentation: its sequence is built, not played. Rabbits,
//   HP and the actors' cells put back between turns (timing paused).
//   Goal: under 0.5 ms CPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/chars/nevelisk.h"
#include "game/actor/chars/sorvelle.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/actor_sprite_engine.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"

namespace {

constexpr int32_t kSorvelleBenchHp = 1'000'000'000;
constexpr float kSorvelleFrame = 1.0f / 60.0f;

void StartSorvelleFloor(orrin::bench::ActorFloor& floor) {
  floor.map.SetDark(true);
  floor.StartObjects();
  GameRandom::Instance().setSeed(7);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  TurnManager::getInstance();
}

void BM_SorvelleRedSmashAtItsBound(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(12, 8)};
  StartSorvelleFloor(floor);
  CActor* sorvelle = floor.Add(eActorCategory::Friend, 4, 4, kSorvelleBenchHp, Sorvelle::kActorType);
  CActor* foe = floor.Add(eActorCategory::Enemy, 5, 4, kSorvelleBenchHp);
  foe->conditions_.Add(static_cast<int>(eConditionType::Berserk), -1, false);
  auto* smash = dynamic_cast<RedAuraSmash*>(sorvelle->GetBehaviour()->GetAttackMethod(Sorvelle::kSmashIndex));
  if (smash == nullptr || !foe->HasCondition(eConditionType::Berserk)) {
    state.SkipWithError("no flurry or no Berserk foe");
    return;
  }
  int64_t bursts = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(sorvelle, foe, smash));
    state.PauseTiming();
    bursts += smash->GetBurstCount();
    foe->hp_ = kSorvelleBenchHp;
    CActionManager::GetInstance()->Clear();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["bursts"] = benchmark::Counter(static_cast<double>(bursts), benchmark::Counter::kAvgIterations);
  if (smash->GetBurstCount() != RedAuraSmash::kMaxBursts) state.SkipWithError("the flurry did not reach its bound");
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
}
BENCHMARK(BM_SorvelleRedSmashAtItsBound)->Unit(benchmark::kMicrosecond);

void BM_SorvellePartnerFrameInRed(benchmark::State& state) {
  QuietLog quiet;
  orrin::bench::ActorSpriteEngine engine;
  if (!engine.ok) {
    state.SkipWithError("no engine or sample archives");
    return;
  }
  orrin::bench::ActorFloor floor{{".....", ".....", "....."}};
  floor.StartObjects();
  CActor* partner = floor.Add(eActorCategory::Friend, 2, 1, 100, Sorvelle::kActorType);
  // A sample sheet: the bench loads no status data, which names hers.
  partner->SetTexture(1);
  auto* self = dynamic_cast<Sorvelle*>(partner->GetBehaviour());
  for (int i = 0; self != nullptr && i < 20 && self->GetAura() != 1; ++i) self->ChangeAura();
  if (self == nullptr || self->GetAura() != 1 || partner->GetFrameTable().empty()) {
    state.SkipWithError("no red aura or no sheet for the partner");
    return;
  }
  partner->pixelPos_ = {640.0f, 360.0f};
  const FloatPoint camera{0.0f, 0.0f};
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    partner->Update(kSorvelleFrame);
    engine.frame([&] { partner->Draw(engine.renderer->getSpriteDraw(), camera); });
  }
}
BENCHMARK(BM_SorvellePartnerFrameInRed)->Unit(benchmark::kMicrosecond);

void BM_OmenTurnEndWithBeamAndSummon(benchmark::State& state) {
  QuietLog quiet;
  constexpr int kOthers = 30;
  // A 10 x 6 room (columns 1..10, rows 1..6) and a corridor row below it.
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(20, 12)};
  AddTestRoom(floor.map, 1, 1, 10, 6);
  StartSorvelleFloor(floor);
  // The summons come from the floor's population.
  FloorPopulation population;
  population.objects = CGameObjManager::GetInstance();
  floor.map.SetPopulation(population);
  CActor* player = floor.Add(eActorCategory::Player, 16, 10, kSorvelleBenchHp);
  floor.map.SetViewer(player);
  CActor* boss = floor.Add(eActorCategory::Boss, 5, 3, 400, BossNevelisk::kBossActorType);
  auto* omen = dynamic_cast<BossNevelisk*>(boss->GetBehaviour());
  if (omen == nullptr) {
    state.SkipWithError("no omen form");
    return;
  }
  std::vector<orrin::bench::PlacedActor> placed;
  placed.push_back({boss, {5, 3}, boss->facing_});
  for (int i = 0, cell = 0; i < kOthers; ++cell) {
    const int x = 1 + cell % 10;
    const int y = 1 + cell / 10;
    if (x == 5 && y == 3) continue;
    const eActorCategory side = i % 2 == 0 ? eActorCategory::Friend : eActorCategory::Enemy;
    CActor* actor = floor.Add(side, x, y, kSorvelleBenchHp);
    placed.push_back({actor, {x, y}, actor->facing_});
    ++i;
  }
  CGameObjManager* objects = CGameObjManager::GetInstance();
  int64_t summoned = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    omen->beamTimer_ = 0;
    omen->OnTurnAI();
    state.PauseTiming();
    // The rabbits go again, the rest back to its cells and HP.
    std::vector<IGameObj*> rabbits;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const CActor* actor = AsActor(obj);
      if (actor != nullptr && actor->actorType_ == SummonLunarabbit::kRabbitType) rabbits.push_back(obj);
    }
    summoned += static_cast<int64_t>(rabbits.size());
    for (IGameObj* rabbit : rabbits) floor.map.DestroyGameObj(rabbit);
    objects->DestroyReleased(nullptr);
    for (const orrin::bench::PlacedActor& p : placed) p.actor->hp_ = p.actor == boss ? 400 : kSorvelleBenchHp;
    orrin::bench::PutBack(floor.map, placed);
    CActionManager::GetInstance()->Clear();
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  state.counters["rabbits"] = benchmark::Counter(static_cast<double>(summoned), benchmark::Counter::kAvgIterations);
  if (summoned == 0) state.SkipWithError("no rabbit came");
  floor.map.SetViewer(nullptr);
  CActionManager::DestroyInstance();
  TurnManager::DestroyInstance();
}
BENCHMARK(BM_OmenTurnEndWithBeamAndSummon)->Unit(benchmark::kMicrosecond);

}  // namespace
