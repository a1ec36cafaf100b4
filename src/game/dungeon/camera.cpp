/*
 * Works out the visible part of the floor from a centre, a shake offset and a lift. Update moves
 * the centre first, then the shake, and refreshes the stored corner last, so the corner holds
 * both. GetViewRect computes its result afresh from the fields, while the corner shows their state
 * at the last Setup, SetPosition or Update.
 */
#include "game/dungeon/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// 6 * sqrt(3): scales the wave e(2e - 1)(e - 1), whose peaks are +-sqrt(3)/18, to +-1.
constexpr float WaveScale = 10.392304f;
constexpr float SpringEpsilon = 0.00001f;

float Wave(float elapsed, float period, float decay) {
  // One period swings out and back: e = 0.25 gives about 0.97, 0.5 gives 0 and 0.75 gives about
  // -0.97, each times the decay.
  if (period <= 0.0f) return 0.0f;
  const float e = std::fmod(elapsed / period, 1.0f);
  return ((2.0f * e - 3.0f) * e + 1.0f) * e * WaveScale * decay;
}

}  // namespace

bool ViewRect::IsOutside(const ViewRect& view, const IGameObj* obj, const FloatPoint& position) {
  BoundsRect bounds;
  obj->GetBounds(bounds, position);
  return !view.Overlaps(bounds);
}

bool CDungeonCamera::Setup(int mode, int width, int height, const IGameObj* obj) {
  followed_ = obj;
  mode_ = mode;
  viewWidth_ = static_cast<int16_t>(width);
  viewHeight_ = static_cast<int16_t>(height);
  if (mode_ == Fixed) {
    centre_ = {};
  } else {
    target_ = obj ? obj->pixelPos_ : FloatPoint{};
    centre_ = target_;
  }
  UpdateCorner();
  return true;
}

void CDungeonCamera::SetPosition(float x, float y) {
  // While an object is followed the arguments are ignored and the camera snaps to that object.
  if (mode_ == Follow && followed_) {
    target_ = followed_->pixelPos_;
    centre_ = target_;
  } else {
    centre_ = {x, y};
    if (mode_ == Follow) target_ = centre_;
  }
  UpdateCorner();
}

ViewRect CDungeonCamera::GetViewRect() const {
  const float cx = centre_.x + shakeOffset_.x;
  const float cy = centre_.y + shakeOffset_.y;
  const float halfW = static_cast<float>(viewWidth_) / 2.0f;
  const float halfH = static_cast<float>(viewHeight_) / 2.0f;
  return {cx - halfW, cy - halfH - lift_, cx + halfW, cy + halfH - lift_};
}

void CDungeonCamera::Shake(float amplitude, float duration, int count) {
  shaking_ = true;
  shakeAmplitude_ = amplitude;
  shakeDuration_ = duration;
  shakeElapsed_ = 0.0f;
  // A count of 3 over 0.6 seconds gives waves of 0.2 seconds; a count of 0 or less gives one wave
  // over the whole duration.
  const float period = count > 0 ? duration / static_cast<float>(count) : duration;
  shakePeriodX_ = period;
  shakePeriodY_ = period;
}

void CDungeonCamera::Update(float dt) {
  if (mode_ == Follow) {
    if (followed_) target_ = followed_->pixelPos_;
    if (!springFollow_) {
      centre_ = target_;
      prevTarget_ = target_;
    } else {
      const float dx = centre_.x - target_.x;
      const float dy = centre_.y - target_.y;
      const float len = std::sqrt(dx * dx + dy * dy);
      // At almost no distance the direction is undefined, and dividing by len could divide by
      // zero.
      if (len > SpringEpsilon) {
        const float nx = dx / len;
        const float ny = dy / len;
        // A negative s pulls the centre towards the target. With rest length 0, stiffness 10, a
        // still target 100 pixels away and dt 1/60, s is about -16.7 pixels.
        const float s = (((prevTarget_.y - target_.y) * dt * ny + (prevTarget_.x - target_.x) * dt * nx) *
                             springDamping_ +
                         (springRestLength_ - len) * springStiffness_) *
                        dt;
        centre_.x += s * nx;
        centre_.y += s * ny;
        prevTarget_ = target_;
      }
    }
  }
  if (shaking_) {
    shakeElapsed_ = std::min(shakeElapsed_ + dt, shakeDuration_);
    // A duration of 0 ends here, before it could become a divisor below.
    if (shakeElapsed_ >= shakeDuration_) {
      shaking_ = false;
      shakeOffset_ = {};
    } else {
      // The amplitude falls from full to 0 along a quarter sine: halfway through, 8 pixels have
      // become about 2.3.
      const float decay =
          (1.0f - std::sin(shakeElapsed_ / shakeDuration_ * std::numbers::pi_v<float> / 2.0f)) * shakeAmplitude_;
      shakeOffset_ = {Wave(shakeElapsed_, shakePeriodX_, decay), Wave(shakeElapsed_, shakePeriodY_, decay)};
    }
  }
  UpdateCorner();
}

void CDungeonCamera::UpdateCorner() {
  corner_.x = centre_.x + shakeOffset_.x - static_cast<float>(viewWidth_) / 2.0f;
  corner_.y = centre_.y + shakeOffset_.y - static_cast<float>(viewHeight_) / 2.0f - lift_;
}
