#include "game/map/layers/maplayerdraw.h"

#include <cmath>

#include "engine/graphics/renderer.h"
#include "game/app/gamemanager.h"

Orrin::Graphics::IOrrinSpriteDraw* MapLayerSprites(Orrin::Graphics::IOrrinSpriteDraw* given) {
  if (given) return given;
  CGameManager* game = CGameManager::FindInstance();
  return game && game->getRenderer() ? game->getRenderer()->getSpriteDraw() : nullptr;
}

FloatPoint MapLayerDrawOffset(const CDungeonCamera& camera) {
  const FloatPoint& corner = camera.GetCorner();
  return {std::round(corner.x), std::round(corner.y)};
}
