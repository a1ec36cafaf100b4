// The next floor's pictures asked for ahead: the landform sheets the
// dungeon's tables may put on a floor (its landform row by floor range, only
// where the drop ranges give it landforms, and its special rooms' lists),
// each once; queued at the background priority and held across the floor's
// purge until released; asked for once per floor; a sheet the container
// cannot give named and left to the floor. The floor file's actors, read
// ahead in a global table of its own with its map chip, and the pages of
// their standing frames.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/nextfloorpictures.h"
#include "game/files/filesystem.h"
#include "game/resource/spritesheet.h"
#include "game/resource/texturecontainer.h"
#include "game/script/scriptbudget.h"
#include "game/script/scriptmanager.h"
#include "support/fake_texture_source.h"
#include "support/landform_textures.h"
#include "support/log_capture.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;

// Landform rows {0, type, weight, nil, {first floor, last floor}}: fire
// everywhere, the swamp from floor 2, the puddle on floor 3 only, a bog of
// weight 0; none drop on floor 4. The monster house adds turbulent air, the
// treasure the deposit and a second fire (the same sheet).
constexpr char kDungeon[] = R"(
DropRangeTable = { landform = {{{1, 3}, {1, 2}}, {{4, 0}, {0, 0}}} }
LandformTable = {
  {0, 2, 4}, {0, 14, 3, nil, {2, 0}}, {0, 15, 4, nil, {3, 3}}, {0, 0, 0},
}
MonsterHouseTable = { {
  enemy_count = {1, 1}, item_count = {1, 1}, trap_count = {1, 1}, items = {}, traps = {}, landforms = {{0, 4, 5}},
} }
TreasureTable = { { items = {}, landforms = {{0, 3, 10}, {0, 2, 1}} } }
)";

uint16_t Sheet(eLandformType type) { return FindLandformTypeInfo(static_cast<int32_t>(type))->textureId; }

class NextFloorPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(desc_.Init(28, 3, &scripts_));
    ASSERT_TRUE(desc_.LoadDungeonChunk(kDungeon, sizeof kDungeon - 1, "d001/dungeon.lua"));
  }

  ScriptManager scripts_;
  DungeonDescSet desc_;
};

TEST_F(NextFloorPicturesTest, TheSheetsAreThoseTheTablesMayPutOnTheFloorEachOnce) {
  using T = eLandformType;
  struct Case {
    int32_t floor;
    std::vector<uint16_t> sheets;
  };
  const std::vector<uint16_t> rooms = {Sheet(T::TurbulentAir), Sheet(T::Deposit)};
  const Case cases[] = {
      {1, {Sheet(T::Fire), Sheet(T::TurbulentAir), Sheet(T::Deposit)}},
      {2, {Sheet(T::Fire), Sheet(T::Poisonswamp), Sheet(T::TurbulentAir), Sheet(T::Deposit)}},
      {3, {Sheet(T::Fire), Sheet(T::Poisonswamp), Sheet(T::Puddle), Sheet(T::TurbulentAir), Sheet(T::Deposit)}},
      {4, {Sheet(T::TurbulentAir), Sheet(T::Deposit), Sheet(T::Fire)}},  // no drops: the rooms' alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextFloorPictures::LandformSheetsFor(desc_, c.floor), c.sheets) << "floor " << c.floor;
  }
}

TEST_F(NextFloorPicturesTest, TheSheetsLoadInTheBackgroundAndStayHeldThroughThePurgeUntilReleased) {
  orrin::test::FakeTextureSource source;
  CTextureContainer container;
  ASSERT_NO_FATAL_FAILURE(orrin::test::OpenLandformTextures(source, container));

  NextFloorPictures ahead;
  ahead.Queue(&container, desc_, 2);
  const std::vector<uint16_t> sheets = NextFloorPictures::LandformSheetsFor(desc_, 2);
  ASSERT_EQ(ahead.GetHeldCount(), sheets.size());
  EXPECT_EQ(ahead.GetFloor(), 2);
  ASSERT_TRUE(orrin::test::waitFor([&] { return !container.isBusy(); }, 60s));
  container.purge();  // as a floor is left
  for (const uint16_t sheet : sheets) {
    const TextureEntry* entry = container.findEntry(LandformTextureGroup, sheet, 0);
    ASSERT_NE(entry, nullptr) << sheet;
    EXPECT_EQ(entry->referenceCount.load(), 1) << sheet;
    EXPECT_EQ(entry->loadFlags.load(), 0) << "background priority: " << sheet;
    EXPECT_EQ(container.getState(entry), TextureEntryState::Loaded) << sheet;
  }

  // Asked again for the same floor: nothing more is asked for.
  const size_t loads = source.order().size();
  ahead.Queue(&container, desc_, 2);
  EXPECT_EQ(source.order().size(), loads);
  EXPECT_EQ(ahead.GetHeldCount(), sheets.size());

  ahead.Release();
  EXPECT_EQ(ahead.GetHeldCount(), 0u);
  EXPECT_EQ(ahead.GetFloor(), 0);
  for (const uint16_t sheet : sheets) {
    const TextureEntry* entry = container.findEntry(LandformTextureGroup, sheet, 0);
    EXPECT_EQ(entry->referenceCount.load(), 0) << sheet;
    EXPECT_EQ(container.getState(entry), TextureEntryState::Unloaded) << "freed with its last reference: " << sheet;
  }
  // No container: nothing is asked for.
  ahead.Queue(nullptr, desc_, 3);
  EXPECT_EQ(ahead.GetHeldCount(), 0u);
  container.finalize();
}

// A sheet the container cannot give is left to the floor, with a line that
// names it and says why; the others are still held. A container that has
// stopped gives none, said once.
TEST_F(NextFloorPicturesTest, ASheetTheContainerCannotGiveIsNamedAndLeftToTheFloor) {
  const std::vector<uint16_t> sheets = NextFloorPictures::LandformSheetsFor(desc_, 3);
  const uint16_t lowest = *std::min_element(sheets.begin(), sheets.end());
  struct Case {
    const char* name;
    int32_t heldSheets;  // the landform group's sheets
    bool running;
  };
  const Case cases[] = {
      {"sheets missing from the landform pictures", lowest + 1, true},
      {"a container that has stopped", LandformTextureEntryCount, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orrin::test::FakeTextureSource source;
    CTextureContainer container;
    ASSERT_NO_FATAL_FAILURE(orrin::test::OpenLandformTextures(source, container, c.heldSheets));
    if (!c.running) container.finalize();
    const auto given = static_cast<size_t>(
        c.running ? std::count_if(sheets.begin(), sheets.end(), [&](uint16_t s) { return s < c.heldSheets; }) : 0);
    orrin::test::LogCapture log;
    NextFloorPictures ahead;
    ahead.Queue(&container, desc_, 3);
    EXPECT_EQ(ahead.GetHeldCount(), given);
    EXPECT_EQ(log.count("the landform pictures hold no such sheet"), c.running ? static_cast<int>(sheets.size() - given) : 0);
    EXPECT_EQ(log.count("none of floor 3's is loaded ahead: the texture container is not running"), c.running ? 0 : 1);
    for (const uint16_t sheet : sheets) {
      const std::string named = "landform sheet " + std::to_string(sheet) + " of floor 3 is not loaded ahead";
      EXPECT_EQ(log.count(named), c.running && sheet >= c.heldSheets ? 1 : 0) << sheet;
    }
    ahead.Release();
    if (c.running) container.finalize();
  }
}

// A floor file read ahead gives the actors it places, read through the
// shared globals; what it defines (FloorDesc, hooks, globals) stays in its
// own table, so the floor in play keeps its description and none of the
// file's hooks can run. A run-time error or an endless top level keeps what
// came before it, as the floor's own read does; a file that does not
// compile or whose lists are broken gives nothing.
TEST_F(NextFloorPicturesTest, AFloorFileReadAheadGivesItsActorsAndLeavesTheSharedStateAlone) {
  constexpr char kPlaying[] =
      "FloorDesc = { map_size = {20, 20}, player_point = {1, 1}, enemies = {{7, 0, 1, -1, -1, 4, 100, -1}} }";
  ASSERT_TRUE(desc_.LoadFloorChunk(0, kPlaying, sizeof kPlaying - 1, "d001/floor01.lua"));
  lua_State* L = scripts_.GetState();
  ASSERT_EQ(luaL_dostring(L, "Kinds = {Crawler = 12, Wisp = 30}"), 0);
  ScriptBudget::SetPerFrame(200000);
  ScriptBudget::Apply(scripts_);
  struct Case {
    const char* name;
    const char* chunk;
    bool read;
    std::vector<int32_t> npcs;  // actor types
    std::vector<int32_t> enemies;
  };
  const Case cases[] = {
      {"kinds named through the shared globals", R"(
glass_guardian = 1
FloorDesc = {
  npcs = {{5, 0, 1, 10, 9, 2, 0}},
  enemies = {{Kinds.Crawler, 1, 2, -1, -1, 4, 45, -1}, {Kinds.Wisp, 0, 1, -1, -1, 4, 35, -1}},
}
function enter_floor() Kinds = nil end
function setup_flags() Kinds = nil end)",
       true, {5}, {12, 30}},
      {"a run-time error after the table", "FloorDesc = { enemies = {{4, 0, 1}} }\nerror('after the table')", true,
       {}, {4}},
      {"an endless top level after the table", "FloorDesc = { enemies = {{4, 0, 1}} }\nwhile true do end", true, {},
       {4}},
      {"no description", "local kinds = Kinds", true, {}, {}},
      {"a file that does not compile", "FloorDesc = {", false, {}, {}},
      {"an enemy list that is no table", "FloorDesc = { enemies = 5 }", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orrin::test::LogCapture log;
    const int top = lua_gettop(L);
    DungeonDescSet::FloorActors actors;
    EXPECT_EQ(desc_.ReadFloorActorsAheadChunk(c.chunk, std::strlen(c.chunk), "d001/floor02.lua", actors), c.read);
    std::vector<int32_t> npcs, enemies;
    for (const FloorNpcEntry& npc : actors.npcs) npcs.push_back(npc.actorType);
    for (const FloorActorEntry& enemy : actors.enemies) enemies.push_back(enemy.actorType);
    EXPECT_EQ(npcs, c.npcs);
    EXPECT_EQ(enemies, c.enemies);
    EXPECT_EQ(lua_gettop(L), top);
    // The floor in play and the shared globals are as they were.
    ASSERT_EQ(desc_.GetFloorEnemyCount(), 1);
    EXPECT_EQ(desc_.GetFloorEnemy(0).actorType, 7);
    ASSERT_EQ(luaL_dostring(L, "return FloorDesc.enemies[1][1] == 7 and Kinds ~= nil and glass_guardian == nil "
                               "and enter_floor == nil and setup_flags == nil"),
              0);
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_settop(L, top);
  }
  // The map chip comes with the actors, read as the floor's own read reads it.
  constexpr char kChip[] = "FloorDesc = { map_type = 0, mapchip_id = 3 }";
  DungeonDescSet::FloorActors chip;
  ASSERT_TRUE(desc_.ReadFloorActorsAheadChunk(kChip, sizeof kChip - 1, "d001/floor03.lua", chip));
  EXPECT_EQ(chip.mapType, 0);
  EXPECT_EQ(chip.mapchipId, 3);
  ScriptBudget::SetPerFrame(ScriptBudget::kDefaultPerFrame);
}

// The pages asked for a sheet: those the default table's standing frames of
// the eight directions (sheet frames 0..63) and its sleeping frames
// (136..143) are drawn from, each once; frames the sheet lacks give none.
TEST(NextFloorActorPagesTest, TheStandingPagesAreThoseOfEveryDirectionsWalkAndOfSleep) {
  std::vector<SpriteSheetFrame> frames(208);
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i].texture = i < 32 ? 2 : i < 64 ? 0 : i >= 136 && i < 144 ? 5 : 9;
  }
  EXPECT_EQ(NextFloorPictures::StandingPagesOf(frames), (std::vector<int32_t>{2, 0, 5}));
  frames.resize(40);
  EXPECT_EQ(NextFloorPictures::StandingPagesOf(frames), (std::vector<int32_t>{2, 0}));
  EXPECT_TRUE(NextFloorPictures::StandingPagesOf({}).empty());
}

}  // namespace
