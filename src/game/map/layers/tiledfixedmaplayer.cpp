/*
 * Turns one tile layer of a fixed map into a flat list of draw records, then draws that list each
 * frame. Build works out positions, source texels, flips, priority and blend kind; LoadTextures
 * then fetches one texture per tileset id that Build stored, so it has to run after Build. Draw
 * joins the two through the tileset index, which is a place in the layer's own list and not a
 * tileset id.
 */
#include "game/map/layers/tiledfixedmaplayer.h"

#include "engine/graphics/ispritedraw.h"
#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/maplayerdraw.h"
#include "game/script/drawenums.h"

namespace {

// The layer properties the game reads, hashed once.
struct LayerKeys {
  int32_t priority = PropertyHash("priority");
  int32_t below = PropertyHash("below");
  int32_t above = PropertyHash("above");
  int32_t blendMode = PropertyHash("blend_mode");
  int32_t alpha = PropertyHash("alpha");
  int32_t add = PropertyHash("add");
  int32_t screen = PropertyHash("screen");
};

// The static is built on the first call, so the names are hashed once for all layers.
const LayerKeys& Keys() {
  static const LayerKeys keys;
  return keys;
}

constexpr float TileTexels = 128.0f;
constexpr float TilePixels = 100.0f;
// The source is pulled in by this much on every side so neighbouring tiles'
// texels never bleed in under filtering.
constexpr float SourceInset = 0.8f;

}  // namespace

TiledFixedMapLayer::TiledFixedMapLayer(const MapLayerServices& services)
    : sprites_(services.sprites),
      container_(services.textures) {}

TiledFixedMapLayer::~TiledFixedMapLayer() = default;

// A null record returns before anything is touched, so earlier contents stay. A tile at column 3,
// row 2 with source column 1 gets x 300, y 200 and u 128.
void TiledFixedMapLayer::Build(const CDungeonMap&, const FixedMapLayer* record) {
  if (record == nullptr) return;
  tilesetIds_ = record->tilesetIds;
  records_.clear();
  records_.reserve(record->tiles.size());
  for (const FixedMapTile& tile : record->tiles) {
    // A tileset index outside the layer's list names no texture.
    if (tile.tilesetIndex < 0 || static_cast<size_t>(tile.tilesetIndex) >= tilesetIds_.size()) continue;
    DrawRecord r;
    r.tilesetIndex = tile.tilesetIndex;
    r.x = static_cast<float>(tile.x) * TilePixels;
    r.y = static_cast<float>(tile.y) * TilePixels;
    r.u = static_cast<float>(tile.sourceColumn) * TileTexels;
    r.v = static_cast<float>(tile.sourceRow) * TileTexels;
    r.flipHorizontal = (tile.flags & TileFlipHorizontal) != 0;
    r.flipVertical = (tile.flags & TileFlipVertical) != 0;
    r.flipDiagonal = (tile.flags & TileFlipDiagonal) != 0;
    records_.push_back(r);
  }
  visible_ = record->visible;
  const LayerKeys& keys = Keys();
  // Any priority other than "above" falls back to the ground; an unknown blend mode likewise falls
  // back to alpha.
  priority_ = record->properties.Get(keys.priority) == keys.above ? static_cast<int32_t>(eDrawPriority::MapOverlay)
                                                                   : static_cast<int32_t>(eDrawPriority::MapGround);
  const int32_t blend = record->properties.Get(keys.blendMode);
  blendMode_ = blend == keys.add ? BlendAdd : blend == keys.screen ? BlendScreen : BlendAlpha;
}

void TiledFixedMapLayer::LoadTextures(int32_t mapchipId) {
  textures_.clear();
  textures_.reserve(tilesetIds_.size());
  for (int32_t id : tilesetIds_) {
    // Without a container every tileset stays without its picture.
    TextureEntry* entry =
        container_ ? container_->getSubgroupTexture(MapChipFixedTextureGroup, mapchipId, id, MapChipLoadFlags) : nullptr;
    TextureHandlePtr handle(container_);
    handle.Assign(entry);
    if (entry) container_->releaseTexture(entry);  // the handle holds the one reference
    // Pushed even when no entry was found, which keeps textures_ in step with tilesetIds_.
    textures_.push_back(std::move(handle));
  }
}

void TiledFixedMapLayer::Draw(const CDungeonCamera& camera) {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = sprites_;
  if (sprites == nullptr) return;
  // The sprite drawer's blend kind is shared state: it is saved here and put back after the loop.
  const int previousBlend = sprites->getBlendKind();
  static_cast<void>(sprites->setBlendKind(blendMode_));
  const FloatPoint offset = MapLayerDrawOffset(camera);
  const ViewRect view = camera.GetViewRect();
  for (const DrawRecord& r : records_) {
    if (MapTileCulled(view, r.x, r.y)) continue;
    // Build checked the index against the id list, but textures_ stays empty until LoadTextures
    // has run.
    if (static_cast<size_t>(r.tilesetIndex) >= textures_.size()) continue;
    vx::Texture* texture = textures_[static_cast<size_t>(r.tilesetIndex)].resolve();
    if (texture == nullptr) continue;
    // With u = 128 the source runs from 128.8 to 255.2, so 126.4 texels are stretched over the 100
    // pixels.
    const Orrin::Graphics::Rect source{r.u + SourceInset, r.v + SourceInset, r.u + TileTexels - SourceInset,
                                       r.v + TileTexels - SourceInset};
    const float left = r.x - offset.x;
    const float top = r.y - offset.y;
    const Orrin::Graphics::Rect destination{left, top, left + TilePixels, top + TilePixels};
    static_cast<void>(
        sprites->drawFlipped(texture, &destination, &source, r.flipHorizontal, r.flipVertical, r.flipDiagonal));
  }
  static_cast<void>(sprites->setBlendKind(previousBlend));
}
