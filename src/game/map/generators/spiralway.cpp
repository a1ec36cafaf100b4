/*
 * Puts rooms or passage points on a fixed grid and joins the cells through tables of cell numbers.
 * Generate draws cells from the shuffled order_ with one running index: requested rooms first,
 * then ordinary rooms, then points for the cells left over. Link may run only after that, since it
 * looks at what both cells hold to decide how to dig.
 */
#include "game/map/generators/spiralway.h"

#include <algorithm>

#include "game/state/gamerandom.h"

namespace {

// The product with kRows must stay equal to kCellCount, and the link tables below rely on this
// numbering.
constexpr int kColumns = 5;
constexpr int kRows = 3;
constexpr int kRoomMargin = 3;
constexpr int kMinRoomSize = 3;
// A cell's largest room leaves this much of the cell; a passage point keeps
// this far from the cell's left and top lines (one more from the others).
constexpr int kRoomSlack = 6;
constexpr int kPointInset = 4;

}  // namespace

bool SpiralWay::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::SpiralWayBlock& d = all.SpiralWay;
  links_.clear();
  // Without this cap the room loop could run past the end of order_.
  const int roomCount = std::min(Range(d.room_count_min, d.room_count_max), kCellCount);

  int top = 0;
  for (int i = 1; i <= kRows; ++i) {
    const int bottom = height_ * i / kRows;
    int left = 0;
    for (int j = 1; j <= kColumns; ++j) {
      // Multiplying first spreads the remainder and ends exactly on the floor's edge: a width of
      // 56 gives 11, 22, 33, 44 and 56.
      const int right = width_ * j / kColumns;
      SpiralCell& cell = grid_[static_cast<size_t>((i - 1) * kColumns + (j - 1))];
      cell = SpiralCell{};
      cell.left = static_cast<int8_t>(left);
      cell.top = static_cast<int8_t>(top);
      cell.right = static_cast<int8_t>(right);
      cell.bottom = static_cast<int8_t>(bottom);
      left = right;
    }
    top = bottom;
  }
  for (int i = 0; i < kCellCount; ++i) order_[static_cast<size_t>(i)] = i;
  ShuffleArray(order_.data(), kCellCount);

  int next = 0;
  const auto room = [&](int minW, int minH, bool expand, eRoomType kind) {
    SpiralCell& cell = grid_[static_cast<size_t>(order_[static_cast<size_t>(next++)])];
    // The size limit comes from the cell and not from the parameters: a cell 11 wide allows 5.
    cell.room = PlaceRandomRoom(cell.Rect(), minW, minH, cell.right - cell.left - kRoomSlack,
                                cell.bottom - cell.top - kRoomSlack, expand, kRoomMargin);
    rooms_[static_cast<size_t>(cell.room)].kind = kind;
  };
  // Special rooms are placed whatever roomCount is, and they count towards it.
  if (flags_ & GenRequestShop) room(shopWidth_, shopHeight_, false, eRoomType::Shop);
  if (flags_ & GenRequestMonsterHouse) room(monsterHouseWidth_, monsterHouseHeight_, true, eRoomType::MonsterHouse);
  while (next < roomCount) room(kMinRoomSize, kMinRoomSize, true, eRoomType::Normal);
  for (; next < kCellCount; ++next) {
    SpiralCell& cell = grid_[static_cast<size_t>(order_[static_cast<size_t>(next)])];
    cell.point.x = static_cast<int8_t>(Range(cell.left + kPointInset, cell.right - kPointInset - 1));
    cell.point.y = static_cast<int8_t>(Range(cell.top + kPointInset, cell.bottom - kPointInset - 1));
  }

  // The inner links of the three rows, the same on every floor; the corner cells are joined below.
  for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}, {6, 7}, {7, 8}, {11, 12}, {12, 13}}) Link(a, b, false);
  corner_ = static_cast<int>(GameRandom::Instance().nextUInt32() & 3);
  const bool half = GameRandom::Instance().chance(0.5f);
  // Each corner's two ring links: across, then down or up.
  constexpr int kCornerLinks[4][2][2] = {{{0, 1}, {0, 5}}, {{4, 3}, {4, 9}}, {{10, 11}, {10, 5}}, {{14, 13}, {14, 9}}};
  for (int c = 0; c < 4; ++c) {
    // Skipping the open corner is what breaks the ring.
    if (c == corner_) continue;
    Link(kCornerLinks[c][0][0], kCornerLinks[c][0][1], false);
    Link(kCornerLinks[c][1][0], kCornerLinks[c][1][1], true);
  }
  // The turn into the middle row at the open corner: two links, with
  // whether they run across.
  const struct {
    int a1, b1, a2, b2;
    bool across;
  } turns[4][2] = {
      {{0, 5, 1, 6, false}, {0, 1, 5, 6, true}},
      {{4, 3, 9, 8, true}, {4, 9, 3, 8, false}},
      {{10, 11, 5, 6, true}, {10, 5, 11, 6, false}},
      {{14, 9, 13, 8, false}, {14, 13, 9, 8, true}},
  };
  // With corner 0 open, the second choice links 0 to 1 and 5 to 6. That makes 14 links in one
  // unbranched way through all 15 cells, here from 0 round the ring to 5 and in to 8.
  const auto& turn = turns[corner_][half ? 1 : 0];
  // The table stores whether a link runs across, while Link wants to know whether it is vertical.
  Link(turn.a1, turn.b1, !turn.across);
  Link(turn.a2, turn.b2, !turn.across);
  if (variant_ == Variant::Linked) {
    const bool upward = GameRandom::Instance().chance(0.5f);
    // The way ends at cell 8 when the open corner is on the left (0 or 2) and at 6 when it is on
    // the right, so the added link starts from that inner end.
    if (corner_ % 2 == 0) {
      Link(8, upward ? 3 : 13, true);
    } else {
      Link(6, upward ? 1 : 11, true);
    }
  }
  RunMazePass(d.room_maze_ratio, d.room_maze_count);
  return true;
}

void SpiralWay::Link(int a, int b, bool vertical) {
  links_.push_back({a, b, vertical});
  const SpiralCell& ca = grid_[static_cast<size_t>(a)];
  const SpiralCell& cb = grid_[static_cast<size_t>(b)];
  if (ca.room >= 0 && cb.room >= 0) {
    ConnectRooms(ca.room, cb.room, vertical);
  } else if (ca.room < 0 && cb.room < 0) {
    ConnectPointsAtBoundary(ca.point, cb.point, ca.Rect(), vertical);
  } else {
    // One cell holds a room and the other a point; x becomes the one with the room, whichever was
    // passed first.
    const SpiralCell& x = ca.room >= 0 ? ca : cb;
    const SpiralCell& y = ca.room >= 0 ? cb : ca;
    const GeneratorRoom& room = rooms_[static_cast<size_t>(x.room)];
    eRoomSide side;
    if (vertical) {
      side = y.point.y < room.top ? eRoomSide::North : eRoomSide::South;
    } else {
      side = y.point.x < room.left ? eRoomSide::West : eRoomSide::East;
    }
    const GeneratorPoint door = MakeDoor(x.room, side);
    // The path starts at the room's door, so its own cell supplies the boundary.
    ConnectPointsAtBoundary(Outside(door, side), y.point, x.Rect(), vertical);
  }
}
