/*
 * Owns one block of bytes together with the function that frees it, and exposes a range that may
 * be smaller than the block. Memory enters through allocation, copying or adoption, and clear() is
 * where it is handed back. Each entry adds the block's size to the PixelBlocks count and clear()
 * subtracts the same figure, so the two must stay paired. Moves pass the block on without touching
 * the count.
 */
#include "vx/graphics/pixelbytes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "vx/platform/pagememory.h"
#include "vx/system/heldmemory.h"

namespace vx {

namespace {

void freeBlock(void* block, size_t) { std::free(block); }

// From this size on a block comes from whole pages (vx/platform/pagememory.h),
// which are large ones where the system has them.
constexpr size_t kPageBlockSize = size_t{512} << 10;

void freePageBlock(void* block, size_t size) { freePages(block, size); }

}  // namespace

PixelBytes::PixelBytes(const PixelBytes& other) { assign(other.begin(), other.end()); }

PixelBytes& PixelBytes::operator=(const PixelBytes& other) {
  if (this != &other) assign(other.begin(), other.end());
  return *this;
}

// Emptying the source keeps its destructor from releasing the block a second time.
PixelBytes::PixelBytes(PixelBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      block_(std::exchange(other.block_, nullptr)),
      blockSize_(std::exchange(other.blockSize_, 0)),
      release_(std::exchange(other.release_, nullptr)) {}

PixelBytes& PixelBytes::operator=(PixelBytes&& other) noexcept {
  if (this != &other) {
    clear();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    block_ = std::exchange(other.block_, nullptr);
    blockSize_ = std::exchange(other.blockSize_, 0);
    release_ = std::exchange(other.release_, nullptr);
  }
  return *this;
}

PixelBytes::~PixelBytes() { clear(); }

PixelBytes PixelBytes::adopt(uint8_t* block, size_t size, Release release) {
  PixelBytes bytes;
  bytes.data_ = bytes.block_ = block;
  // A null block gets size 0, so it adds nothing to the count, matching clear(), which skips null
  // blocks.
  bytes.size_ = bytes.blockSize_ = block ? size : 0;
  bytes.release_ = release;
  countHeldMemory(HeldMemory::PixelBlocks, int64_t(bytes.blockSize_));
  return bytes;
}

void PixelBytes::allocate(size_t size) {
  clear();
  if (size == 0) return;
  const bool pages = size >= kPageBlockSize;
  data_ = block_ = static_cast<uint8_t*>(pages ? allocatePages(size) : std::malloc(size));
  if (data_ == nullptr) throw std::bad_alloc();
  size_ = blockSize_ = size;
  // The release function must match the allocator chosen above: 524288 bytes or more come from
  // pages, less from malloc.
  release_ = pages ? freePageBlock : freeBlock;
  countHeldMemory(HeldMemory::PixelBlocks, int64_t(size));
}

void PixelBytes::resize(size_t size) {
  if (size == size_) return;
  if (size == 0) {
    clear();
    return;
  }
  // The old block is still held here, so a failed allocation leaves the contents unchanged.
  // Growing 64 bytes to 100 copies 64 and zeroes the last 36.
  auto* block = static_cast<uint8_t*>(std::malloc(size));
  if (block == nullptr) throw std::bad_alloc();
  const size_t kept = std::min(size, size_);
  if (kept) std::memcpy(block, data_, kept);
  std::memset(block + kept, 0, size - kept);
  clear();
  data_ = block_ = block;
  size_ = blockSize_ = size;
  release_ = freeBlock;
  countHeldMemory(HeldMemory::PixelBlocks, int64_t(size));
}

void PixelBytes::assign(const uint8_t* first, const uint8_t* last) {
  const auto size = static_cast<size_t>(last - first);
  // Filling a separate object first lets the source range lie inside this object's own block,
  // which the move below releases.
  PixelBytes copy;
  if (size) {
    copy.data_ = copy.block_ = static_cast<uint8_t*>(std::malloc(size));
    if (copy.data_ == nullptr) throw std::bad_alloc();
    std::memcpy(copy.data_, first, size);
    copy.size_ = copy.blockSize_ = size;
    copy.release_ = freeBlock;
    countHeldMemory(HeldMemory::PixelBlocks, int64_t(size));
  }
  *this = std::move(copy);
}

// Narrows the range without copying or freeing: block_ and blockSize_ stay, since release_ needs
// the original pointer. Both arguments are clamped, so offset 128 and size 100 on 200 bytes leave
// 72.
void PixelBytes::keepRange(size_t offset, size_t size) {
  offset = std::min(offset, size_);
  data_ += offset;
  size_ = std::min(size, size_ - offset);
}

void PixelBytes::clear() {
  if (block_ != nullptr) countHeldMemory(HeldMemory::PixelBlocks, -int64_t(blockSize_));
  if (block_ != nullptr && release_ != nullptr) release_(block_, blockSize_);
  // Resetting the fields makes a repeated call harmless.
  data_ = block_ = nullptr;
  size_ = blockSize_ = 0;
  release_ = nullptr;
}

bool operator==(const PixelBytes& a, const PixelBytes& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

bool operator==(const PixelBytes& a, const std::vector<uint8_t>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace vx
