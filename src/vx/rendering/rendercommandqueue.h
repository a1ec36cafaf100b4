#pragma once
// This frame's render commands: a sort key and a command pointer per entry,
// in two fixed arrays. Pushing is lock-free and may run on several threads
// at once; sort and reset run on the renderer's thread while nothing pushes.
#include <atomic>
#include <cstdint>

#include "vx/rendering/rendersortkey.h"

namespace vx {

class RenderCommandQueue {
 public:
  static constexpr uint32_t Capacity = 65536;

  RenderCommandQueue() = default;
  RenderCommandQueue(const RenderCommandQueue&) = delete;
  RenderCommandQueue& operator=(const RenderCommandQueue&) = delete;
  ~RenderCommandQueue() { free(); }

  // One 64-byte aligned block for both arrays; false when it is not obtained.
  bool allocate();
  void free();
  bool isAllocated() const { return keys_ != nullptr; }

  // Takes the next order, packs the key and stores it with the command.
  // False, and the command dropped, when the queue is full (or not allocated).
  bool push(RenderSortKey description, void* command);
  // Sorts the keys in descending unsigned order; the commands stay where
  // they are and are found through each key's order.
  void sort();
  // Empties the queue and returns the number of entries it held.
  uint32_t reset();

  uint32_t getCount() const {
    const uint32_t n = count_.load(std::memory_order_acquire);
    return n < capacity_ ? n : capacity_;
  }
  uint32_t getCapacity() const { return capacity_; }
  uint64_t getKey(uint32_t index) const { return keys_[index]; }
  const uint64_t* getKeys() const { return keys_; }
  void* getCommand(uint64_t key) const { return commands_[RenderSortKey::orderOf(key)]; }

 private:
  uint64_t* keys_ = nullptr;
  void** commands_ = nullptr;
  uint32_t capacity_ = 0;
  std::atomic<uint32_t> count_{0};
  // Second key array for the radix passes of the sort.
  uint64_t* sortScratch_ = nullptr;
};

}  // namespace vx
