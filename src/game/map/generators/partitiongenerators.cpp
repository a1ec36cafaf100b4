/*
 * Computes the room areas from the grid size, fills them through the base class's room operations
 * and then joins the rooms where there is more than one. Each Generate reads only its own block of
 * the descriptor, and room kinds are set by index once the room exists. The shared random
 * generator is drawn from throughout, so moving a placement, connection or kind choice changes the
 * floors that existing seeds give.
 */
#include "game/map/generators/partitiongenerators.h"

#include "game/state/gamerandom.h"

namespace {

// Rooms keep this many cells from each side of their area (NPartition: 2).
constexpr int kRoomMargin = 3;
constexpr int kGridRoomMargin = 2;

}  // namespace

bool NonePartition::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::BigOneRoomBlock& d = all.BigOneRoom;
  const int big = d.big_ratio;
  const int medium = d.medium_ratio;
  // The floor reader replaces a block whose three weights are all 0; without
  // it, a zero total draws nothing and the small room is made.
  const auto r = static_cast<int>(DrawBelow(static_cast<uint32_t>(big + medium + d.small_ratio)));
  int room;
  // Weights of 20, 30 and 50 make 0 to 19 the big room, 20 to 49 the medium one and 50 to 99 the
  // small one.
  if (r < big) {
    room = AddRoom({1, 1, width_ - 2, height_ - 2});
  } else if (r < big + medium) {
    room = PlaceRandomRoom({0, 0, width_, height_}, d.medium_width_min, d.medium_height_min, d.medium_width_max,
                           d.medium_height_max, false, kRoomMargin);
  } else {
    room = PlaceRandomRoom({0, 0, width_, height_}, d.small_width_min, d.small_height_min, d.small_width_max,
                           d.small_height_max, false, kRoomMargin);
  }
  // The result can be ignored: a room that MakeMaze refuses, for example one with an even number
  // of columns, keeps the Normal kind and becomes the monster house below.
  if (Roll(d.room_maze_ratio)) MakeMaze(room);
  GeneratorRoom& made = rooms_[static_cast<size_t>(room)];
  if (made.kind == eRoomType::Normal) made.kind = eRoomType::MonsterHouse;
  return true;
}

bool DualPartition::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::PartitionBlock& d = all.DualPartition;
  const int half = width_ >> 1;
  // The areas stop two cells short of the middle on each side. At width 40 they are 0 to 18 and 22
  // to 40, so the left room ends by column 15 and the right one starts at 25 or later.
  const int left = PlaceRandomRoom({0, 0, half - 2, height_}, d.room_width_min, d.room_height_min, d.room_width_max,
                                   d.room_height_max, false, kRoomMargin);
  const int right = PlaceRandomRoom({half + 2, 0, width_, height_}, d.room_width_min, d.room_height_min,
                                    d.room_width_max, d.room_height_max, false, kRoomMargin);
  ConnectRooms(left, right, false);
  const int house = (GameRandom::Instance().nextUInt32() & 1) == 0 ? left : right;
  rooms_[static_cast<size_t>(house)].kind = eRoomType::MonsterHouse;
  return true;
}

bool QuadPartition::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::PartitionBlock& d = all.QuadPartition;
  const int w = width_;
  const int h = height_;
  const int hw = w >> 1;
  const int hh = h >> 1;
  // Clockwise from the top left, so index 2 is the bottom right; byBits below uses a different
  // order.
  const GeneratorRect areas[4] = {{0, 0, hw, hh}, {hw, 0, w, hh}, {hw, hh, w, h}, {0, hh, hw, h}};
  int room[4];
  for (int i = 0; i < 4; ++i) {
    room[i] = PlaceRandomRoom(areas[i], d.room_width_min, d.room_height_min, d.room_width_max, d.room_height_max,
                              false, kRoomMargin);
  }
  const int topLeft = room[0];
  const int topRight = room[1];
  const int bottomRight = room[2];
  const int bottomLeft = room[3];
  ConnectRooms(topLeft, topRight, false);
  ConnectRooms(topRight, bottomRight, true);
  ConnectRooms(bottomLeft, bottomRight, false);
  ConnectRooms(topLeft, bottomLeft, true);
  // The low two bits name the corner: top-left, top-right, bottom-left, bottom-right.
  const int byBits[4] = {topLeft, topRight, bottomLeft, bottomRight};
  rooms_[static_cast<size_t>(byBits[GameRandom::Instance().nextUInt32() & 3])].kind = eRoomType::MonsterHouse;
  return true;
}

bool NPartition::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::NPartitionBlock& d = all.NPartition;
  const uint32_t r = DrawBelow(100);
  // Two columns come up in 30 of 100 draws, three in 50 and four in 20.
  columns_ = r < 30 ? 2 : r < 80 ? 3 : 4;
  rows_ = Range(2, 4);
  const int n = columns_ * rows_;

  int house = -1;
  int shop = -1;
  if (flags_ & GenRequestMonsterHouse) house = static_cast<int>(DrawBelow(static_cast<uint32_t>(n)));
  if (flags_ & GenRequestShop) {
    if (flags_ & GenRequestMonsterHouse) {
      const auto u = static_cast<int>(DrawBelow(static_cast<uint32_t>(n - 1)));
      // Drawing from one cell fewer and stepping over the house keeps the two apart with equal
      // chances. With 6 cells and the house at 2, draws 0 and 1 stay, while 2 to 4 become 3 to 5.
      shop = u < house ? u : u + 1;
    } else {
      shop = static_cast<int>(DrawBelow(static_cast<uint32_t>(n)));
    }
  }

  int top = 0;
  for (int i = 1; i <= rows_; ++i) {
    // Multiplying before dividing spreads the remainder and ends exactly on the height: 50 in 4
    // rows splits at 12, 25, 37 and 50.
    const int bottom = height_ * i / rows_;
    int left = 0;
    for (int j = 1; j <= columns_; ++j) {
      const int right = width_ * j / columns_;
      const GeneratorRect cell{left, top, right, bottom};
      const int cw = right - left;
      const int ch = bottom - top;
      // The room count serves as the grid position, row by row, so the room list must be empty
      // when the build starts. An unrequested house or shop stays -1 and never matches.
      const auto k = static_cast<int>(rooms_.size());
      // The shop is never expanded and skips the expansion roll, so it keeps its plain rectangle.
      if (k == shop) {
        const int room = PlaceRandomRoom(cell, shopWidth_, shopHeight_, cw, ch, false, kGridRoomMargin);
        rooms_[static_cast<size_t>(room)].kind = eRoomType::Shop;
      } else {
        const bool expand = Roll(d.room_expand_ratio);
        if (k == house) {
          const int room = PlaceRandomRoom(cell, monsterHouseWidth_, monsterHouseHeight_, cw, ch, expand,
                                           kGridRoomMargin);
          rooms_[static_cast<size_t>(room)].kind = eRoomType::MonsterHouse;
        } else {
          PlaceRandomRoom(cell, d.room_width_min, d.room_height_min, cw, ch, expand, kGridRoomMargin);
        }
      }
      left = right;
    }
    top = bottom;
  }

  // Relies on room index = row * columns_ + column. In a grid of 3 columns and 2 rows this joins
  // 0-1, 1-2, 3-4 and 4-5, and the next loop 0-3, 1-4 and 2-5.
  for (int row = 0; row < rows_; ++row) {
    for (int c = 0; c + 1 < columns_; ++c) ConnectRooms(row * columns_ + c, row * columns_ + c + 1, false);
  }
  for (int row = 0; row + 1 < rows_; ++row) {
    for (int c = 0; c < columns_; ++c) ConnectRooms(row * columns_ + c, (row + 1) * columns_ + c, true);
  }
  // Runs after the connections because MakeMaze leaves entrances open and can only do so for doors
  // already made. The shop and the monster house are no longer Normal, so they are not candidates.
  RunMazePass(d.room_maze_ratio, d.room_maze_count);
  return true;
}
