#pragma once
// A fixed-capacity pool of equal-sized elements in one heap block. Free
// elements are chained through their first 8 bytes; the element freed last is
// handed out next. The pool hands out raw storage: callers construct and
// destroy their objects in it.
#include <cstdint>

namespace vx {

class PoolAllocator {
 public:
  PoolAllocator() = default;
  PoolAllocator(const PoolAllocator&) = delete;
  PoolAllocator& operator=(const PoolAllocator&) = delete;
  ~PoolAllocator() { release(); }

  // Allocates room for `count` elements of `elementSize` bytes (rounded up to
  // a multiple of 8, at least 8), each aligned to 8 bytes, and chains them in
  // address order. Releases an earlier block first. False when the size
  // overflows or the allocation fails. A count of 0 gives an empty pool.
  bool initialize(uint64_t count, uint64_t elementSize);
  // An element, or null when none is free.
  void* allocate();
  // Returns an element of this pool; null is ignored.
  void deallocate(void* element);
  // Frees the block and clears the pool.
  void release();

  uint64_t capacity() const { return count_; }
  uint64_t elementSize() const { return elementSize_; }

 private:
  void* memory_ = nullptr;
  void* head_ = nullptr;
  uint64_t elementSize_ = 0;
  uint64_t count_ = 0;
};

}  // namespace vx
