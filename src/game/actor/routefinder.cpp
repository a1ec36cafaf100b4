#include "game/actor/routefinder.h"

#include <cstdlib>

#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/opencellheap.h"

namespace {

// The route search's two cell marks (cleared by ClearCellTurnBits).
constexpr uint8_t kClosed = WorkRouteMarkA;
constexpr uint8_t kOpen = WorkRouteMarkB;
// The least cost of a step the mover can take (terrain values are whole and
// above 0; without a mover every step costs 1).
constexpr float kLeastStepCost = 1.0f;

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
  // Only the route search sets the marks and fields, so clearing the cells
  // the last search reached clears them all.
  OpenCellHeap& open = FloorOpenCells(*floor_);
  open.ClearTouched();
  open.Clear();
  CCell* startCell = floor_->GetCellAt(start);
  CCell* goalCell = floor_->GetCellAt(goal);
  const CCell* avoidCell = floor_->GetCellAt(avoid);
  if (!startCell || !goalCell || startCell == goalCell) return false;

  open.Touch(startCell);
  SetRouteEstimate(*startCell, ManhattanEstimate(startCell, goalCell));
  startCell->workFlags_ |= kOpen;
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
      const bool seen = (next->workFlags_ & (kOpen | kClosed)) != 0;
      // A passable step costs 1 or more: a cell already reached as cheaply
      // needs no look at the step.
      if (seen && here + kLeastStepCost >= GetRouteCost(*next)) continue;
      if (mover_ && !floor_->CanMoveStep(next, current, mover_, true)) continue;
      float step = mover_ ? static_cast<float>(mover_->GetTerrainValue(next->GetTerrainClass())) : 1.0f;
      if (next != goalCell && next->GetObj(eGameObjType::Actor)) step += kOccupiedPenalty;
      if (next == avoidCell) step += kAvoidPenalty;
      if (next->workFlags_ & WorkReserved) step += kReservedPenalty;
      const float cost = here + step;
      if (seen && cost >= GetRouteCost(*next)) continue;
      if (!seen) open.Touch(next);
      next->workFlags_ &= static_cast<uint8_t>(~kClosed);
      SetRouteCost(*next, cost);
      SetRouteParent(*next, current);
      if (next->workFlags_ & kOpen) {
        open.Raise(next);  // cheaper now: it moves up to its new place
      } else {
        SetRouteEstimate(*next, ManhattanEstimate(next, goalCell));
        next->workFlags_ |= kOpen;
        open.Push(next);
      }
    }
  }
  return false;
}
