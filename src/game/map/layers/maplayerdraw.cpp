#include "game/map/layers/maplayerdraw.h"

#include <cmath>

#include "game/services/gameservices.h"

Orrin::Graphics::IOrrinSpriteDraw* MapLayerSprites(Orrin::Graphics::IOrrinSpriteDraw* given) {
  return given ? given : GameServices::Get().sprites;
}

FloatPoint MapLayerDrawOffset(const CDungeonCamera& camera) {
  const FloatPoint& corner = camera.GetCorner();
  return {std::round(corner.x), std::round(corner.y)};
}
