// The initial scene's loading gauge on GL: with the game started on the
// sample content, the loading effect half played out, the frame's bottom
// right corner holds the effect's dots, the half-length bar and "50%".
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/anim/animcontainer.h"
#include "game/app/gamemanager.h"
#include "game/scene/initscene.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "support/game_frame.h"
#include "support/golden_image.h"

namespace {

using LoadingGauge = orrin::test::GameFrameTest;

// The initial scene as the game's scene factory makes it.
struct GaugeStartScene : CInitScene {
  GaugeStartScene()
      : CInitScene(GameServices::getInstance().trophies, CAnimContainer::getInstance(),
                   GameServices::getInstance().textures) {}
};

constexpr int kW = 1280, kH = 720;
// The corner the gauge and the dots lie in.
constexpr int kLeft = 880, kTop = 640, kCropW = 400, kCropH = 80;

std::vector<uint8_t> crop(const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  out.reserve(size_t(kCropW) * kCropH * 4);
  for (int y = kTop; y < kTop + kCropH; ++y) {
    const auto row = pixels.begin() + (ptrdiff_t(y) * kW + kLeft) * 4;
    out.insert(out.end(), row, row + kCropW * 4);
  }
  return out;
}

TEST_F(LoadingGauge, HalfWayThroughTheLoadingEffect) {
  ASSERT_NO_FATAL_FAILURE(startGame<GaugeStartScene>());
  CAnimContainer& anims = CAnimContainer::getInstance();
  const auto loading = static_cast<unsigned>(eAnim::WakeUpNowLoading);
  // Start-up started it; from its start again, for a frame that does not
  // depend on how long start-up took.
  ASSERT_TRUE(anims.IsPlaying(loading));
  anims.Play(loading, 0.0f, 0.0f);
  anims.Update(anims.GetDuration(loading) / 2);
  const std::vector<uint8_t> pixels = drawFrame(kW, kH);
  ASSERT_EQ(pixels.size(), size_t(kW) * kH * 4);
  // The bar: translucent white over black from x 955 to 1080.
  const orrin::test::Rgba bar = orrin::test::pixelAt(pixels, kW, 1000, 681);
  EXPECT_NEAR(bar.r, 120, 4);
  EXPECT_EQ(orrin::test::pixelAt(pixels, kW, 1100, 681).r, 0);
  orrin::test::ExpectMatchesGolden(crop(pixels), kCropW, kCropH, "anim_loading_gauge_half.png");

  // Once the effect has played out the scene draws nothing there.
  anims.Update(anims.GetDuration(loading));
  ASSERT_FALSE(anims.IsPlaying(loading));
  const std::vector<uint8_t> after = drawFrame(kW, kH);
  EXPECT_EQ(orrin::test::pixelAt(after, kW, 1000, 681).r, 0);
}

}  // namespace
