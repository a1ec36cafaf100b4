#pragma once
// What both map layers share when they draw: the camera's draw offset and
// the view culling of a tile.
#include "game/dungeon/camera.h"
#include "game/map/layers/maplayer.h"

// The camera's corner taken to whole pixels, halves away from zero.
FloatPoint MapLayerDrawOffset(const CDungeonCamera& camera);
// A tile of 100 x 100 at (x, y) lies wholly outside the view.
inline bool MapTileCulled(const ViewRect& view, float x, float y) {
  return x > view.right || view.left > x + 100.0f || y > view.bottom || view.top > y + 100.0f;
}
