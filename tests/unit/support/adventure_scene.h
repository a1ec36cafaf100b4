#pragma once
// An adventure scene ready for tests: initialised over the rich-text fixture
// fonts and a script manager, with scripted virtual keys (action k bound to
// key code k), a recording sound, its own global fade and settings, and a
// test-only Lua table `T` that reaches the scene's operations the way the
// story library does:
//   T.msg(text, name, voice)    T.ask(text, answer, ...)   T.answer()
//   T.wait(seconds, noSkip)     T.waitanim(noSkip)          T.bookmark()
//   T.force_bookmark()          T.simple(on)                T.skipend_disable(on)
//   T.bgm(id)                   T.voice(voice, delay)       T.fadeout(seconds)
//   T.force_autoscroll(on)      T.se(id)
// Scripts yield after each call that waits. frame() is one game frame: the
// keys' update with exactly the held keys, the global fade, then the scene.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/virtualkey.h"
#include "game/adventure/adventuresystem.h"
#include "game/save/gamesetting.h"
#include "game/script/scriptmanager.h"
#include "recording_sprite_draw.h"
#include "richtext_fonts.h"

namespace orrin::test {

// `n` message pages of 40 characters for a script string, each page ended by
// an escaped paragraph break but the last.
inline std::string pagesText(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::string(40, 'a') + (i + 1 < n ? "\\n\\n" : "");
  return text;
}

class RecordingAdvSound final : public IAdvSound {
 public:
  struct Call {
    std::string what;
    int id;
    bool operator==(const Call&) const = default;
  };
  void PlaySe(int id) override { calls.push_back({"se", id}); }
  void PlayJingle(int id) override { calls.push_back({"jingle", id}); }
  void PlayVoice(int id) override { calls.push_back({"voice", id}); }
  void StopVoice(int id) override { calls.push_back({"stopvoice", id}); }
  bool IsVoicePlaying() const override { return voicePlaying; }
  void PlayBgm(int id) override { calls.push_back({"bgm", id}); }
  int count(const std::string& what, int id) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what && c.id == id;
    return n;
  }
  int count(const std::string& what) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what;
    return n;
  }
  std::vector<Call> calls;
  bool voicePlaying = false;
};

// A stage that records what the scene asks of it; `busy` and `animating`
// stand for finite animations that play.
class FakeAdvStage final : public IAdvStage {
 public:
  int32_t OnSceneStart() override {
    ++starts;
    return pictures;
  }
  void Update(float dt) override { updatedSeconds += dt; }
  void Draw(Orrin::Graphics::IOrrinSpriteDraw*) override { ++draws; }
  bool IsBusy() const override { return busy; }
  void FinishAnims() override {
    ++finishes;
    busy = false;
    animating = false;
  }
  bool IsAnimating(const AdvWaitTarget& target) const override {
    return target.kind == AdvWaitTarget::Everything ? busy : animating;
  }
  void FinishAnim(const AdvWaitTarget& target) override {
    lastFinished = target;
    animating = false;
  }
  void SortPictures() override { ++sorts; }
  void Reset(int32_t picturesKept) override { resets.push_back(picturesKept); }

  int32_t pictures = 0;
  bool busy = false;
  bool animating = false;
  int starts = 0, draws = 0, finishes = 0, sorts = 0;
  float updatedSeconds = 0.0f;
  AdvWaitTarget lastFinished;
  std::vector<int32_t> resets;
};

class AdventureSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fonts_.load());
    keys_.addDevice(keyboard_);
    for (int k = CAdventureSystem::KeyAdvance; k <= CAdventureSystem::KeyCancel; ++k) keys_.bindKey(k, 0, k);
    setting_.autoWaitsForVoice = 0;
    AdventureServices services;
    services.keys = &keys_;
    services.setting = &setting_;
    services.globalFade = &globalFade_;
    services.sound = &sound_;
    services.texturesLoading = [this] { return texturesLoading_; };
    services.skipDrawing = [this] { ++skippedDraws_; };
    services.runningChanged = [this](bool running) { runningChanges_.push_back(running); };
    services.window.setting = &setting_;
    services.window.keys = &keys_;
    services.sprites = &sprites_;
    services.window.sprites = &sprites_;
    scene_.SetServices(services);
    scene_.SetStage(&stage_);
    ASSERT_TRUE(manager_.Initialize());
    manager_.OpenLibraries(ScriptManager::LibTable);
    L = manager_.GetState();
    ASSERT_TRUE(scene_.Initialize(&manager_, nullptr, fonts_.fonts, RichTextFonts::kCount));
    publishTestLibrary();
    co_ = manager_.CreateCoroutine();
    ASSERT_NE(co_, nullptr);
  }
  void TearDown() override {
    if (co_) manager_.DestroyCoroutine(co_);
  }

  bool run(const std::string& code) { return manager_.RunChunk(code.data(), code.size(), "=scene"); }
  // Defines the scene function `name` and starts it.
  bool start(const std::string& body, const char* name = "scene") {
    EXPECT_TRUE(run("function " + std::string(name) + "()\n" + body + "\nend")) << body;
    return scene_.StartScript(co_, name);
  }
  double number(const char* global) {
    lua_getglobal(L, global);
    const double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
  }
  // One frame with exactly `held` down.
  void frame(std::set<int> held = {}, float dt = kFrame) {
    keyboard_->down = std::move(held);
    keys_.update();
    globalFade_.Update(dt);
    scene_.Update(dt);
  }
  void frames(int n, std::set<int> held = {}, float dt = kFrame) {
    for (int i = 0; i < n; ++i) frame(held, dt);
  }
  // A key pressed for one frame, then let go.
  void tap(int key) {
    frame({key});
    frame();
  }
  // The opening ends and the window finishes opening.
  void settle() { frames(20); }
  // Frames until the page is fully shown (at most ten seconds).
  void reveal() {
    for (int i = 0; i < 600 && scene_.GetMessageWindow().IsRevealing(); ++i) frame();
  }

  RichTextFonts fonts_;
  class Keyboard final : public Orrin::InputSystem::IOrrinKeyBase {
   public:
    bool isDown(int code) const override { return down.count(code) != 0; }
    std::set<int> down;
  };
  std::shared_ptr<Keyboard> keyboard_ = std::make_shared<Keyboard>();
  Orrin::InputSystem::QzVirtualKey keys_;
  GameSetting setting_;
  ScreenFade globalFade_;
  RecordingAdvSound sound_;
  FakeAdvStage stage_;
  RecordingSpriteDraw sprites_;
  bool texturesLoading_ = false;
  int skippedDraws_ = 0;
  std::vector<bool> runningChanges_;  // what runningChanged was told, in order
  ScriptManager manager_;
  lua_State* L = nullptr;
  ScriptCoroutine* co_ = nullptr;
  CAdventureSystem scene_{nullptr};  // no pictures: the stage is a fake

 private:
  static CAdventureSystem* sceneOf(lua_State* L) {
    return static_cast<CAdventureSystem*>(lua_touserdata(L, lua_upvalueindex(1)));
  }
  static const char* text(lua_State* L, int index) { return lua_isstring(L, index) ? lua_tostring(L, index) : nullptr; }
  void publishTestLibrary() {
    struct Entry {
      const char* name;
      lua_CFunction function;
    };
    static const Entry entries[] = {
        {"msg",
         [](lua_State* L) {
           sceneOf(L)->AddMessage(text(L, 1), text(L, 2), static_cast<int32_t>(lua_tointeger(L, 3)) - 1);
           return 0;
         }},
        {"ask",
         [](lua_State* L) {
           CAdventureSystem* scene = sceneOf(L);
           scene->AddMessage(text(L, 1), nullptr, -1);
           for (int i = 2; i <= lua_gettop(L); ++i) scene->AddAnswer(text(L, i));
           return 0;
         }},
        {"answer",
         [](lua_State* L) {
           lua_pushinteger(L, sceneOf(L)->GetAnswer());
           return 1;
         }},
        {"wait",
         [](lua_State* L) {
           sceneOf(L)->Wait(static_cast<float>(lua_tonumber(L, 1)), lua_toboolean(L, 2) != 0);
           return 0;
         }},
        {"waitanim",
         [](lua_State* L) {
           sceneOf(L)->WaitAnim(AdvWaitTarget{}, lua_toboolean(L, 1) != 0);
           return 0;
         }},
        {"bookmark",
         [](lua_State* L) {
           sceneOf(L)->SetBookmark();
           return 0;
         }},
        {"force_bookmark",
         [](lua_State* L) {
           sceneOf(L)->SetForcedBookmark();
           return 0;
         }},
        {"simple",
         [](lua_State* L) {
           sceneOf(L)->SetSimpleWindow(lua_toboolean(L, 1) != 0);
           return 0;
         }},
        {"skipend_disable",
         [](lua_State* L) {
           sceneOf(L)->SetEndDisabled(lua_toboolean(L, 1) != 0);
           return 0;
         }},
        {"bgm",
         [](lua_State* L) {
           CAdventureSystem* scene = sceneOf(L);
           scene->SetBgm(static_cast<int32_t>(lua_tointeger(L, 1)));
           if (!scene->IsSkippingToEnd()) scene->GetSound().PlayBgm(static_cast<int>(lua_tointeger(L, 1)));
           return 0;
         }},
        {"voice",
         [](lua_State* L) {
           CAdventureSystem* scene = sceneOf(L);
           if (!scene->IsSkippingToEnd()) {
             scene->QueueSound(AdvSoundCue::Voice, static_cast<int32_t>(lua_tointeger(L, 1)) - 1,
                               static_cast<float>(lua_tonumber(L, 2)));
           }
           return 0;
         }},
        {"se",
         [](lua_State* L) {
           CAdventureSystem* scene = sceneOf(L);
           if (!scene->IsSkippingToEnd()) scene->QueueSound(AdvSoundCue::SoundEffect, static_cast<int32_t>(lua_tointeger(L, 1)), 0.0f);
           return 0;
         }},
        {"fadeout",
         [](lua_State* L) {
           CAdventureSystem* scene = sceneOf(L);
           const float seconds = static_cast<float>(lua_tonumber(L, 1));
           scene->GetGlobalFade().FadeOut(seconds, ScreenFade::Colour{});
           if (seconds > 0.0f) scene->SetFadeOutTime(seconds);
           return 0;
         }},
        {"force_autoscroll",
         [](lua_State* L) {
           sceneOf(L)->SetForcedScroll(lua_toboolean(L, 1) != 0);
           return 0;
         }},
    };
    lua_newtable(L);
    for (const Entry& e : entries) {
      lua_pushlightuserdata(L, &scene_);
      lua_pushcclosure(L, e.function, 1);
      lua_setfield(L, -2, e.name);
    }
    lua_setglobal(L, "T");
  }
};

}  // namespace orrin::test
