// libFuzzer targets over the dungeon data loaders: the dungeon file, a floor
// file and the route file, each given as a Lua chunk. Most inputs become a
// chunk written from the fuzz bytes that sets the loaders' globals to tables
// of their keys holding wrong types, NaN, huge numbers, long texts, deep
// nesting, metatables, conditions that fail, loop or yield, and missing
// keys; the rest is taken as raw chunk text. Run time is bounded by a count
// hook that raises an error after a fixed number of Lua instructions. After a
// successful load the lookups and picks run over what was read; the floor
// loader also creates the landforms of the rows read on a small floor, and
// the dungeon loader furnishes a monster house, a shop and a buried treasure
// from the room tables read on a small drawn floor.
// Built three times with ORRIN_FUZZ_LOADER 0 (dungeon), 1 (floor), 2 (route).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/gamerandom.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamevarstore.h"
#include "lua_chunk_writer.h"
#include "vx/system/logging.h"

#ifndef ORRIN_FUZZ_LOADER
#define ORRIN_FUZZ_LOADER 0
#endif

namespace {

constexpr int kInstructionBudget = 200000;

const char* const kGlobals[] = {
    "DungeonDesc",  "FloorDesc",     "DropRangeTable",      "UnavailableItemTable", "ItemDropTable",
    "MoneyTable",   "PowerTable",    "MaterialTable",       "TrapTable",            "LandformTable",
    "ConditionalItems", "MonsterHouseTable", "ShopTable",   "TreasureTable",        "ClearSkyBasketTable",
    "CloudyBasketTable", "DepositTable", "RouteDescTable", "RouteClearResultMessage", "ZoneDescTable"};

const char* const kKeys[] = {
    // DungeonDesc and FloorDesc
    "monsterhouse_rate", "shop_rate", "treasure_rate", "monsterhouse_rate_table", "shop_rate_table",
    "treasure_rate_table", "floor_script_table", "bgm_id", "map_type", "mapchip_id", "zone_id", "floor_type",
    "wall_type", "enable_dimness", "enable_shadow", "init_enemy_count", "max_enemy_count", "enemy_pop_interval",
    "enable_waterway", "enable_miss", "enable_dropitem", "enable_announce", "enable_spawnevent", "enable_obf",
    "mimic_rate", "power_droprate", "normal_droprate", "lupsy_upper", "lupsy_droprate", "excavate_rate",
    "zone_name", "map_size", "player_point", "item_recipe_mode", "equip_recipe_mode", "generator",
    "generator_desc", "Standard", "Warp", "room_count_max", "npcs", "enemies",
    // stock and rooms
    "items", "money", "power", "material", "traps", "landform", "orbs", "enter_msg", "item_count", "trap_count",
    "landform_count", "enemy_count", "enemy_count_table", "item_count_table", "trap_count_table",
    "landform_count_table", "enemys", "landforms", "shop_type",
    // routes
    "name", "description", "rule", "skin_dive", "inventory_capacity", "appraisal_cost", "floor_count",
    "caution_turn_count", "clear_flag", "entry_point", "available_players", "partner_filter", "prize",
    "first_time", "after_the_first", "how_to_get", "get_count", "prize_list", "healing_ratio", "stronghold"};

// The dungeon loaders' globals, preceded by condition functions the item
// entries may name.
std::string writeChunk(FuzzedDataProvider& in) {
  const char* bodies[] = {"return true", "return nil", "error('no')", "while true do end",
                          "coroutine.yield(1)", "collectgarbage('restart') collectgarbage() return 1",
                          "DungeonDesc = nil ItemDropTable = nil return 1", "return {}"};
  std::string out;
  for (int i = 0; i < 3; ++i) {
    out += "function c" + std::to_string(i) + "() " + bodies[in.ConsumeIntegralInRange<size_t>(0, 7)] + " end\n";
  }
  out += "ConditionalItems = {'c0', 'c1', 'c2', 'missing', 'ConditionalItems'}\n";
  orrin::fuzz::LuaChunkWriter(in, kGlobals, kKeys).WriteStatements(out);
  return out;
}

void countHook(lua_State* L, lua_Debug*) { luaL_error(L, "instruction budget spent"); }

[[maybe_unused]] const char kDungeon[] =
    "DropRangeTable = { items = {{{1, 0}, {1, 3}}}, traps = {{{1, 0}, {1, 2}}} } "
    "ItemDropTable = { {0, 1, 5}, {3, 2, 0}, {4, 1, 9, nil, {2, 0}} } TrapTable = { {11, 8, 3}, {11, 1, 2} } "
    "MonsterHouseTable = { { enemy_count = {1, 2}, item_count = {1, 2}, trap_count = {1, 2} } } "
    "ShopTable = { {} } TreasureTable = { {} } DepositTable = { {10, 1, 1} } "
    "DungeonDesc = { monsterhouse_rate = 50, monsterhouse_rate_table = {{0, 1}}, shop_rate_table = {{0, 1}} } "
    "LandformTable = { {0, 2, 3}, {0, 16, 2}, {0, 31, 1}, {0, 14, 2, nil, {2, 0}} }";
[[maybe_unused]] const char kFloor[] =
    "FloorDesc = { map_size = {60, 36}, player_point = {1, 1}, generator = {{0, 1}, {3, 2}}, floor_type = 1, "
    "shop_rate = 100, treasure_rate_table = {{0, 1}} }";

[[maybe_unused]] void exercise(DungeonDescSet& set) {
  set.PickGenerator();
  for (int row = 0; row < kStockRowCount; ++row) {
    set.GetDropAmount(row);
    set.PickCategoryItem(row);
  }
  set.HasMonsterHouseCandidates();
  set.RollForMonsterHouse();
  set.RollForShop();
  set.RollForTreasure();
  set.PickMonsterHouse();
  set.PickShop();
  set.PickTreasure();
  std::vector<const ItemTableEntry*> out;
  set.CollectBasketItems(kLandformClearSkyBasket, out);
  set.CollectBasketItems(kLandformCloudyBasket, out);
  set.CollectDepositItems(out);
  PickWeightedItemEntry(out);
  set.AddFloorEnemy(9, 1, 1, 50);
  set.FloorFileEntry(3);
}

// The landforms of the rows read, created on a small open floor: each entry
// once where it fits, then the floor's own pick.
[[maybe_unused]] void placeLandforms(DungeonDescSet& set) {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CDungeonMap map;
  map.CreateCells(6, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) map.GetCell(x, y)->SetCellType(eCellType::Floor);
  }
  objects->Initialize(&map);
  FloorPopulation population;
  population.desc = &set;
  population.objects = objects;
  population.makeLandform = [objects](int32_t type) { return objects->CreateLandform(type); };
  map.SetPopulation(population);
  for (const ItemTableEntry& entry : set.GetItemTable(kLandformRow)) map.CreateLandform(entry.type, {-1, -1}, 0);
  map.PlaceFloorLandforms(0);
  for (IGameObj* landform : objects->GetList(eGameObjType::Landform)) {
    landform->Update(0.05f);
    BoundsRect bounds;
    landform->GetBounds(bounds, landform->pixelPos_);
  }
  objects->ReleaseAll(false);
}

// The three special rooms furnished from the tables read, on a floor of
// three rooms (one of them only 3 wide), twice: once by the floor's picks,
// once with the flag that takes the first monster-house description.
[[maybe_unused]] void furnishRooms(DungeonDescSet& set) {
  static const char* const kRows[] = {
      "####################",  //
      "#.....#......#...#.#",  //
      "#.....#......#...#.#",  //
      "#.....+......+...#.#",  //
      "#.....#......#...#.#",  //
      "####################",
  };
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CDungeonItemManager* items = CDungeonItemManager::GetInstance();
  PlayRecord record;
  GameData game{record, [] { return 1u; }};
  RouteDesc route;
  for (int pass = 0; pass < 2; ++pass) {
    CDungeonMap map;
    map.CreateCells(20, 6);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 20; ++x) {
        const char c = kRows[y][x];
        map.GetCell(x, y)->SetCellType(c == '.' ? eCellType::Floor : c == '+' ? eCellType::Entrance : eCellType::Wall);
      }
    }
    const int rects[4][4] = {{1, 1, 5, 4}, {7, 1, 12, 4}, {14, 1, 16, 4}, {18, 1, 18, 4}};
    const eRoomType kinds[4] = {eRoomType::MonsterHouse, eRoomType::Shop, eRoomType::BuriedTreasure, eRoomType::Shop};
    for (int i = 0; i < 4; ++i) {
      auto room = std::make_unique<DungeonRoom>();
      room->SetRect(rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
      room->kind = kinds[i];
      room->entrances = {{6, 3}, {13, 3}};
      const int index = map.AddRoom(std::move(room));
      for (int y = rects[i][1]; y <= rects[i][3]; ++y) {
        for (int x = rects[i][0]; x <= rects[i][2]; ++x) map.GetCell(x, y)->SetRoomIndex(index);
      }
    }
    objects->Initialize(&map);
    game.run.floorState.floorRuleFlags = pass == 0 ? 0 : FloorFlagThief;
    route.puzzle = pass == 1;
    FloorPopulation population;
    population.desc = &set;
    population.route = &route;
    population.game = &game;
    population.objects = objects;
    population.items = items;
    population.makeLandform = [objects](int32_t type) { return objects->CreateLandform(type); };
    map.SetPopulation(population);
    map.CanHostShop(1);
    map.SetupRooms();
    map.CreateMonsterHouse(2);
    map.CanHostShop(3);
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    map.ClearFloor();
  }
  DestroyDungeonItemManager();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // the loaders log every refusal; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::string chunk;
  if (size > 0 && data[0] < 32) {
    chunk.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  } else {
    chunk = writeChunk(in);
  }
  ScriptManager manager;
  if (!manager.Initialize()) return 0;
  manager.OpenLibraries(ScriptManager::LibTable);
  lua_sethook(manager.GetState(), countHook, LUA_MASKCOUNT, kInstructionBudget);
  GameRandom::Instance().setSeed(7);
#if ORRIN_FUZZ_LOADER == 2
  RouteDescSet routes;
  if (routes.LoadChunk(&manager, chunk.data(), chunk.size(), "fuzz")) {
    GameVarStore vars;
    vars.SetFlag(40, true);
    routes.RefreshRouteSwitches(vars);
    routes.FindZone(1, 2);
    for (int i = 0; i < routes.GetClearResultMessageCount(); ++i) routes.GetClearResultMessage(i);
  }
#else
  DungeonDescSet set;
  set.Init(28, 3, &manager);
#if ORRIN_FUZZ_LOADER == 0
  const std::string dungeon = chunk;
  const std::string floor = kFloor;
#else
  const std::string dungeon = kDungeon;
  const std::string floor = chunk;
#endif
  if (set.LoadDungeonChunk(dungeon.data(), dungeon.size(), "fuzz")) {
    for (int32_t index : {0, 2}) {
      if (!set.LoadFloorChunk(index, floor.data(), floor.size(), "fuzz")) continue;
      exercise(set);
#if ORRIN_FUZZ_LOADER == 1
      placeLandforms(set);
#else
      furnishRooms(set);
#endif
    }
  }
#endif
  return 0;
}
