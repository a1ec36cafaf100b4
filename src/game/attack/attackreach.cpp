// The reach test of attack methods: by shape, range and sight, with the wall
// and wall-corner rules of adjacent steps and straight lines.
#include <algorithm>
#include <cstdlib>

#include "game/attack/attackmethod.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"

using Orrin::Primitive::QzPoint;

namespace {

// Non-zero offsets on one of the 8 straight lines.
bool IsOnStraightLine(int dx, int dy) {
  // A zero offset is on no line, so IsOnClearLine answers false when both points are the same.
  if (dx == 0) return dy != 0;
  return dy == 0 || std::abs(dx) == std::abs(dy);
}

}  // namespace

bool CAttackMethod::IsOnClearLine(const QzPoint& from, const QzPoint& to) const {
  if (map_ == nullptr) return false;
  const CCell* end = map_->GetCellAt(to);
  if (end == nullptr) return false;
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  // Both axes must fit range_ and share a line: with range_ 3, (3, -3) passes, while (3, 1) fails
  // as off line and (4, 0) as too far. This also bounds the walk below to range_ steps.
  if (std::abs(dx) > range_ || std::abs(dy) > range_ || !IsOnStraightLine(dx, dy)) return false;
  // Without walls to mind, an existing end cell and a fitting offset are enough, so the cells
  // between are not looked at.
  if (flags_ & MethodFlags::IgnoreWalls) return true;
  const int direction = CDungeonMap::DirectionFromDelta({dx, dy});
  const CCell* cell = map_->GetCellAt(from);
  // The offset lies on the line: the end is max(|dx|, |dy|) steps away.
  for (int steps = std::max(std::abs(dx), std::abs(dy)); steps > 0; --steps) {
    const CCell* next = cell != nullptr ? cell->GetNeighbour(direction) : nullptr;
    if (next == nullptr || !map_->CanReachNeighbour(cell, next)) return false;
    cell = next;
  }
  return cell == end;
}

bool CAttackMethod::IsInReach(const IGameObj* user, const IGameObj* target) const {
  if (user == nullptr || target == nullptr) return false;
  const QzPoint& u = user->GetPoints();
  const QzPoint& t = target->GetPoints();
  // A negative coordinate fails before the shape is looked at, so even Anywhere needs both objects
  // to have a position.
  if (u.x < 0 || u.y < 0 || t.x < 0 || t.y < 0) return false;
  if (reachShape_ == eReachShape::Anywhere) return true;
  const int dx = t.x - u.x;
  const int dy = t.y - u.y;
  const bool ignoreWalls = (flags_ & MethodFlags::IgnoreWalls) != 0;
  // This one case needs no map, so it is settled before the null check.
  if (reachShape_ == eReachShape::Adjacent && ignoreWalls) return CDungeonMap::IsAdjacent(u, t);
  if (map_ == nullptr) return false;
  switch (reachShape_) {
    case eReachShape::Adjacent:
      return CDungeonMap::IsAdjacent(u, t) && map_->CanStepTo(map_->GetCellAt(u), map_->GetCellAt(t));
    case eReachShape::Line:
      return map_->IsInRange(t, u, sightRange_) && IsOnClearLine(u, t);
    case eReachShape::Square:
      return map_->IsInRange(t, u, sightRange_) && std::abs(dx) <= range_ && std::abs(dy) <= range_;
    case eReachShape::Diamond:
      // The sum of both offsets counts here, the larger one in Square: with range_ 3, (2, 2) is
      // within the square but not within the diamond (4 > 3).
      return map_->IsInRange(t, u, sightRange_) && std::abs(dx) + std::abs(dy) <= range_;
    case eReachShape::SameRoom: {
      const CCell* cell = map_->GetCellAt(u);
      // Outside a room the shape shrinks to adjacent cells; range_ plays no part in this case.
      if (cell == nullptr || cell->GetRoomIndex() < 0) return CDungeonMap::IsAdjacent(u, t);
      return map_->IsInRange(t, u, 1);
    }
    default:
      return false;
  }
}
