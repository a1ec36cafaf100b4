// The darkness overlay on GL: a lit room framed by the nine patches and the
// eight shade fills at alpha 0.667, over a light floor, against a reference
// image; the patches are coloured apart so a wrong source or place shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/visualdimness.h"
#include "game/files/filesystem.h"
#include "support/dungeon_floor.h"
#include "support/engine_gl.h"
#include "support/golden_image.h"

namespace {

using orrin::test::Rgba;

// Entry 327 of the effect pictures: one texture made on the GL device.
class NinePatchSource : public ITextureSource {
 public:
  explicit NinePatchSource(std::shared_ptr<vx::Texture> texture) : texture_(std::move(texture)) {}
  int32_t getFileCount(int32_t) override { return 400; }
  int32_t getSubgroupFileCount(int32_t, int32_t) override { return 0; }
  Result loadTexture(int32_t, int32_t index, int32_t) override {
    if (index != VisualDimness::TextureEntryNumber) return {nullptr, "not the nine-patch"};
    return {texture_, {}};
  }

 private:
  std::shared_ptr<vx::Texture> texture_;
};

// 512 x 512: each border patch its own colour, darker towards the outside;
// the centre clear.
std::vector<Rgba> NinePatchTexels() {
  const Rgba colours[9] = {{200, 40, 40, 255},  {40, 200, 40, 255},  {40, 40, 200, 255},
                           {200, 200, 40, 255}, {0, 0, 0, 0},        {40, 200, 200, 255},
                           {200, 40, 200, 255}, {120, 120, 120, 255}, {240, 140, 40, 255}};
  auto band = [](int v) { return v < 206 ? 0 : v < 306 ? 1 : 2; };
  std::vector<Rgba> texels;
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      Rgba c = colours[band(y) * 3 + band(x)];
      if (c.a != 0) {
        const int edge = std::min({x, y, 511 - x, 511 - y});  // 0 at the outer edge
        c.r = c.r * (128 + edge / 2) / 256;
        c.g = c.g * (128 + edge / 2) / 256;
        c.b = c.b * (128 + edge / 2) / 256;
      }
      texels.push_back(c);
    }
  }
  return texels;
}

class DimnessGL : public orrin::test::EngineGLTest {};

TEST_F(DimnessGL, ALitRoomInTheDarkMatchesItsReferenceImage) {
  constexpr int kW = 320, kH = 180;
  auto target = makeTarget(kW, kH);
  scaleCanvasTo(kW, kH);
  NinePatchSource source(makeTexture(512, 512, NinePatchTexels()));
  CTextureContainer container;
  container.setSource(&source);
  container.setLowSpec(true);  // the picture's pixels are its logical size
  ASSERT_TRUE(container.initialize());
  ASSERT_TRUE(container.addGroup(VisualDimness::TextureGroup, FileGroup::Effects, false, 0));

  CDungeonMap map;
  BuildFloor(map, std::vector<std::string>(12, std::string(20, '.')));
  AddTestRoom(map, 2, 3, 6, 5);  // lit 500 x 300 at (450, 450)
  {
    VisualDimness dimness(&container);
    dimness.Init(&map);
    dimness.LightRoomAt({4, 4});
    dimness.Reset();
    CDungeonCamera camera;
    camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
    camera.SetPosition(640.0f, 360.0f);
    frame(*target, [&] {
      sprites().fillRect({0.8f, 0.8f, 0.8f, 1.0f}, nullptr);  // the floor
      dimness.Draw(&sprites(), camera);
    });
  }
  container.finalize();

  // Canvas pixels are a quarter of world pixels here.
  expectNear(at(112, 112), {204, 204, 204, 255}, 1);  // the lit room
  expectNear(at(300, 20), {68, 68, 68, 170}, 2);      // the shade: 0.8 x (1 - 0.667)
  expectNear(at(5, 5), {68, 68, 68, 170}, 2);
  const Rgba top = at(112, 55);  // the top patch, just outside the room's top edge
  EXPECT_GT(top.g, 100);
  EXPECT_LT(top.r, 60);
  orrin::test::ExpectMatchesGolden(pixels_, kW, kH, "dungeon_dimness_room.png");
}

}  // namespace
