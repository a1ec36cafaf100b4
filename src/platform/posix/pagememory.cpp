#include "vx/platform/pagememory.h"

#include <sys/mman.h>

#include <cstdint>

namespace vx {

namespace {

constexpr size_t kLargePage = size_t{2} << 20;

// A block of a quarter of a large page or more is mapped in whole large
// pages: a length that is a multiple of one also starts on one, so all of it
// may be backed by them, and touching it costs a fault a large page instead
// of one each 4 KiB (very dear under some virtual machines). Smaller blocks
// keep their own length.
size_t mappedLength(size_t bytes) {
  if (bytes < kLargePage / 4 || bytes > SIZE_MAX - kLargePage) return bytes;
  return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

}  // namespace

void* allocatePages(size_t bytes) {
  if (bytes == 0) return nullptr;
  const size_t length = mappedLength(bytes);
  void* block = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  // Only a hint: without transparent large pages the block keeps small ones.
  if (length >= kLargePage) ::madvise(block, length, MADV_HUGEPAGE);
  return block;
}

void freePages(void* block, size_t bytes) {
  if (block) ::munmap(block, mappedLength(bytes));
}

}  // namespace vx
