/*
 * Hands out and checks generation-tagged handles for the slots of a table held in one block.
 * allocate moves a slot from the head of the free list into use; release puts it back at the tail
 * and changes its generation, so copies of the old handle stop matching. The list links live in
 * the same 64-bit entries as the generation and the in-use bit, and slot 0 stands for "none" in
 * links, head and tail alike.
 */
#include "vx/base/handlemanager.h"

#include <cstring>
#include <memory>
#include <new>

namespace vx {

namespace {

constexpr std::align_val_t kAlignment{64};

// Rounds up to a multiple of 64: 10 handles need 16 + 88 = 104 bytes and get 128.
size_t roundedBlockSize(int32_t maxHandles) { return (HandleManager::blockSize(maxHandles) + 63) & ~size_t(63); }

}  // namespace

HandleManager* HandleManager::create(int32_t maxHandles) {
  if (maxHandles < 0 || maxHandles > MaxCapacity) return nullptr;
  void* block = ::operator new(roundedBlockSize(maxHandles), kAlignment, std::nothrow);
  if (block == nullptr) return nullptr;
  auto* table = new (block) HandleManager(maxHandles);
  // The header's constructor does not cover the entries behind it, so they are constructed here,
  // including the sentinel, before reset writes to them.
  std::uninitialized_value_construct_n(table->entries(), size_t(maxHandles) + 1);
  table->reset();
  return table;
}

void HandleManager::destroy(HandleManager* table) {
  if (table == nullptr) return;
  // The object was built in place inside a raw block, so its destructor is called by hand and the
  // block is then freed with the alignment it was allocated with.
  table->~HandleManager();
  ::operator delete(static_cast<void*>(table), kAlignment);
}

void HandleManager::reset() {
  std::memset(entries(), 0, 8 * (size_t(maxHandles_) + 1));
  // Head and tail have to be empty before the loop, because pushBack links each slot to the
  // current tail. Generations restart at 0, so handles from before a reset can match new ones and
  // must be dropped.
  freeCount_ = 0;
  freeHead_ = 0;
  freeTail_ = 0;
  for (int32_t slot = 1; slot <= maxHandles_; ++slot) pushBack(uint32_t(slot));
}

Handle HandleManager::allocate() {
  if (freeHead_ == 0) return NullHandle;
  const uint32_t index = freeHead_;
  unlink(index);
  setInUse(index, true);
  // Slot 5 at generation 3 gives 0x300005.
  return makeHandle(index, getSlotGeneration(index));
}

void HandleManager::release(Handle handle) {
  if (!isValid(handle)) return;
  const uint32_t index = getIndex(handle);
  setInUse(index, false);
  pushBack(index);
  // After 0x300005 is released, slot 5 has generation 4 and its next handle is 0x400005. The mask
  // takes 255 back to 0.
  setSlotGeneration(index, (getSlotGeneration(index) + 1) & GenerationMask);
}

bool HandleManager::isValid(Handle handle) const {
  const uint32_t index = getIndex(handle);
  if (index == 0 || index > uint32_t(maxHandles_)) return false;
  // A free slot names nothing, even when the generation matches: a second
  // release of it would put it on the free list twice.
  return isInUse(index) && getSlotGeneration(index) == getGeneration(handle);
}

void HandleManager::pushFront(uint32_t slot) {
  setPrevious(slot, 0);
  setNext(slot, freeHead_);
  if (freeHead_ != 0) {
    setPrevious(freeHead_, slot);
  } else {
    freeTail_ = slot;
  }
  freeHead_ = slot;
  ++freeCount_;
}

void HandleManager::pushBack(uint32_t slot) {
  // The new tail's links are written first, then the old tail is pointed at it; on an empty list
  // the slot becomes the head as well.
  setNext(slot, 0);
  setPrevious(slot, freeTail_);
  if (freeTail_ != 0) {
    setNext(freeTail_, slot);
  } else {
    freeHead_ = slot;
  }
  freeTail_ = slot;
  ++freeCount_;
}

void HandleManager::insertBefore(uint32_t existing, uint32_t slot) {
  // Read before existing's link is overwritten. Inserting 5 before 7 in the list 3, 7 gives 3, 5,
  // 7; a previous of 0 means existing was the head, so slot takes its place.
  const uint32_t previous = getPrevious(existing);
  setPrevious(slot, previous);
  setNext(slot, existing);
  setPrevious(existing, slot);
  if (previous != 0) {
    setNext(previous, slot);
  } else {
    freeHead_ = slot;
  }
  ++freeCount_;
}

void HandleManager::insertAfter(uint32_t existing, uint32_t slot) {
  const uint32_t next = getNext(existing);
  setNext(slot, next);
  setPrevious(slot, existing);
  setNext(existing, slot);
  if (next != 0) {
    setPrevious(next, slot);
  } else {
    freeTail_ = slot;
  }
  ++freeCount_;
}

void HandleManager::unlink(uint32_t slot) {
  const uint32_t previous = getPrevious(slot);
  const uint32_t next = getNext(slot);
  // A missing neighbour means the slot was at that end, so head or tail moves instead. Removing
  // the only slot sets both to 0, which allocate reads as a full table.
  if (previous != 0) {
    setNext(previous, next);
  } else {
    freeHead_ = next;
  }
  if (next != 0) {
    setPrevious(next, previous);
  } else {
    freeTail_ = previous;
  }
  setNext(slot, 0);
  setPrevious(slot, 0);
  --freeCount_;
}

}  // namespace vx
