#pragma once
// The timing rules the command steps share. Every step counts its own time
// from its first Update (the frame its group starts):
//   - an at-delay step acts once, in the first Update at which its elapsed
//     time has reached the delay;
//   - a window step leaves its target alone before its start, sets an eased
//     value between start and end, and sets the final value and finishes at
//     or after its end (start = end jumps straight to the final value).
// Also the easing curves and the shake wave of the motion and camera steps.
#include <cstdint>

#include "game/dungeon/gameobj.h"

// Easing numbers of the window steps; any other number is linear.
enum class eCmdEasing : int32_t { Linear = 0, Smooth = 1, QuadIn = 2, QuadOut = 3 };

namespace CmdTiming {

// Eased t in [0, 1]: 1 smoothstep (3 - 2t)t², 2 t², 3 (2 - t)t, else t.
float Ease(int easing, float t);
inline float Ease(eCmdEasing easing, float t) { return Ease(static_cast<int>(easing), t); }
inline float Lerp(float from, float to, float t) { return from + (to - from) * t; }
inline FloatPoint Lerp(const FloatPoint& from, const FloatPoint& to, float t) {
  return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)};
}

// The shake wave of a phase p in [0, 1): 6√3 · p(2p - 1)(p - 1), which is 0 at
// 0, 0.5 and 1, +1 at 0.5 - √3/6 and -1 at 0.5 + √3/6.
float ShakeWave(float phase);
// The wave of period `period` at time x: ShakeWave(frac(x / period)). A
// period of 0 or less gives 0 rather than a position of NaN.
float ShakeWaveAt(float x, float period);

// A float in 0..255 as a byte, truncated; values beyond the range are held at
// its ends.
uint8_t ToByte(float value);

}  // namespace CmdTiming

// The clock of an at-delay step.
struct CmdDelayClock {
  explicit CmdDelayClock(float delay) : delay(delay) {}
  // Adds dt; true once the delay has been reached.
  bool Advance(float dt) {
    elapsed += dt;
    return elapsed >= delay;
  }
  // The delay has been reached by the time counted so far.
  bool Reached() const { return elapsed >= delay; }

  float delay;
  float elapsed = 0.0f;
};

// The clock of a window step.
struct CmdWindowClock {
  enum Phase { Before, Inside, End };

  CmdWindowClock(float start, float end) : start(start), end(end) {}
  // Adds dt and tells where the step stands; inside the window `t` is the
  // normalized time (elapsed - start) / (end - start).
  Phase Advance(float dt, float& t);

  float start;
  float end;
  float elapsed = 0.0f;
};
