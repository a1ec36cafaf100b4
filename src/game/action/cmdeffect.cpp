/*
 * Steps that show effects inside a command sequence. Each one adds up the frame times passed to
 * Update, starts its effect when its start time comes, and answers true once it is over. The play,
 * pause and range steps hold the effect until their end time or until its animation stops, then
 * hand it back to the object manager in OnFinish. The one-shot step is over as soon as it has
 * started its effect and does not release it here.
 */
#include "game/action/cmdeffect.h"

#include <algorithm>
#include <cstdlib>

#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"

namespace {

// How far above its standing point an object's middle is drawn, per unit of
// its vertical centre.
constexpr float FollowLift = 170.0f;

// Frames per second of the effect's type; 0 without a row.
float FramesPerSecond(const CEffect* effect) {
  const EffectTableRow* row = effect ? effect->GetRow() : nullptr;
  return row ? static_cast<float>(row->framesPerSecond) : 0.0f;
}

// A frame number as seconds into the animation: frame 15 at 30 frames per second gives 0.5.
// Without an effect, a row or a positive rate the answer is 0, so nothing divides by zero.
float FrameTime(const CEffect* effect, int frame) {
  const float fps = FramesPerSecond(effect);
  return fps > 0.0f ? static_cast<float>(frame) / fps : 0.0f;
}

// Holds the effect on its last frame when played out, and plays it from its start.
void StartHeld(CEffect* effect) {
  effect->playOnce_ = 0;
  effect->SetAnim(0);
}

void Release(CEffect* effect) {
  if (effect) CGameObjManager::GetInstance()->Release(effect);
}

}  // namespace

bool CCmdPlayEffect::Update(float dt) {
  if (!effect_) return true;
  elapsed_ += dt;
  bool finished = false;
  // The end is not tested in the update that starts the effect, so even a frame longer than the
  // whole step shows it once.
  if (!started_) {
    if (elapsed_ >= start_) {
      StartHeld(effect_);
      started_ = true;
    }
  } else {
    finished = elapsed_ >= end_ || effect_->IsStopAnim();
  }
  // The effect is moved along before its start as well. A centre of 0.5 adds 85 to y.
  if (!finished && followed_) {
    effect_->pixelPos_.x = followed_->pixelPos_.x;
    effect_->pixelPos_.y = followed_->pixelPos_.y + (1.0f - followed_->centre_.y) * FollowLift;
  }
  return finished;
}

void CCmdPlayEffect::OnFinish() {
  Release(effect_);
  effect_ = nullptr;
}

CCmdPlayEffectPause::CCmdPlayEffectPause(CEffect* effect, int frame, float start, float end)
    : effect_(effect), pauseTime_(FrameTime(effect, frame)), start_(start), end_(end) {}

bool CCmdPlayEffectPause::Update(float dt) {
  if (!effect_) return true;
  elapsed_ += dt;
  if (started_) return elapsed_ >= end_ || effect_->IsStopAnim();
  if (elapsed_ >= start_) {
    StartHeld(effect_);
    effect_->animPaused_ = 1;
    // The inner max keeps the upper bound from falling below 0, since clamp needs its bounds in
    // order.
    effect_->animTime_ = std::clamp(pauseTime_, 0.0f, std::max(effect_->animLength_, 0.0f));
    started_ = true;
  }
  return false;
}

void CCmdPlayEffectPause::OnFinish() {
  Release(effect_);
  effect_ = nullptr;
}

CCmdPlayEffectRange::CCmdPlayEffectRange(CEffect* effect, int firstFrame, int lastFrame, float start)
    : effect_(effect), rangeStart_(FrameTime(effect, std::min(firstFrame, lastFrame))), start_(start) {
  // Frames 10 and 25 at 30 per second, in either order, end 0.5 seconds after start_.
  end_ = start_ + FrameTime(effect, std::abs(lastFrame - firstFrame));
}

bool CCmdPlayEffectRange::Update(float dt) {
  if (!effect_) return true;
  elapsed_ += dt;
  if (started_) return elapsed_ >= end_ || effect_->IsStopAnim();
  if (elapsed_ >= start_) {
    StartHeld(effect_);
    effect_->Update(rangeStart_);  // jumps to the range's first frame
    started_ = true;
  }
  return false;
}

void CCmdPlayEffectRange::OnFinish() {
  Release(effect_);
  effect_ = nullptr;
}

bool CCmdPlayOneShotEffect::Update(float dt) {
  if (!effect_) return true;
  elapsed_ += dt;
  if (elapsed_ < delay_) return false;
  effect_->SetAnim(0);
  return true;
}
