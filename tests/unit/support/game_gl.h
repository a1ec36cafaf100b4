#pragma once
// For GL tests of the whole game manager: the suite's GL graphics system, a
// temporary run folder whose "data" is the build's sample data, and the
// process's framework renderer. The test starts the game manager; TearDown
// finalises and destroys it before the renderer goes.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/app/gamemanager.h"
#include "gl_system.h"
#include "run_folder.h"
#include "temp_dir.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"

namespace orrin::test {

class GameGLTest : public GLSystemTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(initResult_, 0) << "no GL device";
    run_.enter(dir_.path());
    std::filesystem::create_directory_symlink(std::filesystem::path(ORRIN_RUN_DIR) / "data", "data");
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
    if (framework_) {
      framework_->getQueue().reset();
      framework_->finalize();
    }
    vx::Renderer::destroyInstance();
    run_.restore();
  }

  TempDir dir_;
  RunFolder run_;
  vx::Renderer* framework_ = nullptr;
};

}  // namespace orrin::test
