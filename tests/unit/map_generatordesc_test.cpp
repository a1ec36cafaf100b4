// The map generators' parameter record: defaults, block offsets, and what a
// floor's "generator_desc" table changes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/dictionaries/generatordesc.h"
#include "game/script/luarawread.h"
#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

using orrin::test::ScriptStateTest;

// Runs a Lua chunk and loads the record from the table it defines, checking on the way that the
// load leaves the Lua stack balanced.
class GeneratorDescTest : public ScriptStateTest {
 protected:
  // Loads from the global `FloorDesc` after running the chunk.
  GeneratorDesc load(const std::string& chunk) {
    EXPECT_TRUE(run(chunk));
    const int top = lua_gettop(L);
    // Pushes the floor table, which LoadFromLua expects on top of the stack. The load must leave
    // just that one extra entry, hence top + 1, and lua_settop then removes it.
    LuaRawGlobal(L, "FloorDesc");
    GeneratorDesc desc;
    std::memset(desc.Bytes(), 0xEE, GeneratorDesc::kSize);  // shows that the load resets first
    desc.LoadFromLua(L);
    EXPECT_EQ(lua_gettop(L), top + 1) << "the stack is left as found";
    lua_settop(L, top);
    return desc;
  }
  static GeneratorDesc defaults() { return GeneratorDesc(); }
};

TEST(GeneratorDescDefaults, BlocksSitAtTheirOffsetsWithTheirDefaults) {
  const GeneratorDesc desc;
  // The blocks are packed with one byte per field, so each offset is the previous offset plus the
  // previous field count: NPartition at 56 with 9 fields puts FourRooms at 65. Adding a field
  // moves all the blocks behind it.
  const GeneratorDescBlockInfo* blocks = GeneratorDescBlocks();
  const struct {
    const char* name;
    size_t offset;
    int fields;
  } expected[] = {{"Standard", 0, 16},   {"BigOneRoom", 16, 16},     {"DualPartition", 32, 8}, {"QuadPartition", 40, 8},
                  {"TwelvePartition", 48, 8}, {"NPartition", 56, 9}, {"FourRooms", 65, 7},     {"SpiralWay", 72, 8},
                  {"Quadrangle", 80, 13}, {"Warp", 93, 13}};
  for (int i = 0; i < GeneratorDesc::kBlockCount; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_STREQ(blocks[i].name, expected[i].name);
    EXPECT_EQ(blocks[i].offset, expected[i].offset);
    EXPECT_EQ(blocks[i].fieldCount, expected[i].fields);
    // Every block opens with the same water ratios.
    EXPECT_EQ(desc.Bytes()[blocks[i].offset + 1], 50);
    EXPECT_EQ(desc.Bytes()[blocks[i].offset + 2], 20);
    EXPECT_EQ(desc.Bytes()[blocks[i].offset + 3], 10);
  }
  EXPECT_EQ(desc.Standard.room_count_min, 6);
  EXPECT_EQ(desc.Standard.corridor_extra_max, 2);
  EXPECT_EQ(desc.BigOneRoom.medium_width_min, 44);
  EXPECT_EQ(desc.FourRooms.center_connect_rario, 50);
  EXPECT_EQ(desc.Quadrangle.center_maze_ratio, 5);
  EXPECT_EQ(desc.Warp.partition_margin, 10);
}

TEST_F(GeneratorDescTest, WithoutGeneratorDescTheRecordHoldsTheDefaults) {
  // An absent generator_desc and one that is not a table are treated alike: the record is reset to
  // its defaults and nothing else happens.
  const GeneratorDesc desc = load("FloorDesc = { map_size = {60, 36} }");
  EXPECT_EQ(std::memcmp(desc.Bytes(), defaults().Bytes(), GeneratorDesc::kSize), 0);
  const GeneratorDesc notTable = load("FloorDesc = { generator_desc = 7 }");
  EXPECT_EQ(std::memcmp(notTable.Bytes(), defaults().Bytes(), GeneratorDesc::kSize), 0);
}

TEST_F(GeneratorDescTest, EachKeyChangesOnlyItsByte) {
  // Offsets count from the start of the record, not of the block. Warp starts at 93 and
  // partition_margin is the last of its 13 fields, so it sits at 93 + 12 = 105. Values are cut to
  // one byte without clamping: 300 - 256 = 44.
  const struct {
    const char* table;
    size_t offset;
    uint8_t value;
  } cases[] = {
      {"{ Standard = { room_count_max = 12 } }", 5, 12},
      {"{ Standard = { room_count_max = 300 } }", 5, 44},   // the low byte
      {"{ Standard = { room_count_max = -1 } }", 5, 255},
      {"{ Standard = { room_count_max = 7.9 } }", 5, 7},    // fraction truncated
      {"{ Standard = { room_count_max = '9' } }", 5, 9},    // a numeric string counts
      {"{ FourRooms = { center_connect_rario = 80 } }", 69, 80},
      {"{ Warp = { partition_margin = 3 } }", 105, 3},
      {"{ SpiralWay = { room_count_max = 4 } }", 77, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const GeneratorDesc desc = load(std::string("FloorDesc = { generator_desc = ") + c.table + " }");
    // The expected record is the defaults with a single byte replaced. Comparing all kSize bytes
    // also catches a write that spills into a neighbouring field.
    GeneratorDesc expected;
    expected.Bytes()[c.offset] = c.value;
    EXPECT_EQ(std::memcmp(desc.Bytes(), expected.Bytes(), GeneratorDesc::kSize), 0);
  }
}

TEST_F(GeneratorDescTest, MisplacedMisspelledOrMistypedKeysKeepTheDefaults) {
  // Unknown names are skipped without an error, and a value that does not convert to a number
  // leaves the default in place. LinkedSpiralWay is a layout but has no block of its own, so a
  // table under that name has no effect.
  for (const char* table : {"{ DualPartition = { room_count_min = 2 } }",      // a key of another block
                            "{ FourRooms = { center_connect_ratio = 1 } }",    // only the game's spelling counts
                            "{ Standard = { room_count_min = 'many' } }",
                            "{ Standard = { room_count_min = true } }",
                            "{ Standard = 5, LinkedSpiralWay = { room_count_min = 1 } }"}) {
    SCOPED_TRACE(table);
    const GeneratorDesc desc = load(std::string("FloorDesc = { generator_desc = ") + table + " }");
    EXPECT_EQ(std::memcmp(desc.Bytes(), defaults().Bytes(), GeneratorDesc::kSize), 0);
  }
}

// Both levels are covered: the outer __index would fire for each block name not present, the inner
// one for each field of the empty Standard table. Ordinary lookups would raise the error in either
// place.
TEST_F(GeneratorDescTest, MetamethodsAreNotRun) {
  // Data is read raw: an __index that would raise is never called.
  const GeneratorDesc desc = load(
      "local boom = setmetatable({}, { __index = function() error('called') end }) "
      "FloorDesc = { generator_desc = setmetatable({ Standard = boom }, { __index = function() error('called') end }) }");
  EXPECT_EQ(std::memcmp(desc.Bytes(), defaults().Bytes(), GeneratorDesc::kSize), 0);
}

TEST_F(GeneratorDescTest, ABigOneRoomBlockWithoutWeightsKeepsItsDefaultsWithALogLine) {
  // The check looks at the stored bytes, not at the Lua numbers: 256 and 512 both have a low byte
  // of 0, so the second case counts as all zero. A single weight of 1 is enough to keep the block.
  const struct {
    const char* table;
    bool fallsBack;
  } cases[] = {
      {"BigOneRoom = { big_ratio = 0, medium_ratio = 0, small_ratio = 0, small_width_min = 9 }", true},
      {"BigOneRoom = { big_ratio = 256, medium_ratio = 0, small_ratio = 512 }", true},  // low bytes 0
      {"BigOneRoom = { big_ratio = 0, medium_ratio = 0, small_ratio = 1 }", false},
      {"Standard = { room_count_max = 12 }", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // A new capture for each case, so the count of log lines starts at zero.
    orrin::test::LogCapture log;
    ASSERT_TRUE(run(std::string("FloorDesc = { generator_desc = { ") + c.table + " } }"));
    const int top = lua_gettop(L);
    LuaRawGlobal(L, "FloorDesc");
    // Loads by hand instead of through the fixture's load, because the return value matters here:
    // it is false when the block fell back.
    GeneratorDesc desc;
    EXPECT_EQ(desc.LoadFromLua(L), !c.fallsBack);
    lua_settop(L, top);
    EXPECT_EQ(log.count("big_ratio, medium_ratio and small_ratio are all 0"), c.fallsBack ? 1 : 0);
    // The first case also sets small_width_min = 9, a valid value that has to be discarded
    // together with the weights.
    if (c.fallsBack) {
      const GeneratorDesc plain = defaults();
      EXPECT_EQ(std::memcmp(&desc.BigOneRoom, &plain.BigOneRoom, sizeof desc.BigOneRoom), 0)
          << "the whole block, not only the weights";
    }
  }
}

}  // namespace
