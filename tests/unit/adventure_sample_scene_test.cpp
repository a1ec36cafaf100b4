// The sample story scene (content/lua/adventure/sample_scene.lua) played on
// the scene with its stage and AdvSys, headless: each message is ended and
// the question answered in each of its three ways; the scene runs to its end
// with its texts from the sample text pool and its voices, sounds and music.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"
#include "game/script/gameenums.h"
#include "game/state/consttext.h"
#include "game/sound/soundenums.h"
#include "support/adventure_stage.h"
#include "support/build_paths.h"
#include "support/files.h"
#include "textkeys.h"

namespace {

using orrin::test::AdventureCommandTest;
using orrin::test::readText;

const std::string kScenePath = std::string(ORRIN_SOURCE_DIR) + "/content/lua/adventure/sample_scene.lua";

std::vector<TextPoolLib::TextEntry> sampleTexts() {
  std::vector<TextPoolLib::TextEntry> entries;
  std::string error;
  EXPECT_TRUE(parseTextKeys(readText(std::string(ORRIN_SOURCE_DIR) + "/content/text/keys.tsv"), entries, error))
      << error;
  return entries;
}

// The scene's voice name as the sound side numbers it.
int voiceId(const char* name) { return VoiceIdOf(FindVoice(name)); }

class SampleSceneTest : public AdventureCommandTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AdventureCommandTest::SetUp());
    const std::string bytes = TextPoolLib::packTextPool(sampleTexts());
    ASSERT_TRUE(pool_.load(bytes.data(), bytes.size(), [](std::string_view k) { return HashFnv1(k.data(), k.size()); }));
    SetConstTextPool(&pool_);
    lua_State* L = manager_.GetState();
    LuaExportGameEnums(L);
    LuaRegisterConstText(L);
    CAdventureSystem::RegisterEnums(L);
    const std::string chunk = readText(kScenePath);
    ASSERT_FALSE(chunk.empty()) << "the sample scene is missing";
    ASSERT_TRUE(manager_.RunChunk(chunk.data(), chunk.size(), "sample_scene.lua"));
  }
  void TearDown() override {
    SetConstTextPool(nullptr);
    AdventureCommandTest::TearDown();
  }
  int logged(const std::string& line) const {
    return static_cast<int>(std::count(sound_.log.begin(), sound_.log.end(), line));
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
      sawFilter_ = sawFilter_ || scene_.GetFilters().GetMonotone().GetAmount() > 0.0f;
      scene_.Draw();
    }
    return !scene_.IsRunning();
  }
  TextPoolLib::TextPool pool_;
  bool sawChoice_ = false;
  bool sawFilter_ = false;
  int choices_ = 0;
};

TEST_F(SampleSceneTest, PlaysToItsEndThroughEachAnswer) {
  struct Case {
    int choice;
    const char* voice;  // the branch's line
  };
  for (const Case& c : {Case{0, "Brisa_Chapter_01_002"}, Case{1, "Corvin_Chapter_01_001"},
                        Case{2, "Brisa_Chapter_01_003"}}) {
    SCOPED_TRACE(c.choice);
    sound_.log.clear();
    sawChoice_ = false;
    ASSERT_TRUE(play(c.choice));
    EXPECT_TRUE(sawChoice_);
    EXPECT_EQ(choices_, 3);
    EXPECT_EQ(scene_.GetAnswer(), c.choice);
    EXPECT_EQ(logged("bgm 1"), 1);
    EXPECT_EQ(logged("se 4"), 1);
    EXPECT_EQ(logged("jingle 0"), 1);
    for (const char* line : {"Brisa_Chapter_01_000", "Corvin_Chapter_01_000", "Dalla_Chapter_01_000",
                             "Brisa_Chapter_01_001", "Corvin_Chapter_01_002", "Dalla_Chapter_01_001", c.voice}) {
      EXPECT_EQ(logged("voice " + std::to_string(voiceId(line))), 1) << line;
    }
    EXPECT_EQ(logged("stop bgm 1.000000"), 1);
    EXPECT_EQ(scene_.GetState(), CAdventureSystem::Idle);
    for (int slot = 0; slot < CAdvStage::SlotCount; ++slot) EXPECT_TRUE(stage_.GetPortrait(slot)->IsFree());
    manager_.DestroyCoroutine(coroutine_);
    coroutine_ = nullptr;
  }
  EXPECT_TRUE(sawFilter_) << "the remembered moment turns the stage sepia";
}

// Every text the scene looks up is in the text pool: a missing key would
// show an empty page without any other sign.
TEST(SampleSceneContent, EveryTextKeyOfTheSceneIsInThePool) {
  std::set<std::string> keys;
  for (const TextPoolLib::TextEntry& entry : sampleTexts()) keys.insert(entry.key);
  const std::string scene = readText(kScenePath);
  const std::regex lookup(R"re(T\("([A-Za-z0-9_]+)"\))re");
  int found = 0;
  for (auto it = std::sregex_iterator(scene.begin(), scene.end(), lookup); it != std::sregex_iterator(); ++it) {
    ++found;
    EXPECT_TRUE(keys.count((*it)[1].str())) << (*it)[1].str();
  }
  EXPECT_GT(found, 0) << "the scene looks its texts up with T(\"key\")";
}

}  // namespace
