#include "vx/system/frametimer.h"

#include <algorithm>

#include "vx/input/inputdevice.h"
#include "vx/platform/clock.h"

namespace vx {

namespace {

FrameTimer* g_frameTimer = nullptr;

}  // namespace

int presentInterval(int framerate, bool vsync) {
  if (!vsync) return 0;
  if (framerate == 15) return 4;
  if (framerate == 30) return 2;
  return 1;
}

FrameTimer::FrameTimer(Clock& clock, int framerate, bool vsync) : clock_(clock) {
  setTargetFrameRate(vsync ? 0 : framerate);
  reset();
}

FrameTimer* FrameTimer::create(Clock& clock, int framerate, bool vsync) {
  if (g_frameTimer == nullptr) g_frameTimer = new FrameTimer(clock, framerate, vsync);
  return g_frameTimer;
}

FrameTimer* FrameTimer::get() { return g_frameTimer; }

void FrameTimer::destroy() {
  FrameTimer* timer = g_frameTimer;
  g_frameTimer = nullptr;
  delete timer;
}

void FrameTimer::setTargetFrameRate(int framerate) {
  targetFrameRate_ = std::max(framerate, 0);
  targetFrameMicroseconds_ = targetFrameRate_ > 0 ? 1'000'000 / targetFrameRate_ : 0;
  nominalDelta_ = targetFrameRate_ > 0 ? 1.0f / static_cast<float>(targetFrameRate_) : 1.0f / 60.0f;
}

void FrameTimer::reset() {
  baseTime_ = clock_.nowNanoseconds();
  lastFrameMicroseconds_ = 0;
  frameStartMicroseconds_ = elapsedMicroseconds();
  frameHistory_.fill(0);
  frameHistoryCount_ = 0;
  lateSince_ = 0;
  late_ = false;
}

void FrameTimer::clearDeltas() {
  delta_ = 0.0f;
  scaledDelta_ = 0.0f;
  averageScaledDelta_ = 0.0f;
  averageSampleIndex_ = 0;
  // The ring starts over with the index, so no stale entry joins the average.
  averageSampleCount_ = 0;
  scaledDeltaHistory_.fill(0.0f);
}

int64_t FrameTimer::elapsedMicroseconds() const { return (clock_.nowNanoseconds() - baseTime_) / 1000; }

void FrameTimer::pace() {
  const int64_t now = elapsedMicroseconds();
  int64_t frame = now - frameStartMicroseconds_;

  if (targetFrameRate_ > 0) {
    if (frame < targetFrameMicroseconds_) {
      late_ = false;
      // Sleep the exact remainder; the frame counts as exactly the target.
      clock_.sleepNanoseconds((targetFrameMicroseconds_ - frame) * 1000);
      frame = targetFrameMicroseconds_;
    } else {
      if (frame < 2 * targetFrameMicroseconds_) {
        late_ = false;
      } else if (!late_) {
        lateSince_ = now;
        late_ = true;
      }
      if (late_ && now - lateSince_ > LateHoldMicroseconds) late_ = false;
    }
  }

  frameHistory_[frameHistoryCount_ % HistorySize] = frame;
  ++frameHistoryCount_;
  lastFrameMicroseconds_ = frame;

  // Taken after the sleep, so the sleep is not counted in the next frame.
  frameStartMicroseconds_ = elapsedMicroseconds();

  delta_ = static_cast<float>(static_cast<double>(frame) / 1'000'000.0);
  totalSeconds_ += delta_;

  scaledDelta_ = delta_ * timeScale_;
  totalScaledSeconds_ += scaledDelta_;
  scaledDeltaHistory_[averageSampleIndex_ % HistorySize] = scaledDelta_;
  ++averageSampleIndex_;
  averageSampleCount_ = std::min(averageSampleCount_ + 1, HistorySize);
  float sum = 0.0f;
  for (int i = 0; i < averageSampleCount_; ++i) sum += scaledDeltaHistory_[static_cast<size_t>(i)];
  averageScaledDelta_ = sum / static_cast<float>(averageSampleCount_);

  ++frameCount_;
}

void FrameTimer::applyDebugSpeedKeys(const InputDevice& keyboard) {
  constexpr int F6 = KeyF1 + 5, F7 = KeyF1 + 6, F8 = KeyF1 + 7, F9 = KeyF1 + 8;
  if (keyboard.isDown(F6)) {
    debugSpeed_ = 2.0f;
    debugPaused_ = false;
  } else if (keyboard.isDown(F7)) {
    debugSpeed_ = 0.1f;
    debugPaused_ = false;
  } else if (keyboard.isDown(F8)) {
    debugSpeed_ = 0.05f;
    debugPaused_ = false;
  } else if (keyboard.isPressed(F9)) {
    debugSpeed_ = 0.0f;
    debugPaused_ = true;
  } else if (!debugPaused_) {
    debugSpeed_ = 1.0f;
  }
}

}  // namespace vx
