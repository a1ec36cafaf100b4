/*
 * Runs a story script as a coroutine and shows what it asks for. StartScript() takes the scene
 * from Idle to Opening, Update() calls one handler by state, and the handlers call Resume() to
 * turn pages and, when none is left, run the script further. The script's calls arrive in the
 * operations below during such a resume and change state and flags. End() clears all this for the
 * next scene. SetServices() belongs before Initialize(), which already uses the sprite drawer.
 */
#include "game/adventure/adventuresystem.h"

#include "engine/graphics/ispritedraw.h"
#include "engine/graphics/renderer.h"
#include "engine/input/virtualkey.h"
#include "game/render/richtexticons.h"
#include "game/resource/bmpfont.h"
#include "game/resource/effecttextures.h"
#include "game/save/gamesetting.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/sound/soundenums.h"
#include "vx/system/logging.h"

namespace {

constexpr int32_t kUiTexture = 6;  // the common texture of the message icons
constexpr int32_t kRubyFont = 2;
constexpr ScreenFade::Colour kBlack{};

bool isFading(const ScreenFade& fade) {
  return fade.GetState() == ScreenFade::FadingIn || fade.GetState() == ScreenFade::FadingOut;
}

// The scene's sounds played through the sound manager its owner hands in;
// without one, nothing plays.
class ManagerSound final : public IAdvSound {
 public:
  explicit ManagerSound(CSoundManager* sounds) : sounds_(sounds) {}
  void PlaySe(int id) override {
    if (sounds_) sounds_->playSe(id);
  }
  void PlayJingle(int id) override {
    if (sounds_) sounds_->playJingle(id);
  }
  void PlayVoice(int id) override {
    if (sounds_) sounds_->playVoice(id);
  }
  void StopVoice(int id) override {
    if (sounds_) sounds_->stopVoice(id);
  }
  bool IsVoicePlaying() const override { return sounds_ && sounds_->isVoicePlaying(-1); }
  void PlayBgm(int id) override {
    if (sounds_) sounds_->playBgm(id);
  }
  void StopBgm(float fadeSeconds) override {
    if (sounds_) sounds_->stopBgm(fadeSeconds);
  }
  bool IsBgmPlaying() const override { return sounds_ && sounds_->isBgmPlaying(); }
  void StopSe(int id) override {
    if (sounds_) sounds_->stopSe(id);
  }
  void StopJingle(int id) override {
    if (sounds_) sounds_->stopJingle(id);
  }

 private:
  CSoundManager* sounds_;
};

}  // namespace

// The sound object with no manager behind it gives GetSound() something to return before
// SetServices() is called.
CAdventureSystem::CAdventureSystem(CTextureContainer* textures)
    : textures_(textures), filters_(textures), defaultSound_(std::make_unique<ManagerSound>(nullptr)) {}

CAdventureSystem::~CAdventureSystem() { filters_.Release(); }

// Keeps a copy of the record, so later changes to the caller's do not arrive. The default sound
// object is replaced, which ends any reference GetSound() gave to the old one.
void CAdventureSystem::SetServices(const AdventureServices& services) {
  services_ = services;
  defaultSound_ = std::make_unique<ManagerSound>(services_.sounds);
  window_.SetServices(services_.window);
  confirm_.SetServices(services_.window, services_.fonts);
}

// Sets up log, window and backlog, then hands over the script module; the first step that fails
// returns false. The window and the backlog share log_, so it must be ready before them.
bool CAdventureSystem::Initialize(ScriptManager* manager, IScriptCommand* command, Orrin::FontLib::CBmpFont* fonts,
                                  int32_t fontCount) {
  // The module is the manager's once it takes it; until then it is ours to drop.
  std::unique_ptr<IScriptCommand> module(command);
  if (fonts == nullptr || !log_.Init(LogEntries, fonts, fontCount)) {
    VX_LOG_ERROR << "CAdventureSystem::Initialize: the message log cannot be set up (no fonts)";
    return false;
  }
  log_.SetRubyFont(kRubyFont);
  // No icon texture yet: Draw() sets the targets again every frame.
  log_.SetDrawTargets(GetSprites(), nullptr, RichTextIconRects);
  const bool english = GameServices::getInstance().language == GameLanguage::English;
  log_.SetPitch(english ? 1 : 4);
  if (!window_.Init(&log_)) {
    VX_LOG_ERROR << "CAdventureSystem::Initialize: MessageWindow::Init failed";
    return false;
  }
  if (!backlog_.Init(&log_)) {
    VX_LOG_ERROR << "CAdventureSystem::Initialize: BacklogView::Init failed";
    return false;
  }
  if (command != nullptr) {
    if (manager == nullptr || !manager->AddCommand(command)) {
      VX_LOG_ERROR << "CAdventureSystem::Initialize: the script manager refused the AdvSys module";
      return false;
    }
    static_cast<void>(module.release());
    // A state built already publishes the module now; otherwise the
    // manager's Initialize does.
    if (lua_State* L = manager->GetState()) {
      // The manager owns the module by now, so a failure here reports false without deleting it.
      if (!command->Register(L) || !command->RegisterFunctions(L)) {
        VX_LOG_ERROR << "CAdventureSystem::Initialize: the AdvSys module could not be published";
        return false;
      }
    }
  }
  // Without a renderer the filters are left uninitialised, and the scene still counts as ready.
  if (Orrin::Graphics::QzRenderer* renderer = GameServices::getInstance().renderer) filters_.Init(renderer);
  state_ = Idle;
  return true;
}

void CAdventureSystem::RegisterEnums(lua_State* L) {
  LuaExportEffectTex(L);
  LuaExportVoiceEnums(L);
}

// Runs the script at once up to its first pause. A call refused by the first test changes nothing;
// a later failure goes through End(). The coroutine stays the caller's and must last as long as
// the scene.
bool CAdventureSystem::StartScript(ScriptCoroutine* coroutine, const char* name,
                                   const std::vector<ScriptValue>& args) {
  if (state_ != Idle || name == nullptr || coroutine == nullptr || coroutine->thread == nullptr) return false;
  coroutine_ = coroutine;
  picturesKept_ = static_cast<int16_t>(stage_ ? stage_->OnSceneStart() : 0);
  // Must be set before the script runs: operations such as Wait() ignore calls in states below
  // Opening.
  state_ = Opening;
  if (services_.runningChanged) services_.runningChanged(true);
  lua_State* thread = coroutine->thread;
  // The function goes on the coroutine's own stack with the arguments above it, as a Lua resume
  // expects. Anything that is not a function is popped again, leaving the stack as it was.
  lua_getfield(thread, LUA_GLOBALSINDEX, name);
  if (lua_isfunction(thread, -1)) {
    const int nargs = coroutine->PushArgs(args);
    // A script that runs to its end without pausing also gives false here, so the caller is told
    // false although its code has run.
    if (coroutine->Resume(nargs)) {
      if (stage_) stage_->SortPictures();
      SetFlag(PicturesUnsorted, false);
      ApplySettings();
      if (choice_.IsHidden()) choice_.Show();
      return true;
    }
  } else {
    VX_LOG_WARNING << "adventure: the scene \"" << name << "\" is not a Lua function";
    lua_pop(thread, 1);
  }
  End();
  return false;
}

// Turns one page, and runs the script only when no page is left. After a message of three pages,
// the first two calls bring pagesPending_ to 2 and 1 and return; the third reaches 0 and resumes.
// Animations and filter steps are finished on every call, so the next page starts from settled
// pictures.
void CAdventureSystem::Resume() {
  window_.NextPage();
  if (pagesPending_ > 0) --pagesPending_;
  FinishAnims();
  // Cleared before the script runs, so it can set the flag afresh.
  SetFlag(ForcedBookmark, false);
  settleOwnFade();
  filters_.FinishStep();
  waitElapsed_ = waitTime_ = 0.0f;
  if (pagesPending_ > 0) return;
  if (coroutine_ != nullptr && coroutine_->Resume(0)) {
    if (HasFlag(PicturesUnsorted)) {
      if (stage_) stage_->SortPictures();
      SetFlag(PicturesUnsorted, false);
    }
    // In skip mode the new text appears complete, so the next skip step can turn the page.
    if (HasFlag(SkipMode)) window_.RevealAll();
    return;
  }
  // The scene's function returned, failed (logged by the coroutine) or
  // yielded where the host cannot resume it: the scene closes.
  window_.Hide(true);
  state_ = Closing;
  // Three ways out: with a fade or filter running, updateClosing() ends the scene later; in a skip
  // to the end, updateSkipping() does; otherwise it ends here. state_ may therefore be Idle on
  // return, and callers must not set it afterwards.
  if (isFading(GetGlobalFade()) || filters_.IsBusy()) return;
  if (HasFlag(SkippingToEnd)) return;
  End();
  lockKeys();
}

// Fades, filters and cues move before the handler and the stage after it, so a stage animation the
// script starts in this frame already gets this frame's step.
void CAdventureSystem::Update(float dt) {
  if (state_ < Opening) return;
  // Used up by one frame. A handler that sets it again affects the next Update(), not this one.
  if (HasFlag(FixedFrame)) {
    SetFlag(FixedFrame, false);
    dt = FixedFrameSeconds;
  }
  ownFade_.Update(dt);
  filters_.Update(dt);
  updateCues(dt);
  switch (state_) {
    case Opening: updateOpening(dt); break;
    case Message: updateMessage(dt); break;
    case Choice: updateChoice(dt); break;
    case Backlog: updateBacklog(dt); break;
    case ForcedScroll: updateForcedScroll(dt); break;
    case AnimationWait: updateAnimationWait(dt); break;
    case TimedWait: updateTimedWait(dt); break;
    case Movie: updateMovie(dt); break;
    case EndConfirmation: updateEndConfirmation(dt); break;
    case Skipping: updateSkipping(dt); break;
    case Settings: updateSettings(dt); break;
    case Closing: updateClosing(dt); break;
    case TextureWait: updateTextureWait(dt); break;
    default: break;
  }
  if (stage_) stage_->Update(dt);
}

// Any active filter makes the answer false, whatever the background covers. Without a sprite
// drawer nothing is drawn, so nothing is covered either.
bool CAdventureSystem::CoversScreen() const {
  return state_ >= Opening && stage_ != nullptr && GetSprites() != nullptr && !filters_.AnyActive() &&
         stage_->CoversScreen();
}

// Paints from back to front. Fill, movie, stage and the scene's own fade lie between
// filters_.Begin() and Apply(); the message window, backlog and dialogs come after, so neither the
// filters nor that fade touches them.
void CAdventureSystem::Draw() {
  if (state_ < Opening) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GetSprites();
  const Orrin::Graphics::Rect screen{0.0f, 0.0f, 1280.0f, 720.0f};
  // The fill would lie wholly under an opaque background.
  const bool backgroundCovers = CoversScreen();
  filters_.Begin();
  if (sprites != nullptr && HasFlag(BackColour) && !backgroundCovers) {
    sprites->fillRect(vx::Color{backColour_[0], backColour_[1], backColour_[2], backColour_[3]}, &screen);
  }
  if (sprites != nullptr && movie_ != nullptr && movie_->IsPlaying()) {
    // Always opaque: the alpha kept in movieBackColour_ is not used.
    sprites->fillRect(vx::Color{movieBackColour_[0], movieBackColour_[1], movieBackColour_[2], 1.0f}, &screen);
    movie_->Draw(sprites);
  }
  if (stage_) stage_->Draw(sprites);
  ownFade_.Draw(sprites);
  filters_.Apply();
  // The texture is fetched anew each frame, so one that arrives after Initialize() comes into use.
  log_.SetDrawTargets(sprites, CommonSetTexture(services_.window.commonTextures, kUiTexture), RichTextIconRects);
  if (state_ != Opening && state_ != Backlog && state_ != Settings) window_.Draw(HasFlag(HiddenByScript));
  if (state_ == Backlog) {
    backlog_.Draw(sprites,
                  services_.window.uiTexture ? services_.window.uiTexture
                                             : CommonSetTexture(services_.window.commonTextures, kUiTexture),
                  services_.window.helpBar);
  } else if ((state_ == Choice || state_ == EndConfirmation) && window_.IsIdle()) {
    choice_.Draw();
  }
  if (state_ == Settings && settingsWindow_) settingsWindow_->Draw();
  if (state_ == EndConfirmation) confirm_.Draw();
  // Drawn last and opaque whatever alpha the script gave, so pictures still loading stay hidden.
  if (state_ == TextureWait && sprites != nullptr) {
    sprites->fillRect(vx::Color{backColour_[0], backColour_[1], backColour_[2], 1.0f}, &screen);
  }
}

// Returns everything to the state before StartScript(). The fade is dealt with first, because it
// depends on flags_ and fadeOutTime_, which are cleared further down.
void CAdventureSystem::End() {
  const bool wasRunning = IsRunning();
  if (!HasFlag(KeepGlobalFade)) {
    ScreenFade& fade = GetGlobalFade();
    // With a fadeOutTime_ of 0.5 and no transition used, the screen fades in over half a second;
    // with 0 the fade is dropped at once.
    if (HasFlag(TransitionUsed) || fadeOutTime_ <= 0.0f) {
      fade.Reset();
    } else {
      fade.FadeIn(fadeOutTime_, kBlack);
    }
  }
  // Only the pointer is let go; the coroutine is not freed here.
  coroutine_ = nullptr;
  log_.SetBracket(0);
  window_.Reset();
  choice_.Clear();
  backlog_.Close();
  confirm_.Hide();
  if (settingsWindow_) settingsWindow_->Close();
  pagesPending_ = 0;
  waitElapsed_ = waitTime_ = skipTimer_ = autoElapsed_ = fadeOutTime_ = 0.0f;
  bgm_ = NoBgm;
  flags_ = 0;
  for (int i = 0; i < 4; ++i) backColour_[i] = movieBackColour_[i] = 0.0f;
  // Passes back what the stage returned from OnSceneStart() when this scene began.
  if (stage_) stage_->Reset(picturesKept_);
  waited_ = {};
  if (movie_) movie_->Close();
  cues_.clear();
  ownFade_.Reset();
  filters_.ResetAll();
  state_ = Idle;
  savedState_ = 0;
  // Sent last, with state_ already Idle, so a listener may start the next scene from inside the
  // call.
  if (wasRunning && services_.runningChanged) services_.runningChanged(false);
}

// Covers the stage, both fades and the filters. Sounds and movies do not count; voices are asked
// for through voiceBusy().
bool CAdventureSystem::IsBusy() const {
  if (stage_ && stage_->IsBusy()) return true;
  if (isFading(ownFade_) || isFading(GetGlobalFade())) return true;
  return filters_.IsBusy();
}

void CAdventureSystem::FinishAnims() {
  if (stage_) stage_->FinishAnims();
}

// Without a settings record the last values stay in force.
void CAdventureSystem::ApplySettings() {
  const GameSetting* setting = GetSetting();
  if (setting == nullptr) return;
  SetFlag(AutoWaitsForVoice, setting->autoWaitsForVoice != 0);
  log_.SetRubyVisible(setting->showRuby != 0);
  window_.SetHelpVisible(setting->showHelpLine != 0);
  backlog_.SetHelpVisible(setting->showHelpLine != 0);
}

// --- Operations of the AdvSys library. ----------------------------------

void CAdventureSystem::Wait(float seconds, bool noSkip) {
  if (state_ < Opening) return;
  SetFlag(NoSkipWait, noSkip);
  if (noSkip) SetFlag(SkipMode, false);
  window_.Hide(true);
  waitTime_ = seconds;
  state_ = TimedWait;
}

void CAdventureSystem::WaitAnim(const AdvWaitTarget& target, bool noSkip) {
  if (state_ < Opening) return;
  SetFlag(NoSkipWait, noSkip);
  if (noSkip) SetFlag(SkipMode, false);
  window_.Hide(true);
  waited_ = target;
  state_ = AnimationWait;
}

// The skip to the end ignores the call, so it is not held up by loading.
void CAdventureSystem::WaitTextureLoading() {
  // Outside a scene there is nothing to hold: the state stays idle.
  if (state_ < Opening || IsSkippingToEnd()) return;
  SetFlag(NoSkipWait, false);
  window_.Hide(true);
  state_ = TextureWait;
}

// Only changes the state. The movie must already be playing by the next update, or updateMovie()
// takes it for finished and resumes the script.
void CAdventureSystem::StartMovie(bool noSkip) {
  if (state_ < Opening) return;
  SetFlag(NoSkipWait, noSkip);
  if (noSkip) SetFlag(SkipMode, false);
  window_.Hide(true);
  state_ = Movie;
}

void CAdventureSystem::SetForcedScroll(bool on) {
  if (state_ < Opening) return;
  if (on) {
    SetFlag(SkipMode, false);
    state_ = ForcedScroll;
  } else {
    state_ = Message;
  }
  // The window keeps the mode as well, and windowState() reads it there, so a wait in between
  // returns to forced scrolling.
  window_.SetForcedScroll(on);
  autoElapsed_ = 0.0f;
}

// Adds the text to the log and counts its pages as pending. Three pages on an empty count give 3
// and SetPage(2), the first page with two still to come. A further message before the pause adds
// to the same count.
void CAdventureSystem::AddMessage(const char* text, const char* name, int32_t voice) {
  if (text == nullptr) return;
  // A skipped message starts no voice, but the log entry keeps the number for the backlog.
  if (voice >= 0 && !IsSkippingToEnd() && !HasFlag(SkipMode)) QueueSound(AdvSoundCue::Voice, voice, 0.0f);
  const int32_t pages = log_.AddSpeech(text, name, voice);
  pagesPending_ = static_cast<int16_t>(pagesPending_ + pages);
  window_.SetPage(pagesPending_ - 1);
  if (!HasFlag(HiddenByScript)) window_.Show();
}

// The flag outlasts the call: while it is set, the handlers leave the window closed when a wait or
// another view ends.
void CAdventureSystem::SetWindowVisible(bool visible) {
  SetFlag(HiddenByScript, !visible);
  if (visible) {
    window_.Show();
  } else {
    window_.Hide(true);
  }
}

void CAdventureSystem::SetSimpleWindow(bool on) {
  SetFlag(SimpleWindow, on);
  window_.SetSimple(on);
}

void CAdventureSystem::SetEndDisabled(bool on) {
  SetFlag(EndDisabled, on);
  window_.SetNoEnd(on);
}

// Stops skipping here even if the key stays down; the player must let go and press again.
void CAdventureSystem::SetBookmark() {
  SetFlag(SkipMode, false);
  SetFlag(SkipKeyReleaseNeeded, true);
}

void CAdventureSystem::SetForcedBookmark() {
  SetBookmark();
  SetFlag(SkippingToEnd, false);
  // Read by updateSkipping() right after the resume that ran this call, and cleared by the next
  // Resume().
  SetFlag(ForcedBookmark, true);
}

void CAdventureSystem::SetBackColour(float r, float g, float b, float a) {
  backColour_[0] = r, backColour_[1] = g, backColour_[2] = b, backColour_[3] = a;
  SetFlag(BackColour, a > 0.0f);
  // Also sets the movie's colour, so a separate movie colour has to be set after this call.
  SetMovieBackColour(r, g, b, 1.0f);
}

void CAdventureSystem::SetMovieBackColour(float r, float g, float b, float a) {
  movieBackColour_[0] = r, movieBackColour_[1] = g, movieBackColour_[2] = b, movieBackColour_[3] = a;
}

void CAdventureSystem::QueueSound(AdvSoundCue::Kind kind, int32_t id, float delay) {
  // The number is kept in 16 bits, so 65537 would be stored as 1. RemoveSoundCue() narrows its
  // number the same way before comparing.
  cues_.push_back(AdvSoundCue{static_cast<int16_t>(kind), static_cast<uint16_t>(id), delay, 0.0f});
}

// Drops the first match only, and only while it waits; a cue that has started has already left the
// list.
void CAdventureSystem::RemoveSoundCue(AdvSoundCue::Kind kind, int32_t id) {
  for (auto it = cues_.begin(); it != cues_.end(); ++it) {
    if (it->kind == kind && it->id == static_cast<uint16_t>(id)) {
      cues_.erase(it);
      return;
    }
  }
}

// --- Services. -------------------------------------------------------------

ScreenFade& CAdventureSystem::GetGlobalFade() const {
  return services_.globalFade ? *services_.globalFade : fallbackFade_;
}

IAdvSound& CAdventureSystem::GetSound() const { return services_.sound ? *services_.sound : *defaultSound_; }

Orrin::InputSystem::QzVirtualKey* CAdventureSystem::GetKeys() const { return services_.keys; }

GameSetting* CAdventureSystem::GetSetting() const { return services_.setting; }

Orrin::Graphics::IOrrinSpriteDraw* CAdventureSystem::GetSprites() const { return services_.sprites; }

// Without the callback nothing counts as loading, so a texture wait ends at the next update.
bool CAdventureSystem::texturesLoading() const { return services_.texturesLoading && services_.texturesLoading(); }

void CAdventureSystem::skipDrawing() const {
  if (services_.skipDrawing) services_.skipDrawing();
}
