// Mivrosa's cold spell over her room, unseen (a dark floor without a
// viewer), presentation off: an enemy Mivrosa in a 20 x 10 room with twenty
// other actors (the player, partners and enemies, two of them Frelkas the
// chill passes over) and ten landforms (puddles, turbulent air, updrafts,
// one under an actor), every target slowed and the water and air turned to
// ice and cold air. The actors' conditions and the landforms are laid again
// between phases (timing paused). Goal: under 0.1 ms CPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/chars/mivrosa.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"
#include "unit/support/dungeon_floor.h"

namespace {

constexpr int kOthers = 20;
constexpr int kLandforms = 10;

// The ten landforms on the room's seventh row, every other cell, but the
// first, which lies under an actor.
void LayLandforms(CDungeonMap& map, orrin::bench::SetupCheck& setup) {
  const eLandformType kinds[] = {eLandformType::Puddle, eLandformType::TurbulentAir, eLandformType::Updraft};
  for (int i = 0; i < kLandforms; ++i) {
    const Orrin::Primitive::QzPoint at{2 + 2 * i, i == 0 ? 9 : 7};
    setup.Require(map.CreateLandform(static_cast<int>(kinds[i % 3]), at, PlaceExact) != nullptr,
                  "a landform could not be laid");
  }
}

void BM_ColdSpellOverTwentyActorsAndTenLandforms(benchmark::State& state) {
  const std::vector<std::string> rows(12, std::string(24, '.'));
  orrin::bench::ActorFloor floor{rows};
  AddTestRoom(floor.map, 1, 1, 20, 10);
  floor.map.SetDark(true);
  floor.StartObjects();
  FloorPopulation population;
  population.objects = CGameObjManager::GetInstance();
  population.makeLandform = [](int32_t type) { return CGameObjManager::GetInstance()->CreateLandform(type); };
  floor.map.SetPopulation(population);
  GameRandom::Instance().setSeed(7);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  CActor* mivrosa = floor.Add(eActorCategory::Enemy, 10, 5, 500, Mivrosa::kActorType);
  std::vector<CActor*> others;
  for (int i = 0; i < kOthers; ++i) {
    const eActorCategory category = i == 0 ? eActorCategory::Player : i < 4 ? eActorCategory::Friend : eActorCategory::Enemy;
    const int type = i == 5 || i == 6 ? ActorTypeOf(eActorType::Frelka) : 1;
    others.push_back(floor.Add(category, 2 + 2 * (i % 10), i < 10 ? 3 : 9, 500, type));
  }
  CAttackMethod* cold = mivrosa->GetBehaviour()->GetAttackMethod(Mivrosa::kColdIndex);
  floor.setup.Require(cold != nullptr, "Mivrosa has no cold spell");
  if (floor.setup.Failed(state)) return;
  int slowed = 0;
  int iced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (CActor* actor : others) actor->conditions_.RemoveAll();
    orrin::bench::RemoveAllLandforms(floor.map);
    LayLandforms(floor.map, floor.setup);
    state.ResumeTiming();
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(mivrosa, others.front(), cold));
    state.PauseTiming();
    slowed = 0;
    for (CActor* actor : others) slowed += actor->HasCondition(eConditionType::Slow) ? 1 : 0;
    iced = 0;
    for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Landform)) {
      const auto* landform = static_cast<const CLandform*>(obj);
      iced += !obj->IsReleased() && (landform->IsType(eLandformType::Icicle) || landform->IsType(eLandformType::ColdDraft));
    }
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  if (floor.setup.Failed(state)) return;
  if (slowed != kOthers - 2) state.SkipWithError("the chill did not slow every target but the Frelkas");
  if (iced != kLandforms - 1) state.SkipWithError("the chill did not turn every landform but the trodden puddle");
  state.counters["slowed"] = slowed;
  state.counters["iced"] = iced;
}
BENCHMARK(BM_ColdSpellOverTwentyActorsAndTenLandforms)->Unit(benchmark::kMicrosecond);

}  // namespace
