// What the barrages share (barragecommon.h).
#include "game/attack/barragecommon.h"

#include <algorithm>
#include <cmath>

#include "game/attack/attackmethod.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"

// Gives barrages their shared method settings and the geometry of a shot: the cells it crosses,
// straight distances and the stretch of its path the player sees.
void SetUpBarrageMethod(CAttackMethod& method, int8_t range, float power, int8_t weight) {
  method.attackKind_ = static_cast<int8_t>(eAttackType::Barrage);
  method.damageFormula_ = static_cast<int8_t>(eDamageFormula::Skill);
  method.reachShape_ = eReachShape::Line;
  method.range_ = range;
  method.power_ = power;
  method.weight_ = weight;
}

std::vector<const CCell*> BarragePathCells(const CCell* start, int direction, const CCell* end, int steps) {
  std::vector<const CCell*> path;
  if (start == nullptr) return path;
  path.push_back(start);
  const CCell* cell = start;
  // The end is tested before each step, so the end cell itself is in the path. With 3 steps and no
  // end met, the path holds up to 4 cells.
  for (int i = 0; i < steps && cell != end; ++i) {
    cell = cell->GetNeighbour(direction & 7);
    if (cell == nullptr) break;
    path.push_back(cell);
  }
  return path;
}

float BarrageDistance(const FloatPoint& a, const FloatPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Unseen cells between two seen ones stay inside the span: with only cells 1 and 4 seen, first is
// 1 and last is 4.
bool FindSeenSpan(const CDungeonMap& map, const std::vector<const CCell*>& path, int& first, int& last) {
  first = -1;
  last = -1;
  for (int i = 0; i < static_cast<int>(path.size()); ++i) {
    if (!map.IsVisible(path[static_cast<size_t>(i)]->GetPoint(), nullptr)) continue;
    if (first < 0) first = i;
    last = i;
  }
  return first >= 0;
}
