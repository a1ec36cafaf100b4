/*
 * Both steps count down to their start, act once on a screen-wide object, then either finish or
 * poll that object in later Updates until it has settled. The cut-in remembers that it has acted
 * in started_, the fade by resetting its own mode to None.
 */
#include "game/command/cmdscreen.h"

#include "game/anim/animcontainer.h"
#include "game/anim/cutin.h"
#include "game/services/gameservices.h"
#include "game/render/screenfade.h"
#include "game/sound/soundmanager.h"

bool CCmdPlayCutIn::Update(float dt) {
  if (started_) return !CAnimContainer::getInstance().IsScriptPlaying();
  delay_ -= dt;
  if (delay_ > 0.0f) return false;
  PlayCutIn(cutIn_);
  CSoundManager::getInstance()->playSe(CutInSound);
  if (!wait_) return true;
  started_ = true;
  return false;
}

namespace {

float Channel(uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; }

}  // namespace

CCmdFade::CCmdFade(eCmdFadeMode mode, float start, float duration, uint32_t argb, int blendMode, bool wait)
    : start_(start),
      duration_(duration),
      mode_(mode),
      blendMode_(blendMode),
      wait_(wait),
      red_(Channel(argb, 16)),
      green_(Channel(argb, 8)),
      blue_(Channel(argb, 0)),
      alpha_(Channel(argb, 24)) {}

bool CCmdFade::Update(float dt) {
  elapsed_ += dt;
  if (elapsed_ < start_) return false;
  // Without the game's fade there is nothing to wait for.
  if (GameServices::getInstance().screenFade == nullptr) return true;
  ScreenFade& fade = *GameServices::getInstance().screenFade;
  if (mode_ == eCmdFadeMode::None) {
    // Reached after the fade was triggered in an earlier Update, or at once past the start by a
    // step built with None, which changes nothing and waits whatever wait_ says.
    return fade.GetState() == ScreenFade::Off || fade.GetState() == ScreenFade::Covered;
  }
  fade.SetBlendMode(static_cast<eBlendMode>(blendMode_));
  // Time already past the start comes off the fade.
  duration_ -= elapsed_ - start_;
  const ScreenFade::Colour colour{red_, green_, blue_};
  // With start 0.5, duration 1 and frames of 0.375, the second Update stands at 0.75 and passes on
  // 0.75.
  switch (mode_) {
    case eCmdFadeMode::FadeIn: fade.FadeIn(duration_, colour); break;
    case eCmdFadeMode::FadeOut: fade.FadeOut(duration_, colour); break;
    case eCmdFadeMode::Cover: fade.SetCovered(colour); break;
    case eCmdFadeMode::None: break;
  }
  // Keeps later Updates from triggering the fade again or shortening duration_ twice.
  mode_ = eCmdFadeMode::None;
  return !wait_;
}
