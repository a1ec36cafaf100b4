/*
 * Sets up, releases and aligns a bump-allocated area, counting only the memory it owns in the
 * held-memory total.
 */
#include "vx/rendering/linearallocator.h"

#include <cstdlib>
#include <new>

#include "vx/system/heldmemory.h"

namespace vx {

bool LinearAllocator::initialize(size_t size, size_t alignment) {
  finalize();
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) return false;
  // aligned_alloc wants a multiple of the alignment: 100 bytes at 16 allocate 112, yet the
  // capacity stays 100.
  const size_t rounded = (size + alignment - 1) & ~(alignment - 1);
  void* memory = rounded ? std::aligned_alloc(alignment, rounded) : nullptr;
  // A size of 0 succeeds with an empty allocator.
  if (!memory) return size == 0;
  begin_ = static_cast<uint8_t*>(memory);
  end_ = begin_ + size;
  cursor_ = begin_;
  flags_ = OwnsMemory;
  countHeldMemory(HeldMemory::RenderBuffers, int64_t(capacity()));
  return true;
}

void LinearAllocator::initialize(void* memory, size_t size) {
  finalize();
  begin_ = static_cast<uint8_t*>(memory);
  end_ = begin_ + size;
  cursor_ = begin_;
  flags_ = 0;
}

void LinearAllocator::finalize() {
  if (flags_ & OwnsMemory) {
    // Must precede clearing the pointers, from which capacity() is computed.
    countHeldMemory(HeldMemory::RenderBuffers, -int64_t(capacity()));
    std::free(begin_);
  }
  begin_ = end_ = cursor_ = nullptr;
  flags_ = 0;
}

bool LinearAllocator::align(size_t alignment) {
  // Aligns the offset, not the address: 13 used at 16 moves to 16.
  const size_t offset = (used() + alignment - 1) & ~(alignment - 1);
  if (offset > capacity()) return false;
  cursor_ = begin_ + offset;
  return true;
}

}  // namespace vx
