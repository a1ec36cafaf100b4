// The procedural map layer: ground variants and wall blocks from the game's
// random draws, the autotile quarter table, re-tiling a broken wall, and the
// draw (culling, insets, wall squares beyond the map).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/map/layers/proceduralmaplayer.h"
#include "game/state/gamerandom.h"
#include "support/dungeon_floor.h"
#include "support/map_generator.h"
#include "support/map_layers.h"

namespace {

using orrin::test::PieceBlock;
using orrin::test::ReadQuarter;
using Layer = ProceduralMapLayer;

class ProceduralLayerTest : public orrin::test::MapLayerTest {
 protected:
  // Builds the floor, seeds the game's generator and then builds the layer. Seeding right before
  // the layer makes its first draw the first of the seed, which is what the tests with reference
  // draws count on.
  std::unique_ptr<Layer> Build(const std::vector<std::string>& rows, uint32_t seed = 7) {
    BuildFloor(map, rows);
    GameRandom::Instance().setSeed(seed);
    auto layer = std::make_unique<Layer>(Services());
    layer->Build(map, nullptr);
    return layer;
  }
  // Gives the piece numbers of one tile in quarter order: top left, top right, bottom left, bottom
  // right. Tiles are stored row by row, so the index is x + y * width. Water has to be flagged
  // because its quarters are read in another way than those of walls.
  std::vector<int> Pieces(const Layer& layer, int x, int y) const {
    const Layer::Tile& tile = layer.GetTiles()[static_cast<size_t>(x + y * map.GetWidth())];
    std::vector<int> pieces;
    for (const auto& q : tile.quarters) pieces.push_back(ReadQuarter(q, tile.kind == Layer::WaterTile).piece);
    return pieces;
  }

  CDungeonMap map;
};

// Each quarter looks at the two sides it touches, and at the diagonal between them only when both
// sides are alike. The top left quarter is 0 with both sides open, 1 with the North open, 2 with
// the West open, 4 with only the diagonal open and 3 with none. The other quarters follow the same
// scheme with numbers of their own.
TEST_F(ProceduralLayerTest, QuarterPiecesFollowTheAlikeNeighbours) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;  // the centre cell is looked at
    std::vector<int> pieces;
  } cases[] = {
      {"walls all round", {"###", "###", "###"}, {3, 3, 11, 11}},
      {"hard walls count as walls", {"HHH", "H#H", "HHH"}, {3, 3, 11, 11}},
      {"ground to the North only", {"#.#", "###", "###"}, {1, 1, 11, 11}},
      {"fire shows an edge", {"#f#", "###", "###"}, {1, 1, 11, 11}},
      {"ground to the West only", {"###", ".##", "###"}, {2, 3, 10, 11}},
      {"ground everywhere", {"...", ".#.", "..."}, {0, 5, 8, 13}},
      {"ground on the diagonals only", {".#.", "###", ".#."}, {4, 7, 12, 15}},
      {"water all round", {"~~~", "~~~", "~~~"}, {3, 3, 11, 11}},
      {"water with ground to the South", {"~~~", "~~~", "~.~"}, {3, 3, 9, 9}},
      {"water beside a wall", {"~~~", "#~~", "~~~"}, {2, 3, 10, 11}},
  };
  for (const Case& c : cases) {
    auto layer = Build(c.rows);
    EXPECT_EQ(Pieces(*layer, 1, 1), c.pieces) << c.what;
  }
}

// How a cell is drawn and what counts as alike are two separate questions. The cell North of the
// centre gets a wall tile, yet the centre shows its North edge (1, 1) as if ground lay there.
TEST_F(ProceduralLayerTest, ImpenetrableIsDrawnAsAWallButIsNotAlike) {
  BuildFloor(map, {"###", "###", "###"});
  // The cell is changed after the floor is made and before the layer reads it. The fixture's Build
  // would lay the floor afresh, so the steps are spelled out here.
  map.GetCell(1, 0)->SetCellType(eCellType::Impenetrable);
  GameRandom::Instance().setSeed(3);
  Layer layer(Services());
  layer.Build(map, nullptr);
  EXPECT_EQ(layer.GetTiles()[1].kind, Layer::WallTile) << "drawn as a wall";
  EXPECT_EQ(Pieces(layer, 1, 1), (std::vector<int>{1, 1, 11, 11}));
}

TEST_F(ProceduralLayerTest, AWallAtTheGridEdgeTreatsMissingNeighboursAsWalls) {
  // A single cell has no neighbour on the grid, so all eight lookups fall outside it. The result
  // is the same as for a wall with walls all round.
  auto layer = Build({"#"});
  EXPECT_EQ(Pieces(*layer, 0, 0), (std::vector<int>{3, 3, 11, 11}));
}

TEST_F(ProceduralLayerTest, QuartersArePlacedAndSizedByTheirStrips) {
  struct Expect {
    float offsetX, offsetY, width, height;
  };
  // Sizes are in texels and offsets in pixels, at 128 texels to a 100-pixel cell. A wall's top
  // strip is 32 texels high and takes 25 pixels, so its lower quarters start at 25 and fill the
  // other 75.
  const Expect wall[4] = {{0, 0, 64, 32}, {50, 0, 64, 32}, {0, 25, 64, 96}, {50, 25, 64, 96}};
  // Water is split the other way, with 96 texels above and 32 below, so its lower quarters start
  // at 75.
  const Expect water[4] = {{0, 0, 64, 96}, {50, 0, 64, 96}, {0, 75, 64, 32}, {50, 75, 64, 32}};
  auto layer = Build({"#~"});
  for (int t = 0; t < 2; ++t) {
    const Layer::Tile& tile = layer->GetTiles()[static_cast<size_t>(t)];
    EXPECT_EQ(tile.x, 100.0f * static_cast<float>(t));
    EXPECT_EQ(tile.width, 100.0f);
    for (int q = 0; q < 4; ++q) {
      const Expect& e = t == 0 ? wall[q] : water[q];
      const auto& quarter = tile.quarters[static_cast<size_t>(q)];
      EXPECT_EQ(quarter.offsetX, e.offsetX) << t << " " << q;
      EXPECT_EQ(quarter.offsetY, e.offsetY) << t << " " << q;
      EXPECT_EQ(quarter.width, e.width) << t << " " << q;
      EXPECT_EQ(quarter.height, e.height) << t << " " << q;
    }
  }
}

// One Range(1, 100) per ground tile, one per wall quarter, none for water, in
// cell order: the same seed gives the same variants and blocks.
TEST_F(ProceduralLayerTest, GroundVariantsAndWallBlocksFollowTheDrawsInCellOrder) {
  const std::vector<std::string> rows = {"#..~#", ".#~..", "H...#", "#.~.f"};
  auto layer = Build(rows, 12345);
  // A second generator with the same seed repeats the layer's draws. The loop must take them in
  // the layer's own order, since one draw too many or too few shifts every value after it.
  orrin::test::ReferenceDraws reference(12345);
  for (size_t i = 0; i < layer->GetTiles().size(); ++i) {
    const Layer::Tile& tile = layer->GetTiles()[i];
    const char c = rows[i / 5][i % 5];
    if (c == '.') {
      const int r = reference.Range(1, 100);
      // For example, 85 gives variant 0, 86 gives 1 and 96 gives 3, whose picture starts at u = 3
      // * 128 = 384.
      const int variant = r <= 85 ? 0 : r <= 90 ? 1 : r <= 95 ? 2 : 3;
      ASSERT_EQ(tile.kind, Layer::Ground) << i;
      EXPECT_EQ(tile.quarters[0].u, 128.0f * static_cast<float>(variant)) << i;
      EXPECT_EQ(tile.quarters[0].v, 128.0f) << i;
    } else if (c == '~') {
      ASSERT_EQ(tile.kind, Layer::WaterTile) << i;
      for (const auto& q : tile.quarters) EXPECT_EQ(q.block, 0) << i;
    } else {
      // Not only '#' gets here: hard walls and the fire cell also become wall tiles and take four
      // draws each, though fire is not alike to a wall when edges are chosen.
      ASSERT_EQ(tile.kind, Layer::WallTile) << i;
      for (const auto& q : tile.quarters) {
        const int r = reference.Range(1, 100);
        // The blocks in use are 0, 2 and 3; no draw gives 1. A 50 gives block 0, 51 gives 2 and 81
        // gives 3.
        const int block = r <= 50 ? 0 : r <= 80 ? 2 : 3;
        EXPECT_EQ(ReadQuarter(q, false).block, block) << i;
        EXPECT_EQ(q.block, block) << i;
      }
    }
  }
  // If both generators give the same next number, they have taken equally many draws. An extra
  // draw in the layer would shift whatever the game draws afterwards.
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), reference.Raw()) << "no other draw was taken";
  EXPECT_EQ(layer->IsVisible(), true);
  EXPECT_EQ(layer->GetPriority(), 12);
  EXPECT_EQ(layer->GetMapPixelWidth(), 500.0f);
  EXPECT_EQ(layer->GetMapPixelHeight(), 400.0f);
}

// On a floor large enough that every value 1 to 100 is drawn for both kinds,
// each value picks its variant and block, the thresholds (85, 90, 95; 50, 80)
// included.
TEST_F(ProceduralLayerTest, EveryDrawValuePicksItsVariantAndBlock) {
  // The chequered 40 x 40 floor has 800 ground cells and 800 walls, so 800 ground draws and 3200
  // wall draws.
  std::vector<std::string> rows(40, std::string(40, '.'));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      if ((x + y) % 2 == 0) rows[y][x] = '#';
    }
  }
  auto layer = Build(rows, 2024);
  orrin::test::ReferenceDraws reference(2024);
  std::set<int> groundValues, wallValues;
  for (size_t i = 0; i < layer->GetTiles().size(); ++i) {
    const Layer::Tile& tile = layer->GetTiles()[i];
    if (tile.kind == Layer::Ground) {
      const int r = reference.Range(1, 100);
      groundValues.insert(r);
      const int variant = r <= 85 ? 0 : r <= 90 ? 1 : r <= 95 ? 2 : 3;
      ASSERT_EQ(tile.quarters[0].u, 128.0f * static_cast<float>(variant)) << "cell " << i << ", draw " << r;
    } else {
      ASSERT_EQ(tile.kind, Layer::WallTile) << i;
      for (const auto& q : tile.quarters) {
        const int r = reference.Range(1, 100);
        wallValues.insert(r);
        ASSERT_EQ(q.block, r <= 50 ? 0 : r <= 80 ? 2 : 3) << "cell " << i << ", draw " << r;
      }
    }
  }
  // That all 100 values turn up depends on this seed and this floor size. After changing either, a
  // failure here may only mean that a value was never drawn.
  EXPECT_EQ(groundValues.size(), 100u);
  EXPECT_EQ(wallValues.size(), 100u);
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), reference.Raw()) << "no other draw was taken";
}

TEST_F(ProceduralLayerTest, BreakingAWallRetilesAtMostNineTilesAndKeepsTheirBlocks) {
  const std::vector<std::string> rows = {"#####", "#####", "#####", "#####", "#####"};
  auto layer = Build(rows, 99);
  // This has to be a copy, as the layer changes its tiles in place when the cell is updated.
  const std::vector<Layer::Tile> before = layer->GetTiles();
  CCell* centre = map.GetCell(2, 2);
  // The cell gets its new type before UpdateCell, which reads the grid to choose the new tiles.
  centre->SetCellType(eCellType::Floor);
  layer->UpdateCell(*centre);

  const auto& after = layer->GetTiles();
  int changed = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    const int x = static_cast<int>(i % 5), y = static_cast<int>(i / 5);
    // The tiles that may change are the 3 x 3 square around (2, 2), because a tile's pieces depend
    // on its eight neighbours and on nothing further away.
    const bool near = std::abs(x - 2) <= 1 && std::abs(y - 2) <= 1;
    bool same = after[i].kind == before[i].kind;
    for (int q = 0; q < 4; ++q) {
      same = same && after[i].quarters[q].u == before[i].quarters[q].u && after[i].quarters[q].v == before[i].quarters[q].v;
      // The centre is ground now and has no wall blocks to compare. The walls must keep theirs, or
      // breaking one wall would visibly change the stones of those beside it.
      if (after[i].kind == Layer::WallTile) {
        EXPECT_EQ(after[i].quarters[q].block, before[i].quarters[q].block) << i;
      }
    }
    if (!same) {
      ++changed;
      EXPECT_TRUE(near) << "tile " << i << " lies outside the broken wall's square";
    }
  }
  EXPECT_LE(changed, 9);
  EXPECT_EQ(after[12].kind, Layer::Ground);
  // The North neighbour now has ground to its South: bottom quarters show the edge.
  EXPECT_EQ(Pieces(*layer, 2, 1), (std::vector<int>{3, 3, 9, 9}));
  // The tile at (1, 1) touches the new ground only at its South-East corner, so just its bottom
  // right quarter changes, from 11 to 15.
  EXPECT_EQ(Pieces(*layer, 1, 1), (std::vector<int>{3, 3, 11, 15}));
}

TEST_F(ProceduralLayerTest, BreakingAWallTakesOneDrawForItsGround) {
  auto layer = Build({"###", "###", "###"}, 5);
  orrin::test::ReferenceDraws reference(5);
  // Uses up the draws of the first build: nine walls with four quarters each, 36 in all. The next
  // value is then the one the new ground tile must have taken, and the eight neighbours are
  // re-tiled without drawing.
  for (int i = 0; i < 9 * 4; ++i) reference.Range(1, 100);
  map.GetCell(1, 1)->SetCellType(eCellType::Floor);
  layer->UpdateCell(*map.GetCell(1, 1));
  const int r = reference.Range(1, 100);
  EXPECT_EQ(layer->GetTiles()[4].quarters[0].u, 128.0f * static_cast<float>(r <= 85 ? 0 : r <= 90 ? 1 : r <= 95 ? 2 : 3));
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), reference.Raw());
}

TEST_F(ProceduralLayerTest, TexturesComeFromTheFloorsMapChipSubgroup) {
  auto layer = Build({"."});
  layer->LoadTextures(2);
  layer->Draw(CameraAt(0, 0, 100, 100));
  ASSERT_FALSE(sprites.calls.empty());
  EXPECT_EQ(sprites.calls[0].texture, container.resolveTexture(container.findEntry(MapChipProceduralTextureGroup, 2,
                                                                                   Layer::MainTextureIndex)));
  // Loading again for another floor gives back the old handles.
  layer->LoadTextures(3);
  // The entry itself stays in the container with a count of 0, which is why it can still be looked
  // up after the handles went back.
  EXPECT_EQ(container.findEntry(MapChipProceduralTextureGroup, 2, Layer::MainTextureIndex)->referenceCount.load(), 0);
  EXPECT_EQ(container.findEntry(MapChipProceduralTextureGroup, 3, Layer::WaterTextureIndex)->referenceCount.load(), 1);
  // Destroying the layer has to give back its handles as well; no call to release them is needed.
  layer.reset();
  EXPECT_EQ(container.findEntry(MapChipProceduralTextureGroup, 3, Layer::MainTextureIndex)->referenceCount.load(), 0);
}

TEST_F(ProceduralLayerTest, DrawsGroundWaterAndWallsWithInsetSources) {
  auto layer = Build({".~#"});
  layer->LoadTextures(0);
  vx::Texture* main = container.resolveTexture(container.findEntry(2, 0, Layer::MainTextureIndex));
  vx::Texture* water = container.resolveTexture(container.findEntry(2, 0, Layer::WaterTextureIndex));
  // Corner (-0.5, 10.5): the offset rounds halves away from zero to (-1, 11).
  layer->Draw(CameraAt(-0.5f, 10.5f, 300, 100));
  // Ground takes one call, water five and the wall four, so the calls of the three cells start at
  // 0, 1 and 6. The check is for at least that many because the view reaches below the map, where
  // squares of wall are added afterwards.
  ASSERT_GE(sprites.calls.size(), 1u + 5u + 4u);
  const auto& ground = sprites.calls[0];
  const float u = layer->GetTiles()[0].quarters[0].u;
  EXPECT_EQ(ground.texture, main);
  // Sources are drawn in by a quarter texel on each side, so the 128-texel picture runs from u +
  // 0.25 to u + 127.75.
  EXPECT_FLOAT_EQ(ground.source.left, u + 0.25f);
  EXPECT_FLOAT_EQ(ground.source.top, 128.25f);
  EXPECT_FLOAT_EQ(ground.source.right, u + 127.75f);
  EXPECT_FLOAT_EQ(ground.source.bottom, 255.75f);
  EXPECT_FLOAT_EQ(ground.destination.left, 1.0f);
  EXPECT_FLOAT_EQ(ground.destination.top, -11.0f);
  EXPECT_FLOAT_EQ(ground.destination.right, 101.0f);
  // Water: the plain ground picture under its four quarters.
  EXPECT_EQ(sprites.calls[1].texture, main);
  // The ground under water is the first variant whatever the seed, as water takes no draw.
  EXPECT_FLOAT_EQ(sprites.calls[1].source.left, 0.25f);
  EXPECT_FLOAT_EQ(sprites.calls[1].destination.left, 101.0f);
  for (int q = 0; q < 4; ++q) EXPECT_EQ(sprites.calls[2 + q].texture, water) << q;
  const auto& bottomRight = sprites.calls[5];
  // The cell starts at 100, its right half 50 further on, and the offset of -1 adds 1, giving 151.
  // Downwards it is 75 - 11 = 64.
  EXPECT_FLOAT_EQ(bottomRight.destination.left, 151.0f);
  EXPECT_FLOAT_EQ(bottomRight.destination.top, 64.0f);  // 75 down the cell
  EXPECT_FLOAT_EQ(bottomRight.destination.right, 201.0f);
  EXPECT_FLOAT_EQ(bottomRight.destination.bottom, 89.0f);  // 32 texels drawn 25 high
  // The wall: four quarters of the main texture.
  for (int q = 0; q < 4; ++q) EXPECT_EQ(sprites.calls[6 + q].texture, main) << q;
  const auto& topLeft = sprites.calls[6];
  const auto& quarter = layer->GetTiles()[2].quarters[0];
  EXPECT_FLOAT_EQ(topLeft.source.left, quarter.u + 0.25f);
  EXPECT_FLOAT_EQ(topLeft.source.bottom, quarter.v + 31.75f);
  EXPECT_FLOAT_EQ(topLeft.destination.bottom - topLeft.destination.top, 25.0f);
}

TEST_F(ProceduralLayerTest, CulledCellsIssueNothing) {
  // The floor measures 4000 x 3000 pixels, so the view below lies well inside it and no wall
  // squares mix into the count.
  auto layer = Build(std::vector<std::string>(30, std::string(40, '.')));
  layer->LoadTextures(0);
  // A 300 x 200 view at (1000, 1000): columns 9..13 and rows 9..12 touch it
  // (edges count), nothing lies beyond the map.
  layer->Draw(CameraAt(1000.0f, 1000.0f, 300, 200));
  // Ground takes one call per cell, so the calls count the cells. Column 9 ends at 1000, just
  // where the view begins, and column 13 begins at 1300, where it ends; both are kept. The same
  // holds for rows 9 and 12.
  EXPECT_EQ(sprites.calls.size(), 5u * 4u);
  std::set<std::pair<float, float>> corners;
  for (const auto& call : sprites.calls) corners.insert({call.destination.left, call.destination.top});
  EXPECT_EQ(corners.count({-100.0f, -100.0f}), 1u) << "cell (9, 9) touches the corner";
  EXPECT_EQ(corners.count({300.0f, 200.0f}), 1u) << "cell (13, 12) touches the far corner";
}

TEST_F(ProceduralLayerTest, AOneCellFloorSeenByALargerViewIsWalledAllAround) {
  auto layer = Build({"."});
  layer->LoadTextures(0);
  // View (-590, -310) to (690, 410): squares from (-600, -400) while below the
  // view's right and bottom edges: 13 x 9, less the map's own cell.
  layer->Draw(CameraAt(-590.0f, -310.0f));
  // The first call is the map's own ground cell. After it come 116 squares with four quarters
  // each, 464 calls, so 465 in all.
  ASSERT_EQ(sprites.calls.size(), 1u + (13u * 9u - 1u) * 4u);
  std::set<std::pair<float, float>> squares;
  for (size_t i = 1; i < sprites.calls.size(); ++i) {
    const auto& call = sprites.calls[i];
    // Leaves out the ground call and finds the quarter within its square. This relies on the four
    // quarters of a square being issued one after another.
    const int q = static_cast<int>((i - 1) % 4);
    // Every square beyond the map uses the same stretch of the texture, 192 to 256 less the inset.
    // Nothing there varies with the random draws.
    EXPECT_FLOAT_EQ(call.source.left, 192.25f);
    EXPECT_FLOAT_EQ(call.source.right, 255.75f);
    EXPECT_FLOAT_EQ(call.source.top, q < 2 ? 0.25f : 32.25f);
    EXPECT_FLOAT_EQ(call.source.bottom, q < 2 ? 31.75f : 127.75f);
    EXPECT_FLOAT_EQ(call.destination.bottom - call.destination.top, q < 2 ? 25.0f : 75.0f);
    if (q == 0) squares.insert({call.destination.left - 590.0f, call.destination.top - 310.0f});  // back to floor pixels
  }
  // A set drops repeats, so the full count also proves that no square was drawn twice.
  EXPECT_EQ(squares.size(), 13u * 9u - 1u);
  EXPECT_EQ(squares.count({0.0f, 0.0f}), 0u) << "the map's own cell is ground";
  EXPECT_EQ(squares.count({-100.0f, 0.0f}), 1u);
  EXPECT_EQ(squares.count({100.0f, 100.0f}), 1u);
  EXPECT_EQ(squares.count({-600.0f, -400.0f}), 1u);
  // The last square starts at (600, 400). The next column would start at 700 and the next row at
  // 500, past the view's edges at 690 and 410.
  EXPECT_EQ(squares.count({600.0f, 400.0f}), 1u);
}

TEST_F(ProceduralLayerTest, WithoutTexturesNothingIsDrawn) {
  auto layer = Build({".~#"});
  // The view takes in the whole map and the area around it, so the missing LoadTextures call is
  // the reason that nothing appears, for the cells as well as for the wall squares outside.
  layer->Draw(CameraAt(-500.0f, -500.0f));
  EXPECT_TRUE(sprites.calls.empty());
}

}  // namespace
