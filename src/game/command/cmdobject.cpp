/*
 * Changes single properties of a floor object over a time window or once after a delay: position,
 * visibility, alpha, colour, animation. The windowed steps mostly share one pattern, with nothing
 * written before the window, an interpolated value inside it and the exact target at its end, so a
 * long frame that skips the inside still lands correctly. The wiggle differs, as it has no target
 * to write.
 */
#include "game/command/cmdobject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/dungeon/dungeonmap.h"

using CmdTiming::Ease;
using CmdTiming::Lerp;

// Writes through a pointer to member, so one body serves different fields of the object.
template <typename Value>
bool CCmdEasedField<Value>::Update(float dt) {
  if (!obj_) return true;
  float t = 0.0f;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside: obj_->*field_ = Lerp(from_, to_, Ease(easing_, t)); return false;
    case CmdWindowClock::End: break;
  }
  obj_->*field_ = to_;
  return true;
}

// The template's body is only visible in this source file, so a field of another type needs its
// own instantiation here or it will not link.
template class CCmdEasedField<float>;
template class CCmdEasedField<FloatPoint>;

// Unlike its neighbours, a step without an object still waits out its delay before it finishes.
bool CCmdSetVisibility::Update(float dt) {
  delay_ -= dt;
  if (delay_ > 0.0f) return false;
  if (obj_) obj_->visible_ = visible_ ? 1 : 0;
  return true;
}

bool CCmdPlayAnim::Update(float dt) {
  if (!obj_) return true;
  // Also ends when another animation has replaced this one, so a blocking step does not wait for
  // the stop of an animation it did not start.
  if (started_) return obj_->IsStopAnim() || obj_->curAnim_ != animation_;
  if (!clock_.Advance(dt)) return false;
  obj_->SetAnim(animation_);
  started_ = true;
  return !blocking_;
}

bool CCmdSetLocation::Update(float dt) {
  if (!obj_) return true;
  if (!clock_.Advance(dt)) return false;
  // The other object's position is read once, at this moment; later movement of it is not
  // followed.
  obj_->pixelPos_ = offset_;
  if (relativeTo_) {
    obj_->pixelPos_.x += relativeTo_->pixelPos_.x;
    obj_->pixelPos_.y += relativeTo_->pixelPos_.y;
  }
  return true;
}

bool CCmdSetAlpha::Update(float dt) {
  if (!obj_) return true;
  float t = 0.0f;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside: {
      const eCmdEasing easing = from_ < to_ ? eCmdEasing::QuadOut : eCmdEasing::QuadIn;
      const float value = Lerp(static_cast<float>(from_), static_cast<float>(to_), Ease(easing, t));
      obj_->alpha_ = CmdTiming::ToByte(value);
      return false;
    }
    case CmdWindowClock::End: break;
  }
  obj_->alpha_ = CmdTiming::ToByte(static_cast<float>(to_));
  return true;
}

bool CCmdParabolicMove::Update(float dt) {
  if (!obj_) return true;
  float t = 0.0f;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside:
      obj_->pixelPos_.x = Lerp(from_.x, to_.x, t);
      // The factor 4t(t - 1) is 0 at both ends and -1 in the middle, so height_ is the full rise,
      // towards smaller y. With both ends at y 200 and a height of 40, y is 170 at t = 0.25 and
      // 160 at t = 0.5.
      obj_->pixelPos_.y = Lerp(from_.y, to_.y, t) + 4.0f * t * (t - 1.0f) * height_;
      return false;
    case CmdWindowClock::End: break;
  }
  obj_->pixelPos_ = to_;
  return true;
}

// Sets up a cubic per axis that starts at from with velocity heading and reaches to with velocity
// to - from. For from 0, to 100 and heading 50 the coefficients are -50, 100, 50 and 0, which give
// 43.75 at t = 0.5 and 100 at t = 1.
CCmdIporateMoveLocation::CCmdIporateMoveLocation(IGameObj* obj, FloatPoint from, FloatPoint to, float height,
                                                 FloatPoint heading, float start, float end)
    : obj_(obj),
      from_(from),
      to_(to),
      height_(height),
      ax_(from.x - to.x + heading.x),
      bx_(2.0f * (to.x - from.x - heading.x)),
      cx_(heading.x),
      dx_(from.x),
      ay_(from.y - to.y + heading.y),
      by_(2.0f * (to.y - from.y - heading.y)),
      cy_(heading.y),
      dy_(from.y),
      clock_(start, end) {}

bool CCmdIporateMoveLocation::Update(float dt) {
  if (!obj_) return true;
  float t = 0.0f;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside: break;
    case CmdWindowClock::End: obj_->pixelPos_ = to_; return true;
  }
  obj_->pixelPos_.x = ((ax_ * t + bx_) * t + cx_) * t + dx_;
  // The lift starts at the full height and shrinks linearly to 0, so the path meets to_ without a
  // jump.
  obj_->pixelPos_.y = ((ay_ * t + by_) * t + cy_) * t + dy_ - (1.0f - t) * height_;
  // The derivative of the cubic gives the direction of travel. The lift is left out, so it does
  // not affect the chosen heading.
  const float vx = (3.0f * ax_ * t + 2.0f * bx_) * t + cx_;
  const float vy = (3.0f * ay_ * t + 2.0f * by_) * t + cy_;
  // The clamp keeps the heading a valid index for the two eight-way lookups below.
  const int heading = std::clamp(CDungeonMap::DirectionFromVector(vx, vy), 0, 7);
  obj_->scaling_ = {kHeadingMirrored[heading] ? -kScale : kScale, kScale};
  obj_->animPaused_ = 1;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  obj_->animTime_ = std::clamp(static_cast<float>(kHeadingFrame[heading]), 0.0f, std::max(obj_->animLength_, 0.0f));
  return false;
}

bool CCmdWiggle::Update(float dt) {
  if (!obj_) return true;
  float t = 0.0f;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside: break;
    // Nothing is written at the end, so alpha stays at the last value set inside the window.
    case CmdWindowClock::End: return true;
  }
  const float omega = frequency_ * 2.0f * std::numbers::pi_v<float>;
  // Two sines are added, one four times as fast. Since t is normalized, frequency_ counts the
  // slower one's cycles per window, not per second.
  const float value = (std::sin(4.0f * omega * t) + std::sin(omega * t)) * amplitude_ + baseAlpha_;
  // Never below the base, never above opaque (a base above 1 holds at 1).
  const float clamped = std::min(std::max(value, baseAlpha_), 1.0f);
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 128 rather than 127.
  obj_->alpha_ = CmdTiming::ToByte(clamped * 255.0f + 0.5f);
  return false;
}

void CCmdSetColor::Apply(const CmdColor& c) {
  obj_->SetColor(CmdTiming::ToByte(c.red * 255.0f), CmdTiming::ToByte(c.green * 255.0f),
                 CmdTiming::ToByte(c.blue * 255.0f));
}

bool CCmdSetColor::Update(float dt) {
  if (!obj_) return true;
  float t = 0.0f;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside:
      // Channels are blended linearly, without easing; the fourth value is a filler that Apply
      // does not read.
      Apply({Lerp(from_.red, to_.red, t), Lerp(from_.green, to_.green, t), Lerp(from_.blue, to_.blue, t), 0.0f});
      return false;
    case CmdWindowClock::End: break;
  }
  Apply(to_);
  return true;
}
