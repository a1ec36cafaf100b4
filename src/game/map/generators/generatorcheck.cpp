/*
 * Tests a floor's size and the parameter block of its generate type, and reports the first problem
 * as text. CheckGeneratorParameters tests the size, then hands the matching block to one function
 * per layout. Apart from the standard layout, these run their tests through a BlockCheck, which
 * keeps the first failure and ignores later ones, so the order of the tests decides which message
 * appears. The size rules mirror arithmetic in the layouts and must change together with it. On
 * success the error string is left untouched.
 */
#include "game/map/generators/generatorcheck.h"

#include <algorithm>
#include <string>

namespace {

// The largest floor side a layout can address (signed-byte coordinates).
constexpr int kMaxSide = 127;
// With a side of 3 there is exactly one cell inside the border, the least that Setup can fill.
constexpr int kMinSide = 3;
// At most this many rooms take part in joining.
constexpr int kMaxJoinedRooms = 16;
// A room keeps this many cells from each side of its area.
constexpr int kRoomMargin = 3;
constexpr int kMinRoomSize = 3;

// Returns false in every case, so a caller can set the message and leave in one statement.
bool fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// Collects the first problem of one block.
class BlockCheck {
 public:
  // Keeps a reference to the caller's error string, which must outlive this object; the block name
  // is copied as the prefix of the message.
  BlockCheck(const char* block, std::string& error) : block_(block), error_(error) {}
  bool ok() const { return ok_; }

  // 100 itself passes: a roll draws 0 to 99 and succeeds below the ratio, so 100 already means
  // certain and a higher value adds nothing.
  void Ratio(const char* key, int value) {
    if (value > 100) Fail(std::string(key) + " " + std::to_string(value) + " is above 100");
  }
  void Water(const GeneratorDesc::WaterRatios& w) {
    Ratio("wall_water_ratio", w.wall_water_ratio);
    Ratio("maze_water_ratio", w.maze_water_ratio);
    Ratio("waterway_ratio", w.waterway_ratio);
    Ratio("pond_ratio", w.pond_ratio);
  }
  // Equal values pass, which gives a fixed size or count.
  void Order(const char* low, int lowValue, const char* high, int highValue) {
    if (lowValue > highValue) Fail(std::string(low) + " is above " + high);
  }
  // A room of `size` keeps `margin` cells from both sides of an area
  // `extent` cells across (the room placement's rule).
  void Fits(const char* key, int size, int extent, int margin, const std::string& area) {
    // The + 1 is there because a room's edges are inclusive: in an area from 0 to 20 with margin 3
    // a room can span 3 to 17, which is 15 cells, so 15 passes and 16 fails.
    if (size > extent - 2 * margin + 1) {
      Fail(std::string(key) + " " + std::to_string(size) + " does not fit " + area);
    }
  }
  void Require(bool holds, const std::string& what) {
    if (!holds) Fail(what);
  }

 private:
  // Later failures return here without touching the text, so a caller can run all its tests in a
  // row and read ok() once at the end.
  void Fail(const std::string& what) {
    if (!ok_) return;
    ok_ = false;
    error_ = block_ + ": " + what;
  }
  std::string block_;
  std::string& error_;
  bool ok_ = true;
};

// Completes the Fits message, as in "Warp: room_width_min 36 does not fit a floor 40 cells
// across".
std::string Across(int cells, const char* what) { return "a " + std::string(what) + " " + std::to_string(cells) + " cells across"; }

bool CheckBigOneRoom(const GeneratorDesc::BigOneRoomBlock& d, int w, int h, std::string& error) {
  BlockCheck c("BigOneRoom", error);
  c.Water(d.water);
  c.Ratio("room_maze_ratio", d.room_maze_ratio);
  // The three ratios are not held to 100; it is enough that one of them is above 0, so that there
  // is a room size to choose.
  if (d.big_ratio + d.medium_ratio + d.small_ratio == 0) {
    c.Require(false, std::string("big_ratio, medium_ratio and small_ratio are all 0"));
  }
  // The sizes of a kind with ratio 0 are not tested, so a block may leave them unset or out of
  // order.
  if (d.medium_ratio > 0) {
    c.Order("medium_width_min", d.medium_width_min, "medium_width_max", d.medium_width_max);
    c.Order("medium_height_min", d.medium_height_min, "medium_height_max", d.medium_height_max);
    c.Fits("medium_width_min", d.medium_width_min, w, kRoomMargin, Across(w, "floor"));
    c.Fits("medium_height_min", d.medium_height_min, h, kRoomMargin, Across(h, "floor"));
  }
  if (d.small_ratio > 0) {
    c.Order("small_width_min", d.small_width_min, "small_width_max", d.small_width_max);
    c.Order("small_height_min", d.small_height_min, "small_height_max", d.small_height_max);
    c.Fits("small_width_min", d.small_width_min, w, kRoomMargin, Across(w, "floor"));
    c.Fits("small_height_min", d.small_height_min, h, kRoomMargin, Across(h, "floor"));
  }
  return c.ok();
}

// Shared by the two- and four-part layouts: the caller passes the block's name for the message and
// the size of one part, and the smallest room must fit that part.
bool CheckPartition(const char* name, const GeneratorDesc::PartitionBlock& d, int areaW, int areaH,
                    std::string& error) {
  BlockCheck c(name, error);
  c.Water(d.water);
  c.Order("room_width_min", d.room_width_min, "room_width_max", d.room_width_max);
  c.Order("room_height_min", d.room_height_min, "room_height_max", d.room_height_max);
  c.Fits("room_width_min", d.room_width_min, areaW, kRoomMargin, Across(areaW, "room area"));
  c.Fits("room_height_min", d.room_height_min, areaH, kRoomMargin, Across(areaH, "room area"));
  return c.ok();
}

// The centre cells of the twelve-partition grid and the spiral cells hold a
// passage point this far from their lines and a room of 3 with its margin.
constexpr int kPointCell = 9;

bool CheckTwelvePartition(const GeneratorDesc::TwelvePartitionBlock& d, int w, int h, std::string& error) {
  BlockCheck c("TwelvePartition", error);
  c.Water(d.water);
  c.Ratio("room_maze_ratio", d.room_maze_ratio);
  c.Require(d.room_width_max >= kMinRoomSize && d.room_height_max >= kMinRoomSize,
            "room_width_max and room_height_max must be 3 or more");
  // The shorter side sets the cell for both directions, so it must be at least 36: 35 / 4 gives 8
  // and fails. The 9 in the message is plain text and must follow kPointCell.
  const int cell = std::min(w, h) / 4;
  c.Require(cell >= kPointCell, "a floor " + std::to_string(w) + " x " + std::to_string(h) +
                                    " makes grid cells of " + std::to_string(cell) + ", below 9");
  return c.ok();
}

// Tests the tightest grid, since fewer columns or rows make larger cells. A floor 40 wide has
// cells of 10, so room_width_min may be at most 10 - 4 + 1 = 7.
bool CheckNPartition(const GeneratorDesc::NPartitionBlock& d, int w, int h, std::string& error) {
  BlockCheck c("NPartition", error);
  c.Water(d.water);
  c.Ratio("room_expand_ratio", d.room_expand_ratio);
  c.Ratio("room_maze_ratio", d.room_maze_ratio);
  // Up to four columns and rows; a grid room keeps 2 cells from its lines.
  c.Fits("room_width_min", d.room_width_min, w / 4, 2, Across(w / 4, "grid cell"));
  c.Fits("room_height_min", d.room_height_min, h / 4, 2, Across(h / 4, "grid cell"));
  return c.ok();
}

// Repeats the thirds computed in FourRooms::Generate. The left room's area has the top one's two
// sizes swapped, and the bottom and right areas are at least as deep, so one test covers all four.
// The shorter side must be 23 or more: 23 gives t 7 and tt 15, leaving 3 by 4 cells, while 22
// gives 7 and 14, leaving 2 across.
bool CheckFourRooms(const GeneratorDesc::FourRoomsBlock& d, int w, int h, std::string& error) {
  BlockCheck c("FourRooms", error);
  c.Water(d.water);
  c.Ratio("center_connect_rario", d.center_connect_rario);
  c.Ratio("room_maze_ratio", d.room_maze_ratio);
  const int s = std::min(w, h);
  const int t = s / 3;
  const int tt = 2 * s / 3;
  // The top room's area is tt - t across and t + 2 down.
  c.Require(kMinRoomSize <= tt - t - 2 * kRoomMargin + 1 && kMinRoomSize <= t + 2 - 2 * kRoomMargin + 1,
            "a floor " + std::to_string(w) + " x " + std::to_string(h) + " is too small for the four rooms");
  return c.ok();
}

bool CheckSpiralWay(const GeneratorDesc::SpiralWayBlock& d, int w, int h, std::string& error) {
  BlockCheck c("SpiralWay", error);
  c.Water(d.water);
  c.Order("room_count_min", d.room_count_min, "room_count_max", d.room_count_max);
  c.Ratio("room_maze_ratio", d.room_maze_ratio);
  // Five columns and three rows of cells mean a floor of at least 45 x 27.
  c.Require(w / 5 >= kPointCell && h / 3 >= kPointCell,
            "a floor " + std::to_string(w) + " x " + std::to_string(h) + " makes cells of " + std::to_string(w / 5) +
                " x " + std::to_string(h / 3) + ", below 9 x 9");
  return c.ok();
}

bool CheckQuadrangle(const GeneratorDesc::QuadrangleBlock& d, int w, int h, std::string& error) {
  BlockCheck c("Quadrangle", error);
  c.Water(d.water);
  c.Order("room_count_min", d.room_count_min, "room_count_max", d.room_count_max);
  c.Ratio("room_expand_ratio", d.room_expand_ratio);
  c.Ratio("room_maze_ratio", d.room_maze_ratio);
  c.Ratio("center_maze_ratio", d.center_maze_ratio);
  c.Require(d.room_size_max >= kMinRoomSize, "room_size_max must be 3 or more");
  // The configured centre size counts only above a floor-based minimum: on a floor 40 wide, widths
  // up to 19 all become 40 / 3 + 6 = 19. The room then spans cx 10 to 29, both inclusive, hence
  // the + 1 in the message. Both edges must stay inside the border, from 1 to w - 2.
  const int cw = std::max<int>(d.center_room_width, w / 3 + 6);
  const int ch = std::max<int>(d.center_room_height, 8);
  const int cx = (w - cw) / 2;
  const int cy = (h - ch) / 2;
  c.Require(cx >= 1 && cx + cw <= w - 2 && cy >= 1 && cy + ch <= h - 2,
            "the centre room of " + std::to_string(cw + 1) + " x " + std::to_string(ch + 1) +
                " cells does not fit a floor " + std::to_string(w) + " x " + std::to_string(h));
  return c.ok();
}

bool CheckWarp(const GeneratorDesc::WarpBlock& d, int w, int h, std::string& error) {
  BlockCheck c("Warp", error);
  c.Water(d.water);
  c.Order("room_count_min", d.room_count_min, "room_count_max", d.room_count_max);
  c.Order("room_width_min", d.room_width_min, "room_width_max", d.room_width_max);
  c.Order("room_height_min", d.room_height_min, "room_height_max", d.room_height_max);
  c.Ratio("room_expand_ratio", d.room_expand_ratio);
  c.Fits("room_width_min", d.room_width_min, w, kRoomMargin, Across(w, "floor"));
  c.Fits("room_height_min", d.room_height_min, h, kRoomMargin, Across(h, "floor"));
  return c.ok();
}

}  // namespace

// Repeats the size test because it can be called directly, without CheckGeneratorParameters. It
// returns at the first failure, so the order of the tables below decides which problem is
// reported.
bool CheckStandardParameters(const GeneratorDesc& desc, int width, int height, std::string& error) {
  if (width < kMinSide || width > kMaxSide || height < kMinSide || height > kMaxSide) {
    return fail(error, "map size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 3 to 127");
  }
  const auto& s = desc.Standard;
  const struct {
    const char* key;
    int value;
  } ratios[] = {{"wall_water_ratio", s.water.wall_water_ratio}, {"maze_water_ratio", s.water.maze_water_ratio},
                {"waterway_ratio", s.water.waterway_ratio},     {"pond_ratio", s.water.pond_ratio},
                {"room_expand_ratio", s.room_expand_ratio},     {"room_maze_ratio", s.room_maze_ratio}};
  for (const auto& r : ratios) {
    if (r.value > 100) return fail(error, std::string("Standard.") + r.key + " " + std::to_string(r.value) + " is above 100");
  }
  const struct {
    const char* low;
    const char* high;
    int min, max;
  } ranges[] = {{"room_count_min", "room_count_max", s.room_count_min, s.room_count_max},
                {"partition_extra_min", "partition_extra_max", s.partition_extra_min, s.partition_extra_max},
                {"corridor_extra_min", "corridor_extra_max", s.corridor_extra_min, s.corridor_extra_max}};
  for (const auto& r : ranges) {
    if (r.min > r.max) return fail(error, std::string("Standard.") + r.low + " is above " + r.high);
  }
  if (s.room_count_max > kMaxJoinedRooms) {
    return fail(error, "Standard.room_count_max " + std::to_string(s.room_count_max) + " is above 16");
  }
  // Here the largest room must fit, whereas the Fits calls above test the smallest: a floor 40
  // wide allows a maximum of 34. The lower bound also comes from kRoomMargin, so changing the
  // margin moves both limits.
  if (s.room_width_max < kRoomMargin || s.room_width_max + 2 * kRoomMargin > width) {
    return fail(error, "Standard.room_width_max " + std::to_string(s.room_width_max) + " does not fit a floor " +
                           std::to_string(width) + " wide");
  }
  if (s.room_height_max < kRoomMargin || s.room_height_max + 2 * kRoomMargin > height) {
    return fail(error, "Standard.room_height_max " + std::to_string(s.room_height_max) + " does not fit a floor " +
                           std::to_string(height) + " high");
  }
  return true;
}

// Reads just the block that belongs to the type, so mistakes in the other blocks of the same
// description go unreported.
bool CheckGeneratorParameters(eGenerateType type, const GeneratorDesc& desc, int width, int height,
                              std::string& error) {
  if (width < kMinSide || width > kMaxSide || height < kMinSide || height > kMaxSide) {
    return fail(error, "map size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 3 to 127");
  }
  switch (type) {
    case eGenerateType::Standard: return CheckStandardParameters(desc, width, height, error);
    case eGenerateType::BigOneRoom: return CheckBigOneRoom(desc.BigOneRoom, width, height, error);
    case eGenerateType::DualPartition:
      // One part is half the floor less 2 columns, at full height: a width of 60 gives 28, so
      // room_width_min may be at most 23.
      return CheckPartition("DualPartition", desc.DualPartition, (width >> 1) - 2, height, error);
    case eGenerateType::QuadPartition:
      return CheckPartition("QuadPartition", desc.QuadPartition, width >> 1, height >> 1, error);
    case eGenerateType::TwelvePartition: return CheckTwelvePartition(desc.TwelvePartition, width, height, error);
    case eGenerateType::NPartition: return CheckNPartition(desc.NPartition, width, height, error);
    case eGenerateType::FourRooms: return CheckFourRooms(desc.FourRooms, width, height, error);
    // Both spiral types read the same block, and their messages carry the same "SpiralWay" prefix.
    case eGenerateType::SpiralWay:
    case eGenerateType::LinkedSpiralWay: return CheckSpiralWay(desc.SpiralWay, width, height, error);
    case eGenerateType::Quadrangle: return CheckQuadrangle(desc.Quadrangle, width, height, error);
    case eGenerateType::Warp: return CheckWarp(desc.Warp, width, height, error);
  }
  // Reached by a value that matches no case, such as a number cast to the enum.
  return fail(error, "generate type " + std::to_string(static_cast<int>(type)) + " is not one of the eleven");
}
