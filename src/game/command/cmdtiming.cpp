/*
 * Stateless curve and conversion helpers, plus the window clock that turns accumulated frame time
 * into a phase and a normalized t.
 */
#include "game/command/cmdtiming.h"

#include <algorithm>
#include <cmath>

namespace {

// 6√3: scales p(2p - 1)(p - 1), whose extremes are ±√3/18, to ±1.
constexpr float WaveScale = 10.392304f;

}  // namespace

namespace CmdTiming {

float Ease(int easing, float t) {
  switch (static_cast<eCmdEasing>(easing)) {
    case eCmdEasing::Smooth: return (3.0f - 2.0f * t) * t * t;
    case eCmdEasing::QuadIn: return t * t;
    case eCmdEasing::QuadOut: return (2.0f - t) * t;
    default: return t;
  }
}

float ShakeWave(float p) { return ((2.0f * p - 3.0f) * p + 1.0f) * p * WaveScale; }

float ShakeWaveAt(float x, float period) {
  if (!(period > 0.0f)) return 0.0f;
  return ShakeWave(std::fmod(x / period, 1.0f));
}

uint8_t ToByte(float value) {
  // The negated test also sends NaN to 0, since casting it would be undefined.
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<uint8_t>(value);
}

}  // namespace CmdTiming

CmdWindowClock::Phase CmdWindowClock::Advance(float dt, float& t) {
  elapsed += dt;
  if (elapsed < start) return Before;
  // Tested before the division, so start = end never divides by zero; t is written only for
  // Inside, and callers must not read it otherwise.
  if (elapsed >= end) return End;
  t = (elapsed - start) / (end - start);
  return Inside;
}
