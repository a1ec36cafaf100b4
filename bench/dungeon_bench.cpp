// The floor's per-frame object work and its busiest queries:
// - BM_ObjectsUpdateAndDraw/N: one frame of N actors and items (update, then
//   the draw passes with no sprite drawer), goal: 500 objects under 0.5 ms;
// - BM_FindFreeCellAround, BM_FindRandomRoomCell, BM_TraceLine on a crowded
//   127 x 127 floor (rooms on a grid, every third cell holding an actor).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"

namespace {

// Times a frame of object work and three map queries on a synthetic floor. Each benchmark builds
// its own Floor, which replaces the global object manager, so two must not exist at once. The
// frame run spreads objects over the view without entering them in cells; the query runs fill
// cells with actors instead, because the searches work on the map.
constexpr int kSide = 127;

struct Floor {
  CDungeonMap map;
  CDungeonCamera camera;
  CGameObjManager* manager = nullptr;
  uint32_t state = 12345;

  explicit Floor(int objects, bool crowd) {
    // Google Benchmark may call a benchmark several times with growing iteration counts, so
    // objects left by an earlier run must go first.
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    map.CreateCells(kSide, kSide);
    for (int i = 0; i < map.GetCellCount(); ++i) map.GetCellByIndex(i)->SetCellType(eCellType::Corridor);
    // 5 x 5 rooms of 20 x 20 cells with walls between them.
    for (int ry = 0; ry < 5; ++ry) {
      for (int rx = 0; rx < 5; ++rx) {
        auto room = std::make_unique<DungeonRoom>();
        // Rooms repeat every 25 cells and span 20: x 2 to 21, 27 to 46, up to 102 to 121, inside
        // the 127. Cells outside them stay Corridor.
        room->SetRect(rx * 25 + 2, ry * 25 + 2, rx * 25 + 21, ry * 25 + 21);
        const int index = map.AddRoom(std::move(room));
        for (int y = ry * 25 + 2; y <= ry * 25 + 21; ++y) {
          for (int x = rx * 25 + 2; x <= rx * 25 + 21; ++x) {
            map.GetCell(x, y)->SetCellType(eCellType::Floor);
            map.GetCell(x, y)->SetRoomIndex(index);
          }
        }
      }
    }
    manager->Initialize(&map);
    // Fixed seed and wrapping 32-bit arithmetic repeat the same draws for each Floor. The lambda
    // holds this, so a Floor must not be copied or moved.
    map.SetRandomDraw([this] {
      state = state * 1664525u + 1013904223u;
      return state;
    });
    camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    camera.SetPosition(640.0f, 360.0f);
    for (int i = 0; i < objects; ++i) {
      // Objects spread over the view's 13 x 8 cells, a fifth of them items.
      const Orrin::Primitive::QzPoint p{i % 13, (i / 13) % 8};
      // The cast gives both branches of the conditional one common type.
      IGameObj* obj = i % 5 == 4 ? static_cast<IGameObj*>(manager->CreateItem(nullptr))
                                 : manager->CreateActor(3, 1, 1, 1, 0);
      obj->SetPoints(p);
    }
    if (crowd) {
      for (int i = 0; i < map.GetCellCount(); i += 3) {
        CCell* cell = map.GetCellByIndex(i);
        if (!cell->IsFloor()) continue;
        CActor* actor = manager->CreateActor(3, 1, 1, 1, 0);
        actor->SetPoints(cell->GetPoint());
        cell->SetObj(eGameObjType::Actor, actor);
      }
    }
  }
  ~Floor() {
    // Cells drop their actor pointers before the manager releases the actors; the map itself is
    // destroyed only after this body.
    for (int i = 0; i < map.GetCellCount(); ++i) map.GetCellByIndex(i)->SetObj(eGameObjType::Actor, nullptr);
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }
};

void BM_ObjectsUpdateAndDraw(benchmark::State& state) {
  Floor floor(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    floor.manager->Update(1.0f / 60.0f);
    floor.manager->DrawObjects(nullptr, floor.camera);
    floor.manager->DrawPopups(nullptr, floor.camera);
    floor.manager->DrawScreenEffects(nullptr, floor.camera);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ObjectsUpdateAndDraw)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FindFreeCellAround(benchmark::State& state) {
  Floor floor(0, true);
  CActor* walker = floor.manager->CreateActor(3, 1, 1, 1, 0);
  Orrin::Primitive::QzPoint out;
  int i = 0;
  for (auto _ : state) {
    // 127 is prime, so the centres run through 127 different cells before repeating: (0, 0), (7,
    // 13), (14, 26).
    const Orrin::Primitive::QzPoint centre{(i * 7) % kSide, (i * 13) % kSide};
    benchmark::DoNotOptimize(floor.map.FindFreeCellAround(out, walker, 5, centre, false));
    ++i;
  }
}
BENCHMARK(BM_FindFreeCellAround)->Unit(benchmark::kMicrosecond);

void BM_FindRandomRoomCell(benchmark::State& state) {
  Floor floor(0, true);
  CActor* walker = floor.manager->CreateActor(3, 1, 1, 1, 0);
  Orrin::Primitive::QzPoint out;
  for (auto _ : state) benchmark::DoNotOptimize(floor.map.FindRandomRoomCell(out, walker, PlaceNoShop));
}
BENCHMARK(BM_FindRandomRoomCell)->Unit(benchmark::kMicrosecond);

void BM_TraceLine(benchmark::State& state) {
  Floor floor(0, true);
  std::vector<CActor*> hit;
  int i = 0;
  for (auto _ : state) {
    // From column 0, 126 steps east reach the last column. Rows vary: 13 crosses rooms, 26 runs
    // between them.
    const Orrin::Primitive::QzPoint start{0, (i * 13) % kSide};
    benchmark::DoNotOptimize(floor.map.TraceLine(hit, start, Dir(eDirectionType::East), 126, true, false, true));
    ++i;
  }
}
BENCHMARK(BM_TraceLine)->Unit(benchmark::kMicrosecond);

}  // namespace
