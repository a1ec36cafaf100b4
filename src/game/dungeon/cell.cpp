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
  return cellType_ == eCellType::Floor || cellType_ == eCellType::Corridor || cellType_ == eCellType::Entrance || cellType_ == eCellType::Door;
}

bool CCell::IsWall() const { return cellType_ == eCellType::Wall || cellType_ == eCellType::HardWall; }

int CCell::GetTerrainClass() const {
  const bool sealed = (terrainFlags_ & TerrainSealed) != 0;
  if (IsFloor()) {
    if (sealed) return 4;
    if (terrainFlags_ & TerrainBesideWater) return 7;
    if (terrainFlags_ & TerrainBesideFire) return 8;
    return 1;
  }
  switch (cellType_) {
    case eCellType::Wall: return 2;
    case eCellType::HardWall: return 3;
    case eCellType::Impenetrable: return 4;
    case eCellType::Water: return sealed ? 4 : 5;
    case eCellType::Fire: return sealed ? 4 : 6;
    default: return 0;
  }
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
