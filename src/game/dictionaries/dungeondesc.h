#pragma once
// The records of a dungeon's Lua files: DungeonDesc (the dungeon file's
// `DungeonDesc` and its basket and deposit lists), FloorDesc (a floor file's
// `FloorDesc`) and the room tables (`MonsterHouseTable`, `ShopTable`,
// `TreasureTable`). DungeonDescSet (dungeondescset.h) reads and owns them.
// Plain records; field widths are those of the data (rates are signed 8-bit
// percentages, negative meaning "not given").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/dictionaries/generatordesc.h"
#include "game/dictionaries/itemtable.h"

// Which shopkeeper runs a shop.
enum class eShopType : int32_t { Trubbleton = 0, Bartolk = 1 };

// A dungeon-level room candidate: a table index and a weight, on a floor range.
struct RoomRateEntry {
  uint16_t index = 0;  // 0-based position in the matching room table
  uint16_t weight = 0;
  uint16_t firstFloor = 0;
  uint16_t lastFloor = 0;
  bool Covers(int f) const { return firstFloor <= f && (lastFloor == 0 || f <= lastFloor); }
};

// Which floor file serves which floors.
struct FloorScriptRange {
  int16_t firstFloor = 0;
  int16_t lastFloor = 0;
  int32_t fileEntry = 0;
  bool Covers(int f) const { return firstFloor <= f && (lastFloor == 0 || f <= lastFloor); }
};

struct DungeonDesc {
  int8_t monsterHouseRate = -1;
  int8_t shopRate = -1;
  int8_t treasureRate = -1;
  std::vector<RoomRateEntry> monsterHouseCandidates;
  std::vector<RoomRateEntry> shopCandidates;
  std::vector<RoomRateEntry> treasureCandidates;
  std::vector<FloorScriptRange> floorScripts;
  // Index 0 for landform type ClearSkyBasket, 1 for CloudyBasket.
  std::vector<std::vector<ItemTableEntry>> baskets;
  std::vector<ItemTableEntry> deposit;
};

// An enemy kind of a floor: [1] to [8] of an `enemies` entry.
struct FloorActorEntry {
  int32_t actorType = 0;
  int32_t rank = 0;
  int32_t level = 0;
  int16_t x = 0;  // the initial population's cell
  int16_t y = 0;
  int32_t value6 = 0;  // carried unchanged
  int32_t weight = 0;
  int32_t value8 = 0;  // carried unchanged
};

// A non-player character placed when the floor is built.
struct FloorNpcEntry {
  int32_t actorType = 0;
  int32_t rank = 0;
  int32_t level = 0;
  int16_t x = 0;
  int16_t y = 0;
  int32_t direction = 0;  // facing, 0..7
  uint32_t value7 = 0;    // carried unchanged
};

struct FloorDesc {
  int16_t bgmId = 0;
  int16_t mapchipId = -1;  // a fresh record holds -1; a read without the key 0
  int8_t mapType = -1;     // eMapType; as above
  uint8_t zoneId = 0;
  uint8_t floorType = 0;   // eFloorType
  uint8_t wallType = 0;
  bool dimness = false;
  bool shadow = false;
  bool waterway = true;
  bool miss = true;
  bool dropItem = true;
  bool announce = false;
  bool spawnEvent = false;
  bool crafting = false;
  bool craftCombine = false;
  bool craftDismantle = false;
  bool craftIdentify = false;
  int8_t mimicRate = -1;
  int8_t monsterHouseRate = -1;
  int8_t shopRate = -1;
  int8_t treasureRate = -1;
  uint8_t powerDropRate = 50;
  uint8_t normalDropRate = 2;
  uint8_t lupsyDropRate = 0;
  uint8_t excavateRate = 30;
  int32_t lupsyUpper = 0;
  std::string zoneName;
  // The map size as the script asked it (a Lua number cut to 32 bits): a
  // grid is built only of kMinSide..kMaxSide cells a side.
  static constexpr int32_t kMinSide = 3;
  static constexpr int32_t kMaxSide = 127;
  int32_t mapWidth = 0;
  int32_t mapHeight = 0;
  uint16_t initEnemyCount = 0;
  uint16_t maxEnemyCount = 0;
  uint16_t enemyPopInterval = 0;
  int16_t playerX = 0;
  int16_t playerY = 0;
  std::vector<WeightedId> generators;
  GeneratorDesc generatorDesc;
  bool generatorDescFellBack = false;  // a block of "generator_desc" was unusable and kept its defaults
  std::vector<FloorNpcEntry> npcs;
  std::vector<FloorActorEntry> enemies;
  std::vector<WeightedId> monsterHouseCandidates;
  std::vector<WeightedId> shopCandidates;
  std::vector<WeightedId> treasureCandidates;
  std::vector<uint8_t> itemRecipeModes;
  std::vector<uint8_t> equipRecipeModes;
};

// A pair {min, max} of the room tables.
struct CountRange {
  int16_t minimum = 0;
  int16_t maximum = 0;
};

struct MonsterHouseEnemy {
  uint16_t actorType = 0;
  uint8_t rank = 0;
  uint8_t weight = 0;
  uint32_t level = 0;
};

struct MonsterHouseNpc {
  uint8_t value1 = 0;
  uint8_t value2 = 0;
  bool flag = false;
  uint8_t value4 = 255;
};

struct MonsterHouseDesc {
  static constexpr size_t kMaxEnterMessage = 255;
  std::string enterMessage;  // at most 255 bytes
  int32_t bgmId = -1;
  CountRange itemCount;
  CountRange trapCount;
  CountRange landformCount;
  CountRange enemyCount;
  // Area ranges (room cells, both bounds closed) with count ranges.
  std::vector<FloorRangeAmount> enemyCountTable;
  std::vector<FloorRangeAmount> itemCountTable;
  std::vector<FloorRangeAmount> trapCountTable;
  std::vector<FloorRangeAmount> landformCountTable;
  std::vector<MonsterHouseEnemy> enemies;  // empty: the floor's enemies
  std::vector<MonsterHouseNpc> npcs;
  std::vector<ItemTableEntry> items;      // empty: the floor's items row
  std::vector<ItemTableEntry> traps;      // empty: the floor's traps row
  std::vector<ItemTableEntry> landforms;  // empty: the floor's landform row
};

struct ShopGoodsCount {
  int16_t count = 0;
  int16_t weight = 0;
};

struct ShopDesc {
  std::vector<ShopGoodsCount> goodsCounts;
  std::vector<ItemTableEntry> goods;
  int32_t shopType = 0;  // eShopType
};

struct TreasureDesc {
  CountRange landformCount;
  std::vector<ItemTableEntry> items;
  std::vector<ItemTableEntry> landforms;
};
