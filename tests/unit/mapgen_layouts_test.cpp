// Every layout of the generator table: the table itself, the properties all
// of them keep over a thousand seeds of the sample parameter blocks, golden
// layouts guarding the order of draws, and the content build's parameter
// checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/map/generators/fourrooms.h"
#include "game/map/generators/generatorcheck.h"
#include "game/map/generators/generatortable.h"
#include "game/map/generators/partitiongenerators.h"
#include "game/map/generators/quadranglemap.h"
#include "game/map/generators/racanhack.h"
#include "game/map/generators/spiralway.h"
#include "game/map/generators/twelvepartition.h"
#include "game/map/generators/warpmap.h"
#include "support/map_generator.h"

namespace {

using orrin::test::CountRooms;
using orrin::test::GeneratorFloor;
using orrin::test::HashLayout;

using orrin::test::kAllRequests;

// The enum value is the index, so the names must stay in the order of eGenerateType. They also
// become the suffixes of the parameterized tests' names, so each must be unique and made of
// letters and digits.
const char* TypeName(eGenerateType type) {
  static const char* const kNames[GenerateTypeCount] = {
      "Standard",   "BigOneRoom", "DualPartition",   "QuadPartition", "TwelvePartition", "NPartition",
      "FourRooms",  "SpiralWay",  "LinkedSpiralWay", "Quadrangle",    "Warp"};
  return kNames[static_cast<int>(type)];
}

TEST(GeneratorTableTest, HoldsTheElevenLayoutsInGenerateTypeOrder) {
  const GeneratorTable table = CreateGeneratorTable();
  // The class cannot be deduced from the argument, so the calls spell out operator()<T>. The cast
  // yields null for an entry of an unrelated class, which makes the check false.
  const auto is = [&]<class T>(eGenerateType type) {
    return dynamic_cast<T*>(table[static_cast<size_t>(type)].get()) != nullptr;
  };
  EXPECT_TRUE(is.operator()<Racanhack>(eGenerateType::Standard));
  EXPECT_TRUE(is.operator()<NonePartition>(eGenerateType::BigOneRoom));
  EXPECT_TRUE(is.operator()<DualPartition>(eGenerateType::DualPartition));
  EXPECT_TRUE(is.operator()<QuadPartition>(eGenerateType::QuadPartition));
  EXPECT_TRUE(is.operator()<TwelvePartition>(eGenerateType::TwelvePartition));
  EXPECT_TRUE(is.operator()<NPartition>(eGenerateType::NPartition));
  EXPECT_TRUE(is.operator()<FourRooms>(eGenerateType::FourRooms));
  EXPECT_TRUE(is.operator()<QuadrangleMap>(eGenerateType::Quadrangle));
  EXPECT_TRUE(is.operator()<WarpMap>(eGenerateType::Warp));
  // ASSERT instead of EXPECT, because the static_casts below are valid only if both entries really
  // are SpiralWay objects. The two share one class and differ only in their variant.
  ASSERT_TRUE(is.operator()<SpiralWay>(eGenerateType::SpiralWay));
  ASSERT_TRUE(is.operator()<SpiralWay>(eGenerateType::LinkedSpiralWay));
  EXPECT_EQ(static_cast<SpiralWay&>(*table[static_cast<size_t>(eGenerateType::SpiralWay)]).GetVariant(),
            SpiralWay::Variant::Plain);
  EXPECT_EQ(static_cast<SpiralWay&>(*table[static_cast<size_t>(eGenerateType::LinkedSpiralWay)]).GetVariant(),
            SpiralWay::Variant::Linked);

  // Each answers the water ratios of its own block.
  GeneratorDesc desc;
  const GeneratorDescBlockInfo* blocks = GeneratorDescBlocks();
  for (int type = 0; type < GenerateTypeCount; ++type) {
    // Eleven layouts read ten blocks, since LinkedSpiralWay shares the block of SpiralWay. Types 0
    // to 7 use the block of the same number, LinkedSpiralWay (8) uses block 7, Quadrangle (9)
    // block 8 and Warp (10) block 9.
    const int block = type <= static_cast<int>(eGenerateType::SpiralWay) ? type : type - 1;
    // Removes the marks of the previous round, so a generator that reads another layout's block
    // sees defaults instead of 90 to 93. The four marks differ, so two swapped getters are noticed
    // as well.
    desc.SetDefaults();
    for (int i = 0; i < 4; ++i) desc.Bytes()[blocks[block].offset + static_cast<size_t>(i)] = static_cast<uint8_t>(90 + i);
    const IMapGenerator& g = *table[static_cast<size_t>(type)];
    EXPECT_EQ(g.GetWallWaterRatio(desc), 90) << TypeName(static_cast<eGenerateType>(type));
    EXPECT_EQ(g.GetMazeWaterRatio(desc), 91);
    EXPECT_EQ(g.GetWaterwayRatio(desc), 92);
    EXPECT_EQ(g.GetPondRatio(desc), 93);
  }
}

// The sample blocks: the defaults and the blocks of the sample dungeon floors
// (two sets, for the two four-rooms floors), a thousand seeds each; and, for
// fewer seeds, every water feature and maze at its most.
struct SampleBlocks {
  const char* name;
  GeneratorDesc desc;
  uint32_t seeds;
};

// Builds the parameter sets for the property test. Fields that are not assigned keep the value of
// the record they start from, so the order matters: "other floors" is a copy of the finished
// "floors" record, while "wet" starts again from the defaults.
std::vector<SampleBlocks> MakeSampleBlocks() {
  std::vector<SampleBlocks> samples;
  samples.push_back({"defaults", GeneratorDesc(), 1000});

  GeneratorDesc floors;
  floors.SpiralWay.room_count_min = 8;
  floors.SpiralWay.room_count_max = 12;
  floors.SpiralWay.room_maze_ratio = 40;
  auto& q = floors.Quadrangle;
  q.room_count_min = 9;
  q.room_count_max = 13;
  q.center_room_width = 30;
  q.center_room_height = 10;
  q.room_size_max = 7;
  q.room_expand_ratio = 30;
  q.room_maze_ratio = 50;
  q.room_maze_count = 2;
  q.center_maze_ratio = 20;
  floors.FourRooms.center_connect_rario = 100;
  floors.FourRooms.room_maze_ratio = 0;
  auto& w = floors.Warp;
  w.room_count_min = 5;
  w.room_count_max = 9;
  w.room_width_min = w.room_height_min = 4;
  w.room_width_max = 9;
  w.room_height_max = 8;
  w.room_expand_ratio = 20;
  w.partition_size_min = 11;
  w.partition_margin = 6;
  // Replaces the whole block. The inner braces are the four water ratios that open every block, in
  // the order wall, maze, waterway, pond; the values after them are the layout's own fields.
  floors.DualPartition = {{0, 50, 20, 10}, 12, 20, 16, 26};
  floors.QuadPartition = {{0, 50, 20, 10}, 10, 20, 6, 10};
  floors.TwelvePartition.room_width_max = floors.TwelvePartition.room_height_max = 5;
  floors.NPartition.room_width_min = 4;
  floors.NPartition.room_expand_ratio = 50;
  floors.NPartition.room_maze_ratio = 30;
  floors.NPartition.room_maze_count = 2;
  floors.BigOneRoom.big_ratio = 20;
  floors.BigOneRoom.medium_ratio = 50;
  floors.BigOneRoom.room_maze_ratio = 10;
  samples.push_back({"floors", floors, 1000});

  // Covers the opposite end of some settings: the four-rooms centre connection goes from 100 to 0,
  // and Quadrangle gets equal room count limits, a range with a single value.
  GeneratorDesc other = floors;
  other.FourRooms.center_connect_rario = 0;
  other.FourRooms.room_maze_ratio = 50;
  other.SpiralWay.room_count_min = 15;
  other.SpiralWay.room_count_max = 20;
  other.Quadrangle.room_count_min = other.Quadrangle.room_count_max = 13;
  samples.push_back({"other floors", other, 1000});

  GeneratorDesc wet;
  // Works on raw offsets because every block opens with the same four ratios. The first of them,
  // the wall water at offset + 0, keeps its default.
  for (int b = 0; b < GeneratorDesc::kBlockCount; ++b) {
    const size_t at = GeneratorDescBlocks()[b].offset;
    wet.Bytes()[at + 1] = 100;  // maze water
    wet.Bytes()[at + 2] = 100;  // waterway
    wet.Bytes()[at + 3] = 100;  // pond
  }
  wet.BigOneRoom.room_maze_ratio = 100;
  wet.TwelvePartition.room_maze_ratio = wet.NPartition.room_maze_ratio = 100;
  wet.FourRooms.room_maze_ratio = wet.SpiralWay.room_maze_ratio = 100;
  wet.Quadrangle.room_maze_ratio = wet.Quadrangle.center_maze_ratio = 100;
  samples.push_back({"wet", wet, 100});
  return samples;
}

class EveryLayoutTest : public ::testing::TestWithParam<eGenerateType> {};

// Builds 6200 floors per layout: three samples of 1000 seeds and one of 100, each on two map
// sizes. The checks are ASSERTs, so the first bad floor ends the test instead of flooding the
// output.
TEST_P(EveryLayoutTest, AThousandSeedsStayInTheirGridAndJoinTheirRooms) {
  const eGenerateType type = GetParam();
  const GeneratorTable table = CreateGeneratorTable();
  IMapGenerator& generator = *table[static_cast<size_t>(type)];
  // The floor and the generator are reused for all the builds, so state left over from one floor
  // would also show up here as a broken property on a later one.
  GeneratorFloor floor;
  for (const SampleBlocks& sample : MakeSampleBlocks()) {
    for (const auto& [w, h] : {std::pair{60, 36}, std::pair{127, 127}}) {
      std::string error;
      // A sample that the content build's check refuses stops here with its own message, before it
      // can show up as a confusing layout failure.
      ASSERT_TRUE(CheckGeneratorParameters(type, sample.desc, w, h, error)) << sample.name << ": " << error;
      for (uint32_t seed = 1; seed <= sample.seeds; ++seed) {
        // Sample, size and seed are all that is needed to build the failing floor again.
        SCOPED_TRACE(::testing::Message() << sample.name << " " << w << "x" << h << " seed " << seed);
        ASSERT_TRUE(floor.Build(generator, sample.desc, w, h, seed, kAllRequests));
        ASSERT_TRUE(floor.FrameIntact());
        const auto& rooms = generator.GetRooms();
        ASSERT_FALSE(rooms.empty());
        // Room edges are inclusive and must stay off the outermost ring of cells. On a 60 wide map
        // the outline is columns 0 and 59, so left is at least 1 and right at most 58.
        for (const GeneratorRoom& room : rooms) {
          ASSERT_GE(room.left, 1);
          ASSERT_GE(room.top, 1);
          ASSERT_LE(room.right, w - 2);
          ASSERT_LE(room.bottom, h - 2);
        }
        // Every special room is requested, yet a layout may leave one out; what it must not do is
        // place two.
        ASSERT_LE(CountRooms(generator, eRoomType::MonsterHouse), 1);
        ASSERT_LE(CountRooms(generator, eRoomType::Shop), 1);
        if (type != eGenerateType::Standard) {
          ASSERT_EQ(CountRooms(generator, eRoomType::BuriedTreasure), 0);
        }
        // Warp floors have no corridor or entrance cells at all, so their rooms are not expected
        // to be joined on foot; for them the absence of such cells is checked instead of
        // AllJoined.
        if (type == eGenerateType::Warp) {
          ASSERT_EQ(floor.CountOf(eCellType::Corridor) + floor.CountOf(eCellType::Entrance), 0);
        } else if (type != eGenerateType::Standard) {
          ASSERT_TRUE(floor.AllJoined(generator));
        }
      }
    }
  }
}

// Standard is left out of this list. The last argument builds each test's name from TypeName.
INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayoutTest,
                         ::testing::Values(eGenerateType::BigOneRoom, eGenerateType::DualPartition,
                                           eGenerateType::QuadPartition, eGenerateType::TwelvePartition,
                                           eGenerateType::NPartition, eGenerateType::FourRooms,
                                           eGenerateType::SpiralWay, eGenerateType::LinkedSpiralWay,
                                           eGenerateType::Quadrangle, eGenerateType::Warp),
                         [](const ::testing::TestParamInfo<eGenerateType>& info) { return TypeName(info.param); });

TEST(EveryLayoutTest, SameSeedSameFloorAcrossReuse) {
  // One generator object serves every floor: a floor built after others is
  // the same as the floor built first.
  const GeneratorTable table = CreateGeneratorTable();
  GeneratorFloor floor;
  const GeneratorDesc desc;
  // Starts at 1 and so passes over Standard.
  for (int type = 1; type < GenerateTypeCount; ++type) {
    IMapGenerator& generator = *table[static_cast<size_t>(type)];
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, 99, kAllRequests));
    const std::string first = floor.Dump();
    const uint64_t hash = HashLayout(floor.map, generator);
    // The build in between is larger and has another seed and other requests, so rooms or cells
    // left behind by it would change the repeat of the first floor.
    ASSERT_TRUE(floor.Build(generator, desc, 127, 127, 7, GenRequestShop));
    ASSERT_TRUE(floor.Build(generator, desc, 60, 36, 99, kAllRequests));
    EXPECT_EQ(floor.Dump(), first) << TypeName(static_cast<eGenerateType>(type));
    EXPECT_EQ(HashLayout(floor.map, generator), hash);
  }
}

TEST(EveryLayoutTest, GoldenFloorsPinTheOrderOfDraws) {
  // The hashes were produced with the default blocks and all requests. One draw added, removed or
  // moved shifts the random sequence for everything after it, so even a change that leaves the
  // floors valid fails here.
  const struct {
    eGenerateType type;
    int width, height;
    uint32_t seed;
    uint64_t hash;
  } cases[] = {
      {eGenerateType::BigOneRoom, 60, 36, 1, 2954640784344244316ull},
      {eGenerateType::BigOneRoom, 60, 36, 31337, 12795553349476438436ull},
      {eGenerateType::BigOneRoom, 127, 127, 2, 2880350883871798090ull},
      {eGenerateType::DualPartition, 60, 36, 1, 17239793760971228021ull},
      {eGenerateType::DualPartition, 60, 36, 31337, 9320717913987350553ull},
      {eGenerateType::DualPartition, 127, 127, 2, 6931100999841234158ull},
      {eGenerateType::QuadPartition, 60, 36, 1, 15957979074150110252ull},
      {eGenerateType::QuadPartition, 60, 36, 31337, 7886729122557198187ull},
      {eGenerateType::QuadPartition, 127, 127, 2, 750054118456423941ull},
      {eGenerateType::TwelvePartition, 60, 36, 1, 16643721401572373567ull},
      {eGenerateType::TwelvePartition, 60, 36, 31337, 8798519115584169362ull},
      {eGenerateType::TwelvePartition, 127, 127, 2, 14648836534654282022ull},
      {eGenerateType::NPartition, 60, 36, 1, 11941942514390920728ull},
      {eGenerateType::NPartition, 60, 36, 31337, 8410901375984196458ull},
      {eGenerateType::NPartition, 127, 127, 2, 10229907575568499138ull},
      {eGenerateType::FourRooms, 60, 36, 1, 3988994355747314284ull},
      {eGenerateType::FourRooms, 60, 36, 31337, 6576858155743189332ull},
      {eGenerateType::FourRooms, 127, 127, 2, 14821687227554091601ull},
      {eGenerateType::SpiralWay, 60, 36, 1, 12490680311391691267ull},
      {eGenerateType::SpiralWay, 60, 36, 31337, 12291159614235793280ull},
      {eGenerateType::SpiralWay, 127, 127, 2, 15726857677692850284ull},
      {eGenerateType::LinkedSpiralWay, 60, 36, 1, 15237327874408401894ull},
      {eGenerateType::LinkedSpiralWay, 60, 36, 31337, 1847205616225497059ull},
      {eGenerateType::LinkedSpiralWay, 127, 127, 2, 6822698360600566636ull},
      {eGenerateType::Quadrangle, 60, 36, 1, 11036855582623835516ull},
      {eGenerateType::Quadrangle, 60, 36, 31337, 9864462845194412141ull},
      {eGenerateType::Quadrangle, 127, 127, 2, 14759433308291944631ull},
      {eGenerateType::Warp, 60, 36, 1, 15972523374949394864ull},
      {eGenerateType::Warp, 60, 36, 31337, 24762249995064153ull},
      {eGenerateType::Warp, 127, 127, 2, 2300270641233585122ull},
  };
  const GeneratorTable table = CreateGeneratorTable();
  GeneratorFloor floor;
  const GeneratorDesc desc;
  for (const auto& c : cases) {
    IMapGenerator& generator = *table[static_cast<size_t>(c.type)];
    ASSERT_TRUE(floor.Build(generator, desc, c.width, c.height, c.seed, kAllRequests));
    // On a mismatch the message prints the complete table row with the new hash, ready to replace
    // the old one when the change of layout is intended, and the floor itself to look at.
    EXPECT_EQ(HashLayout(floor.map, generator), c.hash)
        << "{eGenerateType::" << TypeName(c.type) << ", " << c.width << ", " << c.height << ", " << c.seed << ", "
        << HashLayout(floor.map, generator) << "ull},\n"
        << floor.Dump();
  }
}

TEST(EveryLayoutTest, SpecialRoomIndicesComeFirstInTheirDrawOrder) {
  // Without waterways the set-up draws once (the wall-water roll); then the
  // grid layouts draw the monster house's index and the shop's from what is
  // left. Replayed from the same seed.
  using orrin::test::ReferenceDraws;
  const GeneratorTable table = CreateGeneratorTable();
  GeneratorFloor floor;
  const GeneratorDesc desc;
  // Each block below restarts the reference draws from the seed, because each Build does the same.
  // The order of calls on r must mirror the generator's own order exactly, including the draw
  // whose result is thrown away.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    // NPartition: columns, rows, then the two indices.
    {
      ReferenceDraws r(seed);
      r.Raw();
      const uint32_t c = r.Raw() % 100;
      // Out of 100 values, 30 give two columns, 50 give three and 20 give four: 29 gives 2, 30 and
      // 79 give 3, and 80 gives 4.
      const int columns = c < 30 ? 2 : c < 80 ? 3 : 4;
      const int rows = r.Range(2, 4);
      const int n = columns * rows;
      const auto house = static_cast<int>(r.Raw() % static_cast<uint32_t>(n));
      const auto u = static_cast<int>(r.Raw() % static_cast<uint32_t>(n - 1));
      // The shop is drawn from one room fewer and steps over the monster house, so the two never
      // coincide and no draw is repeated. With n = 6 and house = 2, u = 1 stays room 1, while u =
      // 2 becomes room 3 and u = 4 becomes room 5.
      const int shop = u < house ? u : u + 1;
      // Refers to the same object that the Build below fills. The cast is needed for GetColumns
      // and GetRows, which are read from NPartition itself.
      const auto& g = static_cast<const NPartition&>(*table[static_cast<size_t>(eGenerateType::NPartition)]);
      ASSERT_TRUE(floor.Build(*table[static_cast<size_t>(eGenerateType::NPartition)], desc, 60, 36, seed,
                              GenRequestMonsterHouse | GenRequestShop, false));
      EXPECT_EQ(g.GetColumns(), columns);
      EXPECT_EQ(g.GetRows(), rows);
      EXPECT_EQ(g.GetRooms()[static_cast<size_t>(house)].kind, eRoomType::MonsterHouse);
      EXPECT_EQ(g.GetRooms()[static_cast<size_t>(shop)].kind, eRoomType::Shop);
    }
    // TwelvePartition: a draw below 12, then below 11.
    {
      ReferenceDraws r(seed);
      r.Raw();
      // The number of rooms is fixed at 12, so no grid size is drawn and the index follows the
      // set-up draw directly.
      const auto house = static_cast<int>(r.Raw() % 12);
      const auto u = static_cast<int>(r.Raw() % 11);
      const int shop = u < house ? u : u + 1;
      IMapGenerator& g = *table[static_cast<size_t>(eGenerateType::TwelvePartition)];
      ASSERT_TRUE(floor.Build(g, desc, 60, 36, seed, GenRequestMonsterHouse | GenRequestShop, false));
      EXPECT_EQ(g.GetRooms()[static_cast<size_t>(house)].kind, eRoomType::MonsterHouse);
      EXPECT_EQ(g.GetRooms()[static_cast<size_t>(shop)].kind, eRoomType::Shop);
    }
    // FourRooms: the low two bits, then a draw below 3; indices count top,
    // left, right, bottom, the rooms are made top, bottom, left, right.
    {
      ReferenceDraws r(seed);
      r.Raw();
      // Masking with 3 keeps a value from 0 to 3, the same as a remainder by 4.
      const auto house = static_cast<int>(r.Raw() & 3);
      const auto u = static_cast<int>(r.Raw() % 3);
      const int shop = u < house ? u : u + 1;
      // Translates a drawn index into a position in GetRooms, as the two orders differ: index 1
      // means the left room, which is the third one made.
      const int roomOf[4] = {FourRooms::kTop, FourRooms::kLeft, FourRooms::kRight, FourRooms::kBottom};
      IMapGenerator& g = *table[static_cast<size_t>(eGenerateType::FourRooms)];
      ASSERT_TRUE(floor.Build(g, desc, 60, 36, seed, GenRequestMonsterHouse | GenRequestShop, false));
      EXPECT_EQ(g.GetRooms()[static_cast<size_t>(roomOf[house])].kind, eRoomType::MonsterHouse);
      EXPECT_EQ(g.GetRooms()[static_cast<size_t>(roomOf[shop])].kind, eRoomType::Shop);
    }
  }
}

TEST(EveryLayoutTest, FloorsTooSmallForTheirLayoutKeepTheirOutline) {
  // Cells too small for their rooms and passage points put rooms and points
  // on or past the outline; the writes there are skipped.
  const GeneratorTable table = CreateGeneratorTable();
  GeneratorFloor floor;
  const GeneratorDesc desc;
  for (int type = 0; type < GenerateTypeCount; ++type) {
    // Widths 3 to 24 and heights 3 to 23 give 48 sizes, each with three seeds and two request
    // sets. A 3 x 3 map has just one cell inside its outline. These sizes do not go through
    // CheckGeneratorParameters, so only the intact frame is expected, not joined rooms.
    for (int w = 3; w <= 24; w += 3) {
      for (int h = 3; h <= 24; h += 4) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
          // The or-expression has type int; the braces turn it back into uint8_t so that both list
          // elements have one type, as the loop over the list requires.
          for (uint8_t requests : {kAllRequests, uint8_t{kAllRequests | GenNoCorridors}}) {
            ASSERT_TRUE(floor.Build(*table[static_cast<size_t>(type)], desc, w, h, seed, requests));
            ASSERT_TRUE(floor.FrameIntact()) << TypeName(static_cast<eGenerateType>(type)) << " " << w << "x" << h;
          }
        }
      }
    }
  }

  // The fuzzer's find: the linked spiral on 13 x 9 cells, parameters near
  // the defaults, no fill (wall type 0), wrote corridor cells on the outline.
  static const uint8_t kParameters[GeneratorDesc::kSize] = {
      0, 50, 20, 10, 6, 9, 20, 20, 50, 70, 1, 10, 0, 3, 1, 2, 0, 50,
      20, 10, 30, 30, 30, 0, 44, 54, 24, 34, 30, 34, 26, 30, 0, 50, 20, 10,
      18, 22, 28, 34, 0, 50, 20, 10, 20, 24, 10, 14, 0, 50, 20, 10, 110, 6,
      30, 1, 0, 50, 20, 10, 5, 3, 80, 40, 1, 0, 50, 20, 10, 50, 50, 1,
      0, 50, 20, 10, 6, 9, 30, 1, 50, 1, 0, 50, 20, 10, 6, 9, 30, 1,
      0, 50, 20, 10, 5, 11, 26, 12, 8, 50, 50, 1, 5, 0, 50, 20};
  GeneratorDesc found;
  // Fills all the blocks at once from raw bytes, without the Lua loader, so the array must hold
  // kSize values in record order.
  std::memcpy(found.Bytes(), kParameters, GeneratorDesc::kSize);
  ASSERT_TRUE(floor.Build(*table[static_cast<size_t>(eGenerateType::LinkedSpiralWay)], found, 13, 9,
                          0x050A0507u | 1u, GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure, true,
                          static_cast<eCellType>(0)));
  EXPECT_TRUE(floor.FrameIntact());
}

}  // namespace
