#include "game/map/generators/generatorcheck.h"

#include <string>

namespace {

// The largest floor side a layout can address (signed-byte coordinates).
constexpr int kMaxSide = 127;
constexpr int kMinSide = 3;
// At most this many rooms take part in joining.
constexpr int kMaxJoinedRooms = 16;
// A room keeps this many cells from each side of its area.
constexpr int kRoomMargin = 3;

bool fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

}  // namespace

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
