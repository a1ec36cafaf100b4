#pragma once
// CAdventureSystem: the story scene of a dungeon visit. One Lua function runs
// as a coroutine of the visit's script manager and drives the scene through
// the AdvSys library; the library's functions change the scene and return,
// and the script yields its coroutine after the calls that wait (a message, a
// question, a wait). The scene resumes it once the player or a clock ends the
// wait; when the function returns (or fails, or yields in a way the host
// refuses) the scene fades back and goes idle, ready for the next one.
//
//   CAdventureSystem adv(&textures);   // state 0
//   adv.Initialize(&manager);          // state 1 (idle)
//   adv.StartScript(co, "prologue");   // state 2..14 while it runs
//   every frame while IsRunning(): adv.Update(dt); queue adv.Draw()
//
// The scene owns the message log, the message window, the choice window, the
// backlog, the end confirmation panel, its own fade and its screen filters.
// The stage (background, portraits, pictures) and the movie player are
// reached through the interfaces below, so that they live in files of their
// own; a scene without a stage or movie player simply has none to draw or
// wait for. Keys, sound and the global fade come from the services (the game
// manager's when null). Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/adventure/backlogview.h"
#include "game/adventure/choicewindow.h"
#include "game/adventure/messagewindow.h"
#include "game/render/richtextlayout.h"
#include "game/dungeon/storyscenes.h"
#include "game/posteffect/screenfilterset.h"
#include "game/render/screenfade.h"
#include "game/script/luahelpers.h"

class ScriptManager;
class ScriptCoroutine;
class GameSetting;
class CSoundManager;
class CTextureContainer;
class IScriptCommand;
namespace Orrin::InputSystem {
class QzVirtualKey;
}
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace Orrin::FontLib {
class CBmpFont;
}

// What an animation wait waits for.
struct AdvWaitTarget {
  enum Kind : uint8_t { Everything = 0, Background = 1, Portrait = 2, Picture = 3 };
  Kind kind = Everything;
  int32_t index = 0;  // the portrait slot or the picture index
};

// The scene's stage: the background with its switch effects, the ten portrait
// slots and the picture pool. The scene calls it at the points of its life
// named here; the AdvSys library reaches it through CAdventureSystem::GetStage.
class IAdvStage {
 public:
  virtual ~IAdvStage() = default;
  // A scene starts: the portrait order goes back to slots 0..9. Returns the
  // picture count, the pictures that outlive the scene.
  virtual int32_t OnSceneStart() = 0;
  // The background, each portrait and each picture in pool order.
  virtual void Update(float dt) = 0;
  // The background, the pictures behind the portraits, the portraits in
  // their order, the remaining pictures.
  virtual void Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites) = 0;
  // The next Draw hides the whole screen: its background covers it opaquely.
  virtual bool CoversScreen() const { return false; }
  // A finite animation plays on the background, a portrait or a picture.
  virtual bool IsBusy() const = 0;
  // Every animation jumps to its end (a running switch completes first).
  virtual void FinishAnims() = 0;
  // Whether the target's animation still plays; for Everything, IsBusy.
  virtual bool IsAnimating(const AdvWaitTarget& target) const = 0;
  // Ends the target's animation (a looping portrait's jumps to its end; the
  // background's tracks are cleared unless it loops); Everything: FinishAnims.
  virtual void FinishAnim(const AdvWaitTarget& target) = 0;
  // Sorts the picture draw list by priority.
  virtual void SortPictures() = 0;
  // The scene ends: the background and the portraits are reset, the pictures
  // beyond the first `picturesKept` are removed and the rest rewound.
  virtual void Reset(int32_t picturesKept) = 0;
};

// The movie player of play_movie, opened by the library before it puts the
// scene into the movie state.
class IAdvMovie {
 public:
  virtual ~IAdvMovie() = default;
  // Opens movie `movie` and starts it; false (nothing playing) when it cannot.
  virtual bool Start(int32_t /*movie*/) { return false; }
  // One frame; whether a picture is ready to draw.
  virtual bool Update(float dt) = 0;
  virtual bool IsPlaying() const = 0;
  virtual void Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites) = 0;
  // Stops playback and releases the movie.
  virtual void Close() = 0;
};

// The sound the scene starts and asks about.
class IAdvSound {
 public:
  virtual ~IAdvSound() = default;
  virtual void PlaySe(int id) = 0;
  virtual void PlayJingle(int id) = 0;
  virtual void PlayVoice(int id) = 0;
  // A negative id stops every voice.
  virtual void StopVoice(int id) = 0;
  // Any voice plays or is about to.
  virtual bool IsVoicePlaying() const = 0;
  virtual void PlayBgm(int id) = 0;
  // The AdvSys library's stops and query (a negative id stops every one).
  virtual void StopBgm(float /*fadeSeconds*/) {}
  virtual bool IsBgmPlaying() const { return false; }
  virtual void StopSe(int /*id*/) {}
  virtual void StopJingle(int /*id*/) {}
};

// The options window the settings key opens (the menus bring it).
class IAdvSettingsWindow {
 public:
  virtual ~IAdvSettingsWindow() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual void Update(float dt) = 0;
  virtual void Draw() = 0;
};

// What the scene reads and drives besides its own members, handed in by its
// owner (the game's come from AdventureServicesOf, adventurescene.h). A null
// member is none: no keys are read, the settings' defaults hold, nothing is
// drawn, the scene fades on its own, the confirmation's texts are not drawn,
// nothing waits for textures; with no sound, the sound manager plays, and
// with neither, nothing plays.
struct AdventureServices {
  Orrin::InputSystem::QzVirtualKey* keys = nullptr;
  GameSetting* setting = nullptr;
  ScreenFade* globalFade = nullptr;
  IAdvSound* sound = nullptr;
  // The game's sound manager, played through when no `sound` is given.
  CSoundManager* sounds = nullptr;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = nullptr;
  // The game's three fonts (an array): what CAdventureScene sets the message
  // log up with; the first draws the confirmation panel's texts.
  Orrin::FontLib::CBmpFont* fonts = nullptr;
  // Whether textures are still loading (the texture wait).
  std::function<bool()> texturesLoading;
  // Asks the frame not to draw (the movie state before its first picture).
  std::function<void()> skipDrawing;
  // A scene has started (true) or ended (false).
  std::function<void(bool running)> runningChanged;
  MessageWindowServices window;
};

// A delayed sound start of the scene.
struct AdvSoundCue {
  enum Kind : int16_t { SoundEffect = 0, Jingle = 1, Voice = 2 };
  int16_t kind = SoundEffect;
  uint16_t id = 0;
  float delay = 0.0f;
  float elapsed = 0.0f;
};

class CAdventureSystem final : public IStoryScenes {
 public:
  enum State : int32_t {
    NotInitialized = 0,
    Idle = 1,
    Opening = 2,
    Message = 3,
    Choice = 4,
    Backlog = 5,
    ForcedScroll = 6,
    AnimationWait = 7,
    TimedWait = 8,
    Movie = 9,
    EndConfirmation = 10,
    Skipping = 11,
    Settings = 12,
    Closing = 13,
    TextureWait = 14,
  };
  enum Flag : uint16_t {
    AutoMode = 0x1,
    SkipMode = 0x2,
    BackColour = 0x4,
    TransitionUsed = 0x8,
    NoSkipWait = 0x10,
    PicturesUnsorted = 0x20,
    HiddenByScript = 0x40,
    SimpleWindow = 0x80,
    FixedFrame = 0x100,
    AutoWaitsForVoice = 0x200,
    EndDisabled = 0x400,
    KeepGlobalFade = 0x800,
    SkippingToEnd = 0x1000,
    SkipKeyReleaseNeeded = 0x2000,
    ForcedBookmark = 0x8000,
  };
  // Virtual keys the scene reads.
  enum Key : int {
    KeyAdvance = 17,
    KeyHide = 18,
    KeyAuto = 19,
    KeySettings = 20,
    KeyBacklog = 21,
    KeySkip = 22,
    KeyEnd = 23,
    KeyUp = 24,
    KeyDown = 25,
    KeyLeft = 26,
    KeyRight = 27,
    KeyDecide = 28,
    KeyCancel = 29,
  };
  // Sound effects of the scene's panels and choices.
  enum Sound : int { SeOpen = 0, SeClose = 1, SeCursor = 2, SeRefused = 3, SeChosen = 330 };
  static constexpr float AutoWaitSeconds = 1.0f;
  static constexpr float SkipStepSeconds = 0.1f;
  static constexpr float EndFadeSeconds = 0.3f;
  static constexpr float FixedFrameSeconds = 0.016666668f;
  static constexpr int32_t LogEntries = 64;
  static constexpr uint8_t NoBgm = 255;
  // The largest float: a wait without end (the outside holds).
  static constexpr float Forever = 3.4028235e38f;

  // `textures`: where the scene's filters and rule images come from (null: none).
  explicit CAdventureSystem(CTextureContainer* textures);
  ~CAdventureSystem();
  CAdventureSystem(const CAdventureSystem&) = delete;
  CAdventureSystem& operator=(const CAdventureSystem&) = delete;

  void SetServices(const AdventureServices& services);
  // The stage and movie player (not owned; null: none).
  void SetStage(IAdvStage* stage) { stage_ = stage; }
  IAdvStage* GetStage() const { return stage_; }
  void SetMovie(IAdvMovie* movie) { movie_ = movie; }
  IAdvMovie* GetMovie() const { return movie_; }
  void SetSettingsWindow(IAdvSettingsWindow* window) { settingsWindow_ = window; }

  // Sets the message log up over `fonts` (an array of `fontCount`), the
  // message window and the backlog over it, adds `command` (the AdvSys module
  // made for this scene, owned by the manager from then on; null: none) to the
  // script manager, and goes idle. False when the log (no fonts), the window
  // or the backlog cannot be set up or the module is refused.
  bool Initialize(ScriptManager* manager, IScriptCommand* command, Orrin::FontLib::CBmpFont* fonts = nullptr,
                  int32_t fontCount = 3);
  // Publishes the scenes' enumerations to Lua: eEffectTex, voice and eVoiceGroup.
  static void RegisterEnums(lua_State* L);
  // Starts the global function `name` as the scene, resuming `coroutine`
  // with the arguments. False when nothing started (not idle, no name, not a
  // function) or the function already returned; the scene is idle then.
  bool StartScript(ScriptCoroutine* coroutine, const char* name, const std::vector<ScriptValue>& args = {});
  void Update(float dt);
  void Draw();
  // Ends the scene and goes idle.
  void End();
  // Continues the script (the next page of a message, or the coroutine).
  void Resume();

  State GetState() const { return state_; }
  // The coroutine the running scene resumes; null while idle.
  ScriptCoroutine* GetCoroutine() const { return coroutine_; }
  bool IsRunning() const { return state_ >= Opening; }
  // The floor rules' view (IStoryScenes).
  bool StartStory(ScriptCoroutine* coroutine, const char* name, const std::vector<ScriptValue>& args) override {
    return StartScript(coroutine, name, args);
  }
  bool StoryRunning() const override { return IsRunning(); }
  bool StoryWaiting() const override { return state_ == TimedWait; }
  void HoldStory(float seconds, bool noSkip) override { Wait(seconds, noSkip); }
  bool IsMoviePlaying() const { return state_ == Movie; }
  // True when the next Draw hides the whole screen with its background: what
  // lies under the story need not be drawn. Never while a screen filter runs
  // (a transition shows the frame under the story).
  bool CoversScreen() const;
  bool IsBusy() const;
  // A message shown whole, or a question asked, with nothing moving and no
  // auto mode: the scene stands still until the player's key.
  bool AwaitsKey() const;
  void FinishAnims();
  void ApplySettings();
  void PrepareFilters() { filters_.Prepare(); }
  void ReleaseFilterTargets() { filters_.ReleaseTargets(); }
  void InvalidateFilters() { filters_.Invalidate(); }
  void OnResume() {}

  // --- What the AdvSys library drives. -----------------------------------
  // Holds a running scene for `seconds` (Forever: until called again with 0).
  void Wait(float seconds, bool noSkip);
  // Holds a running scene until the target's animation ends.
  void WaitAnim(const AdvWaitTarget& target, bool noSkip);
  // Holds the scene until the texture container has nothing to load (not
  // while skipping to the end).
  void WaitTextureLoading();
  // The movie player has started: holds the scene until it stops.
  void StartMovie(bool noSkip);
  // force_autoscroll: while a scene runs, state 6 (on) or 3 (off).
  void SetForcedScroll(bool on);
  // msg: queues the voice (0-based; negative none), lays the text out as
  // pages and shows the first. Nothing without a text.
  void AddMessage(const char* text, const char* name, int32_t voice);
  // ask's answers (at most four are kept).
  void AddAnswer(const char* text) { choice_.Add(text); }
  int32_t GetAnswer() const { return choice_.GetCursor(); }
  void SetWindowVisible(bool visible);
  void SetSimpleWindow(bool on);
  void SetEndDisabled(bool on);
  void SetBookmark();
  void SetForcedBookmark();
  // backcolor: the scene's back colour; the movie's becomes (r, g, b, 1).
  void SetBackColour(float r, float g, float b, float a);
  void SetMovieBackColour(float r, float g, float b, float a);
  // The fade-out time recorded by the last global fade-out of the scene.
  void SetFadeOutTime(float seconds) { fadeOutTime_ = seconds; }
  float GetFadeOutTime() const { return fadeOutTime_; }
  // bgm_play's id, restarted after a skip to the end (255: none).
  void SetBgm(int32_t id) { bgm_ = static_cast<uint8_t>(id); }
  uint8_t GetBgm() const { return bgm_; }
  // Queues a delayed sound start; removes the first cue of a kind and id.
  void QueueSound(AdvSoundCue::Kind kind, int32_t id, float delay);
  void RemoveSoundCue(AdvSoundCue::Kind kind, int32_t id);
  const std::list<AdvSoundCue>& GetSoundCues() const { return cues_; }

  uint16_t GetFlags() const { return flags_; }
  bool HasFlag(uint16_t flag) const { return (flags_ & flag) != 0; }
  void SetFlag(uint16_t flag, bool on) { flags_ = static_cast<uint16_t>(on ? flags_ | flag : flags_ & ~flag); }
  bool IsSkippingToEnd() const { return HasFlag(SkippingToEnd); }

  RichTextLayout& GetLayout() { return log_; }
  MessageWindow& GetMessageWindow() { return window_; }
  ChoiceWindow& GetChoiceWindow() { return choice_; }
  BacklogView& GetBacklog() { return backlog_; }
  ConfirmPanel& GetConfirmPanel() { return confirm_; }
  ScreenFade& GetOwnFade() { return ownFade_; }
  ScreenFade& GetGlobalFade() const;
  ScreenFilterSet& GetFilters() { return filters_; }
  CTextureContainer* GetTextures() const { return textures_; }
  IAdvSound& GetSound() const;
  Orrin::InputSystem::QzVirtualKey* GetKeys() const;
  GameSetting* GetSetting() const;
  Orrin::Graphics::IOrrinSpriteDraw* GetSprites() const;

  int16_t GetPagesPending() const { return pagesPending_; }
  int16_t GetPicturesKept() const { return picturesKept_; }
  float GetWaitTime() const { return waitTime_; }
  float GetWaitElapsed() const { return waitElapsed_; }
  float GetSkipTimer() const { return skipTimer_; }
  float GetAutoElapsed() const { return autoElapsed_; }
  uint8_t GetSavedState() const { return savedState_; }
  const float* GetBackColour() const { return backColour_; }
  const float* GetMovieBackColour() const { return movieBackColour_; }

 private:
  void updateMessage(float dt);
  void updateChoice(float dt);
  void updateBacklog(float dt);
  void updateForcedScroll(float dt);
  void updateAnimationWait(float dt);
  void updateTimedWait(float dt);
  void updateMovie(float dt);
  void updateEndConfirmation(float dt);
  void updateSkipping(float dt);
  void updateSettings(float dt);
  void updateClosing(float dt);
  void updateTextureWait(float dt);
  void updateOpening(float dt);

  bool pressed(int key) const;
  bool held(int key) const;
  bool repeat(int key) const;
  void lockKeys() const;
  void stopVoices() const;
  void playSe(int id) const;
  bool voiceBusy() const;
  void leaveWait();
  void enterChoice();
  void skipKeyCheck();
  bool mayCutShort() const;
  void settleOwnFade();
  void updateCues(float dt);
  void openSettings(State from, bool hideWindow);
  void openEndConfirmation(State from);
  void restartBgm();
  State windowState() const;
  bool texturesLoading() const;
  void skipDrawing() const;

  ScriptCoroutine* coroutine_ = nullptr;
  RichTextLayout log_;
  MessageWindow window_;
  ChoiceWindow choice_;
  BacklogView backlog_;
  ConfirmPanel confirm_;
  State state_ = NotInitialized;
  int16_t picturesKept_ = 0;
  int16_t pagesPending_ = 0;
  float waitElapsed_ = 0.0f;
  float waitTime_ = 0.0f;
  float skipTimer_ = 0.0f;
  float autoWait_ = AutoWaitSeconds;
  float autoElapsed_ = 0.0f;
  float fadeOutTime_ = 0.0f;
  uint8_t bgm_ = NoBgm;
  uint8_t savedState_ = 0;
  uint16_t flags_ = 0;
  float backColour_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float movieBackColour_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  AdvWaitTarget waited_;
  std::list<AdvSoundCue> cues_;
  ScreenFade ownFade_;
  CTextureContainer* textures_;
  ScreenFilterSet filters_;
  IAdvStage* stage_ = nullptr;
  IAdvMovie* movie_ = nullptr;
  IAdvSettingsWindow* settingsWindow_ = nullptr;
  AdventureServices services_;
  std::unique_ptr<IAdvSound> defaultSound_;  // through services_.sounds when no sound is handed in
  mutable ScreenFade fallbackFade_;  // the global fade when none is handed in
};
