/*
 * Keeps the events as bits of one word under a mutex, with a condition variable to wake waiters. A
 * wait consumes one event, so others set meanwhile stay for later waits.
 */
#include "vx/audio/eventset.h"

#include <algorithm>
#include <bit>

namespace vx {

// A shift by 32 would be undefined, hence the separate full mask; 3 events give 7.
EventSet::EventSet(int count)
    : count_(std::clamp(count, 0, MaxEvents)),
      mask_(count_ >= MaxEvents ? 0xFFFFFFFFu : ((1u << count_) - 1u)) {}

void EventSet::set(int index) {
  if (index < 0 || index >= count_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bits_ |= 1u << index;
  }
  condition_.notify_all();
}

void EventSet::reset(int index) {
  if (index < 0 || index >= count_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  bits_ &= ~(1u << index);
}

void EventSet::resetAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  bits_ = 0;
}

bool EventSet::isSet(int index) const {
  if (index < 0 || index >= count_) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return (bits_ & (1u << index)) != 0;
}

// The caller holds mutex_ and has seen a set bit, as an empty word would give an invalid shift.
// Bits 0110 return 1 and leave 0100.
int EventSet::takeLowest() {
  const int index = std::countr_zero(bits_ & mask_);
  bits_ &= ~(1u << index);
  return index;
}

int EventSet::waitAny() {
  std::unique_lock<std::mutex> lock(mutex_);
  ++waiters_;
  condition_.wait(lock, [this] { return (bits_ & mask_) != 0; });
  --waiters_;
  return takeLowest();
}

int EventSet::waitAny(std::chrono::nanoseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  ++waiters_;
  const bool signalled = condition_.wait_for(lock, timeout, [this] { return (bits_ & mask_) != 0; });
  --waiters_;
  return signalled ? takeLowest() : -1;
}

// A woken thread that has not yet taken its event still leaves a bit set, so this stays false.
bool EventSet::isIdle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bits_ == 0 && waiters_ > 0;
}

}  // namespace vx
