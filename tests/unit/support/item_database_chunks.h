#pragma once
// The item database from chunks written by a test: thirteen chunks in which
// every description is present and empty, to which a test appends its own
// Lua, loaded through a fresh start-up data state and freed again. Shared
// with the fuzz targets (no test framework here).
#include <string>
#include <vector>

#include "game/app/gamemanager.h"
#include "game/item/itemdatabase.h"
#include "game/dictionaries/itemenums.h"
#include "game/script/scriptmanager.h"

namespace orrin::test {

// Entry i of "item_desc.spk" for i = 0..12, every description empty.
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

// Loads chunks into the item database; the database is freed with it.
class LoadedItemDatabase {
 public:
  LoadedItemDatabase() = default;
  ~LoadedItemDatabase() { FreeItemDatabase(); }
  LoadedItemDatabase(const LoadedItemDatabase&) = delete;
  LoadedItemDatabase& operator=(const LoadedItemDatabase&) = delete;

  // English (readings dropped) unless told otherwise.
  bool load(const std::vector<std::string>& chunks, int32_t language = 1) {
    if (keep_) {
      keep_ = false;
      if (IsItemDatabaseLoaded() && chunks == loadedChunks_ && language == loadedLanguage_) return true;
      reset();
    }
    loadedChunks_.clear();
    if (!scripts_.Initialize()) return false;
    scripts_.OpenLibraries(ScriptManager::LibTable);
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts_.GetState());
    if (!LoadItemDatabaseChunks(scripts_, chunks, language)) return false;
    loadedChunks_ = chunks;
    loadedLanguage_ = language;
    return true;
  }
  // Frees the database and the state, so that load may run again.
  void reset() {
    keep_ = false;
    FreeItemDatabase();
    scripts_.Shutdown();
    loadedChunks_.clear();
  }
  // In place of reset: the next load takes the database as it is when it
  // asks for the same chunks in the same language (and loads afresh
  // otherwise). A fixture that lays a fresh floor within one test uses it:
  // reading the descriptions again through Lua costs more than the rest of
  // the floor.
  void keepForNextLoad() { keep_ = true; }
  // The start-up data state the chunks ran in (after load).
  ScriptManager& scripts() { return scripts_; }

 private:
  ScriptManager scripts_;
  std::vector<std::string> loadedChunks_;
  int32_t loadedLanguage_ = 0;
  bool keep_ = false;
};

}  // namespace orrin::test
