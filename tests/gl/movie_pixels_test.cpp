// Movie pictures drawn through the movie program on the software GL of
// SDL's offscreen driver: a decoded movie against its source frame, and the
// Y'CbCr limits against black and white.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/gl_system.h"
#include "support/movie_media.h"
#include "support/scripted_av_player.h"
#include "vx/audio/softmixer.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"
#include "vx/movie/movierenderer.h"
#include "vx/movie/webmavplayer.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/logging.h"

namespace {

using namespace std::chrono_literals;
using orrin::test::pixelAt;
using orrin::test::readPixels;
using orrin::test::Rgba;
using namespace vx;

// Draws pictures with MovieRenderer into a small target and compares the pixels read back with
// values known beforehand. One test decodes a movie made from the recipe in kBars and compares it
// with the frame rendered straight from that recipe; the other feeds hand-made Y and UV planes
// through a scripted player, with no decoder involved. Each test calls makeTarget before
// drawAndRead, which needs the target and its width and leaves the whole picture in pixels_ for
// further probes.
constexpr uint8_t kMovieView = 3;

// Still shapes, so every frame is the source frame: colour bars and a disc.
constexpr const char* kBars = R"({"width": 64, "height": 36, "fps": 10, "seconds": 0.5,
  "background": [40, 40, 40],
  "shapes": [{"kind": "rect", "color": [220, 30, 30], "size": [16, 36], "from": [8, 18], "to": [8, 18]},
             {"kind": "rect", "color": [30, 200, 40], "size": [16, 36], "from": [24, 18], "to": [24, 18]},
             {"kind": "rect", "color": [30, 40, 210], "size": [16, 36], "from": [40, 18], "to": [40, 18]},
             {"kind": "rect", "color": [250, 250, 250], "size": [16, 36], "from": [56, 18], "to": [56, 18]}]})";

class MoviePixelsTest : public orrin::test::GLSystemTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(initResult_, 0) << "no GL device";
    system_ = GraphicsSystem::getInstance();
    context_ = system_->getGraphicsContext(0);
    // The context belongs to the shared graphics system, so state set earlier is cleared before
    // the renderer starts.
    context_->clearState();
    ApplicationSettings settings;
    settings.transientCommandBufferSize = 1 << 20;
    settings.dynamicVertexBufferSize = 1 << 20;
    settings.dynamicIndexBufferSize = 1 << 18;
    ASSERT_TRUE(renderer_.initialize(settings));
    // The threshold is global and would outlast the test. TearDown restores it, and googletest
    // runs TearDown even when SetUp has failed.
    Logging::setThreshold(LogWarning);
  }
  void TearDown() override { Logging::setThreshold(LogInfo); }

  // A target of w x h as view kMovieView.
  void makeTarget(int w, int h) {
    // The assignment gives up the fixture's hold on the previous target, so a second call must
    // also bind the view to the new one before anything is drawn.
    target_ = system_->getGraphicsDevice()->createRenderTarget(1, w, h, PixelFormat::R8G8B8A8_UNORM);
    ASSERT_NE(target_, nullptr);
    RenderTarget* t = target_.get();
    renderer_.setRenderTargets(kMovieView, 1, &t, nullptr);
    // pixelAt needs the width to find a row in the flat pixel array.
    w_ = w;
  }

  // Clears to opaque black, draws the player's current picture and returns one pixel. The draw is
  // checked with EXPECT because googletest's ASSERT macros cannot be used in a function that
  // returns a value.
  Rgba drawAndRead(const AvPlayer& player, int x, int y) {
    renderer_.clear(kMovieView, 0, Color::fromBytes(0, 0, 0, 255));
    MovieRenderer movies(&renderer_);
    EXPECT_TRUE(movies.draw(kMovieView, 1, 0, player));
    // Clear and draw go through the renderer's queue, so the flush must come before the pixels are
    // read.
    renderer_.flush();
    pixels_ = readPixels(context_, *target_);
    return pixelAt(pixels_, w_, x, y);
  }

  GraphicsSystem* system_ = nullptr;
  GraphicsContext* context_ = nullptr;
  Renderer renderer_;
  std::shared_ptr<RenderTarget> target_;
  std::vector<uint8_t> pixels_;
  int w_ = 0;
};

TEST_F(MoviePixelsTest, ADecodedPictureDrawsAsItsSourceFrame) {
  // The player keeps a pointer to this clock; declared first, the clock is destroyed after the
  // player.
  orrin::test::FastClock clock(10);
  AvPlayerServices services;
  services.clock = &clock;
  services.device = system_->getGraphicsDevice();
  services.context = context_;
  WebmAvPlayer player(services);
  ASSERT_TRUE(player.open(orrin::test::bytesStream(orrin::test::recipeMovie(kBars)), false, 0.0));
  player.play();
  // A limit in real time: a player that never finishes fails the assertion after the loop and does
  // not hang the run.
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (player.isPlaying() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
  ASSERT_FALSE(player.isPlaying());
  // Playback has ended, so this need not be the first picture. Comparing it with source frame 0
  // still works because the shapes do not move.
  ASSERT_TRUE(player.updateTexture());

  makeTarget(64, 36);
  std::string error;
  const auto recipe = orrin::movie::parseRecipe(kBars, error);
  const std::vector<uint8_t> source = orrin::movie::renderFrame(*recipe, 0);
  drawAndRead(player, 0, 0);
  // Bar centres, away from the chroma-blurred edges.
  for (int x : {8, 24, 40, 56}) {
    for (int y : {4, 18, 31}) {
      const Rgba got = pixelAt(pixels_, 64, x, y);
      // The source has three bytes per pixel and no row padding: x = 24, y = 4 starts at byte (4 x
      // 64 + 24) x 3 = 840.
      const uint8_t* want = &source[(static_cast<size_t>(y) * 64 + x) * 3];
      // Lossy coding and the conversion to Y'CbCr and back shift the values a little, hence the
      // margin of 12; alpha must be exact.
      EXPECT_NEAR(got.r, want[0], 12) << x << "," << y;
      EXPECT_NEAR(got.g, want[1], 12) << x << "," << y;
      EXPECT_NEAR(got.b, want[2], 12) << x << "," << y;
      EXPECT_EQ(got.a, 255);
    }
  }

  // In a 4:3 target the drawing keeps to the centred 16:9 area: the rows
  // above and below are not touched (the new target's zeros).
  makeTarget(64, 48);
  // At 64 wide a 16:9 picture is 36 high, which leaves (48 - 36) / 2 = 6 rows above and below.
  // Rows 2 and 45 lie in these margins and row 24 in the picture.
  drawAndRead(player, 0, 0);
  // Column 56 is in the near-white bar, so a stretched picture would show here. Alpha 0 also tells
  // an untouched pixel from a cleared one, which would have 255.
  EXPECT_EQ(pixelAt(pixels_, 64, 56, 2), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixelAt(pixels_, 64, 56, 45), (Rgba{0, 0, 0, 0}));
  EXPECT_NEAR(pixelAt(pixels_, 64, 56, 24).r, 250, 12);
  player.close();
}

TEST_F(MoviePixelsTest, VideoRangeLimitsBecomeBlackAndWhite) {
  // Left half Y = 16, right half Y = 235; U = V = 128 everywhere.
  const int w = 16, h = 9;
  // The 16 by 9 picture fills the 64 by 36 target at four times its size. The step between columns
  // 7 and 8 lands at target column 32, far from the probes at 8 and 56, so filtering cannot mix
  // the halves there.
  std::vector<uint8_t> y(static_cast<size_t>(w) * h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) y[static_cast<size_t>(r) * w + c] = c < w / 2 ? 16 : 235;
  // 128 is neutral chroma, so the result is a pure grey set by Y alone.
  const std::vector<uint8_t> uv(static_cast<size_t>(w / 2) * h, 128);
  orrin::test::ScriptedAvPlayer picture;
  ASSERT_TRUE(picture.makePicture(*system_->getGraphicsDevice(), context_, w, h, y, uv));
  makeTarget(64, 36);
  const Rgba black = drawAndRead(picture, 8, 18);
  const Rgba white = pixelAt(pixels_, 64, 56, 18);
  // Video range maps (16 - 16) / 219 to 0 and (235 - 16) / 219 to 1, that is 255. Without this
  // expansion the halves would read about 16 and 235, well outside the margin of 1.
  EXPECT_NEAR(black.r, 0, 1);
  EXPECT_NEAR(black.g, 0, 1);
  EXPECT_NEAR(black.b, 0, 1);
  EXPECT_NEAR(white.r, 255, 1);
  EXPECT_NEAR(white.g, 255, 1);
  EXPECT_NEAR(white.b, 255, 1);
}

}  // namespace
