#pragma once
// For GL tests of whole game frames: the game manager started on the sample
// content of the run folder (textures and fonts included) over a framework
// renderer, a scene of the test's
// own on top, and frames drawn into a render target and read back.
//
//   TEST_F(GameFrameTest, ...) {
//     ASSERT_NO_FATAL_FAILURE(startGame<MyScene>());
//     const std::vector<uint8_t> pixels = drawFrame(640, 360);
//   }
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/scene/scenebase.h"
#include "engine/scene/scenecontroller.h"
#include "game/app/gamemanager.h"
#include "game/resource/texturecontainer.h"
#include "game/script/drawenums.h"
#include "build_paths.h"
#include "gl_system.h"
#include "run_folder.h"
#include "services_record.h"
#include "temp_dir.h"
#include "wait_for.h"
#include "vx/archive/archivesystem.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"

namespace orrin::test {

// A scene that draws *Target (a pointer to anything with Draw()) once a
// frame at Priority (by default where the dungeon draws its menus); nothing
// while it is null.
template <auto& Target, eDrawPriority Priority = eDrawPriority::GameMenu>
class PointeeDrawScene : public Orrin::SceneController::QzSceneBase {
 public:
  bool onDraw() override {
    if (Target != nullptr) {
      CGameManager::GetInstance()->getRenderQueue().Push(Priority, [] { Target->Draw(); });
    }
    return true;
  }
};

class GameFrameTest : public GLSystemTest {
 protected:
  template <class Scene>
  class Factory : public Orrin::SceneController::IOrrinSceneFactory {
   public:
    std::shared_ptr<Orrin::SceneController::QzSceneBase> createScene(int32_t) override {
      return std::make_shared<Scene>();
    }
  };

  void SetUp() override {
    ASSERT_EQ(initResult_, 0) << "no GL device";
    run_.enter(dir_.path());
    std::filesystem::create_directory_symlink(std::filesystem::path(ORRIN_RUN_DIR) / "data", "data");
    // The game's textures come through the framework's archive system.
    ASSERT_TRUE(vx::ArchiveSystem::create());
    vx::ApplicationSettings settings;
    settings.transientCommandBufferSize = 4 << 20;
    settings.dynamicVertexBufferSize = 1 << 20;
    settings.dynamicIndexBufferSize = 1 << 19;
    framework_ = vx::Renderer::createInstance();
    ASSERT_NE(framework_, nullptr);
    ASSERT_TRUE(framework_->initialize(settings));
  }
  void TearDown() override {
    if (CGameManager* game = CGameManager::FindInstance()) game->finalize();
    CGameManager::DestroyInstance();
    vx::ArchiveSystem::destroy();
    if (framework_) {
      framework_->getQueue().reset();
      framework_->finalize();
    }
    vx::Renderer::destroyInstance();
    run_.restore();
  }

  // Starts the game manager and changes to a scene of type Scene (one update).
  template <class Scene>
  void startGame() {
    CGameManager* game = CGameManager::GetInstance();
    ASSERT_TRUE(game->initialize());
    game->getSceneController()->setSceneFactory(std::make_shared<Factory<Scene>>());
    game->getSceneController()->request(Orrin::SceneController::QzSceneController::Change, 1);
    game->update();
  }

  // Waits until the texture loader has done what it was asked; a loader
  // still busy after `limit` fails the test.
  static void waitForTextureLoader(std::chrono::seconds limit = std::chrono::seconds(30)) {
    // The start holds the loader's queue until the first frame is shown: a
    // test that waits for it wants it now.
    CTextureContainer::getInstance().releaseBackground();
    const auto idle = [] { return !CTextureContainer::getInstance().isBusy(); };
    ASSERT_TRUE(waitFor(idle, limit)) << "the texture loader was still busy after " << limit.count() << " s";
  }

  // One game frame into a w x h target (the window's size), read back.
  std::vector<uint8_t> drawFrame(int w, int h) {
    vx::GraphicsDevice& device = *vx::GraphicsSystem::getInstance()->getGraphicsDevice();
    vx::GraphicsContext* context = vx::GraphicsSystem::getInstance()->getGraphicsContext(0);
    auto target = device.createRenderTarget(nextTarget_++, w, h,
                                            vx::PixelFormat::R8G8B8A8_UNORM);
    EXPECT_NE(target, nullptr);
    if (target == nullptr) return {};
    CGameManager* game = CGameManager::GetInstance();
    game->onWindowResize(static_cast<uint16_t>(w), static_cast<uint16_t>(h));
    game->draw(context, target.get(), nullptr);
    framework_->flush();
    return readPixels(context, *target);
  }

  ServicesRecord services_;
  TempDir dir_;
  RunFolder run_;
  vx::Renderer* framework_ = nullptr;
  uint32_t nextTarget_ = 100;
};

}  // namespace orrin::test
