#pragma once
// 32-bit handles naming the slots of a fixed-size table, with an 8-bit
// generation per slot so that stale handles are detected.
//
// Handle bits: 0-19 slot index (1..maxHandles, 0 is the null handle),
// 20-27 the slot's generation when the handle was issued, 28-31 zero.
//
// The table is one 64-byte-aligned block: a 16-byte header followed by
// maxHandles + 1 entries of 64 bits (entry 0 is a sentinel never handed out).
// Entry bits: 0-19 next free slot, 20-39 previous free slot (0 = none),
// 40-47 the slot's generation, 48 set while the slot is handed out.
// Free slots form a doubly linked list threaded through the entries;
// allocation takes from the head, release appends at the tail, so a slot and
// its next generation come back as late as possible. Nothing grows after
// creation and every operation is constant time.
//
// Not thread-safe: the owner orders all calls.
#include <cstddef>
#include <cstdint>

namespace vx {

using Handle = uint32_t;

class HandleManager {
 public:
  static constexpr Handle NullHandle = 0;
  static constexpr uint32_t IndexMask = 0xFFFFF;
  static constexpr uint32_t GenerationMask = 0xFF;
  static constexpr int32_t MaxCapacity = 0xFFFFF;  // every index fits the 20-bit field

  // A reset table of maxHandles slots; null when maxHandles is negative or
  // above MaxCapacity, or when the block cannot be allocated.
  static HandleManager* create(int32_t maxHandles);
  // Frees the block; null is allowed.
  static void destroy(HandleManager* table);

  HandleManager(const HandleManager&) = delete;
  HandleManager& operator=(const HandleManager&) = delete;

  // Every slot free, in order 1..maxHandles, all generations 0.
  void reset();
  // The head of the free list with its current generation; the null handle
  // when every slot is in use.
  Handle allocate();
  // Gives the slot back and advances its generation (mod 256) when the handle
  // is current; the null handle, a stale handle, a handle whose slot is not
  // in use or whose index is out of range is ignored.
  void release(Handle handle);
  // True when the index is 1..maxHandles, the slot is in use and its
  // generation is the handle's.
  bool isValid(Handle handle) const;

  int32_t getUsedCount() const { return maxHandles_ - freeCount_; }
  int32_t getCapacity() const { return maxHandles_; }
  int32_t getFreeCount() const { return freeCount_; }
  uint32_t getFreeHead() const { return freeHead_; }
  uint32_t getFreeTail() const { return freeTail_; }

  static constexpr Handle makeHandle(uint32_t index, uint32_t generation) {
    return ((generation & GenerationMask) << 20) | (index & IndexMask);
  }
  static constexpr uint32_t getIndex(Handle handle) { return handle & IndexMask; }
  static constexpr uint32_t getGeneration(Handle handle) { return (handle >> 20) & GenerationMask; }

  // Entry fields of a slot (0..maxHandles); each write keeps the other fields.
  uint32_t getNext(uint32_t slot) const { return uint32_t(entries()[slot] & IndexMask); }
  uint32_t getPrevious(uint32_t slot) const { return uint32_t((entries()[slot] >> 20) & IndexMask); }
  uint32_t getSlotGeneration(uint32_t slot) const { return uint32_t((entries()[slot] >> 40) & GenerationMask); }
  bool isInUse(uint32_t slot) const { return (entries()[slot] & kInUseBit) != 0; }
  void setNext(uint32_t slot, uint32_t next) { setField(slot, 0, IndexMask, next); }
  void setPrevious(uint32_t slot, uint32_t previous) { setField(slot, 20, IndexMask, previous); }
  void setSlotGeneration(uint32_t slot, uint32_t generation) { setField(slot, 40, GenerationMask, generation); }

  // Free-list primitives. Each adds 1 to the free count, except unlink, which
  // subtracts 1. The caller guarantees that a slot is inserted only when it
  // is not on the list and unlinked only when it is.
  void pushFront(uint32_t slot);
  void pushBack(uint32_t slot);
  void insertBefore(uint32_t existing, uint32_t slot);
  void insertAfter(uint32_t existing, uint32_t slot);
  void unlink(uint32_t slot);

  // Bytes of the block for a capacity: the header and maxHandles + 1 entries.
  static size_t blockSize(int32_t maxHandles) { return sizeof(HandleManager) + 8 * (size_t(maxHandles) + 1); }

 private:
  static constexpr uint64_t kInUseBit = uint64_t(1) << 48;

  explicit HandleManager(int32_t maxHandles) : maxHandles_(maxHandles) {}
  ~HandleManager() = default;

  uint64_t* entries() { return reinterpret_cast<uint64_t*>(this + 1); }
  const uint64_t* entries() const { return reinterpret_cast<const uint64_t*>(this + 1); }
  void setField(uint32_t slot, unsigned shift, uint64_t mask, uint64_t value) {
    uint64_t& entry = entries()[slot];
    entry = (entry & ~(mask << shift)) | ((value & mask) << shift);
  }
  void setInUse(uint32_t slot, bool inUse) {
    if (inUse) {
      entries()[slot] |= kInUseBit;
    } else {
      entries()[slot] &= ~kInUseBit;
    }
  }

  int32_t maxHandles_;
  int32_t freeCount_ = 0;
  uint32_t freeHead_ = 0;
  uint32_t freeTail_ = 0;
};

static_assert(sizeof(HandleManager) == 16, "the entries follow a 16-byte header");

}  // namespace vx
