#pragma once
// A few auto-reset events that one thread waits on together, as a refill
// thread waits for "stop", "pause", "resume" and the buffer's position
// notifications at once. Any thread may set an event; a wait takes the lowest
// set event and clears it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace vx {

class EventSet {
 public:
  static constexpr int MaxEvents = 32;

  // Events 0 .. count-1 (at most MaxEvents), none set.
  explicit EventSet(int count);
  EventSet(const EventSet&) = delete;
  EventSet& operator=(const EventSet&) = delete;

  int count() const { return count_; }
  // Out-of-range indexes are ignored.
  void set(int index);
  void reset(int index);
  void resetAll();
  bool isSet(int index) const;

  // Blocks until an event is set, then clears the lowest set one and returns its index.
  int waitAny();
  // The same, or -1 when nothing was set within the time-out.
  int waitAny(std::chrono::nanoseconds timeout);

  // True when no event is set and a thread is blocked in a wait: whatever was
  // signalled so far has been taken and handled. For tests that step a mixer
  // by hand and let the waiting thread catch up between steps.
  bool isIdle() const;

 private:
  int takeLowest();

  const int count_;
  const uint32_t mask_;
  mutable std::mutex mutex_;
  std::condition_variable condition_;
  uint32_t bits_ = 0;
  int waiters_ = 0;
};

}  // namespace vx
