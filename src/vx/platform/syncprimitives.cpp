/*
 * Builds a reader/writer lock and an event from a mutex and condition variables. The mutex guards
 * only the state and is given up while waiting, so a held SharedMutex does not hold mutex_.
 * Whoever changes the state wakes the threads that may now go on.
 */
#include "vx/platform/syncprimitives.h"

SharedMutex::~SharedMutex() {
  std::lock_guard<std::mutex> lock(mutex_);
}

void SharedMutex::lock() {
  std::unique_lock<std::mutex> lock(mutex_);
  gate1_.wait(lock, [this] { return (state_ & kWriterEntered) == 0; });
  // Set before the readers have left, so that new ones stop at gate1_ and the active count can
  // only fall.
  state_ |= kWriterEntered;
  gate2_.wait(lock, [this] { return (state_ & kMaxReaders) == 0; });
}

bool SharedMutex::try_lock() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != 0) return false;
  state_ = kWriterEntered;
  return true;
}

void SharedMutex::unlock() {
  std::lock_guard<std::mutex> lock(mutex_);
  state_ = 0;
  gate1_.notify_all();
}

void SharedMutex::lock_shared() {
  std::unique_lock<std::mutex> lock(mutex_);
  gate1_.wait(lock, [this] {
    return (state_ & kWriterEntered) == 0 && (state_ & kMaxReaders) != kMaxReaders;
  });
  ++state_;
}

bool SharedMutex::try_lock_shared() {
  std::lock_guard<std::mutex> lock(mutex_);
  if ((state_ & kWriterEntered) != 0 || (state_ & kMaxReaders) == kMaxReaders) return false;
  ++state_;
  return true;
}

void SharedMutex::unlock_shared() {
  std::lock_guard<std::mutex> lock(mutex_);
  const uint32_t readersBefore = state_ & kMaxReaders;
  --state_;
  const uint32_t readers = state_ & kMaxReaders;
  // A waiting writer needs only the last reader's departure; with no writer, only a full count
  // makes readers wait, so only leaving kMaxReaders wakes one.
  if ((state_ & kWriterEntered) != 0) {
    if (readers == 0) gate2_.notify_one();
  } else if (readersBefore == kMaxReaders) {
    gate1_.notify_one();
  }
}

bool SyncEvent::Create(const char* /*debugName*/) {
  std::lock_guard<std::mutex> lock(mutex_);
  set_ = false;
  return true;
}

void SyncEvent::Set() {
  std::lock_guard<std::mutex> lock(mutex_);
  set_ = true;
  condition_.notify_all();
}

void SyncEvent::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  set_ = false;
  condition_.notify_all();
}

bool SyncEvent::IsSet() {
  std::lock_guard<std::mutex> lock(mutex_);
  return set_;
}

void SyncEvent::Wait(bool autoReset) {
  std::unique_lock<std::mutex> lock(mutex_);
  condition_.wait(lock, [this] { return set_; });
  // Cleared under the lock that saw it set, so one Set lets a single auto-reset waiter through
  // although notify_all wakes them all.
  if (autoReset) set_ = false;
}

void DoNothing(SyncEvent& /*event*/) {}
