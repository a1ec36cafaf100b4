#pragma once
// Measures every frame on the monotonic clock and, with a target frame rate,
// paces the main loop by sleeping away the rest of each frame. Every
// per-frame consumer reads the frame time from here (getDelta).
#include <array>
#include <cstdint>

namespace vx {

class Clock;
class InputDevice;

// Swap interval for presenting: 0 without vertical sync; with it, 4 at 15
// frames per second, 2 at 30 and 1 at any other rate.
int presentInterval(int framerate, bool vsync);

class FrameTimer {
 public:
  static constexpr int HistorySize = 16;
  // How long the late flag may stay set while frames keep running slow.
  static constexpr int64_t LateHoldMicroseconds = 249'999;

  // With vertical sync presentation paces the loop, so the target rate is 0;
  // otherwise it is the frame rate, negative rates counting as 0 (no pacing).
  FrameTimer(Clock& clock, int framerate, bool vsync);

  // The process-wide timer: create makes one when there is none.
  static FrameTimer* create(Clock& clock, int framerate, bool vsync);
  static FrameTimer* get();
  static void destroy();

  // Paces to a new rate from the next frame on (0 or less: no pacing), e.g.
  // when the display refuses vertical sync and the loop must pace itself.
  void setTargetFrameRate(int framerate);
  int getTargetFrameRate() const { return targetFrameRate_; }
  int64_t getTargetFrameMicroseconds() const { return targetFrameMicroseconds_; }
  // 1 / target rate, or 1/60 without a target.
  float getNominalDelta() const { return nominalDelta_; }

  // Restarts the clock and the frame-duration history.
  void reset();
  // Zeroes the frame times and their average, as before the first frame.
  void clearDeltas();
  // Microseconds since the last reset.
  int64_t elapsedMicroseconds() const;

  // Ends a frame: sleeps away what is left of the target frame time, then
  // records the frame's duration (the target when it slept).
  void pace();

  // The last frame's duration in seconds.
  float getDelta() const { return delta_; }
  float getScaledDelta() const { return scaledDelta_; }
  // Mean of the last (up to 16) scaled deltas.
  float getAverageScaledDelta() const { return averageScaledDelta_; }
  float getTimeScale() const { return timeScale_; }
  int64_t getLastFrameMicroseconds() const { return lastFrameMicroseconds_; }
  // The last frame took at least twice the target; cleared again after
  // LateHoldMicroseconds even while frames stay slow.
  bool isLate() const { return late_; }
  double getTotalSeconds() const { return totalSeconds_; }
  double getTotalScaledSeconds() const { return totalScaledSeconds_; }
  uint64_t getFrameCount() const { return frameCount_; }

  // Debug speed keys on the keyboard: F6 held 2x, F7 0.1x, F8 0.05x, F9
  // pauses; otherwise 1x unless paused. The speed is only recorded.
  void applyDebugSpeedKeys(const InputDevice& keyboard);
  float getDebugSpeed() const { return debugSpeed_; }
  bool isDebugPaused() const { return debugPaused_; }

 private:
  Clock& clock_;
  int32_t targetFrameRate_ = 0;
  int64_t targetFrameMicroseconds_ = 0;
  int64_t baseTime_ = 0;
  int64_t lastFrameMicroseconds_ = 0;
  int64_t frameStartMicroseconds_ = 0;
  std::array<int64_t, HistorySize> frameHistory_{};
  uint32_t frameHistoryCount_ = 0;
  int64_t lateSince_ = 0;
  bool late_ = false;
  float nominalDelta_ = 1.0f / 60.0f;
  double totalScaledSeconds_ = 0.0;
  double totalSeconds_ = 0.0;
  uint64_t frameCount_ = 0;
  float scaledDelta_ = 0.0f;
  float delta_ = 0.0f;
  float averageScaledDelta_ = 0.0f;
  int32_t averageSampleCount_ = 0;
  uint32_t averageSampleIndex_ = 0;
  std::array<float, HistorySize> scaledDeltaHistory_{};
  float timeScale_ = 1.0f;
  float debugSpeed_ = 1.0f;
  bool debugPaused_ = false;
};

}  // namespace vx
