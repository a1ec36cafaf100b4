// The sample story scene (content/lua/adventure/sample_scene.lua) played on
// the scene with its stage and AdvSys, headless: each message is ended and
// the question answered in each of its three ways; the scene runs to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "support/adventure_stage.h"

namespace {

using orrin::test::AdventureCommandTest;

class SampleSceneTest : public AdventureCommandTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AdventureCommandTest::SetUp());
    std::ifstream file(std::string(ORRIN_SOURCE_DIR) + "/content/lua/adventure/sample_scene.lua");
    ASSERT_TRUE(file) << "the sample scene is missing";
    std::stringstream text;
    text << file.rdbuf();
    const std::string chunk = text.str();
    ASSERT_TRUE(manager_.RunChunk(chunk.data(), chunk.size(), "sample_scene.lua"));
  }
  bool logged(const std::string& line) const {
    return std::find(sound_.log.begin(), sound_.log.end(), line) != sound_.log.end();
  }
  // Plays the scene, taking answer `choice`; false when it does not end.
  bool play(int choice) {
    coroutine_ = manager_.CreateCoroutine();
    if (!scene_.StartScript(coroutine_, "sample_scene")) return false;
    for (int frame = 0; frame < 20000 && scene_.IsRunning(); ++frame) {
      // What the player's keys would do: end a revealed page, take the answer.
      ChoiceWindow& window = scene_.GetChoiceWindow();
      if (scene_.GetState() == CAdventureSystem::Choice && !window.IsDecided()) {
        sawChoice_ = true;
        choices_ = window.GetCount();
        window.SetCursor(choice);
        window.Decide();
      } else if (scene_.GetState() == CAdventureSystem::Message && scene_.GetMessageWindow().IsIdle() &&
                 !scene_.GetMessageWindow().IsRevealing() && window.GetCount() == 0) {
        scene_.Resume();
      }
      scene_.Update(1.0f / 60.0f);
      scene_.Draw();
    }
    return !scene_.IsRunning();
  }
  bool sawChoice_ = false;
  int choices_ = 0;
};

TEST_F(SampleSceneTest, PlaysToItsEndThroughEachAnswer) {
  struct Case {
    int choice;
    const char* voice;  // the branch's voice, one below the script's number
  };
  for (const Case& c : {Case{0, "voice 4"}, Case{1, "voice 5"}, Case{2, "voice 6"}}) {
    SCOPED_TRACE(c.choice);
    sound_.log.clear();
    sawChoice_ = false;
    ASSERT_TRUE(play(c.choice));
    EXPECT_TRUE(sawChoice_);
    EXPECT_EQ(choices_, 3);
    EXPECT_TRUE(logged("bgm 1"));
    EXPECT_TRUE(logged("voice 1")) << "the first page's voice";
    EXPECT_TRUE(logged(c.voice));
    EXPECT_TRUE(logged("stop bgm 1.000000"));
    EXPECT_EQ(scene_.GetState(), CAdventureSystem::Idle);
    for (int slot = 0; slot < CAdvStage::SlotCount; ++slot) EXPECT_TRUE(stage_.GetPortrait(slot)->IsFree());
    manager_.DestroyCoroutine(coroutine_);
    coroutine_ = nullptr;
  }
}

}  // namespace
