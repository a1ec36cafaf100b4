/*
 * Rounds the camera corner so that tiles shift by whole pixels.
 */
#include "game/map/layers/maplayerdraw.h"

#include <cmath>

FloatPoint MapLayerDrawOffset(const CDungeonCamera& camera) {
  const FloatPoint& corner = camera.GetCorner();
  return {std::round(corner.x), std::round(corner.y)};
}
