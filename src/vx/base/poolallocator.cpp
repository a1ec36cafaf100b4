/*
 * Carves one malloc block into equal slots and threads the free ones into a linked list stored
 * inside the slots, so taking and returning an element is a pop or push at head_. Until initialize
 * succeeds the list is empty, and release invalidates elements still in use.
 */
#include "vx/base/poolallocator.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace vx {

namespace {

constexpr uint64_t Alignment = 8;

void* nextOf(void* element) {
  void* next;
  std::memcpy(&next, element, sizeof(next));
  return next;
}

void setNext(void* element, void* next) { std::memcpy(element, &next, sizeof(next)); }

}  // namespace

bool PoolAllocator::initialize(uint64_t count, uint64_t elementSize) {
  release();
  if (elementSize > std::numeric_limits<uint64_t>::max() - Alignment) return false;
  // A size of 12 becomes (12 + 7) / 8 * 8 = 16; sizes below 8, including 0, become 8 so that a
  // link fits.
  elementSize = elementSize < Alignment ? Alignment : (elementSize + Alignment - 1) / Alignment * Alignment;
  // Dividing instead of multiplying keeps the check itself from wrapping, and subtracting
  // Alignment reserves room for the padding added next.
  if (count != 0 && elementSize > (std::numeric_limits<uint64_t>::max() - Alignment) / count) return false;
  const uint64_t bytes = count * elementSize + Alignment;
  if (bytes > std::numeric_limits<size_t>::max()) return false;
  memory_ = std::malloc(static_cast<size_t>(bytes));
  if (memory_ == nullptr) return false;
  elementSize_ = elementSize;
  count_ = count;

  const uintptr_t start = (reinterpret_cast<uintptr_t>(memory_) + Alignment - 1) / Alignment * Alignment;
  auto* first = reinterpret_cast<uint8_t*>(memory_) + (start - reinterpret_cast<uintptr_t>(memory_));
  head_ = count == 0 ? nullptr : first;
  for (uint64_t i = 0; i < count; ++i) {
    uint8_t* element = first + i * elementSize;
    setNext(element, i + 1 < count ? element + elementSize : nullptr);
  }
  return true;
}

void* PoolAllocator::allocate() {
  void* element = head_;
  if (element != nullptr) head_ = nextOf(element);
  return element;
}

void PoolAllocator::deallocate(void* element) {
  if (element == nullptr) return;
  // The link overwrites the start of the element, so its object must already be destroyed.
  setNext(element, head_);
  head_ = element;
}

void PoolAllocator::release() {
  std::free(memory_);
  memory_ = nullptr;
  head_ = nullptr;
  elementSize_ = 0;
  count_ = 0;
}

}  // namespace vx
