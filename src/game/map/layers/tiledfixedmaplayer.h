#pragma once
// TiledFixedMapLayer: one tile layer of a fixed map, drawn as 100 x 100
// squares from the tilesets of "mapchip_fixed.cat" (subgroup = the floor's
// "mapchip_id", entry = tileset id; tiles of 128 x 128 texels), with the
// tiles' flip flags. Its "priority" property puts it under the floor objects
// ("below", the default) or over them ("above"); "blend_mode" picks alpha
// (the default), additive or screen blending.
//
// A tile whose tileset index is outside its layer's tileset list is skipped
// when the layer is built. Main thread only.
#include <vector>

#include "game/map/layers/maplayer.h"
#include "game/resource/texturehandle.h"

class TiledFixedMapLayer final : public IMapLayer {
 public:
  struct DrawRecord {
    int32_t tilesetIndex = 0;
    float x = 0.0f;  // column x 100
    float y = 0.0f;  // row x 100
    float u = 0.0f;  // source column x 128
    float v = 0.0f;  // source row x 128
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool flipDiagonal = false;
  };

  // Blend kinds of the sprite drawer.
  static constexpr int BlendAlpha = 2;
  static constexpr int BlendAdd = 3;
  static constexpr int BlendScreen = 4;

  explicit TiledFixedMapLayer(const MapLayerServices& services = {});
  ~TiledFixedMapLayer() override;

  eMapType GetMapType() const override { return eMapType::FixedMap; }
  void Build(const CDungeonMap& map, const FixedMapLayer* record) override;
  void LoadTextures(int32_t mapchipId) override;
  void Update(float) override {}
  void Draw(const CDungeonCamera& camera) override;
  void UpdateCell(const CCell&) override {}

  const std::vector<DrawRecord>& GetDrawRecords() const { return records_; }
  const std::vector<int32_t>& GetTilesetIds() const { return tilesetIds_; }
  int GetBlendMode() const { return blendMode_; }
  const std::vector<TextureHandlePtr>& GetTextures() const { return textures_; }

 private:
  Orrin::Graphics::IOrrinSpriteDraw* sprites_;
  CTextureContainer* container_;
  std::vector<DrawRecord> records_;
  std::vector<int32_t> tilesetIds_;
  int blendMode_ = BlendAlpha;
  std::vector<TextureHandlePtr> textures_;
};
