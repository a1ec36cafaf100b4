#include "game/actor/routefinder.h"

#include <cstdlib>

#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/opencellheap.h"

namespace {

// The route search's two cell marks (cleared by ClearCellTurnBits).
constexpr uint8_t kClosed = WorkRouteMarkA;
constexpr uint8_t kOpen = WorkRouteMarkB;

float ManhattanEstimate(const CCell* from, const CCell* goal) {
  return static_cast<float>(std::abs(from->GetColumn() - goal->GetColumn()) +
                            std::abs(from->GetRow() - goal->GetRow()));
}

}  // namespace

void RouteFinder::Bind(CDungeonMap* floor, const IGameObj* mover) {
  floor_ = floor;
  mover_ = mover;
}

bool RouteFinder::FindRoute(const QzPoint& start, const QzPoint& goal, const QzPoint& avoid) {
  if (!floor_) return false;
  floor_->ClearCellTurnBits();
  OpenCellHeap& open = FloorOpenCells(*floor_);
  open.Clear();
  CCell* startCell = floor_->GetCellAt(start);
  CCell* goalCell = floor_->GetCellAt(goal);
  const CCell* avoidCell = floor_->GetCellAt(avoid);
  if (!startCell || !goalCell || startCell == goalCell) return false;

  SetRouteEstimate(*startCell, ManhattanEstimate(startCell, goalCell));
  open.Push(startCell);
  while (CCell* current = open.Pop()) {
    current->workFlags_ = static_cast<uint8_t>((current->workFlags_ & ~kOpen) | kClosed);
    if (current == goalCell) {
      route_.clear();
      for (const CCell* c = goalCell; c && c != startCell; c = GetRouteParent(*c)) route_.push_back(c->GetPoint());
      return true;
    }
    const float here = GetRouteCost(*current);
    for (int d = 0; d < DirectionCount; ++d) {
      CCell* next = current->GetNeighbour(d);
      if (!next) continue;
      if (mover_ && !floor_->CanMoveStep(next, current, mover_, true)) continue;
      float step = mover_ ? static_cast<float>(mover_->GetTerrainValue(next->GetTerrainClass())) : 1.0f;
      if (next != goalCell && next->GetObj(eGameObjType::Actor)) step += kOccupiedPenalty;
      if (next == avoidCell) step += kAvoidPenalty;
      if (next->workFlags_ & WorkReserved) step += kReservedPenalty;
      const float cost = here + step;
      const bool seen = (next->workFlags_ & (kOpen | kClosed)) != 0;
      if (seen && cost >= GetRouteCost(*next)) continue;
      next->workFlags_ &= static_cast<uint8_t>(~kClosed);
      SetRouteCost(*next, cost);
      SetRouteParent(*next, current);
      if (!(next->workFlags_ & kOpen)) {  // an open cell keeps its place in the heap
        SetRouteEstimate(*next, ManhattanEstimate(next, goalCell));
        next->workFlags_ |= kOpen;
        open.Push(next);
      }
    }
  }
  return false;
}
