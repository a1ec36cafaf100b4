/*
 * Walks a 4 x 4 grid row by row, drawing a hub point in each centre cell and placing a room in
 * each border cell. The special rooms are picked by number before the walk, and the corridors are
 * laid after it from fixed room numbers and the hubs. Both steps therefore need rooms_ to start
 * empty and grow by one per border cell, in walk order. JoinAcross and JoinDown lead each long
 * corridor through two hubs, so one horizontal and one vertical corridor meet at every hub.
 */
#include "game/map/generators/twelvepartition.h"

#include <algorithm>

namespace {

constexpr int kGrid = 4;
constexpr int kRoomMargin = 3;
constexpr int kMinRoomSize = 3;
// A hub keeps this far from its cell's left and top lines (one more from the
// right and bottom ones); the corridor pieces through it reach this far.
constexpr int kHubInset = 4;
constexpr int kHubArm = 3;

GeneratorPoint Point(int x, int y) { return {static_cast<int8_t>(x), static_cast<int8_t>(y)}; }

}  // namespace

bool TwelvePartition::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::TwelvePartitionBlock& d = all.TwelvePartition;
  const int s = std::min<int>(width_, height_);
  const int offX = (width_ - s) / 2;
  const int offY = (height_ - s) / 2;

  int house = -1;
  int shop = -1;
  if (flags_ & GenRequestMonsterHouse) house = static_cast<int>(DrawBelow(12));
  if (flags_ & GenRequestShop) {
    if (flags_ & GenRequestMonsterHouse) {
      const auto u = static_cast<int>(DrawBelow(11));
      // Drawing from 11 and stepping over the house keeps the two apart without a redraw: with
      // house 5, draws 0 to 4 stand and 5 to 10 become 6 to 11.
      shop = u < house ? u : u + 1;
    } else {
      shop = static_cast<int>(DrawBelow(12));
    }
  }

  int top = offY;
  for (int i = 1; i <= kGrid; ++i) {
    const int bottom = offY + i * s / kGrid;
    int left = offX;
    for (int j = 1; j <= kGrid; ++j) {
      const int right = offX + j * s / kGrid;
      const bool centre = (i == 2 || i == 3) && (j == 2 || j == 3);
      if (centre) {
        GeneratorPoint& hub = hubs_[static_cast<size_t>((i - 2) * 2 + (j - 2))];
        // A cell from 12 to 24 passes the bounds 16 and 19, so the arms stay within 13 to 22. The
        // bounds are in order only for cells at least 9 wide, which takes a square side of 36 or
        // more.
        hub.x = static_cast<int8_t>(Range(left + kHubInset, right - kHubInset - 1));
        hub.y = static_cast<int8_t>(Range(top + kHubInset, bottom - kHubInset - 1));
      } else {
        const GeneratorRect area{std::max(0, left - 1), std::max(0, top - 1), std::min<int>(right + 1, width_),
                                 std::min<int>(bottom + 1, height_)};
        // The number the next room will get; a house or shop left at -1 never matches it.
        const auto k = static_cast<int>(rooms_.size());
        if (k == house) {
          const int room = PlaceRandomRoom(area, monsterHouseWidth_, monsterHouseHeight_, d.room_width_max,
                                           d.room_height_max, true, kRoomMargin);
          rooms_[static_cast<size_t>(room)].kind = eRoomType::MonsterHouse;
        } else if (k == shop) {
          const int room =
              PlaceRandomRoom(area, shopWidth_, shopHeight_, d.room_width_max, d.room_height_max, false, kRoomMargin);
          rooms_[static_cast<size_t>(room)].kind = eRoomType::Shop;
        } else {
          PlaceRandomRoom(area, kMinRoomSize, kMinRoomSize, d.room_width_max, d.room_height_max, true, kRoomMargin);
        }
      }
      left = right;
    }
    top = bottom;
  }

  ConnectRooms(0, 1, false);
  ConnectRooms(1, 2, false);
  ConnectRooms(2, 3, false);
  JoinAcross(4, 5, hubs_[0], hubs_[1]);
  JoinAcross(6, 7, hubs_[2], hubs_[3]);
  ConnectRooms(8, 9, false);
  ConnectRooms(9, 10, false);
  ConnectRooms(10, 11, false);
  // The last argument is true for rooms one above the other and false for rooms side by side.
  ConnectRooms(0, 4, true);
  ConnectRooms(4, 6, true);
  ConnectRooms(6, 8, true);
  JoinDown(1, 9, hubs_[0], hubs_[2]);
  JoinDown(2, 10, hubs_[1], hubs_[3]);
  ConnectRooms(3, 5, true);
  ConnectRooms(5, 7, true);
  ConnectRooms(7, 11, true);
  RunMazePass(d.room_maze_ratio, d.room_maze_count);
  return true;
}

void TwelvePartition::JoinAcross(int west, int east, GeneratorPoint a, GeneratorPoint b) {
  const GeneratorPoint from = Outside(MakeDoor(west, eRoomSide::East), eRoomSide::East);
  ConnectPoints(from, Point(a.x - kHubArm, a.y), false);
  // A piece through a hub has both ends on the hub's row; a change of row is left to the pieces
  // before, between and after the hubs.
  ConnectPoints(Point(a.x - kHubArm, a.y), Point(a.x + kHubArm, a.y), false);
  ConnectPoints(Point(a.x + kHubArm, a.y), Point(b.x - kHubArm, b.y), false);
  ConnectPoints(Point(b.x - kHubArm, b.y), Point(b.x + kHubArm, b.y), false);
  const GeneratorPoint to = Outside(MakeDoor(east, eRoomSide::West), eRoomSide::West);
  ConnectPoints(to, Point(b.x + kHubArm, b.y), false);
}

void TwelvePartition::JoinDown(int north, int south, GeneratorPoint a, GeneratorPoint b) {
  const GeneratorPoint from = Outside(MakeDoor(north, eRoomSide::South), eRoomSide::South);
  ConnectPoints(from, Point(a.x, a.y - kHubArm), true);
  ConnectPoints(Point(a.x, a.y - kHubArm), Point(a.x, a.y + kHubArm), true);
  ConnectPoints(Point(a.x, a.y + kHubArm), Point(b.x, b.y - kHubArm), true);
  ConnectPoints(Point(b.x, b.y - kHubArm), Point(b.x, b.y + kHubArm), true);
  const GeneratorPoint to = Outside(MakeDoor(south, eRoomSide::North), eRoomSide::North);
  ConnectPoints(to, Point(b.x, b.y + kHubArm), true);
}
