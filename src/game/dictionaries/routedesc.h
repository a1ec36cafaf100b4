#pragma once
// RouteDescSet: the rules and presentation of every dungeon (a route), read
// from the route file, entry 0 of sub-list 1 of "dungeon.spk": the global
// lists `RouteDescTable` (one RouteDesc per dungeon id, by position),
// `RouteClearResultMessage` (texts for a cleared route) and `ZoneDescTable`
// (zone names inside dungeons by floor range).
//
// The dungeon visit loads one when it starts and the title scene a second for
// its texts; the route file is plain data and runs in states without the
// `Dungeon` library. Only the entry masks and floor counts in force change
// afterwards (RefreshRouteSwitches, from the game flags). Main thread only.
//
// A file that cannot be read or does not compile fails the load; so do
// `floor_count` or `caution_turn_count` that are no tables, or a prize element
// whose `prize_list` is none, with one log line naming file, table and element.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GameVarStore;
class LuaDataReader;
class PlayRecord;
class ScriptManager;

// A mask that counts while a game flag is set (a negative flag: always).
struct FlaggedMask {
  int32_t mask = 0;
  int32_t flag = -1;
};

// A player character allowed on a route while a game flag is set.
struct FlaggedActor {
  int32_t actorType = 45;
  int32_t flag = -1;
};

struct PrizeItem {
  int16_t category = 0;  // eItemCategory
  int16_t type = 0;
  int32_t value = 0;
};

// A clear reward: `count` items drawn from the list (howToGet 0), every item
// of the list (1), nothing otherwise.
struct RoutePrize {
  int32_t howToGet = 0;
  int32_t count = 0;
  std::vector<PrizeItem> prizes;
};

struct ZoneDesc {
  int32_t dungeonId = 0;
  int32_t firstFloor = -1;
  int32_t lastFloor = -1;
  int32_t value4 = -1;  // carried
  std::string name;
};

struct RouteDesc {
  static constexpr uint16_t kSkinDiveInventory = 20;
  static constexpr uint16_t kDefaultInventory = 20;
  static constexpr uint16_t kMaxInventory = 30;

  uint8_t storyType = 0;
  bool stronghold = false;
  uint8_t difficulty = 1;
  bool secretFloorCount = false;
  bool skinDive = false;
  bool solo = false;
  bool recordResult = true;
  uint8_t curseRate = 0;
  uint8_t mimicRate = 0;
  bool partnerDeadEnd = false;
  bool handDigging = false;
  bool nonCorridor = false;
  bool craftingDisabled = false;
  bool trapAvailable = false;
  bool floorSelectable = false;
  bool retryDisabled = false;
  bool puzzle = false;
  bool invalidTrophy = false;
  bool invalidItemObtaining = false;
  bool partnerFilterExcludeCheck = true;
  uint8_t routeSelectPage = 0;
  uint16_t inventoryCapacity = kDefaultInventory;
  uint16_t unidentifiedItems = 0;
  int16_t clearFlag = -1;
  int16_t partnerFilterDisableFlag = -1;
  uint16_t playerExpRate = 100;
  uint16_t playerEquipExpRate = 100;
  uint16_t partnerExpRate = 100;
  uint16_t partnerEquipExpRate = 100;
  int32_t timeLimit = 0;
  int32_t levelLimit = 99;
  int32_t craftingFilter = -1;
  uint16_t combineCost = 100;
  uint16_t tagCombineCost = 25;
  uint16_t blendingCost = 1;
  uint16_t smithingConst = 10;
  std::array<uint16_t, 3> appraisalCosts{15, 5, 5};  // base, step, increment
  float appraisalFactor = 1.0f;
  uint32_t entryMask = 0;    // computed by RefreshRouteSwitches
  uint32_t floorCount = 0;   // in force: reaching the next floor from this count clears the dungeon
  std::array<uint32_t, 2> floorCounts{};  // normal, and once clear_flag is set
  std::array<uint16_t, 3> cautionTurnCounts{};
  bool onlyAvailablePlayers = true;
  float healingRatio = 0.01f;
  int32_t nextDungeonId = 0;
  int32_t nextDungeonScript = -1;
  std::string name;
  std::string description;
  std::string rule;
  int32_t order = 0;
  std::vector<uint8_t> itemRecipeModes;
  std::vector<uint8_t> equipRecipeModes;
  std::vector<uint16_t> partnerFilter;
  std::vector<FlaggedMask> entryPoints;
  std::vector<RoutePrize> firstTimePrizes;
  std::vector<RoutePrize> laterPrizes;
  std::vector<FlaggedActor> availablePlayers;

  // The characters the route lets the player play, in the character
  // screens' order: its own list when it has one, each behind its story's
  // flag unless the list lets it in without one.
  void GetSelectablePlayers(const GameVarStore& flags, std::vector<int32_t>& out) const;
  // Appends the partners the route offers (recorded in the play record,
  // behind their story's flags unless the route's filter opens them), in
  // the screens' order, then -1.
  void GetSelectablePartners(const GameVarStore& flags, PlayRecord& play, std::vector<int32_t>& out) const;
};

class RouteDescSet {
 public:
  // Reads the route file through the script manager's state.
  bool Load(ScriptManager* scriptManager);
  // The same over a chunk already in memory (the content check, tests, fuzzing).
  bool LoadChunk(ScriptManager* scriptManager, const char* bytes, size_t size, const std::string& name);
  // Recomputes every route's entry mask and floor count in force from the flags.
  void RefreshRouteSwitches(const GameVarStore& vars);
  // The first zone of the dungeon whose floor range holds the floor number, or null.
  const ZoneDesc* FindZone(int32_t dungeonId, int32_t floorNumber) const;

  int GetRouteCount() const { return static_cast<int>(routes_.size()); }
  // The route of a dungeon id; null outside the list.
  const RouteDesc* GetRoute(int32_t dungeonId) const;
  const std::vector<RouteDesc>& GetRoutes() const { return routes_; }
  int GetClearResultMessageCount() const { return static_cast<int>(clearResultMessages_.size()); }
  const std::string& GetClearResultMessage(int i) const { return clearResultMessages_[static_cast<size_t>(i)]; }
  const std::vector<ZoneDesc>& GetZones() const { return zones_; }

 private:
  void read(LuaDataReader& r);
  void readRoute(LuaDataReader& r, RouteDesc& route);

  std::vector<RouteDesc> routes_;
  std::vector<std::string> clearResultMessages_;
  std::vector<ZoneDesc> zones_;
};
