#pragma once
// A scratch area handed out front to back: space is taken by advancing the
// cursor and given back all at once by resetting it. Callers check that the
// space they take does not pass the end.
#include <cstddef>
#include <cstdint>

namespace vx {

class LinearAllocator {
 public:
  static constexpr uint32_t OwnsMemory = 1;

  LinearAllocator() = default;
  LinearAllocator(const LinearAllocator&) = delete;
  LinearAllocator& operator=(const LinearAllocator&) = delete;
  ~LinearAllocator() { finalize(); }

  // Allocates `size` bytes at a power-of-two alignment; false when the
  // memory is not obtained (the allocator is then empty).
  bool initialize(size_t size, size_t alignment);
  // Uses memory owned by someone else.
  void initialize(void* memory, size_t size);
  // Frees owned memory; the allocator is empty afterwards.
  void finalize();

  void reset() { cursor_ = begin_; }

  uint8_t* begin() const { return begin_; }
  uint8_t* end() const { return end_; }
  uint8_t* cursor() const { return cursor_; }
  size_t capacity() const { return static_cast<size_t>(end_ - begin_); }
  size_t used() const { return static_cast<size_t>(cursor_ - begin_); }
  size_t remaining() const { return static_cast<size_t>(end_ - cursor_); }
  bool hasRoom(size_t size) const { return size <= remaining(); }

  // The space at the cursor, which moves past it; null (and no move) when
  // the rest of the area is too small.
  void* take(size_t size) {
    if (!hasRoom(size)) return nullptr;
    uint8_t* p = cursor_;
    cursor_ += size;
    return p;
  }
  // Moves the cursor to the next multiple of `alignment` (a power of two)
  // from the start; false when that passes the end.
  bool align(size_t alignment);

 private:
  uint8_t* begin_ = nullptr;
  uint8_t* end_ = nullptr;
  uint8_t* cursor_ = nullptr;
  uint32_t flags_ = 0;
};

}  // namespace vx
