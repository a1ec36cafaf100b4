/*
 * Starts from one partition covering the whole floor and keeps cutting the longest one in two
 * until the drawn count is reached or none is long enough, then places one room in each. The cuts
 * leave both parts at least minPart long, and count must match the list's size afterwards because
 * the room loop indexes by it.
 */
#include "game/map/generators/warpmap.h"

#include <algorithm>

namespace {

// A partition keeps at least this many cells (or partition_size_min when larger).
constexpr int kMinPartition = 9;
constexpr int kRoomMargin = 3;

}  // namespace

bool WarpMap::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::WarpBlock& d = all.Warp;
  partitions_.clear();
  int count = Range(d.room_count_min, d.room_count_max);
  partitions_.push_back({0, 0, width_, height_});
  const int minPart = std::max<int>(d.partition_size_min, kMinPartition);

  while (static_cast<int>(partitions_.size()) < count) {
    int picked = -1;
    // Only a side longer than two minimum parts can be cut: with a minimum of 9, a side of 18
    // stays whole and one of 19 can be cut. On a tie the earlier partition wins.
    int largest = 2 * minPart;
    for (int i = 0; i < static_cast<int>(partitions_.size()); ++i) {
      const GeneratorRect& p = partitions_[static_cast<size_t>(i)];
      const int extent = std::max(p.right - p.left, p.bottom - p.top);
      if (extent > largest) {
        largest = extent;
        picked = i;
      }
    }
    if (picked < 0) {
      // Fewer partitions than drawn: count drops to the real number so that the loops below stay
      // inside the list.
      count = static_cast<int>(partitions_.size());
      break;
    }
    GeneratorRect split = partitions_[static_cast<size_t>(picked)];
    if (split.right - split.left < split.bottom - split.top) {
      const int mid = (split.top + split.bottom) / 2;
      // The cut falls near the middle, within the margin, but never closer than minPart to either
      // end: for 0 to 56 with margin 4 and minimum 9 the bounds are 24 and 32.
      const int y = Range(std::max(split.top + minPart, mid - d.partition_margin),
                          std::min(split.bottom - minPart, mid + d.partition_margin));
      split.top = y;
      partitions_[static_cast<size_t>(picked)].bottom = y;
    } else {
      const int mid = (split.left + split.right) / 2;
      const int x = Range(std::max(split.left + minPart, mid - d.partition_margin),
                          std::min(split.right - minPart, mid + d.partition_margin));
      split.left = x;
      partitions_[static_cast<size_t>(picked)].right = x;
    }
    partitions_.push_back(split);
  }

  const bool expand = Roll(d.room_expand_ratio);
  int house = -1;
  if (flags_ & GenRequestMonsterHouse) {
    house = static_cast<int>(DrawBelow(static_cast<uint32_t>(count)));
    const int room = PlaceRandomRoom(partitions_[static_cast<size_t>(house)], monsterHouseWidth_,
                                     monsterHouseHeight_, d.room_width_max, d.room_height_max, expand, kRoomMargin);
    rooms_[static_cast<size_t>(room)].kind = eRoomType::MonsterHouse;
  }
  for (int i = 0; i < count; ++i) {
    // This partition already has its room, placed first, so room order can differ from partition
    // order.
    if (i == house) continue;
    PlaceRandomRoom(partitions_[static_cast<size_t>(i)], d.room_width_min, d.room_height_min, d.room_width_max,
                    d.room_height_max, expand, kRoomMargin);
  }
  return true;
}
