// The floor banners on GL, with the game started on the sample content: the
// announcement of the Lantern Caves' first floor (its zone, "Upper
// Galleries", over "Floor 1") and the floor title of a fourth floor, each
// fully faded in, drawn whole on the 1280 x 720 frame and compared with its
// golden picture (tests/golden, the tolerance of golden_image.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/scenebase.h"
#include "game/anim/animcontainer.h"
#include "support/game_frame.h"
#include "support/golden_image.h"

namespace {

using FloorBanner = orrin::test::GameFrameTest;

// A scene that draws nothing: the banners stand over black.
class Backdrop : public Orrin::SceneController::QzSceneBase {
 public:
  bool onDraw() override { return true; }
};

constexpr int kW = 1280, kH = 720;
constexpr int kUpperGalleries = 1;  // the zone of the Lantern Caves' first two floors

TEST_F(FloorBanner, TheAnnouncementAndTheTitleSpellTheirZoneAndFloor) {
  ASSERT_NO_FATAL_FAILURE(startGame<Backdrop>());
  CAnimContainer& anims = CAnimContainer::getInstance();
  // Start-up's loading effect is done with before the banners.
  anims.StopAll();
  struct Case {
    unsigned script;
    std::vector<int> values;
    const char* golden;
  };
  const Case cases[] = {
      {CAnimContainer::FloorAnnounce, {kUpperGalleries, 1, 0}, "floor_banner_announce.png"},
      {CAnimContainer::FloorTitle, {4}, "floor_banner_title.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    anims.PlayScript(c.script, c.values, 0.0f, 0.0f);
    ASSERT_TRUE(anims.IsScriptPlaying());
    // Faded in and, for the title, slid into place: a second in.
    for (int frame = 0; frame < 60; ++frame) anims.Update(1.0f / 60.0f);
    waitForTextureLoader();
    const std::vector<uint8_t> pixels = drawFrame(kW, kH);
    ASSERT_EQ(pixels.size(), size_t(kW) * kH * 4);
    orrin::test::ExpectMatchesGolden(pixels, kW, kH, c.golden);
    anims.ClearScript();
  }
}

}  // namespace
