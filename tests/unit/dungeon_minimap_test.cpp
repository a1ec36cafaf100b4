// The minimap: placement by option and the reduced mode's scrolling, edge
// shapes, merged room interiors, markers (kinds, Trip, one per cell, hidden
// actors), and the mesh built once and drawn in one call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/minimap.h"
#include "game/dungeon/minimapatlas.h"
#include "game/item/trapimpl.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/condition_support.h"
#include "support/dungeon_floor.h"
#include "support/recording_sprite_draw.h"

namespace {

namespace atlas = minimapatlas;

// One quad of the mesh in cells, and the atlas piece it shows.
struct Quad {
  int x, y, w, h, piece;
  friend bool operator==(const Quad&, const Quad&) = default;
};

void PrintTo(const Quad& q, std::ostream* os) {
  *os << "{" << q.x << "," << q.y << " " << q.w << "x" << q.h << " piece " << q.piece << "}";
}

class MiniMapTest : public testing::Test {
 protected:
  void SetUp() override {
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    atlasTexture.setSize(atlas::Width, atlas::Height);
  }
  void TearDown() override {
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }

  // The floor from rows, every cell explored, a viewer at (vx, vy).
  void Floor(const std::vector<std::string>& rows, int vx, int vy, eMapType type = eMapType::ProceduralMap) {
    BuildFloor(map, rows);
    map.mapType_ = type;
    manager->Initialize(&map);
    map.SetAllExplored(1);
    viewer = manager->CreateActor(0, 45, 0, 1, 0);
    map.SetViewer(viewer);
    ASSERT_TRUE(map.SetGameObjCell(vx, vy, viewer));
  }
  void Start() {
    minimap.SetOptionSource([this] { return option; });
    minimap.SetFloorFlagsSource([this] { return floorFlags; });
    minimap.Setup(&map, manager);
  }
  CActor* Actor(eActorCategory category, int x, int y) {
    CActor* actor = manager->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
    EXPECT_TRUE(map.SetGameObjCell(x, y, actor));
    return actor;
  }
  CItem* Item(eItemCategory category, uint16_t type, int x, int y) {
    if (category == eItemCategory::Trap) {
      auto trap = std::make_unique<CTrapImpl>();
      trap->SetDetected(true);  // hidden traps have no marker
      impls.push_back(std::move(trap));
    } else {
      impls.push_back(std::make_unique<IItemImpl>());
    }
    impls.back()->category_ = static_cast<uint8_t>(category);
    impls.back()->type_ = type;
    CItem* item = manager->CreateItem(impls.back().get());
    EXPECT_TRUE(map.SetGameObjCell(x, y, item));
    return item;
  }

  // Draws a frame and reads the mesh back as quads (cells, pieces).
  std::vector<Quad> Draw() {
    minimap.Draw(&drawer, &atlasTexture);
    std::vector<Quad> quads;
    const auto* v = minimap.GetVertices();
    for (int i = 0; i + 3 < minimap.GetVertexCount(); i += 4) {
      const float texelX = v[i].texcoord[0] * atlas::Width, texelY = v[i].texcoord[1] * atlas::Height;
      int piece = -1;
      for (int n = 0; n < atlas::PieceCount; ++n) {
        if (std::fabs(atlas::Pieces[n].left - texelX) < 0.01f && std::fabs(atlas::Pieces[n].top - texelY) < 0.01f) {
          piece = n;
        }
      }
      const int x = (static_cast<int>(v[i].position[0]) - minimap.GetOffsetX()) / 10;
      const int y = (static_cast<int>(v[i].position[1]) - minimap.GetOffsetY()) / 10;
      const int w = static_cast<int>(v[i + 3].position[0] - v[i].position[0]) / 10;
      const int h = static_cast<int>(v[i + 3].position[1] - v[i].position[1]) / 10;
      quads.push_back({x, y, w, h, piece});
    }
    return quads;
  }
  // The markers (row 4 pieces) of the last mesh.
  std::vector<Quad> Markers() {
    std::vector<Quad> out;
    for (const Quad& q : Draw()) {
      if (q.piece >= atlas::ViewerMarker) out.push_back(q);
    }
    return out;
  }

  CDungeonMap map;
  CGameObjManager* manager = nullptr;
  CActor* viewer = nullptr;
  CMiniMap minimap;
  vx::null::NullTexture atlasTexture{1};
  orrin::test::RecordingSpriteDraw drawer;
  std::vector<std::unique_ptr<IItemImpl>> impls;
  int option = 0;
  uint32_t floorFlags = 0;
};

TEST(MiniMapAtlas, PiecesLieOnTheElevenTexelGridInsetByHalfATexel) {
  struct Case {
    int piece;
    atlas::PieceRect rect;
  };
  const Case cases[] = {
      {0, {0.5f, 0.5f, 10.5f, 10.5f}},     {7, {77.5f, 0.5f, 87.5f, 10.5f}},
      {8, {0.5f, 11.5f, 10.5f, 21.5f}},    {14, {66.5f, 11.5f, 76.5f, 21.5f}},
      {15, {0.5f, 22.5f, 10.5f, 32.5f}},   {29, {66.5f, 33.5f, 76.5f, 43.5f}},
      {30, {0.5f, 44.5f, 10.5f, 54.5f}},   {37, {77.5f, 44.5f, 87.5f, 54.5f}},
  };
  for (const Case& c : cases) {
    const atlas::PieceRect& r = atlas::Pieces[static_cast<size_t>(c.piece)];
    EXPECT_EQ(r.left, c.rect.left) << c.piece;
    EXPECT_EQ(r.top, c.rect.top) << c.piece;
    EXPECT_EQ(r.right, c.rect.right) << c.piece;
    EXPECT_EQ(r.bottom, c.rect.bottom) << c.piece;
  }
}

// The centre cell's neighbours decide its shape: Wall, HardWall and Water
// count as walls, Fire and Impenetrable do not; a missing neighbour on the
// grid's border counts as a wall.
TEST(MiniMapEdges, ShapeOfAGroundCellByItsFourNeighbours) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int x, y, shape;
  };
  const Case cases[] = {
      {"walls all round", {"###", "#.#", "###"}, 1, 1, 14},
      {"no wall", {"...", "...", "..."}, 1, 1, 14},
      {"north only", {"###", "...", "..."}, 1, 1, 0},
      {"north and east", {"###", "..#", "..."}, 1, 1, 1},
      {"west, north, east", {"###", "#.#", "..."}, 1, 1, 10},
      {"water is an edge", {".~.", "...", "..."}, 1, 1, 0},
      {"hard wall is an edge", {"...", "...", ".H."}, 1, 1, 4},
      {"fire is no edge", {".f.", "...", "..."}, 1, 1, 14},
      {"the border counts as wall", {"...", "...", "..."}, 0, 0, 7},  // North and West: 9
  };
  for (const Case& c : cases) {
    CDungeonMap map;
    BuildFloor(map, c.rows);
    EXPECT_EQ(CMiniMap::EdgeShapeOf(*map.GetCell(c.x, c.y)), c.shape) << c.what;
  }
  CDungeonMap map;
  BuildFloor(map, {"...", "...", "..."});
  map.GetCell(1, 0)->SetCellType(eCellType::Impenetrable);
  EXPECT_EQ(CMiniMap::EdgeShapeOf(*map.GetCell(1, 1)), 14) << "impenetrable is no edge";
}

// Room ground takes the shape's piece, corridor ground the piece 15 on;
// unexplored and non-ground cells draw nothing.
TEST_F(MiniMapTest, GroundPiecesByKindAndOnlyExploredGround) {
  Floor({"#####", "#.EC#", "#####"}, 1, 1);
  map.GetCell(3, 1)->SetCellType(eCellType::Corridor);
  map.GetCell(3, 1)->explored_ = 0;
  Start();
  const std::vector<Quad> expected = {
      {1, 1, 1, 1, 13},                          // walls north, south and west: bits 13
      {2, 1, 1, 1, 8 + atlas::CorridorPieces},   // walls north and south: bits 5
      {1, 1, 1, 1, atlas::ViewerMarker},
  };
  EXPECT_EQ(Draw(), expected);
}

// A plain room's interior (the room shrunk by two) is one quad on a
// procedural floor; on a fixed floor every cell is its own quad.
TEST_F(MiniMapTest, RoomInteriorsMergeOnProceduralFloorsOnly) {
  std::vector<std::string> rows(9, std::string(10, '#'));
  for (int y = 1; y <= 7; ++y) rows[static_cast<size_t>(y)].replace(1, 8, std::string(8, '.'));
  for (eMapType type : {eMapType::ProceduralMap, eMapType::FixedMap}) {
    SCOPED_TRACE(static_cast<int>(type));
    TearDown();
    SetUp();
    map.ClearFloor();
    Floor(rows, 1, 1, type);
    AddTestRoom(map, 1, 1, 8, 7);
    Start();
    const std::vector<Quad> quads = Draw();
    const auto merged = std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.w > 1; });
    if (type == eMapType::ProceduralMap) {
      ASSERT_EQ(merged, 1);
      EXPECT_EQ(quads[0], (Quad{3, 3, 4, 3, atlas::OpenShape}));
      EXPECT_EQ(quads.size(), 1u + (8 * 7 - 4 * 3) + 1u);  // the interior, the rest cell by cell, the viewer
    } else {
      EXPECT_EQ(merged, 0);
      EXPECT_EQ(quads.size(), 8u * 7u + 1u);
    }
  }
}

// A room with a pillar: the first all-floor columns and rows from each side
// bound the merged quad.
TEST_F(MiniMapTest, MergedInteriorStopsAtTheFirstFullColumnsAndRows) {
  std::vector<std::string> rows(9, std::string(10, '#'));
  for (int y = 1; y <= 7; ++y) rows[static_cast<size_t>(y)].replace(1, 8, std::string(8, '.'));
  rows[2][2] = '#';  // a pillar in the inner rectangle's first column and row
  Floor(rows, 1, 1);
  AddTestRoom(map, 1, 1, 8, 7);
  Start();
  const std::vector<Quad> quads = Draw();
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads[0], (Quad{4, 4, 3, 2, atlas::OpenShape}));  // one past the first full column and row
}

TEST_F(MiniMapTest, PlacementByOption) {
  // A 40 x 30 floor explored from (5, 4) to (14, 9): span 9 x 5.
  BuildFloor(map, std::vector<std::string>(30, std::string(40, '.')));
  for (int y = 4; y <= 9; ++y) {
    for (int x = 5; x <= 14; ++x) map.GetCell(x, y)->explored_ = 1;
  }
  struct Case {
    int option, offsetX;
  };
  const Case cases[] = {
      {0, (40 - 9) * 5 - 50},
      {1, (1280 - 90) / 2 - 50 - 15},
      {2, 1255 - (9 + 40) * 5 - 50},
      {3, 777},  // unchanged
  };
  for (const Case& c : cases) {
    option = c.option;
    minimap.SetOffset(777, 0);
    Start();
    EXPECT_EQ(minimap.GetOffsetX(), c.offsetX) << "option " << c.option;
    EXPECT_EQ(minimap.GetOffsetY(), (720 - 50) / 2 - 40) << "option " << c.option;
  }
}

TEST_F(MiniMapTest, OptionThreeAndAMissingAtlasDrawNothing) {
  Floor({"...", "...", "..."}, 1, 1);
  option = CMiniMap::OptionHidden;
  Start();
  minimap.Draw(&drawer, &atlasTexture);
  option = 0;
  minimap.Draw(&drawer, nullptr);
  EXPECT_TRUE(drawer.indexed.empty());
  EXPECT_EQ(minimap.GetBuildCount(), 0);
}

TEST_F(MiniMapTest, ReducedModeBeyondSixtyByForty) {
  struct Case {
    int w, h;
    bool reduced;
  };
  for (const Case& c : {Case{60, 40, false}, Case{61, 40, true}, Case{60, 41, true}}) {
    CDungeonMap m;
    BuildFloor(m, std::vector<std::string>(static_cast<size_t>(c.h), std::string(static_cast<size_t>(c.w), '.')));
    CMiniMap mm;
    mm.SetOptionSource([] { return 0; });
    mm.Setup(&m, nullptr);
    EXPECT_EQ(mm.IsReduced(), c.reduced) << c.w << " x " << c.h;
  }
}

// On a 120 x 60 floor: a room of 89 x 33 cells stays put while the viewer
// walks in it (only-when-needed), and is brought into the box when asked
// without that; a wider room and a corridor follow the viewer's own cell.
TEST_F(MiniMapTest, ReducedModeKeepsTheRoomOrTheViewerInTheBox) {
  Floor(std::vector<std::string>(60, std::string(120, '.')), 10, 10);
  AddTestRoom(map, 5, 5, 93, 37);     // 89 x 33: right - left 880, bottom - top 320 pixels
  AddTestRoom(map, 5, 40, 100, 45);   // 96 wide: too large
  Start();
  const auto box = [&](int l, int t, int r, int b) {
    const int L = minimap.GetOffsetX() + 10 * l, R = minimap.GetOffsetX() + 10 * r;
    const int T = minimap.GetOffsetY() + 10 * t, B = minimap.GetOffsetY() + 10 * b;
    return L >= 200 && R <= 1080 && T >= 200 && B <= 520;
  };
  EXPECT_TRUE(box(5, 5, 93, 37)) << "set-up follows the viewer's room";

  minimap.SetOffset(-500, -300);
  minimap.Follow(true);
  EXPECT_EQ(minimap.GetOffsetX(), -500) << "walking inside a small room does not scroll";
  EXPECT_EQ(minimap.GetOffsetY(), -300);
  minimap.Follow(false);
  EXPECT_TRUE(box(5, 5, 93, 37));

  ASSERT_TRUE(map.SetGameObjCell(100, 44, viewer));
  minimap.SetOffset(500, 300);
  minimap.Follow(true);
  EXPECT_EQ(minimap.GetOffsetX(), 500 + 1080 - 1500) << "a large room follows the viewer's cell";
  EXPECT_EQ(minimap.GetOffsetY(), 300 + 520 - 740);

  ASSERT_TRUE(map.SetGameObjCell(110, 2, viewer));  // a corridor
  minimap.SetOffset(0, 0);
  minimap.Refresh(true);
  EXPECT_EQ(minimap.GetOffsetX(), 1080 - 1100);
  EXPECT_EQ(minimap.GetOffsetY(), 200 - 20);
}

TEST_F(MiniMapTest, MarkersByKind) {
  Floor(std::vector<std::string>(5, std::string(12, '.')), 0, 0);
  AddTestRoom(map, 0, 0, 11, 4);  // everything in the viewer's sight
  Actor(eActorCategory::Friend, 1, 0);
  Actor(eActorCategory::Enemy, 2, 0);
  Actor(eActorCategory::Boss, 3, 0);
  Actor(eActorCategory::NonPlayer, 4, 0);
  Item(eItemCategory::Food, 0, 5, 0);
  Item(eItemCategory::Trap, 3, 6, 0);
  Item(eItemCategory::Trap, 25, 7, 0);
  Item(eItemCategory::Stair, 0, 8, 0);
  manager->Append(new CLandform(std::make_unique<ILandformImpl>()));
  ASSERT_TRUE(map.SetGameObjCell(9, 0, manager->GetList(eGameObjType::Landform).head));
  Start();

  struct Case {
    bool trip;
    std::vector<int> pieces;  // cells 0 to 9 of row 0
  };
  const Case cases[] = {
      {false, {30, 31, 33, 33, 32, 34, 35, 36, 36, 37}},
      {true, {30, 32, 32, 32, 32, 34, 34, 34, 34, 37}},
  };
  for (const Case& c : cases) {
    orrin::test::SetCondition(*viewer, eConditionType::Trip, c.trip);
    minimap.Invalidate();
    std::vector<Quad> markers = Markers();
    std::sort(markers.begin(), markers.end(), [](const Quad& a, const Quad& b) { return a.x < b.x; });
    std::vector<int> pieces;
    for (const Quad& q : markers) pieces.push_back(q.piece);
    EXPECT_EQ(pieces, c.pieces) << "trip " << c.trip;
  }
}

// Actors are marked before items: an enemy on an item's cell hides the item,
// and the viewer's own marker comes first of all.
TEST_F(MiniMapTest, OneMarkerPerCellActorsFirst) {
  Floor(std::vector<std::string>(5, std::string(8, '.')), 2, 2);
  AddTestRoom(map, 0, 0, 7, 4);
  Item(eItemCategory::Food, 0, 3, 2);
  Actor(eActorCategory::Enemy, 3, 2);
  Item(eItemCategory::Food, 0, 2, 2);  // under the viewer
  Start();
  const std::vector<Quad> markers = Markers();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0], (Quad{2, 2, 1, 1, atlas::ViewerMarker}));
  EXPECT_EQ(markers[1], (Quad{3, 2, 1, 1, atlas::EnemyMarker}));
}

TEST_F(MiniMapTest, HiddenActorsAndItems) {
  Floor(std::vector<std::string>(5, std::string(20, '.')), 1, 1);
  AddTestRoom(map, 0, 0, 4, 4);
  CActor* inSight = Actor(eActorCategory::Enemy, 2, 2);
  CActor* farAway = Actor(eActorCategory::Enemy, 15, 2);
  CActor* farFriend = Actor(eActorCategory::Friend, 16, 2);
  CItem* unexplored = Item(eItemCategory::Food, 0, 17, 2);
  map.GetCell(17, 2)->explored_ = 0;
  Start();
  const auto markedCells = [&] {
    std::vector<int> xs;
    for (const Quad& q : Markers()) xs.push_back(q.x);
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  const auto redraw = [&] {
    minimap.Invalidate();
    return markedCells();
  };
  EXPECT_EQ(redraw(), (std::vector<int>{1, 2, 16})) << "out of sight: only friends";

  orrin::test::SetCondition(*inSight, eConditionType::Stealth, true);
  EXPECT_EQ(redraw(), (std::vector<int>{1, 16})) << "stealth hides";
  floorFlags = FloorFlagRevealed;
  EXPECT_EQ(redraw(), (std::vector<int>{1, 2, 16})) << "the revealed floor shows stealth";
  orrin::test::SetCondition(*inSight, eConditionType::StealthEx, true);
  EXPECT_EQ(redraw(), (std::vector<int>{1, 16})) << "strong stealth hides even then";

  floorFlags = FloorFlagLit;
  EXPECT_EQ(redraw(), (std::vector<int>{1, 15, 16})) << "a lit floor shows every actor";
  floorFlags = 0;
  minimap.SetOrbQuery([](const CActor&, int orb) { return orb == CMiniMap::SplashOrb; });
  EXPECT_EQ(redraw(), (std::vector<int>{1, 15, 16})) << "the splash orb shows every actor";
  viewer->inDarkness_ = true;
  EXPECT_EQ(redraw(), (std::vector<int>{1, 16})) << "in darkness no enemy shows";
  viewer->inDarkness_ = false;
  minimap.SetOrbQuery({});

  minimap.SetOrbQuery([](const CActor&, int orb) { return orb == CMiniMap::ItemSenseOrb; });
  EXPECT_EQ(redraw(), (std::vector<int>{1, 16, 17})) << "the item orb shows unexplored items";
  minimap.SetOrbQuery({});
  farAway->visible_ = 0;
  farFriend->objFlags_ |= 0x02;
  minimap.SetShowAll(true);
  EXPECT_EQ(redraw(), (std::vector<int>{1, 2, 17})) << "show all, but never hidden objects";
  (void)unexplored;

  viewer->objFlags_ |= GameObjFlags::Inactive;
  EXPECT_EQ(redraw(), (std::vector<int>{2, 17})) << "an inactive viewer has no marker";
}

// The mesh is built on the first draw after a change and drawn in one call
// of the atlas; a second draw of the same frame state reuses it.
TEST_F(MiniMapTest, OneBuildPerChangeAndOneDrawCall) {
  Floor({"....", "....", "...."}, 1, 1);
  Start();
  minimap.Draw(&drawer, &atlasTexture);
  minimap.Draw(&drawer, &atlasTexture);
  EXPECT_EQ(minimap.GetBuildCount(), 1);
  ASSERT_EQ(drawer.indexed.size(), 2u);
  EXPECT_EQ(drawer.indexed[0].texture, &atlasTexture);
  EXPECT_EQ(drawer.indexed[0].vertexCount, 13 * 4);  // 12 cells and the viewer
  EXPECT_EQ(drawer.indexed[0].triangleCount, 13 * 2);
  minimap.Invalidate();
  minimap.Draw(&drawer, &atlasTexture);
  EXPECT_EQ(minimap.GetBuildCount(), 2);

  // Texture coordinates are texels over the atlas size; six indices a quad.
  const auto* v = minimap.GetVertices();
  const atlas::PieceRect& viewerPiece = atlas::Pieces[atlas::ViewerMarker];
  EXPECT_FLOAT_EQ(v[48].texcoord[0], viewerPiece.left / atlas::Width);
  EXPECT_FLOAT_EQ(v[51].texcoord[1], viewerPiece.bottom / atlas::Height);
  EXPECT_EQ(v[48].color[3], 1.0f);
  const uint16_t* ix = minimap.GetIndices();
  EXPECT_EQ((std::vector<uint16_t>(ix + 72, ix + 78)), (std::vector<uint16_t>{48, 49, 51, 51, 50, 48}));
}

}  // namespace
