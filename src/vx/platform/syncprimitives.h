#pragma once
// Small synchronisation types for worker threads.
#include <condition_variable>
#include <cstdint>
#include <mutex>

// A reader/writer lock: many readers or one writer. A writer that has entered
// keeps new readers out and waits for the active ones to leave. Usable with
// std::unique_lock and std::shared_lock.
class SharedMutex {
 public:
  SharedMutex() = default;
  SharedMutex(const SharedMutex&) = delete;
  SharedMutex& operator=(const SharedMutex&) = delete;
  // Waits until no operation is still inside.
  ~SharedMutex();

  void lock();
  bool try_lock();
  void unlock();

  void lock_shared();
  bool try_lock_shared();
  void unlock_shared();

 private:
  static constexpr uint32_t kWriterEntered = 0x80000000u;
  static constexpr uint32_t kMaxReaders = 0x7FFFFFFFu;

  std::mutex mutex_;
  std::condition_variable gate1_;  // waiters for the writer to leave
  std::condition_variable gate2_;  // the writer, waiting for readers to leave
  uint32_t state_ = 0;             // writer flag | reader count
};

// An event that stays set until reset, or until a waiter that asked for an
// automatic reset passes it. Waits have no time-out.
class SyncEvent {
 public:
  SyncEvent() = default;
  SyncEvent(const SyncEvent&) = delete;
  SyncEvent& operator=(const SyncEvent&) = delete;
  ~SyncEvent() = default;

  // Clears the event and returns true; the name is for the reader of the code.
  bool Create(const char* debugName);
  void Set();
  void Reset();
  bool IsSet();
  // Returns once the event is set; with autoReset it is cleared again.
  void Wait(bool autoReset);

 private:
  bool set_ = false;
  std::mutex mutex_;
  std::condition_variable condition_;
};

// The release counterpart of SyncEvent::Create; there is nothing to release.
void DoNothing(SyncEvent& event);
