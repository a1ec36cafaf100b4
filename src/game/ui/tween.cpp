/*
 * Turns a tween's linear progress into an eased value and moves it through time. Play resets the
 * timing state, Step advances progress by rate and passes the eased result to the tween's Apply,
 * and Seek and Finish jump to a point. The sign of rate is the direction of play.
 */
#include <algorithm>
#include <cmath>

#include "game/ui/tweener.h"

namespace Orrin::UI {

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
}  // namespace

float Ease(int32_t easing, float e) {
  switch (easing) {
    case EaseSineIn: return 1.0f - std::cos(e * kHalfPi);
    case EaseSineOut: return std::sin(e * kHalfPi);
    case EaseSmoothstep: return (3.0f - 2.0f * e) * e * e;
    case EaseStep: return e < 0.5f ? 0.0f : 1.0f;
    case EaseSineWave: return std::sin(e * kTwoPi);
    case EaseQuadIn: return e * e;
    case EaseQuadOut: return e * (2.0f - e);
    case EaseCubicIn: return e * e * e;
    case EaseQuartOut: {
      const float r = 1.0f - e;
      return 1.0f - r * r * r * r;
    }
    default: return e;
  }
}

void ITween::Play() {
  delayRemaining = delay;
  rate = duration > 0.0f ? 1.0f / duration : 1.0f;
  progress = 0.0f;
  playing = true;
}

// A reversed tween mirrors t, so t measures the way along the current direction: with a negative
// rate, Seek(1) lands on progress 0.
void ITween::Seek(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (rate <= 0.0f) t = 1.0f - t;
  progress = t;
  Apply(Ease(easing, t));
}

void ITween::Finish() {
  if (!playing) return;
  Seek(1.0f);
  playing = false;
}

void ITween::Step(float frameTime) {
  if (delayRemaining > 0.0f) {
    // The frame that uses up the delay moves nothing; its leftover time is dropped.
    delayRemaining -= frameTime;
    return;
  }
  progress += rate * frameTime;
  if (loopMode == LoopRepeat) {
    if (progress > 1.0f) {
      progress -= std::floor(progress);
    } else if (progress < 0.0f) {
      progress = 1.0f - (-progress - std::floor(-progress));
    }
  } else if (loopMode == LoopPingPong) {
    if (progress > 1.0f) {
      rate = -rate;
      // The overshoot is reflected: 1.2 becomes 0.8, with the rate now negative.
      progress = 1.0f - (progress - std::floor(progress));
    } else if (progress < 0.0f) {
      rate = -rate;
      progress = -progress - std::floor(-progress);
    }
  }
  Apply(Ease(easing, std::clamp(progress, 0.0f, 1.0f)));
  if (loopMode == LoopOnce && (progress > 1.0f || progress < 0.0f)) {
    progress = progress > 1.0f ? 1.0f : 0.0f;
    playing = false;
  }
}

}  // namespace Orrin::UI
