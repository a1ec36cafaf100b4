// The floor set-up and the minimap, with no texture loads (the texture
// container is not running):
// - BM_FloorSetup/w/h: one floor set up from its description: the generator
//   pick and the standard layout, the procedural layer's tiles, the liquid
//   edges, the minimap and the darkness overlay (goal 5 ms);
// - BM_MiniMapRebuild: the minimap's mesh rebuilt and drawn on a fully
//   explored 127 x 127 floor with a hundred actors and items, through the
//   engine's sprite drawer on the null device.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorsetup.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/dungeon/minimap.h"
#include "game/map/layers/maplayer.h"
#include "game/resource/texturecontainer.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamerandom.h"
#include "support/null_engine.h"

namespace {

// The scripts, description, generators, textures and map that a floor set-up needs, bound together
// once. The context holds the addresses of sibling members, so an object of this type must stay
// where it was built: a copy's context would still point into the original.
struct FloorBench {
  FloorBench(int width, int height) {
    ready = scripts.Initialize();
    scripts.OpenLibraries(ScriptManager::LibTable);
    const std::string dungeon = "DropRangeTable = {}";
    const std::string floor = "FloorDesc = { map_size = {" + std::to_string(width) + ", " + std::to_string(height) +
                              "}, player_point = {1, 1}, generator = {{0, 1}}, enable_dimness = true }";
    // The chain stops at the first failure and leaves ready false, which both benchmarks check
    // before they set up a floor. The description is given the script manager first, because the
    // two chunks after it are script text.
    ready = ready && desc.Init(28, 3, &scripts) && desc.LoadDungeonChunk(dungeon.data(), dungeon.size(), "bench") &&
            desc.LoadFloorChunk(0, floor.data(), floor.size(), "bench");
    context.desc = &desc;
    context.generators = &generators;
    context.textures = &textures;
    context.layerServices = &services;
  }
  // Seeding the shared random generator first makes a floor depend on its seed alone, not on what
  // ran before. The map is reused between calls, so the previous floor is cleared before the next
  // is built. Any result other than Built counts as failure.
  bool Setup(uint32_t seed) {
    GameRandom::Instance().setSeed(seed);
    map.ClearFloor();
    return map.Setup(context) == eFloorSetup::Built;
  }

  ScriptManager scripts;
  DungeonDescSet desc;
  GeneratorTable generators = CreateGeneratorTable();
  CTextureContainer textures;  // not running: nothing loads
  MapLayerServices services{nullptr, &textures};
  FloorSetupContext context;
  CDungeonMap map;
  bool ready = false;
};

void BM_FloorSetup(benchmark::State& state) {
  FloorBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!bench.ready) {
    state.SkipWithError("the floor description does not load");
    return;
  }
  // Each iteration takes the next seed, so the time is an average over many layouts and not the
  // cost of one. The count restarts at 1 on each run, which keeps runs comparable.
  uint32_t seed = 1;
  for (auto _ : state) {
    if (!bench.Setup(seed++)) {
      state.SkipWithError("the floor was not built");
      return;
    }
    benchmark::DoNotOptimize(bench.map.GetCellCount());
  }
}
BENCHMARK(BM_FloorSetup)->Args({60, 36})->Args({127, 127})->Unit(benchmark::kMillisecond);

void BM_MiniMapRebuild(benchmark::State& state) {
  NullEngine engine{8 << 20};
  FloorBench bench(127, 127);
  if (!engine.ready || !bench.ready || !bench.Setup(5)) {
    state.SkipWithError("no engine renderer or no floor on the null device");
    return;
  }
  CDungeonMap& map = bench.map;
  // The object manager is a process-wide singleton, so whatever an earlier benchmark left in it is
  // dropped before this one fills it.
  CGameObjManager::DestroyInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  objects->Initialize(&map);
  map.SetAllExplored(1);
  // Owns the item implementations, while the items are handed raw pointers. It is declared outside
  // the loop so that they outlive the objects released at the end, and unique_ptr keeps their
  // addresses fixed as the vector grows.
  std::vector<std::unique_ptr<IItemImpl>> impls;
  int placed = 0;
  // The stride of 97 spreads the objects over the floor. With 16,129 cells it tries at most 167,
  // so fewer than 100 are placed if too many of those are not floor.
  for (int i = 0; i < map.GetCellCount() && placed < 100; i += 97) {
    CCell* cell = map.GetCellByIndex(i);
    if (!cell->IsFloor()) continue;
    // The first floor cell found takes the viewer, then odd counts take actors and even counts
    // items: a full hundred is 1 viewer, 50 actors and 49 items.
    if (placed == 0) {
      CActor* viewer = objects->CreateActor(0, 45, 0, 1, 0);
      map.SetViewer(viewer);
      map.SetGameObjCell(cell->GetColumn(), cell->GetRow(), viewer);
    } else if (placed % 2) {
      map.SetGameObjCell(cell->GetColumn(), cell->GetRow(), objects->CreateActor(3, 12, 0, 1, 0));
    } else {
      impls.push_back(std::make_unique<IItemImpl>());
      map.SetGameObjCell(cell->GetColumn(), cell->GetRow(), objects->CreateItem(impls.back().get()));
    }
    ++placed;
  }
  CMiniMap minimap;
  minimap.SetOptionSource([] { return 0; });
  minimap.SetFloorFlagsSource([] { return 0u; });
  minimap.Setup(&map, objects);
  vx::null::NullTexture atlas(7);
  atlas.setSize(88, 55);
  for (auto _ : state) {
    // Without this the loop would not ask for a new mesh, and an unchanged map could be drawn from
    // the one already built.
    minimap.Invalidate();
    engine.renderer->beginFrame(engine.target.get(), nullptr);
    Orrin::Graphics::IOrrinSpriteDraw* sprites = engine.renderer->getSpriteDraw();
    sprites->begin();
    minimap.Draw(sprites, &atlas);
    sprites->end();
    engine.renderer->endFrame();
    engine.renderer->present();
    engine.framework.flush();
  }
  // Four vertices make a quad; the count is that of the last mesh built.
  state.counters["quads"] = minimap.GetVertexCount() / 4;
  // Objects are released while the map and the item implementations they refer to are still alive.
  objects->ReleaseAll(false);
  CGameObjManager::DestroyInstance();
}
BENCHMARK(BM_MiniMapRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
