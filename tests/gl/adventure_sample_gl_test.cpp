// The sample story scene (content/lua/adventure/sample_scene.lua) played on
// software GL through the game's frame, as the first floor of the Lantern
// Caves starts it (its prologue, from the run folder's dungeon.spk), its stage
// over the adventure archive and the game's fonts and texts: pages are ended
// and the question answered as the player's keys would, to the scene's end.
// Frames at fixed points match their reference pictures (tests/golden, the
// tolerance of golden_image.h): the opening fade half-way, the guide's named
// page fully shown (also with its key-help line), the open choice, the
// backlog opened from it, and the rule switch to the hall half-way.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/inputdevice.h"
#include "engine/input/virtualkey.h"
#include "engine/scene/scenebase.h"
#include "game/adventure/adventurescene.h"
#include "game/adventure/adventuresystem.h"
#include "game/adventure/advstage.h"
#include "game/app/gamemanager.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "support/game_frame.h"
#include "support/golden_image.h"
#include "support/story_visit.h"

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
      gScene->PrepareFilters();
      CGameManager::GetInstance()->getRenderQueue().Push(eDrawPriority::LogWindow, [] { gScene->Draw(); });
    }
    return true;
  }
};

// Keys the test holds down (action k on code k).
class HeldKeys final : public Orrin::InputSystem::IOrrinKeyBase {
 public:
  bool isDown(int code) const override { return down.count(code) != 0; }
  std::set<int> down;
};

class AdventureSampleGL : public orrin::test::GameFrameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameFrameTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(startGame<AdventureLayer>());
    ASSERT_TRUE(visit_.open(1, 1)) << visit_.error();
    keys_.addDevice(held_);
    for (int k = A::KeyAdvance; k <= A::KeyCancel; ++k) keys_.bindKey(k, 0, k);
    AdventureServices services = AdventureServicesOf(GameServices::getInstance());
    services.keys = &keys_;
    scene().SetServices(services);
    gScene = &scene();
  }
  void TearDown() override {
    gScene = nullptr;
    visit_.close();
    GameFrameTest::TearDown();
  }
  CAdventureSystem& scene() { return visit_.scene(); }
  CAdvStage& stage() { return visit_.adventure().GetStage(); }
  // Waits for the pictures asked for so far, so that each frame shows them.
  // Generous: decoding the large pictures under the sanitizers on a busy machine is slow.
  void loaded() { waitForTextureLoader(std::chrono::minutes(2)); }
  // One update with exactly `down` held.
  void update(std::set<int> down = {}) {
    held_->down = std::move(down);
    keys_.update();
    scene().Update(kFrame);
    loaded();
  }
  // A key pressed for one update, then let go.
  void tap(int key) {
    update({key});
    update();
  }
  // One frame of play: what the player's keys would do (end a shown page,
  // take answer `choice`), then the scene's update.
  void step(int choice) {
    ChoiceWindow& window = scene().GetChoiceWindow();
    if (scene().GetState() == A::Choice && !window.IsDecided()) {
      window.SetCursor(choice);
      window.Decide();
    } else if (scene().GetState() == A::Message && scene().GetMessageWindow().IsIdle() &&
               !scene().GetMessageWindow().IsRevealing() && window.GetCount() == 0) {
      scene().Resume();
    }
    update();
  }
  // Updates without keys until `done` holds; false when it never does.
  bool until(const std::function<bool()>& done, int frames = 2000) {
    for (int i = 0; i < frames && !done(); ++i) {
      update();
      if (::testing::Test::HasFatalFailure()) return false;
    }
    return done();
  }
  std::vector<uint8_t> frame() { return drawFrame(kWidth, kHeight); }

  orrin::test::StoryVisit visit_;
  std::shared_ptr<HeldKeys> held_ = std::make_shared<HeldKeys>();
  Orrin::InputSystem::QzVirtualKey keys_;
};

TEST_F(AdventureSampleGL, PlaysToItsEndThroughTheChoiceMatchingItsFrames) {
  ASSERT_TRUE(visit_.start("prologue")) << visit_.error();
  ASSERT_NO_FATAL_FAILURE(loaded());

  // The opening: the background fading in from black, 0.25 s of its 0.5 s.
  for (int i = 0; i < 15; ++i) {
    ASSERT_NO_FATAL_FAILURE(update());
  }
  std::vector<uint8_t> pixels = frame();
  ASSERT_FALSE(pixels.empty());
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_opening.png");

  // The guide's page, named and fully shown, the guide in focus.
  ASSERT_TRUE(until([&] {
    return scene().GetState() == A::Message && scene().GetMessageWindow().IsIdle() &&
           !scene().GetMessageWindow().IsRevealing() && !stage().IsBusy();
  }));
  pixels = frame();
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_named_page.png");
  // The window covers the bottom; the stage shows above it.
  EXPECT_NE(orrin::test::pixelAt(pixels, kWidth, 40, 40), (Rgba{0, 0, 0, 255}));

  // The same page with the key-help line the scene hands its window: the bar
  // at the bottom right with the window's key guide.
  const std::vector<uint8_t> withoutHelp = pixels;
  AdventureServices withHelp = AdventureServicesOf(GameServices::getInstance());
  withHelp.keys = &keys_;
  withHelp.window.helpBar = &visit_.adventure().GetHelpBar();
  scene().SetServices(withHelp);
  scene().GetMessageWindow().SetHelpVisible(true);
  pixels = frame();
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_help_line.png");
  EXPECT_NE(orrin::test::pixelAt(pixels, kWidth, 1200, 708), orrin::test::pixelAt(withoutHelp, kWidth, 1200, 708));
  // The rest of the scene's frames as before, without the line.
  AdventureServices keysOnly = AdventureServicesOf(GameServices::getInstance());
  keysOnly.keys = &keys_;
  scene().SetServices(keysOnly);

  // The choice, open with its three answers and nothing decided.
  for (int i = 0; i < 2000 && scene().GetState() != A::Choice; ++i) ASSERT_NO_FATAL_FAILURE(step(0));
  ASSERT_EQ(scene().GetState(), A::Choice);
  ASSERT_EQ(scene().GetChoiceWindow().GetCount(), 3);
  for (int i = 0; i < 30; ++i) {
    ASSERT_NO_FATAL_FAILURE(update());
  }
  pixels = frame();
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_choice.png");

  // The backlog over the choice, slid fully open: the newest pages, the
  // question's under the cursor. Closing it offers the choice again.
  ASSERT_NO_FATAL_FAILURE(tap(A::KeyBacklog));
  ASSERT_EQ(scene().GetState(), A::Backlog);
  for (int i = 0; i < 15; ++i) ASSERT_NO_FATAL_FAILURE(update());
  pixels = frame();
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_backlog.png");
  ASSERT_NO_FATAL_FAILURE(tap(A::KeyCancel));
  ASSERT_TRUE(until([&] { return scene().GetState() == A::Choice; }, 60));

  // The second answer, then on to the end: the scene goes idle.
  ASSERT_NO_FATAL_FAILURE(step(1));
  EXPECT_EQ(scene().GetAnswer(), 1);
  // Its answer is the smith's line: his portrait is the lit one, the guide's
  // (who asked) dimmed.
  ASSERT_TRUE(until([&] {
    return scene().GetState() == A::Message && scene().GetMessageWindow().IsIdle() &&
           !scene().GetMessageWindow().IsRevealing();
  }));
  constexpr int32_t kGuideSlot = 0, kSmithSlot = 1;
  EXPECT_TRUE(stage().GetPortrait(kSmithSlot)->IsLit());
  EXPECT_FALSE(stage().GetPortrait(kGuideSlot)->IsLit());
  // The rule switch to the hall, half-way (0.5 s of its 1 s).
  CAdvBackground& background = stage().GetBackground();
  ASSERT_TRUE(background.IsTransblendReady());
  for (int i = 0; i < 20000 && scene().IsRunning() && background.GetSwitchMode() != CAdvBackground::RuleWipe; ++i) {
    ASSERT_NO_FATAL_FAILURE(step(1));
  }
  ASSERT_EQ(background.GetSwitchMode(), CAdvBackground::RuleWipe);
  ASSERT_TRUE(until([&] { return background.GetSwitchElapsed() >= 0.5f * background.GetSwitchTime(); }));
  pixels = frame();
  orrin::test::ExpectMatchesGolden(pixels, kWidth, kHeight, "adventure_sample_rule_switch.png");

  // On to the end; the short movie plays on its own clock.
  bool sawMovie = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (scene().IsRunning() && std::chrono::steady_clock::now() < deadline) {
    ASSERT_NO_FATAL_FAILURE(step(1));
    if (scene().IsMoviePlaying()) {
      sawMovie = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  EXPECT_TRUE(sawMovie);
  EXPECT_EQ(scene().GetState(), A::Idle);
}

}  // namespace
