// Map layers on GL with the sample content's map chips: a procedural floor
// with walls, water and wall squares beyond its edge, and the fixed town floor
// whose roof layer lies over a floor object standing under its eaves. Each
// frame is compared with a reference image.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/anim/animcontainer.h"
#include "engine/graphics/renderer.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/filereader.h"
#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/maplayer.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "game/state/gamerandom.h"
#include "support/dungeon_floor.h"
#include "support/game_frame.h"
#include "support/golden_image.h"

namespace {

using orrin::test::Rgba;

// The floor under test, its camera and, optionally, a red block standing in
// for a floor object on the cell `objectCell`.
struct FloorView {
  CDungeonMap* map = nullptr;
  CDungeonCamera* camera = nullptr;
  bool withObjects = false;
  Orrin::Primitive::QzPoint objectCells[2];
};
FloorView g_view;

class FloorScene : public Orrin::SceneController::QzSceneBase {
 public:
  bool onDraw() override {
    Orrin::Graphics::QzRenderQueue& queue = CGameManager::GetInstance()->getRenderQueue();
    g_view.map->QueueMapLayerDraws(queue, *g_view.camera);
    if (g_view.withObjects) {
      queue.Push(eDrawPriority::GameObj, [] {
        const FloatPoint& corner = g_view.camera->GetCorner();
        for (const auto& cell : g_view.objectCells) {
          const float left = static_cast<float>(cell.x) * 100.0f - corner.x + 20.0f;
          const float top = static_cast<float>(cell.y) * 100.0f - corner.y + 10.0f;
          const Orrin::Graphics::Rect rect{left, top, left + 60.0f, top + 80.0f};
          CGameManager::GetInstance()->getRenderer()->getSpriteDraw()->fillRect({0.9f, 0.1f, 0.1f, 1.0f}, &rect);
        }
      });
    }
    return true;
  }
};

CDungeonCamera CameraAt(float left, float top) {
  CDungeonCamera camera;
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  camera.SetPosition(left + 640.0f, top + 360.0f);
  return camera;
}

constexpr int kW = 640, kH = 360;  // the canvas at half size

// The started game's drawer and container, as the dungeon visit hands them to its floor.
MapLayerServices GameLayerServices() { return {GameServices::getInstance().sprites, GameServices::getInstance().textures}; }

// Start-up plays the loading effect in a corner; played out, it draws
// nothing, so the frame does not depend on how long start-up took.
void EndTheLoadingEffect() {
  CAnimContainer& anims = CAnimContainer::getInstance();
  const auto loading = static_cast<unsigned>(eAnim::WakeUpNowLoading);
  if (anims.IsPlaying(loading)) anims.Update(anims.GetDuration(loading) + 1.0f);
}

using MapLayerFrame = orrin::test::GameFrameTest;

TEST_F(MapLayerFrame, AProceduralFloorWithWaterAndTheWallsBeyondItsEdge) {
  ASSERT_NO_FATAL_FAILURE(startGame<FloorScene>());
  CDungeonMap map;
  BuildFloor(map, {
                      "HHHHHHHHHHHHHHHH",
                      "H......#########",
                      "H..~~~.#....####",
                      "H..~~~......#..H",
                      "H...........#..H",
                      "H##.######..~~.H",
                      "H.....#....~~~.H",
                      "H.###.#........H",
                      "H..............H",
                      "HHHHHHHHHHHHHHHH",
                  });
  GameRandom::Instance().setSeed(2024);
  map.AddMapLayer(CreateMapLayer(eMapType::ProceduralMap, GameLayerServices()));
  map.GetMapLayer(0)->Build(map, nullptr);
  map.LoadMapLayerTextures(1);  // the cave style
  CDungeonCamera camera = CameraAt(-60.0f, -40.0f);
  g_view = {&map, &camera, false, {}};

  CGameManager::GetInstance()->update();
  EndTheLoadingEffect();
  const std::vector<uint8_t> pixels = drawFrame(kW, kH);
  ASSERT_EQ(pixels.size(), size_t(kW) * kH * 4);
  auto at = [&](int floorX, int floorY) {  // a floor pixel, at half size on the frame
    return orrin::test::pixelAt(pixels, kW, (floorX + 60) / 2, (floorY + 40) / 2);
  };
  const Rgba water = at(450, 330);
  EXPECT_GT(water.b, water.r) << "open water is blue-green";
  const Rgba ground = at(350, 550);
  EXPECT_GT(ground.r, ground.b) << "the cave ground is brown";
  EXPECT_NE(at(-30, 500), (Rgba{0, 0, 0, 255})) << "a wall square left of the map";
  orrin::test::ExpectMatchesGolden(pixels, kW, kH, "maplayer_procedural_water.png");
  map.ClearFloor();
}

TEST_F(MapLayerFrame, TheFixedTownWithItsRoofOverAnObject) {
  ASSERT_NO_FATAL_FAILURE(startGame<FloorScene>());
  FileReader reader;
  ASSERT_TRUE(reader.open(FileGroup::TiledBin, 0));
  std::vector<uint8_t> bytes(reader.getSize());
  ASSERT_EQ(reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
  reader.close();
  FixedMapData data;
  data.Load(bytes);
  ASSERT_EQ(data.tileLayers.size(), 2u) << "ground and roof";

  CDungeonMap map;
  ASSERT_TRUE(map.CreateCells(40, 24));
  ASSERT_EQ(map.BuildFromFixedMap(data, GameLayerServices()), eFixedMapBuild::Built);
  ASSERT_EQ(map.GetMapLayer(1)->GetPriority(), static_cast<int32_t>(eDrawPriority::MapOverlay));
  map.LoadMapLayerTextures(0);
  // The corner shows the west house; one object stands in the open at (2, 5),
  // the other under the roof's eaves at (3, 5).
  CDungeonCamera camera = CameraAt(120.0f, 60.0f);
  g_view = {&map, &camera, true, {{2, 5}, {3, 5}}};
  EXPECT_TRUE(map.GetCell(3, 5)->IsFloor()) << "the eaves overhang walkable ground";

  CGameManager::GetInstance()->update();
  EndTheLoadingEffect();
  const std::vector<uint8_t> pixels = drawFrame(kW, kH);
  ASSERT_EQ(pixels.size(), size_t(kW) * kH * 4);
  auto at = [&](int floorX, int floorY) {
    return orrin::test::pixelAt(pixels, kW, (floorX - 120) / 2, (floorY - 60) / 2);
  };
  const Rgba inTheOpen = at(250, 550);
  EXPECT_GT(inTheOpen.r, 200);
  EXPECT_LT(inTheOpen.g, 60) << "the object in the open is seen";
  const Rgba underTheRoof = at(350, 550);
  EXPECT_LT(underTheRoof.r, 200) << "the roof lies over the object under it";
  orrin::test::ExpectMatchesGolden(pixels, kW, kH, "maplayer_fixed_town_roof.png");
  map.ClearFloor();
}

}  // namespace
