// Walls broken during play and landforms taken off the floor.
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/landformflower.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/landformpoison.h"
#include "game/dungeon/landformritual.h"
#include "game/dungeon/landformwater.h"
#include "game/map/layers/maplayer.h"

// Returns true only when the cell was changed, which the callers use to decide on a minimap
// rebuild. Only HardWall is refused by type, so the loops in BreakWalls and BreakWallsAcross test
// for Wall themselves.
bool CDungeonMap::OpenWallCell(CCell* cell) {
  if (cell == nullptr || cell->GetCellType() == eCellType::HardWall || layers_.size() != 1) return false;
  SetCellTypeAt(cell->GetColumn(), cell->GetRow(), cell->GetOpenedWallType());
  // Comes after the type change, so that the layer is handed the cell with its new type.
  layers_.front()->UpdateCell(*cell);
  return true;
}

void CDungeonMap::BreakWalls(CCell* centre, int radius) {
  if (centre == nullptr || layers_.size() != 1) return;
  bool opened = false;
  // A radius of 0 or less means the centre alone. Radius 1 covers a square of 3 by 3 cells, radius
  // 2 one of 5 by 5.
  if (radius <= 0) {
    opened = OpenWallCell(centre);
  } else {
    const int col = centre->GetColumn();
    const int row = centre->GetRow();
    for (int y = row - radius; y <= row + radius; ++y) {
      for (int x = col - radius; x <= col + radius; ++x) {
        CCell* cell = GetCell(x, y);
        // The call stands left of the ||, so it still runs once opened is true; the other way
        // round, only the first wall would break.
        if (cell != nullptr && cell->GetCellType() == eCellType::Wall) opened = OpenWallCell(cell) || opened;
      }
    }
  }
  // One rebuild serves the whole blow, and none is made when nothing opened.
  if (opened) RebuildMiniMap();
}

void CDungeonMap::BreakWallsAcross(CCell* start, int count, int direction) {
  if (start == nullptr || layers_.size() != 1) return;
  bool opened = false;
  if (start->GetCellType() == eCellType::Wall) opened = OpenWallCell(start);
  const int d = direction & 7;
  // Gives the two sides as even directions, never diagonals. Direction 0 (North) yields 6 and 2,
  // West and East; direction 1 (NorthEast) yields 6 and 4, West and South. The & 7 wraps -2 to 6.
  const int sides[2] = {(d - (d & 1) - 2) & 7, (d + (d & 1) + 2) & 7};
  for (int side : sides) {
    CCell* cell = start;
    for (int step = 0; step < count; ++step) {
      cell = cell->GetNeighbour(side);
      // The floor's edge ends this side only; the other side starts again from the start cell.
      if (cell == nullptr) break;
      if (cell->GetCellType() == eCellType::Wall) opened = OpenWallCell(cell) || opened;
    }
  }
  if (opened) RebuildMiniMap();
}

// Landforms with an ending of their own are handed to it and the function returns there. Without
// an impl, with a type not listed, or when the cast fails, control reaches DestroyGameObj.
void CDungeonMap::RemoveLandform(CLandform* landform) {
  if (landform == nullptr || landform->IsReleased()) return;
  ILandformImpl* impl = landform->GetImpl();
  if (impl != nullptr) {
    switch (static_cast<eLandformType>(landform->GetLandformType())) {
      case eLandformType::Fire:
        if (auto* fire = dynamic_cast<CFireImpl*>(impl)) return fire->Extinguish();
        break;
      case eLandformType::Poisonswamp:
        if (auto* swamp = dynamic_cast<CPoisonswampImpl*>(impl)) return swamp->Vanish();
        break;
      case eLandformType::Puddle:
        if (auto* puddle = dynamic_cast<CPuddleImpl*>(impl)) return puddle->Vanish();
        break;
      case eLandformType::PoisonFog:
        if (auto* fog = dynamic_cast<CPoisonFogImpl*>(impl)) return fog->Vanish();
        break;
      case eLandformType::FlowerBed:
        if (auto* bed = dynamic_cast<CFlowerBedImpl*>(impl)) return bed->Vanish(nullptr);
        break;
      case eLandformType::StarRitual:
        if (auto* ritual = dynamic_cast<CStarRitualImpl*>(impl)) return ritual->Vanish();
        break;
      default: break;
    }
  }
  DestroyGameObj(landform);
}
