/*
 * Reads generator parameters from a floor's Lua table into a record that is treated as a flat run
 * of bytes. Each block has a list of keys in field order, and kBlocks joins that list to the
 * block's name and offset, so one pair of loops in LoadFromLua serves all the blocks. Loading
 * starts from the built-in defaults, overwrites single bytes, and then checks the one block that
 * can become unusable. Compile-time checks tie the lengths of the lists to the layout of the
 * record.
 */
#include "game/dictionaries/generatordesc.h"

#include <cstring>

#include "game/script/luahelpers.h"
#include "game/script/luarawread.h"
#include "vx/system/logging.h"

namespace {

// In this and the following lists, key k names byte k of its block, so the order must be that of
// the struct's fields. The first four keys are the block's WaterRatios.
constexpr const char* kStandardKeys[] = {
    "wall_water_ratio",  "maze_water_ratio",    "waterway_ratio",      "pond_ratio",
    "room_count_min",    "room_count_max",      "room_width_max",      "room_height_max",
    "room_expand_ratio", "room_maze_ratio",     "room_maze_count",     "partition_margin",
    "partition_extra_min", "partition_extra_max", "corridor_extra_min", "corridor_extra_max"};
constexpr const char* kBigOneRoomKeys[] = {
    "wall_water_ratio", "maze_water_ratio", "waterway_ratio",    "pond_ratio",
    "big_ratio",        "medium_ratio",     "small_ratio",       "room_maze_ratio",
    "medium_width_min", "medium_width_max", "medium_height_min", "medium_height_max",
    "small_width_min",  "small_width_max",  "small_height_min",  "small_height_max"};
// Shared by DualPartition and QuadPartition, which have the same fields but different defaults.
constexpr const char* kPartitionKeys[] = {"wall_water_ratio", "maze_water_ratio", "waterway_ratio",  "pond_ratio",
                                          "room_width_min",   "room_width_max",   "room_height_min", "room_height_max"};
constexpr const char* kTwelvePartitionKeys[] = {"wall_water_ratio", "maze_water_ratio", "waterway_ratio",  "pond_ratio",
                                                "room_width_max",   "room_height_max",  "room_maze_ratio", "room_maze_count"};
constexpr const char* kNPartitionKeys[] = {"wall_water_ratio", "maze_water_ratio",  "waterway_ratio",
                                           "pond_ratio",       "room_width_min",    "room_height_min",
                                           "room_expand_ratio", "room_maze_ratio",  "room_maze_count"};
// The keys are looked up exactly as spelled here. Changing "center_connect_rario" would stop
// tables that use this spelling from setting the field.
constexpr const char* kFourRoomsKeys[] = {"wall_water_ratio",     "maze_water_ratio", "waterway_ratio", "pond_ratio",
                                          "center_connect_rario", "room_maze_ratio",  "room_maze_count"};
constexpr const char* kSpiralWayKeys[] = {"wall_water_ratio", "maze_water_ratio", "waterway_ratio",  "pond_ratio",
                                          "room_count_min",   "room_count_max",   "room_maze_ratio", "room_maze_count"};
constexpr const char* kQuadrangleKeys[] = {
    "wall_water_ratio", "maze_water_ratio",  "waterway_ratio",    "pond_ratio",      "room_count_min",
    "room_count_max",   "center_room_width", "center_room_height", "room_size_max",  "room_expand_ratio",
    "room_maze_ratio",  "room_maze_count",   "center_maze_ratio"};
constexpr const char* kWarpKeys[] = {
    "wall_water_ratio", "maze_water_ratio", "waterway_ratio",    "pond_ratio",         "room_count_min",
    "room_count_max",   "room_width_min",   "room_width_max",    "room_height_min",    "room_height_max",
    "room_expand_ratio", "partition_size_min", "partition_margin"};

// Takes the length from the array type, so a block's fieldCount follows its key list.
template <size_t N>
constexpr int countOf(const char* const (&)[N]) {
  return static_cast<int>(N);
}

// Rows must stay in record order, because blocksCoverRecord expects each block to begin where the
// row before it ends.
constexpr GeneratorDescBlockInfo kBlocks[GeneratorDesc::kBlockCount] = {
    {"Standard", offsetof(GeneratorDesc, Standard), countOf(kStandardKeys), kStandardKeys},
    {"BigOneRoom", offsetof(GeneratorDesc, BigOneRoom), countOf(kBigOneRoomKeys), kBigOneRoomKeys},
    {"DualPartition", offsetof(GeneratorDesc, DualPartition), countOf(kPartitionKeys), kPartitionKeys},
    {"QuadPartition", offsetof(GeneratorDesc, QuadPartition), countOf(kPartitionKeys), kPartitionKeys},
    {"TwelvePartition", offsetof(GeneratorDesc, TwelvePartition), countOf(kTwelvePartitionKeys), kTwelvePartitionKeys},
    {"NPartition", offsetof(GeneratorDesc, NPartition), countOf(kNPartitionKeys), kNPartitionKeys},
    {"FourRooms", offsetof(GeneratorDesc, FourRooms), countOf(kFourRoomsKeys), kFourRoomsKeys},
    {"SpiralWay", offsetof(GeneratorDesc, SpiralWay), countOf(kSpiralWayKeys), kSpiralWayKeys},
    {"Quadrangle", offsetof(GeneratorDesc, Quadrangle), countOf(kQuadrangleKeys), kQuadrangleKeys},
    {"Warp", offsetof(GeneratorDesc, Warp), countOf(kWarpKeys), kWarpKeys},
};

// The built-in defaults, all 106 bytes in record order.
constexpr uint8_t kDefaults[GeneratorDesc::kSize] = {
    0, 50, 20, 10, 6, 9, 20, 20, 50, 70, 1, 10, 0, 3, 1, 2,          // Standard
    0, 50, 20, 10, 30, 30, 30, 0, 44, 54, 24, 34, 30, 34, 26, 30,    // BigOneRoom
    0, 50, 20, 10, 18, 22, 28, 34,                                   // DualPartition
    0, 50, 20, 10, 20, 24, 10, 14,                                   // QuadPartition
    0, 50, 20, 10, 6, 6, 30, 1,                                      // TwelvePartition
    0, 50, 20, 10, 5, 3, 80, 40, 1,                                  // NPartition
    0, 50, 20, 10, 50, 50, 1,                                        // FourRooms
    0, 50, 20, 10, 6, 9, 30, 1,                                      // SpiralWay
    0, 50, 20, 10, 5, 11, 26, 12, 8, 50, 50, 1, 5,                   // Quadrangle
    0, 50, 20, 10, 6, 7, 5, 10, 5, 10, 50, 10, 10,                   // Warp
};

// Adds up the list lengths and compares the sum with each offset: 0, 16, 32, 40 and so on up to
// 106. A key added without its field, or a field without its key, stops the build. Names are not
// compared, so the order inside a list has to be kept by hand.
constexpr bool blocksCoverRecord() {
  size_t next = 0;
  for (const auto& block : kBlocks) {
    if (block.offset != next) return false;
    next += static_cast<size_t>(block.fieldCount);
  }
  return next == GeneratorDesc::kSize;
}
static_assert(blocksCoverRecord(), "the key lists match the blocks field for field");
// The row of BigOneRoom in kBlocks. The assertion below stops the build if the rows move and this
// number does not.
constexpr size_t kBigOneRoomBlock = 1;
static_assert(kBlocks[kBigOneRoomBlock].offset == offsetof(GeneratorDesc, BigOneRoom));

}  // namespace

// The array carries no end marker; callers stop at GeneratorDesc::kBlockCount.
const GeneratorDescBlockInfo* GeneratorDescBlocks() { return kBlocks; }

// A plain byte copy will do because the record is made of uint8_t fields without padding.
void GeneratorDesc::SetDefaults() { std::memcpy(Bytes(), kDefaults, kSize); }

bool GeneratorDesc::LoadFromLua(lua_State* L) {
  SetDefaults();
  // Remembered so that lua_settop below can drop whatever was pushed, whether or not
  // "generator_desc" was a table.
  const int top = lua_gettop(L);
  LuaRawField(L, -1, "generator_desc");
  if (lua_istable(L, -1)) {
    for (const auto& block : kBlocks) {
      LuaRawField(L, -1, block.name);
      if (lua_istable(L, -1)) {
        for (int k = 0; k < block.fieldCount; ++k) {
          // Each value is popped before the next key, so index -1 is the block's table again on
          // every turn.
          LuaRawField(L, -1, block.keys[k]);
          if (lua_isnumber(L, -1)) {
            // The list position is the byte position: partition_margin is key 12 of Warp, at
            // offset 93, and lands in byte 105, the last one. Only the low 8 bits stay, so 300 is
            // stored as 44 and -1 as 255.
            Bytes()[block.offset + static_cast<size_t>(k)] =
                static_cast<uint8_t>(LuaTruncToInt32(lua_tonumber(L, -1)));
          }
          lua_pop(L, 1);
        }
      }
      lua_pop(L, 1);
    }
  }
  lua_settop(L, top);

  // The one-room layout draws its room size below the sum of the three weights.
  const GeneratorDescBlockInfo& big = kBlocks[kBigOneRoomBlock];
  // Tests the stored bytes, so a weight of 256 counts as 0 here. A table that sets only big_ratio
  // to 0 passes, since the other two keep their default of 30.
  if (BigOneRoom.big_ratio == 0 && BigOneRoom.medium_ratio == 0 && BigOneRoom.small_ratio == 0) {
    // Restores all 16 bytes of the block, its water ratios and room sizes included. The other
    // blocks keep what was read, so false means a partly replaced record, not an empty one.
    std::memcpy(Bytes() + big.offset, kDefaults + big.offset, static_cast<size_t>(big.fieldCount));
    VX_LOG_WARNING << "generator_desc." << big.name
                   << ": big_ratio, medium_ratio and small_ratio are all 0; the block keeps its defaults";
    return false;
  }
  return true;
}
