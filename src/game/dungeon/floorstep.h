#pragma once
// Where a floor change leads on a route, worked out once for the floor move
// itself and for the pictures loaded ahead of it. Floor indices count from 0.
#include <algorithm>
#include <cstdint>

#include "game/dictionaries/routedesc.h"

// The route's last floor index; 0 without a route or with no floors.
inline int32_t LastFloorIndex(const RouteDesc* route) {
  return route != nullptr && route->floorCount > 0 ? static_cast<int32_t>(route->floorCount) - 1 : 0;
}

// The floor index a change from `current` leads to: up one, never above the
// first floor; or down, to `pending` when a script set one (0 or more) or
// else the next, never past the route's last floor.
inline int32_t FloorIndexAfterChange(bool up, int32_t current, int32_t pending, const RouteDesc* route) {
  if (up) return std::max(current - 1, 0);
  return std::min(pending >= 0 ? pending : current + 1, LastFloorIndex(route));
}
