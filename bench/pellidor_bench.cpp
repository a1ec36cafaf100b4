// Pellidor: the turn-start water blessing of fifty enemy Pellidors standing
// beside a river on a 60 x 36 floor, each given Regenerate, Strong and Quick
// anew (goal: under 50 us CPU for the fifty); and her river wave's three
// streams over twenty foes and thirty loose traps, unseen: the listing, the
// carrying downstream and the puddles (goal: under 0.5 ms CPU).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/chars/pellidor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/trapkinds.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/actor_floor.h"
#include "support/quiet_log.h"

namespace {

// Up to fifty waders get a cell each: the column formula repeats after 25, and beyond the first 25
// they go to the south bank, so a larger count would put two on one cell.
constexpr int kPellidorBenchCount = 50;
constexpr int kPellidorBenchRiverRow = 18;

// Each pass strips the conditions off the clock and times only the fifty turn starts. The result
// is checked once, after the last pass.
void BM_PellidorWaterBlessingOfFifty(benchmark::State& state) {
  const std::vector<std::string> rows(36, std::string(60, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.StartObjects();
  for (int x = 0; x < 60; ++x) floor.map.GetCell(x, kPellidorBenchRiverRow)->SetCellType(eCellType::Water);
  std::vector<CActor*> waders;
  for (int i = 0; i < kPellidorBenchCount; ++i) {
    // Two banks of twenty-five, north and south of the river.
    const int row = i < 25 ? kPellidorBenchRiverRow - 1 : kPellidorBenchRiverRow + 1;
    // Columns run from 5 to 53 in steps of two, inside the 60-wide floor. For example i = 27 gives
    // column 5 + 2 * 2 = 9 on row 19.
    waders.push_back(floor.Add(eActorCategory::Enemy, 5 + 2 * (i % 25), row, 1000, Pellidor::kActorType));
  }
  // These must match what the turn start grants: a condition missing here would stay on from the
  // second pass, and the timing would no longer be of a fresh blessing.
  const int blessing[] = {static_cast<int>(eConditionType::Regenerate), static_cast<int>(eConditionType::Strong),
                          static_cast<int>(eConditionType::Quick)};
  int blessed = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    for (CActor* w : waders) {
      for (int type : blessing) w->conditions_.Remove(type);
    }
    state.ResumeTiming();
    for (CActor* w : waders) w->GetBehaviour()->OnTurnStartAI();
  }
  // Nothing is removed after the last pass, so its conditions are still there to count. Quick
  // alone stands for the three.
  for (CActor* w : waders) blessed += w->HasCondition(eConditionType::Quick) ? 1 : 0;
  if (blessed != kPellidorBenchCount) state.SkipWithError("a wader went without the blessing");
}
BENCHMARK(BM_PellidorWaterBlessingOfFifty)->Unit(benchmark::kMicrosecond);

constexpr int kPellidorWaveFoes = 20;
constexpr int kPellidorWaveGoods = 30;
constexpr int kPellidorWaveRow = 18;
constexpr int kPellidorWaveIndex = 4;

// Every pass starts from the same layout: foes and traps go back to their recorded cells and the
// landforms are destroyed, all untimed, before the wave is prepared and executed on the clock.
void BM_PellidorRiverWaveOverTwentyFoes(benchmark::State& state) {
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  GameServices::getInstance().gameData = &game;
  // Drops any managers left by an earlier benchmark, so their state does not carry into this one.
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  const std::vector<std::string> rows(36, std::string(60, '.'));
  orrin::bench::ActorFloor floor{rows};
  floor.map.SetDark(true);
  floor.StartObjects();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  FloorPopulation population;
  population.objects = objects;
  population.items = CDungeonItemManager::GetInstance();
  // Lets the map create landforms through the object manager, whose landform list the untimed
  // reset empties.
  population.makeLandform = [objects](int32_t type) { return objects->CreateLandform(type); };
  floor.map.SetPopulation(population);
  GameRandom::Instance().setSeed(5);
  CActor* wader = floor.Add(eActorCategory::Player, 10, kPellidorWaveRow, 1000, Pellidor::kActorType);
  wader->facing_ = 2;  // east: the streams run along rows 17 to 19 from column 11
  // An object with its starting cell, used to put it back before each pass and, for foes, to tell
  // whether it moved.
  struct Placed {
    IGameObj* object;
    int x;
    int y;
  };
  std::vector<Placed> foes;
  for (int i = 0; i < kPellidorWaveFoes; ++i) {
    const int x = 11 + (i % 10);
    // Foes fill rows 17 and 19 and leave the wader's row 18 free of them: i = 13 gives column 14,
    // row 19.
    const int y = kPellidorWaveRow - 1 + (i / 10) * 2;
    // The same foes are reused through these pointers in every pass, so they have to outlive all
    // the waves; hence the billion HP.
    foes.push_back({floor.Add(eActorCategory::Enemy, x, y, 1'000'000'000), x, y});
  }
  std::vector<Placed> goods;
  for (int i = 0; i < kPellidorWaveGoods; ++i) {
    const int x = 11 + (i % 10);
    // Traps fill all three rows, so those on rows 17 and 19 share their cells with foes: i = 25
    // gives column 16, row 19.
    const int y = kPellidorWaveRow - 1 + i / 10;
    CItem* trap = floor.map.CreateItemByType(static_cast<int>(eItemCategory::Trap),
                                             static_cast<int>(eTrapType::Hunger), {x, y}, PlaceExact);
    if (trap == nullptr) {
      state.SkipWithError("the loose goods could not be laid");
      return;
    }
    goods.push_back({trap, x, y});
  }
  CAttackMethod* wave = wader->GetBehaviour()->GetAttackMethod(kPellidorWaveIndex);
  int carried = 0;
  if (floor.setup.Failed(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    for (const Placed& p : foes) floor.map.PutGameObj(p.x, p.y, p.object);
    for (const Placed& p : goods) floor.map.PutGameObj(p.x, p.y, p.object);
    while (IGameObj* landform = objects->GetList(eGameObjType::Landform).head) floor.map.DestroyGameObj(landform);
    objects->DestroyReleased(nullptr);
    // Keeps messages from piling up from pass to pass.
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
    wave->Prepare(wader, nullptr, nullptr);
    // Set after Prepare, so that Execute starts with it false whatever Prepare left there.
    wave->shown_ = false;
    wave->Execute();
  }
  // The reset comes at the start of a pass, so the foes still stand where the last wave left them.
  // Only a change of column counts, as the streams run east.
  for (const Placed& p : foes) carried += p.object->GetPoints().x != p.x ? 1 : 0;
  TurnManager::DestroyInstance();
  CActionManager::DestroyInstance();
  // The pointer refers to a local of this function, so it is cleared before that object goes out
  // of scope.
  GameServices::getInstance().gameData = nullptr;
  if (carried == 0) state.SkipWithError("no foe was carried downstream");
}
BENCHMARK(BM_PellidorRiverWaveOverTwentyFoes)->Unit(benchmark::kMicrosecond);

}  // namespace
