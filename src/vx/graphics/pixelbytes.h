#pragma once
// The pixel bytes of a decoded image: one heap block, either allocated here or
// a decoder's own, taken over as it stands so that the pixels reach the
// texture upload without being copied again.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx {

class PixelBytes {
 public:
  using value_type = uint8_t;
  using iterator = uint8_t*;
  using const_iterator = const uint8_t*;
  // Frees a block taken over by adopt; given the block and its size.
  using Release = void (*)(void* block, size_t size);

  PixelBytes() = default;
  PixelBytes(const PixelBytes& other);
  PixelBytes& operator=(const PixelBytes& other);
  PixelBytes(PixelBytes&& other) noexcept;
  PixelBytes& operator=(PixelBytes&& other) noexcept;
  ~PixelBytes();

  // Takes over `size` bytes at `block`, to be freed with `release`.
  static PixelBytes adopt(uint8_t* block, size_t size, Release release);

  // A block of `size` bytes in place of the old one, left as malloc gives
  // it: for a caller that writes every byte. A block of a texture's size
  // comes from whole pages, which may be large ones: touching it the first
  // time costs a few faults instead of one a page. Throws std::bad_alloc.
  void allocate(size_t size);
  // Keeps the first min(size, old size) bytes; new bytes are 0. Throws
  // std::bad_alloc as a vector would.
  void resize(size_t size);
  void assign(const uint8_t* first, const uint8_t* last);
  // Narrows the bytes to `size` of them from `offset` (both clamped to what
  // there is), without a copy: the whole block is still freed as one.
  void keepRange(size_t offset, size_t size);
  void clear();

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint8_t* begin() { return data_; }
  uint8_t* end() { return data_ + size_; }
  const uint8_t* begin() const { return data_; }
  const uint8_t* end() const { return data_ + size_; }
  uint8_t& operator[](size_t i) { return data_[i]; }
  const uint8_t& operator[](size_t i) const { return data_[i]; }

  friend bool operator==(const PixelBytes& a, const PixelBytes& b);
  friend bool operator==(const PixelBytes& a, const std::vector<uint8_t>& b);

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  // The block as allocated or taken over, which release_ frees.
  uint8_t* block_ = nullptr;
  size_t blockSize_ = 0;
  Release release_ = nullptr;
};

}  // namespace vx
