// The earth-break bomb's blast turn on a 127 x 127 floor of 8 x 8 rooms
// walled apart (2,449 breakable walls inside a hard-wall border) with 50
// actors (the player, 4 partners, 45 enemies) and a loaf in every room: the
// bomb's last turn-end update builds the explosion (both hits of every actor
// worked out at once), then the action plays to its end, applying the hits,
// checking deaths, and as the blast animation ends breaking every wall
// through the procedural layer, clearing the items and setting fires. The
// set-up of each floor is not timed: the blast is a one-off. Goal: under
// 5 ms a blast turn in a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformbomb.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/map/layers/maplayer.h"
#include "support/setup_check.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/item_database_chunks.h"

namespace {

constexpr int kBlastFloorSize = 127;
constexpr int kBlastRoomPitch = 9;  // 8 cells of room, then a wall
constexpr int kBlastPartners = 4;
constexpr int kBlastEnemies = 45;
constexpr float kBlastFrame = 1.0f / 60.0f;

using Orrin::Primitive::QzPoint;

// Rooms of 8 x 8 cells between walls, a hard-wall border.
std::vector<std::string> BlastFloorRows() {
  std::vector<std::string> rows(kBlastFloorSize, std::string(kBlastFloorSize, '.'));
  for (int y = 0; y < kBlastFloorSize; ++y) {
    for (int x = 0; x < kBlastFloorSize; ++x) {
      const bool border = x == 0 || y == 0 || x == kBlastFloorSize - 1 || y == kBlastFloorSize - 1;
      if (border) {
        rows[y][x] = 'H';
      } else if (x % kBlastRoomPitch == 0 || y % kBlastRoomPitch == 0) {
        rows[y][x] = '#';
      }
    }
  }
  return rows;
}

// The floor of one blast, with its bomb about to go off.
struct BlastFloor {
  CDungeonMap map;
  CLandform* bomb = nullptr;
  orrin::bench::SetupCheck setup;

  BlastFloor() {
    CGameObjManager* objects = CGameObjManager::GetInstance();
    BuildFloor(map, BlastFloorRows());
    objects->Initialize(&map);
    std::unique_ptr<IMapLayer> layer = CreateMapLayer(eMapType::ProceduralMap, MapLayerServices{});
    layer->Build(map, nullptr);
    map.AddMapLayer(std::move(layer));
    FloorPopulation population;
    population.objects = objects;
    population.items = CDungeonItemManager::GetInstance();
    population.makeLandform = [objects](int32_t type) { return objects->CreateLandform(type); };
    map.SetPopulation(population);
    auto add = [&](eActorCategory category, int x, int y) {
      CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
      if (!setup.Require(actor != nullptr && map.SetGameObjCell(x, y, actor), "an actor could not be made or placed")) {
        return static_cast<CActor*>(nullptr);
      }
      actor->hp_ = actor->maxHp_ = 100;
      return actor;
    };
    CActor* player = add(eActorCategory::Player, 10, 10);
    map.SetViewer(player);
    for (int i = 0; i < kBlastPartners; ++i) {
      if (CActor* partner = add(eActorCategory::Friend, 11 + i, 10)) map.GetFriends().push_back(partner);
    }
    for (int i = 0; i < kBlastEnemies; ++i) add(eActorCategory::Enemy, 19 + (i % 9) * 11, 19 + (i / 9) * 20);
    for (int y = 5; y < kBlastFloorSize; y += kBlastRoomPitch) {
      for (int x = 5; x < kBlastFloorSize; x += kBlastRoomPitch) {
        IItemImpl* loaf = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Food), 1);
        setup.Require(loaf != nullptr && map.SetGameObjCell(x, y, objects->CreateItem(loaf)),
                      "a loaf could not be made or placed");
      }
    }
    if (!setup.Ok()) return;
    bomb = map.CreateLandform(static_cast<int>(eLandformType::EarthBreakBomb), {12, 12}, PlaceExact);
    auto* kind = bomb ? dynamic_cast<CEarthBreakBombImpl*>(bomb->GetImpl()) : nullptr;
    if (!setup.Require(kind != nullptr, "the bomb could not be laid")) return;
    kind->Arm(player, 1, 1);
  }
};

void BM_EarthBreakBombBlastTurn(benchmark::State& state) {
  orrin::test::LoadedItemDatabase database;
  if (!database.load(orrin::test::EmptyItemDescChunks())) {
    state.SkipWithError("the item database did not load");
    return;
  }
  int64_t wallsLeft = 0;
  int64_t fires = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CGameObjManager::DestroyInstance();
    CActionManager::DestroyInstance();
    CDungeonItemManager::GetInstance()->Clear();
    auto floor = std::make_unique<BlastFloor>();
    if (floor->setup.Failed(state)) break;
    CActionManager* actions = CActionManager::GetInstance();
    state.ResumeTiming();

    floor->bomb->QueueTurnUpdate();
    for (int frame = 0; frame < 100000 && !actions->Update(kBlastFrame); ++frame) {
    }

    state.PauseTiming();
    for (int y = 1; y < kBlastFloorSize; ++y) {
      for (int x = 1; x < kBlastFloorSize; ++x) {
        const CCell* cell = floor->map.GetCell(x, y);
        wallsLeft += cell->GetCellType() == eCellType::Wall ? 1 : 0;
        const IGameObj* landform = cell->GetObj(eGameObjType::Landform);
        fires += landform != nullptr ? 1 : 0;
      }
    }
    CActionManager::DestroyInstance();
    CGameObjManager::GetInstance()->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
    floor.reset();
    state.ResumeTiming();
  }
  if (wallsLeft != 0) state.SkipWithError("walls stood after the blast");
  state.counters["fires"] = benchmark::Counter(static_cast<double>(fires), benchmark::Counter::kAvgIterations);
  DestroyDungeonItemManager();
}
BENCHMARK(BM_EarthBreakBombBlastTurn)->Unit(benchmark::kMillisecond);

}  // namespace
