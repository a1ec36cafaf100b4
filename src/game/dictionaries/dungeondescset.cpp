/*
 * Loads a dungeon's tables and then one floor's tables from Lua files, and edits the floor's enemy
 * list and item lists. Both loads take the same path: the bytes are fetched by file id, passed to
 * the matching chunk method, and run by runAndRead, which picks the dungeon or the floor reader.
 * Init must come first, since it supplies the file id and the script manager. LoadDungeon must
 * precede a LoadFloor with a negative entry, because the floor scripts that choose the entry
 * belong to the dungeon record.
 */
#include "game/dictionaries/dungeondescset.h"

#include <algorithm>

#include "game/dictionaries/luadatareader.h"

DungeonDescSet::DungeonDescSet() : dungeon_(std::make_unique<DungeonDesc>()), floor_(std::make_unique<FloorDesc>()) {}

DungeonDescSet::~DungeonDescSet() { ResetFloor(); }

bool DungeonDescSet::Init(int32_t group, int32_t subList, ScriptManager* scriptManager) {
  // A rejected id returns before the script manager and the two records are replaced.
  if (!fileId_.set(group, subList)) return false;
  scriptManager_ = scriptManager;
  dungeon_ = std::make_unique<DungeonDesc>();
  floor_ = std::make_unique<FloorDesc>();
  return true;
}

bool DungeonDescSet::LoadDungeon() {
  std::vector<char> bytes;
  std::string name;
  if (!LoadDataFile(fileId_.group, fileId_.subgroup, 0, bytes, name)) return false;
  return LoadDungeonChunk(bytes.data(), bytes.size(), name);
}

bool DungeonDescSet::LoadDungeonChunk(const char* bytes, size_t size, const std::string& name) {
  return runAndRead(bytes, size, name, true);
}

int32_t DungeonDescSet::FloorFileEntry(int32_t floorIndex) const {
  const int32_t f = floorIndex + 1;
  int32_t entry = f;
  // The loop runs on after a match so that later ranges override earlier ones. For index 4, f is
  // 5: with no covering range the entry is 5, and with two covering ranges naming 20 and then 31
  // it is 31.
  for (const FloorScriptRange& range : dungeon_->floorScripts) {
    if (range.Covers(f)) entry = range.fileEntry;
  }
  return entry;
}

bool DungeonDescSet::LoadFloor(int32_t floorIndex, int32_t fileEntry) {
  ResetFloor();
  floorIndex_ = floorIndex;
  if (fileEntry < 0) fileEntry = FloorFileEntry(floorIndex);
  std::vector<char> bytes;
  std::string name;
  if (!LoadDataFile(fileId_.group, fileId_.subgroup, fileEntry, bytes, name)) return false;
  const bool read = LoadFloorChunk(floorIndex, bytes.data(), bytes.size(), name);
  // Stored after the chunk call because LoadFloorChunk sets floorEntry_ to -1.
  floorEntry_ = fileEntry;
  return read;
}

bool DungeonDescSet::LoadFloorChunk(int32_t floorIndex, const char* bytes, size_t size, const std::string& name) {
  ResetFloor();
  floorIndex_ = floorIndex;
  floorEntry_ = -1;
  floorFile_ = name;
  return runAndRead(bytes, size, name, false);
}

bool DungeonDescSet::runAndRead(const char* bytes, size_t size, const std::string& name, bool dungeon) {
  return RunDataChunk(scriptManager_, bytes, size, name, [&](LuaDataReader& r) {
    if (dungeon) {
      readDungeon(r);
    } else {
      readFloor(r);
    }
  });
}

void DungeonDescSet::ResetFloor() {
  if (floor_) {
    floor_->generators.clear();
    floor_->generatorDesc.SetDefaults();
    floor_->generatorDescFellBack = false;
    floor_->npcs.clear();
    floor_->enemies.clear();
    floor_->monsterHouseCandidates.clear();
    floor_->shopCandidates.clear();
    floor_->treasureCandidates.clear();
    floor_->itemRecipeModes.clear();
    floor_->equipRecipeModes.clear();
  }
  // These lists hold pointers to table entries rather than copies, so clearing them frees no
  // entry.
  for (auto& list : floorItems_) list.clear();
  floorProblems_.clear();
}

void DungeonDescSet::AddFloorEnemy(int32_t actorType, int32_t rank, int32_t level, int32_t share) {
  int32_t weight = share;
  auto& enemies = floor_->enemies;
  if (share < 100 && !enemies.empty()) {
    // 32-bit arithmetic as the data's weights are; wrapping is defined here.
    uint32_t sum = 0;
    for (const FloorActorEntry& e : enemies) sum += static_cast<uint32_t>(e.weight);
    const auto total = static_cast<int32_t>(sum);
    if (total > 0) {
      // Solves weight / (total + weight) = share / 100 for weight. With a total of 300 and a share
      // of 25, 7500 / 75 gives 100, which is 25 percent of the new total of 400. The test for
      // share < 100 keeps the divisor from being zero.
      const auto product = static_cast<int32_t>(static_cast<uint32_t>(share) * static_cast<uint32_t>(total));
      const auto rest = static_cast<int32_t>(100u - static_cast<uint32_t>(share));
      weight = product / rest;
    }
  }
  enemies.push_back(FloorActorEntry{actorType, rank, level, -1, -1, 4, weight, -1});
}

void DungeonDescSet::RemoveFloorEnemiesOfType(int32_t actorType) {
  auto& enemies = floor_->enemies;
  enemies.erase(std::remove_if(enemies.begin(), enemies.end(),
                               [actorType](const FloorActorEntry& e) { return e.actorType == actorType; }),
                enemies.end());
}

bool DungeonDescSet::isBlacklisted(int32_t category, int32_t type) const {
  if (IsItemUnavailable(category, type)) return true;
  // The rule is optional, and calling an empty std::function would throw, so it is tested first.
  return itemRules_.isItemBlacklisted && itemRules_.isItemBlacklisted(category, type);
}

bool DungeonDescSet::IsItemUnavailable(int32_t category, int32_t type) const {
  for (const UnavailableItem& u : unavailableItems_) {
    if (u.category == category && (u.type == -1 || u.type == type)) return true;
  }
  return false;
}

void DungeonDescSet::RemoveUnavailableItems(std::vector<ItemTableEntry>& list) const {
  constexpr uint8_t kCategoryCard = 5;
  // Cards are resolved before the erase so that the blacklist judges the card the player would
  // really get, not its placeholder.
  for (ItemTableEntry& entry : list) {
    if (entry.category == kCategoryCard && itemRules_.resolvePlayerDesignatedCard) {
      entry.type = itemRules_.resolvePlayerDesignatedCard(entry.type);
    }
  }
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const ItemTableEntry& e) { return isBlacklisted(e.category, e.type); }),
             list.end());
}
