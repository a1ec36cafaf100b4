// libFuzzer targets over start-up data loaders: the blending recipes and the
// dismantling rules of the crafting tables, and the world-map tables, each
// given as a Lua chunk. Most inputs become a chunk written from the fuzz bytes
// (lua_chunk_writer.h) with the loader's globals and keys, and for the
// recipes a check_terms that holds, fails, raises, loops, yields or replaces
// the tables; the rest is taken as raw chunk text. Run time is bounded by a
// count hook that raises an error after a fixed number of Lua instructions,
// on every state the loaders make. After a successful load the lookups run
// over what was read: source checks and blends, the saved progress written,
// read back and read from the fuzz bytes, the rule search and yields, the
// layer rules and destinations.
// Built three times with ORRIN_FUZZ_CRAFTING_WORLDMAP 0 (fuzz_crafting_recipes), 1
// (fuzz_crafting_rules), 2 (fuzz_worldmap_tables).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/routedesc.h"
#include "game/dictionaries/worldmaptables.h"
#include "game/item/item.h"
#include "game/script/gamestateenums.h"
#include "game/script/scriptmanager.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "game/state/gamevarstore.h"
#include "lua_chunk_writer.h"
#include "vx/system/logging.h"

#ifndef ORRIN_FUZZ_CRAFTING_WORLDMAP
#define ORRIN_FUZZ_CRAFTING_WORLDMAP 0
#endif

namespace {

constexpr int kInstructionBudget = 50000;

const char* const kGlobals[] = {"BlendingTable", "DecompositionTable", "VendalMapLayerData", "VendalMapLayerFlagData",
                                "FastTravelData", "ZonePosList", "check_terms"};
const char* const kKeys[] = {
    // recipes
    "product", "src", "rank", "id", "terms_func", "terms_msg", "combine",
    // rules
    "type", "category", "dwimble_rate", "dwimble_max", "rarities",
    // world map
    "open_flag", "now_dungeons", "map_layer", "name", "sprite_id", "sprite_x", "sprite_y", "dungeon_id",
    "floor_count", "script_id"};

std::string writeChunk(FuzzedDataProvider& in) {
  std::string out;
  if (ORRIN_FUZZ_CRAFTING_WORLDMAP == 0) {
    const char* bodies[] = {"return true",
                            "return nil",
                            "error('no')",
                            "while true do end",
                            "coroutine.yield(1)",
                            "BlendingTable = nil check_terms = nil return 1",
                            "collectgarbage() return item",
                            "return row + col > 3"};
    out += "function check_terms(row, col, item) " + std::string(bodies[in.ConsumeIntegralInRange<size_t>(0, 7)]) +
           " end\n";
  }
  orrin::fuzz::LuaChunkWriter(in, kGlobals, kKeys).WriteStatements(out);
  return out;
}

void countHook(lua_State* L, lua_Debug*) { luaL_error(L, "instruction budget spent"); }
void boundRunTime(lua_State* L) { lua_sethook(L, countHook, LUA_MASKCOUNT, kInstructionBudget); }

[[maybe_unused]] void exerciseRecipes(CraftingTables& tables, FuzzedDataProvider& in) {
  std::vector<IItemImpl> items(4);
  for (IItemImpl& item : items) {
    item.category_ = in.ConsumeIntegralInRange<uint8_t>(0, 14);
    item.type_ = in.ConsumeIntegralInRange<uint16_t>(0, 12);
  }
  std::vector<const IItemImpl*> offered;
  const size_t rows = std::min<size_t>(tables.Recipes().size(), 8);
  for (size_t row = 0; row < rows; ++row) {
    const size_t columns = std::min<size_t>(tables.Recipes()[row].sources.size(), 4);
    for (size_t column = 0; column <= columns; ++column) {
      tables.CheckSource(&items[column % items.size()], static_cast<int>(row), static_cast<int>(column));
    }
    offered.assign(columns, nullptr);
    for (size_t k = 0; k < columns; ++k) offered[k] = &items[k];
    tables.MatchBlendSources(static_cast<int>(row), offered);
    tables.MarkMade(static_cast<int>(row));
  }
  tables.SetRecipeFlagIn(in.ConsumeIntegral<int32_t>(), in.ConsumeIntegralInRange(-1, 7));
  tables.IsRecipeFlagSetIn(in.ConsumeIntegral<int32_t>(), in.ConsumeIntegralInRange(-1, 7));
  DrugBlendResult(&items[0], &items[1]);
  // The progress round trip, then whatever the rest of the input holds.
  BinaryWriter writer;
  tables.WriteState(writer);
  BinaryReader back(writer.Take(), 5);
  tables.ResetAll();
  tables.ReadState(back);
  const std::string rest = in.ConsumeRemainingBytesAsString();
  BinaryReader damaged(std::vector<uint8_t>(rest.begin(), rest.end()), 5);
  tables.ReadState(damaged);
}

[[maybe_unused]] void exerciseRules(const CraftingTables& tables, FuzzedDataProvider& in) {
  RouteDesc route;
  route.blendingCost = in.ConsumeIntegral<uint16_t>();
  route.smithingConst = in.ConsumeIntegral<uint16_t>();
  DecompositionYield yield;
  for (int i = 0; i < 16 && in.remaining_bytes() > 0; ++i) {
    tables.AddDecompositionYield(yield, in.ConsumeIntegralInRange(-1, 15), in.ConsumeIntegralInRange(-1, 300),
                                 in.ConsumeIntegralInRange(-2, 6), route);
  }
}

[[maybe_unused]] void exerciseWorldMap(const WorldMapTables& tables, FuzzedDataProvider& in) {
  GameVarStore vars;
  for (int i = 0; i < 8; ++i) vars.SetFlag(in.ConsumeIntegralInRange(0, 64), true);
  const int32_t dungeon = in.ConsumeIntegralInRange(-1, 8);
  if (const VendalMapLayerFlag* rule = tables.FindLayerRule(vars, dungeon)) {
    for (size_t layer = 0; layer < tables.layers.size() && layer < 64; ++layer) {
      WorldMapTables::IsLayerShown(*rule, static_cast<int>(layer));
    }
  }
  RouteDesc route;
  route.nextDungeonId = dungeon;
  for (const FastTravelDest& dest : tables.fastTravel) WorldMapTables::IsDestinationOffered(dest, vars, route);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // the loaders log every refusal and script error; keep the run quiet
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
  GameRandom::Instance().setSeed(7);
#if ORRIN_FUZZ_CRAFTING_WORLDMAP == 2
  ScriptManager manager;
  if (!manager.Initialize()) return 0;
  manager.OpenLibraries(ScriptManager::LibTable);
  LuaExportGameVarEnums(manager.GetState());  // the flags the world map names
  boundRunTime(manager.GetState());
  WorldMapTables tables;
  if (tables.LoadChunk(manager, chunk.data(), chunk.size(), "fuzz")) exerciseWorldMap(tables, in);
#else
  CraftingTables tables;
#if ORRIN_FUZZ_CRAFTING_WORLDMAP == 0
  const std::string rules = "DecompositionTable = { { category = 4 } }";
  const std::string recipes = chunk;
#else
  const std::string rules = chunk;
  const std::string recipes = "BlendingTable = { { id = 3, src = { { 4, 0 } } } }";
#endif
  if (tables.LoadChunks({rules.data(), rules.size(), "fuzz rules"}, {recipes.data(), recipes.size(), "fuzz recipes"},
                        boundRunTime)) {
#if ORRIN_FUZZ_CRAFTING_WORLDMAP == 0
    exerciseRecipes(tables, in);
#else
    exerciseRules(tables, in);
#endif
  }
#endif
  return 0;
}
