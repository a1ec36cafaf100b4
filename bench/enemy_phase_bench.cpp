// The enemies' half of a turn on a 64 x 48 floor of six rooms joined by
// corridors: 60 enemies with the enemy controller and the behaviour of type
// 1 (or, in the second case, the fairies and the tengu by turns) each decide
// whether to attack and, mostly, step. They see the
// whole floor (FloorView), so every one of them targets the player in the
// far room and searches a route to him every turn: the heavy case. Moves
// out of the player's sight are made at once, the others are queued and
// dropped. The enemies go back to their start cells between turns (timing
// paused). Goal: under 4 ms a turn in a Release build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorflags.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "unit/support/dungeon_floor.h"

namespace {

constexpr int kPhaseFloorWidth = 64;
constexpr int kPhaseFloorHeight = 48;
constexpr int kPhaseEnemies = 60;

struct PhaseRoom {
  int left, top, right, bottom;
};

// Three rooms across, two down; corridors along rows 12 and 35 and columns
// 11, 32 and 53 join every room to its neighbours.
constexpr PhaseRoom kPhaseRooms[] = {{2, 2, 19, 21},  {24, 2, 40, 21},  {45, 2, 61, 21},
                                     {2, 26, 19, 45}, {24, 26, 40, 45}, {45, 26, 61, 45}};

std::vector<std::string> PhaseFloorRows() {
  std::vector<std::string> rows(kPhaseFloorHeight, std::string(kPhaseFloorWidth, '#'));
  for (const PhaseRoom& room : kPhaseRooms) {
    for (int y = room.top; y <= room.bottom; ++y) {
      for (int x = room.left; x <= room.right; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
    }
  }
  for (int x = 2; x <= 61; ++x) {
    for (int y : {12, 35}) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
  }
  for (int y = 2; y <= 45; ++y) {
    for (int x : {11, 32, 53}) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
  }
  return rows;
}

// The enemies' types, by their place in the list.
using PhaseEnemyType = int (*)(int index);

void RunEnemyPhase(benchmark::State& state, PhaseEnemyType typeOf) {
  CGameObjManager::DestroyInstance();
  CActionManager::DestroyInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CActionManager* actions = CActionManager::GetInstance();
  CDungeonMap map;
  BuildFloor(map, PhaseFloorRows());
  for (const PhaseRoom& room : kPhaseRooms) AddTestRoom(map, room.left, room.top, room.right, room.bottom);
  objects->Initialize(&map);

  CActor* player = objects->CreateActor(static_cast<int>(eActorCategory::Player), 1, 0, 1, 0);
  map.SetGameObjCell(4, 4, player);
  map.SetViewer(player);
  std::vector<CActor*> enemies;
  std::vector<Orrin::Primitive::QzPoint> starts;
  for (int i = 0; i < kPhaseEnemies; ++i) {
    // Twelve to a room in rooms 1..5, on every third cell of its rows.
    const PhaseRoom& room = kPhaseRooms[1 + i / 12];
    const Orrin::Primitive::QzPoint at{room.left + 1 + (i % 4) * 4, room.top + 2 + (i % 12) / 4 * 5};
    CActor* enemy = objects->CreateActor(static_cast<int>(eActorCategory::Enemy), typeOf(i), 0, 1, 0);
    enemy->stableFlags_ |= 1u << static_cast<int>(eStableState::FloorView);
    map.SetGameObjCell(at.x, at.y, enemy);
    enemy->SetCellPoints(at);
    if (!enemy->GetController() || !enemy->GetBehaviour()) {
      state.SkipWithError("an enemy without controller or behaviour");
      return;
    }
    enemies.push_back(enemy);
    starts.push_back(at);
  }

  int64_t moves = 0;
  for (auto _ : state) {
    for (CActor* enemy : enemies) {
      IActorController* controller = enemy->GetController();
      if (controller->DecideAttack(enemy->GetBehaviour()) == 0) {
        moves += controller->Move(enemy->GetBehaviour()) ? 1 : 0;
      } else {
        controller->Attack(enemy->GetBehaviour());
      }
    }
    state.PauseTiming();
    actions->Clear();
    for (size_t i = 0; i < enemies.size(); ++i) map.DetachFromCell(enemies[i]);
    for (size_t i = 0; i < enemies.size(); ++i) {
      map.SetGameObjCell(starts[i].x, starts[i].y, enemies[i]);
      enemies[i]->SetCellPoints(starts[i]);
    }
    state.ResumeTiming();
  }
  state.counters["moves_per_turn"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
  actions->Clear();
  CActionManager::DestroyInstance();
  objects->ReleaseAll(false);
  CGameObjManager::DestroyInstance();
}

void BM_EnemyPhaseOfSixtyEnemies(benchmark::State& state) {
  RunEnemyPhase(state, [](int) { return 1; });
}
BENCHMARK(BM_EnemyPhaseOfSixtyEnemies)->Unit(benchmark::kMicrosecond);

// The three fairies and the three tengu, one after another.
constexpr eActorType kPhaseMobs[] = {eActorType::FairyBlue,     eActorType::MobtenguBlue, eActorType::FairyGreen,
                                     eActorType::MobtenguGreen, eActorType::FairyRed,     eActorType::MobtenguRed};

void BM_EnemyPhaseOfSixtyFairiesAndTengu(benchmark::State& state) {
  RunEnemyPhase(state, [](int i) { return ActorTypeOf(kPhaseMobs[static_cast<size_t>(i) % std::size(kPhaseMobs)]); });
}
BENCHMARK(BM_EnemyPhaseOfSixtyFairiesAndTengu)->Unit(benchmark::kMicrosecond);

}  // namespace
