#pragma once
// The movie's playback clock: wall-clock time measured from the first
// picture, in microseconds. The video-out thread starts it and paces by it;
// the audio-out thread pulls it back when the sound falls behind; the main
// thread reads it. Every operation holds the clock's mutex.
#include <atomic>
#include <cstdint>
#include <mutex>

namespace vx {

class Clock;

class AvClock {
 public:
  explicit AvClock(Clock& source) : source_(&source) {}

  void reset();
  void startIfIdle();
  // now - start once started, else 0.
  int64_t elapsed() const;
  // When started and the elapsed time is beyond `pts`, the start moves so
  // that the elapsed time equals `pts`.
  void followAudio(int64_t pts);
  void setElapsed(int64_t t);
  bool isStarted() const;

  Clock& source() const { return *source_; }

 private:
  int64_t now() const;

  Clock* source_;
  mutable std::mutex mutex_;
  // A flag of its own: a start before the source's origin is negative.
  int64_t start_ = 0;
  bool started_ = false;
};

// Waits, on the clock's source, until the playback clock reaches `pts`
// (microseconds, rounded down to whole milliseconds), in slices that end
// early once `stop` is set. A picture that is due or late is not waited for:
// its lateness is logged as "delayed time = <microseconds>" and returned;
// otherwise the result is the negative wait.
int64_t paceVideoFrame(AvClock& clock, int64_t pts, const std::atomic<bool>& stop);

}  // namespace vx
