// The sample dungeon data as the game reads it from the run folder's
// "dungeon.spk", and the content check that guards it in the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/actor/actorstatus.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/dungeoncontentcheck.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/itemdatabasestore.h"
#include "game/item/item.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/drugimpl.h"
#include "game/item/tagimpl.h"
#include "game/script/gameenums.h"
#include "game/script/luacommand.h"
#include "game/state/gamerandom.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamevarstore.h"
#include "support/game_archives.h"
#include "support/log_capture.h"
#include "support/run_folder_content.h"

namespace {

using orrin::test::LogCapture;

// The Gale Ridge's dungeon id in the sample routes.
constexpr int kGaleRidge = 13;

class SampleDungeonDataTest : public orrin::test::RunFolderContentTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunFolderContentTest::SetUp());
    ASSERT_TRUE(manager_.Initialize());
    manager_.OpenLibraries(ScriptManager::LibTable);
    // The dungeon's own state carries the game enumerations the files name.
    LuaExportGameEnums(manager_.GetState());
  }
  ScriptManager manager_;
};

TEST_F(SampleDungeonDataTest, TheRouteFileLoadsAsWrittenInTheTitlesState) {
  // The title's state: a short-lived manager with the table library and fmt.
  LuaRegisterFormat(manager_.GetState());
  RouteDescSet routes;
  ASSERT_TRUE(routes.Load(&manager_));
  ASSERT_EQ(routes.GetRouteCount(), 20);
  EXPECT_EQ(routes.GetRoute(0)->name, "Tallow Camp");
  EXPECT_TRUE(routes.GetRoute(0)->stronghold);
  EXPECT_FALSE(routes.GetRoute(0)->recordResult);
  // The market: a suspend in its square keeps the run on the square.
  EXPECT_EQ(routes.GetRoute(7)->name, "Lamp Market");
  EXPECT_TRUE(routes.GetRoute(7)->stronghold);
  EXPECT_EQ(routes.GetRoute(7)->floorCounts, (std::array<uint32_t, 2>{2, 2}));
  // The trail: a run whose end keeps what it carries (no skin dive).
  EXPECT_EQ(routes.GetRoute(8)->name, "Pack Trail");
  EXPECT_FALSE(routes.GetRoute(8)->skinDive);
  EXPECT_EQ(routes.GetRoute(8)->floorCounts, (std::array<uint32_t, 2>{2, 2}));
  EXPECT_EQ(routes.GetRoute(9)->name, "Overgrown Terraces");
  EXPECT_EQ(routes.GetRoute(10)->name, "Ember Trials");
  EXPECT_EQ(routes.GetRoute(10)->floorCounts, (std::array<uint32_t, 2>{2, 2}));
  EXPECT_EQ(routes.GetRoute(9)->floorCounts, (std::array<uint32_t, 2>{2, 2}));
  EXPECT_EQ(routes.GetRoute(11)->name, "Card Hall");
  EXPECT_EQ(routes.GetRoute(11)->floorCounts, (std::array<uint32_t, 2>{2, 2}));
  const RouteDesc& ridge = *routes.GetRoute(kGaleRidge);
  EXPECT_EQ(ridge.name, "Gale Ridge");
  EXPECT_EQ(ridge.partnerFilter, (std::vector<uint16_t>{ActorTypeOf(eActorType::Pelk)})) << "Pelk walks along";
  ASSERT_EQ(ridge.availablePlayers.size(), 2u);
  EXPECT_EQ(ridge.availablePlayers[1].actorType, ActorTypeOf(eActorType::Pelk));
  // The four side tales, story kinds 1 to 4, each with its clear flag; the
  // first is a stronghold route.
  const int16_t sideClearFlags[] = {335, 373, 394, 390};
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    const RouteDesc* side = routes.GetRoute(kGaleRidge + kind);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->storyType, kind);
    EXPECT_EQ(side->clearFlag, sideClearFlags[kind - 1]);
    EXPECT_EQ(side->stronghold, kind == 1);
  }

  const RouteDesc& caves = *routes.GetRoute(1);
  EXPECT_EQ(caves.name, "Lantern Caves");
  EXPECT_EQ(caves.inventoryCapacity, 24);
  EXPECT_EQ(caves.unidentifiedItems, 1u << 4);  // drugs
  EXPECT_EQ(caves.clearFlag, 40);
  EXPECT_EQ(caves.floorCounts, (std::array<uint32_t, 2>{4, 6}));
  EXPECT_EQ(caves.cautionTurnCounts, (std::array<uint16_t, 3>{900, 1200, 1500}));
  EXPECT_EQ(caves.appraisalCosts, (std::array<uint16_t, 3>{20, 4, 5}));
  EXPECT_FLOAT_EQ(caves.appraisalFactor, 1.1f);
  EXPECT_EQ(caves.combineCost, 80);
  EXPECT_EQ(caves.tagCombineCost, 20);
  EXPECT_EQ(caves.itemRecipeModes, (std::vector<uint8_t>{1, 0, 1, 0, 0}));
  EXPECT_EQ(caves.partnerFilter, (std::vector<uint16_t>{46, 47}));
  ASSERT_EQ(caves.availablePlayers.size(), 2u);
  EXPECT_EQ(caves.availablePlayers[1].actorType, 48);
  ASSERT_EQ(caves.firstTimePrizes.size(), 2u);
  EXPECT_EQ(caves.firstTimePrizes[0].prizes.size(), 2u);
  ASSERT_EQ(caves.firstTimePrizes[1].prizes.size(), 5u);
  EXPECT_EQ(caves.firstTimePrizes[1].prizes[4].value, 500);
  ASSERT_EQ(caves.laterPrizes.size(), 3u);
  EXPECT_EQ(caves.laterPrizes[0].count, 2);
  EXPECT_EQ(caves.laterPrizes[0].prizes[2].value, 3);
  EXPECT_TRUE(caves.laterPrizes[1].prizes.empty());
  EXPECT_EQ(caves.nextDungeonId, 0) << "every run of the caves ends in the camp";

  const RouteDesc& steps = *routes.GetRoute(2);
  EXPECT_TRUE(steps.skinDive);
  EXPECT_TRUE(steps.retryDisabled) << "a lost trial offers no retry";
  EXPECT_FALSE(caves.retryDisabled);
  EXPECT_TRUE(routes.GetRoute(3)->puzzle);
  EXPECT_EQ(steps.inventoryCapacity, 20);
  EXPECT_EQ(steps.levelLimit, 10);
  EXPECT_FLOAT_EQ(steps.healingRatio, 0.02f);
  EXPECT_EQ(routes.GetRoute(4)->inventoryCapacity, 25);

  GameVarStore vars;
  vars.SetFlag(41, true);
  routes.RefreshRouteSwitches(vars);
  EXPECT_EQ(caves.entryMask, 3u | 64u) << "bit 64: the camp's route gate";
  std::vector<int> atRouteGate;
  for (int id = 0; id < routes.GetRouteCount(); ++id) {
    if ((routes.GetRoute(id)->entryMask & 64u) != 0) atRouteGate.push_back(id);
  }
  EXPECT_EQ(atRouteGate, (std::vector<int>{1, 2, 3, 4, 19})) << "the caves, the steps, the gallery, the halls, the hollow";
  EXPECT_TRUE(routes.GetRoute(4)->floorSelectable);
  EXPECT_EQ(routes.GetRoute(19)->inventoryCapacity, 20);
  EXPECT_EQ(routes.GetRoute(9)->entryMask, 1u) << "the Terraces are offered at the camp's gate, as the caves are";
  EXPECT_EQ(routes.GetRoute(10)->entryMask, 1u) << "so are the Ember Trials";
  EXPECT_EQ(routes.GetRoute(11)->entryMask, 1u) << "and the Card Hall";
  EXPECT_EQ(routes.GetRoute(kGaleRidge)->entryMask, 1u) << "and the Gale Ridge";
  EXPECT_EQ(caves.floorCount, 4u);
  vars.SetFlag(40, true);
  routes.RefreshRouteSwitches(vars);
  EXPECT_EQ(caves.floorCount, 6u);

  // The title names a slot's place by its zone, else by the dungeon.
  ASSERT_NE(routes.FindZone(1, 3), nullptr);
  EXPECT_EQ(routes.FindZone(1, 3)->name, "Moss Halls");
  EXPECT_EQ(routes.FindZone(0, 1), nullptr);
  ASSERT_EQ(routes.GetClearResultMessageCount(), 3);
}

TEST_F(SampleDungeonDataTest, DungeonOneAndItsFloorsLoadAsWritten) {
  ASSERT_TRUE(manager_.RunArchiveScripts(FileGroup::Dungeon, 0));
  DungeonDescSet set;
  ASSERT_TRUE(set.Init(FileGroup::Dungeon, 1 + 2, &manager_));
  ASSERT_TRUE(set.LoadDungeon());
  const DungeonDesc& d = set.GetDungeonDesc();
  EXPECT_EQ(d.monsterHouseRate, 10);
  EXPECT_EQ(d.shopRate, 15);
  EXPECT_EQ(d.treasureRate, 8);
  ASSERT_EQ(d.monsterHouseCandidates.size(), 2u);
  EXPECT_EQ(d.monsterHouseCandidates[1].firstFloor, 3);
  ASSERT_EQ(d.floorScripts.size(), 2u);
  EXPECT_EQ(set.FloorFileEntry(3), 4);
  EXPECT_EQ(set.FloorFileEntry(4), 2);
  EXPECT_EQ(set.FloorFileEntry(5), 3);
  EXPECT_EQ(set.FloorFileEntry(8), 3);
  ASSERT_EQ(d.baskets.size(), 2u);
  EXPECT_EQ(d.baskets[0].size(), 2u);
  EXPECT_EQ(d.deposit.size(), 2u);

  // ItemDropTable: 61 entries, less the two unavailable ones; the entry whose
  // condition is false stays with weight 0.
  const auto& items = set.GetItemTable(0);
  ASSERT_EQ(items.size(), 59u);
  // The tags, then the gap bags close the table, with their uses and their
  // capacity as the value range.
  EXPECT_EQ(static_cast<int>(items[47].category), 6);
  EXPECT_EQ(items[47].type, 0);
  EXPECT_EQ(items[47].minimum, 2);
  EXPECT_EQ(items[47].maximum, 4);
  EXPECT_EQ(items[47].firstFloor, 2);
  EXPECT_EQ(static_cast<int>(items[53].category), 7) << "the gap bags";
  EXPECT_EQ(items[53].minimum, 2) << "the capacity range";
  for (const ItemTableEntry& e : items) {
    EXPECT_FALSE(e.category == 5 && e.type == 9);
    EXPECT_FALSE(e.category == 0 && e.type == 12);
  }
  EXPECT_EQ(items[11].type, 7);
  EXPECT_EQ(items[11].weight, 30);
  EXPECT_EQ(items[12].type, 9);
  EXPECT_EQ(items[12].weight, 0);
  ASSERT_EQ(items[13].orbs.size(), 2u);
  EXPECT_EQ(items[13].orbs[1]->GetType(), 40);
  EXPECT_EQ(static_cast<int>(items[14].category), 8) << "an orb item";
  EXPECT_EQ(items[14].type, 12);
  EXPECT_EQ(static_cast<int>(items[15].category), 4) << "the middle galleries' drinks";
  EXPECT_EQ(items[15].type, static_cast<int>(eDrugType::ActivityElixir));
  EXPECT_EQ(items[19].type, static_cast<int>(eDrugType::DetonatingPowder));
  EXPECT_EQ(items[20].type, static_cast<int>(eDrugType::Gyokuro)) << "the deeper galleries' later drinks";
  EXPECT_EQ(items[20].firstFloor, 3);
  EXPECT_EQ(static_cast<int>(items[36].category), 9) << "the goods that act";
  EXPECT_EQ(set.GetItemTable(4).size(), 4u);
  const auto& landforms = set.GetItemTable(5);
  ASSERT_EQ(landforms.size(), 11u);
  EXPECT_EQ(landforms[0].type, static_cast<int>(eLandformType::Fire));
  EXPECT_EQ(landforms[6].type, static_cast<int>(eLandformType::Updraft));
  EXPECT_EQ(landforms[10].type, static_cast<int>(eLandformType::Puddle)) << "puddles from floor 3 on";
  ASSERT_EQ(set.GetMonsterHouseCount(), 3);
  EXPECT_EQ(set.GetMonsterHouseDesc(0)->enterMessage, "The hall is full of sleeping eyes!");
  ASSERT_EQ(set.GetShops().size(), 1u);
  const auto& goods = set.GetShops()[0].goods;
  EXPECT_EQ(goods.size(), 7u) << "the unavailable card is not sold";
  // The shop sells a drawing gourd and a den jar (capacity drawn) and a tag (uses drawn).
  const auto sells = [&goods](eItemCategory category, int type, int32_t low, int32_t high) {
    return std::any_of(goods.begin(), goods.end(), [&](const ItemTableEntry& e) {
      return e.category == static_cast<int>(category) && e.type == type && e.minimum == low && e.maximum == high;
    });
  };
  constexpr int kVacuumBag = 3;   // eSukimaType
  constexpr int kMonsterBag = 6;
  EXPECT_TRUE(sells(eItemCategory::Sukima, kVacuumBag, 2, 4));
  EXPECT_TRUE(sells(eItemCategory::Sukima, kMonsterBag, 2, 3));
  EXPECT_TRUE(sells(eItemCategory::Tag, static_cast<int>(eTagType::FreezeTag), 1, 3));
  ASSERT_EQ(set.GetTreasures().size(), 1u);

  struct FloorCase {
    int32_t index;
    int32_t bgm;
    int32_t floorType;
    int generators;
    int enemies;
    const char* zone;
  };
  const FloorCase floors[] = {
      {0, 5, 0, 2, 3, "Upper Galleries"}, {1, 5, 0, 3, 3, "Upper Galleries"}, {2, 6, 0, 2, 3, "Moss Halls"},
      {3, 9, 1, 1, 2, "Moss Halls"},      {4, 5, 0, 3, 3, "Upper Galleries"}, {5, 6, 0, 2, 3, "Moss Halls"},
  };
  for (const FloorCase& f : floors) {
    SCOPED_TRACE(f.index);
    ASSERT_TRUE(set.LoadFloor(f.index, -1));
    EXPECT_EQ(set.GetMapWidth(), 60);
    EXPECT_EQ(set.GetMapHeight(), 36);
    EXPECT_EQ(set.GetFloorBgmId(), f.bgm);
    EXPECT_EQ(set.GetFloorType(), f.floorType);
    EXPECT_EQ(set.GetGeneratorCount(), f.generators);
    EXPECT_EQ(set.GetFloorEnemyCount(), f.enemies);
    EXPECT_STREQ(set.GetZoneName(), f.zone);
    EXPECT_TRUE(set.BuildFloorItemList(0));
  }
  // The boss floor: no pitfalls or taboo traps, every attack hits.
  ASSERT_TRUE(set.LoadFloor(3, -1));
  EXPECT_FALSE(set.IsMissEnabled());
  EXPECT_FALSE(set.IsWaterwayEnabled());
  EXPECT_EQ(set.GetFloorItemList(4).size(), 2u);
  EXPECT_EQ(set.GetGeneratorDesc().BigOneRoom.medium_ratio, 100);
  ASSERT_TRUE(set.LoadFloor(2, -1));
  EXPECT_EQ(set.GetItemRecipeModes(), (std::vector<uint8_t>{1, 1, 0, 0, 0, 1}));
  EXPECT_EQ(set.GetEquipRecipeModes(), (std::vector<uint8_t>{1, 0, 0, 0, 0}));
  EXPECT_TRUE(set.IsCraftingEnabled());
  EXPECT_EQ(set.GetFloorNpcCount(), 1);
  EXPECT_EQ(set.GetLupsyUpper(), 10);
}

// A floor table's rank is the index of the actor type's status record, the
// first being Rank01 (0): each entry of every sample floor's enemy table,
// and of every monster house table, names a record its type has, and the one
// the table's comments mean.
TEST_F(SampleDungeonDataTest, EveryEnemyTablesRankNamesTheRecordItMeans) {
  ScriptManager actors;
  ASSERT_TRUE(actors.Initialize());
  actors.OpenLibraries(ScriptManager::LibTable);
  ASSERT_TRUE(LoadActorStatusTable(actors));
  const ActorStatusTable& status = ActorStatusTable::Instance();
  const auto record = [&](int type, int rank) {
    EXPECT_LT(rank, status.GetRankCount(type, eActorCategory::Enemy)) << "type " << type << " has no such rank";
    return status.GetStatus(type, eActorCategory::Enemy, rank).name;
  };
  using Names = std::vector<std::string>;
  // Per dungeon, its floors in order (floors past the list have no enemies),
  // then its monster houses' enemies.
  struct DungeonCase {
    int dungeon;
    std::vector<Names> floors;
    Names monsterHouses;
  };
  const Names caves1 = {"Moss Crawler", "Drip Wisp", "Lamp Beetle"};
  const Names caves3 = {"Drip Wisp", "Lamp Beetle", "Glowing Crawler"};
  const Names halls = {"Strider", "Shade"};
  const DungeonCase cases[] = {
      {0, {{}}, {}},
      {1,
       {caves1, caves1, caves3, {"Moss Crawler", "Pale Wisp"}, caves1, caves3},
       {"Moss Crawler", "Drip Wisp", "Moss Crawler"}},
      {2, {{"Shade"}, {"Shade", "Gurd II"}}, {}},
      {3,  // the Riddle Gallery: one floor for each puzzle
       {{}, {"Shade"}, {"Moss Crawler"}, {}, {}, {"Moss Crawler"}, {"Moss Crawler"}, {"Moss Crawler"}, {"Moss Crawler"}},
       {}},
      {4, {halls, halls, halls, halls, halls, halls, halls, halls, halls}, {"Strider", "Shade", "Strider"}},
      {5, {{"Moss Crawler"}}, {}},
      {6,
       {{"Tide Slug", "Hewer"},
        {},
        {"Crested Slug", "Frilled Slug", "Durodaz", "Divuvodir", "Shade", "Gurd II", "Strider", "Stilt King",
         "Pagewin", "Furred Page"}},
       {}},
      {7, {{}, {}}, {}},
      {8, {{}, {}}, {}},
      {9, {{}, {}}, {}},
      {10, {{"Moss Crawler", "Drip Wisp"}, {}}, {}},
      {11, {{}, {}}, {}},  // its foes are laid by its floor scripts
      // As are the Sparring Grounds' (yards 4 on are the plain arena), but for
      // what the hall's keeper calls on yard 11, the grove's flowers on yard 21
      // and the riddler's turnings on yard 31.
      {12,
       {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {"Moss Crawler", "Drip Wisp"}, {}, {}, {}, {}, {}, {}, {}, {}, {},
        {"Moss Crawler", "Drip Wisp"}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {"Moss Crawler", "Drip Wisp"}, {}, {}, {},
        {}},
       {}},
      {kGaleRidge, {{}}, {}},  // so are its storm-callers
      {14, {{}}, {}},  // the side tales' quiet halls
      {15, {{}}, {}},
      {16, {{}}, {}},
      {17, {{}}, {}},
      {18, {{}}, {}},  // the Doll Workshop's puppeteers are laid by its floor script
      {19, {{"Shade"}}, {}},  // the Moth Hollow, the camp gate's extra route
  };
  ASSERT_TRUE(manager_.RunArchiveScripts(FileGroup::Dungeon, 0));
  RouteDescSet routes;
  ASSERT_TRUE(routes.Load(&manager_));
  ASSERT_EQ(routes.GetRouteCount(), static_cast<int>(std::size(cases))) << "a case for every sample dungeon";
  for (const DungeonCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dungeon " << c.dungeon);
    // Each visit has a state of its own: no dungeon sees another's tables.
    ScriptManager visit;
    ASSERT_TRUE(visit.Initialize());
    visit.OpenLibraries(ScriptManager::LibTable);
    LuaExportGameEnums(visit.GetState());
    ASSERT_TRUE(visit.RunArchiveScripts(FileGroup::Dungeon, 0));
    DungeonDescSet set;
    ASSERT_TRUE(set.Init(FileGroup::Dungeon, c.dungeon + 2, &visit));
    ASSERT_TRUE(set.LoadDungeon());
    const auto floors = static_cast<int>(routes.GetRoute(c.dungeon)->floorCounts[1]);
    for (int floor = 0; floor < floors; ++floor) {
      SCOPED_TRACE(testing::Message() << "floor " << floor + 1);
      ASSERT_TRUE(set.LoadFloor(floor, -1));
      Names names;
      for (int i = 0; i < set.GetFloorEnemyCount(); ++i) {
        names.push_back(record(set.GetFloorEnemy(i).actorType, set.GetFloorEnemy(i).rank));
      }
      EXPECT_EQ(names, static_cast<size_t>(floor) < c.floors.size() ? c.floors[static_cast<size_t>(floor)] : Names{});
    }
    Names houses;
    for (int i = 0; i < set.GetMonsterHouseCount(); ++i) {
      for (const MonsterHouseEnemy& e : set.GetMonsterHouseDesc(i)->enemies) houses.push_back(record(e.actorType, e.rank));
    }
    EXPECT_EQ(houses, c.monsterHouses);
  }
}

// One pack for the camp and the caves a new player goes to and from; a
// route whose pack is larger than the camp's says so in its rule, since
// coming home moves what is over the camp's pack to the warehouse.
TEST_F(SampleDungeonDataTest, TheCampCarriesTheCavesPackAndALargerPackIsToldInItsRule) {
  LuaRegisterFormat(manager_.GetState());
  RouteDescSet routes;
  ASSERT_TRUE(routes.Load(&manager_));
  const int camp = routes.GetRoute(0)->inventoryCapacity;
  EXPECT_EQ(routes.GetRoute(1)->inventoryCapacity, camp) << "the Lantern Caves";
  for (int id = 1; id < routes.GetRouteCount(); ++id) {
    const RouteDesc& route = *routes.GetRoute(id);
    if (route.inventoryCapacity <= camp) continue;
    EXPECT_NE(route.rule.find(std::to_string(route.inventoryCapacity)), std::string::npos)
        << route.name << " holds " << route.inventoryCapacity << " and its rule does not say so: " << route.rule;
  }
}

// The character select offers these sample characters as players and
// partners; its name plates show their full names, and either can lead:
// while one does, a scapegoat takes the look and name of its second enemy
// record.
TEST_F(SampleDungeonDataTest, TheSelectableSampleCharactersHaveFullNamesAndLeaderRecords) {
  ScriptManager actors;
  ASSERT_TRUE(actors.Initialize());
  actors.OpenLibraries(ScriptManager::LibTable);
  ASSERT_TRUE(LoadActorStatusTable(actors));
  const ActorStatusTable& status = ActorStatusTable::Instance();
  const struct {
    int type;
    const char* fullName;
  } cases[] = {{45, "Wren Halloway"}, {52, "Dunvelle Ashgrove"}, {68, "Marvosse Kettering"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(status.GetFullName(c.type), c.fullName);
    EXPECT_GE(status.GetRankCount(c.type, eActorCategory::Player), 1);
    EXPECT_GE(status.GetRankCount(c.type, eActorCategory::Friend), 1);
    EXPECT_GE(status.GetRankCount(c.type, eActorCategory::Enemy), 2) << "the leader's look for a scapegoat";
  }
  EXPECT_EQ(status.GetFullName(53), "") << "a stub type keeps no name";
}

TEST_F(SampleDungeonDataTest, TheFloodedHallsHaveAWaterFloorOfSwimmersAndTheShardNest) {
  ASSERT_TRUE(manager_.RunArchiveScripts(FileGroup::Dungeon, 0));
  DungeonDescSet set;
  ASSERT_TRUE(set.Init(FileGroup::Dungeon, 6 + 2, &manager_));
  ASSERT_TRUE(set.LoadDungeon());
  ASSERT_TRUE(set.LoadFloor(0, -1));
  EXPECT_EQ(set.GetWallType(), static_cast<int32_t>(eCellType::Water));
  ASSERT_EQ(set.GetFloorEnemyCount(), 2);
  EXPECT_EQ(set.GetFloorEnemy(0).actorType, 55) << "the swimmer";
  EXPECT_EQ(set.GetFloorEnemy(1).actorType, 0);
  ASSERT_TRUE(set.LoadFloor(1, -1));
  EXPECT_STREQ(set.GetZoneName(), "Shard Nest");
}

TEST_F(SampleDungeonDataTest, TheItemMoneyAndPowerRowsMakeItemsOfTheirKinds) {
  // The rows are read without the item tables: what an earlier test loaded is
  // set aside (its default orbs would join the rows' own) and put back after.
  struct SetAside {
    ItemDatabaseStore kept = std::exchange(ItemDatabaseStore::getInstance(), ItemDatabaseStore{});
    ~SetAside() { ItemDatabaseStore::getInstance() = std::move(kept); }
  } setAside;
  ASSERT_TRUE(manager_.RunArchiveScripts(FileGroup::Dungeon, 0));
  DungeonDescSet set;
  ASSERT_TRUE(set.Init(FileGroup::Dungeon, 1 + 2, &manager_));
  ASSERT_TRUE(set.LoadDungeon());
  ASSERT_TRUE(set.LoadFloor(0, -1));
  GameRandom::Instance().setSeed(5);
  CDungeonItemManager& items = *CDungeonItemManager::GetInstance();
  items.Clear();
  constexpr int kRows[] = {0, 1, 2};  // items, money, power
  for (int row : kRows) {
    ASSERT_FALSE(set.GetItemTable(row).empty()) << row;
    for (const ItemTableEntry& entry : set.GetItemTable(row)) {
      SCOPED_TRACE(testing::Message() << "row " << row << ": " << int{entry.category} << "/" << entry.type);
      const IItemImpl* item = items.CreateFromItemDesc(entry);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->category_, entry.category);
      EXPECT_EQ(item->type_, entry.type);
      // Equipment keeps the orbs its slots hold: none without the item tables.
      const bool equipment = entry.category <= static_cast<int>(eItemCategory::Amulet);
      const size_t slots = static_cast<size_t>(std::max(item->GetMaxOrbSlot(), 0));
      EXPECT_EQ(item->GetOrbs().size(), equipment ? std::min(entry.orbs.size(), slots) : entry.orbs.size());
      if (row == 1) {
        EXPECT_TRUE(item->IsCategory(eItemCategory::Other) && (item->type_ == 1 || item->type_ == 2));
      } else if (row == 2) {
        EXPECT_TRUE(item->IsCategory(eItemCategory::Power));
      }
    }
  }
  DestroyDungeonItemManager();
}

TEST_F(SampleDungeonDataTest, TheContentCheckFindsNothing) {
  std::vector<std::string> problems;
  EXPECT_TRUE(CheckDungeonContent(problems));
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

class DungeonContentCheckTest : public orrin::test::GameFilesTest {
 protected:
  // A route file of two routes over dungeon 1's files.
  std::vector<std::string> check(const std::vector<ArchiveMember>& dungeonOne, const std::string& routes) {
    std::vector<ArchiveMember> members = dungeonOne;
    members.push_back({"routes.lua", routes});
    std::vector<std::string> names;
    for (const auto& m : dungeonOne) names.push_back(m.name);
    put("data/default/dungeon.spk", orrin::test::gameArchive(members, FileListNames{{}, {{}, {"routes.lua"}, {}, names}}));
    EXPECT_TRUE(mount());
    std::vector<std::string> problems;
    LogCapture log;
    CheckDungeonContent(problems);
    return problems;
  }
};

TEST_F(DungeonContentCheckTest, BrokenDataIsReported) {
  const std::string twoRoutes =
      "RouteDescTable = { { floor_count = {0, 0}, caution_turn_count = {0, 0, 0} }, "
      "{ floor_count = {2, 2}, caution_turn_count = {0, 0, 0} } }";
  const std::string goodFloor = "FloorDesc = { map_size = {60, 36}, player_point = {2, 2} }";
  const struct {
    std::vector<ArchiveMember> files;
    std::string routes;
    const char* problem;
  } cases[] = {
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor}, {"g.lua", goodFloor}}, twoRoutes, ""},
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor}}, twoRoutes,
       "dungeon 1 floor 2: floor file entry 2 does not exist"},
      {{{"d.lua", "DungeonDesc = {}"}, {"f.lua", goodFloor}, {"g.lua", goodFloor}}, twoRoutes,
       "dungeon 1: the dungeon file does not load"},
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_size = {128, 36}, player_point = {2, 2} }"}},
       twoRoutes, "dungeon 1 floor 2: map_size 128 x 36 is outside 3..127 cells a side; the floor cannot be built"},
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_size = {20, 20}, player_point = {20, 2}, generator = {{11, 1}} }"}},
       twoRoutes,
       "dungeon 1 floor 2: player_point (20, 2) is outside the 20 x 20 map; the player starts on a free cell"},
      // The game's own checks of the floor's tables, reported as it makes them.
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_size = {60, 36}, player_point = {9999, -9999} }"}},
       twoRoutes,
       "dungeon 1 floor 2: player_point (9999, -9999) is outside the 60 x 36 map; the player starts on a free cell"},
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_size = {60, 36}, player_point = {2, 2}, "
                  "enemies = {{2147483647, 0, 1, -1, -1, 4, 10, -1}} }"}},
       twoRoutes, "dungeon 1 floor 2: enemies[1]: actor type 2147483647 is no actor type; the entry is left out"},
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_size = {60, 36}, player_point = {2, 2}, npcs = {{999999, 0, 1, 3, 3, 0, 0}} }"}},
       twoRoutes, "dungeon 1 floor 2: npcs[1]: actor type 999999 is no actor type; the entry is left out"},
      {{{"d.lua", "DropRangeTable = {} DungeonDesc = { shop_rate_table = {{0, 1}} }"}, {"f.lua", goodFloor},
        {"g.lua", goodFloor}},
       twoRoutes, "dungeon 1: shop_rate_table names room table entry 0 of 0"},
      {{{"d.lua", "DropRangeTable = {}"}}, "RouteDescTable = { { floor_count = {1, 1}, caution_turn_count = {0, 0, 0} } }",
       "RouteDescTable has 1 routes; a new game enters dungeon 1"},
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_size = {60, 36}, player_point = {2, 2}, generator = {{1, 1}}, "
                  "generator_desc = { BigOneRoom = { big_ratio = 0, medium_ratio = 0, small_ratio = 0 } } }"}},
       twoRoutes, "dungeon 1 floor 2: generator_desc.BigOneRoom has big_ratio, medium_ratio and small_ratio all 0"},
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_size = {40, 30}, player_point = {2, 2}, generator = {{0, 1}, {7, 1}} }"}},
       twoRoutes, "dungeon 1 floor 2: generator_desc.SpiralWay: a floor 40 x 30 makes cells of 8 x 10, below 9 x 9"},
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_size = {48, 30}, player_point = {2, 2}, generator = {{2, 1}} }"}},
       twoRoutes,
       "dungeon 1 floor 2: generator_desc.DualPartition: room_width_min 18 does not fit a room area 22 cells across"},
      // Without a list any of the eleven may be drawn: each block is checked.
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_size = {60, 36}, player_point = {2, 2}, "
                  "generator_desc = { Warp = { room_width_min = 56, room_width_max = 60 } } }"}},
       twoRoutes, "dungeon 1 floor 2: generator_desc.Warp: room_width_min 56 does not fit a floor 60 cells across"},
      // A fixed map draws no layout: a floor too small for the default blocks is fine.
      {{{"d.lua", "DropRangeTable = {}"}, {"f.lua", goodFloor},
        {"g.lua", "FloorDesc = { map_type = 1, map_size = {40, 24}, player_point = {2, 2} }"}},
       twoRoutes, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const std::vector<std::string> problems = check(c.files, c.routes);
    FileSystem::Instance().finalize();
    if (c.problem[0] == '\0') {
      EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
    } else {
      EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
          << (problems.empty() ? "(none)" : problems[0]);
    }
  }
}

TEST_F(DungeonContentCheckTest, AFileThatIsNotThereFailsItsLoadWithItsName) {
  put("data/default/dungeon.spk", orrin::test::gameArchive({{"d.lua", "DropRangeTable = {}"}},
                                                           FileListNames{{}, {{}, {}, {}, {"d.lua"}}}));
  ASSERT_TRUE(mount());
  ScriptManager manager;
  ASSERT_TRUE(manager.Initialize());
  DungeonDescSet set;
  ASSERT_TRUE(set.Init(FileGroup::Dungeon, 3, &manager));
  LogCapture log;
  EXPECT_TRUE(set.LoadDungeon());
  EXPECT_FALSE(set.LoadFloor(0, -1));
  EXPECT_EQ(log.count("Data file dungeon.spk[3/1] could not be opened"), 1) << log.text();
  RouteDescSet routes;
  EXPECT_FALSE(routes.Load(&manager));
  EXPECT_EQ(log.count("Data file dungeon.spk[1/0] could not be opened"), 1) << log.text();
}

}  // namespace
