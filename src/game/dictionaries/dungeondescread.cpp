// Reading a dungeon file and a floor file into DungeonDescSet.
#include <algorithm>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/floortablecheck.h"
#include "game/dictionaries/itemcategory.h"
#include "game/dictionaries/itemenums.h"
#include "game/dictionaries/landformtable.h"
#include "game/dictionaries/luadatareader.h"
#include "game/script/luahelpers.h"
#include "game/script/luarawread.h"

namespace {

// Index i here, in kDropRangeKeys, in itemTables_ and in dropRanges_ means the same stock row, and
// readDungeon compares it with eStockRow values, so a new or moved row has to change in all of
// them together.
constexpr const char* kStockTables[kStockRowCount] = {"ItemDropTable", "MoneyTable",    "PowerTable",
                                                      "MaterialTable", "TrapTable",     "LandformTable"};
constexpr const char* kDropRangeKeys[kStockRowCount] = {"items", "money", "power", "material", "traps", "landform"};
constexpr int kMaxOrbId = 136;
constexpr size_t kMaxConditionName = 63;
constexpr size_t kMinRecipeModes = 5;

// Reads the pair {a, b} at element i of the table at the top; nil leaves both
// as they are unless required.
template <class T>
void readPairAt(LuaDataReader& r, int i, T& a, T& b, bool required) {
  // OpenElement enters the element's path as well, which is why Leave below has no Enter in this
  // function. An empty table has length 0 but still passes the second test, so both values are
  // then read from it instead of being left alone.
  if (r.OpenElement(i, required) > 0 || lua_istable(r.L, -1)) {
    a = r.NumberAt<T>(1);
    b = r.NumberAt<T>(2);
  }
  r.Pop();
  r.Leave();
}

// The same for a keyed pair.
template <class T>
void readPair(LuaDataReader& r, const char* key, T& a, T& b, bool required) {
  r.Enter(key);
  r.PushField(key);
  const int type = lua_type(r.L, -1);
  if (type == LUA_TTABLE) {
    a = r.NumberAt<T>(1);
    b = r.NumberAt<T>(2);
  } else if (type != LUA_TNIL || required) {
    r.Fail(std::string("a table {first, second} is required, got ") + lua_typename(r.L, type));
  }
  r.Pop();
  r.Leave();
}

// Landform rows naming no landform type are dropped where they are read,
// one warning each: no floor weighs or places them.
// Rows naming a type the kind does not have are dropped, one warning each:
// a landform row would otherwise place nothing known and a trap row an
// unrelated stand-in item.
template <class Known>
void dropUnknownRows(LuaDataReader& r, std::vector<ItemTableEntry>& rows, const char* kind, int count, Known known) {
  // Counts each row tested, kept or not, so a warning gives the position in the script's list and
  // not the position after earlier removals: if rows 2 and 3 are bad, the warnings say 2 and 3.
  // The lambda captures it by reference because the library may copy the predicate.
  int row = 0;
  std::erase_if(rows, [&](const ItemTableEntry& entry) {
    ++row;
    if (known(entry)) return false;
    r.Warn("row " + std::to_string(row) + " names " + kind + " type " + std::to_string(entry.writtenType) +
           ", outside 0.." + std::to_string(count - 1) + "; it is not placed");
    return true;
  });
}

void dropUnknownLandforms(LuaDataReader& r, std::vector<ItemTableEntry>& rows) {
  dropUnknownRows(r, rows, "landform", LandformTypeCount,
                  [](const ItemTableEntry& entry) { return IsLandformType(entry.writtenType); });
}

void dropUnknownTraps(LuaDataReader& r, std::vector<ItemTableEntry>& rows) {
  const int count = ItemTypeCount(static_cast<int32_t>(eItemCategory::Trap));
  dropUnknownRows(r, rows, "trap", count, [count](const ItemTableEntry& entry) {
    // Rows of other categories pass, since their type numbers do not count traps.
    return entry.category != static_cast<uint8_t>(eItemCategory::Trap) ||
           (entry.writtenType >= 0 && entry.writtenType < count);
  });
}

// A list of {{first, last}, {min, max}} elements.
void readRangeAmounts(LuaDataReader& r, int n, std::vector<FloorRangeAmount>& list) {
  // A negative count is treated as an empty list. Each element gets its slot in advance, so one
  // that is not a table keeps a default row and the others keep their index.
  list.assign(static_cast<size_t>(std::max(n, 0)), FloorRangeAmount{});
  r.ForEachTable(n, [&](int i) {
    FloorRangeAmount& e = list[static_cast<size_t>(i)];
    readPairAt(r, 1, e.first, e.last, true);
    readPairAt(r, 2, e.minimum, e.maximum, true);
  });
}

void readRoomRates(LuaDataReader& r, const char* key, std::vector<RoomRateEntry>& list) {
  const int n = r.OpenList(key);
  // Without a table under the key the list keeps what it held.
  if (lua_istable(r.L, -1)) {
    r.Enter(key);
    list.assign(static_cast<size_t>(n), RoomRateEntry{});
    r.ForEachTable(n, [&](int i) {
      RoomRateEntry& e = list[static_cast<size_t>(i)];
      e.index = r.NumberAt<uint16_t>(1);
      e.weight = r.NumberAt<uint16_t>(2);
      readPairAt(r, 3, e.firstFloor, e.lastFloor, false);
    });
    r.Leave();
  }
  r.Pop();
}

// With onlyWhenGiven a missing key leaves the list as it was; without it the list is emptied.
void readWeightedIds(LuaDataReader& r, const char* key, std::vector<WeightedId>& list, bool onlyWhenGiven) {
  const int n = r.OpenList(key);
  if (!onlyWhenGiven || lua_istable(r.L, -1)) {
    r.Enter(key);
    list.assign(static_cast<size_t>(std::max(n, 0)), WeightedId{});
    r.ForEachTable(n, [&](int i) {
      list[static_cast<size_t>(i)].id = r.NumberAt<int16_t>(1);
      list[static_cast<size_t>(i)].weight = r.NumberAt<int16_t>(2);
    });
    r.Leave();
  }
  r.Pop();
}

// Recipe modes: a table of n bytes gives max(n, 5) bytes; anything else gives
// `otherwise` zero bytes.
void readRecipeModes(LuaDataReader& r, const char* key, std::vector<uint8_t>& modes, size_t otherwise) {
  r.PushField(key);
  if (lua_istable(r.L, -1)) {
    r.Enter(key);
    const int n = r.LengthOfTop();
    // A table {1, 2} gives the bytes 1, 2, 0, 0, 0, and an empty table gives five zeros. A
    // negative length leaves modes untouched.
    if (n >= 0) {
      modes.assign(std::max(static_cast<size_t>(n), kMinRecipeModes), 0);
      for (int i = 0; i < n; ++i) modes[static_cast<size_t>(i)] = r.NumberAt<uint8_t>(i + 1);
    }
    r.Leave();
  } else {
    modes.assign(otherwise, 0);
  }
  r.Pop();
}

// Reads the list under key of the table at the top into rows, one row of
// defaults per element, each table element filled by fill (its path entered).
template <class Row, class Fill>
void ReadTableRows(LuaDataReader& r, const char* key, std::vector<Row>& rows, Fill&& fill) {
  const int n = r.OpenList(key);
  r.Enter(key);
  rows.assign(static_cast<size_t>(std::max(n, 0)), Row{});
  r.ForEachTable(n, [&](int i) { fill(rows[static_cast<size_t>(i)]); });
  r.Leave();
  r.Pop();
}

}  // namespace

void ReadRecipeModes(LuaDataReader& r, const char* key, std::vector<uint8_t>& modes, size_t otherwise) {
  readRecipeModes(r, key, modes, otherwise);
}

// Expects the entry's table on top of the Lua stack; each push below is matched by a pop, since
// the later reads index that same table.
void DungeonDescSet::readItemEntry(LuaDataReader& r, ItemTableEntry& entry) {
  lua_State* L = r.L;
  const size_t n = lua_objlen(L, -1);
  entry.category = r.NumberAt<uint8_t>(1);
  entry.writtenType = r.NumberAt<int32_t>(2);
  // The narrow field loses the high bits, so the range checks use writtenType: a written 65537
  // becomes type 1 but is still seen as 65537, and -1 becomes 65535.
  entry.type = static_cast<uint16_t>(entry.writtenType);
  entry.weight = r.NumberAt<uint8_t>(3);
  // Set first because an optional pair that is nil leaves its targets alone, and nil must mean
  // zero here.
  entry.minimum = entry.maximum = 0;
  entry.firstFloor = entry.lastFloor = 0;
  readPairAt(r, 4, entry.minimum, entry.maximum, false);
  readPairAt(r, 5, entry.firstFloor, entry.lastFloor, false);
  if (n >= 6) {
    const int32_t k = r.NumberAt<int32_t>(6);
    if (k > 0) {
      // ConditionalItems[k] names a global function; a false or nil result
      // makes the entry never picked. Evaluated once, here.
      r.Enter("[6]");
      r.PushGlobal("ConditionalItems");
      r.PushIndex(k);
      std::string function;
      size_t len = 0;
      const char* text = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &len) : nullptr;
      if (!text) {
        r.Fail("ConditionalItems[" + std::to_string(k) + "] names no function");
      } else if (len > kMaxConditionName) {
        r.Fail("ConditionalItems[" + std::to_string(k) + "] is longer than 63 bytes");
      } else {
        // Copied before the pop, since Lua guarantees the pointer only while the value is on its
        // stack.
        function.assign(text, len);
      }
      r.Pop(2);
      // An empty name, from either failure above or from the script itself, skips the call and
      // keeps the weight.
      if (!function.empty()) {
        LuaRawGlobal(L, function.c_str());
        if (!lua_isfunction(L, -1)) {
          r.Fail("the condition " + function + " is not a function");
          r.Pop();
        } else {
          // A failing condition is logged (with its script line) and counts as not met.
          const int status = LuaProtectedCall(L, 0, 1, function.c_str());
          // The row stays in the list with weight 0. A condition that returns the number 0 counts
          // as met, because Lua treats only nil and false as untrue.
          if (status != 0 || !lua_toboolean(L, -1)) entry.weight = 0;
          r.Pop();
          lua_gc(L, LUA_GCSTOP, 0);  // the condition may have restarted the collector
        }
      }
      r.Leave();
    }
  }
  entry.orbs.clear();
  r.PushField("orbs");
  // A number: that orb type with its description's defaults.
  auto addOrbType = [&](double value) {
    // The cast to 16 bits turns -1 into 65535, so the one upper bound also rejects it.
    const auto id = static_cast<uint16_t>(LuaTruncToInt32(value));
    if (id > kMaxOrbId) return;
    if (std::unique_ptr<OrbData> orb = CreateOrbData(id)) {
      orb->ResetToDesc();
      entry.orbs.push_back(std::move(orb));
    }
  };
  // The exact type is tested, so a numeric string such as "12" adds no orb.
  if (lua_type(L, -1) == LUA_TNUMBER) {
    addOrbType(lua_tonumber(L, -1));
  } else if (lua_istable(L, -1)) {
    r.Enter("orbs");
    const int count = r.LengthOfTop();
    // Ends early when CountElement returns false; the orbs added so far stay. An element that is
    // neither number nor table is skipped.
    for (int j = 1; j <= count && r.CountElement(); ++j) {
      r.PushIndex(j);
      if (lua_type(L, -1) == LUA_TNUMBER) {
        addOrbType(lua_tonumber(L, -1));
      } else if (lua_istable(L, -1)) {
        // A table: [1] the type, the other keys the orb's own parameters.
        const auto id = static_cast<uint16_t>(r.NumberAt<int16_t>(1));
        std::unique_ptr<OrbData> orb = id <= kMaxOrbId ? CreateOrbData(id) : nullptr;
        if (orb) {
          orb->ReadParams(L, false);
          // The mark is added only when the orb has the kChanged flag after reading its
          // parameters; its other flags are kept.
          if ((orb->GetFlags() & OrbData::kChanged) != 0) orb->SetFlags(orb->GetFlags() | OrbData::kMergedMark);
          entry.orbs.push_back(std::move(orb));
        }
      }
      r.Pop();
    }
    r.Leave();
  }
  r.Pop();
}

void DungeonDescSet::readItemList(LuaDataReader& r, int n, std::vector<ItemTableEntry>& list) {
  list.assign(static_cast<size_t>(std::max(n, 0)), ItemTableEntry{});
  r.ForEachTable(n, [&](int i) { readItemEntry(r, list[static_cast<size_t>(i)]); });
}

// Reads the globals that a dungeon chunk has left, so the chunk must have run on the same state.
// The order of the blocks matters: the stock tables are filtered with the list of unavailable
// items, so that list is read before them.
void DungeonDescSet::readDungeon(LuaDataReader& r) {
  DungeonDesc& d = *dungeon_;
  r.OpenGlobalList("DungeonDesc");
  r.Enter("DungeonDesc");
  d.monsterHouseRate = r.Integer<int8_t>("monsterhouse_rate", -1);
  readRoomRates(r, "monsterhouse_rate_table", d.monsterHouseCandidates);
  d.shopRate = r.Integer<int8_t>("shop_rate", -1);
  readRoomRates(r, "shop_rate_table", d.shopCandidates);
  d.treasureRate = r.Integer<int8_t>("treasure_rate", -1);
  readRoomRates(r, "treasure_rate_table", d.treasureCandidates);
  d.floorScripts.clear();
  const int scripts = r.OpenList("floor_script_table");
  r.Enter("floor_script_table");
  d.floorScripts.assign(static_cast<size_t>(std::max(scripts, 0)), FloorScriptRange{});
  r.ForEachTable(scripts, [&](int i) {
    FloorScriptRange& range = d.floorScripts[static_cast<size_t>(i)];
    readPairAt(r, 1, range.firstFloor, range.lastFloor, true);
    range.fileEntry = r.NumberAt<int32_t>(2);
  });
  r.Leave();
  r.Pop();
  r.Leave();
  r.Pop();

  // Baskets and deposits are filtered before UnavailableItemTable is read:
  // only the rules that do not depend on it apply to them.
  d.baskets.assign(2, {});
  const char* basketNames[2] = {"ClearSkyBasketTable", "CloudyBasketTable"};
  for (int k = 0; k < 2; ++k) {
    const int n = r.OpenGlobalList(basketNames[k]);
    r.Enter(basketNames[k]);
    readItemList(r, n, d.baskets[static_cast<size_t>(k)]);
    RemoveUnavailableItems(d.baskets[static_cast<size_t>(k)]);
    r.Leave();
    r.Pop();
  }
  {
    const int n = r.OpenGlobalList("DepositTable");
    r.Enter("DepositTable");
    readItemList(r, n, d.deposit);
    RemoveUnavailableItems(d.deposit);
    r.Leave();
    r.Pop();
  }

  r.OpenGlobalList("DropRangeTable", true);
  r.Enter("DropRangeTable");
  for (int row = 0; row < kStockRowCount; ++row) {
    const int n = r.OpenList(kDropRangeKeys[row]);
    r.Enter(kDropRangeKeys[row]);
    readRangeAmounts(r, n, dropRanges_[static_cast<size_t>(row)]);
    r.Leave();
    r.Pop();
  }
  r.Leave();
  r.Pop();

  unavailableItems_.clear();
  {
    const int n = r.OpenGlobalList("UnavailableItemTable");
    r.Enter("UnavailableItemTable");
    unavailableItems_.assign(static_cast<size_t>(std::max(n, 0)), UnavailableItem{});
    r.ForEachTable(n, [&](int i) {
      unavailableItems_[static_cast<size_t>(i)].category = r.NumberAt<int16_t>(1);
      unavailableItems_[static_cast<size_t>(i)].type = r.NumberAt<int16_t>(2);
    });
    r.Leave();
    r.Pop();
  }

  for (int row = 0; row < kStockRowCount; ++row) {
    auto& table = itemTables_[static_cast<size_t>(row)];
    const int n = r.OpenGlobalList(kStockTables[row]);
    r.Enter(kStockTables[row]);
    readItemList(r, n, table);
    // Landform rows get only the type check; the item rules of RemoveUnavailableItems do not run
    // on them.
    if (row == static_cast<int>(eStockRow::Landform)) {
      dropUnknownLandforms(r, table);
    } else {
      // Checked before the removal, so that the row numbers in the warnings still match the
      // script's list.
      if (row == static_cast<int>(eStockRow::Traps)) dropUnknownTraps(r, table);
      RemoveUnavailableItems(table);
    }
    r.Leave();
    r.Pop();
  }

  readRoomTables(r);
}

// Writes only to the two lists it is given, because the read ahead calls it from a const method
// with lists of its own. FloorDesc must be the table on top of the stack.
void DungeonDescSet::readFloorActors(LuaDataReader& r, std::vector<FloorNpcEntry>& npcs,
                                     std::vector<FloorActorEntry>& enemies) {
  ReadTableRows(r, "npcs", npcs, [&r](FloorNpcEntry& e) {
    e.actorType = r.NumberAt<int32_t>(1);
    e.rank = r.NumberAt<int32_t>(2);
    e.level = r.NumberAt<int32_t>(3);
    e.x = r.NumberAt<int16_t>(4);
    e.y = r.NumberAt<int16_t>(5);
    e.direction = r.NumberAt<int32_t>(6);
    e.value7 = r.NumberAt<uint32_t>(7);
  });
  ReadTableRows(r, "enemies", enemies, [&r](FloorActorEntry& e) {
    e.actorType = r.NumberAt<int32_t>(1);
    e.rank = r.NumberAt<int32_t>(2);
    e.level = r.NumberAt<int32_t>(3);
    e.x = r.NumberAt<int16_t>(4);
    e.y = r.NumberAt<int16_t>(5);
    e.value6 = r.NumberAt<int32_t>(6);
    e.weight = r.NumberAt<int32_t>(7);
    e.value8 = r.NumberAt<int32_t>(8);
  });
}

// Fills the floor record from FloorDesc, has it checked and then builds the item lists. Number and
// Truth take no default, while Integer and Flag name the value a missing key gives, so changing
// one form for another can change what an incomplete script means.
void DungeonDescSet::readFloor(LuaDataReader& r) {
  FloorDesc& f = *floor_;
  r.OpenGlobalList("FloorDesc");
  r.Enter("FloorDesc");
  f.bgmId = r.Number<int16_t>("bgm_id");
  f.mapType = r.Number<int8_t>("map_type");
  f.mapchipId = r.Number<int16_t>("mapchip_id");
  f.zoneId = r.Number<uint8_t>("zone_id");
  f.floorType = r.Number<uint8_t>("floor_type");
  f.wallType = r.Number<uint8_t>("wall_type");
  f.dimness = r.Truth("enable_dimness");
  f.shadow = r.Truth("enable_shadow");
  // Cut to their fields by CheckFloorTables, with a line when they do not fit.
  const FloorAskedCounts asked{r.Number<int32_t>("init_enemy_count"), r.Number<int32_t>("max_enemy_count")};
  f.enemyPopInterval = r.Number<uint16_t>("enemy_pop_interval");
  f.waterway = r.Flag("enable_waterway", true);
  f.miss = r.Flag("enable_miss", true);
  f.dropItem = r.Flag("enable_dropitem", true);
  f.announce = r.Flag("enable_announce", false);
  f.spawnEvent = r.Flag("enable_spawnevent", false);
  f.crafting = r.Flag("enable_obf", false);
  f.craftCombine = r.Flag("enable_obf_combine", false);
  f.craftDismantle = r.Flag("enable_obf_decomposition", false);
  f.craftIdentify = r.Flag("enable_obf_identify", false);
  f.mimicRate = r.Integer<int8_t>("mimic_rate", -1);
  f.powerDropRate = r.Integer<uint8_t>("power_droprate", 50);
  f.normalDropRate = r.Integer<uint8_t>("normal_droprate", 2);
  f.lupsyUpper = r.Integer<int32_t>("lupsy_upper", 0);
  f.lupsyDropRate = r.Integer<uint8_t>("lupsy_droprate", 0);
  f.excavateRate = r.Integer<uint8_t>("excavate_rate", 30);
  r.String("zone_name", f.zoneName);
  // Both pairs are required, so a missing key is reported as a failure.
  readPair(r, "map_size", f.mapWidth, f.mapHeight, true);
  readPair(r, "player_point", f.playerX, f.playerY, true);
  // With 0 as the fallback, a missing key gives an empty vector while an empty table gives five
  // zeros, so the two stay distinct.
  readRecipeModes(r, "item_recipe_mode", f.itemRecipeModes, 0);
  readRecipeModes(r, "equip_recipe_mode", f.equipRecipeModes, 0);
  // The generator list is reset when the key is missing; the candidate lists further down are
  // passed true and keep their content.
  readWeightedIds(r, "generator", f.generators, false);
  // Takes the raw Lua state and so depends on FloorDesc being on top of the stack. A false result
  // is just recorded and the read goes on.
  f.generatorDescFellBack = !f.generatorDesc.LoadFromLua(r.L);

  readFloorActors(r, f.npcs, f.enemies);

  f.monsterHouseRate = r.Integer<int8_t>("monsterhouse_rate", -1);
  readWeightedIds(r, "monsterhouse_rate_table", f.monsterHouseCandidates, true);
  f.shopRate = r.Integer<int8_t>("shop_rate", -1);
  readWeightedIds(r, "shop_rate_table", f.shopCandidates, true);
  f.treasureRate = r.Integer<int8_t>("treasure_rate", -1);
  readWeightedIds(r, "treasure_rate_table", f.treasureCandidates, true);
  // Runs once the other fields are in, and supplies the two enemy counts, which no line above
  // stores. It gets them in 32 bits, so 70000 is seen as such and not as the 4464 that 16 bits
  // would hold. The texts are kept in floorProblems_ as well as given out as warnings.
  floorProblems_ = CheckFloorTables(f, asked);
  for (const std::string& problem : floorProblems_) r.Warn(problem);
  r.Leave();
  r.Pop();

  // Comes last, with the floor record complete and FloorDesc off the stack; one call for each
  // stock row.
  for (int row = 0; row < kStockRowCount; ++row) BuildFloorItemList(row);
}
