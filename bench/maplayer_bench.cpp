// The map layers' frame and build on the largest floor, 127 x 127, through
// the engine's sprite drawer on the null device (nothing reaches a GPU):
// - BM_ProceduralLayerDraw: one frame of the autotiled layer (ground, walls,
//   water) for a 1280 x 720 view moving across the floor; culling keeps it
//   to the ~100 cells in view;
// - BM_TiledLayerDraw: one frame of a fixed map's two tile layers (ground on
//   every cell, a roof on a quarter of them) through the floor's queue;
// - BM_ProceduralLayerBuild: the tiles of a whole floor, computed once per
//   floor by the floor set-up.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/graphics/ispritedraw.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/maplayer.h"
#include "game/render/renderqueue.h"
#include "game/state/gamerandom.h"
#include "support/font_pages.h"
#include "support/null_engine.h"

namespace {

constexpr int kSide = 127;

// Map-chip groups 2 and 3 with a few subgroups of stand-in textures.
class MapChipPictures : public BenchPageSource {
 public:
  int32_t getFileCount(int32_t) override { return 4; }
  int32_t getSubgroupFileCount(int32_t, int32_t) override { return 4; }
};

// Rooms of ground with ponds, walls between them.
void MakeFloor(CDungeonMap& map) {
  map.CreateCells(kSide, kSide);
  for (int i = 0; i < map.GetCellCount(); ++i) {
    CCell& cell = *map.GetCellByIndex(i);
    const int x = cell.GetColumn() % 16, y = cell.GetRow() % 16;
    const bool wall = x < 3 || y < 3 || cell.GetColumn() == kSide - 1 || cell.GetRow() == kSide - 1;
    const bool water = x >= 7 && x < 10 && y >= 7 && y < 11;
    cell.SetCellType(wall ? eCellType::Wall : water ? eCellType::Water : eCellType::Floor);
  }
}

struct LayerBench {
  NullEngine engine{8 << 20};
  MapChipPictures source;
  CTextureContainer container;
  CDungeonMap map;
  CDungeonCamera camera;
  bool ready = false;

  LayerBench() {
    if (!engine.ready) return;
    container.setSource(&source);
    if (!container.initialize()) return;
    for (int group = 0; group <= MapChipFixedTextureGroup; ++group) container.addGroup(group, group, true, 0);
    camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    MakeFloor(map);
    ready = true;
  }
  ~LayerBench() {
    map.ClearFloor();
    container.finalize();
  }
  MapLayerServices Services() { return {engine.renderer->getSpriteDraw(), &container}; }

  // One frame: the view moves a little every frame, the layers are queued and drawn.
  void Frame(int frame) {
    camera.SetPosition(640.0f + static_cast<float>((frame * 37) % 11000), 360.0f + static_cast<float>((frame * 23) % 11500));
    queue.Clear();
    map.QueueMapLayerDraws(queue, camera);
    queue.Sort();
    engine.renderer->beginFrame(engine.target.get(), nullptr);
    Orrin::Graphics::IOrrinSpriteDraw* sprites = engine.renderer->getSpriteDraw();
    sprites->begin();
    queue.Draw();
    sprites->end();
    engine.renderer->endFrame();
    engine.renderer->present();
    engine.framework.flush();
  }

  Orrin::Graphics::QzRenderQueue queue;
};

void BM_ProceduralLayerDraw(benchmark::State& state) {
  LayerBench bench;
  if (!bench.ready) {
    state.SkipWithError("no engine renderer or texture container on the null device");
    return;
  }
  GameRandom::Instance().setSeed(1);
  bench.map.AddMapLayer(CreateMapLayer(eMapType::ProceduralMap, bench.Services()));
  bench.map.GetMapLayer(0)->Build(bench.map, nullptr);
  bench.map.LoadMapLayerTextures(0);
  int frame = 0;
  for (auto _ : state) bench.Frame(++frame);
}
BENCHMARK(BM_ProceduralLayerDraw)->Unit(benchmark::kMicrosecond);

void BM_TiledLayerDraw(benchmark::State& state) {
  LayerBench bench;
  if (!bench.ready) {
    state.SkipWithError("no engine renderer or texture container on the null device");
    return;
  }
  FixedMapData data;
  for (int layer = 0; layer < 2; ++layer) {
    auto record = std::make_unique<FixedMapLayer>();
    record->tilesetIds = {0, 1};
    record->visible = 1;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        if (layer == 1 && (x % 4 != 0)) continue;
        record->tiles.push_back({static_cast<int8_t>(x), static_cast<int8_t>(y), static_cast<int16_t>((x + y) % 2),
                                 static_cast<int8_t>(x % 4), static_cast<int8_t>(y % 2), static_cast<int16_t>(x % 8)});
      }
    }
    if (layer == 1) record->properties.Set(PropertyHash("priority"), PropertyHash("above"));
    data.tileLayers.push_back(std::move(record));
  }
  data.cellTypeLayers.push_back(std::make_unique<FixedMapLayer>());
  data.rectGroups.push_back(std::make_unique<FixedMapRectGroup>());
  bench.map.BuildFromFixedMap(data, bench.Services());
  bench.map.LoadMapLayerTextures(0);
  int frame = 0;
  for (auto _ : state) bench.Frame(++frame);
}
BENCHMARK(BM_TiledLayerDraw)->Unit(benchmark::kMicrosecond);

void BM_ProceduralLayerBuild(benchmark::State& state) {
  CDungeonMap map;
  MakeFloor(map);
  GameRandom::Instance().setSeed(1);
  for (auto _ : state) {
    std::unique_ptr<IMapLayer> layer = CreateMapLayer(eMapType::ProceduralMap, MapLayerServices{});
    layer->Build(map, nullptr);
    benchmark::DoNotOptimize(layer.get());
  }
}
BENCHMARK(BM_ProceduralLayerBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
