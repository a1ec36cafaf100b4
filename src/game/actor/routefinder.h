#pragma once
// RouteFinder: one actor's route search over the floor grid, a best-first
// search with a Manhattan estimate, the mover's terrain costs and penalties
// for occupied, reserved and just-left cells. Where every step costs 2 or
// more the estimate never overshoots and the route is a cheapest one; a
// mover whose diagonal steps cost 1 may get a slightly dearer route, the
// price of the estimate's steering. The search fields live in the
// cells and the open list is the floor's (CDungeonMap::GetOpenCells), so a
// search allocates nothing but the route it keeps. Each actor has one.
// Main thread only.
#include <cstdint>
#include <vector>

#include "game/dungeon/qzpoint.h"

class IGameObj;
class CDungeonMap;

class RouteFinder {
 public:
  using QzPoint = Orrin::Primitive::QzPoint;

  // Step cost added for a cell another actor stands on (not the goal), and
  // for one reserved by a mover this turn.
  static constexpr float kOccupiedPenalty = 10.0f;
  static constexpr float kReservedPenalty = 10.0f;
  // Step cost added for the cell to avoid (the mover's previous one).
  static constexpr float kAvoidPenalty = 2.0f;

  // The floor and the actor whose costs and passability count; a null mover
  // makes every step cost 1 and lets every link through.
  void Bind(CDungeonMap* floor, const IGameObj* mover);
  CDungeonMap* GetFloor() const { return floor_; }
  const IGameObj* GetMover() const { return mover_; }

  // Fills the route from start to goal; false when either cell is missing,
  // they are the same, or no route exists (the old route then stays).
  bool FindRoute(const QzPoint& start, const QzPoint& goal, const QzPoint& avoid);

  // Goal first; the last element is the first step from the start.
  const std::vector<QzPoint>& GetRoute() const { return route_; }

 private:
  CDungeonMap* floor_ = nullptr;
  const IGameObj* mover_ = nullptr;
  std::vector<QzPoint> route_;
};
