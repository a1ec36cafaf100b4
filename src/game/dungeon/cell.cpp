#include "game/dungeon/cell.h"

#include <algorithm>

void CCell::Init(int index, int width) {
  linearIndex_ = static_cast<uint16_t>(index);
  column_ = static_cast<int16_t>(index % width);
  row_ = static_cast<int16_t>(index / width);
  neighbours_.fill(nullptr);
  occupants_.fill(nullptr);
  event_.reset();
}

bool CCell::IsFloor() const {
  return cellType_ == Floor || cellType_ == Corridor || cellType_ == Entrance || cellType_ == Door;
}

bool CCell::IsWall() const { return cellType_ == Wall || cellType_ == HardWall; }

int CCell::GetTerrainClass() const {
  const bool sealed = (terrainFlags_ & TerrainSealed) != 0;
  if (IsFloor()) {
    if (sealed) return 4;
    if (terrainFlags_ & TerrainBesideWater) return 7;
    if (terrainFlags_ & TerrainBesideFire) return 8;
    return 1;
  }
  switch (cellType_) {
    case Wall: return 2;
    case HardWall: return 3;
    case Impenetrable: return 4;
    case Water: return sealed ? 4 : 5;
    case Fire: return sealed ? 4 : 6;
    default: return 0;
  }
}

int CCell::GetOpenedWallType() const {
  if (roomIndex_ >= 0) return Floor;
  for (const CCell* n : neighbours_) {
    if (n && n->roomIndex_ >= 0) return Entrance;
  }
  return Corridor;
}

void DungeonRoom::SetRect(int x1, int y1, int x2, int y2) {
  left = static_cast<int16_t>(std::min(x1, x2));
  right = static_cast<int16_t>(std::max(x1, x2));
  top = static_cast<int16_t>(std::min(y1, y2));
  bottom = static_cast<int16_t>(std::max(y1, y2));
}
