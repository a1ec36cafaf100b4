// The game manager's frame on GL: a scene drawing on the 1280 x 720 canvas
// fills a resized window at its scale, the frame is cleared to black, the
// scene's layers are drawn back to front through the render queue, and the
// screen fade lies over all of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "engine/graphics/renderer.h"
#include "game/app/gamemanager.h"
#include "support/game_frame.h"

namespace {

using Orrin::Graphics::Rect;
using Orrin::SceneController::QzSceneBase;
using orrin::test::Rgba;

void fill(const Rect& rect, const vx::Color& color) {
  CGameManager::GetInstance()->getRenderer()->getSpriteDraw()->fillRect(color, &rect);
}

// White over the canvas's top-left quarter, green over its bottom-right one.
class QuartersScene : public QzSceneBase {
 public:
  bool onDraw() override {
    CGameManager::GetInstance()->getRenderQueue().Push(eDrawPriority::GameMenu, [] {
      fill({0, 0, 640, 360}, {1, 1, 1, 1});
      fill({640, 360, 1280, 720}, {0, 1, 0, 1});
    });
    return true;
  }
};

// Pushed front to back: a white menu over the top-left quarter, a blue
// head-up display over the left half, a red background over everything.
// Its update notes how far the game's fade has run.
class LayersScene : public QzSceneBase {
 public:
  static inline float fadeSeenByUpdate = -1.0f;
  bool onUpdate(float) override {
    fadeSeenByUpdate = CGameManager::GetInstance()->getScreenFade().GetElapsed();
    return true;
  }
  bool onDraw() override {
    Orrin::Graphics::QzRenderQueue& queue = CGameManager::GetInstance()->getRenderQueue();
    queue.Push(eDrawPriority::GameMenu, [] { fill({0, 0, 640, 360}, {1, 1, 1, 1}); });
    queue.Push(eDrawPriority::HeadupDisplay, [] { fill({0, 0, 640, 720}, {0, 0, 1, 1}); });
    queue.Push(eDrawPriority::BackGround, [] { fill({0, 0, 1280, 720}, {1, 0, 0, 1}); });
    return true;
  }
};

// Red over the canvas; green over it all while clipped to (100, 100)-(300,
// 200); then, the clip undone, blue over the bottom-right corner.
class ClipScene : public QzSceneBase {
 public:
  bool onDraw() override {
    CGameManager::GetInstance()->getRenderQueue().Push(eDrawPriority::GameMenu, [] {
      Orrin::Graphics::IOrrinSpriteDraw* sprites = CGameManager::GetInstance()->getRenderer()->getSpriteDraw();
      fill({0, 0, 1280, 720}, {1, 0, 0, 1});
      const Rect clip{100, 100, 300, 200};
      sprites->setClip(&clip);
      fill({0, 0, 1280, 720}, {0, 1, 0, 1});
      sprites->setClip(nullptr);
      fill({1200, 640, 1280, 720}, {0, 0, 1, 1});
    });
    return true;
  }
};

using GameCanvas = orrin::test::GameFrameTest;

TEST_F(GameCanvas, AClipKeepsDrawsInsideItsRectangleAndAPixelAround) {
  ASSERT_NO_FATAL_FAILURE(startGame<ClipScene>());
  constexpr int w = 1920, h = 1080;  // the canvas at 1.5 times
  const std::vector<uint8_t> pixels = drawFrame(w, h);
  ASSERT_FALSE(pixels.empty());
  auto at = [&](int x, int y) { return orrin::test::pixelAt(pixels, w, x, y); };
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  EXPECT_EQ(at(150, 150), green);
  EXPECT_EQ(at(449, 299), green);
  EXPECT_EQ(at(300, 225), green);
  // Outside the clip and the pixel it spares.
  EXPECT_EQ(at(147, 225), red);
  EXPECT_EQ(at(452, 225), red);
  EXPECT_EQ(at(300, 147), red);
  EXPECT_EQ(at(300, 302), red);
  EXPECT_EQ(at(10, 10), red);
  EXPECT_EQ(at(1900, 1070), blue) << "the clip is undone";
}


TEST_F(GameCanvas, TheCanvasScalesWithTheWindowSize) {
  ASSERT_NO_FATAL_FAILURE(startGame<QuartersScene>());
  CGameManager* game = CGameManager::GetInstance();
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{640, 360}}) {
    SCOPED_TRACE(::testing::Message() << w << " x " << h);
    game->update();
    const std::vector<uint8_t> pixels = drawFrame(w, h);
    ASSERT_FALSE(pixels.empty());
    // clang 14 cannot capture a structured binding.
    auto at = [&, w = w](int x, int y) { return orrin::test::pixelAt(pixels, w, x, y); };
    EXPECT_EQ(at(0, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(w / 2 - 1, h / 2 - 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(w / 2, h / 2 - 1), (Rgba{0, 0, 0, 255}));  // cleared to opaque black
    EXPECT_EQ(at(w / 2, h / 2), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(w - 1, h - 1), (Rgba{0, 255, 0, 255}));
  }
}

TEST_F(GameCanvas, LayersDrawBackToFrontAndTheFadeLiesOverThem) {
  ASSERT_NO_FATAL_FAILURE(startGame<LayersScene>());
  CGameManager* game = CGameManager::GetInstance();
  constexpr int w = 1280, h = 720;
  std::vector<uint8_t> pixels = drawFrame(w, h);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(orrin::test::pixelAt(pixels, w, 10, 10), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(orrin::test::pixelAt(pixels, w, 10, 600), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(orrin::test::pixelAt(pixels, w, 1000, 600), (Rgba{255, 0, 0, 255}));

  // The fade runs with the frame time, before the scene's update (the frame
  // after a scene change takes exactly 1/60 s).
  game->getScreenFade().FadeOut(1.0f, {0, 0, 0});
  game->update();
  EXPECT_FLOAT_EQ(LayersScene::fadeSeenByUpdate, CGameManager::FixedFrameSeconds);

  // Half-way through a fade to black every layer is half covered.
  game->getScreenFade().FadeOut(1.0f, {0, 0, 0});
  game->getScreenFade().Update(0.5f);
  pixels = drawFrame(w, h);
  ASSERT_FALSE(pixels.empty());
  auto near = [](Rgba a, Rgba b) {  // alpha depends on the blend state
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  };
  EXPECT_PRED2(near, orrin::test::pixelAt(pixels, w, 10, 10), (Rgba{128, 128, 128, 255}));
  EXPECT_PRED2(near, orrin::test::pixelAt(pixels, w, 10, 600), (Rgba{0, 0, 128, 255}));
  EXPECT_PRED2(near, orrin::test::pixelAt(pixels, w, 1000, 600), (Rgba{128, 0, 0, 255}));

  // Covered: nothing of the scene shows.
  game->getScreenFade().Finish();
  pixels = drawFrame(w, h);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(orrin::test::pixelAt(pixels, w, 10, 10), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(orrin::test::pixelAt(pixels, w, 1000, 600), (Rgba{0, 0, 0, 255}));
}

}  // namespace
