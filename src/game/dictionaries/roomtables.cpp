// Reading `MonsterHouseTable`, `ShopTable` and `TreasureTable` of a dungeon file.
#include <algorithm>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/luadatareader.h"

namespace {

// {min, max}: required, or when absent left as it is.
void readCount(LuaDataReader& r, const char* key, CountRange& out, bool required) {
  // OpenList is taken to leave one value on the Lua stack whatever it finds, which is why the Pop
  // below is unconditional. The list {4, 8} gives minimum 4 and maximum 8.
  const int n = r.OpenList(key, required);
  if (n >= 0 && lua_istable(r.L, -1)) {
    out.minimum = r.NumberAt<int16_t>(1);
    out.maximum = r.NumberAt<int16_t>(2);
  }
  r.Pop();
}

// {{first, last}, {min, max}} elements, read when the key is not nil.
void readCountTable(LuaDataReader& r, const char* key, std::vector<FloorRangeAmount>& list) {
  const int n = r.OpenList(key);
  if (lua_istable(r.L, -1)) {
    r.Enter(key);
    // Replaces the old list with blank entries before reading. When the key holds no table this is
    // not reached and the list keeps what it had.
    list.assign(static_cast<size_t>(n), FloorRangeAmount{});
    r.ForEachTable(n, [&](int i) {
      FloorRangeAmount& e = list[static_cast<size_t>(i)];
      // Round 1 reads the floor range and round 2 the amounts: {{1, 5}, {2, 4}} means 2 to 4 on
      // floors 1 to 5.
      for (int k = 1; k <= 2; ++k) {
        if (r.OpenElement(k, true) >= 0) {
          (k == 1 ? e.first : e.minimum) = r.NumberAt<int16_t>(1);
          (k == 1 ? e.last : e.maximum) = r.NumberAt<int16_t>(2);
        }
        // Pop and Leave run even when OpenElement answered a negative number, so both must stay
        // outside the if to keep the nesting balanced.
        r.Pop();
        r.Leave();
      }
    });
    r.Leave();
  }
  r.Pop();
}

// Calls readElements only when the key holds a table, with that table on top of the Lua stack. The
// callback must leave the stack as it found it, or the Pop at the end removes the wrong value.
template <class F>
void readKeyedList(LuaDataReader& r, const char* key, F&& readElements) {
  const int n = r.OpenList(key);
  if (lua_istable(r.L, -1)) {
    r.Enter(key);
    readElements(n);
    r.Leave();
  }
  r.Pop();
}

}  // namespace

// Reads the three global lists one after another, each in a block that closes what it opened. Each
// vector is cleared before it is resized, so the records start blank; the helpers rely on this,
// since they leave a field alone when its key is absent.
void DungeonDescSet::readRoomTables(LuaDataReader& r) {
  auto entries = [&](const char* key, std::vector<ItemTableEntry>& list, bool filter) {
    readKeyedList(r, key, [&](int n) {
      readItemList(r, n, list);
      // Drops unavailable entries from items, traps and shop goods. Landforms are read with filter
      // false and stay as the script lists them.
      if (filter) RemoveUnavailableItems(list);
    });
  };

  monsterHouses_.clear();
  {
    const int n = r.OpenGlobalList("MonsterHouseTable");
    r.Enter("MonsterHouseTable");
    // A negative count becomes an empty vector; cast to size_t as it is, it would ask for an
    // enormous one. The full size is set here because the callback holds references into the
    // vector.
    monsterHouses_.resize(static_cast<size_t>(std::max(n, 0)));
    r.ForEachTable(n, [&](int i) {
      MonsterHouseDesc& m = monsterHouses_[static_cast<size_t>(i)];
      r.String("enter_msg", m.enterMessage, MonsterHouseDesc::kMaxEnterMessage);
      m.bgmId = r.Integer<int32_t>("bgm_id", -1);
      readCount(r, "enemy_count", m.enemyCount, true);
      readCountTable(r, "enemy_count_table", m.enemyCountTable);
      readKeyedList(r, "enemys", [&](int count) {
        m.enemies.assign(static_cast<size_t>(count), MonsterHouseEnemy{});
        r.ForEachTable(count, [&](int k) {
          MonsterHouseEnemy& e = m.enemies[static_cast<size_t>(k)];
          // Each enemy is a plain tuple in the order actor type, rank, level, weight, so {12, 1,
          // 5, 30} is type 12 at level 5 with weight 30.
          e.actorType = r.NumberAt<uint16_t>(1);
          e.rank = r.NumberAt<uint8_t>(2);
          e.level = r.NumberAt<uint32_t>(3);
          e.weight = r.NumberAt<uint8_t>(4);
        });
      });
      readKeyedList(r, "npcs", [&](int count) {
        m.npcs.assign(static_cast<size_t>(count), MonsterHouseNpc{});
        r.ForEachTable(count, [&](int k) {
          MonsterHouseNpc& npc = m.npcs[static_cast<size_t>(k)];
          npc.value1 = r.NumberAt<uint8_t>(1);
          npc.value2 = r.NumberAt<uint8_t>(2);
          r.PushIndex(3);
          // Lua truth applies: only nil and false give false, so a 0 written here counts as true.
          npc.flag = lua_toboolean(r.L, -1) != 0;
          r.Pop();
          npc.value4 = r.IntegerAt<uint8_t>(4, 255);
        });
      });
      readCount(r, "item_count", m.itemCount, true);
      readCountTable(r, "item_count_table", m.itemCountTable);
      entries("items", m.items, true);
      readCount(r, "trap_count", m.trapCount, true);
      readCountTable(r, "trap_count_table", m.trapCountTable);
      entries("traps", m.traps, true);
      // readCount leaves an absent optional range untouched, so the blank one is put in place
      // first. The enemy, item and trap counts above are required instead.
      m.landformCount = CountRange{};
      readCount(r, "landform_count", m.landformCount, false);
      readCountTable(r, "landform_count_table", m.landformCountTable);
      entries("landforms", m.landforms, false);
    });
    r.Leave();
    r.Pop();
  }

  shops_.clear();
  {
    const int n = r.OpenGlobalList("ShopTable");
    r.Enter("ShopTable");
    shops_.resize(static_cast<size_t>(std::max(n, 0)));
    r.ForEachTable(n, [&](int i) {
      ShopDesc& s = shops_[static_cast<size_t>(i)];
      readKeyedList(r, "item_count", [&](int count) {
        s.goodsCounts.assign(static_cast<size_t>(count), ShopGoodsCount{});
        r.ForEachTable(count, [&](int k) {
          // Each element is {count, weight}; a shop holds a weighted choice of counts, not one
          // {min, max} range.
          s.goodsCounts[static_cast<size_t>(k)].count = r.NumberAt<int16_t>(1);
          s.goodsCounts[static_cast<size_t>(k)].weight = r.NumberAt<int16_t>(2);
        });
      });
      entries("items", s.goods, true);
      s.shopType = r.Number<int32_t>("shop_type");
    });
    r.Leave();
    r.Pop();
  }

  treasures_.clear();
  {
    const int n = r.OpenGlobalList("TreasureTable");
    r.Enter("TreasureTable");
    treasures_.resize(static_cast<size_t>(std::max(n, 0)));
    r.ForEachTable(n, [&](int i) {
      TreasureDesc& t = treasures_[static_cast<size_t>(i)];
      entries("items", t.items, true);
      t.landformCount = CountRange{};
      // Treasures have just this plain range, with no by-floor table beside it as monster houses
      // have.
      readCount(r, "landform_count", t.landformCount, false);
      entries("landforms", t.landforms, false);
    });
    r.Leave();
    r.Pop();
  }
}
