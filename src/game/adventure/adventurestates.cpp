// The adventure scene's per-frame handlers of states 2 to 14: the keys of the
// message, choice, backlog and confirmation states, the auto and skip modes,
// the waits, and the skip to the end of a scene.
#include "engine/input/virtualkey.h"
#include "game/adventure/adventuresystem.h"
#include "vx/system/logging.h"

namespace {

constexpr ScreenFade::Colour kBlack{};
// A skip to the end resumes the script until it returns, asks a question or
// meets a forced bookmark; a script that does none of these within this many
// resumes stops the skip as a bookmark would, instead of hanging the game.
constexpr int kMaxSkipResumes = 100000;

// Only a moving fade counts; one in any other state holds nothing up.
bool isFading(const ScreenFade& fade) {
  return fade.GetState() == ScreenFade::FadingIn || fade.GetState() == ScreenFade::FadingOut;
}

}  // namespace

// --- Small steps shared by the handlers. ------------------------------------

bool CAdventureSystem::pressed(int key) const {
  // Without a key service no key is ever down, so the scene runs on its timers alone. held() and
  // repeat() follow the same rule.
  const Orrin::InputSystem::QzVirtualKey* keys = GetKeys();
  return keys != nullptr && keys->isPressed(key);
}

bool CAdventureSystem::held(int key) const {
  const Orrin::InputSystem::QzVirtualKey* keys = GetKeys();
  return keys != nullptr && keys->isDown(key);
}

bool CAdventureSystem::repeat(int key) const {
  const Orrin::InputSystem::QzVirtualKey* keys = GetKeys();
  return keys != nullptr && keys->isRepeat(key);
}

void CAdventureSystem::lockKeys() const {
  if (Orrin::InputSystem::QzVirtualKey* keys = GetKeys()) keys->suspend();
}

void CAdventureSystem::stopVoices() const { GetSound().StopVoice(-1); }

void CAdventureSystem::playSe(int id) const { GetSound().PlaySe(id); }

// A voice still queued in cues_ counts as busy too. Otherwise auto mode could turn the page
// between the message's arrival and the start of its voice.
bool CAdventureSystem::voiceBusy() const {
  if (GetSound().IsVoicePlaying()) return true;
  for (const AdvSoundCue& cue : cues_) {
    if (cue.kind == AdvSoundCue::Voice) return true;
  }
  return false;
}

CAdventureSystem::State CAdventureSystem::windowState() const {
  return window_.IsForcedScroll() ? ForcedScroll : Message;
}

// Handlers call this before Resume(), never after: the resumed script may ask for another wait,
// and setting state_ afterwards would overwrite it.
void CAdventureSystem::leaveWait() {
  if (!HasFlag(HiddenByScript)) window_.Show();
  state_ = windowState();
}

// Switches to the question. The end key's hint is taken away here and given back by updateChoice()
// once the answer is in, unless the script has disabled the end itself.
void CAdventureSystem::enterChoice() {
  // A choice always stops the skip mode, however it was reached.
  SetFlag(SkipMode, false);
  skipTimer_ = 0.0f;
  state_ = Choice;
  window_.SetNoEnd(true);
  choice_.ClearCursor();
}

// Lets the skip key work during waits. The timer is loaded with a full step, so the message after
// the wait stands for SkipStepSeconds before updateMessage() skips on. SkipKeyReleaseNeeded is
// only read here; updateMessage() clears it.
void CAdventureSystem::skipKeyCheck() {
  if (!window_.IsForcedScroll() && held(KeySkip) && !HasFlag(SkipKeyReleaseNeeded | SimpleWindow)) {
    skipTimer_ = SkipStepSeconds;
    SetFlag(SkipMode, true);
    SetFlag(AutoMode, false);
  } else {
    skipTimer_ = 0.0f;
    SetFlag(SkipMode, false);
  }
}

// NoSkipWait overrules both the advance key and skip mode. The waits call skipKeyCheck() first, so
// a skip key held down cuts a wait short in the same frame.
bool CAdventureSystem::mayCutShort() const {
  return !HasFlag(NoSkipWait) && (pressed(KeyAdvance) || HasFlag(SkipMode));
}

// Reads the rule fade while it is still active, so callers run this before filters_.FinishStep().
void CAdventureSystem::settleOwnFade() {
  ownFade_.Finish();
  // A started rule fade keeps the screen covered in its colour once it ends.
  const CTransfadeFilter& transfade = filters_.GetTransfade();
  if (transfade.IsActive() && transfade.GetTime() > 0.0f) {
    const float* colour = transfade.GetBackColor();
    ownFade_.SetCovered(ScreenFade::Colour{colour[0], colour[1], colour[2]});
  }
}

// Plays the queued sounds whose delay has run out. With a delay of 0.05 and frames of 0.02,
// elapsed goes 0.02, 0.04, 0.06 and the sound starts in the third frame; a delay of 0 starts at
// the next update.
void CAdventureSystem::updateCues(float dt) {
  bool started = false;
  for (auto it = cues_.begin(); it != cues_.end();) {
    it->elapsed += dt;
    if (it->elapsed < it->delay) {
      ++it;
      continue;
    }
    switch (it->kind) {
      case AdvSoundCue::SoundEffect: GetSound().PlaySe(it->id); break;
      case AdvSoundCue::Jingle: GetSound().PlayJingle(it->id); break;
      default: GetSound().PlayVoice(it->id); break;
    }
    it = cues_.erase(it);
    started = true;
  }
  // Makes the next Update() step by FixedFrameSeconds, whatever time starting the sound took. The
  // current frame keeps its own dt.
  if (started) SetFlag(FixedFrame, true);
}

// Without a settings window the key does nothing, and no state has been touched yet. Otherwise the
// state to return to waits in savedState_ until updateSettings() takes it back.
void CAdventureSystem::openSettings(State from, bool hideWindow) {
  if (settingsWindow_ == nullptr) return;  // the menus bring it
  if (hideWindow) window_.Hide(false);
  playSe(SeOpen);
  savedState_ = static_cast<uint8_t>(from);
  state_ = Settings;
  settingsWindow_->Open();
}

void CAdventureSystem::openEndConfirmation(State from) {
  playSe(SeOpen);
  savedState_ = static_cast<uint8_t>(from);
  state_ = EndConfirmation;
  confirm_.Show();
}

void CAdventureSystem::restartBgm() {
  if (bgm_ != NoBgm) GetSound().PlayBgm(bgm_);
}

// --- The handlers. -----------------------------------------------------------

void CAdventureSystem::updateOpening(float) {
  // The opening lasts until its animations and fades are done; the advance or skip key ends it
  // early, and FinishAnims() then puts what still moves on the stage at its end.
  if (IsBusy() && !pressed(KeyAdvance) && !held(KeySkip)) return;
  if (!HasFlag(HiddenByScript)) window_.Show();
  FinishAnims();
  state_ = windowState();
}

// Handles a shown message: first what turns the page (key, auto mode, skip mode), then the keys
// that open other views. A branch that resumes the script returns at once, because the script may
// have changed state_ or ended the scene.
void CAdventureSystem::updateMessage(float dt) {
  window_.Update(dt);
  if (window_.IsIdle() || HasFlag(HiddenByScript)) {
    // pagesPending_ includes the page on show, so a question waits for the last page. With a
    // message of three pages it goes 3, 2, 1, and only at 1 is the choice offered.
    const bool choiceDue = choice_.GetCount() > 0 && pagesPending_ <= 1;
    // While text is still appearing, the advance key completes it; a second press is needed to
    // turn the page.
    if (window_.IsRevealing()) {
      if (pressed(KeyAdvance)) {
        window_.RevealAll();
        return;
      }
    } else if (choiceDue) {
      enterChoice();
      return;
    } else if (HasFlag(AutoMode)) {
      // The auto timer runs only once the text is out and, if the setting asks for it, the voice
      // is over. Past autoWait_ it keeps counting while something moves, so the page turns in the
      // first quiet frame.
      if (!(HasFlag(AutoWaitsForVoice) && voiceBusy())) {
        autoElapsed_ += dt;
        if (autoElapsed_ >= autoWait_ && !IsBusy()) {
          stopVoices();
          Resume();
          autoElapsed_ = 0.0f;
          return;
        }
      }
    } else if (pressed(KeyAdvance)) {
      stopVoices();
      Resume();
      return;
    }
    // After a bookmark the skip key must be let go once before it skips again: the flag falls only
    // in a frame where the key is up.
    if (!held(KeySkip) || HasFlag(SkipKeyReleaseNeeded | SimpleWindow)) {
      skipTimer_ = 0.0f;
      SetFlag(SkipMode, false);
      if (!held(KeySkip)) SetFlag(SkipKeyReleaseNeeded, false);
      if (HasFlag(AutoMode)) {
        // In auto mode the advance key only ends the mode. The branch above that turns pages by
        // key is not reached then, so one press does not do both.
        if (pressed(KeyAdvance) || pressed(KeyAuto)) {
          window_.SetAuto(false);
          SetFlag(AutoMode, false);
          autoElapsed_ = 0.0f;
        }
      } else if (pressed(KeyAuto) && !HasFlag(SimpleWindow)) {
        window_.SetAuto(true);
        SetFlag(AutoMode, true);
        SetFlag(SkipMode, false);
      }
    } else {
      SetFlag(SkipMode, true);
      SetFlag(AutoMode, false);
      window_.SetAuto(false);
      // One skip step at most per frame. From a timer of 0 the first frame goes below zero and
      // steps at once; the step length is then added to the remainder, so the pace does not drift
      // with the frame rate.
      skipTimer_ -= dt;
      if (skipTimer_ < 0.0f) {
        skipTimer_ += SkipStepSeconds;
        // Asked again because the check above is passed over while text is still appearing;
        // skipping must stop at the question in that case too.
        if (choice_.GetCount() > 0 && pagesPending_ <= 1) {
          window_.RevealAll();
          enterChoice();
          skipTimer_ = 0.0f;
          SetFlag(SkipMode, false);
        } else if (window_.IsRevealing()) {
          window_.RevealAll();
        } else {
          stopVoices();
          Resume();
        }
        return;
      }
    }
    if (pressed(KeyHide)) {
      if (!HasFlag(SimpleWindow)) window_.Hide(true);
      return;
    }
  } else if (pressed(KeyAdvance) || pressed(KeyHide)) {
    // With the window away or still moving, these keys only bring it back; the press does not also
    // turn the page.
    window_.Show();
    return;
  }
  // The simple window offers no backlog, settings or end confirmation.
  if (HasFlag(SimpleWindow)) return;
  if (pressed(KeyBacklog)) {
    SetFlag(SkipMode, false);
    window_.Hide(false);
    playSe(SeOpen);
    state_ = Backlog;
    // Pages of the current message not yet shown stay out of reach.
    backlog_.Open(pagesPending_ > 0 ? pagesPending_ - 1 : 0);
  } else if (pressed(KeySettings)) {
    openSettings(Message, true);
  } else if (pressed(KeyEnd) && !HasFlag(EndDisabled)) {
    openEndConfirmation(Message);
  }
}

// Tells whether the scene stands still until the player acts. Auto mode gives false, since its
// timer goes on alone, and so does any running animation or fade. Change it together with the
// conditions of the two handlers.
bool CAdventureSystem::AwaitsKey() const {
  if (!window_.IsIdle() || HasFlag(HiddenByScript | AutoMode) || IsBusy()) return false;
  // What updateMessage and updateChoice ask before they read the keys.
  if (state_ == Message) return !window_.IsRevealing() && !(choice_.GetCount() > 0 && pagesPending_ <= 1);
  return state_ == Choice && !choice_.IsDecided() && !choice_.IsHidden();
}

// Runs the question until an answer is decided and its animation has finished, then logs the
// answer and resumes the script. Auto mode can be switched here, but no timer ever answers for the
// player.
void CAdventureSystem::updateChoice(float dt) {
  window_.Update(dt);
  choice_.Update(dt);
  if (window_.IsIdle() || HasFlag(HiddenByScript)) {
    if (choice_.IsDecided()) {
      if (choice_.IsFinished()) {
        // The chosen answer joins the log as a page of its own.
        const int32_t bracket = log_.GetBracket();
        // The bracket is changed for this one entry and put back, so the script's own choice holds
        // for later messages. The option's text must be read before choice_.Clear(). The new page
        // is not added to pagesPending_, so the player need not turn it.
        log_.SetBracket(2);
        log_.AddSpeech(choice_.GetOption(choice_.GetCursor()), nullptr, -1);
        log_.SetBracket(bracket);
        choice_.Clear();
        SetFlag(SkipMode, false);
        stopVoices();
        if (!HasFlag(EndDisabled)) window_.SetNoEnd(false);
        // Set before Resume(), so that a wait the script starts next is kept.
        state_ = windowState();
        Resume();
        return;
      }
    } else {
      const ChoiceWindow::KeyStep step = choice_.StepKeys(repeat(KeyUp), repeat(KeyDown), pressed(KeyDecide));
      if (step.moved) playSe(SeCursor);
      // A refused option plays its sound and leaves the question open.
      if (step.decided || step.refused) {
        playSe(step.decided ? SeChosen : SeRefused);
        return;
      }
      if (pressed(KeyAuto)) {
        if (HasFlag(AutoMode)) {
          window_.SetAuto(false);
          SetFlag(AutoMode, false);
          autoElapsed_ = 0.0f;
          return;
        }
        if (!HasFlag(SimpleWindow)) {
          window_.SetAuto(true);
          SetFlag(AutoMode, true);
          SetFlag(SkipMode, false);
        }
      }
      if (HasFlag(SimpleWindow)) return;
      if (pressed(KeyHide)) {
        window_.Hide(true);
        choice_.Hide();
        return;
      }
      if (pressed(KeyBacklog)) {
        window_.Hide(false);
        state_ = Backlog;
        backlog_.Open(0);
        return;
      }
    }
  } else if (pressed(KeyAdvance) || pressed(KeyHide)) {
    window_.Show();
    choice_.Show();
    return;
  }
  if (HasFlag(SimpleWindow) || !pressed(KeySettings)) return;
  openSettings(Choice, true);
}

void CAdventureSystem::updateBacklog(float dt) {
  backlog_.Update(dt);
  if (repeat(KeyUp)) backlog_.MoveCursor(backlog_.GetCursor() + 1);
  if (repeat(KeyDown)) backlog_.MoveCursor(backlog_.GetCursor() - 1);
  if (repeat(KeyLeft)) backlog_.MoveCursor(backlog_.GetCursor() + 3);
  if (repeat(KeyRight)) backlog_.MoveCursor(backlog_.GetCursor() - 3);
  if (pressed(KeyDecide)) {
    // A negative number means the page has no voice. A playing voice is stopped first, so repeated
    // presses do not overlap.
    const int32_t voice = backlog_.GetVoice();
    if (voice >= 0) {
      stopVoices();
      GetSound().PlayVoice(voice);
    }
  }
  if (pressed(KeyCancel) || pressed(KeyBacklog) || pressed(KeySettings)) {
    if (!HasFlag(HiddenByScript)) window_.Show();
    stopVoices();
    playSe(SeClose);
    backlog_.Close();
    state_ = Message;  // a pending choice is offered again from there
  }
}

// Pages turn by the timer alone: the advance key merely brings back a hidden window. The settings
// open with the message window left in place, unlike from the message state.
void CAdventureSystem::updateForcedScroll(float dt) {
  window_.Update(dt);
  if (window_.IsIdle() || HasFlag(HiddenByScript)) {
    if (!window_.IsRevealing() && !(HasFlag(AutoWaitsForVoice) && voiceBusy())) {
      autoElapsed_ += dt;
      if (autoElapsed_ >= autoWait_ && !IsBusy()) {
        stopVoices();
        Resume();
        autoElapsed_ = 0.0f;
        return;
      }
    }
    if (pressed(KeyHide)) {
      window_.Hide(true);
      return;
    }
  } else if (pressed(KeyAdvance) || pressed(KeyHide)) {
    window_.Show();
    return;
  }
  if (pressed(KeySettings)) {
    openSettings(ForcedScroll, false);
  } else if (pressed(KeyEnd) && !HasFlag(EndDisabled)) {
    openEndConfirmation(ForcedScroll);
  }
}

void CAdventureSystem::updateAnimationWait(float dt) {
  skipKeyCheck();
  window_.Update(dt);
  // A named target is watched through the stage alone, and without a stage the wait ends at once.
  // Everything also waits for the fades and filters through IsBusy().
  if (waited_.kind != AdvWaitTarget::Everything) {
    if (stage_ && stage_->IsAnimating(waited_) && !mayCutShort()) return;
    leaveWait();
    if (stage_) stage_->FinishAnim(waited_);
    // Cleared before Resume(), in which the script may already name its next target.
    waited_ = {};
  } else {
    if (IsBusy() && !mayCutShort()) return;
    leaveWait();
    FinishAnims();
  }
  Resume();
}

// Resume() zeroes waitElapsed_ before the script runs, so each wait counts from nothing. A wait of
// 1.0 with frames of 0.25 ends in the fourth; time beyond the end is not carried over.
void CAdventureSystem::updateTimedWait(float dt) {
  skipKeyCheck();
  window_.Update(dt);
  waitElapsed_ += dt;
  if (waitElapsed_ < waitTime_ && !mayCutShort()) return;
  leaveWait();
  Resume();
}

// Keeps the script waiting while the movie plays. The player is closed before Resume(), so a
// script that starts another movie right away does not have it closed by this call.
void CAdventureSystem::updateMovie(float dt) {
  const bool picture = movie_ != nullptr && movie_->Update(dt);
  window_.Update(dt);
  if (!picture) skipDrawing();
  if (movie_ == nullptr || !movie_->IsPlaying()) {
    if (movie_) movie_->Close();
    if (state_ == Movie) {
      leaveWait();
      Resume();
    }
    lockKeys();
    skipDrawing();
    return;
  }
  if (pressed(KeyEnd) && !HasFlag(NoSkipWait | EndDisabled)) openEndConfirmation(Movie);
}

// The window, the choice and the movie go on behind the question. If the movie ends meanwhile,
// cancelling returns to the movie state, whose handler then resumes the script.
void CAdventureSystem::updateEndConfirmation(float dt) {
  window_.Update(dt);
  choice_.Update(dt);
  if (movie_ != nullptr && movie_->IsPlaying()) movie_->Update(dt);
  if (pressed(KeyDecide)) {
    confirm_.Hide();
    playSe(SeOpen);
    stopVoices();
    window_.Hide(true);
    // The script is not run on until this fade has ended; updateSkipping() waits for it, so the
    // skipped pages pass behind a black screen.
    GetGlobalFade().FadeOut(EndFadeSeconds, kBlack);
    state_ = Skipping;
  } else if (pressed(KeyCancel)) {
    confirm_.Hide();
    state_ = savedState_ != 0 ? static_cast<State>(savedState_) : Message;
    savedState_ = 0;
    playSe(SeClose);
  }
}

// Once the screen is black, runs the script on within a single frame until it ends or has to stop.
// It then either ends the scene or uncovers the screen at the place reached.
void CAdventureSystem::updateSkipping(float) {
  ScreenFade& fade = GetGlobalFade();
  if (isFading(fade)) return;
  window_.Hide(false);
  if (movie_) movie_->Close();
  // While this stands, Resume() leaves the closing to this method, messages queue no voices and
  // texture waits are ignored.
  SetFlag(SkippingToEnd, true);
  bool atChoice = false;
  int resumes = 0;
  while (state_ != Closing) {
    Resume();
    // Resume() clears the flag before running the script, so one seen here was set during this
    // very resume.
    if (HasFlag(ForcedBookmark)) break;
    if (choice_.GetCount() > 0 && pagesPending_ < 2) {
      atChoice = true;
      break;
    }
    window_.RevealAll();
    stopVoices();
    // The music is restarted before End(), which forgets bgm_. End() is called here because
    // Resume() held it back.
    if (state_ == Closing) {
      // The script has returned: the scene ends under the covered screen.
      restartBgm();
      FinishAnims();
      settleOwnFade();
      fade.Finish();
      filters_.FinishStep();
      End();
      lockKeys();
      SetFlag(SkippingToEnd, false);
      return;
    }
    // Overwrites any wait or movie state the script has just asked for, so the loop goes on
    // without serving it.
    state_ = windowState();
    if (++resumes >= kMaxSkipResumes) {
      VX_LOG_WARNING << "adventure: the skip to the end stopped after " << resumes
                     << " pages without an end, a question or a forced bookmark";
      SetFlag(ForcedBookmark, true);
      break;
    }
  }
  if (state_ != Closing) {
    restartBgm();
    // Keeps the time spent in the loop out of the next frame's step.
    SetFlag(FixedFrame, true);
    savedState_ = 0;
    if (atChoice) {
      if (!HasFlag(HiddenByScript)) window_.Show();
      enterChoice();
    }
  }
  fade.Finish();
  if (fadeOutTime_ <= 0.0f) fade.FadeIn(EndFadeSeconds, kBlack);
  SetFlag(SkippingToEnd, false);
}

// The settings are applied every frame, so a change shows while the window is still open.
void CAdventureSystem::updateSettings(float dt) {
  if (settingsWindow_) settingsWindow_->Update(dt);
  ApplySettings();
  if (!pressed(KeyCancel)) return;
  if (settingsWindow_) settingsWindow_->Close();
  state_ = savedState_ != 0 ? static_cast<State>(savedState_) : Message;
  if (!HasFlag(HiddenByScript)) window_.Show();
  savedState_ = 0;
  playSe(SeClose);
}

// Reached when the script has returned while a fade or filter was still running. Skip mode or the
// advance key ends the scene without waiting for it.
void CAdventureSystem::updateClosing(float dt) {
  window_.Update(dt);
  if ((isFading(GetGlobalFade()) || filters_.IsBusy()) && !pressed(KeyAdvance) && !HasFlag(SkipMode)) return;
  End();
  lockKeys();
}

// No key cuts this wait short: the script goes on only when the textures are loaded.
void CAdventureSystem::updateTextureWait(float dt) {
  window_.Update(dt);
  if (texturesLoading()) return;
  leaveWait();
  Resume();
}
