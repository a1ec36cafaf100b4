// The item database: the defaults and cases of every description, the order
// the entries run in, the failures that stop the load (entry and index
// named), the accessors' range checks, the text table with its readings and
// completions, the encyclopedia's item list, and the content check's finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/app/gamemanager.h"
#include "game/dictionaries/autocompletetree.h"
#include "game/dictionaries/dictionarydesc.h"
#include "game/item/itemcontentcheck.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/script/scriptmanager.h"
#include "support/log_capture.h"

namespace {

// Language numbers handed to the load. They change what is kept: a text's yomi survives under 0
// and reads back empty under 1.
constexpr int32_t kJapanese = 0;
constexpr int32_t kEnglish = 1;

// Thirteen chunks that load: every Desc[i] present with nothing in it.
std::vector<std::string> emptyChunks() {
  // The element's source text is pasted inside the Lua loop, so each index gets a table of its own
  // and a test can change one without touching its neighbours.
  auto list = [](int count, const char* element) {
    return "Desc = {} for i = 1, " + std::to_string(count) + " do Desc[i] = " + element + " end\n";
  };
  std::vector<std::string> chunks;
  // A chunk's position in the vector is its entry number, so the pushes must stay in order: 0 to
  // 10 are the item tables, 11 the constants and 12 the texts.
  for (int32_t entry = 0; entry <= 10; ++entry) {
    // Entries 0 to 2 hold lists of ranks, so their smallest useful element is a list with one
    // empty rank. Entry 7 needs a stride table, without which the load stops.
    const char* element = entry <= 2 ? "{ {} }" : entry == 7 ? "{ stride = { buy = 1, sell = 1 } }" : "{}";
    chunks.push_back(list(ItemTypeCount(entry), element));
  }
  // Each rarity list gets one element because the content check reports an empty list, and these
  // chunks must pass that check unchanged.
  chunks.push_back("Desc = { RarityMaxLevel = { 1 }, RarityMaxAttack = { 1 }, RarityMaxDefense = { 1 },"
                   " RarityMaxAug = { 1 }, RarityMaxOrbSlot = { 1 } }\n");
  // The numbers in n are the type counts by category, for example 197 names for the weapons of
  // entry 0. They have to agree with the item tables, or the content check reports a rank without
  // a name or a wrong count.
  chunks.push_back(
      "CaptionDesc = {} local n = { 197, 221, 55, 64, 84, 70, 20, 24, 137, 96, 163, 31, 4, 1, 6 }\n"
      "for c = 1, 15 do CaptionDesc[c] = {} for t = 1, n[c] do CaptionDesc[c][t] = { name = 'n' .. t } end end\n");
  return chunks;
}

// Each test edits its own copy of the chunks and then calls load(). The Lua state lasts for the
// whole test, so a test that loads several times runs its chunks in the same state, with the
// globals of the earlier loads still there.
class ItemDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    // Published before any chunk runs, because chunks use names such as eWeaponFlags.THRUST while
    // building their tables. Without these globals the lookup would index nil, raise an error and
    // fail the load.
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts_.GetState());
    chunks_ = emptyChunks();
  }
  // The loaded tables are reached through free functions and so outlive the fixture. Without this,
  // one test's data would still answer in the next.
  void TearDown() override { FreeItemDatabase(); }
  bool load(int32_t language = kEnglish) { return LoadItemDatabaseChunks(scripts_, chunks_, language); }
  // Appends Lua to an entry's chunk (after its loop).
  void add(int32_t entry, const std::string& lua) { chunks_[static_cast<size_t>(entry)] += lua + "\n"; }

  ScriptManager scripts_;
  std::vector<std::string> chunks_;
};

// Desc[1] gets an empty rank for the defaults and a full one for the conversions. Several values
// are too wide, negative, fractional or of the wrong type on purpose.
TEST_F(ItemDatabaseTest, ARankReadsItsFieldsWithTheirDefaultsAndWidths) {
  add(0,
      "Desc[1] = { {}, { order = 7, tex = 12, exp_mag = 150, attack = 70000, attack_stride = 9, defense = 'x',"
      " max_aug = 300, orb_slot = 1, attack_growth = eItemGrowth.EaseIn, level = 20, rarity = 2,"
      " flags = eWeaponFlags.THRUST + eWeaponFlags.TWOHANDED, buy = -1, sell = 4.9, orbs = { 1, 2, 3 },"
      " swing = { color = { 1, 0.5, 0, 1 } }, hit = { effect = 4, se = 9 } } }");
  ASSERT_TRUE(load());
  const EquipRankList* ranks = GetWeaponDesc(0);
  ASSERT_NE(ranks, nullptr);
  ASSERT_EQ(ranks->size(), 2u);
  const EquipRankDesc& plain = (*ranks)[0];
  // The defaults are not uniformly zero: a missing tex is -1, since 0 is a valid appearance, and a
  // missing exp_mag is 100.
  EXPECT_EQ(plain.tex, -1);
  EXPECT_EQ(plain.exp_mag, 100);
  EXPECT_EQ(plain.order, 0u);
  EXPECT_EQ(plain.orb_slot, 0);
  // Without "swing" and "hit" tables: all zero.
  EXPECT_EQ(plain.swing.effect, 0);
  EXPECT_EQ(plain.swing.se, 0);
  EXPECT_EQ(plain.hit.color, 0u);
  const EquipRankDesc& r = (*ranks)[1];
  EXPECT_EQ(r.order, 7u);
  EXPECT_EQ(r.tex, 12);
  EXPECT_EQ(r.exp_mag, 150);
  EXPECT_EQ(r.attack, 70000 - 65536) << "cut to 16 bits";
  EXPECT_EQ(r.attack_stride, 9);
  EXPECT_EQ(r.defense, 0) << "not a number: the default";
  // Kept in 8 bits, so 300 wraps to 44 and no error is raised. The attack above wraps the same way
  // in 16 bits, from 70000 to 4464.
  EXPECT_EQ(r.max_aug, 300 - 256);
  EXPECT_EQ(r.attack_growth, static_cast<uint8_t>(eItemGrowth::EaseIn));
  EXPECT_EQ(r.level, 20);
  EXPECT_EQ(r.rarity, 2);
  // THRUST is 2 and TWOHANDED is 8. The chunk adds the flags, which equals combining their bits as
  // long as no flag is added twice.
  EXPECT_EQ(r.flags, 2 + 8);
  // A negative price is not clamped to zero: -1 wraps to the largest unsigned 32-bit value.
  EXPECT_EQ(r.buy, 4294967295u);
  // The fraction is cut off, not rounded: 4.9 becomes 4.
  EXPECT_EQ(r.sell, 4u);
  // Three fixed orbs raise one orb slot to three.
  ASSERT_EQ(r.orbs.size(), 3u);
  EXPECT_EQ(r.orb_slot, 3);
  EXPECT_EQ(r.orbs[2]->GetType(), 3);
  // A "swing" table without effect and se gives -1 for both.
  EXPECT_EQ(r.swing.effect, -1);
  EXPECT_EQ(r.swing.se, -1);
  // The channels fill the number from its highest byte down, in the order listed: 1 gives FF, 0.5
  // gives 127.5 cut to 7F, 0 gives 00 and the last 1 gives FF.
  EXPECT_EQ(r.swing.color, 0xFF7F00FFu);
  EXPECT_EQ(r.hit.effect, 4);
  EXPECT_EQ(r.hit.se, 9);
  EXPECT_EQ(r.hit.color, 0u);
}

// The same Lua text is read as fixed orbs, abilities and resonance of a shield rank and as the
// orbs of a food, so the four readers must agree on which elements they accept.
TEST_F(ItemDatabaseTest, OrbListsTakeNumbersTablesOrOneOrbAndSkipBadTypes) {
  struct Case {
    const char* orbs;
    std::vector<int16_t> types;
    std::vector<int32_t> levels;  // of the abilities read from the same text
  };
  // In the fourth row only 136 survives, the last of the 137 orb types. 4294967301 is 2 to the
  // power of 32 plus 5, which would pass as type 5 if it were cut to 32 bits before the range
  // check. The quoted '5' is refused although Lua could convert it to a number.
  const Case cases[] = {
      {"5", {5}, {0}},
      {"{ { 5, rate = 10 } }", {5}, {0}},
      {"{ { 5, lv = 30 }, 6 }", {5, 6}, {30, 0}},
      {"{ 136, 137, -1, 4294967301, 'x', { 'y' }, {}, { 200, lv = 2 } }", {136}, {0}},
      {"'5'", {}, {}},
      {"{}", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orbs);
    // Start from fresh chunks, because add() appends and the text of earlier rows would otherwise
    // pile up and run again.
    chunks_ = emptyChunks();
    add(1, std::string("Desc[2] = { { orbs = ") + c.orbs + ", abilities = " + c.orbs + ", resonance = " + c.orbs +
               " } }");
    add(3, std::string("Desc[1] = { orbs = ") + c.orbs + " }");
    ASSERT_TRUE(load());
    const EquipRankDesc* rank = GetEquipRankDesc(1, 1, 0);
    ASSERT_NE(rank, nullptr);
    ASSERT_EQ(rank->orbs.size(), c.types.size());
    ASSERT_EQ(rank->abilities.size(), c.types.size());
    ASSERT_EQ(rank->resonance.size(), c.types.size());
    ASSERT_EQ(GetFoodDesc(0)->orbs.size(), c.types.size());
    for (size_t i = 0; i < c.types.size(); ++i) {
      EXPECT_EQ(rank->orbs[i]->GetType(), c.types[i]);
      EXPECT_EQ(rank->abilities[i].orb->GetType(), c.types[i]);
      // The level comes from lv and is 0 without it: { 5, lv = 30 } gives 30, while a bare 6 or {
      // 5, rate = 10 } gives 0.
      EXPECT_EQ(rank->abilities[i].lv, c.levels[i]);
      EXPECT_EQ(rank->resonance[i].lv, c.levels[i]);
      EXPECT_EQ(GetFoodDesc(0)->orbs[i]->GetType(), c.types[i]);
    }
    // No row sets orb_slot, so it starts at 0 and is raised to the number of orbs accepted.
    // Refused elements add no slot.
    EXPECT_EQ(rank->orb_slot, c.types.size());
  }
}

// One load covers the remaining tables, with fields left out or of the wrong type beside the
// complete ones, so that defaults and conversions show up together.
TEST_F(ItemDatabaseTest, TheOtherDescriptionsReadTheirFieldsAndDefaults) {
  add(4, "Desc[3] = { order = 3, flags = eItemUseFlags.CHOOSE, buy = 30, sell = 15 }");
  add(7, "Desc[2] = { order = 2, buy = 100, sell = 50, stride = { buy = 70000, sell = 7 },"
         " flags = eSukimaFlags.INSERT + eSukimaFlags.RETRIEVE, orbs = 9 }");
  add(9, "Desc[5] = { order = 5, buy = 9, sell = 4 } Desc[6] = { flags = eItemUseFlags.DIRECT }");
  add(10, "Desc[7] = { order = 1, buy = 2, sell = 1 } Desc[8] = { rarity = 4 }");
  // The first orb fills every field in its table form, the second uses the short forms (a number
  // or one string), and the third gives types that cannot be read.
  add(8,
      "Desc[1] = { order = 1, buy = 800, sell = 400, flags = eOrbFlags.WEAPON + eOrbFlags.AMULET,"
      " format = 'x {0}', abbr = { 'A', 5, {} }, data = { mul = 150 }, import_limit = { mul = 300 },"
      " exceptions = { { target = 1, buy = 900 }, 'skip', { target = 2, sell = 1, import_limit = {} } },"
      " conflict = { 3, 200, -1 } }"
      " Desc[2] = { format = 12, abbr = 'B', conflict = 7 } Desc[3] = { format = {}, conflict = 'x' }");
  ASSERT_TRUE(load());
  const BasicItemDesc* drug = GetDrugDesc(2);
  ASSERT_NE(drug, nullptr);
  EXPECT_EQ(drug->order, 3u);
  EXPECT_EQ(drug->flags, 2u);
  EXPECT_EQ(drug->buy, 30u);
  EXPECT_EQ(drug->sell, 15u);
  const SukimaDesc* box = GetSukimaDesc(1);
  ASSERT_NE(box, nullptr);
  // The stride prices are 16 bits wide although the plain prices are 32: 70000 is stored as 4464.
  EXPECT_EQ(box->stride_buy, 70000 - 65536);
  EXPECT_EQ(box->stride_sell, 7);
  EXPECT_EQ(box->flags, 2u + 4u);
  // A bare number counts as a list of one orb.
  ASSERT_EQ(box->orbs.size(), 1u);
  EXPECT_EQ(GetOtherDesc(4)->buy, 9u);
  EXPECT_EQ(GetOtherDesc(4)->flags, 0u) << "an Other without flags";
  EXPECT_EQ(GetOtherDesc(5)->flags, 1u);
  // The default rarity of a material is 1, unlike most numeric defaults here, which are 0.
  EXPECT_EQ(GetMaterialDesc(6)->rarity, 1u) << "a material without rarity";
  EXPECT_EQ(GetMaterialDesc(7)->rarity, 4u);
  const OrbDesc* killer = GetOrbDesc(0);
  ASSERT_NE(killer, nullptr);
  EXPECT_EQ(killer->flags, 5u);
  EXPECT_EQ(killer->format, "x {0}");
  // Unusable elements become empty strings and are not dropped, so the positions of the later ones
  // do not shift.
  EXPECT_EQ(killer->abbr, (std::vector<std::string>{"A", "", ""})) << "only strings count";
  ASSERT_NE(killer->data, nullptr);
  ASSERT_NE(killer->import_limit, nullptr);
  // The limit is an orb of the same type as the description it belongs to, here type 0.
  EXPECT_EQ(killer->import_limit->GetType(), 0);
  ASSERT_EQ(killer->exceptions.size(), 2u) << "an element that is no table is skipped";
  EXPECT_EQ(killer->exceptions[0].buy, 900u);
  // Each price falls back on its own: the first exception sets buy to 900 and inherits sell, the
  // second sets sell to 1 and inherits buy from the orb's 800.
  EXPECT_EQ(killer->exceptions[0].sell, 400u) << "the orb's sell price by default";
  EXPECT_EQ(killer->exceptions[0].import_limit, nullptr);
  EXPECT_EQ(killer->exceptions[1].buy, 800u);
  EXPECT_EQ(killer->exceptions[1].sell, 1u);
  // An empty table is enough to create a limit. Null means that the exception has no such table,
  // as in the first one.
  EXPECT_NE(killer->exceptions[1].import_limit, nullptr);
  // Unlike abbr, this list drops what it refuses: -1 goes as well as 200, and the result has one
  // element.
  EXPECT_EQ(killer->conflict, (std::vector<int16_t>{3})) << "types above 136 are dropped";
  const OrbDesc* second = GetOrbDesc(1);
  // A number is accepted as a format and turned into text, whereas the 5 in the abbr list above
  // was refused.
  EXPECT_EQ(second->format, "12");
  EXPECT_EQ(second->abbr, (std::vector<std::string>{"B"}));
  EXPECT_EQ(second->conflict, (std::vector<int16_t>{7}));
  // Without a data table there is no orb object, so code that uses this pointer has to expect
  // null.
  EXPECT_EQ(second->data, nullptr);
  EXPECT_TRUE(GetOrbDesc(2)->format.empty());
  EXPECT_TRUE(GetOrbDesc(2)->conflict.empty());
}

TEST_F(ItemDatabaseTest, TheConstantsKeepTheirDefaultsAndARarityPastTheEndUsesTheLast) {
  // Replaces the whole chunk, so the other constants and lists are truly absent and not left over
  // from the helper's version.
  chunks_[11] = "Desc = { MaxOrbSlot = 12, LevelPriceStride = 'x', RarityMaxLevel = { 30, 50, 300 },"
                " RarityMaxAug = 5 }";
  ASSERT_TRUE(load());
  const ItemGlobalDesc* g = GetItemGlobalDesc();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->MaxOrbSlot, 12);
  EXPECT_EQ(g->MaxAbilities, 10);
  EXPECT_EQ(g->ReincarnationMaxLevelStride, 20);
  EXPECT_EQ(g->LevelPriceStride, 100);
  EXPECT_EQ(g->AugPriceStride, 50);
  EXPECT_EQ(g->ReincarnationLimitLevel, 999u);
  // The elements are bytes, so 300 is stored as 44. A cap above 255 cannot be expressed.
  EXPECT_EQ(g->RarityMaxLevel, (std::vector<uint8_t>{30, 50, 300 - 256}));
  // A plain number where a list belongs gives an empty list, not a list of one as it does for
  // orbs.
  EXPECT_TRUE(g->RarityMaxAug.empty());
  // Rarity counts from 0, so rarity 1 picks the second element, 50.
  EXPECT_EQ(RarityLimit(g->RarityMaxLevel, 1), 50);
  EXPECT_EQ(RarityLimit(g->RarityMaxLevel, 2), 44);
  EXPECT_EQ(RarityLimit(g->RarityMaxLevel, 200), 44) << "past the end: the last";
  // No value is different from a cap of 0, so callers have to test the result before comparing
  // against it.
  EXPECT_EQ(RarityLimit(g->RarityMaxAug, 0), std::nullopt) << "an empty list sets no cap";
}

TEST_F(ItemDatabaseTest, TheOrbTableRunsFirstAndEveryEntryOnce) {
  for (size_t entry = 0; entry < chunks_.size(); ++entry) {
    // Each chunk starts by adding its number to one Lua global. All chunks share the state, so the
    // string records the order and would show an entry that ran twice or not at all.
    chunks_[entry] = "seen = (seen or '') .. '" + std::to_string(entry) + ",' " + chunks_[entry];
  }
  // The weapons' chunk already sees the finished orb table's globals.
  add(0, "weaponsSawOrbs = #Desc == 197");
  ASSERT_TRUE(load());
  lua_State* L = scripts_.GetState();
  lua_getglobal(L, "seen");
  // Entry 8, the orbs, comes first, and the rest follow in ascending order with 8 left out of its
  // usual place.
  EXPECT_STREQ(lua_tostring(L, -1), "8,0,1,2,3,4,5,6,7,9,10,11,12,");
  lua_pop(L, 1);
  EXPECT_TRUE(IsItemDatabaseLoaded());
}

// Each row breaks one entry of an otherwise loadable set. The log must give the entry counted from
// 0 and the index counted from 1 as the Lua source writes it, so Desc[163] is the last of the 163
// materials.
TEST_F(ItemDatabaseTest, TheLoadStopsAtABrokenEntryNamingItAndWhere) {
  struct Case {
    const char* name;
    int32_t entry;
    std::string lua;  // replaces the chunk when it starts with '!', else appended
    std::string logged;
  };
  const Case cases[] = {
      {"does not compile", 3, "!Desc = {", "item_desc.spk[3]"},
      {"raises an error", 8, "error('broken orbs')", "broken orbs"},
      {"a missing weapon", 0, "Desc[50] = nil", "item_desc.spk[0]: Desc[50]: missing"},
      {"the last index missing", 10, "Desc[163] = nil", "item_desc.spk[10]: Desc[163]: missing"},
      {"an element that is no table", 5, "Desc[2] = 4", "item_desc.spk[5]: Desc[2]: missing"},
      {"no Desc at all", 9, "Desc = nil", "item_desc.spk[9]: Desc: a table is required"},
      {"a container without stride", 7, "Desc[3] = { buy = 4 }", "item_desc.spk[7]: Desc[3].stride"},
      {"a stride that is no table", 7, "Desc[24].stride = 5", "item_desc.spk[7]: Desc[24].stride"},
      {"no constants", 11, "!Desc = 3", "item_desc.spk[11]: Desc: a table is required"},
      {"a text category missing", 12, "CaptionDesc[15] = nil", "item_desc.spk[12]: CaptionDesc[15]"},
      {"a text type that is no table", 12, "CaptionDesc[2][7] = 'x'", "item_desc.spk[12]: CaptionDesc[2][7]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chunks_ = emptyChunks();
    // The marker is cut off before the text replaces the chunk. Other rows are appended and damage
    // the tables after the loop has built them.
    if (c.lua[0] == '!') {
      chunks_[static_cast<size_t>(c.entry)] = c.lua.substr(1);
    } else {
      add(c.entry, c.lua);
    }
    // Made anew for each row, so a message logged by an earlier row cannot satisfy this one.
    orrin::test::LogCapture log;
    EXPECT_FALSE(load());
    EXPECT_FALSE(IsItemDatabaseLoaded());
    EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
  }
  // Fewer chunks than entries: the first one missing is named.
  chunks_ = emptyChunks();
  // Leaves entries 0 to 3. The message names 8 and not 4 because the orb entry is run first and is
  // already out of reach.
  chunks_.resize(4);
  orrin::test::LogCapture log;
  EXPECT_FALSE(load());
  EXPECT_NE(log.text().find("item_desc.spk[8] is missing"), std::string::npos) << log.text();
}

TEST_F(ItemDatabaseTest, TablesReadBeforeAFailureStayUntilFreed) {
  // The entries run in the order 8, 0, 1, 2, so the orbs, weapons and shields are complete when
  // the amulets fail. Index 55 is the last amulet: the 54 before it were fine, but the table is
  // kept whole or not at all.
  add(2, "Desc[55] = nil");
  EXPECT_FALSE(load());
  EXPECT_NE(GetOrbDesc(0), nullptr);
  EXPECT_NE(GetShieldDesc(0), nullptr);
  EXPECT_EQ(GetAmuletDesc(0), nullptr) << "the broken table itself is not kept";
  // Food is entry 3, after the broken one, so it was never reached.
  EXPECT_EQ(GetFoodDesc(0), nullptr);
  // A failed load does not clean up after itself. This call is what clears the tables that were
  // already read.
  FreeItemDatabase();
  EXPECT_EQ(GetOrbDesc(0), nullptr);
  EXPECT_EQ(GetShieldDesc(0), nullptr);
}

// Compared as unsigned, a negative index becomes a huge number and fails the same test as one past
// the end: -1 turns into 4294967295.
TEST_F(ItemDatabaseTest, AccessorsCompareIndexesUnsigned) {
  ASSERT_TRUE(load());
  struct Case {
    const char* name;
    // A plain function pointer suffices because the lambdas below capture nothing. The accessors
    // they wrap are free functions.
    bool (*present)(int32_t);
    int32_t count;
  };
  // Each count is the first index that must fail. Categories count from 0 here, so item text 11 is
  // CaptionDesc[12] with 31 names, and rank table 2 holds the 55 amulets. The category table has
  // 11 because only entries 0 to 10 are item tables.
  const Case cases[] = {
      {"weapon", [](int32_t t) { return GetWeaponDesc(t) != nullptr; }, 197},
      {"shield", [](int32_t t) { return GetShieldDesc(t) != nullptr; }, 221},
      {"amulet", [](int32_t t) { return GetAmuletDesc(t) != nullptr; }, 55},
      {"food", [](int32_t t) { return GetFoodDesc(t) != nullptr; }, 64},
      {"drug", [](int32_t t) { return GetDrugDesc(t) != nullptr; }, 84},
      {"card", [](int32_t t) { return GetCardDesc(t) != nullptr; }, 70},
      {"tag", [](int32_t t) { return GetTagDesc(t) != nullptr; }, 20},
      {"container", [](int32_t t) { return GetSukimaDesc(t) != nullptr; }, 24},
      {"orb", [](int32_t t) { return GetOrbDesc(t) != nullptr; }, 137},
      {"other", [](int32_t t) { return GetOtherDesc(t) != nullptr; }, 96},
      {"material", [](int32_t t) { return GetMaterialDesc(t) != nullptr; }, 163},
      {"rank table", [](int32_t t) { return GetEquipRankTable(2, t) != nullptr; }, 55},
      {"rank 0", [](int32_t t) { return GetEquipRankDesc(1, t, 0) != nullptr; }, 221},
      {"item text", [](int32_t t) { return GetItemText(11, t, 0) != nullptr; }, 31},
      {"system text", [](int32_t t) { return GetItemSystemText(t) != nullptr; }, 21},
      {"category name", [](int32_t t) { return GetItemCategoryName(t) != nullptr; }, 15},
      {"category table",
       [](int32_t t) { return !std::holds_alternative<std::monostate>(GetItemDescTable(t)); }, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.present(0));
    EXPECT_TRUE(c.present(c.count - 1));
    EXPECT_FALSE(c.present(c.count));
    EXPECT_FALSE(c.present(-1));
    EXPECT_FALSE(c.present(INT_MIN));
  }
  // Category, type and rank of the rank lookups.
  EXPECT_EQ(GetEquipRankTable(3, 0), nullptr);
  EXPECT_EQ(GetEquipRankTable(-1, 0), nullptr);
  // The helper gives each weapon a single rank, so rank 1 is already past the end.
  EXPECT_EQ(GetEquipRankDesc(0, 0, 1), nullptr);
  EXPECT_EQ(GetEquipRankDesc(0, 0, -1), nullptr);
  EXPECT_EQ(GetItemText(15, 0, 0), nullptr);
  EXPECT_EQ(GetItemText(-1, 0, 0), nullptr);
  // A text written as one record counts as a single variant, number 0.
  EXPECT_EQ(GetItemText(0, 0, 1), nullptr);
  EXPECT_EQ(GetItemText(0, 0, -1), nullptr);
  EXPECT_STREQ(GetItemCategoryName(7), "Sukima");
  EXPECT_STREQ(GetItemSystemText(0), "") << "no text pool: empty, not null";
  EXPECT_TRUE(std::holds_alternative<const std::vector<OrbDesc>*>(GetItemDescTable(8)));
  // The variant has to hold the type that is asked for, otherwise std::get throws. That is why
  // callers go by the category before they choose the type.
  EXPECT_EQ(std::get<const std::vector<EquipRankList>*>(GetItemDescTable(1))->size(), 221u);
  // Everything checked after the free must read as absent, and the accessors have to stay callable
  // without a loaded database.
  FreeItemDatabase();
  EXPECT_EQ(GetWeaponDesc(0), nullptr);
  EXPECT_EQ(GetItemGlobalDesc(), nullptr);
  EXPECT_EQ(GetItemText(0, 0, 0), nullptr);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(GetItemDescTable(0)));
}

TEST_F(ItemDatabaseTest, TextsReadVariantsReadingsCaptionsAndCompletions) {
  // A type is either one record with its own name or a list of variants, and both forms may carry
  // auto_complete. The doubled backslash leaves \t for Lua, which turns it into a real tab.
  // CaptionDesc[15] is replaced by a table with a single name.
  add(12,
      "CaptionDesc[1][2] = { { name = 'Hook', yomi = 'hook', caption = 'a\\tlong\\tpole', abbreviation = 'H',"
      " auto_complete = { { 'ho', 'Hook' }, { 'po', 'Pole' } } }, { name = 'Pike', caption = 7 },"
      " auto_complete = { { 'pi', 'Pike' } } }"
      " CaptionDesc[4][1] = { name = 'Loaf', yomi = 'loaf', auto_complete = { { 'lo', 'Loaf' }, 'x', { 1, 2 } } }"
      " CaptionDesc[9][1] = { { name = 'A' }, { name = 'B' }, { name = 'C' } }"
      " CaptionDesc[15] = { { name = 'Down' } }");
  // Both languages load the same chunks one after the other, with a free in between, so a
  // difference in the result can come only from the language.
  for (const int32_t language : {kEnglish, kJapanese}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(load(language));
    const ItemTextRecord* hook = GetItemText(0, 1, 0);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->name, "Hook");
    EXPECT_EQ(hook->yomi, language == kJapanese ? "hook" : "");
    EXPECT_EQ(hook->caption, "alongpole") << "tabs are removed";
    EXPECT_EQ(hook->abbreviation, "H");
    ASSERT_NE(GetItemText(0, 1, 1), nullptr);
    EXPECT_EQ(GetItemText(0, 1, 1)->caption, "") << "a number is no text";
    EXPECT_EQ(GetItemText(0, 1, 2), nullptr);
    EXPECT_EQ(GetItemText(3, 0, 0)->name, "Loaf");
    EXPECT_EQ(GetItemText(8, 0, 2)->name, "C");
    EXPECT_EQ(GetItemText(14, 0, 0)->name, "Down");
    EXPECT_EQ(GetItemText(14, 1, 0), nullptr) << "the text table is sized by the data";
    EXPECT_EQ(GetItemText(0, 0, 0)->name, "n1");
    // Completions: category and position within their list.
    std::vector<std::string> texts;
    AutoCompleteTree::getInstance().QueryForCategory("", 0, texts);
    // The empty prefix matches all completions of the category. Those of the first variant and the
    // one set on the type itself arrive merged and in sorted order.
    EXPECT_EQ(texts, (std::vector<std::string>{"Hook", "Pike", "Pole"}));
    texts.clear();
    AutoCompleteTree::getInstance().QueryForCategory("l", 3, texts);
    // The elements 'x' and { 1, 2 } are skipped without stopping the load, since a completion
    // needs a pair of strings.
    EXPECT_EQ(texts, (std::vector<std::string>{"Loaf"}));
    // The raw entry starts with two bytes, the category 0 and the position 1, because Pole is
    // second in its list. The length 6 (two bytes and four letters) has to be given, as the
    // leading zero byte would otherwise end the string at once.
    EXPECT_EQ(AutoCompleteTree::getInstance().FindByPrefix("po"), (std::vector<std::string>{std::string("\0\1Pole", 6)}));
    FreeItemDatabase();
    // The completions sit in a shared tree outside the item tables. Freeing has to empty it too,
    // or the next load would add to old entries.
    EXPECT_EQ(AutoCompleteTree::getInstance().Count(), 0u);
  }
}

// The list has one record per equipment rank and one per type elsewhere, each identified by
// category, type and rank.
TEST_F(ItemDatabaseTest, TheEncyclopediaListsEveryRankAndDescribedType) {
  add(0, "Desc[2] = { { order = 40, tex = 3 }, { order = 41, tex = 4 } }");
  add(6, "Desc[20] = { order = 9 }");
  ASSERT_TRUE(load());
  DictionaryDesc dictionary;
  ASSERT_TRUE(dictionary.LoadChunks(scripts_, std::vector<std::string>(8)));
  std::vector<std::shared_ptr<DictionaryDesc::ItemData>> items;
  dictionary.GetItemRecords(items);
  // Every equipment rank and every type of the listed categories.
  EXPECT_EQ(items.size(), 197u + 1 + 221 + 55 + 64 + 84 + 70 + 20 + 24 + 96 + 163);
  // Returns a pointer to a record owned by items, so it is valid only until items is cleared.
  auto find = [&items](int32_t category, int32_t type, int32_t rank) -> const DictionaryDesc::ItemData* {
    for (const auto& item : items) {
      if (item->category == category && item->type == type && item->rank == rank) return item.get();
    }
    return nullptr;
  };
  ASSERT_NE(find(0, 1, 1), nullptr);
  EXPECT_EQ(find(0, 1, 1)->order, 41u);
  EXPECT_EQ(find(0, 1, 1)->tex, 4);
  ASSERT_NE(find(6, 19, 0), nullptr);
  // Types without ranks are listed under rank 0. A tag has no appearance of its own, so its tex is
  // -1.
  EXPECT_EQ(find(6, 19, 0)->order, 9u);
  EXPECT_EQ(find(6, 19, 0)->tex, -1);
  EXPECT_EQ(find(8, 0, 0), nullptr) << "orbs have a list of their own";
  FreeItemDatabase();
  // Rebuilding reads the item tables as they are now. With the database freed it must give an
  // empty list, not keep the earlier records.
  dictionary.BuildItemList({});
  items.clear();
  dictionary.GetItemRecords(items);
  EXPECT_TRUE(items.empty());
}

TEST_F(ItemDatabaseTest, TheContentCheckFindsBrokenCountsRanksAndNames) {
  ASSERT_TRUE(load());
  std::vector<std::string> problems;
  CheckLoadedItemDatabase(problems);
  // The message is built only when the expectation fails, and then there is at least one problem,
  // so front() is not called on an empty vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
  struct Case {
    const char* name;
    int32_t entry;
    const char* lua;
    const char* problem;
  };
  // Desc[9] gets two ranks while its text has one name, so the second rank is nameless.
  // Appearances stop at 384, as the weapon limit 385 is itself no appearance. In the last row the
  // tab was all that separated the sentences, and the finding quotes the caption after its
  // removal.
  const Case cases[] = {
      {"a weapon too many", 0, "Desc[198] = { {} }", "item_desc.spk[0]: Desc holds 198 entries, not 197"},
      {"a text category too short", 12, "CaptionDesc[12][31] = nil", "CaptionDesc[12] names 30 types, not 31"},
      {"a category too many", 12, "CaptionDesc[16] = {}", "CaptionDesc holds 16 entries, not 15"},
      {"a shield without ranks", 1, "Desc[4] = {}", "item_desc.spk[1]: Desc[4]: the type has no rank"},
      {"ranks out of order", 2, "Desc[3] = { { level = 5 }, { level = 4 } }",
       "item_desc.spk[2]: Desc[3][2]: level 4 is below the rank before it"},
      {"a rank without a name", 0, "Desc[9] = { {}, {} }", "Desc[9][2]: the rank has no name"},
      {"an appearance out of range", 0, "Desc[1] = { { tex = 385 } }", "Desc[1][1]: tex 385 names no appearance"},
      {"an empty rarity list", 11, "Desc.RarityMaxOrbSlot = {}", "Desc.RarityMaxOrbSlot is empty"},
      {"an orb format the formatter refuses", 8, "Desc[13] = { format = 'at {1}' }",
       "item_desc.spk[8]: Desc[13]: the format \"at {1}\" is refused"},
      {"a tab between two sentences, which the reader takes out", 12,
       "CaptionDesc[5][2] = { name = 'n', caption = 'Sweet.\\tBitter after.' }",
       "CaptionDesc[5][2] variant 1: the caption runs two sentences together: \"Sweet.Bitter after.\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chunks_ = emptyChunks();
    add(c.entry, c.lua);
    // These defects do not stop the load. The check exists for data that the loader accepts.
    ASSERT_TRUE(load());
    problems.clear();
    CheckLoadedItemDatabase(problems);
    ASSERT_FALSE(problems.empty());
    // One defect may lead to several findings, so the expected text may be part of any of them and
    // need not come first.
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&c](const std::string& p) { return p.find(c.problem) != std::string::npos; });
    EXPECT_TRUE(found) << problems.front();
  }
}

TEST_F(ItemDatabaseTest, TheDescriptionEnumerationsAreThereForTheChunks) {
  // The comparisons run inside the chunk, where item data would use the names. Each gives true or
  // false, never nil, so ipairs does not stop early, and a false one raises an error with its
  // position. MaxFlags counts bits and is no mask: TWOHANDED is 8, the fourth bit, and MaxFlags is
  // 4. The last two check that ePowerType and eStairType are not published.
  add(0,
      "checks = { eItemGrowth.Ease == 3, eItemGrowth.MaxGrowth == 4, eWeaponFlags.TWOHANDED == 8,"
      " eWeaponFlags.MaxFlags == 4, eSukimaFlags.CHOOSE == 8, eSukimaFlags.MaxFlags == 4,"
      " eItemUseFlags.CHOOSE == 2, eItemUseFlags.MaxFlags == 2, eOrbFlags.AMULET == 4, eOrbFlags.MaxFlags == 3,"
      " eWeaponTexType.MaxWeapon == 385, eShieldTexType.MaxShield == 383, eWeaponType.MaxWeapon == 197,"
      " eEffectType.MaxEffect == 575, type(eSEType) == 'table', CurrentPlatformType == ePlatformType.Windows,"
      " eConditionType.Sleep == 7, eConditionType.MaxCondition == 60, ePowerType == nil, eStairType == nil }"
      " for i, ok in ipairs(checks) do if not ok then error('check ' .. i) end end");
  orrin::test::LogCapture log;
  // The raised error fails the load and is logged, so the captured text tells which check was
  // false.
  EXPECT_TRUE(load()) << log.text();
}

}  // namespace
