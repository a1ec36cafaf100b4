/*
 * Places a cell in its grid, picks what a broken wall becomes and orders a room's corners.
 */
#include "game/dungeon/cell.h"

#include <algorithm>

void CCell::Init(int index, int width) {
  linearIndex_ = static_cast<uint16_t>(index);
  // With a width of 40, index 83 gives column 3 and row 2; the width must not be 0.
  column_ = static_cast<int16_t>(index % width);
  row_ = static_cast<int16_t>(index / width);
  neighbours_.fill(nullptr);
  occupants_.fill(nullptr);
  event_.reset();
}

eCellType CCell::GetOpenedWallType() const {
  if (roomIndex_ >= 0) return eCellType::Floor;
  for (const CCell* n : neighbours_) {
    if (n && n->roomIndex_ >= 0) return eCellType::Entrance;
  }
  return eCellType::Corridor;
}

void DungeonRoom::SetRect(int x1, int y1, int x2, int y2) {
  left = static_cast<int16_t>(std::min(x1, x2));
  right = static_cast<int16_t>(std::max(x1, x2));
  top = static_cast<int16_t>(std::min(y1, y2));
  bottom = static_cast<int16_t>(std::max(y1, y2));
}
