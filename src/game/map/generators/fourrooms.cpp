/*
 * Places four rooms around the middle of the floor, then joins them by corridors, all within one
 * call of Generate. The placement order fixes each room's index in rooms_, which the joining steps
 * use to find door ranges. One roll picks either a central cross plus one joint per corner, or two
 * joints per corner. The joints start one step outside their doors and meet at drawn points. Draws
 * come from the shared game generator, so adding or reordering one changes the floor.
 */
#include "game/map/generators/fourrooms.h"

#include <algorithm>

#include "game/state/gamerandom.h"

namespace {

// Neighbouring areas overlap by 3 cells at the corners (the top area ends at t + 3, the left one
// starts at t); the margin keeps the rooms themselves out of that overlap.
constexpr int kRoomMargin = 3;
// The cross in the middle reaches at least this far from the centre; the
// corner joints' arms are this long.
constexpr int kArm = 3;

// Narrows to a signed byte, which holds any floor coordinate because Setup keeps the sides at 127
// or below.
GeneratorPoint Point(int x, int y) { return {static_cast<int8_t>(x), static_cast<int8_t>(y)}; }

}  // namespace

bool FourRooms::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::FourRoomsBlock& d = all.FourRooms;
  const int s = std::min<int>(width_, height_);
  const int offX = (width_ - s) / 2;
  const int offY = (height_ - s) / 2;
  const int t = s / 3;
  const int tt = (2 * s) / 3;

  // The requests index the rooms top 0, left 1, right 2, bottom 3.
  int house = -1;
  int shop = -1;
  if (flags_ & GenRequestMonsterHouse) house = static_cast<int>(GameRandom::Instance().nextUInt32() & 3);
  if (flags_ & GenRequestShop) {
    if (flags_ & GenRequestMonsterHouse) {
      // Draws among the three rooms the monster house left and steps over it: with house 1, draws
      // 0, 1 and 2 give 0, 2 and 3.
      const auto u = static_cast<int>(DrawBelow(3));
      shop = u < house ? u : u + 1;
    } else {
      shop = static_cast<int>(GameRandom::Instance().nextUInt32() & 3);
    }
  }
  constexpr int kRoomOfRequest[4] = {kTop, kLeft, kRight, kBottom};

  const GeneratorRect topArea{offX + t, offY + 1, offX + tt, offY + t + 3};
  const GeneratorRect bottomArea{offX + t, offY + tt - 3, offX + tt, offY + s - 1};
  const GeneratorRect leftArea{offX + 1, offY + t, offX + t + 3, offY + tt};
  const GeneratorRect rightArea{offX + tt - 3, offY + t, offX + s - 1, offY + tt};
  const int aw = topArea.right - topArea.left;
  const int ah = topArea.bottom - topArea.top;
  const int sw = leftArea.right - leftArea.left;
  const int sh = leftArea.bottom - leftArea.top;
  // On a 48 x 48 floor t is 16 and tt is 32, so the top area is 16 across and 18 down and its room
  // is asked for 7 to 10 by 12 to 15 cells.
  const struct {
    const GeneratorRect& area;
    int request;
    int minW, minH, maxW, maxH;
  } placements[4] = {
      {topArea, 0, aw - 9, ah - 6, aw - 6, ah - 3},
      {bottomArea, 3, aw - 9, ah - 6, aw - 6, ah - 3},
      {leftArea, 1, sw - 6, sh - 9, sw - 3, sh - 6},
      {rightArea, 2, sw - 6, sh - 9, sw - 3, sh - 6},
  };
  for (const auto& p : placements) {
    PlaceRandomRoom(p.area, p.minW, p.minH, p.maxW, p.maxH, p.request != shop, kRoomMargin);
  }
  // rooms_ follows the placement order, not the request order: request 1 (left) is room 2 and
  // request 3 (bottom) is room 1.
  if (house >= 0) rooms_[static_cast<size_t>(kRoomOfRequest[house])].kind = eRoomType::MonsterHouse;
  if (shop >= 0) rooms_[static_cast<size_t>(kRoomOfRequest[shop])].kind = eRoomType::Shop;

  cross_ = Roll(d.center_connect_rario);
  if (cross_) {
    JoinThroughCross();
  } else {
    JoinTwice();
  }
  RunMazePass(d.room_maze_ratio, d.room_maze_count);
  return true;
}

// Splits the side's range at its middle and draws within the wanted half: for 4 to 10 the middle
// is 7, so the halves are 4 to 6 and 8 to 10 and their doors cannot touch. The door lies one cell
// outside the room's edge.
GeneratorPoint FourRooms::HalfDoor(int index, eRoomSide side, bool high) {
  GeneratorRoom& room = rooms_[static_cast<size_t>(index)];
  const DoorRange range = room.Range(side);
  const int mid = (range.low + range.high) / 2;
  const int along = high ? Range(mid + 1, range.high) : Range(range.low, mid - 1);
  GeneratorPoint door;
  switch (side) {
    case eRoomSide::West: door = Point(room.left - 1, along); break;
    case eRoomSide::North: door = Point(along, room.top - 1); break;
    case eRoomSide::East: door = Point(room.right + 1, along); break;
    case eRoomSide::South: door = Point(along, room.bottom + 1); break;
  }
  SetType(door.x, door.y, eCellType::Entrance);
  room.doors.push_back(door);
  return door;
}

// Puts the corner p on b's column and a's row, pushed outward by 0 to 2 cells. With sx = sy = -1,
// a (20, 8), b (10, 20) and draws 1 and 2, p is (9, 6) and its arms end at (12, 6) towards a and
// (9, 9) towards b.
void FourRooms::OuterJoint(GeneratorPoint a, eRoomSide sideA, GeneratorPoint b, eRoomSide sideB, int sx, int sy) {
  const GeneratorPoint outA = Outside(a, sideA);
  const GeneratorPoint outB = Outside(b, sideB);
  // Separate statements fix the order of the two draws, which C++ leaves open between the
  // arguments of one call.
  const auto r1 = static_cast<int>(DrawBelow(3));
  const auto r2 = static_cast<int>(DrawBelow(3));
  const GeneratorPoint p = Point(b.x + sx * r1, a.y + sy * r2);
  const GeneratorPoint armA = Point(p.x - kArm * sx, p.y);
  const GeneratorPoint armB = Point(p.x, p.y - kArm * sy);
  ConnectPoints(outA, armA, false);
  ConnectPoints(outB, armB, true);
  ConnectPoints(p, armA, false);
  ConnectPoints(p, armB, true);
}

// Draws the corner point within 2 cells inward of b's column and a's row, limited by where the
// other door's corridor starts. For sx = 1, b.x 40 and outA.x 30 the limit is 38.
void FourRooms::InnerJoint(GeneratorPoint a, eRoomSide sideA, GeneratorPoint b, eRoomSide sideB, int sx, int sy) {
  const GeneratorPoint outA = Outside(a, sideA);
  const GeneratorPoint outB = Outside(b, sideB);
  const int limitX = sx < 0 ? std::min(b.x + 2, int{outA.x}) : std::max(b.x - 2, int{outA.x});
  const int limitY = sy < 0 ? std::min(a.y + 2, int{outB.y}) : std::max(a.y - 2, int{outB.y});
  const int qx = Range(b.x, limitX);
  const int qy = Range(a.y, limitY);
  ConnectPoints(outA, Point(qx, qy), false);
  ConnectPoints(outB, Point(qx, qy), true);
}

void FourRooms::JoinThroughCross() {
  const GeneratorPoint tOut = Outside(MakeDoor(kTop, eRoomSide::South), eRoomSide::South);
  const GeneratorPoint lOut = Outside(MakeDoor(kLeft, eRoomSide::East), eRoomSide::East);
  const GeneratorPoint rOut = Outside(MakeDoor(kRight, eRoomSide::West), eRoomSide::West);
  const GeneratorPoint bOut = Outside(MakeDoor(kBottom, eRoomSide::North), eRoomSide::North);
  const int cx = width_ / 2;
  const int cy = height_ / 2;
  // The bar reaches one cell past the top and bottom corridors' columns: with the centre at 20 and
  // those corridors starting at 15 and 22, it runs from 14 to 23.
  const int xLo = std::min(std::min(tOut.x, bOut.x) - 1, cx - kArm);
  const int xHi = std::max(std::max(tOut.x, bOut.x) + 1, cx + kArm);
  const int yLo = std::min(std::min(lOut.y, rOut.y) - 1, cy - kArm);
  const int yHi = std::max(std::max(lOut.y, rOut.y) + 1, cy + kArm);
  ConnectPoints(tOut, Point(cx, yLo), true);
  ConnectPoints(lOut, Point(xLo, cy), false);
  ConnectPoints(rOut, Point(xHi, cy), false);
  ConnectPoints(bOut, Point(cx, yHi), true);
  ConnectPoints(Point(cx, yLo), Point(cx, yHi), true);
  ConnectPoints(Point(xLo, cy), Point(xHi, cy), false);

  const struct {
    int roomA;
    eRoomSide sideA;
    bool highA;
    int roomB;
    eRoomSide sideB;
    bool highB;
    int sx, sy;
  } corners[4] = {
      {kTop, eRoomSide::West, false, kLeft, eRoomSide::North, false, -1, -1},
      {kTop, eRoomSide::East, false, kRight, eRoomSide::North, true, 1, -1},
      {kBottom, eRoomSide::West, true, kLeft, eRoomSide::South, false, -1, 1},
      {kBottom, eRoomSide::East, true, kRight, eRoomSide::South, true, 1, 1},
  };
  for (const auto& c : corners) {
    const GeneratorPoint a = HalfDoor(c.roomA, c.sideA, c.highA);
    const GeneratorPoint b = HalfDoor(c.roomB, c.sideB, c.highB);
    OuterJoint(a, c.sideA, b, c.sideB, c.sx, c.sy);
  }
}

// Gives each corner four doors, two on each facing side. The outer joint takes the halves nearest
// the square's corner, the inner joint the halves towards the middle.
void FourRooms::JoinTwice() {
  // Per corner: which half of each pair the outer joint takes (the inner
  // joint takes the other).
  const struct {
    int roomA;
    eRoomSide sideA;
    int roomB;
    eRoomSide sideB;
    bool outerHighA, outerHighB;
    int sx, sy;
  } corners[4] = {
      {kTop, eRoomSide::West, kLeft, eRoomSide::North, false, false, -1, -1},
      {kTop, eRoomSide::East, kRight, eRoomSide::North, false, true, 1, -1},
      {kBottom, eRoomSide::West, kLeft, eRoomSide::South, true, false, -1, 1},
      {kBottom, eRoomSide::East, kRight, eRoomSide::South, true, true, 1, 1},
  };
  for (const auto& c : corners) {
    const GeneratorPoint aLow = HalfDoor(c.roomA, c.sideA, false);
    const GeneratorPoint aHigh = HalfDoor(c.roomA, c.sideA, true);
    const GeneratorPoint bLow = HalfDoor(c.roomB, c.sideB, false);
    const GeneratorPoint bHigh = HalfDoor(c.roomB, c.sideB, true);
    InnerJoint(c.outerHighA ? aLow : aHigh, c.sideA, c.outerHighB ? bLow : bHigh, c.sideB, c.sx, c.sy);
    OuterJoint(c.outerHighA ? aHigh : aLow, c.sideA, c.outerHighB ? bHigh : bLow, c.sideB, c.sx, c.sy);
  }
}
