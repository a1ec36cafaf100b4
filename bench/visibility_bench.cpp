// What the floor works out when the player takes a step on a dark floor, and
// the darkness overlay's frame:
// - BM_DarkFloorMove: one step of the viewer on a 127 x 127 floor (rooms on a
//   grid joined by corridors), then the explored marks, the overlay's lit
//   area and the visibility of the 200 objects in view; goal under 0.1 ms;
// - BM_DimnessFrame: the overlay's easing update and its draw (eight patches,
//   eight fills) through the engine's sprite drawer on the null device.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/files/filesystem.h"
#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/visualdimness.h"
#include "support/font_pages.h"
#include "support/null_engine.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr int kSide = 127;

// The effects file group: enough entries for the overlay's picture.
class EffectPictures : public BenchPageSource {
 public:
  int32_t getFileCount(int32_t) override { return 400; }
};

struct DarkFloor {
  CDungeonMap map;
  CDungeonCamera camera;
  CGameObjManager* manager = nullptr;
  CActor* viewer = nullptr;
  std::vector<IGameObj*> inView;
  std::vector<QzPoint> path;

  explicit DarkFloor(CTextureContainer* container) {
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    map.CreateCells(kSide, kSide);
    for (int i = 0; i < map.GetCellCount(); ++i) map.GetCellByIndex(i)->SetCellType(eCellType::Wall);
    // 5 x 5 rooms of 20 x 20 cells; row 10 of every room band is a corridor
    // through the walls between them.
    for (int ry = 0; ry < 5; ++ry) {
      for (int rx = 0; rx < 5; ++rx) {
        auto room = std::make_unique<DungeonRoom>();
        room->SetRect(rx * 25 + 2, ry * 25 + 2, rx * 25 + 21, ry * 25 + 21);
        const int index = map.AddRoom(std::move(room));
        for (int y = ry * 25 + 2; y <= ry * 25 + 21; ++y) {
          for (int x = rx * 25 + 2; x <= rx * 25 + 21; ++x) {
            map.GetCell(x, y)->SetCellType(eCellType::Floor);
            map.GetCell(x, y)->SetRoomIndex(index);
          }
        }
      }
      for (int x = 0; x < kSide; ++x) {
        CCell* cell = map.GetCell(x, ry * 25 + 10);
        if (cell->GetRoomIndex() < 0) cell->SetCellType(eCellType::Corridor);
      }
    }
    manager->Initialize(&map);
    viewer = manager->CreateActor(0, 45, 0, 1, 0);
    map.SetViewer(viewer);
    map.SetCamera(&camera);
    camera.Setup(CDungeonCamera::Follow, 1280, 720, viewer);
    auto dimness = std::make_unique<VisualDimness>(container);
    dimness->Init(&map);
    map.SetVisualDimness(std::move(dimness));
    map.SetDark(true);
    // There and back along row 35: through two rooms and the corridor between.
    for (int x = 14; x <= 40; ++x) path.push_back({x, 35});
    for (int x = 39; x > 14; --x) path.push_back({x, 35});
    viewer->SetPoints(path[0]);
    for (int i = 0; i < 200; ++i) {
      CActor* actor = manager->CreateActor(3, 1, 1, 1, 0);
      actor->SetPoints({14 + i % 26, 30 + (i / 26) % 10});
      inView.push_back(actor);
    }
  }
  ~DarkFloor() {
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }
};

void BM_DarkFloorMove(benchmark::State& state) {
  CTextureContainer container;  // not running: the overlay draws no picture here
  DarkFloor floor(&container);
  size_t step = 0;
  int seen = 0;
  for (auto _ : state) {
    const QzPoint from = floor.viewer->GetPoints();
    step = (step + 1) % floor.path.size();
    const QzPoint to = floor.path[step];
    floor.map.SetGameObjCell(to.x, to.y, floor.viewer);
    floor.viewer->CellToPixel(floor.viewer->pixelPos_, to);  // as the move animation ends
    floor.camera.Update(0.0f);
    floor.map.MarkExplored(to, &from);
    floor.map.UpdateVisualDimness();
    seen = 0;
    for (const IGameObj* obj : floor.inView) seen += floor.map.IsVisible(obj->GetPoints(), obj) ? 1 : 0;
    benchmark::DoNotOptimize(seen);
    if (step == 0) floor.map.SetAllExplored(0);
  }
  state.counters["seen"] = seen;
}
BENCHMARK(BM_DarkFloorMove)->Unit(benchmark::kMicrosecond);

struct EngineFrame : NullEngine {
  EngineFrame() : NullEngine(8 << 20) {}
};

void BM_DimnessFrame(benchmark::State& state) {
  EngineFrame engine;
  if (!engine.ready) {
    state.SkipWithError("no engine renderer on the null device");
    return;
  }
  EffectPictures source;
  CTextureContainer container;
  container.setSource(&source);
  if (!container.initialize()) {
    state.SkipWithError("the texture container did not start");
    return;
  }
  container.addGroup(VisualDimness::TextureGroup, FileGroup::Effects, false, 0);
  {
    DarkFloor floor(&container);
    VisualDimness& dimness = *floor.map.GetVisualDimness();
    int frame = 0;
    for (auto _ : state) {
      // A new lit area every 10 frames keeps the overlay easing.
      if (++frame % 10 == 0) dimness.LightAroundPoint(floor.path[static_cast<size_t>(frame / 10) % floor.path.size()]);
      dimness.Update(1.0f / 60.0f);
      engine.renderer->beginFrame(engine.target.get(), nullptr);
      Orrin::Graphics::IOrrinSpriteDraw* sprites = engine.renderer->getSpriteDraw();
      sprites->begin();
      dimness.Draw(sprites, floor.camera);
      sprites->end();
      engine.renderer->endFrame();
      engine.renderer->present();
      engine.framework.flush();  // played on the null context: nothing reaches a GPU
    }
  }
  container.finalize();
}
BENCHMARK(BM_DimnessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
