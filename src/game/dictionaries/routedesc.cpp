/*
 * Reads the route, result message and zone tables from one Lua data file into plain records and
 * answers lookups over them. Load fetches the file, LoadChunk runs it, and read copies the three
 * global lists, using readRoute for each route. A route's position in its table is its dungeon id.
 * A load leaves the routes as if no flag were set, with an empty entry mask and the first floor
 * count, so RefreshRouteSwitches has to run before those two fields follow the player's progress.
 */
#include "game/dictionaries/routedesc.h"

#include <algorithm>

#include "game/dictionaries/luadatareader.h"
#include "game/files/filesystem.h"
#include "game/state/gamevarstore.h"
#include "game/state/storagelimits.h"

namespace {

// Lies just below the dungeons' own sub-lists, which start at 2 for dungeon 0.
constexpr int32_t kRouteSubList = 1;
constexpr size_t kRouteRecipeModes = 5;

// A list read only when the key holds a table (resized to its length).
template <class F>
void readTableList(LuaDataReader& r, const char* key, F&& resizeAndRead) {
  // Leaves one value on the stack whatever the key holds, so the Pop at the end runs in all cases.
  // A key without a table is passed over and its target keeps what it had.
  r.PushField(key);
  if (lua_istable(r.L, -1)) {
    r.Enter(key);
    const int n = r.LengthOfTop();
    if (n >= 0) resizeAndRead(n);
    r.Leave();
  }
  r.Pop();
}

// More draws than a storage holds entries is a data error, and would make the
// hand-out allocate without bound.
constexpr int32_t kMaxPrizeDraws = static_cast<int32_t>(kStorageEntryCapacity);

void readPrizes(LuaDataReader& r, const char* key, std::vector<RoutePrize>& prizes) {
  readTableList(r, key, [&](int n) {
    prizes.assign(static_cast<size_t>(n), RoutePrize{});
    r.ForEachTable(n, [&](int i) {
      RoutePrize& prize = prizes[static_cast<size_t>(i)];
      prize.howToGet = r.Integer<int32_t>("how_to_get", 0);
      prize.count = r.Integer<int32_t>("get_count", 0);
      // Warned about and held in range instead of refused: -3 becomes 0 and the prize stays in the
      // list with no draws.
      if (prize.count < 0 || prize.count > kMaxPrizeDraws) {
        r.Warn("get_count " + std::to_string(prize.count) + " is outside 0.." + std::to_string(kMaxPrizeDraws) +
               "; it is held to that range");
        prize.count = std::clamp(prize.count, 0, kMaxPrizeDraws);
      }
      const int items = r.OpenList("prize_list", true);
      r.Enter("prize_list");
      // The clamp turns a negative count into an empty list; the raw cast would ask for a huge
      // one.
      prize.prizes.assign(static_cast<size_t>(std::max(items, 0)), PrizeItem{});
      r.ForEachTable(items, [&](int k) {
        PrizeItem& item = prize.prizes[static_cast<size_t>(k)];
        // Each item is {category, type, value}, and the value may be left out, which gives 0.
        item.category = r.NumberAt<int16_t>(1);
        item.type = r.NumberAt<int16_t>(2);
        item.value = r.IntegerAt<int32_t>(3, 0);
      });
      r.Leave();
      r.Pop();
    });
  });
}


}  // namespace

bool RouteDescSet::Load(ScriptManager* scriptManager) {
  std::vector<char> bytes;
  std::string name;
  // Returns before read can run, so a missing file leaves the tables loaded earlier as they were.
  if (!LoadDataFile(static_cast<int32_t>(FileGroup::Dungeon), kRouteSubList, 0, bytes, name)) return false;
  return LoadChunk(scriptManager, bytes.data(), bytes.size(), name);
}

bool RouteDescSet::LoadChunk(ScriptManager* scriptManager, const char* bytes, size_t size, const std::string& name) {
  return RunDataChunk(scriptManager, bytes, size, name, [this](LuaDataReader& r) { read(r); });
}

// The three blocks do not depend on each other. In each one OpenGlobalList and Enter are closed by
// Leave and Pop in the opposite order, which leaves the stack level for the next block.
void RouteDescSet::read(LuaDataReader& r) {
  {
    const int n = r.OpenGlobalList("RouteDescTable");
    r.Enter("RouteDescTable");
    routes_.resize(static_cast<size_t>(std::max(n, 0)));
    r.ForEachTable(n, [&](int i) { readRoute(r, routes_[static_cast<size_t>(i)]); });
    r.Leave();
    r.Pop();
  }
  {
    const int n = r.OpenGlobalList("RouteClearResultMessage");
    r.Enter("RouteClearResultMessage");
    clearResultMessages_.assign(static_cast<size_t>(std::max(n, 0)), std::string());
    // The elements are strings, not tables, so they are walked by hand. The loop ends early once
    // the reader is no longer ok or CountElement refuses; the messages not reached stay empty. Lua
    // counts from 1 and the vector from 0, hence i - 1.
    for (int i = 1; i <= n && r.ok() && r.CountElement(); ++i) {
      r.StringAt(i, clearResultMessages_[static_cast<size_t>(i - 1)]);
    }
    r.Leave();
    r.Pop();
  }
  {
    const int n = r.OpenGlobalList("ZoneDescTable");
    r.Enter("ZoneDescTable");
    zones_.assign(static_cast<size_t>(std::max(n, 0)), ZoneDesc{});
    r.ForEachTable(n, [&](int i) {
      ZoneDesc& zone = zones_[static_cast<size_t>(i)];
      zone.dungeonId = r.IntegerAt<int32_t>(1, 0);
      // A zone without floors gets -1 to -1, a range that no floor from 0 up falls into.
      zone.firstFloor = r.IntegerAt<int32_t>(2, -1);
      zone.lastFloor = r.IntegerAt<int32_t>(3, -1);
      zone.value4 = r.IntegerAt<int32_t>(4, -1);
      r.StringAt(5, zone.name);
    });
    r.Leave();
    r.Pop();
  }
}

void RouteDescSet::readRoute(LuaDataReader& r, RouteDesc& d) {
  // The second argument is the value a route has when its script leaves the key out. Keys are
  // matched letter for letter, so "pazzle", "secrete_floor_count" and "next_dungeon_scrpit" cannot
  // be respelled here without changing the scripts too.
  d.storyType = r.Integer<uint8_t>("story_type", 0);
  d.stronghold = r.Flag("stronghold", false);
  d.difficulty = r.Integer<uint8_t>("difficulty", 1);
  d.secretFloorCount = r.Flag("secrete_floor_count", false);
  d.skinDive = r.Flag("skin_dive", false);
  d.solo = r.Flag("solo", false);
  d.recordResult = r.Flag("record_result", true);
  d.curseRate = r.Integer<uint8_t>("curse_rate", 0);
  d.mimicRate = r.Integer<uint8_t>("mimic_rate", 0);
  d.partnerDeadEnd = r.Flag("partner_deadend", false);
  d.handDigging = r.Flag("hand_digging", false);
  d.nonCorridor = r.Flag("non_corridor", false);
  d.craftingDisabled = r.Flag("obf_disable", false);
  d.trapAvailable = r.Flag("trap_available", false);
  d.floorSelectable = r.Flag("floor_selectable", false);
  d.retryDisabled = r.Flag("retry_disable", false);
  d.puzzle = r.Flag("pazzle", false);
  d.invalidTrophy = r.Flag("invalid_trophy", false);
  d.invalidItemObtaining = r.Flag("invalid_item_obtaining", false);
  d.partnerFilterExcludeCheck = r.Flag("partner_filter_exclude_check", true);
  d.routeSelectPage = r.Integer<uint8_t>("route_select_page", 0);
  // Needs skinDive, read above: such a route gets the fixed size and its inventory_capacity is not
  // even looked at. On other routes a larger number is cut to kMaxInventory.
  d.inventoryCapacity =
      d.skinDive ? RouteDesc::kSkinDiveInventory
                 : std::min(r.Integer<uint16_t>("inventory_capacity", RouteDesc::kDefaultInventory), RouteDesc::kMaxInventory);
  d.unidentifiedItems = r.Integer<uint16_t>("unidentified_items", 0);
  // -1 stands for no flag; RefreshRouteSwitches then keeps the first floor count for good.
  d.clearFlag = r.Integer<int16_t>("clear_flag", -1);
  d.partnerFilterDisableFlag = r.Integer<int16_t>("partner_filter_disable_flag", -1);
  d.playerExpRate = r.Integer<uint16_t>("player_exp_rate", 100);
  d.playerEquipExpRate = r.Integer<uint16_t>("player_equipexp_rate", 100);
  d.partnerExpRate = r.Integer<uint16_t>("partner_exp_rate", 100);
  d.partnerEquipExpRate = r.Integer<uint16_t>("partner_equipexp_rate", 100);
  d.timeLimit = r.Integer<int32_t>("time_limit", 0);
  d.levelLimit = r.Integer<int32_t>("level_limit", 99);
  d.craftingFilter = r.Integer<int32_t>("obf_filter", -1);
  d.combineCost = r.Integer<uint16_t>("combine_cost", 100);
  d.tagCombineCost = r.Integer<uint16_t>("tag_combine_cost", 25);
  d.blendingCost = r.Integer<uint16_t>("blending_cost", 1);
  d.smithingConst = r.Integer<uint16_t>("smithing_const", 10);

  r.PushField("appraisal_cost");
  if (lua_istable(r.L, -1)) {
    for (int k = 0; k < 3; ++k) d.appraisalCosts[static_cast<size_t>(k)] = r.NumberAt<uint16_t>(k + 1);
    r.PushIndex(4);
    // The fourth element is a fraction, so it is read as a Lua number and not through an integer
    // type. A table has to carry it: lua_tonumber gives 0 for a missing one, while 1.0 applies
    // only when the whole key holds no table.
    d.appraisalFactor = static_cast<float>(lua_tonumber(r.L, -1));
    r.Pop();
  } else {
    d.appraisalCosts = {15, 5, 5};
    d.appraisalFactor = 1.0f;
  }
  r.Pop();

  d.entryMask = 0;
  if (r.OpenList("floor_count", true) >= 0) {
    // The first number counts until clearFlag is set and the second from then on.
    d.floorCounts[0] = r.NumberAt<uint32_t>(1);
    d.floorCounts[1] = r.NumberAt<uint32_t>(2);
  }
  r.Pop();
  d.floorCount = d.floorCounts[0];
  if (r.OpenList("caution_turn_count", true) >= 0) {
    for (int k = 0; k < 3; ++k) d.cautionTurnCounts[static_cast<size_t>(k)] = r.NumberAt<uint16_t>(k + 1);
  }
  r.Pop();

  d.onlyAvailablePlayers = r.Flag("only_available_players", true);
  d.healingRatio = r.Float("healing_ratio", 0.01f);
  d.nextDungeonId = r.Integer<int32_t>("next_dungeon_id", 0);
  d.nextDungeonScript = r.Integer<int32_t>("next_dungeon_scrpit", -1);
  r.String("name", d.name);
  r.String("description", d.description);
  r.String("rule", d.rule);
  d.order = r.Integer<int32_t>("order", 0);
  ReadRecipeModes(r, "item_recipe_mode", d.itemRecipeModes, kRouteRecipeModes);
  ReadRecipeModes(r, "equip_recipe_mode", d.equipRecipeModes, kRouteRecipeModes);

  readTableList(r, "partner_filter", [&](int n) {
    d.partnerFilter.assign(static_cast<size_t>(n), 0);
    // These elements are bare actor numbers, so ForEachTable does not fit and CountElement is
    // called by hand. Slots after an early stop keep the 0 from the assign.
    for (int i = 1; i <= n && r.CountElement(); ++i) d.partnerFilter[static_cast<size_t>(i - 1)] = r.NumberAt<uint16_t>(i);
  });
  readTableList(r, "entry_point", [&](int n) {
    d.entryPoints.assign(static_cast<size_t>(n), FlaggedMask{});
    r.ForEachTable(n, [&](int i) {
      d.entryPoints[static_cast<size_t>(i)].mask = r.IntegerAt<int32_t>(1, 0);
      d.entryPoints[static_cast<size_t>(i)].flag = r.IntegerAt<int32_t>(2, -1);
    });
  });
  r.PushField("prize");
  // Both prize lists are fields of this table, so they are read while it is still on top of the
  // stack and before the Leave and Pop.
  if (lua_istable(r.L, -1)) {
    r.Enter("prize");
    readPrizes(r, "first_time", d.firstTimePrizes);
    readPrizes(r, "after_the_first", d.laterPrizes);
    r.Leave();
  }
  r.Pop();
  readTableList(r, "available_players", [&](int n) {
    d.availablePlayers.assign(static_cast<size_t>(n), FlaggedActor{});
    r.ForEachTable(n, [&](int i) {
      d.availablePlayers[static_cast<size_t>(i)].actorType = r.IntegerAt<int32_t>(1, 45);
      // A pair without a flag gets -1, which GetSelectablePlayers takes as no condition.
      d.availablePlayers[static_cast<size_t>(i)].flag = r.IntegerAt<int32_t>(2, -1);
    });
  });
}

// Works out both fields from the flags alone and never from their old values, so it can be called
// again after any flag change.
void RouteDescSet::RefreshRouteSwitches(const GameVarStore& vars) {
  for (RouteDesc& d : routes_) {
    d.entryMask = 0;
    for (const FlaggedMask& entry : d.entryPoints) {
      // Entries add up. With {1, -1} and {4, 20} the mask is 1 while flag 20 is clear and 5 once
      // it is set.
      if (entry.flag < 0 || vars.GetFlag(entry.flag)) d.entryMask |= static_cast<uint32_t>(entry.mask);
    }
    // With floor counts {10, 30}, a route shows 10 floors until its clear flag is set and 30
    // afterwards.
    d.floorCount = d.clearFlag >= 0 && vars.GetFlag(d.clearFlag) ? d.floorCounts[1] : d.floorCounts[0];
  }
}

// Both ends of the range count, and where zones overlap the earlier one in the table wins. The
// pointer goes into zones_, so it must not be kept across a load; null means no zone covers the
// floor.
const ZoneDesc* RouteDescSet::FindZone(int32_t dungeonId, int32_t floorNumber) const {
  for (const ZoneDesc& zone : zones_) {
    if (zone.dungeonId == dungeonId && zone.firstFloor <= floorNumber && floorNumber <= zone.lastFloor) return &zone;
  }
  return nullptr;
}

const RouteDesc* RouteDescSet::GetRoute(int32_t dungeonId) const {
  // The sign is tested first because a negative id cast to size_t would turn into a huge number.
  // Ids past the table give null too, so callers have to check before use.
  if (dungeonId < 0 || static_cast<size_t>(dungeonId) >= routes_.size()) return nullptr;
  return &routes_[static_cast<size_t>(dungeonId)];
}
