#pragma once
// ProceduralMapLayer: the drawn floor of a generated map. Each cell becomes a
// tile: ground cells a 128-texel ground picture in one of four variants,
// walls and water four quarter pieces chosen from their neighbours
// (autotiling), walls in one of three random blocks of pieces. Tiles are
// computed once per floor (and again around a broken wall), never per frame.
//
// Map-chip textures ("mapchip_procedural.cat", subgroup = the floor's
// "mapchip_id"): entry 1 the main texture, 512 x 512 texels: ground
// variants 0..3 at (128 v, 0) .. (128 v, 384) in the row v = 128; wall
// blocks 0, 2, 3 at v = 0, 256, 384, each 128 high with 16 pieces 64 wide,
// pieces 0..7 in the 32-texel top strip and 8..15 in the 96-texel strip
// below. Entry 0 the water texture, 512 x 128: pieces 0..7 in a 96-texel
// strip, 8..15 in a 32-texel strip, no blocks. Quarters are drawn at 0.78125
// of their texel size (64 -> 50), a tile at 100 x 100.
//
// Random draws: GameRandom::Range(1, 100), one per ground tile and one per
// wall quarter, in linear cell order. Main thread only.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "game/map/layers/maplayer.h"
#include "game/resource/texturehandle.h"

struct ViewRect;

class ProceduralMapLayer final : public IMapLayer {
 public:
  enum TileKind : int32_t { Ground = 1, WallTile = 2, WaterTile = 3 };

  struct Quarter {
    float offsetX = 0.0f;  // inside the cell, drawn pixels
    float offsetY = 0.0f;
    float u = 0.0f;  // source, texels
    float v = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int32_t block = 0;  // the wall quarter's random block (0, 2 or 3)
  };
  struct Tile {
    int32_t kind = Ground;
    float width = 100.0f;
    float height = 100.0f;
    float x = 0.0f;  // column x 100
    float y = 0.0f;  // row x 100
    std::array<Quarter, 4> quarters{};  // top-left, top-right, bottom-left, bottom-right

    Tile() = default;
    Tile(int32_t kind, float x, float y, const std::array<Quarter, 4>& quarters)
        : kind(kind), x(x), y(y), quarters(quarters) {}
  };

  static constexpr int32_t WaterTextureIndex = 0;
  static constexpr int32_t MainTextureIndex = 1;

  explicit ProceduralMapLayer(const MapLayerServices& services = {});
  ~ProceduralMapLayer() override;

  eMapType GetMapType() const override { return eMapType::ProceduralMap; }
  void Build(const CDungeonMap& map, const FixedMapLayer* record) override;
  void LoadTextures(int32_t mapchipId) override;
  void Update(float) override {}
  void Draw(const CDungeonCamera& camera) override;
  // The cell becomes ground; its existing non-ground neighbours are re-tiled
  // with their blocks kept.
  void UpdateCell(const CCell& cell) override;

  const std::vector<Tile>& GetTiles() const { return tiles_; }
  float GetMapPixelWidth() const { return mapWidth_; }
  float GetMapPixelHeight() const { return mapHeight_; }

 private:
  // The ground picture of a newly drawn variant; the rest of the tile is kept.
  void MakeGround(Tile& tile, std::mt19937& engine);
  // Re-tiles a wall or water tile with its blocks kept. alike: bit d set when
  // the neighbour in direction d is alike.
  void MakeQuarters(Tile& tile, uint8_t alike);
  void DrawQuarters(Orrin::Graphics::IOrrinSpriteDraw& sprites, vx::Texture* texture, const Tile& tile, float left,
                    float top);
  // Solid wall squares wherever the view reaches beyond the map.
  void DrawOutsideWalls(Orrin::Graphics::IOrrinSpriteDraw& sprites, vx::Texture* main, float ox, float oy,
                        const ViewRect& view);

  Orrin::Graphics::IOrrinSpriteDraw* sprites_;
  CTextureContainer* container_;
  std::vector<Tile> tiles_;
  float mapWidth_ = 0.0f;
  float mapHeight_ = 0.0f;
  TextureHandlePtr main_;
  TextureHandlePtr water_;
};
