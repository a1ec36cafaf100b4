#include "vx/platform/pagememory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vx/system/logging.h"

namespace vx {

namespace {

constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kPage = 4096;
// The largest mapping threshold the allocator takes: blocks below it can
// come from the heap.
constexpr size_t kMostBlock = (size_t{32} << 20) - kPage;
static_assert(kMostHeapReserve + kMostBlock <= size_t{INT_MAX}, "the allocator's thresholds are ints");

bool gHeapReserved = false;

// A block of a quarter of a large page or more is mapped in whole large
// pages: the system (Linux 6.7 on) places a mapping whose length is a
// multiple of one on a large-page boundary, so all of it may be backed by
// them, and touching it costs a fault a large page instead of one each 4 KiB
// (very dear under some virtual machines). Smaller blocks keep their own
// length.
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

size_t reserveHeap(size_t bytes) {
  if (bytes == 0 || bytes > kMostHeapReserve) return 0;
  // Blocks below the largest threshold from the heap, and the heap's free
  // top kept up to the reservation and one such block more rather than given
  // back. An allocator that takes no thresholds (a sanitizer's) gets nothing;
  // the mapping threshold, the one that can be refused, goes first.
  if (::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMostBlock)) != 1 ||
      ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes + kMostBlock)) != 1) {
    VX_LOG_INFO << "The start's heap is not reserved: the allocator takes no thresholds.";
    return 0;
  }
  gHeapReserved = true;
  const size_t blockBytes = kMostBlock - kPage;
  std::vector<void*> blocks;
  blocks.reserve(bytes / blockBytes + 1);
  size_t reserved = 0;
  while (reserved < bytes) {
    const size_t size = std::min(bytes - reserved, blockBytes);
    void* block = std::malloc(size);
    if (block == nullptr) break;
    blocks.push_back(block);
    reserved += size;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(block) + size) & ~uintptr_t(kLargePage - 1);
    // Only a hint: without transparent large pages the heap keeps small ones.
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
  if (reserved < bytes) {
    VX_LOG_WARNING << "The start's heap is reserved in part: " << reserved << " of " << bytes
                   << " bytes (no more memory).";
  }
  // Freed, the blocks join the heap's free top, which it now keeps.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  return reserved;
}

void endHeapReserve() {
  if (!gHeapReserved) return;
  gHeapReserved = false;
  // Trimming where the allocator puts it by itself after freeing a block of
  // the largest size: twice that.
  static_cast<void>(::mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kMostBlock)));
}

// Its result only says whether any memory went back.
void returnFreeHeap() { static_cast<void>(::malloc_trim(0)); }

}  // namespace vx
