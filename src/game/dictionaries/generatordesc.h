#pragma once
// GeneratorDesc: the parameters of every map generator, 106 bytes in ten
// blocks, one block per sub-table of a floor's "generator_desc" table. Every
// floor description holds one; the floor reader resets it to the built-in
// defaults and overrides single bytes from the floor's Lua table. The floor
// build hands the whole record to the generator, which reads its own block.
//
// A plain record: the fields keep the byte order of the blocks, so a block is
// also reachable as bytes from its offset (the first four bytes of every block
// are its water ratios). Main thread only.
#include <cstddef>
#include <cstdint>

struct lua_State;

struct GeneratorDesc {
  // Ratios are percentages compared with a draw below 100; sizes and counts
  // are cells or rooms.
  struct WaterRatios {
    uint8_t wall_water_ratio;
    uint8_t maze_water_ratio;
    uint8_t waterway_ratio;
    uint8_t pond_ratio;
  };
  struct StandardBlock {
    WaterRatios water;
    uint8_t room_count_min, room_count_max, room_width_max, room_height_max;
    uint8_t room_expand_ratio, room_maze_ratio, room_maze_count, partition_margin;
    uint8_t partition_extra_min, partition_extra_max, corridor_extra_min, corridor_extra_max;
  };
  struct BigOneRoomBlock {
    WaterRatios water;
    uint8_t big_ratio, medium_ratio, small_ratio, room_maze_ratio;
    uint8_t medium_width_min, medium_width_max, medium_height_min, medium_height_max;
    uint8_t small_width_min, small_width_max, small_height_min, small_height_max;
  };
  struct PartitionBlock {  // DualPartition and QuadPartition
    WaterRatios water;
    uint8_t room_width_min, room_width_max, room_height_min, room_height_max;
  };
  struct TwelvePartitionBlock {
    WaterRatios water;
    uint8_t room_width_max, room_height_max, room_maze_ratio, room_maze_count;
  };
  struct NPartitionBlock {
    WaterRatios water;
    uint8_t room_width_min, room_height_min, room_expand_ratio, room_maze_ratio, room_maze_count;
  };
  struct FourRoomsBlock {
    WaterRatios water;
    uint8_t center_connect_rario, room_maze_ratio, room_maze_count;
  };
  struct SpiralWayBlock {
    WaterRatios water;
    uint8_t room_count_min, room_count_max, room_maze_ratio, room_maze_count;
  };
  struct QuadrangleBlock {
    WaterRatios water;
    uint8_t room_count_min, room_count_max, center_room_width, center_room_height;
    uint8_t room_size_max, room_expand_ratio, room_maze_ratio, room_maze_count, center_maze_ratio;
  };
  struct WarpBlock {
    WaterRatios water;
    uint8_t room_count_min, room_count_max, room_width_min, room_width_max;
    uint8_t room_height_min, room_height_max, room_expand_ratio, partition_size_min, partition_margin;
  };

  StandardBlock Standard;
  BigOneRoomBlock BigOneRoom;
  PartitionBlock DualPartition;
  PartitionBlock QuadPartition;
  TwelvePartitionBlock TwelvePartition;
  NPartitionBlock NPartition;
  FourRoomsBlock FourRooms;
  SpiralWayBlock SpiralWay;  // both spiral layouts read it
  QuadrangleBlock Quadrangle;
  WarpBlock Warp;

  static constexpr size_t kSize = 106;
  static constexpr int kBlockCount = 10;

  GeneratorDesc() { SetDefaults(); }

  // Writes the built-in defaults into all 106 fields.
  void SetDefaults();
  // The floor's Lua table is at the top of the stack: resets to the defaults,
  // then for every block sub-table of its "generator_desc" and every key of
  // that block holding a number (or a numeric string), stores the low 8 bits
  // of its integer value. Anything else keeps the default. Raw reads only (no
  // metamethods run); leaves the stack as it found it. A block the layouts
  // cannot use falls back to its defaults with a logged warning and the
  // answer is false: a "BigOneRoom" block whose three size weights are all 0.
  bool LoadFromLua(lua_State* L);

  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
};

static_assert(sizeof(GeneratorDesc) == GeneratorDesc::kSize, "the parameters are 106 packed bytes");
static_assert(offsetof(GeneratorDesc, FourRooms) == 65 && offsetof(GeneratorDesc, Warp) == 93);

// One block of the record: its sub-table name, offset, and key names in field order.
struct GeneratorDescBlockInfo {
  const char* name;
  size_t offset;
  int fieldCount;
  const char* const* keys;
};
// The ten blocks in record order.
const GeneratorDescBlockInfo* GeneratorDescBlocks();
