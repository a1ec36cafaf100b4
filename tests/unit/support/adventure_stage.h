#pragma once
// The adventure stage over a texture container whose group 1 holds 600
// fake pictures (as the game's group 1: backgrounds, pictures, rules,
// portraits), with a recording sprite drawer; and, for the AdvSys library, a
// scene over the rich-text fonts with the library published into a script
// manager and a recording sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/adventure/adventurecommand.h"
#include "game/adventure/adventuresystem.h"
#include "game/adventure/advstage.h"
#include "game/app/gamemanager.h"
#include "game/files/filesystem.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "fake_texture_source.h"
#include "recording_sprite_draw.h"
#include "richtext_fonts.h"
#include "wait_for.h"

namespace orrin::test {

class AdventureStageTest : public ::testing::Test {
 protected:
  static constexpr int32_t kPictures = 600;

  void SetUp() override {
    source_.fileCounts[2] = 1;
    source_.fileCounts[1] = kPictures;
    container_.setSource(&source_);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(0, FileGroup::MapchipProcedural, false, 0));
    ASSERT_TRUE(container_.addGroup(1, FileGroup::Adventure, false, 0));  // as in the game
  }
  void TearDown() override {
    stage_.Reset(0);
    container_.finalize();
  }
  // Waits for queued loads, so that what was asked for can be drawn.
  void loaded() { ASSERT_TRUE(waitFor([&] { return !container_.isBusy(); })); }
  // The drawable texture of picture `index` of group 1, once loaded.
  vx::Texture* texture(int32_t index) {
    return container_.resolveTexture(container_.findEntry(1, index, 0));
  }
  void draw() {
    sprites_.calls.clear();
    stage_.Draw(&sprites_);
  }

  FakeTextureSource source_;
  CTextureContainer container_;
  CAdvStage stage_{&container_};
  RecordingSpriteDraw sprites_;
};

// What the library asked of the sound side.
class AdvSysRecordingSound final : public IAdvSound {
 public:
  void PlaySe(int id) override { log.push_back("se " + std::to_string(id)); }
  void PlayJingle(int id) override { log.push_back("jingle " + std::to_string(id)); }
  void PlayVoice(int id) override { log.push_back("voice " + std::to_string(id)); }
  void StopVoice(int id) override { log.push_back("stop voice " + std::to_string(id)); }
  bool IsVoicePlaying() const override { return false; }
  void PlayBgm(int id) override { log.push_back("bgm " + std::to_string(id)); }
  void StopBgm(float fade) override { log.push_back("stop bgm " + std::to_string(fade)); }
  bool IsBgmPlaying() const override { return bgmPlaying; }
  void StopSe(int id) override { log.push_back("stop se " + std::to_string(id)); }
  void StopJingle(int id) override { log.push_back("stop jingle " + std::to_string(id)); }
  std::vector<std::string> log;
  bool bgmPlaying = false;
};

class AdventureCommandTest : public AdventureStageTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AdventureStageTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(fonts_.load());
    hadGameManager_ = CGameManager::FindInstance() != nullptr;
    AdventureServices services;
    services.sound = &sound_;
    services.globalFade = &globalFade_;
    services.sprites = &sprites_;
    services.texturesLoading = [] { return false; };
    scene_.SetServices(services);
    scene_.SetStage(&stage_);
    ASSERT_TRUE(manager_.Initialize());
    ASSERT_TRUE(scene_.Initialize(&manager_, new CAdventureCommand(&scene_), fonts_.fonts, RichTextFonts::kCount));
    const std::string scene = "function held() while true do coroutine.yield() end end";
    ASSERT_TRUE(manager_.RunChunk(scene.data(), scene.size(), "held"));
  }
  void TearDown() override {
    scene_.End();
    if (coroutine_) manager_.DestroyCoroutine(coroutine_);
    manager_.Shutdown();
    // The choice window's draw makes the game manager when there is none.
    if (!hadGameManager_ && CGameManager::FindInstance()) CGameManager::DestroyInstance();
    AdventureStageTest::TearDown();
  }
  // Starts a scene that yields for ever, so that calls act on a running scene.
  void run() {
    coroutine_ = manager_.CreateCoroutine();
    ASSERT_TRUE(scene_.StartScript(coroutine_, "held"));
  }
  // Runs Lua text; the value of its last expression when it returns one.
  ScriptValue eval(const std::string& code) { return LuaEvalString(manager_.GetState(), code.c_str()); }
  double evalNumber(const std::string& code) {
    const ScriptValue v = eval(code);
    return v.tag == ScriptValue::Integer ? v.value.i : v.tag == ScriptValue::Number ? v.value.d : -12345.0;
  }
  // The Lua status of running the text (0: no error).
  int exec(const std::string& code) {
    lua_State* L = manager_.GetState();
    const int top = lua_gettop(L);
    const int status = LuaDoString(L, code.c_str());
    lua_settop(L, top);
    return status;
  }

  RichTextFonts fonts_;
  AdvSysRecordingSound sound_;
  ScreenFade globalFade_;
  ScriptManager manager_;
  CAdventureSystem scene_{&container_};
  ScriptCoroutine* coroutine_ = nullptr;
  bool hadGameManager_ = false;
};

}  // namespace orrin::test
