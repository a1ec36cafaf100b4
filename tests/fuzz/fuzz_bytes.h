#pragma once
// The byte source of the fuzz targets that play a run: the fuzz input, or a
// fixed list in a unit test. Reading past the end gives zeros, so every input
// is a whole program. Multi-byte reads take their bytes in a fixed order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz_input {

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  // Big-endian, as the library-call seeds are written.
  int32_t Int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Next();
    return static_cast<int32_t>(v);
  }
  // Little-endian.
  int16_t Small() {
    const uint16_t low = Next();
    const uint16_t high = Next();
    return static_cast<int16_t>(low | high << 8);
  }
  // A section: a little-endian 16-bit length taken modulo `cap`, then that
  // many bytes or what is left.
  std::vector<uint8_t> Section(size_t cap) {
    const size_t wanted = static_cast<uint16_t>(Small()) % cap;
    const size_t left = size_ - (at_ < size_ ? at_ : size_);
    const size_t taken = wanted < left ? wanted : left;
    std::vector<uint8_t> out(data_ + at_, data_ + at_ + taken);
    at_ += taken;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace fuzz_input
