// The world-map tables: the four lists with their defaults, elements that are
// no tables, the text budget, the layer rule in force and the destinations offered, and the
// start-up loader over an archive (missing entry, chunk that does not compile).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dictionaries/luadatareader.h"
#include "game/dictionaries/routedesc.h"
#include "game/dictionaries/worldmaptables.h"
#include "game/files/archivewriter.h"
#include "game/resource/fileid.h"
#include "game/state/gamevarstore.h"
#include "support/game_archives.h"
#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

// Each test gets a new fixture object and so its own empty tables_; no list carries over from one
// test to the next.
class WorldMapTest : public orrin::test::ScriptStateTest {
 protected:
  // The last argument is only a label for messages. The log checks below rely on it, since a bad
  // element is reported as this label, then the list and its index.
  bool load(const std::string& chunk) { return tables_.LoadChunk(manager_, chunk.data(), chunk.size(), "vendalmap.spk[0]"); }

  WorldMapTables tables_;
};

TEST_F(WorldMapTest, ReadsTheFourListsWithTheirDefaults) {
  ASSERT_TRUE(load(R"(
    VendalMapLayerData = { { 4, 10, 20 }, "not a layer", { 1, "x" }, {} }
    VendalMapLayerFlagData = {
      { open_flag = 12, now_dungeons = { 3, 4 }, map_layer = 5 },
      {},
      { now_dungeons = "none", map_layer = "many" },
    }
    FastTravelData = {
      { name = "Harbour", open_flag = 3, sprite_id = 2, sprite_x = 100, sprite_y = 50, dungeon_id = 1,
        floor_count = 4, script_id = 9 },
      { name = "Bridge" },
    }
    ZonePosList = { { 7, 220, 340 }, {} }
  )"));
  ASSERT_EQ(tables_.layers.size(), 4u);
  // One row per element. The string in second place still takes a slot and reads as zeros; in { 1,
  // "x" } the 1 is kept, the text that is no number becomes 0, and the absent third value is 0
  // too.
  const int32_t layers[4][3] = {{4, 10, 20}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tables_.layers[i].spriteId, layers[i][0]);
    EXPECT_EQ(tables_.layers[i].x, layers[i][1]);
    EXPECT_EQ(tables_.layers[i].y, layers[i][2]);
  }
  ASSERT_EQ(tables_.layerRules.size(), 3u);
  EXPECT_EQ(tables_.layerRules[0].openFlag, 12);
  EXPECT_EQ(tables_.layerRules[0].nowDungeons, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(tables_.layerRules[0].mapLayer, 5);
  // An empty rule and one whose fields have the wrong type end up alike: "none" is no table, so
  // the dungeon list stays empty, and "many" is no number, so the layer mask stays -1.
  for (size_t i : {size_t{1}, size_t{2}}) {
    EXPECT_EQ(tables_.layerRules[i].openFlag, -1);
    EXPECT_TRUE(tables_.layerRules[i].nowDungeons.empty());
    EXPECT_EQ(tables_.layerRules[i].mapLayer, -1);  // every layer
  }
  ASSERT_EQ(tables_.fastTravel.size(), 2u);
  const FastTravelDest& harbour = tables_.fastTravel[0];
  EXPECT_EQ(harbour.name, "Harbour");
  EXPECT_EQ(harbour.openFlag, 3);
  EXPECT_EQ(harbour.spriteId, 2);
  EXPECT_EQ(harbour.spriteX, 100);
  EXPECT_EQ(harbour.spriteY, 50);
  EXPECT_EQ(harbour.dungeonId, 1);
  EXPECT_EQ(harbour.floorCount, 4);
  EXPECT_EQ(harbour.scriptId, 9);
  const FastTravelDest& bridge = tables_.fastTravel[1];
  EXPECT_EQ(bridge.name, "Bridge");
  // The named fields of a destination fall back to -1, unlike the positional values of layers and
  // zones, which fall back to 0.
  for (int32_t v : {bridge.openFlag, bridge.spriteId, bridge.spriteX, bridge.spriteY, bridge.dungeonId,
                    bridge.floorCount, bridge.scriptId}) {
    EXPECT_EQ(v, -1);
  }
  ASSERT_EQ(tables_.zonePositions.size(), 2u);
  EXPECT_EQ(tables_.zonePositions[0].zone, 7);
  EXPECT_EQ(tables_.zonePositions[0].x, 220);
  EXPECT_EQ(tables_.zonePositions[0].y, 340);
  EXPECT_EQ(tables_.zonePositions[1].zone, 0);
}

TEST_F(WorldMapTest, GlobalsThatAreNoTablesLeaveTheirListsEmpty) {
  // Two globals have the wrong type and the other two are never set. Both kinds give an empty
  // list, and the load still succeeds.
  ASSERT_TRUE(load("VendalMapLayerData = 3 FastTravelData = 'none'"));
  EXPECT_TRUE(tables_.layers.empty());
  EXPECT_TRUE(tables_.layerRules.empty());
  EXPECT_TRUE(tables_.fastTravel.empty());
  EXPECT_TRUE(tables_.zonePositions.empty());
}

TEST_F(WorldMapTest, AnElementThatIsNoTableReadsWithItsDefaultsLoggedOncePerList) {
  orrin::test::LogCapture log;
  ASSERT_TRUE(load(R"(
    VendalMapLayerFlagData = { { map_layer = 2 }, 5, "x" }
    FastTravelData = { "Harbour", { name = 7 } }
    ZonePosList = { { 1, 2, 3 }, true })"));
  // Elements of the wrong type are kept as default entries instead of being dropped, so a later
  // element keeps its position in the list.
  ASSERT_EQ(tables_.layerRules.size(), 3u);
  EXPECT_EQ(tables_.layerRules[0].mapLayer, 2);
  EXPECT_EQ(tables_.layerRules[1].mapLayer, -1);
  EXPECT_EQ(tables_.layerRules[2].openFlag, -1);
  ASSERT_EQ(tables_.fastTravel.size(), 2u);
  EXPECT_EQ(tables_.fastTravel[0].scriptId, -1);
  EXPECT_EQ(tables_.fastTravel[1].name, "7");  // a number reads as its text
  ASSERT_EQ(tables_.zonePositions.size(), 2u);
  EXPECT_EQ(tables_.zonePositions[1].x, 0);
  // Indexes in the messages count from 1 as in Lua: the number 5 is element 2. The string in
  // element 3 is wrong as well, but its list has already been reported, so it stays silent.
  EXPECT_EQ(log.count("vendalmap.spk[0]: VendalMapLayerFlagData[2]: not a table but number"), 1) << log.text();
  EXPECT_EQ(log.count("VendalMapLayerFlagData[3]"), 0);
  EXPECT_EQ(log.count("vendalmap.spk[0]: FastTravelData[1]: not a table but string"), 1);
  EXPECT_EQ(log.count("vendalmap.spk[0]: ZonePosList[2]: not a table but boolean"), 1);
}

TEST_F(WorldMapTest, OneLoadReadsAtMostItsTextBudget) {
  // One 8 MiB text, named twice: the second copy would pass the budget.
  orrin::test::LogCapture log;
  // Doubling "x" 23 times gives 2^23 = 8388608 bytes, exactly the budget, so the first name still
  // fits whole. Lua holds the text once, but each read of it counts.
  ASSERT_TRUE(load(R"(
    local s = "x"
    for i = 1, 23 do s = s .. s end
    FastTravelData = { { name = s }, { name = s, open_flag = 4 }, { name = "" } })"));
  ASSERT_EQ(tables_.fastTravel.size(), 3u);
  EXPECT_EQ(tables_.fastTravel[0].name.size(), LuaDataReader::kMaxTextBytes);
  // Only the text over the budget is lost; open_flag of the same element is still read. The third
  // name is empty and adds no second message.
  EXPECT_EQ(tables_.fastTravel[1].name, "");
  EXPECT_EQ(tables_.fastTravel[1].openFlag, 4);
  EXPECT_EQ(log.count("bytes of text in one file: read as empty"), 1) << log.text();
}

TEST_F(WorldMapTest, RunTimeErrorsKeepWhatTheChunkDefined) {
  orrin::test::LogCapture log;
  // The chunk compiles, so the load counts as a success even though it stops at error().
  // ZonePosList was assigned before that point and is read; the FastTravelData assignment after it
  // never runs.
  EXPECT_TRUE(load("ZonePosList = { { 1, 2, 3 } } error('half way') FastTravelData = { {} }"));
  EXPECT_EQ(tables_.zonePositions.size(), 1u);
  EXPECT_TRUE(tables_.fastTravel.empty());
  EXPECT_EQ(log.count("half way"), 1);
}

TEST_F(WorldMapTest, TheFirstRuleThatAppliesDecidesTheLayersShown) {
  // The order of these rules matters, as the search stops at the first match. Either condition is
  // enough: a set open_flag, or the current dungeon being in now_dungeons.
  ASSERT_TRUE(load(R"(
    VendalMapLayerFlagData = {
      { open_flag = -1, now_dungeons = {}, map_layer = 1 },
      { open_flag = 40, map_layer = 6 },
      { now_dungeons = { 2, 5 }, map_layer = 9 },
      { open_flag = 41, now_dungeons = { 5 }, map_layer = 33 },
    })"));
  GameVarStore vars;
  struct Case {
    std::vector<int> flags;
    int32_t dungeon;
    int32_t mapLayer;  // 0: no rule
  };
  // The last row shows that the flag alone is enough: 41 is set and dungeon 3 is not in { 5 }, yet
  // rule four applies. In the fourth row rules two, three and four all match, and the second wins
  // with 6.
  const Case cases[] = {
      {{}, 0, 0},        // flag -1 never applies; nothing else does
      {{40}, 0, 6},
      {{}, 5, 9},        // the third and fourth apply: the third decides
      {{40, 41}, 5, 6},
      {{41}, 3, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dungeon);
    // The store is shared by all rows. Without clearing it, flag 40 from the second row would make
    // the third one answer 6 instead of 9.
    vars.Clear();
    for (int f : c.flags) vars.SetFlag(f, true);
    const VendalMapLayerFlag* rule = tables_.FindLayerRule(vars, c.dungeon);
    // No matching rule comes back as null, which is mapped to 0 here; no rule above uses 0 as its
    // mask, so the two can't be confused.
    EXPECT_EQ(rule ? rule->mapLayer : 0, c.mapLayer);
  }
  // Layer i shows with bit i modulo 32.
  const VendalMapLayerFlag& last = tables_.layerRules[3];
  // The mask 33 is 32 + 1, so bits 0 and 5 are set. Layer 32 wraps round to bit 0 and shows; layer
  // 1 does not.
  EXPECT_TRUE(WorldMapTables::IsLayerShown(last, 0));
  EXPECT_TRUE(WorldMapTables::IsLayerShown(last, 5));
  EXPECT_TRUE(WorldMapTables::IsLayerShown(last, 32));
  EXPECT_FALSE(WorldMapTables::IsLayerShown(last, 1));
  // A rule built with its defaults has the mask -1, where all 32 bits are set, the top one
  // included.
  VendalMapLayerFlag all;
  EXPECT_TRUE(WorldMapTables::IsLayerShown(all, 31));
}

TEST_F(WorldMapTest, ADestinationIsOfferedOnceOpenFromAStrongholdOrTowardTheNextDungeon) {
  // The checks below change one input at a time: the flag must be set, and then either the next
  // dungeon matches or the route is a stronghold.
  FastTravelDest dest;
  dest.openFlag = 40;
  dest.dungeonId = 3;
  GameVarStore vars;
  RouteDesc route;
  route.nextDungeonId = 3;
  EXPECT_FALSE(WorldMapTables::IsDestinationOffered(dest, vars, route));
  vars.SetFlag(40, true);
  EXPECT_TRUE(WorldMapTables::IsDestinationOffered(dest, vars, route));
  route.nextDungeonId = 4;
  EXPECT_FALSE(WorldMapTables::IsDestinationOffered(dest, vars, route));
  route.stronghold = true;
  EXPECT_TRUE(WorldMapTables::IsDestinationOffered(dest, vars, route));
  // With -1 there is no flag that could be set, so even a stronghold does not offer the
  // destination.
  dest.openFlag = -1;
  EXPECT_FALSE(WorldMapTables::IsDestinationOffered(dest, vars, route));
}

class WorldMapFileTest : public orrin::test::GameFilesTest {
 protected:
  // vendalmap.spk with the given first entry (none when empty).
  void putArchive(const std::string& entry) {
    std::vector<ArchiveMember> members;
    FileListNames names;
    // With an empty entry the archive itself is still written, just without members, so the load
    // fails at the entry and not at the archive.
    if (!entry.empty()) {
      members.push_back({"worldmap.lua", entry, true});
      names.topLevel.push_back("worldmap.lua");
    }
    put("data/default/vendalmap.spk", orrin::test::gameArchive(members, names));
  }
  bool loadFromArchive() {
    // EXPECT is used because gtest's ASSERT macros return without a value and so can't stand in a
    // function that returns bool.
    EXPECT_TRUE(mount());
    ScriptManager scripts;
    EXPECT_TRUE(scripts.Initialize());
    FileId id;
    // Load is static and fills the shared instance, which is why the test reads its results
    // through getInstance().
    const bool ok = WorldMapTables::Load(id, scripts);
    EXPECT_EQ(id.group, -1);  // the file id is let go again
    return ok;
  }
};

TEST_F(WorldMapFileTest, TheLoaderReadsEntryZeroAndFailsNamingAFileThatIsMissingOrDoesNotCompile) {
  putArchive("ZonePosList = { { 4, 5, 6 } }");
  ASSERT_TRUE(loadFromArchive());
  ASSERT_EQ(WorldMapTables::getInstance().zonePositions.size(), 1u);
  EXPECT_EQ(WorldMapTables::getInstance().zonePositions[0].y, 6);
  // Each round ends by finalizing the file system, before putArchive writes the next archive to
  // the same path and loadFromArchive mounts again.
  FileSystem::Instance().finalize();

  struct Case {
    const char* name;
    std::string entry;
    const char* logged;
  };
  const Case cases[] = {
      {"missing", "", "vendalmap.spk[0] could not be opened"},
      {"does not compile", "ZonePosList = {", "worldmap.lua:1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putArchive(c.entry);
    orrin::test::LogCapture log;
    EXPECT_FALSE(loadFromArchive());
    EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    FileSystem::Instance().finalize();
  }
}

}  // namespace
