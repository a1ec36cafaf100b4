// Tirnessa: an enemy turn of fifty actors on a 60 x 36 floor, unseen (a dark
// floor without a viewer): ten rank-4 Tirnessas each strike the partner
// before her with the flaming sword, whose fire area sets the cells ahead
// alight, and feed on blood at the turn's end; the forty others (the ten
// partners struck, four more partners and twenty-six plain enemies) take
// their turn-end hook only. The fires are put out between iterations.
// Goal: under 0.1 ms CPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/tirnessa.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"

namespace {

constexpr int kTirnessaBenchCount = 10;
constexpr int kTirnessaBenchRank = 4;
constexpr int kTirnessaBenchSword = 2;
constexpr int kTirnessaBenchPartners = 4;
constexpr int kTirnessaBenchPlain = 36;

void RunTirnessaActions() {
  CActionManager* actions = CActionManager::GetInstance();
  for (int frame = 0; frame < 4000 && !actions->Update(0.05f); ++frame) {
  }
}

void PutOutFires(CDungeonMap& map, CGameObjManager& objects) {
  while (IGameObj* landform = objects.GetList(eGameObjType::Landform).head) {
    map.RemoveLandform(static_cast<CLandform*>(landform));
  }
  objects.DestroyReleased(nullptr);
}

void BM_TirnessaTenSwordsAndFeeding(benchmark::State& state) {
  const std::vector<std::string> rows(36, std::string(60, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.map.SetDark(true);
  floor.StartObjects();
  CGameObjManager& objects = *CGameObjManager::GetInstance();
  FloorPopulation population;
  population.objects = &objects;
  population.makeLandform = [&objects](int32_t type) { return objects.CreateLandform(type); };
  floor.map.SetPopulation(population);
  GameRandom::Instance().setSeed(11);
  std::vector<CActor*> swordswomen;
  std::vector<CActor*> others;
  // Each Tirnessa faces north at a partner of a million HP, in two rows far apart.
  for (int i = 0; i < kTirnessaBenchCount; ++i) {
    const int x = 5 + 11 * (i % 5);
    const int y = i < 5 ? 10 : 28;
    CActor* t = floor.Add(eActorCategory::Enemy, x, y, 1'000'000, Tirnessa::kActorType);
    t->rank_ = kTirnessaBenchRank;
    t->GetBehaviour()->Setup();
    t->facing_ = 0;
    swordswomen.push_back(t);
    others.push_back(floor.Add(eActorCategory::Friend, x, y - 1, 1'000'000'000));
  }
  for (int i = 0; i < kTirnessaBenchPartners; ++i) others.push_back(floor.Add(eActorCategory::Friend, 2 + i, 34, 1000));
  for (int i = 0; i < kTirnessaBenchPlain - kTirnessaBenchCount; ++i) {
    others.push_back(floor.Add(eActorCategory::Enemy, 2 + i, 1, 1000));
  }
  const int feeding = static_cast<int>(eConditionType::BloodFeeding);
  int fed = 0;
  size_t fires = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    PutOutFires(floor.map, objects);
    for (CActor* t : swordswomen) t->conditions_.Remove(feeding);
    state.ResumeTiming();
    for (size_t i = 0; i < swordswomen.size(); ++i) {
      CActor* t = swordswomen[i];
      CActionManager::GetInstance()->Add(
          std::make_unique<CAttackAction>(t, others[i], t->GetBehaviour()->GetAttackMethod(kTirnessaBenchSword)));
      RunTirnessaActions();
    }
    for (CActor* t : swordswomen) t->GetBehaviour()->OnTurnAI();
    for (CActor* a : others) a->GetBehaviour()->OnTurnAI();
    state.PauseTiming();
    fed = 0;
    for (CActor* t : swordswomen) fed += t->conditions_.IsActive(feeding) ? 1 : 0;
    fires = static_cast<size_t>(objects.GetList(eGameObjType::Landform).count);
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  PutOutFires(floor.map, objects);
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  if (fed != kTirnessaBenchCount) state.SkipWithError("not every Tirnessa fed on blood");
  if (fires == 0) state.SkipWithError("the swords set no fire");
  state.counters["fires"] = static_cast<double>(fires);
}
BENCHMARK(BM_TirnessaTenSwordsAndFeeding)->Unit(benchmark::kMicrosecond);

}  // namespace
