// The minimap on GL with the sample atlas: a small explored floor (a room with
// its merged interior, corridors, a water edge) with the player, a friend, an
// enemy, an item and stairs, placed by option 0 (left) and option 2 (right),
// against reference images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/dungeon/minimap.h"
#include "game/dungeon/minimapatlas.h"
#include "support/build_paths.h"
#include "support/dungeon_floor.h"
#include "support/engine_gl.h"
#include "support/golden_image.h"

namespace {

using orrin::test::Rgba;

// The atlas as the content build drew it, at its logical size.
std::vector<Rgba> AtlasTexels() {
  const std::string path = std::string(ORRIN_RUN_DIR) + "/../content-obj/art/half/minimap_atlas.png";
  int w = 0, h = 0;
  std::vector<Rgba> texels = orrin::test::ReadPngTexels(path, w, h);
  // An empty list goes back before the size checks, because w and h mean nothing without a
  // picture.
  if (texels.empty()) return texels;
  EXPECT_EQ(w, minimapatlas::Width);
  EXPECT_EQ(h, minimapatlas::Height);
  return texels;
}

class MiniMapGL : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    // The manager is a singleton, so an instance left by an earlier test is dropped first and each
    // test starts with its own.
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    BuildFloor(map, {
                        "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
                        "H############################H",
                        "H#.........######~~~~~~######H",
                        "H#.........######~....~######H",
                        "H#.........D,,,,,,....~######H",
                        "H#.........######~....~######H",
                        "H#.........######~~~~~~######H",
                        "H#.........#########,########H",
                        "H#####D#############,########H",
                        "H#####,,,,,,,,,,,,,,,########H",
                        "H############################H",
                        "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
                    });
    // This pass has to follow BuildFloor, since it looks for cells whose type is still None. The
    // bounds 30 and 12 repeat the size of the drawing above, so a resized floor needs both
    // changed.
    for (int x = 0; x < 30; ++x) {  // ',' marks corridor ground
      for (int y = 0; y < 12; ++y) {
        if (map.GetCell(x, y)->GetCellType() == eCellType::None) map.GetCell(x, y)->SetCellType(eCellType::Corridor);
      }
    }
    AddTestRoom(map, 2, 2, 10, 7);
    // Corners are inclusive: x 17 to 21 and y 2 to 6 take in the water on the left, top and
    // bottom, while the water column at x 22 stays outside the room.
    AddTestRoom(map, 17, 2, 21, 6);
    manager->Initialize(&map);
    map.SetAllExplored(1);
    CActor* viewer = manager->CreateActor(0, 45, 0, 1, 0);
    map.SetViewer(viewer);
    // The five objects stand on cells of their own inside the first room, so no two share a place
    // on the map. A refused placement stops the set-up here.
    ASSERT_TRUE(map.SetGameObjCell(4, 4, viewer));
    ASSERT_TRUE(map.SetGameObjCell(5, 5, manager->CreateActor(1, 2, 0, 1, 0)));
    ASSERT_TRUE(map.SetGameObjCell(8, 3, manager->CreateActor(3, 12, 0, 1, 0)));
    food.category_ = static_cast<uint8_t>(eItemCategory::Food);
    stairs.category_ = static_cast<uint8_t>(eItemCategory::Stair);
    // The manager gets the addresses of fixture members, which outlive the items because TearDown
    // releases those first.
    ASSERT_TRUE(map.SetGameObjCell(3, 6, manager->CreateItem(&food)));
    ASSERT_TRUE(map.SetGameObjCell(9, 2, manager->CreateItem(&stairs)));
  }
  void TearDown() override {
    // Objects are released while the map and the two item kinds still exist; the manager itself
    // goes next and the GL fixture last.
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
    EngineGLTest::TearDown();
  }

  void DrawsLikeItsReference(int option, const char* golden) {
    constexpr int kW = 640, kH = 360;
    auto target = makeTarget(kW, kH);
    scaleCanvasTo(kW, kH);
    auto atlas = makeTexture(minimapatlas::Width, minimapatlas::Height, AtlasTexels());
    ASSERT_NE(atlas, nullptr);
    CMiniMap minimap;
    minimap.SetOptionSource([option] { return option; });
    minimap.SetFloorFlagsSource([] { return 0u; });
    minimap.Setup(&map, manager);
    frame(*target, [&] {
      sprites().fillRect({0.25f, 0.3f, 0.25f, 1.0f}, nullptr);  // the dungeon view behind it
      minimap.Draw(&sprites(), atlas.get());
    });
    // Setup and one Draw must together build the map exactly once.
    EXPECT_EQ(minimap.GetBuildCount(), 1);
    orrin::test::ExpectMatchesGolden(pixels_, kW, kH, golden);
  }

  CDungeonMap map;
  CGameObjManager* manager = nullptr;
  IItemImpl food, stairs;
};

TEST_F(MiniMapGL, OptionZeroAtTheLeft) { DrawsLikeItsReference(0, "dungeon_minimap_option0.png"); }

TEST_F(MiniMapGL, OptionTwoAtTheRight) { DrawsLikeItsReference(2, "dungeon_minimap_option2.png"); }

}  // namespace
