// The next floor's pictures asked for ahead: the landform sheets the
// dungeon's tables may put on a floor (its landform row by floor range, only
// where the drop ranges give it landforms, and its special rooms' lists),
// each once; queued at the background priority and held across the floor's
// purge until released; asked for once per floor.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/nextfloorpictures.h"
#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "game/script/scriptmanager.h"
#include "support/fake_texture_source.h"
#include "support/landform_textures.h"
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

}  // namespace
