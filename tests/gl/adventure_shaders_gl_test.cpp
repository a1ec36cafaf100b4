// The AdvSys shaders on software GL, through the game's frame over the
// sample adventure archive: the monotone and invert shaders that scripts
// give the background, a portrait and a picture recolour what is drawn, and
// stopping the shader draws it as before.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/scene/scenebase.h"
#include "game/adventure/adventurescene.h"
#include "game/app/gamemanager.h"
#include "game/resource/texturecontainer.h"
#include "game/script/drawenums.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "support/game_frame.h"

namespace {

using orrin::test::Rgba;
constexpr int kHalfWidth = 640;  // half the canvas: canvas pixel (x, y) is frame pixel (x / 2, y / 2)
constexpr int kHalfHeight = 360;

// The stage of the test, drawn alone on the black of the frame.
CAdvStage* gStage = nullptr;

class StageLayer : public Orrin::SceneController::QzSceneBase {
 public:
  bool onDraw() override {
    if (gStage != nullptr) {
      CGameManager::GetInstance()->getRenderQueue().Push(eDrawPriority::LogWindow, [] {
        gStage->Draw(CGameManager::GetInstance()->getRenderer()->getSpriteDraw());
      });
    }
    return true;
  }
};

class AdventureShadersGL : public orrin::test::GameFrameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameFrameTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(startGame<StageLayer>());
    ASSERT_TRUE(manager_.Initialize());
    ASSERT_TRUE(adventure_.Initialize(&manager_, AdventureServicesOf(GameServices::getInstance()), GameServices::getInstance().renderer));
    gStage = &adventure_.GetStage();
  }
  void TearDown() override {
    gStage = nullptr;
    adventure_.GetStage().Reset(0);
    manager_.Shutdown();
    GameFrameTest::TearDown();
  }
  void run(const std::string& code) {
    lua_State* L = manager_.GetState();
    const int top = lua_gettop(L);
    EXPECT_EQ(LuaDoString(L, code.c_str()), 0) << code;
    lua_settop(L, top);
  }
  // Waits for the pictures asked for so far, so that the frame shows them
  // (generously: the sanitizers make decoding slow).
  void loaded() { waitForTextureLoader(std::chrono::minutes(2)); }
  // The frame pixel at canvas pixel (x, y).
  Rgba drawnAt(int x, int y) {
    const std::vector<uint8_t> pixels = drawFrame(kHalfWidth, kHalfHeight);
    if (pixels.empty()) return {};
    return orrin::test::pixelAt(pixels, kHalfWidth, x / 2, y / 2);
  }

  ScriptManager manager_;
  CAdventureScene adventure_{&CTextureContainer::getInstance()};  // the game's, which the started game sets up
};

void expectNear(const Rgba& got, const Rgba& want, const char* what) {
  constexpr int kTolerance = 3;
  EXPECT_NEAR(got.r, want.r, kTolerance) << what << ": got " << got << ", want " << want;
  EXPECT_NEAR(got.g, want.g, kTolerance) << what << ": got " << got << ", want " << want;
  EXPECT_NEAR(got.b, want.b, kTolerance) << what << ": got " << got << ", want " << want;
}

TEST_F(AdventureShadersGL, MonotoneAndInvertShadersRecolourTheBackgroundAPortraitAndAPicture) {
  struct Case {
    const char* what;
    const char* setup;   // makes the target drawn at the pixel below, opaque there
    const char* prefix;  // of the shader functions
    const char* target;  // their first argument, if any
    int x, y;            // a canvas pixel inside the target
  };
  // Background 1 is the camp under the evening sky; the portrait is the
  // guide, the pixel on the body; the picture shows the camp too.
  const Case cases[] = {
      {"background", "AdvSys.regist_background(1)", "bg_", "", 640, 360},
      {"portrait",
       "slot = AdvSys.regist_portrait(0, 0, 0) AdvSys.portrait_position(slot, 640, 0) "
       "AdvSys.portrait_visible(slot, true)",
       "portrait_", "slot", 640, 650},
      {"picture",
       "pic = AdvSys.regist_texture(1, 1, 0, 0, 1440, 810) AdvSys.image_position(pic, 640, 360) "
       "AdvSys.image_visible(pic, true)",
       "image_", "pic", 640, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    adventure_.GetStage().Reset(0);
    run(c.setup);
    ASSERT_NO_FATAL_FAILURE(loaded());
    // AdvSys.<prefix><name>(<target>, <rest>)
    const auto call = [&](const char* name, const std::string& rest) {
      const std::string target = c.target;
      run(std::string("AdvSys.") + c.prefix + name + "(" + target + (target.empty() || rest.empty() ? "" : ", ") +
          rest + ")");
    };
    const Rgba plain = drawnAt(c.x, c.y);
    ASSERT_GT(std::abs(plain.r - plain.g) + std::abs(plain.g - plain.b), 40) << "a coloured pixel: " << plain;

    // Monotone with no tint at full strength: grey at the pixel's luma.
    call("monotone_shader", "0, 0, 0, 1");
    const int luma = static_cast<int>(0.298912f * plain.r + 0.586611f * plain.g + 0.114477f * plain.b + 0.5f);
    expectNear(drawnAt(c.x, c.y), {luma, luma, luma, 255}, "monotone");

    call("invert_shader", "");
    expectNear(drawnAt(c.x, c.y), {255 - plain.r, 255 - plain.g, 255 - plain.b, 255}, "invert");

    call("stop_shader", "");
    expectNear(drawnAt(c.x, c.y), plain, "stopped");
  }
}

}  // namespace
