#include "game/map/layers/proceduralmaplayer.h"

#include <cmath>
#include <random>
#include <span>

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

// Every quarter a wall (0) or water (1) tile can have, by quarter and
// alike-pattern, before its block is added: worked out once, not per tile.
using QuarterTable = std::array<std::array<std::array<ProceduralMapLayer::Quarter, 8>, 4>, 2>;
constexpr QuarterTable MakeQuarterTable() {
  QuarterTable table{};
  for (size_t kind = 0; kind < 2; ++kind) {
    const float strip = kind == 0 ? WallTopStrip : WaterTopStrip;
    for (int q = 0; q < 4; ++q) {
      for (size_t pattern = 0; pattern < 8; ++pattern) {
        const int piece = QuarterRules[q].pieces[pattern];
        ProceduralMapLayer::Quarter& quarter = table[kind][static_cast<size_t>(q)][pattern];
        quarter.u = PieceTexels * static_cast<float>(piece % 8);
        quarter.v = static_cast<float>(piece / 8) * strip;
        quarter.width = PieceTexels;
        quarter.height = q < 2 ? strip : BlockTexels - strip;
        quarter.offsetX = 50.0f * static_cast<float>(q % 2);
        quarter.offsetY = static_cast<float>(q / 2) * strip * QuarterScale;
      }
    }
  }
  return table;
}
constexpr QuarterTable QuarterShapes = MakeQuarterTable();

constexpr int AlikeBit(uint8_t alike, eDirectionType direction) { return (alike >> Dir(direction)) & 1; }

// The alike-pattern of each quarter for each alike byte (bit d: the
// neighbour in direction d is alike).
using PatternTable = std::array<std::array<uint8_t, 4>, 256>;
constexpr PatternTable MakePatternTable() {
  PatternTable table{};
  for (size_t alike = 0; alike < table.size(); ++alike) {
    const auto bits = static_cast<uint8_t>(alike);
    for (size_t q = 0; q < 4; ++q) {
      const QuarterRule& rule = QuarterRules[q];
      table[alike][q] = static_cast<uint8_t>(AlikeBit(bits, rule.first) + 2 * AlikeBit(bits, rule.second) +
                                             4 * AlikeBit(bits, rule.third));
    }
  }
  return table;
}
constexpr PatternTable QuarterPatterns = MakePatternTable();

// Quarter q of a wall or water tile; a wall's block picks its rows.
ProceduralMapLayer::Quarter QuarterOf(bool wall, size_t q, uint8_t alike, int32_t block) {
  ProceduralMapLayer::Quarter quarter = QuarterShapes[wall ? 0 : 1][q][QuarterPatterns[alike][q]];
  quarter.block = block;
  if (wall) quarter.v += static_cast<float>(block) * BlockTexels;
  return quarter;
}

// A neighbour off the grid is alike; walls are alike to Wall and HardWall
// only (Impenetrable and Fire show an edge), water to Water.
bool IsAlike(const CCell* neighbour, int32_t kind) {
  if (neighbour == nullptr) return true;
  const eCellType type = neighbour->GetCellType();
  if (kind == ProceduralMapLayer::WaterTile) return type == eCellType::Water;
  return type == eCellType::Wall || type == eCellType::HardWall;
}

// Bit d set: the neighbour in direction d is alike.
uint8_t AlikeNeighbours(const CCell& cell, int32_t kind) {
  uint8_t alike = 0;
  for (int d = 0; d < DirectionCount; ++d) {
    if (IsAlike(cell.GetNeighbour(d), kind)) alike = static_cast<uint8_t>(alike | (1u << d));
  }
  return alike;
}

// A cell's byte for Build: what it is alike to (IsAlike) and its tile kind.
constexpr uint8_t AlikeToWall = 0x01;
constexpr uint8_t AlikeToWater = 0x02;
constexpr int KindShift = 2;
uint8_t NearByte(const CCell& cell) {
  const eCellType type = cell.GetCellType();
  const int32_t kind = cell.IsFloor()               ? ProceduralMapLayer::Ground
                       : type == eCellType::Water ? ProceduralMapLayer::WaterTile
                                                  : ProceduralMapLayer::WallTile;
  const int alike = (IsAlike(&cell, ProceduralMapLayer::WallTile) ? AlikeToWall : 0) |
                    (IsAlike(&cell, ProceduralMapLayer::WaterTile) ? AlikeToWater : 0);
  return static_cast<uint8_t>(alike | (kind << KindShift));
}

// The draws come from the game generator's engine, held by the caller for
// the whole floor: one lock instead of one per tile. The picks are sums of
// comparisons, not branches: a random pick is never predicted.
// Ground: 0 up to 85, 1 up to 90, 2 up to 95, else 3.
int DrawGroundVariant(std::mt19937& engine) {
  const int r = GameRandom::RangeWith(engine, 1, 100);
  return static_cast<int>(r > 85) + static_cast<int>(r > 90) + static_cast<int>(r > 95);
}

// Wall block: 0 up to 50, 2 up to 80, else 3.
int DrawWallBlock(std::mt19937& engine) {
  const int r = GameRandom::RangeWith(engine, 1, 100);
  return 2 * static_cast<int>(r > 50) + static_cast<int>(r > 80);
}

// The ground picture of the variant, over the whole tile (block 0).
ProceduralMapLayer::Quarter GroundQuarter(int variant) {
  ProceduralMapLayer::Quarter q;
  q.u = static_cast<float>(variant) * GroundTexels;
  q.v = GroundRowV;
  q.width = GroundTexels;
  q.height = GroundTexels;
  return q;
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
      container_(services.textures),
      main_(container_),
      water_(container_) {}

ProceduralMapLayer::~ProceduralMapLayer() = default;

void ProceduralMapLayer::Build(const CDungeonMap& map, const FixedMapLayer*) {
  // One byte a cell first: its kind and what it is alike to, on a grid with
  // a border alike to everything (a neighbour off the grid is alike). The
  // tiles then read their neighbours from 16 KB instead of chasing the
  // cells' links through 2.5 MB. The grid's cells are linked by position,
  // so the byte in direction d is the cell's neighbour d.
  const int width = map.GetWidth();
  const int height = map.GetHeight();
  const int stride = width + 2;
  std::vector<uint8_t> grid(static_cast<size_t>(stride) * static_cast<size_t>(height + 2), AlikeToWall | AlikeToWater);
  const std::span<const CCell> cells = map.GetCells();
  for (int row = 0; row < height; ++row) {
    uint8_t* out = grid.data() + (row + 1) * stride + 1;
    for (int col = 0; col < width; ++col) out[col] = NearByte(cells[static_cast<size_t>(col + row * width)]);
  }
  int offsets[DirectionCount];
  for (int d = 0; d < DirectionCount; ++d) offsets[d] = DirectionStepX[d] + DirectionStepY[d] * stride;

  // Each tile is made in one write of all its fields: a large floor's tiles
  // (2 MB at 127 x 127) do not stay in the cache between two passes.
  tiles_.clear();
  tiles_.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  GameRandom::Instance().withEngine([&](std::mt19937& engine) {
    for (int row = 0; row < height; ++row) {
      const uint8_t* at = grid.data() + (row + 1) * stride + 1;
      const float y = static_cast<float>(row) * TilePixels;
      for (int col = 0; col < width; ++col, ++at) {
        const int32_t kind = *at >> KindShift;
        const float x = static_cast<float>(col) * TilePixels;
        if (kind == Ground) {
          tiles_.emplace_back(kind, x, y, std::array<Quarter, 4>{GroundQuarter(DrawGroundVariant(engine))});
          continue;
        }
        const uint8_t mask = kind == WaterTile ? AlikeToWater : AlikeToWall;
        const auto alikeAt = [&](int d) { return static_cast<unsigned>((at[offsets[d]] & mask) != 0) << d; };
        const auto alike = static_cast<uint8_t>(alikeAt(0) | alikeAt(1) | alikeAt(2) | alikeAt(3) | alikeAt(4) |
                                                alikeAt(5) | alikeAt(6) | alikeAt(7));
        const bool wall = kind == WallTile;
        // A wall's blocks are drawn in quarter order; every quarter is then
        // written once (no zeroing first).
        int32_t blocks[4] = {};
        if (wall) {
          for (int32_t& block : blocks) block = DrawWallBlock(engine);
        }
        tiles_.emplace_back(kind, x, y,
                            std::array<Quarter, 4>{
                                QuarterOf(wall, 0, alike, blocks[0]), QuarterOf(wall, 1, alike, blocks[1]),
                                QuarterOf(wall, 2, alike, blocks[2]), QuarterOf(wall, 3, alike, blocks[3])});
      }
    }
  });
  visible_ = 1;
  priority_ = static_cast<int32_t>(eDrawPriority::MapGround);
  mapWidth_ = static_cast<float>(width) * TilePixels;
  mapHeight_ = static_cast<float>(height) * TilePixels;
}

void ProceduralMapLayer::MakeGround(Tile& tile, std::mt19937& engine) {
  const int32_t block = tile.quarters[0].block;
  tile.quarters[0] = GroundQuarter(DrawGroundVariant(engine));
  tile.quarters[0].block = block;
}

void ProceduralMapLayer::MakeQuarters(Tile& tile, uint8_t alike) {
  const bool wall = tile.kind == WallTile;
  for (size_t q = 0; q < tile.quarters.size(); ++q) {
    tile.quarters[q] = QuarterOf(wall, q, alike, tile.quarters[q].block);
  }
}

void ProceduralMapLayer::LoadTextures(int32_t mapchipId) {
  main_.Reset();
  water_.Reset();
  if (container_ == nullptr) return;  // no container: the layer has no pictures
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
  GameRandom::Instance().withEngine([&](std::mt19937& engine) { MakeGround(tile, engine); });
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* neighbour = cell.GetNeighbour(d);
    if (neighbour == nullptr || neighbour->GetLinearIndex() >= tiles_.size()) continue;
    Tile& near = tiles_[neighbour->GetLinearIndex()];
    if (near.kind != Ground) MakeQuarters(near, AlikeNeighbours(*neighbour, near.kind));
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
  Orrin::Graphics::IOrrinSpriteDraw* sprites = sprites_;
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
