// The game manager's frame on GL: a scene drawing on the 1280 x 720 canvas
// fills a resized window at its scale, and the frame is cleared to black.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/graphics/ispritedraw.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scenecontroller.h"
#include "game/app/gamemanager.h"
#include "support/game_gl.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/rendering/renderer.h"

namespace {

using Orrin::Graphics::Rect;
using Orrin::SceneController::IOrrinSceneFactory;
using Orrin::SceneController::QzSceneBase;
using Orrin::SceneController::QzSceneController;
using orrin::test::Rgba;

// White over the canvas's top-left quarter, green over its bottom-right one.
class QuartersScene : public QzSceneBase {
 public:
  bool onDraw() override {
    Orrin::Graphics::IOrrinSpriteDraw* sprites = CGameManager::GetInstance()->getRenderer()->getSpriteDraw();
    const Rect topLeft{0, 0, 640, 360};
    const Rect bottomRight{640, 360, 1280, 720};
    sprites->fillRect({1, 1, 1, 1}, &topLeft);
    sprites->fillRect({0, 1, 0, 1}, &bottomRight);
    return true;
  }
};

class QuartersFactory : public IOrrinSceneFactory {
 public:
  std::shared_ptr<QzSceneBase> createScene(int32_t) override { return std::make_shared<QuartersScene>(); }
};

using GameCanvas = orrin::test::GameGLTest;

TEST_F(GameCanvas, TheCanvasScalesWithTheWindowSize) {
  CGameManager* game = CGameManager::GetInstance();
  ASSERT_TRUE(game->initialize());
  game->getSceneController()->setSceneFactory(std::make_shared<QuartersFactory>());
  game->getSceneController()->request(QzSceneController::Change, 1);
  game->update();
  vx::GraphicsDevice& device = *vx::GraphicsSystem::getInstance()->getGraphicsDevice();
  vx::GraphicsContext* context = vx::GraphicsSystem::getInstance()->getGraphicsContext(0);
  uint32_t id = 100;
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{640, 360}}) {
    SCOPED_TRACE(::testing::Message() << w << " x " << h);
    auto target = device.createRenderTarget(id++, w, h, vx::PixelFormat::R8G8B8A8_UNORM);
    ASSERT_NE(target, nullptr);
    game->onWindowResize(static_cast<uint16_t>(w), static_cast<uint16_t>(h));
    game->update();
    game->draw(context, target.get(), nullptr);
    framework_->flush();
    const std::vector<uint8_t> pixels = orrin::test::readPixels(context, *target);
    auto at = [&](int x, int y) { return orrin::test::pixelAt(pixels, w, x, y); };
    EXPECT_EQ(at(0, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(w / 2 - 1, h / 2 - 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(w / 2, h / 2 - 1), (Rgba{0, 0, 0, 255}));  // cleared to opaque black
    EXPECT_EQ(at(w / 2, h / 2), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(w - 1, h - 1), (Rgba{0, 255, 0, 255}));
  }
}

}  // namespace
