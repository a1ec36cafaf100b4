// Two turn ends of the landforms that strike, on a dark 40 x 20 floor whose
// viewer stands far off, so both are resolved unseen (everything applied at
// once, no steps):
// - a star ritual's turn end over its 9 x 7 area holding 30 actors (15
//   partners it blesses and heals, 15 enemies it curses and hurts, each with
//   Quick for a good condition to lose), the caster a partner outside the area;
// - the burst of a caloric feather among 8 enemies, built as the concurrent
//   action of its third turn end and played out.
// The floors are set up untimed. Goal: under 0.5 ms CPU each in a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformcaloric.h"
#include "game/dungeon/landformritual.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "support/setup_check.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

constexpr int kTrialWidth = 40;
constexpr int kTrialHeight = 20;
constexpr float kTrialFrame = 1.0f / 60.0f;
constexpr Orrin::Primitive::QzPoint kRitualCell{20, 10};
constexpr int kRitualActors = 30;

struct TrialFloor {
  CDungeonMap map;
  CGameObjManager* objects = nullptr;
  orrin::bench::SetupCheck setup;  // asked before the timed step

  TrialFloor() {
    objects = CGameObjManager::GetInstance();
    BuildFloor(map, std::vector<std::string>(kTrialHeight, std::string(kTrialWidth, '.')));
    map.SetDark(true);
    objects->Initialize(&map);
    FloorPopulation population;
    population.objects = objects;
    population.items = CDungeonItemManager::GetInstance();
    population.makeLandform = [this](int32_t type) { return objects->CreateLandform(type); };
    map.SetPopulation(population);
    map.SetViewer(Add(eActorCategory::Player, 0, 0));
  }
  // A refusal is kept in `setup` and gives an actor off the floor.
  CActor* Add(eActorCategory category, int x, int y) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
    if (!setup.Require(actor != nullptr && map.SetGameObjCell(x, y, actor), "an actor could not be made or placed")) {
      return &offFloor_;
    }
    actor->hp_ = actor->maxHp_ = 100000;
    if (category == eActorCategory::Friend) map.GetFriends().push_back(actor);
    return actor;
  }
  // None, kept in `setup`, when the landform could not be laid.
  CLandform* Lay(eLandformType type, Orrin::Primitive::QzPoint at) {
    CLandform* landform = map.CreateLandform(static_cast<int>(type), at, PlaceExact);
    setup.Require(landform != nullptr, "a landform could not be laid");
    return landform;
  }

 private:
  CActor offFloor_;
};

void PlayOut(CActionManager* actions) {
  for (int frame = 0; frame < 100000 && !actions->Update(kTrialFrame); ++frame) {
  }
}

// A fresh floor with fresh object and action managers.
std::unique_ptr<TrialFloor> NewFloor() {
  CGameObjManager::DestroyInstance();
  CActionManager::DestroyInstance();
  CDungeonItemManager::GetInstance()->Clear();
  return std::make_unique<TrialFloor>();
}

void TearDownFloor(std::unique_ptr<TrialFloor>& floor) {
  CActionManager::DestroyInstance();
  CGameObjManager::GetInstance()->ReleaseAll(false);
  CGameObjManager::DestroyInstance();
  floor.reset();
  MessageLog::getInstance().Clear();
}

void BM_StarRitualTurnEnd(benchmark::State& state) {
  orrin::test::LoadedItemDatabase database;
  if (!database.load(orrin::test::EmptyItemDescChunks())) {
    state.SkipWithError("the item database did not load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto floor = NewFloor();
    CActor* caster = floor->Add(eActorCategory::Friend, kRitualCell.x + 8, kRitualCell.y);
    for (int n = 0; n < kRitualActors; ++n) {
      const int x = kRitualCell.x - 4 + n % 9;
      const int y = kRitualCell.y - 3 + n / 9;
      CActor* actor = floor->Add(n % 2 == 0 ? eActorCategory::Friend : eActorCategory::Enemy, x, y);
      actor->conditions_.Add(static_cast<int>(eConditionType::Quick), 10, true);
    }
    CLandform* landform = floor->Lay(eLandformType::StarRitual, kRitualCell);
    auto* ritual = landform != nullptr ? dynamic_cast<CStarRitualImpl*>(landform->GetImpl()) : nullptr;
    if (floor->setup.Failed(state)) break;
    if (ritual == nullptr) {
      state.SkipWithError("the star ritual has no ritual of its own");
      break;
    }
    ritual->SetCaster(caster);
    CActionManager* actions = CActionManager::GetInstance();
    state.ResumeTiming();

    landform->QueueTurnUpdate();
    PlayOut(actions);

    state.PauseTiming();
    if (ritual->GetCountdown() != CStarRitualImpl::kStartCountdown - 1) state.SkipWithError("the ritual did not count");
    TearDownFloor(floor);
    state.ResumeTiming();
  }
  DestroyDungeonItemManager();
}
BENCHMARK(BM_StarRitualTurnEnd)->Unit(benchmark::kMicrosecond);

void BM_CaloricFeatherBurstUnseen(benchmark::State& state) {
  orrin::test::LoadedItemDatabase database;
  if (!database.load(orrin::test::EmptyItemDescChunks())) {
    state.SkipWithError("the item database did not load");
    return;
  }
  constexpr Orrin::Primitive::QzPoint at{20, 10};
  int64_t hurt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto floor = NewFloor();
    CLandform* feather = floor->Lay(eLandformType::CaloricFeather, at);
    const CCell* cell = floor->map.GetCellAt(at);
    std::vector<CActor*> enemies;
    for (int d = 0; d < DirectionCount; ++d) {
      const CCell* beside = cell->GetNeighbour(d);
      enemies.push_back(floor->Add(eActorCategory::Enemy, beside->GetPoint().x, beside->GetPoint().y));
    }
    if (floor->setup.Failed(state)) break;
    CActionManager* actions = CActionManager::GetInstance();
    // Two turn ends pass untimed; the third bursts.
    for (int turn = 0; turn < CCaloricImpl::kBurstTurn - 1; ++turn) {
      feather->QueueTurnUpdate();
      PlayOut(actions);
    }
    state.ResumeTiming();

    feather->QueueTurnUpdate();
    PlayOut(actions);

    state.PauseTiming();
    for (const CActor* enemy : enemies) hurt += enemy->hp_ < enemy->maxHp_ ? 1 : 0;
    if (!feather->IsReleased()) state.SkipWithError("the feather did not burst");
    TearDownFloor(floor);
    state.ResumeTiming();
  }
  state.counters["hurt"] = benchmark::Counter(static_cast<double>(hurt), benchmark::Counter::kAvgIterations);
  DestroyDungeonItemManager();
}
BENCHMARK(BM_CaloricFeatherBurstUnseen)->Unit(benchmark::kMicrosecond);

}  // namespace
