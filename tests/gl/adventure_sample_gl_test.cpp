// The sample story scene (content/lua/adventure/sample_scene.lua) played on
// software GL through the game's frame, its stage over the run folder's
// adventure archive and the game's fonts: pages are ended and the question
// answered as the player's keys would, to the scene's end. Frames at fixed
// points match their reference pictures (tests/golden, the tolerance of
// golden_image.h): the opening fade half-way, the guide's named page fully
// shown, the open choice, and the rule switch to the hall half-way.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/scene/scenebase.h"
#include "game/adventure/adventurecommand.h"
#include "game/adventure/adventuresystem.h"
#include "game/adventure/advstage.h"
#include "game/app/gamemanager.h"
#include "game/resource/texturecontainer.h"
#include "game/script/drawenums.h"
#include "game/script/scriptmanager.h"
#include "support/game_frame.h"
#include "support/golden_image.h"

namespace {

using orrin::test::Rgba;
using A = CAdventureSystem;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

// The scene of the test, drawn as the dungeon queues it while it runs.
CAdventureSystem* gScene = nullptr;

class AdventureLayer : public Orrin::SceneController::QzSceneBase {
 public:
  bool onDraw() override {
    if (gScene != nullptr && gScene->IsRunning()) {
      CGameManager::GetInstance()->getRenderQueue().Push(eDrawPriority::LogWindow, [] { gScene->Draw(); });
    }
    return true;
  }
};

class AdventureSampleGL : public orrin::test::GameFrameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameFrameTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(startGame<AdventureLayer>());
    stage_ = std::make_unique<CAdvStage>();
    scene_ = std::make_unique<CAdventureSystem>();
    scene_->SetStage(stage_.get());
    // As whoever makes the scene does: the rule switches' shader.
    ASSERT_TRUE(stage_->GetBackground().InitTransblend(CGameManager::GetInstance()->getRenderer()));
    ASSERT_TRUE(manager_.Initialize());
    ASSERT_TRUE(scene_->Initialize(&manager_, new CAdventureCommand(scene_.get())));
    std::ifstream file(std::string(ORRIN_SOURCE_DIR) + "/content/lua/adventure/sample_scene.lua");
    ASSERT_TRUE(file) << "the sample scene is missing";
    std::stringstream text;
    text << file.rdbuf();
    const std::string chunk = text.str();
    ASSERT_TRUE(manager_.RunChunk(chunk.data(), chunk.size(), "sample_scene.lua"));
    gScene = scene_.get();
  }
  void TearDown() override {
    gScene = nullptr;
    if (scene_) scene_->End();
    if (coroutine_) manager_.DestroyCoroutine(coroutine_);
    manager_.Shutdown();
    scene_.reset();
    stage_.reset();
    GameFrameTest::TearDown();
  }
  // Waits for the pictures asked for so far, so that each frame shows them.
  void loaded() {
    CTextureContainer& container = CTextureContainer::getInstance();
    // Generous: decoding the large pictures under the sanitizers on a busy machine is slow.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (container.isBusy() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(container.isBusy()) << "the adventure pictures did not load";
  }
  // One frame of play: what the player's keys would do (end a shown page,
  // take answer `choice`), then the scene's update.
  void step(int choice) {
    ChoiceWindow& window = scene_->GetChoiceWindow();
    if (scene_->GetState() == A::Choice && !window.IsDecided()) {
      window.SetCursor(choice);
      window.Decide();
    } else if (scene_->GetState() == A::Message && scene_->GetMessageWindow().IsIdle() &&
               !scene_->GetMessageWindow().IsRevealing() && window.GetCount() == 0) {
      scene_->Resume();
    }
    scene_->Update(kFrame);
    loaded();
  }
  // Updates without keys until `done` holds; false when it never does.
  bool until(const std::function<bool()>& done, int frames = 2000) {
    for (int i = 0; i < frames && !done(); ++i) {
      scene_->Update(kFrame);
      loaded();
      if (::testing::Test::HasFatalFailure()) return false;
    }
    return done();
  }
  std::vector<uint8_t> frame() { return drawFrame(kWidth, kHeight); }

  ScriptManager manager_;
  std::unique_ptr<CAdvStage> stage_;
  std::unique_ptr<CAdventureSystem> scene_;
  ScriptCoroutine* coroutine_ = nullptr;
};

TEST_F(AdventureSampleGL, PlaysToItsEndThroughTheChoiceMatchingItsFrames) {
  coroutine_ = manager_.CreateCoroutine();
  ASSERT_TRUE(scene_->StartScript(coroutine_, "sample_scene"));
  ASSERT_NO_FATAL_FAILURE(loaded());

  // The opening: the background fading in from black, 0.25 s of its 0.5 s.
  for (int i = 0; i < 15; ++i) {
    scene_->Update(kFrame);
    ASSERT_NO_FATAL_FAILURE(loaded());
  }
  std::vector<uint8_t> pixels = frame();
  ASSERT_FALSE(pixels.empty());
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_opening.png");

  // The guide's page, named and fully shown, the guide in focus.
  ASSERT_TRUE(until([&] {
    return scene_->GetState() == A::Message && scene_->GetMessageWindow().IsIdle() &&
           !scene_->GetMessageWindow().IsRevealing() && !stage_->IsBusy();
  }));
  pixels = frame();
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_named_page.png");
  // The window covers the bottom; the stage shows above it.
  EXPECT_NE(orrin::test::pixelAt(pixels, kWidth, 40, 40), (Rgba{0, 0, 0, 255}));

  // The choice, open with its three answers and nothing decided.
  for (int i = 0; i < 2000 && scene_->GetState() != A::Choice; ++i) ASSERT_NO_FATAL_FAILURE(step(0));
  ASSERT_EQ(scene_->GetState(), A::Choice);
  ASSERT_EQ(scene_->GetChoiceWindow().GetCount(), 3);
  for (int i = 0; i < 30; ++i) {
    scene_->Update(kFrame);
    ASSERT_NO_FATAL_FAILURE(loaded());
  }
  pixels = frame();
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_choice.png");

  // The second answer, then on to the end: the scene goes idle.
  ASSERT_NO_FATAL_FAILURE(step(1));
  EXPECT_EQ(scene_->GetAnswer(), 1);
  // The rule switch to the hall, half-way (0.5 s of its 1 s).
  CAdvBackground& background = stage_->GetBackground();
  ASSERT_TRUE(background.IsTransblendReady());
  for (int i = 0; i < 20000 && scene_->IsRunning() && background.GetSwitchMode() != CAdvBackground::RuleWipe; ++i) {
    ASSERT_NO_FATAL_FAILURE(step(1));
  }
  ASSERT_EQ(background.GetSwitchMode(), CAdvBackground::RuleWipe);
  ASSERT_TRUE(until([&] { return background.GetSwitchElapsed() >= 0.5f * background.GetSwitchTime(); }));
  pixels = frame();
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_rule_switch.png");

  for (int i = 0; i < 20000 && scene_->IsRunning(); ++i) ASSERT_NO_FATAL_FAILURE(step(1));
  EXPECT_EQ(scene_->GetState(), A::Idle);
}

}  // namespace
