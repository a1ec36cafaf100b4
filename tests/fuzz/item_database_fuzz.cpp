// libFuzzer target over the item database's loader: thirteen chunks that
// load (every Desc[i] present), one of them with statements written from the
// fuzz bytes (lua_chunk_writer.h) over its tables, its elements and the keys
// the readers know; inputs starting with a byte below 32 replace the chosen
// chunk with their raw text. Run time is bounded by a count hook that raises
// an error after a fixed number of Lua instructions. After a load that
// succeeds, the accessors, the content check and the encyclopedia's item list
// run over what was read; the database is freed after every input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/app/gamemanager.h"
#include "game/dictionaries/dictionarydesc.h"
#include "game/item/itemcontentcheck.h"
#include "game/item/itemdatabase.h"
#include "game/script/scriptmanager.h"
#include "lua_chunk_writer.h"
#include "vx/system/logging.h"

namespace {

constexpr int kInstructionBudget = 400000;

const char* const kTargets[] = {"Desc",         "Desc[1]",       "Desc[2]",       "Desc[1][1]",  "Desc[1][2]",
                                "Desc[3]",      "Desc[24]",      "Desc[24].stride", "Desc[55]",  "Desc[137]",
                                "Desc[197]",    "Desc[1].orbs",  "Desc.RarityMaxLevel", "CaptionDesc",
                                "CaptionDesc[1]", "CaptionDesc[1][1]", "CaptionDesc[9][1]", "CaptionDesc[15]"};
const char* const kKeys[] = {
    // ranks
    "order", "tex", "exp_mag", "attack", "attack_stride", "defense", "defense_stride", "max_aug", "max_aug_stride",
    "orb_slot", "orb_slot_stride", "attack_growth", "defense_growth", "max_aug_growth", "orb_slot_growth", "level",
    "rarity", "flags", "buy", "sell", "orbs", "abilities", "resonance", "swing", "hit", "effect", "se", "color", "lv",
    // containers, orbs, constants
    "stride", "format", "abbr", "data", "import_limit", "exceptions", "conflict", "target", "rate", "value",
    "MaxOrbSlot", "RarityMaxLevel", "RarityMaxAug", "ReincarnationLimitLevel",
    // texts
    "name", "yomi", "caption", "abbreviation", "auto_complete"};

std::vector<std::string> baseChunks() {
  std::vector<std::string> chunks;
  for (int32_t entry = 0; entry <= 10; ++entry) {
    const char* element = entry <= 2 ? "{ {} }" : entry == 7 ? "{ stride = { buy = 1, sell = 1 } }" : "{}";
    chunks.push_back("Desc = {} for i = 1, " + std::to_string(ItemTypeCount(entry)) + " do Desc[i] = " + element +
                     " end\n");
  }
  chunks.push_back("Desc = { RarityMaxLevel = { 1, 2 } }\n");
  chunks.push_back(
      "CaptionDesc = {} local n = { 197, 221, 55, 64, 84, 70, 20, 24, 137, 96, 163, 31, 4, 1, 6 }\n"
      "for c = 1, 15 do CaptionDesc[c] = {} for t = 1, n[c] do CaptionDesc[c][t] = { name = 'n' } end end\n");
  return chunks;
}

void countHook(lua_State* L, lua_Debug*) { luaL_error(L, "instruction budget spent"); }

void exercise(FuzzedDataProvider& in) {
  for (int i = 0; i < 32 && in.remaining_bytes() > 0; ++i) {
    const int32_t category = in.ConsumeIntegralInRange(-1, 15);
    const int32_t type = in.ConsumeIntegralInRange(-1, 230);
    const int32_t variant = in.ConsumeIntegralInRange(-1, 4);
    GetItemText(category, type, variant);
    GetEquipRankDesc(category, type, variant);
    GetItemDescTable(category);
  }
  if (const ItemGlobalDesc* global = GetItemGlobalDesc()) RarityLimit(global->RarityMaxLevel, 300);
  std::vector<std::string> problems;
  CheckLoadedItemDatabase(problems);
  DictionaryDesc dictionary;
  dictionary.BuildItemList({});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // the loader logs every refusal and script error; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<std::string> chunks = baseChunks();
  const auto entry = in.ConsumeIntegralInRange<size_t>(0, chunks.size() - 1);
  if (size > 1 && data[0] < 32) {
    chunks[entry].assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  } else {
    orrin::fuzz::LuaChunkWriter(in, kTargets, kKeys).WriteStatements(chunks[entry], 12);
  }
  ScriptManager scripts;
  if (!scripts.Initialize()) return 0;
  scripts.OpenLibraries(ScriptManager::LibTable);
  for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts.GetState());
  lua_sethook(scripts.GetState(), countHook, LUA_MASKCOUNT, kInstructionBudget);
  if (LoadItemDatabaseChunks(scripts, chunks, in.ConsumeBool() ? 0 : 1)) exercise(in);
  FreeItemDatabase();
  return 0;
}
