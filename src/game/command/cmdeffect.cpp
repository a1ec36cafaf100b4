#include "game/command/cmdeffect.h"

#include <algorithm>
#include <cstdlib>

#include "game/condition/protectiveconditions.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"

namespace {

// How far above its standing point an object's middle is drawn, per unit of
// its vertical centre.
constexpr float FollowLift = 170.0f;

// The time of an animation frame of the effect's type; 0 without a row.
float FrameTime(const CEffect* effect, int frame) {
  const EffectTableRow* row = effect ? effect->GetRow() : nullptr;
  return row ? static_cast<float>(frame) / static_cast<float>(row->framesPerSecond) : 0.0f;
}

}  // namespace

bool CCmdHeldEffect::Update(float dt) {
  if (!effect_) return true;
  elapsed_ += dt;
  if (started_ && (elapsed_ >= end_ || effect_->IsStopAnim())) return true;
  if (!started_ && elapsed_ >= start_) {
    effect_->playOnce_ = 0;
    effect_->SetAnim(0);
    OnBegin();
    started_ = true;
  }
  OnRunning();
  return false;
}

void CCmdHeldEffect::OnFinish() {
  if (effect_) CGameObjManager::GetInstance()->Release(effect_);
  effect_ = nullptr;
}

void CCmdPlayEffect::OnRunning() {
  if (!followed_) return;
  effect_->pixelPos_.x = followed_->pixelPos_.x;
  // A floating actor's effects ride its hover.
  effect_->pixelPos_.y =
      followed_->pixelPos_.y - FloatHoverOffset(followed_) + (1.0f - followed_->centre_.y) * FollowLift;
}

CCmdPlayEffectPause::CCmdPlayEffectPause(CEffect* effect, int frame, float start, float end)
    : CCmdHeldEffect(effect, start, end), pauseTime_(FrameTime(effect, frame)) {}

void CCmdPlayEffectPause::OnBegin() {
  effect_->animPaused_ = 1;
  effect_->animTime_ = std::clamp(pauseTime_, 0.0f, std::max(effect_->animLength_, 0.0f));
}

CCmdPlayEffectRange::CCmdPlayEffectRange(CEffect* effect, int firstFrame, int lastFrame, float start)
    : CCmdHeldEffect(effect, start, start + FrameTime(effect, std::abs(lastFrame - firstFrame))),
      rangeStart_(FrameTime(effect, std::min(firstFrame, lastFrame))) {}

void CCmdPlayEffectRange::OnBegin() {
  effect_->Update(rangeStart_);  // jumps to the range's first frame
}

bool CCmdPlayOneShotEffect::Update(float dt) {
  if (!effect_) return true;
  elapsed_ += dt;
  if (elapsed_ < delay_) return false;
  effect_->SetAnim(0);
  return true;
}
