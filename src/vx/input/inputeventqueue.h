#pragma once
// The fixed ring the event-driven devices queue their events in between two
// updates. Pushing into a full ring drops the oldest entry, so it always holds
// the newest Capacity events.
#include <array>
#include <cstddef>

namespace vx {

template <class Entry, size_t Capacity = 64>
class InputEventQueue {
 public:
  void push(const Entry& entry) {
    if (count_ == Capacity) {
      read_ = (read_ + 1) % Capacity;
      --count_;
    }
    entries_[write_] = entry;
    write_ = (write_ + 1) % Capacity;
    ++count_;
  }

  // Hands queued entries to f, oldest first, while f takes them (answers
  // true); the entry f refuses stays first in the ring, with every later one.
  template <class F>
  void drainWhile(F&& f) {
    while (count_ > 0 && f(entries_[read_])) {
      read_ = (read_ + 1) % Capacity;
      --count_;
    }
  }

  void clear() {
    read_ = 0;
    write_ = 0;
    count_ = 0;
  }

  size_t size() const { return count_; }

 private:
  std::array<Entry, Capacity> entries_{};
  size_t read_ = 0;
  size_t write_ = 0;
  size_t count_ = 0;
};

}  // namespace vx
