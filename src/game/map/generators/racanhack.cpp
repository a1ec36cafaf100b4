/*
 * Cuts the floor into partitions, puts rooms into some of them and joins neighbours along a graph
 * of links. Split fills partitions_, the shuffled order_ decides which partitions get rooms,
 * PlaceRooms hands out the group bits, MakeLinks lists the neighbouring pairs and JoinRooms carves
 * links until the bits show one group. Links and order_ refer to partitions by index, so
 * partitions_ must keep its size and sequence once Split is done. CarveLink digs both the joining
 * links and the extra ones.
 */
#include "game/map/generators/racanhack.h"

#include <algorithm>

#include "game/state/gamerandom.h"

namespace {

// Only an area wider or taller than this is split; each half keeps at least
// 9 cells so a room with its margin fits.
constexpr int kSplitExtent = 18;
constexpr int kSplitKeep = 9;
// Special rooms need this much more than their size in a partition.
constexpr int kSpecialSlack = 6;
constexpr int kRoomMargin = 3;
// Smallest room plus a margin on both sides is 3 + 3 + 3 = 9, the same as kSplitKeep.
constexpr int kMinRoomSize = 3;
// A passage point keeps this far from the partition's left and top lines
// (and one more from its right and bottom ones).
constexpr int kPointInset = 4;

// Partition lines and points are stored as int8_t, so a coordinate has to stay within 127.
int8_t Byte(int v) { return static_cast<int8_t>(v); }

}  // namespace

bool Racanhack::IsTreasure(const MapPartition& partition) const {
  // An empty partition has room -1, so the sign is tested before it is used as an index.
  return partition.room >= 0 && rooms_[static_cast<size_t>(partition.room)].kind == eRoomType::BuriedTreasure;
}

bool Racanhack::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::StandardBlock& desc = all.Standard;
  partitions_.clear();
  order_.clear();
  links_.clear();

  // Not const, because Split lowers it when the floor cannot be cut into enough partitions.
  int roomCount = Range(desc.room_count_min, desc.room_count_max);
  Split(desc, roomCount);

  order_.resize(partitions_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  ShuffleArray(order_.data(), static_cast<int>(order_.size()));

  PlaceRooms(desc, roomCount);

  for (int index : order_) {
    MapPartition& p = partitions_[static_cast<size_t>(index)];
    if (p.room >= 0) continue;
    // Points must exist before any link is carved, as CarveLink reads them. In the narrowest
    // partition a split leaves, 9 cells, the range shrinks to the single offset 4.
    p.point.x = Byte(Range(p.left + kPointInset, p.right - kPointInset - 1));
    p.point.y = Byte(Range(p.top + kPointInset, p.bottom - kPointInset - 1));
  }

  if (flags_ & GenNoCorridors) {
    // Closed rooms, but a shop keeps a door on every side.
    for (int room = 0; room < static_cast<int>(rooms_.size()); ++room) {
      if (rooms_[static_cast<size_t>(room)].kind != eRoomType::Shop) continue;
      for (eRoomSide side : {eRoomSide::West, eRoomSide::North, eRoomSide::East, eRoomSide::South}) {
        MakeDoor(room, side);
      }
    }
  } else {
    MakeLinks();
    JoinRooms();
    const int extra = Range(desc.corridor_extra_min, desc.corridor_extra_max);
    if (extra > 0) {
      std::vector<int> candidates;
      for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
        const PartitionLink& link = links_[static_cast<size_t>(i)];
        // A zero mask here marks an empty partition that took no bits from the joining. Leaving
        // those out keeps the extra corridors between partitions that are already joined, where
        // they close loops.
        if (!link.carved && partitions_[static_cast<size_t>(link.a)].groupMask != 0 &&
            partitions_[static_cast<size_t>(link.b)].groupMask != 0) {
          candidates.push_back(i);
        }
      }
      ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
      for (int carved = 0; carved < extra && !candidates.empty(); ++carved) {
        CarveLink(candidates.back());
        candidates.pop_back();
      }
    }
  }

  if (desc.room_maze_count != 0 && Roll(desc.room_maze_ratio)) {
    int made = 0;
    for (int index : order_) {
      if (made >= desc.room_maze_count) break;
      const int room = partitions_[static_cast<size_t>(index)].room;
      // A room that MakeMaze turns down does not count, so the walk goes on to the next one in the
      // order.
      if (room >= 0 && rooms_[static_cast<size_t>(room)].kind == eRoomType::Normal && MakeMaze(room)) ++made;
    }
  }
  return true;
}

void Racanhack::Split(const GeneratorDesc::StandardBlock& desc, int& roomCount) {
  // The extra partitions come on top of one per room; they are the ones that end up with only a
  // passage point.
  int partCount = Range(desc.partition_extra_min, desc.partition_extra_max) + roomCount;
  partitions_.reserve(static_cast<size_t>(std::max(partCount, 1)));
  MapPartition& whole = partitions_.emplace_back();
  whole.right = width_;
  whole.bottom = height_;

  while (static_cast<int>(partitions_.size()) < partCount) {
    int picked = -1;
    int largest = kSplitExtent;
    for (int i = 0; i < static_cast<int>(partitions_.size()); ++i) {
      const MapPartition& p = partitions_[static_cast<size_t>(i)];
      const int extent = std::max(p.right - p.left, p.bottom - p.top);
      // The strict test leaves areas of 18 or less whole and gives ties to the lowest index.
      if (extent > largest) {
        largest = extent;
        picked = i;
      }
    }
    // Nothing is large enough to cut any more. If 12 partitions were wanted and 9 exist, roomCount
    // drops to at most 9 so that it does not exceed the partitions.
    if (picked < 0) {
      partCount = static_cast<int>(partitions_.size());
      roomCount = std::min(roomCount, partCount);
      break;
    }
    MapPartition split = partitions_[static_cast<size_t>(picked)];
    split.links.clear();
    if (split.right - split.left < split.bottom - split.top) {
      const int mid = (split.top + split.bottom) / 2;
      // The cut falls within partition_margin of the middle but leaves 9 cells on both sides. A
      // height of 20 with a margin of 4 gives 9 to 11 instead of 6 to 14. As the extent is over
      // 18, the limits cannot cross.
      const int y = Range(std::max(split.top + kSplitKeep, mid - desc.partition_margin),
                          std::min(split.bottom - kSplitKeep, mid + desc.partition_margin));
      split.top = Byte(y);
      // Both halves store the same line. MakeLinks recognises neighbours by that equality, so the
      // two values must not drift apart.
      partitions_[static_cast<size_t>(picked)].bottom = Byte(y);
    } else {
      const int mid = (split.left + split.right) / 2;
      const int x = Range(std::max(split.left + kSplitKeep, mid - desc.partition_margin),
                          std::min(split.right - kSplitKeep, mid + desc.partition_margin));
      split.left = Byte(x);
      partitions_[static_cast<size_t>(picked)].right = Byte(x);
    }
    partitions_.push_back(split);
  }
}

void Racanhack::PlaceRooms(const GeneratorDesc::StandardBlock& desc, int roomCount) {
  // The next free group bit. It moves on only when a room takes it, so a request that found no
  // partition leaves no gap.
  uint16_t mask = 1;
  const bool expand = Roll(desc.room_expand_ratio);
  const auto fits = [](const MapPartition& p, int w, int h) {
    // The comparison is strict: a room 5 wide needs a partition of at least 12.
    return w + kSpecialSlack < p.right - p.left && h + kSpecialSlack < p.bottom - p.top;
  };
  // Returns a pointer into partitions_, which stays valid because nothing is added to that vector
  // here. Null means that no partition fits, and the request is then dropped.
  const auto first = [&](int w, int h, bool mayHoldRoom) -> MapPartition* {
    for (int index : order_) {
      MapPartition& p = partitions_[static_cast<size_t>(index)];
      if ((mayHoldRoom || p.room < 0) && fits(p, w, h)) return &p;
    }
    return nullptr;
  };

  if (flags_ & GenRequestShop) {
    if (MapPartition* p = first(shopWidth_, shopHeight_, true)) {
      p->room = PlaceRandomRoom(p->Rect(), shopWidth_, shopHeight_, desc.room_width_max, desc.room_height_max,
                                false, kRoomMargin);
      rooms_[static_cast<size_t>(p->room)].kind = eRoomType::Shop;
      p->groupMask = 1;
      mask = 2;
    }
  }
  if (flags_ & GenRequestMonsterHouse) {
    if (MapPartition* p = first(monsterHouseWidth_, monsterHouseHeight_, false)) {
      p->room = PlaceRandomRoom(p->Rect(), monsterHouseWidth_, monsterHouseHeight_, desc.room_width_max,
                                desc.room_height_max, expand, kRoomMargin);
      rooms_[static_cast<size_t>(p->room)].kind = eRoomType::MonsterHouse;
      p->groupMask = mask;
      mask = static_cast<uint16_t>(mask * 2);
    }
  }
  if (flags_ & GenRequestTreasure) {
    if (MapPartition* p = first(treasureWidth_, treasureHeight_, false)) {
      // Minimum and maximum are equal, so the size is fixed. The partition keeps groupMask 0 and
      // uses up no bit, so JoinRooms does not wait for a room that MakeLinks leaves without links.
      p->room = PlaceRandomRoom(p->Rect(), treasureWidth_, treasureHeight_, treasureWidth_, treasureHeight_, false,
                                kRoomMargin);
      rooms_[static_cast<size_t>(p->room)].kind = eRoomType::BuriedTreasure;
    }
  }
  for (int index : order_) {
    // Special rooms count as well: a roomCount of 6 with three of them placed leaves three
    // ordinary rooms.
    if (static_cast<int>(rooms_.size()) >= roomCount) break;
    MapPartition& p = partitions_[static_cast<size_t>(index)];
    if (p.room >= 0) continue;
    p.room = PlaceRandomRoom(p.Rect(), kMinRoomSize, kMinRoomSize, desc.room_width_max, desc.room_height_max, expand,
                             kRoomMargin);
    p.groupMask = mask;
    mask = static_cast<uint16_t>(mask * 2);
  }
  // Three joined rooms use bits 1, 2 and 4, leave mask at 8 and give 7. After 16 rooms mask wraps
  // to 0, which gives 0xFFFF here, and further rooms get an empty mask.
  allMask_ = static_cast<uint16_t>(mask - 1);
}

void Racanhack::MakeLinks() {
  for (size_t i = 0; i < order_.size(); ++i) {
    for (size_t j = i + 1; j < order_.size(); ++j) {
      MapPartition& p = partitions_[static_cast<size_t>(order_[i])];
      MapPartition& q = partitions_[static_cast<size_t>(order_[j])];
      if (IsTreasure(p) || IsTreasure(q)) continue;
      bool vertical;
      // Touching is enough: partitions that meet only at a corner pass too, and this first test
      // makes their link horizontal.
      if ((p.left == q.right || p.right == q.left) && p.top <= q.bottom && q.top <= p.bottom) {
        vertical = false;
      } else if ((p.top == q.bottom || p.bottom == q.top) && q.right >= p.left && p.right >= q.left) {
        vertical = true;
      } else {
        continue;
      }
      const int link = static_cast<int>(links_.size());
      links_.push_back({order_[i], order_[j], vertical, false});
      // Both ends keep the index so that Spread can follow the link from either one.
      p.links.push_back(link);
      q.links.push_back(link);
    }
  }
}

void Racanhack::JoinRooms() {
  for (;;) {
    int best = -1;
    int bestSum = 0;
    for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
      const PartitionLink& link = links_[static_cast<size_t>(i)];
      const MapPartition& a = partitions_[static_cast<size_t>(link.a)];
      const MapPartition& b = partitions_[static_cast<size_t>(link.b)];
      // Equal masks mean already joined, or both empty. An empty partition next to a joined one
      // differs, so it can serve as a stepping stone.
      if (link.carved || a.groupMask == b.groupMask) continue;
      const int sum = a.linkCount + b.linkCount;
      // Prefers the pair with the fewest joining links so far, which spreads corridors over the
      // floor. The first link wins a tie, and links follow the shuffled order.
      if (best < 0 || sum < bestSum) {
        best = i;
        bestSum = sum;
      }
    }
    if (best < 0) return;
    CarveLink(best);
    const PartitionLink& link = links_[static_cast<size_t>(best)];
    MapPartition& a = partitions_[static_cast<size_t>(link.a)];
    MapPartition& b = partitions_[static_cast<size_t>(link.b)];
    const auto joined = static_cast<uint16_t>(a.groupMask | b.groupMask);
    // Masks 1 and 6 with allMask_ 7 finish the joining. The two groups keep their separate masks
    // after this return; Generate only compares them with zero.
    if ((joined & allMask_) == allMask_) return;
    // Both ends need a call. If b was empty, a already holds every joined bit and its call stops
    // at once without reaching b.
    Spread(link.a, joined);
    Spread(link.b, joined);
    ++a.linkCount;
    ++b.linkCount;
  }
}

// Spreads through carved links. A partition that holds every bit already
// stops the spread; within a joined group all masks are equal, so this is
// the same as stopping at an equal mask, and it cannot go round a loop.
void Racanhack::Spread(int index, uint16_t mask) {
  MapPartition& p = partitions_[static_cast<size_t>(index)];
  if ((p.groupMask | mask) == p.groupMask) return;
  // Set before the recursion, because the neighbour follows the same link back and must find the
  // bits already here.
  p.groupMask = static_cast<uint16_t>(p.groupMask | mask);
  for (int i : p.links) {
    const PartitionLink& link = links_[static_cast<size_t>(i)];
    if (link.carved) Spread(link.a == index ? link.b : link.a, mask);
  }
}

void Racanhack::CarveLink(int index) {
  PartitionLink& link = links_[static_cast<size_t>(index)];
  if (link.carved) return;
  const MapPartition& p = partitions_[static_cast<size_t>(link.a)];
  const MapPartition& q = partitions_[static_cast<size_t>(link.b)];
  if (p.room >= 0 && q.room >= 0) {
    ConnectRoomsAtBoundary(p.room, q.room, p.Rect(), link.vertical);
  } else if (p.room < 0 && q.room < 0) {
    ConnectPointsAtBoundary(p.point, q.point, p.Rect(), link.vertical);
  } else {
    const MapPartition& withRoom = p.room >= 0 ? p : q;
    const MapPartition& withPoint = p.room >= 0 ? q : p;
    eRoomSide side;
    if (link.vertical) {
      // The point lies well inside the neighbouring partition, so comparing it with one edge
      // settles the side. For a room partition from 15 to 30, a point at 11 means North and one at
      // 34 means South.
      side = withPoint.point.y < withRoom.top ? eRoomSide::North : eRoomSide::South;
    } else {
      side = withPoint.point.x < withRoom.left ? eRoomSide::West : eRoomSide::East;
    }
    const GeneratorPoint door = MakeDoor(withRoom.room, side);
    // As in the other two cases, the rectangle is that of the partition the path starts from.
    ConnectPointsAtBoundary(Outside(door, side), withPoint.point, withRoom.Rect(), link.vertical);
  }
  link.carved = true;
}
