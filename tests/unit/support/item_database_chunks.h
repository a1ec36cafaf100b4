#pragma once
// The thirteen chunks of an item database that loads with every description
// present and empty, for tests that add the few descriptions they need, and a
// script state with the game data's enumerations to load them in. Shared with
// the fuzz targets and the benchmarks (no test framework here).
#include <string>
#include <vector>

#include "game/app/gamemanager.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemenums.h"
#include "game/script/scriptmanager.h"

namespace orrin::test {

// Entry i of "item_desc.spk" is element i; Lua appended to an element runs
// after its loop. The texts give every type one unnamed variant.
inline std::vector<std::string> EmptyItemDescChunks() {
  std::vector<std::string> chunks;
  for (int32_t entry = 0; entry <= 10; ++entry) {
    const char* element = entry <= 2 ? "{ {} }" : entry == 7 ? "{ stride = { buy = 0, sell = 0 } }" : "{}";
    chunks.push_back("Desc = {} for i = 1, " + std::to_string(ItemTypeCount(entry)) + " do Desc[i] = " + element +
                     " end\n");
  }
  chunks.push_back("Desc = {}\n");
  chunks.push_back(
      "CaptionDesc = {} local n = { 197, 221, 55, 64, 84, 70, 20, 24, 137, 96, 163, 31, 4, 1, 6 }\n"
      "for c = 1, 15 do CaptionDesc[c] = {} for t = 1, n[c] do CaptionDesc[c][t] = {} end end\n");
  return chunks;
}

// A script state ready for LoadItemDatabaseChunks.
class ItemDatabaseScripts {
 public:
  ItemDatabaseScripts() {
    ready_ = scripts_.Initialize();
    if (!ready_) return;
    scripts_.OpenLibraries(ScriptManager::LibTable);
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts_.GetState());
  }
  ~ItemDatabaseScripts() { FreeItemDatabase(); }
  ItemDatabaseScripts(const ItemDatabaseScripts&) = delete;
  ItemDatabaseScripts& operator=(const ItemDatabaseScripts&) = delete;

  // Readings are kept for language 0 only. False when the script state or
  // the load failed.
  bool load(const std::vector<std::string>& chunks, int32_t language = 1) {
    return ready_ && LoadItemDatabaseChunks(scripts_, chunks, language);
  }
  ScriptManager& scripts() { return scripts_; }

 private:
  ScriptManager scripts_;
  bool ready_ = false;
};

}  // namespace orrin::test
