// The actor's animation table, how an animation is started and advanced, and
// the choice of the standing and damage motions.
#include "game/actor/actoranim.h"

#include <algorithm>
#include <cmath>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"

namespace {

bool TimeStopped() {
  const auto& stop = ActorServices::getInstance().timeStopped;
  return stop && stop();
}

float GameSpeed() {
  const auto& speed = ActorServices::getInstance().gameSpeed;
  const float factor = speed ? speed() : 1.0f;
  return factor > 0.0f ? factor : 1.0f;
}

}  // namespace

void CActor::BuildAnimationTable() {
  const int count = category_ == eActorCategory::Player ? AnimIndex::Max : AnimIndex::NonPlayerCount;
  curAnimDef_ = nullptr;
  animTable_.assign(static_cast<size_t>(count), AnimDef{});
  for (int i = 0; i < count; ++i) animTable_[static_cast<size_t>(i)] = DefaultAnimDef(i);
  RefreshEquipOverlays();
}

void CActor::SetAnimation(int index, const AnimDef& definition) {
  if (index < 0) return;
  const bool grew = static_cast<size_t>(index) >= animTable_.size();
  if (grew) {
    AnimDef empty;
    empty.flags = 0;
    empty.loops = 0;
    empty.pageWidth = empty.pageHeight = empty.frameWidth = empty.frameHeight = 0;
    empty.columns = empty.rows = 0;
    animTable_.resize(static_cast<size_t>(index) + 1, empty);
  }
  animTable_[static_cast<size_t>(index)] = definition;
  if (grew) {
    // The table moved: the current definition is looked up again.
    curAnimDef_ = nullptr;
    if (curAnim_ >= 0 && static_cast<size_t>(curAnim_) < animTable_.size()) SetAnim(curAnim_);
  } else if (index == curAnim_) {
    SetAnim(index);
  }
}

void CActor::SetSpellCardAnim(const AnimDef* definition) {
  SetAnimation(AnimIndex::SpellCardBrandish, definition ? *definition : DefaultAnimDef(AnimIndex::SpellCardBrandish));
}

void CActor::SetAnimFrameCount(int index, int count) {
  if (index < 0 || static_cast<size_t>(index) >= animTable_.size()) return;
  AnimDef& def = animTable_[static_cast<size_t>(index)];
  def.frameCount = static_cast<int8_t>(count);
  // The playing animation ends by its new length.
  if (&def == curAnimDef_) animLength_ = def.Duration();
}

float CActor::GetAnimDuration(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= animTable_.size()) return 0.0f;
  return animTable_[static_cast<size_t>(index)].Duration();
}

void CActor::SetAnim(int index) {
  if (index < 0 || static_cast<size_t>(index) >= animTable_.size()) return;
  const AnimDef* def = &animTable_[static_cast<size_t>(index)];
  if (HasState(ActorState::CommonLook | ActorState::ScapegoatLook)) {
    def = &DefaultAnimDef(index < AnimIndex::SkillAttack ? index : AnimIndex::SharedLookFallback);
  }
  if (def->IsDisabled()) return;
  prevAnim_ = curAnim_;
  curAnimDef_ = def;
  curAnim_ = static_cast<int16_t>(index);
  nextAnim_ = -1;
  loopCount_ = def->loops;
  animTime_ = 0.0f;
  animLength_ = def->Duration();
  animPaused_ = HasCondition(eConditionType::Freeze) ? 1 : 0;
  UpdateWalkAnimSpeed();
}

void CActor::SetAnimIfChanged(int index) {
  if (index != curAnim_) SetAnim(index);
}

bool CActor::IsAsleep() const {
  return HasCondition(eConditionType::Sleep) || HasCondition(eConditionType::Dozing) ||
         HasCondition(eConditionType::Slumber) || HasCondition(eConditionType::Hibernation);
}

void CActor::PlayStandAnim(int direction) {
  if (IsAsleep()) {
    SetAnimIfChanged(AnimIndex::Sleep);
  } else if (category_ == eActorCategory::Enemy || HasState(ActorState::CommonLook | ActorState::ScapegoatLook)) {
    SetAnimIfChanged(AnimIndex::Walk + direction);
  } else if (animTable_.size() > static_cast<size_t>(AnimIndex::Idle + DirectionCount - 1)) {
    SetAnimIfChanged(AnimIndex::Idle + direction);
  } else {
    SetAnimIfChanged(AnimIndex::Walk + direction);
  }
}

void CActor::PlayDamageAnim(int direction) {
  if (IsAsleep()) {
    SetAnimIfChanged(AnimIndex::Sleep);
  } else {
    SetAnim(AnimIndex::Damage + direction);
  }
}

bool CActor::IsStopAnim() const {
  if (curAnimDef_ == nullptr) return true;
  return loopCount_ <= 0 && animTime_ >= animLength_;
}

int CActor::GetAltAnimIndex(int index) const { return behaviour_ ? behaviour_->GetAltAnimIndex(index) : -1; }

float CActor::GetJumpHeight() const {
  const float h = hoverPhase_;
  return 160.0f * h * h * (1.0f - h) * (1.0f - h) + 5.0f;
}

int CActor::GetCurrentFrame() const {
  if (curAnimDef_ == nullptr) return 0;
  const int last = std::max(curAnimDef_->frameCount - 1, 0);
  const int frame = static_cast<int>(animTime_ * static_cast<float>(curAnimDef_->fps));
  return std::clamp(frame, 0, last);
}

void CActor::GetBounds(BoundsRect& out, const FloatPoint& position) const {
  if (curAnimDef_ != nullptr && behaviour_) {
    behaviour_->GetDrawRect(out, position, *curAnimDef_);
  } else {
    // Not set up yet: a cell-sized frame standing on the point, which the
    // floor's screen and sight tests take for an actor.
    out = {position.x - 50.0f, position.y - 100.0f, position.x + 50.0f, position.y};
  }
}

void CActor::AdvanceAnimation(float dt) {
  if (curAnimDef_ == nullptr || animPaused_) return;
  float step = dt;
  if (animSpeedLock_ == 0 && !HasState(ActorState::Hidden) && behaviour_ && behaviour_->IsStandingAnim()) {
    step /= GameSpeed();
  }
  animTime_ += step * animSpeed_;
  if (animTime_ < animLength_) return;
  bool ended = false;
  if (loopCount_ >= 1) {
    ended = loopCount_ == 1;
    --loopCount_;
  } else {
    ended = loopCount_ == 0;
  }
  if (ended) {
    if (nextAnim_ < 0) {
      animTime_ = animLength_;
    } else {
      SetAnim(nextAnim_);
    }
    return;
  }
  if (animLength_ <= 0.0f) {
    animTime_ = 0.0f;
    return;
  }
  animTime_ = std::fmod(animTime_, animLength_);
  const int f = curAnimDef_->loopFrame;
  if (f > 0 && curAnimDef_->fps > 0) {
    const float fps = static_cast<float>(curAnimDef_->fps);
    const float segment = static_cast<float>(curAnimDef_->frameCount - f) / fps;
    if (segment > 0.0f) animTime_ = std::fmod(animTime_, segment);
    animTime_ += static_cast<float>(f) / fps;
  }
}

void CActor::Update(float dt) {
  // The condition view stops its icons itself: the starvation clock keeps the real time.
  UpdateConditionView(dt);
  // Popups rise and fade in real time, also while the run's time stands still.
  popups_.Update(dt);
  if (TimeStopped() && category_ != eActorCategory::Player) dt = 0.0f;
  AdvanceAnimation(dt);
  if (HasState(ActorState::Hovering)) hoverPhase_ = std::fmod(hoverPhase_ + dt / GameSpeed(), 1.0f);
  if (controller_) controller_->UpdateView();
  if (behaviour_) behaviour_->OnUpdate(dt);
}
