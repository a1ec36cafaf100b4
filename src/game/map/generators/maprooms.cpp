// The room, door and corridor operations of IMapGenerator.
#include <algorithm>
#include <cstdlib>

#include "game/dungeon/cell.h"
#include "game/map/generators/mapgenerator.h"

namespace {

// The int8_t casts match the coordinate type of the rooms, so both bounds must lie in the signed
// byte range.
DoorRange MakeRange(int low, int high) { return {static_cast<int8_t>(low), static_cast<int8_t>(high)}; }

bool IsColumnSide(eRoomSide side) { return side == eRoomSide::West || side == eRoomSide::East; }

}  // namespace

// A fresh room's door ranges keep doors off the corners.
void GeneratorRoom::ResetDoorRanges() {
  // Rows 3 to 9, for example, give the west and east ranges 4 to 8.
  Range(eRoomSide::West) = MakeRange(top + 1, bottom - 1);
  Range(eRoomSide::North) = MakeRange(left + 1, right - 1);
  Range(eRoomSide::East) = MakeRange(top + 1, bottom - 1);
  Range(eRoomSide::South) = MakeRange(left + 1, right - 1);
}

// Works on its own copy of the door, so a caller's stored door point stays unchanged.
GeneratorPoint IMapGenerator::Outside(GeneratorPoint door, eRoomSide side) {
  switch (side) {
    case eRoomSide::West: --door.x; break;
    case eRoomSide::North: --door.y; break;
    case eRoomSide::East: ++door.x; break;
    case eRoomSide::South: ++door.y; break;
  }
  return door;
}

// Appends the record, then stamps floor and the room index on the rectangle's interior cells. The
// caller gets an index, not a reference, because a later emplace_back may move the records.
int IMapGenerator::AddRoom(const GeneratorRect& rect) {
  GeneratorRoom& room = rooms_.emplace_back();
  room.left = static_cast<int8_t>(rect.left);
  room.top = static_cast<int8_t>(rect.top);
  room.right = static_cast<int8_t>(rect.right);
  room.bottom = static_cast<int8_t>(rect.bottom);
  room.ResetDoorRanges();
  const int index = static_cast<int>(rooms_.size()) - 1;
  for (int y = room.top; y <= room.bottom; ++y) {
    for (int x = room.left; x <= room.right; ++x) {
      if (CCell* cell = InteriorCellAt(x, y)) {
        cell->SetCellType(eCellType::Floor);
        cell->SetRoomIndex(index);
      }
    }
  }
  return index;
}

// Draws width, height, x and y in that order, then the expansions; reordering them changes the
// floor a seed gives. The room stays within left + margin to right - margin, and likewise
// vertically.
int IMapGenerator::PlaceRandomRoom(const GeneratorRect& area, int minWidth, int minHeight, int maxWidth,
                                   int maxHeight, bool expand, int margin) {
  // The margin is also the smallest size a room can get.
  const auto size = [&](int low, int high, int minSize, int maxSize) {
    // The cells left between the margins: an area from 0 to 40 with margin 3 has 35, columns 3 to
    // 37. A width of 8 may then start anywhere from 3 to 30.
    const int available = high - 2 * margin - low + 1;
    const int lo = std::max(margin, std::min(minSize, available));
    const int hi = std::min(maxSize, available);
    // When the bounds meet or cross, the upper one is taken without a draw, so a minimum larger
    // than the area gives way to the available size.
    return lo < hi ? Range(lo, hi) : hi;
  };
  const int w = size(area.left, area.right, minWidth, maxWidth);
  const int h = size(area.top, area.bottom, minHeight, maxHeight);
  const int x = Range(area.left + margin, area.right - margin + 1 - w);
  const int y = Range(area.top + margin, area.bottom - margin + 1 - h);
  const int room = AddRoom({x, y, x + w - 1, y + h - 1});
  // A side grows only if a free line remains before its margin, so expansion keeps the same
  // distance from the area's edge. Each side moves by one line at most, so testing the original
  // position is enough.
  if (expand) {
    if (area.left + margin < x) ExpandRoomSide(room, eRoomSide::West);
    if (x + w - 1 < area.right - margin) ExpandRoomSide(room, eRoomSide::East);
    if (area.top + margin < y) ExpandRoomSide(room, eRoomSide::North);
    if (y + h - 1 < area.bottom - margin) ExpandRoomSide(room, eRoomSide::South);
  }
  return room;
}

// Pushes one side of the room out by a line, of which only a random strip becomes floor. Expects
// the side's door range as ResetDoorRanges left it, because the side's length is worked out from
// it.
void IMapGenerator::ExpandRoomSide(int index, eRoomSide side) {
  GeneratorRoom& room = rooms_[static_cast<size_t>(index)];
  DoorRange& range = room.Range(side);
  // Widening the range by one each way brings the two corner cells back: range 4 to 8 stands for
  // the side 3 to 9, so n is 7 and the strip is 3 to 7 cells long.
  const int lo = range.low - 1;
  const int hi = range.high + 1;
  const int n = hi - lo + 1;
  if (n < 4) return;
  const int strip = Range(std::max(3, n - 4), n);
  int line = 0;
  switch (side) {
    case eRoomSide::West: line = --room.left; break;
    case eRoomSide::North: line = --room.top; break;
    case eRoomSide::East: line = ++room.right; break;
    case eRoomSide::South: line = ++room.bottom; break;
  }
  const int start = Range(lo, hi - strip + 1);
  // Doors of this side now lie one line further out, so they may only be drawn beside the strip;
  // elsewhere a door would face a cell that was not opened. Unlike a fresh range, this one
  // includes the strip's end cells.
  range = MakeRange(start, start + strip - 1);

  // The new line: the strip is floor, the whole line between the room's other
  // bounds belongs to the room whatever its type.
  const bool column = IsColumnSide(side);
  const int from = column ? room.top : room.left;
  const int to = column ? room.bottom : room.right;
  for (int i = from; i <= to; ++i) {
    if (CCell* cell = column ? InteriorCellAt(line, i) : InteriorCellAt(i, line)) cell->SetRoomIndex(index);
  }
  for (int i = start; i < start + strip; ++i) {
    if (column) {
      SetType(line, i, eCellType::Floor);
    } else {
      SetType(i, line, eCellType::Floor);
    }
  }
  // Tells MakeMaze that the rectangle now holds cells that are not floor and has to be filled
  // before walls are grown in it.
  room.plain = 0;
}

// Draws a position from the side's range and returns either a new door there or a close existing
// one. The draw is spent in both cases, so reuse does not shift the draws that follow.
GeneratorPoint IMapGenerator::MakeDoor(int index, eRoomSide side) {
  GeneratorRoom& room = rooms_[static_cast<size_t>(index)];
  const DoorRange range = room.Range(side);
  const int along = Range(range.low, range.high);
  GeneratorPoint door;
  switch (side) {
    case eRoomSide::West: door = {static_cast<int8_t>(room.left - 1), static_cast<int8_t>(along)}; break;
    case eRoomSide::North: door = {static_cast<int8_t>(along), static_cast<int8_t>(room.top - 1)}; break;
    case eRoomSide::East: door = {static_cast<int8_t>(room.right + 1), static_cast<int8_t>(along)}; break;
    case eRoomSide::South: door = {static_cast<int8_t>(along), static_cast<int8_t>(room.bottom + 1)}; break;
  }
  // A door already within 3 cells along the same line serves.
  const bool column = IsColumnSide(side);
  // With a door at row 10, a draw of 13 returns that door, while 14 makes a second one.
  for (const GeneratorPoint& existing : room.doors) {
    const bool sameLine = column ? existing.x == door.x : existing.y == door.y;
    const int existingAlong = column ? existing.y : existing.x;
    if (sameLine && std::abs(existingAlong - along) <= 3) return existing;
  }
  SetType(door.x, door.y, eCellType::Entrance);
  room.doors.push_back(door);
  return door;
}

// Picks the facing sides by comparing the rooms' top or left edges, makes a door on each and
// returns the cells just outside them. Room A's door is drawn before B's.
bool IMapGenerator::MakeConnectionDoors(int roomA, int roomB, bool vertical, GeneratorPoint& s, GeneratorPoint& e) {
  const GeneratorRoom& a = rooms_[static_cast<size_t>(roomA)];
  const GeneratorRoom& b = rooms_[static_cast<size_t>(roomB)];
  eRoomSide sideA;
  eRoomSide sideB;
  if (vertical) {
    const bool aAbove = a.top < b.top;
    sideA = aAbove ? eRoomSide::South : eRoomSide::North;
    sideB = aAbove ? eRoomSide::North : eRoomSide::South;
  } else {
    const bool aLeft = a.left < b.left;
    sideA = aLeft ? eRoomSide::East : eRoomSide::West;
    sideB = aLeft ? eRoomSide::West : eRoomSide::East;
  }
  s = Outside(MakeDoor(roomA, sideA), sideA);
  e = Outside(MakeDoor(roomB, sideB), sideB);
  // Tested only after both doors exist, so a floor without corridors still gets its entrances and
  // uses the same door draws.
  return (flags_ & GenNoCorridors) == 0;
}

// Runs a leg from each end to line m and joins the legs along it. Vertically, s (5, 8), e (12, 14)
// and m 11 carve column 5 from row 8 to 11, column 12 from 14 to 11, and row 11 between them.
void IMapGenerator::CarveBend(GeneratorPoint s, GeneratorPoint e, bool vertical, int m) const {
  if (vertical) {
    CarveCorridorColumn(s.x, s.y, m);
    CarveCorridorColumn(e.x, e.y, m);
    CarveCorridorRow(m, s.x, e.x);
  } else {
    CarveCorridorRow(s.y, s.x, m);
    CarveCorridorRow(e.y, e.x, m);
    CarveCorridorColumn(m, s.y, e.y);
  }
}

void IMapGenerator::ConnectRooms(int roomA, int roomB, bool vertical) {
  GeneratorPoint s;
  GeneratorPoint e;
  if (!MakeConnectionDoors(roomA, roomB, vertical, s, e)) return;
  ConnectPoints(s, e, vertical);
}

void IMapGenerator::ConnectRoomsAtBoundary(int roomA, int roomB, const GeneratorRect& boundary, bool vertical) {
  GeneratorPoint s;
  GeneratorPoint e;
  if (!MakeConnectionDoors(roomA, roomB, vertical, s, e)) return;
  ConnectPointsAtBoundary(s, e, boundary, vertical);
}

// Points on one line get a straight corridor and no draw, whatever the vertical flag says.
// Otherwise the bend line is drawn between the two points, ends included.
void IMapGenerator::ConnectPoints(GeneratorPoint p, GeneratorPoint q, bool vertical) {
  if (flags_ & GenNoCorridors) return;
  if (p.x == q.x) {
    CarveCorridorColumn(p.x, p.y, q.y);
  } else if (p.y == q.y) {
    CarveCorridorRow(p.y, p.x, q.x);
  } else {
    CarveBend(p, q, vertical, vertical ? Range(p.y, q.y) : Range(p.x, q.x));
  }
}

// Draws nothing: the bend lies on the edge of the boundary that faces q. The boundary therefore
// has to be the area around p, not the one around q.
void IMapGenerator::ConnectPointsAtBoundary(GeneratorPoint p, GeneratorPoint q, const GeneratorRect& boundary,
                                            bool vertical) {
  if (flags_ & GenNoCorridors) return;
  if (p.x == q.x) {
    CarveCorridorColumn(p.x, p.y, q.y);
  } else if (p.y == q.y) {
    CarveCorridorRow(p.y, p.x, q.x);
  } else if (vertical) {
    CarveBend(p, q, true, p.y < q.y ? boundary.bottom : boundary.top);
  } else {
    CarveBend(p, q, false, p.x < q.x ? boundary.right : boundary.left);
  }
}

// Corridor cells outside the grid (or on its outline) are skipped rather
// than treated as fatal: valid floors never reach them, and a modded floor
// should not end the game.
void IMapGenerator::CarveCorridorRow(int y, int x1, int x2) const {
  // The ends may come in either order and are both carved; equal ends carve a single cell.
  for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) SetType(x, y, eCellType::Corridor);
}

void IMapGenerator::CarveCorridorColumn(int x, int y1, int y2) const {
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) SetType(x, y, eCellType::Corridor);
}
