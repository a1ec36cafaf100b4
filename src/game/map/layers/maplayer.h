#pragma once
// IMapLayer: one drawn layer of the floor. A procedural floor has one
// ProceduralMapLayer (autotiled ground, walls and water from the cell types);
// a fixed floor has one TiledFixedMapLayer per tile layer of its fixed map.
// The floor (CDungeonMap) owns its layers: it creates them with
// CreateMapLayer, builds them once per floor, updates the visible ones every
// frame and queues their draws on the render queue at their own priority
// (MapGround 12 under the floor objects, MapOverlay 10 over them).
//
// A layer draws through the sprite drawer and takes its textures from the
// texture container given at creation (the floor's owner hands in the game's).
// Main thread only.
#include <cstdint>
#include <memory>

#include "game/dungeon/dungeontypes.h"

class CCell;
class CDungeonCamera;
class CDungeonMap;
class CTextureContainer;
struct FixedMapLayer;

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}

// Where a layer draws and where its textures come from; a null member is
// none: without a drawer the layer draws nothing, without a container it
// loads no pictures.
struct MapLayerServices {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = nullptr;
  CTextureContainer* textures = nullptr;
};

// Texture container groups of the map chips (game/resource/texturegroups.h).
inline constexpr int32_t MapChipProceduralTextureGroup = 2;
inline constexpr int32_t MapChipFixedTextureGroup = 3;
// Load flags of the map chips: kept until the next purge, loaded at once when drawn.
inline constexpr uint8_t MapChipLoadFlags = 0x11;

class IMapLayer {
 public:
  virtual ~IMapLayer() = default;

  virtual eMapType GetMapType() const = 0;
  // Builds the layer for a new floor. The procedural layer reads the map's
  // cells and size; the tiled layer reads only its tile-layer record (null
  // builds nothing).
  virtual void Build(const CDungeonMap& map, const FixedMapLayer* record) = 0;
  // Takes the layer's textures for the floor's "mapchip_id", releasing those held before.
  virtual void LoadTextures(int32_t mapchipId) = 0;
  virtual void Update(float seconds) = 0;
  virtual void Draw(const CDungeonCamera& camera) = 0;
  // Redraws one cell after its wall was broken.
  virtual void UpdateCell(const CCell& cell) = 0;

  bool IsVisible() const { return visible_ != 0; }
  void SetVisible(bool visible) { visible_ = visible ? 1 : 0; }
  // The render-queue priority of the layer's draw.
  int32_t GetPriority() const { return priority_; }
  void SetPriority(int32_t priority) { priority_ = priority; }

 protected:
  uint8_t visible_ = 0;
  int32_t priority_ = 0;
};

// A new layer of that map type; null for any other value. The caller owns it.
std::unique_ptr<IMapLayer> CreateMapLayer(eMapType type, const MapLayerServices& services = {});
