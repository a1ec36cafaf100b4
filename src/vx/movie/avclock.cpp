/*
 * Keeps playback time as an offset from a movable start, and makes the video thread sleep until a
 * picture is due.
 */
#include "vx/movie/avclock.h"

#include <algorithm>

#include "vx/platform/clock.h"
#include "vx/system/logging.h"

namespace vx {

// Takes no lock, so members can call it while holding the non-recursive mutex.
int64_t AvClock::now() const { return source_->nowNanoseconds() / 1000; }

void AvClock::reset() {
  std::lock_guard lock(mutex_);
  started_ = false;
}

void AvClock::startIfIdle() {
  std::lock_guard lock(mutex_);
  if (!started_) {
    start_ = now();
    started_ = true;
  }
}

int64_t AvClock::elapsed() const {
  std::lock_guard lock(mutex_);
  return started_ ? now() - start_ : 0;
}

void AvClock::followAudio(int64_t pts) {
  std::lock_guard lock(mutex_);
  if (!started_) return;
  const int64_t t = now() - start_;
  // With t = 500 and pts = 450 the start moves 50 later, so elapsed() drops to 450. The clock is
  // never pushed forward here.
  if (t > pts) start_ += t - pts;
}

void AvClock::setElapsed(int64_t t) {
  std::lock_guard lock(mutex_);
  start_ = now() - t;
  started_ = true;
}

bool AvClock::isStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

int64_t paceVideoFrame(AvClock& clock, int64_t pts, const std::atomic<bool>& stop) {
  const int64_t wait = pts - clock.elapsed();
  if (wait <= 0) {
    VX_LOG_INFO << "delayed time = " << -wait;
    return -wait;
  }
  // Whole milliseconds, in slices so that stop is never kept waiting long.
  constexpr int64_t kSliceNs = 10'000'000;
  // A wait of 16683 µs becomes 16 ms, slept as 10 ms and then 6 ms.
  int64_t left = wait / 1000 * 1'000'000;
  while (left > 0 && !stop.load(std::memory_order_relaxed)) {
    const int64_t slice = std::min(left, kSliceNs);
    clock.source().sleepNanoseconds(slice);
    left -= slice;
  }
  return -wait;
}

}  // namespace vx
