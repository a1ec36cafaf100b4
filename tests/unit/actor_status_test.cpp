// The actor status data: growth curves, the Status tables read from the
// actor chunks with their defaults, the lookups, names, the actor's own drop
// table and the library abilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/actor/libraryability.h"
#include "game/state/gamerandom.h"
#include "support/actor_fixture.h"
#include "support/build_paths.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "vx/system/json.h"

namespace {

using orrin::test::ActorTest;
using C = eActorCategory;

TEST(ActorGrowthCurveTest, EvaluatesByLevelWithTheCapUpTo99AndExtrapolatesBeyond) {
  const ActorGrowthCurve ranged{10, 1000, eGrowthType::Linear, 500};
  const ActorGrowthCurve seven = ActorGrowthCurve::Flat(7);
  struct Case {
    const char* what;
    const ActorGrowthCurve& curve;
    int level;
    uint32_t value;
  } cases[] = {
      {"level 0 is the minimum", ranged, 0, 10},
      {"level 1", ranged, 1, 10},
      {"level 50: 505 held to the cap", ranged, 50, 500},
      {"level 99: the cap", ranged, 99, 500},
      {"level 100: extrapolated without the cap", ranged, 100, 1010},
      {"a number: flat", seven, 99, 7},
      {"a number past 99", seven, 150, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(c.curve.Evaluate(c.level), c.value) << c.what;

  // The curve shapes at the middle level (t = 0.5): 25 %, 75 % and 50 % of the way.
  EXPECT_EQ((ActorGrowthCurve{0, 1000, eGrowthType::InvCos, 1000}.Evaluate(50)), 250u);
  EXPECT_EQ((ActorGrowthCurve{0, 1000, eGrowthType::Sin, 1000}.Evaluate(50)), 750u);
  EXPECT_EQ((ActorGrowthCurve{0, 1000, eGrowthType::Hermite, 1000}.Evaluate(50)), 500u);
  // Extrapolation saturates at the 32-bit limit.
  EXPECT_EQ((ActorGrowthCurve{0, 4000000000u, eGrowthType::Linear, 0}.Evaluate(99999999)), 0xFFFFFFFFu);
}

class ActorStatusTest : public ActorTest {};

constexpr const char* kMoth = R"(
Status = {
  fullname = "Lantern Moth", race = eActorRace.Fairy, stable = { eStableState.Parry, eStableState.FloorView },
  spd = eSpeedType.Quick,
  enemy = {
    { name = "Moth", hp = { 10, 1000, eGrowthType.Linear, 500 }, atk = 100, def = 7, exp = 20, texture = 310,
      scaling = 0.6, unique_drop_rate = 50, dozing_rate = 5, talk_script = "moth_talk",
      conditions = { 2, 99, "x" }, effective_conditions = { 4 },
      ItemDropTable = { { 3, 1, 10, { 1, 1 }, { 5, 8 } }, { 3, 2, 30 } } },
    { name = "Great Moth", race = { eActorRace.Ogre, eActorRace.Spirit }, hovering = true },
  },
  player = { name = "M", hp_bonus = { 3, 9 } },
  friend = { },
}
)";

TEST_F(ActorStatusTest, ReadsRecordsWithTheirDefaultsAndLooksThemUp) {
  ASSERT_TRUE(loadStatus({{12, kMoth}}));
  const ActorStatusTable& table = ActorStatusTable::Instance();
  EXPECT_EQ(table.GetFullName(12), "Lantern Moth");
  ASSERT_EQ(table.GetRankCount(12, C::Enemy), 2);
  const ActorStatusData& moth = table.GetStatus(12, C::Enemy, 0);
  EXPECT_EQ(moth.name, "Moth");
  EXPECT_EQ(moth.raceFlags, 1u << 5);
  EXPECT_EQ(moth.stableFlags, 1u << 1) << "FloorView is always cleared";
  EXPECT_EQ(moth.speedType, 1);
  EXPECT_EQ(moth.textureId, 310);
  EXPECT_FLOAT_EQ(moth.scaling, 0.6f);
  EXPECT_EQ(moth.hp.Evaluate(50), 500u);
  EXPECT_EQ(moth.atk.Evaluate(40), 100u);
  EXPECT_EQ(moth.pow.Evaluate(10), 8u) << "default";
  EXPECT_EQ(moth.addAtk.Evaluate(10), 0u) << "default";
  EXPECT_EQ(moth.dozingRate, 5);
  EXPECT_EQ(moth.talkScript, "moth_talk");
  EXPECT_EQ(moth.conditions, (std::vector<uint8_t>{2})) << "types outside 0..59 and other values are skipped";
  EXPECT_EQ(moth.effectiveConditions, (std::vector<uint8_t>{4}));
  ASSERT_EQ(moth.dropTable.size(), 2u);
  EXPECT_EQ(moth.dropTable[0].category, 3);
  EXPECT_EQ(moth.dropTable[0].type, 1);
  EXPECT_EQ(moth.dropTable[0].weight, 10);
  EXPECT_EQ(moth.dropTable[0].firstFloor, 5);
  EXPECT_EQ(moth.dropTable[0].lastFloor, 8);
  EXPECT_EQ(moth.dropTable[1].firstFloor, 0) << "an absent pair reads 0, 0";

  const ActorStatusData& great = table.GetStatus(12, C::Enemy, 1);
  EXPECT_EQ(great.raceFlags, (1u << 7) | (1u << 3)) << "a list of races";
  EXPECT_EQ(great.stableFlags, 1u << 1) << "the Status table's own";
  EXPECT_EQ(great.flags, ActorStatusData::kHovering);
  EXPECT_EQ(great.textureId, -1) << "no texture";
  EXPECT_EQ(great.hp.Evaluate(1), 999u);
  EXPECT_EQ(great.hpBonus, (std::array<uint16_t, 2>{2, 8}));
  EXPECT_TRUE(great.dropTable.empty()) << "read only with a drop rate";

  {
    orrin::test::LogCapture log;
    EXPECT_EQ(&table.GetStatus(12, C::Enemy, 5), &great) << "a rank past the list: the last record";
    EXPECT_EQ(&table.GetStatus(12, C::Enemy, 5), &great);
    EXPECT_EQ(log.count("Actor type 12 (category 3) has rank byte 5, past its 2 records; its last record is used"), 1)
        << "said once";
    EXPECT_EQ(&table.GetStatus(12, C::Enemy, 1), &great);
    EXPECT_EQ(log.count("has rank byte"), 1) << "a rank of the list says nothing";
    // The party's ranks follow their levels past short lists.
    EXPECT_EQ(&table.GetStatus(12, C::Player, 3), &table.GetStatus(12, C::Player, 0));
    EXPECT_EQ(log.count("has rank byte"), 1) << "nor does a player's";
  }
  {
    orrin::test::LogCapture log;
    EXPECT_EQ(&table.GetStatus(12, C::Boss, 0), &table.GetDefault()) << "an empty list: the default";
    EXPECT_EQ(&table.GetStatus(12, C::Boss, 3), &table.GetDefault());
    EXPECT_EQ(log.count("Actor type 12 (category 4) has no status record in actor.spk[12]; it plays with the "
                        "default record"),
              1)
        << "said once, naming the entry";
    EXPECT_EQ(&table.GetStatus(13, C::Enemy, 0), &table.GetDefault()) << "Status = nil";
    EXPECT_EQ(log.count("Actor type 13 (category 3) has no status record in actor.spk[13]"), 1);
    EXPECT_EQ(log.count("has no status record"), 2) << "one line for each type and category";
  }
  EXPECT_EQ(&table.GetStatus(200, C::Enemy, 0), &table.GetDefault());
  EXPECT_EQ(table.GetRankCount(12, C::Friend), 1) << "an empty table is one record of defaults";

  EXPECT_EQ(table.GetStatus(12, C::Player, 0).name, "Lantern Moth") << "a one-character name";
  EXPECT_EQ(table.GetHpBonus(12, 0), (std::array<uint16_t, 2>{3, 9}));

  std::string name;
  const struct {
    C category;
    int level;
    const char* name;
  } names[] = {{C::Enemy, 1, "Moth"}, {C::Enemy, 2, "Moth2"}, {C::Enemy, 13, "Moth13"}, {C::Player, 5, "Lantern Moth"}};
  for (const auto& n : names) {
    table.GetName(name, 12, n.category, 0, n.level);
    EXPECT_EQ(name, n.name);
  }
  EXPECT_EQ(GetDefeatingActorName(12, 3, 0, 4), "Moth4");
  EXPECT_EQ(GetDefeatingActorName(-1, 3, 0, 4), "");
}

TEST_F(ActorStatusTest, TheDefaultRecordAndWrongValues) {
  useTexts({{"ActorDesc_100", "Someone"}});
  // Wrong kinds everywhere: every key keeps its default.
  ASSERT_TRUE(loadStatus({{14, R"(
Status = { fullname = 5, spd = 99, race = "x",
  enemy = { hp = "many", pow = { "a" }, atk = 0/0, def = -3, spd = 17, scaling = 0/0, hp_bonus = 4,
            name = {}, conditions = 3, unique_drop_rate = 10, ItemDropTable = { 7, { } } } }
)"}}));
  const ActorStatusTable& table = ActorStatusTable::Instance();
  const ActorStatusData& d = table.GetStatus(14, C::Enemy, 0);
  EXPECT_EQ(d.hp.Evaluate(1), 999u);
  EXPECT_EQ(d.pow.Evaluate(1), 8u);
  EXPECT_EQ(d.atk.Evaluate(1), 255u);
  EXPECT_EQ(d.def.Evaluate(1), 255u);
  EXPECT_EQ(d.speedType, 0);
  EXPECT_FLOAT_EQ(d.scaling, 1.0f);
  EXPECT_EQ(d.hpBonus, (std::array<uint16_t, 2>{2, 8}));
  EXPECT_EQ(d.raceFlags, 0u);
  EXPECT_EQ(d.dropTable.size(), 1u) << "only table entries";
  EXPECT_EQ(table.GetFullName(14), "5") << "a number reads as its text";

  const ActorStatusData& none = table.GetDefault();
  EXPECT_EQ(none.name, "Someone");
  EXPECT_EQ(none.hpBonus, (std::array<uint16_t, 2>{0, 0}));
  EXPECT_EQ(none.hp.Evaluate(5), 999u);
  EXPECT_EQ(none.textureId, -1);
}

TEST_F(ActorStatusTest, StatusIsNotClearedBetweenChunksAndAFailingChunkFailsTheLoad) {
  // A chunk that leaves Status alone reads the one before it again.
  std::vector<std::string> chunks = statusChunks({{0, "Status = { fullname = 'Keeper', npc = { name = 'Keeper' } }"}});
  chunks[1] = "-- nothing";
  ASSERT_TRUE(LoadActorStatusChunks(scripts_, chunks));
  EXPECT_EQ(ActorStatusTable::Instance().GetFullName(1), "Keeper");

  for (const char* broken : {"Status = {", "error('no')"}) {
    chunks = statusChunks({{3, broken}});
    EXPECT_FALSE(LoadActorStatusChunks(scripts_, chunks)) << broken;
  }
}

TEST_F(ActorStatusTest, OwnDropEntriesKeepTheirFloorRange) {
  ASSERT_TRUE(loadStatus({{12, kMoth}}));
  CActor moth;
  spawn(moth, C::Enemy, 12, 0, 1);
  int floor = 0;
  ActorServices::getInstance().floorIndex = [&] { return floor; };
  // Floor indices 4..7 (floors 5..8) offer both entries, the others only the second.
  for (floor = 0; floor < 12; ++floor) {
    bool sawFirst = false;
    for (int i = 0; i < 64; ++i) {
      const std::optional<ItemTableEntry> entry = moth.PickOwnDropEntry();
      ASSERT_TRUE(entry.has_value());
      sawFirst |= entry->type == 1;
    }
    EXPECT_EQ(sawFirst, floor >= 4 && floor <= 7) << "floor index " << floor;
  }
  CActor plain;
  spawn(plain, C::Enemy, 13, 0, 1);
  EXPECT_FALSE(plain.PickOwnDropEntry().has_value()) << "no drop rate";
}

TEST_F(ActorStatusTest, LibraryAbilitiesLaterEntriesReplaceEarlierOnes) {
  ASSERT_TRUE(LoadLibraryAbilityChunk(scripts_, R"(
LibraryAbility = { { actor_type = eActorType.Talvo, ability = "Sees far" }, { ability = "None" }, 7,
                   { actor_type = eActorType.Talvo, ability = "Sees farther" } }
)"));
  const LibraryAbilityTable& table = LibraryAbilityTable::getInstance();
  ASSERT_NE(table.Find(45), nullptr);
  EXPECT_EQ(*table.Find(45), "Sees farther");
  ASSERT_NE(table.Find(-1), nullptr);
  EXPECT_EQ(*table.Find(-1), "None");
  EXPECT_EQ(table.Find(46), nullptr);
  EXPECT_FALSE(LoadLibraryAbilityChunk(scripts_, "LibraryAbility = {"));
}

}  // namespace

namespace {

// The sample content's actor chunks and library rows, as the manifest lays
// them into actor.spk and Library.spk.
TEST_F(ActorStatusTest, TheSampleContentLoads) {
  const std::string dir = std::string(ORRIN_SOURCE_DIR) + "/content/lua/";
  const std::map<int, const char*> files = {{12, "moss_crawler.lua"}, {13, "drip_wisp.lua"},  {14, "lamp_beetle.lua"},
                                            {45, "main_character.lua"}, {46, "partner.lua"}, {50, "cave_keeper.lua"},
                                            {52, "dunvelle.lua"}};
  std::vector<std::string> chunks(ActorTypeCount, orrin::test::readText(dir + "actor/stub.lua"));
  for (const auto& [type, file] : files) chunks[static_cast<size_t>(type)] = orrin::test::readText(dir + "actor/" + file);
  ASSERT_TRUE(LoadActorStatusChunks(scripts_, chunks));
  const ActorStatusTable& table = ActorStatusTable::Instance();
  const ActorStatusData& wren = table.GetStatus(45, C::Player, 0);
  EXPECT_EQ(wren.hpBonus, (std::array<uint16_t, 2>{2, 8}));
  const std::set<eGrowthType> shapes = {wren.hp.type, wren.atk.type, wren.def.type, wren.addAtk.type};
  EXPECT_EQ(shapes.size(), 4u) << "all four growth types";
  EXPECT_GE(table.GetRankCount(46, C::Friend), 1);
  // The two playable characters lend a scapegoat their sheet and name.
  for (int type : {45, 46}) {
    EXPECT_EQ(table.GetStatus(type, C::Enemy, 1).textureId, table.GetStatus(type, C::Player, 0).textureId) << type;
    EXPECT_EQ(table.GetStatus(type, C::Enemy, 1).name, table.GetStatus(type, C::Player, 0).name) << type;
  }
  for (int type : {12, 13, 14}) {
    EXPECT_GE(table.GetRankCount(type, C::Enemy), 2) << type;
    EXPECT_GT(table.GetStatus(type, C::Enemy, 0).exp.Evaluate(1), 0u) << type;
    EXPECT_GT(table.GetStatus(type, C::Enemy, 99).uniqueDropRate, 0) << type;
    EXPECT_FALSE(table.GetStatus(type, C::Enemy, 99).dropTable.empty()) << type;
  }
  // The keeper, then the camp's eight folk (elder, cook, scout, smith, merchant, lot keeper, archivist, chronicler).
  EXPECT_EQ(table.GetRankCount(50, C::NonPlayer), 9);
  // Dunvelle wears her own sheet in every role and grows as leader and as partner.
  for (const C role : {C::Player, C::Friend, C::NonPlayer}) {
    EXPECT_EQ(table.GetStatus(52, role, 0).textureId, kSheetDunvelle) << static_cast<int>(role);
  }
  EXPECT_GT(table.GetStatus(52, C::Player, 0).hp.Evaluate(50), table.GetStatus(52, C::Player, 0).hp.Evaluate(1));
  EXPECT_GT(table.GetStatus(52, C::Friend, 0).atk.Evaluate(50), table.GetStatus(52, C::Friend, 0).atk.Evaluate(1));
  EXPECT_EQ(table.GetRankCount(51, C::Enemy), 0) << "a stub";
  // Pelk's enemy ranks 1 to 5; a sixth rank byte reads the fifth record, with one line.
  chunks[2] = orrin::test::readText(dir + "actor/pelk.lua");
  ASSERT_TRUE(LoadActorStatusChunks(scripts_, chunks));
  ASSERT_EQ(table.GetRankCount(2, C::Enemy), 5);
  {
    orrin::test::LogCapture log;
    EXPECT_EQ(&table.GetStatus(2, C::Enemy, 5), &table.GetStatus(2, C::Enemy, 4));
    EXPECT_EQ(table.GetStatus(2, C::Enemy, 5).name, "Gale Sovereign");
    EXPECT_EQ(log.count("Actor type 2 (category 3) has rank byte 5, past its 5 records"), 1);
  }

  ASSERT_TRUE(LoadLibraryAbilityChunk(scripts_, orrin::test::readText(dir + "library.lua")));
  for (const auto& [type, file] : files) EXPECT_NE(LibraryAbilityTable::getInstance().Find(type), nullptr) << file;
}

// The hall's evil keeper is drawn as a screen set: none of its records names
// a sheet, so no sprite is loaded under the set.
TEST_F(ActorStatusTest, TheHallsScreenBodiedKeeperNamesNoSheet) {
  constexpr int kHallBoss = ActorTypeOf(eActorType::EvilGrathol);
  const std::string dir = std::string(ORRIN_SOURCE_DIR) + "/content/lua/actor/";
  std::vector<std::string> chunks(ActorTypeCount, orrin::test::readText(dir + "stub.lua"));
  chunks[static_cast<size_t>(kHallBoss)] = orrin::test::readText(dir + "evil_grathol.lua");
  ASSERT_TRUE(LoadActorStatusChunks(scripts_, chunks));
  const ActorStatusTable& table = ActorStatusTable::Instance();
  ASSERT_EQ(table.GetRankCount(kHallBoss, C::Boss), 3);
  for (int rank = 0; rank < 3; ++rank) EXPECT_EQ(table.GetStatus(kHallBoss, C::Boss, rank).textureId, -1) << rank;
}

// The sparring characters wear their own sheets in every record they hold,
// no two the same; the lamp keeper the caves and the camp meet keeps the
// keeper's robe, and each of the camp's eight folk has a look of their own.
TEST_F(ActorStatusTest, TheSparringCharactersWearTheirOwnSheets) {
  // The keeper's bystander ranks: her robe ("CaveKeeper"), then the camp's
  // folk in theirs ("CampElder" to "CampChronicler").
  constexpr int kKeeperRobeSheet = 1;
  constexpr int kCampFolkSheets[] = {32, 33, 34, 35, 36, 37, 38, 39};
  const std::string dir = std::string(ORRIN_SOURCE_DIR) + "/content/lua/actor/";
  const struct {
    int type;
    const char* file;
    int sheet;
  } cases[] = {{3, "sorvelle.lua", kSheetSorvelle},          {4, "pobrel.lua", kSheetPobrel},
               {5, "frelka.lua", kSheetFrelka},              {50, "cave_keeper.lua", kSheetBrisvane},
               {87, "bossfrelka.lua", kSheetBossFrelka},     {124, "nevelisk.lua", kSheetNevelisk},
               {125, "boss_nevelisk.lua", kSheetBossNevelisk}, {131, "dravosk.lua", kSheetDravosk},
               {132, "morlevan.lua", kSheetMorlevan},        {146, "bossdravosk.lua", kSheetBossDravosk},
               {81, "kelvane.lua", kSheetKelvane},           {90, "veroviv1.lua", kSheetVeroviv},
               {91, "veroviv2.lua", kSheetVeroviv2},         {92, "veroviv3.lua", kSheetVeroviv3},
               {126, "verovivex.lua", kSheetVerovivEX},      {89, "dolvane.lua", kSheetDolvane},
               {66, "pellidor.lua", kSheetPellidor},
               {118, "faldune.lua", kSheetFaldune},
               {160, "mecharabbit.lua", kSheetMechaRabbit},  {122, "lunarabbit.lua", kSheetLunarabbit},
               {120, "darkmatter.lua", kSheetDarkmatter},    {104, "wulfraine.lua", kSheetWulfraine},
               {149, "fairy_blue.lua", kSheetFairyBlue},     {150, "fairy_green.lua", kSheetFairyGreen},
               {151, "fairy_red.lua", kSheetFairyRed},       {137, "mobtengu_blue.lua", kSheetTenguBlue},
               {138, "mobtengu_green.lua", kSheetTenguGreen}, {139, "mobtengu_red.lua", kSheetTenguRed},
               {56, "yume_namako.lua", kSheetDreamSlug},     {58, "purea_namako.lua", kSheetPearlSlug},
               {71, "trobble.lua", kSheetTrobble},           {158, "sandbag.lua", kSheetSandbag}};
  std::vector<std::string> chunks(ActorTypeCount, orrin::test::readText(dir + "stub.lua"));
  for (const auto& c : cases) chunks[static_cast<size_t>(c.type)] = orrin::test::readText(dir + c.file);
  ASSERT_TRUE(LoadActorStatusChunks(scripts_, chunks));
  const ActorStatusTable& table = ActorStatusTable::Instance();
  std::set<int> sheets;
  for (const auto& c : cases) {
    int records = 0;
    for (const C role : {C::Player, C::Friend, C::Enemy, C::Boss, C::NonPlayer}) {
      const int ranks = table.GetRankCount(c.type, role);
      for (int rank = 0; rank < ranks; ++rank) {
        const bool bystander = c.type == 50 && role == C::NonPlayer;
        const size_t folk = std::min<size_t>(static_cast<size_t>(rank), std::size(kCampFolkSheets));
        const int robe = rank == 0 ? kKeeperRobeSheet : kCampFolkSheets[folk - 1];
        EXPECT_EQ(table.GetStatus(c.type, role, rank).textureId, bystander ? robe : c.sheet)
            << c.file << ", category " << static_cast<int>(role) << ", rank " << rank;
        ++records;
      }
    }
    EXPECT_GT(records, 0) << c.file;
    sheets.insert(c.sheet);
  }
  EXPECT_EQ(sheets.size(), std::size(cases)) << "a sheet of each one's own";
  EXPECT_STREQ(GetActorTexTypeName(kSheetFrelka), "Frelka");
}

// Every sheet drawn in content/art/sheets is packed at its own place in the
// sheet archive's manifest with its frame list and every page: a sheet left
// out of the manifest loads as an empty frame list and its actors vanish.
TEST_F(ActorStatusTest, EveryDrawnSheetIsPackedAtItsPlaceWithEveryPage) {
  const std::filesystem::path content = std::filesystem::path(ORRIN_SOURCE_DIR) / "content";
  const vx::json::Value manifest =
      vx::json::parse(orrin::test::readText((content / "groups/default/actor_tp.cat.json").string()));
  std::map<int, std::vector<std::string>> packed;
  int next = 0;
  for (const vx::json::Value& entry : vx::json::arrayItems(vx::json::member(manifest, "subgroups"))) {
    const bool placed = entry.is_object();
    const int at = placed ? vx::json::intValue(vx::json::member(entry, "at")) : next;
    for (const vx::json::Value& name : vx::json::arrayItems(placed ? vx::json::member(entry, "names") : entry)) {
      packed[at].push_back(vx::json::stringValue(name));
    }
    next = at + 1;
  }
  int recipes = 0;
  for (const auto& file : std::filesystem::directory_iterator(content / "art/sheets")) {
    const std::string stem = file.path().stem().string();
    if (file.path().extension() != ".json" || stem.rfind("actor_", 0) != 0 || stem.size() != 9) continue;
    const int sheet = std::stoi(stem.substr(6));
    vx::json::Value recipe = vx::json::parse(orrin::test::readText(file.path().string()));
    const std::string base = vx::json::stringValue(vx::json::member(recipe, "base"));
    if (!base.empty()) recipe = vx::json::parse(orrin::test::readText((file.path().parent_path() / base).string()));
    const size_t pages = vx::json::arrayItems(vx::json::member(recipe, "pages")).size();
    std::vector<std::string> expected{"sheet" + std::to_string(sheet) + ".msgpack"};
    for (size_t k = 0; k < pages; ++k) {
      expected.push_back("sheet" + std::to_string(sheet) + "_" + std::to_string(k) + ".png");
    }
    EXPECT_EQ(packed[sheet], expected) << stem << " (" << GetActorTexTypeName(sheet) << ")";
    ++recipes;
  }
  EXPECT_GT(recipes, 0);
}

// The nest's boss is drawn as a screen set: none of its records names a sheet.
TEST_F(ActorStatusTest, TheScreenBodiedBossNamesNoSheet) {
  constexpr int kNestBoss = ActorTypeOf(eActorType::BossBramvelle);
  const std::string dir = std::string(ORRIN_SOURCE_DIR) + "/content/lua/actor/";
  std::vector<std::string> chunks(ActorTypeCount, orrin::test::readText(dir + "stub.lua"));
  chunks[static_cast<size_t>(kNestBoss)] = orrin::test::readText(dir + "boss_bramvelle.lua");
  ASSERT_TRUE(LoadActorStatusChunks(scripts_, chunks));
  const ActorStatusTable& table = ActorStatusTable::Instance();
  ASSERT_EQ(table.GetRankCount(kNestBoss, C::Boss), 3);
  for (int rank = 0; rank < 3; ++rank) EXPECT_EQ(table.GetStatus(kNestBoss, C::Boss, rank).textureId, -1) << rank;
}

}  // namespace
