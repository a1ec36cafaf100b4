// The floor set-up with its special rooms (goal: within the visit's 5 ms
// set-up goal):
// - BM_FloorSetupWithSpecialRooms: a 127 x 127 floor whose rates ask for a
//   monster house, a shop and a buried treasure on every build: the layout,
//   then the rooms furnished from the room tables (enemies, goods, treasure,
//   traps, landforms). The counters say how many of the three rooms each
//   build kept (3 when every request was honoured and furnished);
// - BM_SpecialRoomsFurnish: the same floors, timing only the furnishing
//   (CDungeonMap::SetupRooms) after an untimed layout.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/actor/actorstatus.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorsetup.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/map/layers/maplayer.h"
#include "game/resource/texturecontainer.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"

namespace {

// Lua source in one string: the adjacent literals join without line breaks, so the trailing space
// after each table is what separates it from the next assignment. Each of the three room tables
// holds a single entry.
const char kRoomsDungeon[] =
    "DropRangeTable = {} "
    "MonsterHouseTable = { { enemy_count = {6, 8}, item_count = {3, 4}, trap_count = {1, 2}, landform_count = {1, 2},"
    "  enemys = {{17, 1, 3, 3}, {18, 1, 3, 1}}, items = {{3, 1, 10}, {4, 1, 5}}, traps = {{11, 1, 5}},"
    "  landforms = {{0, 3, 5}} } } "
    "ShopTable = { { item_count = {{4, 1}, {6, 2}, {9, 1}}, items = {{3, 1, 10}, {4, 1, 10}} } } "
    "TreasureTable = { { items = {{3, 1, 5}}, landform_count = {1, 2}, landforms = {{0, 3, 10}} } }";

// Owns what a floor build needs and wires it together once, so that both benchmarks can build
// floor after floor on it. The context, the population and the object manager hold pointers to its
// members, and a lambda captures this, so an instance must stay where it was constructed.
struct SpecialRoomsBench {
  SpecialRoomsBench() {
    ready = scripts.Initialize();
    scripts.OpenLibraries(ScriptManager::LibTable);
    const std::string dungeon = kRoomsDungeon;
    const std::string floor =
        "FloorDesc = { map_size = {127, 127}, player_point = {1, 1}, generator = {{0, 1}},"
        " generator_desc = { Standard = { room_count_min = 12, room_count_max = 16 } },"
        " monsterhouse_rate = 100, monsterhouse_rate_table = {{0, 1}}, shop_rate = 100, shop_rate_table = {{0, 1}},"
        " treasure_rate = 100, treasure_rate_table = {{0, 1}} }";
    // The chain stops at the first step that fails and leaves ready false. The constructor still
    // runs to its end, because the destructor calls Clear, which needs objects to be set.
    ready = ready && desc.Init(28, 3, &scripts) && desc.LoadDungeonChunk(dungeon.data(), dungeon.size(), "bench") &&
            desc.LoadFloorChunk(0, floor.data(), floor.size(), "bench");
    context.desc = &desc;
    context.generators = &generators;
    context.textures = &textures;
    context.layerServices = &services;
    // The status table is a process-wide singleton, so entries left by an earlier benchmark are
    // dropped here.
    ActorStatusTable::Instance().Clear();
    objects = CGameObjManager::GetInstance();
    items = CDungeonItemManager::GetInstance();
    // A category and type that Init refuses yields a null item instead of a half-initialised one.
    items->SetItemMaker([](int category, int type) -> std::unique_ptr<IItemImpl> {
      auto item = std::make_unique<IItemImpl>();
      if (!item->Init(category, type)) return nullptr;
      return item;
    });
    objects->Initialize(&map);
    population.desc = &desc;
    population.route = &route;
    population.game = &game;
    population.objects = objects;
    population.items = items;
    population.makeLandform = [this](int32_t type) { return objects->CreateLandform(type); };
    map.SetPopulation(population);
  }
  // Clear goes through the object manager, so it must run before the managers are destroyed. The
  // members, the map among them, are still alive during this body.
  ~SpecialRoomsBench() {
    Clear();
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
  }
  // Empties the floor between builds: the objects go first, then the map's own state. It also runs
  // before the first build, when there is nothing to remove.
  void Clear() {
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    map.ClearFloor();
    // The flags live in game, which outlasts a floor, so they are reset by hand to give every
    // build the same start.
    game.run.floorState.floorRuleFlags = 0;
  }
  // The rooms the build kept of the three asked for.
  int SpecialRooms() const {
    int n = 0;
    for (int i = 0; i < map.GetRoomCount(); ++i) {
      const eRoomType kind = map.GetRoomType(i);
      // Each comparison result adds 0 or 1, so a floor with a shop, a monster house and ordinary
      // rooms gives 2.
      n += kind == eRoomType::MonsterHouse || kind == eRoomType::Shop || kind == eRoomType::BuriedTreasure;
    }
    return n;
  }

  // Declaration order matters: services takes the address of textures and game is built from
  // record, so each follows what it uses. As destruction runs in reverse, scripts also outlives
  // desc, which was given a pointer to it.
  ScriptManager scripts;
  DungeonDescSet desc;
  GeneratorTable generators = CreateGeneratorTable();
  CTextureContainer textures;  // not running: nothing loads
  MapLayerServices services{nullptr, &textures};
  FloorSetupContext context;
  CDungeonMap map;
  CGameObjManager* objects = nullptr;
  CDungeonItemManager* items = nullptr;
  RouteDesc route;
  PlayRecord record;
  // The number source handed to game always returns 1; the variation between builds comes from
  // seeding GameRandom.
  GameData game{record, [] { return 1u; }};
  FloorPopulation population;
  bool ready = false;
};

void BM_FloorSetupWithSpecialRooms(benchmark::State& state) {
  SpecialRoomsBench bench;
  if (!bench.ready) {
    state.SkipWithError("the floor description does not load");
    return;
  }
  uint32_t seed = 1;
  int64_t kept = 0;
  int64_t builds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench.Clear();
    // Seeds run 1, 2, 3 and so on from the start of each run, so a run repeats the same series of
    // floors, and BM_SpecialRoomsFurnish uses the same series.
    GameRandom::Instance().setSeed(seed++);
    state.ResumeTiming();
    // SetupRooms works on the layout that Setup made, and the short circuit skips it when no floor
    // was built.
    if (bench.map.Setup(bench.context) != eFloorSetup::Built || !bench.map.SetupRooms()) {
      state.SkipWithError("the floor was not built");
      return;
    }
    kept += bench.SpecialRooms();
    ++builds;
  }
  // An average: 29 rooms kept over 10 builds reads 2.9. The test avoids dividing by zero when no
  // build was counted.
  state.counters["rooms_kept_per_build"] = builds ? static_cast<double>(kept) / static_cast<double>(builds) : 0.0;
}
BENCHMARK(BM_FloorSetupWithSpecialRooms)->Unit(benchmark::kMillisecond);

void BM_SpecialRoomsFurnish(benchmark::State& state) {
  SpecialRoomsBench bench;
  if (!bench.ready) {
    state.SkipWithError("the floor description does not load");
    return;
  }
  uint32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    bench.Clear();
    GameRandom::Instance().setSeed(seed++);
    // The result is kept and tested only after the clock restarts, so the layout stays untimed and
    // SetupRooms is the work measured.
    const bool built = bench.map.Setup(bench.context) == eFloorSetup::Built;
    state.ResumeTiming();
    if (!built || !bench.map.SetupRooms()) {
      state.SkipWithError("the floor was not built");
      return;
    }
  }
}
BENCHMARK(BM_SpecialRoomsFurnish)->Unit(benchmark::kMicrosecond);

}  // namespace
