#pragma once
// DungeonDescSet: the descriptors of the dungeon being played, read from its
// Lua files in "dungeon.spk" (file group 28; sub-list d + 2 holds dungeon d:
// entry 0 the dungeon file, entries 1 and up the floor files). It holds the
// dungeon record, the current floor's record (rewritten at every floor
// set-up), the stock tables with their drop ranges and unavailable items, the
// room tables, and the current floor's item lists, and answers the floor
// builder's lookups and weighted picks.
//
// The dungeon visit owns one: Init, then LoadDungeon when it creates its floor
// resources, then LoadFloor at every floor set-up after the game random
// generator was re-seeded from the floor seed, so a floor's picks repeat.
// Nothing here is saved. Main thread only.
//
// A file that cannot be read or does not compile fails its load; so does data
// that breaks what the readers rely on (a required table missing or of another
// type, a list key that is not a table, an `enter_msg` over 255 bytes, a
// `ConditionalItems` entry that names no function), with one log line naming
// the file, table and element (LuaDataReader). A run-time error inside a chunk
// is logged and keeps what the chunk defined before it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/dungeondesc.h"
#include "game/dictionaries/itemtable.h"
#include "game/resource/fileid.h"

class LuaDataReader;
class ScriptManager;
struct lua_State;

// Type numbers the tables name; their enumerations come with the trap and
// landform code.
inline constexpr uint16_t kTrapTypePitfall = 8;
inline constexpr uint16_t kTrapTypeTaboo = 20;
inline constexpr int32_t kLandformClearSkyBasket = 11;
inline constexpr int32_t kLandformCloudyBasket = 12;
inline constexpr int32_t kLandformDeposit = 3;
inline constexpr int kGeneratorKindCount = 11;

class DungeonDescSet {
 public:
  // The item code's rules that filtering uses: whether an item is
  // blacklisted, and the card placeholders 22 and 23 resolved to the player
  // character's designated cards. The visit installs the item code's
  // (DungeonItemRules, game/item/itemrules.h); an entry is removed when the
  // blacklist or IsItemUnavailable names it. Without rules cards keep their
  // types and only IsItemUnavailable applies.
  struct ItemRules {
    std::function<bool(int32_t category, int32_t type)> isItemBlacklisted;
    std::function<uint16_t(uint16_t cardType)> resolvePlayerDesignatedCard;
  };

  DungeonDescSet();
  ~DungeonDescSet();
  DungeonDescSet(const DungeonDescSet&) = delete;
  DungeonDescSet& operator=(const DungeonDescSet&) = delete;

  // Sets the file id ({28, dungeon id + 2} for a visit) and the Lua state the
  // files run in, and makes empty records. False when the id cannot be set.
  bool Init(int32_t group, int32_t subList, ScriptManager* scriptManager);
  void SetItemRules(ItemRules rules) { itemRules_ = std::move(rules); }

  // Reads entry 0 of the sub-list and every dungeon-level table.
  bool LoadDungeon();
  // Reads the floor file for floor index floorIndex (0-based, the run's
  // floor): fileEntry, or when negative the entry the floor scripts choose.
  bool LoadFloor(int32_t floorIndex, int32_t fileEntry);
  // The same over a chunk already in memory (the content check, tests, fuzzing).
  bool LoadDungeonChunk(const char* bytes, size_t size, const std::string& name);
  bool LoadFloorChunk(int32_t floorIndex, const char* bytes, size_t size, const std::string& name);
  // The floor file entry for a floor index: floor number f = index + 1 unless
  // a floor-script range covers f; the last covering range wins.
  int32_t FloorFileEntry(int32_t floorIndex) const;
  // The file entry the current floor was read from (LoadFloor); -1 before
  // any, and for a chunk from memory.
  int32_t GetLoadedFloorEntry() const { return floorEntry_; }
  // What the last floor read found wrong with its tables (CheckFloorTables),
  // each logged with the floor file's name as it was read.
  const std::vector<std::string>& GetFloorProblems() const { return floorProblems_; }
  // The name of the floor file read last, as its archive entry gives it.
  const std::string& GetFloorFileName() const { return floorFile_; }
  // Empties the floor-level lists; scalar fields keep their values.
  void ResetFloor();

  // The actors a floor file places ("npcs" and "enemies" of its FloorDesc)
  // and its map chip ("map_type", "mapchip_id"), read ahead of the floor
  // while another one is in play: nothing of this set changes, and the file
  // runs under the state's instruction budget in a global table of its own
  // that reads through to the shared ones, read only (luareadview.h), so the
  // hooks and globals it defines go with that table, none of them runs and
  // the shared state stays as it was. A failure is said in one warning
  // naming the file, the step and the reason ("it could not be opened", "it
  // does not compile: <Lua's text>", "its top level stopped: <Lua's text>",
  // "<table path>: <what>"), never in the lines the floor's own read logs
  // for the same file later. False (both lists empty) when the file cannot
  // be read or does not compile, or its lists are broken; a top level that
  // stopped keeps what the file defined before it, as the floor's own read
  // does.
  struct FloorActors {
    std::vector<FloorNpcEntry> npcs;
    std::vector<FloorActorEntry> enemies;
    int32_t mapType = 0;
    int32_t mapchipId = -1;
  };
  bool ReadFloorActorsAhead(int32_t floorIndex, int32_t fileEntry, FloorActors& out) const;
  bool ReadFloorActorsAheadChunk(const char* bytes, size_t size, const std::string& name, FloorActors& out) const;

  const FileId& GetFileId() const { return fileId_; }
  const DungeonDesc& GetDungeonDesc() const { return *dungeon_; }
  const FloorDesc& GetFloorDesc() const { return *floor_; }
  // The run's floor number (1-based) the floor lists and rooms are for.
  int32_t GetFloorNumber() const { return floorIndex_ + 1; }

  // The current floor's enemy kinds. AddFloorEnemy appends an entry holding
  // share percent of the new total weight (share itself on an empty list, a
  // list of zero weights, or a share of 100 or more).
  void AddFloorEnemy(int32_t actorType, int32_t rank, int32_t level, int32_t share);
  void ClearFloorEnemies() { floor_->enemies.clear(); }
  void RemoveFloorEnemiesOfType(int32_t actorType);
  int GetFloorEnemyCount() const { return static_cast<int>(floor_->enemies.size()); }
  const FloorActorEntry& GetFloorEnemy(int i) const { return floor_->enemies[static_cast<size_t>(i)]; }
  int GetFloorNpcCount() const { return static_cast<int>(floor_->npcs.size()); }
  const FloorNpcEntry& GetFloorNpc(int i) const { return floor_->npcs[static_cast<size_t>(i)]; }
  int GetGeneratorCount() const { return static_cast<int>(floor_->generators.size()); }
  const WeightedId& GetGenerator(int i) const { return floor_->generators[static_cast<size_t>(i)]; }
  const GeneratorDesc& GetGeneratorDesc() const { return floor_->generatorDesc; }
  const std::vector<uint8_t>& GetItemRecipeModes() const { return floor_->itemRecipeModes; }
  const std::vector<uint8_t>& GetEquipRecipeModes() const { return floor_->equipRecipeModes; }
  void GetPlayerPoint(int32_t& x, int32_t& y) const {
    x = floor_->playerX;
    y = floor_->playerY;
  }

  // The current floor's scalar fields, widened with their signedness.
  int32_t GetFloorBgmId() const { return floor_->bgmId; }
  int32_t GetMapchipId() const { return floor_->mapchipId; }
  int32_t GetMapType() const { return floor_->mapType; }
  int32_t GetZoneId() const { return floor_->zoneId; }
  int32_t GetFloorType() const { return floor_->floorType; }
  int32_t GetWallType() const { return floor_->wallType; }
  bool IsDimnessEnabled() const { return floor_->dimness; }
  bool IsShadowEnabled() const { return floor_->shadow; }
  bool IsWaterwayEnabled() const { return floor_->waterway; }
  bool IsMissEnabled() const { return floor_->miss; }
  bool IsDropItemEnabled() const { return floor_->dropItem; }
  bool IsAnnounceEnabled() const { return floor_->announce; }
  bool IsSpawnEventEnabled() const { return floor_->spawnEvent; }
  bool IsCraftingEnabled() const { return floor_->crafting; }
  bool IsCraftCombineEnabled() const { return floor_->craftCombine; }
  bool IsCraftDismantleEnabled() const { return floor_->craftDismantle; }
  bool IsCraftIdentifyEnabled() const { return floor_->craftIdentify; }
  int32_t GetMimicRate() const { return floor_->mimicRate; }
  int32_t GetPowerDropRate() const { return floor_->powerDropRate; }
  int32_t GetNormalDropRate() const { return floor_->normalDropRate; }
  int32_t GetLupsyDropRate() const { return floor_->lupsyDropRate; }
  int32_t GetExcavateRate() const { return floor_->excavateRate; }
  int32_t GetLupsyUpper() const { return floor_->lupsyUpper; }
  const char* GetZoneName() const { return floor_->zoneName.c_str(); }
  int32_t GetMapWidth() const { return floor_->mapWidth; }
  int32_t GetMapHeight() const { return floor_->mapHeight; }
  int32_t GetInitEnemyCount() const { return floor_->initEnemyCount; }
  int32_t GetMaxEnemyCount() const { return floor_->maxEnemyCount; }
  int32_t GetEnemyPopInterval() const { return floor_->enemyPopInterval; }

  // Stock tables and picks.
  const std::vector<ItemTableEntry>& GetItemTable(int row) const { return itemTables_[static_cast<size_t>(row)]; }
  const std::vector<FloorRangeAmount>& GetDropRanges(int row) const { return dropRanges_[static_cast<size_t>(row)]; }
  const std::vector<UnavailableItem>& GetUnavailableItems() const { return unavailableItems_; }
  const std::vector<const ItemTableEntry*>& GetFloorItemList(int row) const {
    return floorItems_[static_cast<size_t>(row)];
  }
  // True when UnavailableItemTable lists (category, type) or (category, -1).
  bool IsItemUnavailable(int32_t category, int32_t type) const;
  // Resolves card placeholders, then erases blacklisted entries in order.
  void RemoveUnavailableItems(std::vector<ItemTableEntry>& list) const;
  // How many items of the row the current floor gets: a uniform draw in the first
  // covering drop range; 0 without a draw when none covers it.
  int32_t GetDropAmount(int row) const;
  // Rebuilds the row's floor list; true when it is not empty. On a boss floor
  // the trap types Pitfall and Taboo are left out.
  bool BuildFloorItemList(int row);
  // A weighted pick from the row's floor list.
  const ItemTableEntry* PickCategoryItem(int row) const { return PickWeightedItemEntry(GetFloorItemList(row)); }
  // A generator kind: the id of a weighted pair, or one of the eleven kinds
  // when the floor names none.
  int32_t PickGenerator() const;

  // Room tables.
  int GetMonsterHouseCount() const { return static_cast<int>(monsterHouses_.size()); }
  const MonsterHouseDesc* GetMonsterHouseDesc(int i) const;
  const std::vector<ShopDesc>& GetShops() const { return shops_; }
  const std::vector<TreasureDesc>& GetTreasures() const { return treasures_; }
  bool HasMonsterHouseCandidates() const;
  // Per-floor chance rolls: the floor's rate when given, else the dungeon's;
  // no roll (false, no draw) without a rate or without a candidate.
  bool RollForMonsterHouse() const;
  bool RollForShop() const;
  bool RollForTreasure() const;
  // The room table entry a furnished room uses: the floor's candidates when it
  // has any, else the dungeon's covering the floor; none when the id is
  // outside the table.
  int PickMonsterHouse() const;  // negative for none
  const ShopDesc* PickShop() const;
  const TreasureDesc* PickTreasure() const;
  // The basket candidates of a landform type that apply to the current floor
  // (appended to out; out is left alone for a type that is no basket).
  void CollectBasketItems(int32_t landformType, std::vector<const ItemTableEntry*>& out) const;
  // The deposit candidates of the current floor; the floor's items row when
  // the dungeon has no deposit list.
  void CollectDepositItems(std::vector<const ItemTableEntry*>& out) const;

 private:
  friend class DungeonFileReader;

  bool runAndRead(const char* bytes, size_t size, const std::string& name, bool dungeon);
  void readDungeon(LuaDataReader& r);
  void readFloor(LuaDataReader& r);
  static void readFloorActors(LuaDataReader& r, std::vector<FloorNpcEntry>& npcs,
                              std::vector<FloorActorEntry>& enemies);
  void readItemEntry(LuaDataReader& r, ItemTableEntry& entry);
  void readItemList(LuaDataReader& r, int n, std::vector<ItemTableEntry>& list);
  void readRoomTables(LuaDataReader& r);
  bool rollRoom(int8_t floorRate, int8_t dungeonRate, const std::vector<WeightedId>& floorList,
                const std::vector<RoomRateEntry>& dungeonList) const;
  int pickRoom(const std::vector<WeightedId>& floorList, const std::vector<RoomRateEntry>& dungeonList,
               size_t tableSize) const;
  bool isBlacklisted(int32_t category, int32_t type) const;

  FileId fileId_;
  ScriptManager* scriptManager_ = nullptr;
  std::unique_ptr<DungeonDesc> dungeon_;
  std::unique_ptr<FloorDesc> floor_;
  std::array<std::vector<FloorRangeAmount>, kStockRowCount> dropRanges_;
  std::array<std::vector<ItemTableEntry>, kStockRowCount> itemTables_;
  std::vector<UnavailableItem> unavailableItems_;
  std::vector<MonsterHouseDesc> monsterHouses_;
  std::vector<ShopDesc> shops_;
  std::vector<TreasureDesc> treasures_;
  std::array<std::vector<const ItemTableEntry*>, kStockRowCount> floorItems_;
  int32_t floorIndex_ = 0;
  int32_t floorEntry_ = -1;
  std::vector<std::string> floorProblems_;
  std::string floorFile_;
  ItemRules itemRules_;
};

// The count a monster house places for a room of the given area: a uniform
// draw in the first area range that holds the area, else (or when that draw
// is negative) a uniform draw in the default pair.
int32_t RollRoomCount(const std::vector<FloorRangeAmount>& byArea, CountRange fallback, int32_t area);
