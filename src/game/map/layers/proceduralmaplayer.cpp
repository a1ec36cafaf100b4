#include "game/map/layers/proceduralmaplayer.h"

#include <cmath>

#include "engine/graphics/ispritedraw.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/map/layers/maplayerdraw.h"
#include "game/script/drawenums.h"
#include "game/state/gamerandom.h"

namespace {

using Orrin::Graphics::Rect;

constexpr float TilePixels = static_cast<float>(CellPixels);
constexpr float GroundTexels = 128.0f;
constexpr float GroundRowV = 128.0f;
constexpr float PieceTexels = 64.0f;
constexpr float BlockTexels = 128.0f;
// Quarter pieces are drawn at this fraction of their texel size (64 -> 50).
constexpr float QuarterScale = 0.78125f;
// Sources are pulled in by this much so neighbouring pieces never bleed in.
constexpr float SourceInset = 0.25f;
// Heights of the top strip of pieces 0..7: walls 32 texels, water 96.
constexpr float WallTopStrip = 32.0f;
constexpr float WaterTopStrip = 96.0f;

// Per quarter (top-left, top-right, bottom-left, bottom-right): the three
// neighbours looked at and the piece for each alike-pattern 0..7 (first + 2
// second + 4 third).
struct QuarterRule {
  eDirectionType first, second, third;
  int pieces[8];
};
constexpr QuarterRule QuarterRules[4] = {
    {eDirectionType::West, eDirectionType::NorthWest, eDirectionType::North, {0, 1, 0, 1, 2, 4, 2, 3}},
    {eDirectionType::North, eDirectionType::NorthEast, eDirectionType::East, {5, 6, 5, 6, 1, 7, 1, 3}},
    {eDirectionType::South, eDirectionType::SouthWest, eDirectionType::West, {8, 10, 8, 10, 9, 12, 9, 11}},
    {eDirectionType::East, eDirectionType::SouthEast, eDirectionType::South, {13, 9, 13, 9, 14, 15, 14, 11}},
};

// A neighbour off the grid is alike; walls are alike to Wall and HardWall
// only (Impenetrable and Fire show an edge), water to Water.
bool IsAlike(const CCell* neighbour, int32_t kind) {
  if (neighbour == nullptr) return true;
  const eCellType type = neighbour->GetCellType();
  if (kind == ProceduralMapLayer::WaterTile) return type == eCellType::Water;
  return type == eCellType::Wall || type == eCellType::HardWall;
}

int DrawGroundVariant() {
  const int r = GameRandom::Range(1, 100);
  return r <= 85 ? 0 : r <= 90 ? 1 : r <= 95 ? 2 : 3;
}

int DrawWallBlock() {
  const int r = GameRandom::Range(1, 100);
  return r <= 50 ? 0 : r <= 80 ? 2 : 3;
}

void DrawPiece(Orrin::Graphics::IOrrinSpriteDraw& sprites, vx::Texture* texture, float u, float v, float width,
               float height, float left, float top, float drawnWidth, float drawnHeight) {
  const Rect source{u + SourceInset, v + SourceInset, u + width - SourceInset, v + height - SourceInset};
  const Rect destination{left, top, left + drawnWidth, top + drawnHeight};
  static_cast<void>(sprites.draw(texture, &destination, &source));
}

}  // namespace

ProceduralMapLayer::ProceduralMapLayer(const MapLayerServices& services)
    : sprites_(services.sprites),
      container_(services.textures ? services.textures : &CTextureContainer::getInstance()),
      main_(container_),
      water_(container_) {}

ProceduralMapLayer::~ProceduralMapLayer() = default;

void ProceduralMapLayer::Build(const CDungeonMap& map, const FixedMapLayer*) {
  tiles_.assign(static_cast<size_t>(map.GetCellCount()), Tile{});
  for (int i = 0; i < map.GetCellCount(); ++i) {
    const CCell& cell = *map.GetCellByIndex(i);
    Tile& tile = tiles_[static_cast<size_t>(i)];
    tile.kind = cell.IsFloor() ? Ground : cell.GetCellType() == eCellType::Water ? WaterTile : WallTile;
    tile.x = static_cast<float>(cell.GetColumn()) * TilePixels;
    tile.y = static_cast<float>(cell.GetRow()) * TilePixels;
    if (tile.kind == Ground) {
      MakeGround(tile);
    } else {
      MakeQuarters(tile, cell, false);
    }
  }
  visible_ = 1;
  priority_ = static_cast<int32_t>(eDrawPriority::MapGround);
  mapWidth_ = static_cast<float>(map.GetWidth()) * TilePixels;
  mapHeight_ = static_cast<float>(map.GetHeight()) * TilePixels;
}

void ProceduralMapLayer::MakeGround(Tile& tile) {
  Quarter& q = tile.quarters[0];
  q.offsetX = 0.0f;
  q.offsetY = 0.0f;
  q.u = static_cast<float>(DrawGroundVariant()) * GroundTexels;
  q.v = GroundRowV;
  q.width = GroundTexels;
  q.height = GroundTexels;
}

void ProceduralMapLayer::MakeQuarters(Tile& tile, const CCell& cell, bool keepBlocks) {
  const bool wall = tile.kind == WallTile;
  const float strip = wall ? WallTopStrip : WaterTopStrip;
  for (int q = 0; q < 4; ++q) {
    const QuarterRule& rule = QuarterRules[q];
    const int index = (IsAlike(cell.GetNeighbour(Dir(rule.first)), tile.kind) ? 1 : 0) +
                      (IsAlike(cell.GetNeighbour(Dir(rule.second)), tile.kind) ? 2 : 0) +
                      (IsAlike(cell.GetNeighbour(Dir(rule.third)), tile.kind) ? 4 : 0);
    const int piece = rule.pieces[index];
    Quarter& quarter = tile.quarters[static_cast<size_t>(q)];
    quarter.u = PieceTexels * static_cast<float>(piece % 8);
    quarter.v = static_cast<float>(piece / 8) * strip;
    quarter.width = PieceTexels;
    quarter.height = q < 2 ? strip : BlockTexels - strip;
    quarter.offsetX = 50.0f * static_cast<float>(q % 2);
    quarter.offsetY = static_cast<float>(q / 2) * strip * QuarterScale;
    if (wall) {
      if (!keepBlocks) quarter.block = DrawWallBlock();
      quarter.v += static_cast<float>(quarter.block) * BlockTexels;
    }
  }
}

void ProceduralMapLayer::LoadTextures(int32_t mapchipId) {
  main_.Reset();
  water_.Reset();
  TextureEntry* main =
      container_->getSubgroupTexture(MapChipProceduralTextureGroup, mapchipId, MainTextureIndex, MapChipLoadFlags);
  main_.Assign(main);
  if (main) container_->releaseTexture(main);  // the handle holds the one reference
  TextureEntry* water =
      container_->getSubgroupTexture(MapChipProceduralTextureGroup, mapchipId, WaterTextureIndex, MapChipLoadFlags);
  water_.Assign(water);
  if (water) container_->releaseTexture(water);
}

void ProceduralMapLayer::UpdateCell(const CCell& cell) {
  const size_t index = cell.GetLinearIndex();
  if (index >= tiles_.size()) return;
  Tile& tile = tiles_[index];
  tile.kind = Ground;
  MakeGround(tile);
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* neighbour = cell.GetNeighbour(d);
    if (neighbour == nullptr || neighbour->GetLinearIndex() >= tiles_.size()) continue;
    Tile& near = tiles_[neighbour->GetLinearIndex()];
    if (near.kind != Ground) MakeQuarters(near, *neighbour, true);
  }
}

void ProceduralMapLayer::DrawQuarters(Orrin::Graphics::IOrrinSpriteDraw& sprites, vx::Texture* texture,
                                      const Tile& tile, float left, float top) {
  for (const Quarter& q : tile.quarters) {
    DrawPiece(sprites, texture, q.u, q.v, q.width, q.height, left + q.offsetX, top + q.offsetY,
              q.width * QuarterScale, q.height * QuarterScale);
  }
}

void ProceduralMapLayer::Draw(const CDungeonCamera& camera) {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = MapLayerSprites(sprites_);
  if (sprites == nullptr) return;
  vx::Texture* main = main_.resolve();
  vx::Texture* water = water_.resolve();
  const FloatPoint offset = MapLayerDrawOffset(camera);
  const ViewRect view = camera.GetViewRect();
  for (const Tile& tile : tiles_) {
    if (MapTileCulled(view, tile.x, tile.y)) continue;
    const float left = tile.x - offset.x;
    const float top = tile.y - offset.y;
    switch (tile.kind) {
      case Ground:
        if (main) {
          const Quarter& q = tile.quarters[0];
          DrawPiece(*sprites, main, q.u, q.v, GroundTexels, GroundTexels, left, top, TilePixels, TilePixels);
        }
        break;
      case WaterTile:
        if (main) DrawPiece(*sprites, main, 0.0f, GroundRowV, GroundTexels, GroundTexels, left, top, TilePixels, TilePixels);
        if (water) DrawQuarters(*sprites, water, tile, left, top);
        break;
      default:
        if (main) DrawQuarters(*sprites, main, tile, left, top);
        break;
    }
  }
  if (main && (view.left < 0.0f || view.right >= mapWidth_ || view.top < 0.0f || view.bottom >= mapHeight_)) {
    DrawOutsideWalls(*sprites, main, offset.x, offset.y, view);
  }
}

void ProceduralMapLayer::DrawOutsideWalls(Orrin::Graphics::IOrrinSpriteDraw& sprites, vx::Texture* main, float ox,
                                          float oy, const ViewRect& view) {
  // The full wall pieces 3 (top strip) and 11 (bottom strip) of block 0.
  constexpr float FullU = 3 * PieceTexels;
  const auto firstCorner = [](float edge) {
    return static_cast<float>(static_cast<int64_t>(std::trunc((edge - TilePixels) / TilePixels))) * TilePixels;
  };
  for (float y = firstCorner(view.top); y < view.bottom; y += TilePixels) {
    for (float x = firstCorner(view.left); x < view.right; x += TilePixels) {
      if (x >= 0.0f && x < mapWidth_ && y >= 0.0f && y < mapHeight_) continue;
      for (int q = 0; q < 4; ++q) {
        const bool bottom = q >= 2;
        const float v = bottom ? WallTopStrip : 0.0f;
        const float height = bottom ? BlockTexels - WallTopStrip : WallTopStrip;
        DrawPiece(sprites, main, FullU, v, PieceTexels, height, x - ox + 50.0f * static_cast<float>(q % 2),
                  y - oy + (bottom ? 25.0f : 0.0f), 50.0f, height * QuarterScale);
      }
    }
  }
}
