/*
 * Maps each known map type to a new layer built with the given services; a further type needs its
 * own case here.
 */
#include "game/map/layers/maplayer.h"

#include "game/map/layers/proceduralmaplayer.h"
#include "game/map/layers/tiledfixedmaplayer.h"

std::unique_ptr<IMapLayer> CreateMapLayer(eMapType type, const MapLayerServices& services) {
  switch (type) {
    case eMapType::ProceduralMap: return std::make_unique<ProceduralMapLayer>(services);
    case eMapType::FixedMap: return std::make_unique<TiledFixedMapLayer>(services);
  }
  return nullptr;
}
