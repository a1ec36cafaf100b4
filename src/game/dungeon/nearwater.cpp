/*
 * Asks the cell first, then its neighbours in direction order, and stops at the first wet one.
 */
#include "game/dungeon/nearwater.h"

#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"

namespace {

// A puddle already released but still found on its cell does not count.
bool NearWaterCellIsWet(const CCell& cell) {
  if (cell.GetCellType() == eCellType::Water) return true;
  const auto* landform = static_cast<const CLandform*>(cell.GetObj(eGameObjType::Landform));
  return landform != nullptr && !landform->IsReleased() && landform->IsType(eLandformType::Puddle);
}

}  // namespace

bool IsNearWater(const CCell* cell) {
  if (cell == nullptr) return false;
  if (NearWaterCellIsWet(*cell)) return true;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    // Missing neighbours count as dry.
    if (next != nullptr && NearWaterCellIsWet(*next)) return true;
  }
  return false;
}
