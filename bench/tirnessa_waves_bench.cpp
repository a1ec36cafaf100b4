// Tirnessa's waves on a 60 x 36 floor of one room, unseen (a dark floor
// without a viewer). The player's wave: 200 items and 50 landforms in her
// reach (the wave's diamond widened to hold them) all removed; goal under
// 1 ms. The boss's turn start: 100 items among 50 actors in her room, her
// wave queued and played, every item turned into junk; goal under 0.1 ms CPU.
// What a wave took is laid again between iterations.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/tirnessa.h"
#include "game/dictionaries/itemenums.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/state/gamerandom.h"
#include "support/actor_floor.h"
#include "support/enemy_turn.h"
#include "support/quiet_log.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

constexpr int kWaveFloorWidth = 60;
constexpr int kWaveFloorHeight = 36;
constexpr int kPlayerWaveItems = 200;
constexpr int kPlayerWaveLandforms = 50;
// A diamond of radius r has 2r(r+1)+1 cells: 2*16*17+1 = 545. The 250 things laid need rings 1 to
// 11 (264 cells), so this must stay at 11 or more, and be rechecked when either count above grows.
constexpr int8_t kPlayerWaveRange = 16;  // a diamond of 545 cells
constexpr int kBossWaveItems = 100;
constexpr int kBossWaveActors = 50;
constexpr int kWavePlayerIndex = 4;

// Steps the action manager until Update returns true. The cap of 4000 steps of 0.05 s, 200 s of
// game time, keeps an action that never finishes from hanging the bench; reaching it is not
// reported here, so the callers judge by what is left on the floor.
void RunWaveActions() {
  CActionManager* actions = CActionManager::GetInstance();
  for (int frame = 0; frame < 4000 && !actions->Update(0.05f); ++frame) {
  }
}

// Everything lying on the floor taken off, then `items` loaves and
// `landforms` puddles laid on the cells of a spiral around `centre`.
bool LayAround(CDungeonMap& map, CGameObjManager& objects, Orrin::Primitive::QzPoint centre, int items,
               int landforms) {
  // The head is read afresh on each pass, so the loop ends only because releasing an object takes
  // it off its list. The item leaves its cell first, so the map holds no pointer to it once it is
  // destroyed.
  while (IGameObj* item = objects.GetList(eGameObjType::Item).head) {
    map.DetachFromCell(item);
    objects.Release(item);
  }
  while (IGameObj* landform = objects.GetList(eGameObjType::Landform).head) {
    map.RemoveLandform(static_cast<CLandform*>(landform));
  }
  objects.DestroyReleased(nullptr);
  CDungeonItemManager::GetInstance()->Clear();
  int laidItems = 0;
  int laidLandforms = 0;
  // Ring r holds the 4r cells with |dx| + |dy| = r. Starting at 1 leaves the centre to the actor
  // standing there. 200 items fill rings 1 to 9 (180 cells) and 20 cells of ring 10; 50 puddles
  // take that ring's other 20 and 30 of ring 11.
  for (int r = 1; r < kWaveFloorWidth && (laidItems < items || laidLandforms < landforms); ++r) {
    for (int dx = -r; dx <= r; ++dx) {
      for (const int dy : {r - (dx < 0 ? -dx : dx), -(r - (dx < 0 ? -dx : dx))}) {
        const Orrin::Primitive::QzPoint at{centre.x + dx, centre.y + dy};
        if (map.GetCellAt(at) == nullptr || map.GetCellAt(at)->IsWall()) continue;
        // Puddles start only once the last item is down, and a cell gets one thing at most.
        if (laidItems < items) {
          if (map.CreateItemByType(static_cast<int>(eItemCategory::Food), 0, at, PlaceExact) == nullptr) return false;
          ++laidItems;
        } else if (laidLandforms < landforms) {
          if (map.CreateLandform(static_cast<int>(eLandformType::Puddle), at, PlaceExact) == nullptr) return false;
          ++laidLandforms;
        }
        // At the ring's left and right tips both values of dy are 0; without the break the same
        // cell would be laid twice.
        if (dy == 0) break;
      }
    }
  }
  // False also when the rings ran out of open cells before both counts were met.
  return laidItems == items && laidLandforms == landforms;
}

// The floor, its item database and its population.
struct WaveFloor {
  QuietLog quiet;
  orrin::test::LoadedItemDatabase database;
  // Declared after the database, so it is destroyed before it.
  orrin::bench::ActorFloor floor{orrin::bench::WalledFloor(kWaveFloorWidth, kWaveFloorHeight)};
  bool loaded = false;

  WaveFloor() {
    // A failed load does not stop the constructor; each benchmark has to test `loaded` before it
    // goes on.
    loaded = database.load(orrin::test::EmptyItemDescChunks());
    AddTestRoom(floor.map, 1, 1, kWaveFloorWidth - 2, kWaveFloorHeight - 2);
    floor.map.SetDark(true);
    floor.StartObjects();
    CGameObjManager* objects = CGameObjManager::GetInstance();
    FloorPopulation population;
    population.objects = objects;
    population.items = CDungeonItemManager::GetInstance();
    // The manager's pointer is captured by value, so that instance must outlive the floor's use of
    // this callback.
    population.makeLandform = [objects](int32_t type) { return objects->CreateLandform(type); };
    floor.map.SetPopulation(population);
    GameRandom::Instance().setSeed(23);
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
  }
  // The body runs before the members are destroyed, so actions and items go while the floor and
  // the database still exist.
  ~WaveFloor() {
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    CDungeonItemManager::GetInstance()->Clear();
  }
};

void BM_TirnessaPlayerWaveClearsARoom(benchmark::State& state) {
  WaveFloor w;
  if (!w.loaded) {
    state.SkipWithError("the item database did not load");
    return;
  }
  const Orrin::Primitive::QzPoint centre{kWaveFloorWidth / 2, kWaveFloorHeight / 2};
  CActor* t = w.floor.Add(eActorCategory::Player, centre.x, centre.y, 1000, Tirnessa::kActorType);
  t->GetBehaviour()->Setup();
  CAttackMethod* wave = t->GetBehaviour()->GetAttackMethod(kWavePlayerIndex);
  if (wave == nullptr) {
    state.SkipWithError("the player's wave is missing");
    return;
  }
  // Set once, before the loop, on the method object that every iteration's action reuses.
  wave->range_ = kPlayerWaveRange;
  CGameObjManager& objects = *CGameObjManager::GetInstance();
  if (w.floor.setup.Failed(state)) return;
  size_t left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!LayAround(w.floor.map, objects, centre, kPlayerWaveItems, kPlayerWaveLandforms)) {
      state.SkipWithError("the items and landforms could not be laid");
      break;
    }
    state.ResumeTiming();
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(t, nullptr, wave));
    RunWaveActions();
    state.PauseTiming();
    // Destroying what is still pending here keeps that cost out of the timed part.
    objects.DestroyReleased(nullptr);
    left = static_cast<size_t>(objects.GetList(eGameObjType::Item).count) +
           static_cast<size_t>(objects.GetList(eGameObjType::Landform).count);
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  // `left` is overwritten each time round, so this judges the last iteration only.
  if (left != 0) state.SkipWithError("the wave left items or landforms");
}

void BM_TirnessaBossWaveTurnStart(benchmark::State& state) {
  WaveFloor w;
  if (!w.loaded) {
    state.SkipWithError("the item database did not load");
    return;
  }
  const Orrin::Primitive::QzPoint centre{kWaveFloorWidth / 2, kWaveFloorHeight / 2};
  CActor* boss = w.floor.Add(eActorCategory::Boss, centre.x, centre.y, 1'000'000, Tirnessa::kActorType);
  boss->GetBehaviour()->Setup();
  // Starts at 1 because the boss is the first of the fifty: 9 friends (5, 10 ... 45) and 40
  // enemies follow. They stand on rows 2 and 33, clear of the items, which reach 7 cells from row
  // 18.
  for (int i = 1; i < kBossWaveActors; ++i) {
    const eActorCategory side = i % 5 == 0 ? eActorCategory::Friend : eActorCategory::Enemy;
    w.floor.Add(side, 2 + (i % 25) * 2, i < 25 ? 2 : kWaveFloorHeight - 3, 1'000'000);
  }
  CGameObjManager& objects = *CGameObjManager::GetInstance();
  if (w.floor.setup.Failed(state)) return;
  size_t junked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!LayAround(w.floor.map, objects, centre, kBossWaveItems, 0)) {
      state.SkipWithError("the items could not be laid");
      break;
    }
    // Fresh managers for each iteration, so no turn or action state carries over into the timed
    // turn start.
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    state.ResumeTiming();
    boss->GetBehaviour()->OnTurnStartAI();
    RunWaveActions();
    state.PauseTiming();
    junked = 0;
    // The items were laid as food, so one found in category Other has been changed by the wave. An
    // item without an implementation counts as not changed.
    for (IGameObj* obj : objects.GetList(eGameObjType::Item)) {
      const IItemImpl* item = static_cast<CItem*>(obj)->GetImpl();
      junked += item != nullptr && item->IsCategory(eItemCategory::Other) ? 1 : 0;
    }
    orrin::bench::ActorFloor::DropEffects();
    MessageLog::getInstance().Clear();
    state.ResumeTiming();
  }
  if (junked != static_cast<size_t>(kBossWaveItems)) state.SkipWithError("not every item was turned into junk");
}

}  // namespace

// Reported in microseconds: the goals read as 1000 here and 100 for the boss.
BENCHMARK(BM_TirnessaPlayerWaveClearsARoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TirnessaBossWaveTurnStart)->Unit(benchmark::kMicrosecond);
