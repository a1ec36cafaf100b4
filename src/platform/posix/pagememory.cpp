#include "vx/platform/pagememory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace vx {

namespace {

constexpr size_t kLargePage = size_t{2} << 20;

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

void prefaultHeap(size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  constexpr size_t kPage = 4096;
  // The largest mapping threshold the allocator takes.
  constexpr size_t kMostBytes = (size_t{32} << 20) - kPage;
  if (bytes < kPage || bytes > kMostBytes) return;
  // A block this size from the heap rather than a mapping of its own, and
  // the heap's free top kept rather than given back: the thresholds the
  // allocator moves to by itself once a block this size has been freed
  // (mapping threshold the block's size, trimming at twice that), set at once.
  if (::mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * (bytes + kPage))) == 0) return;
  if (::mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + kPage)) == 0) return;
  void* block = std::malloc(bytes);
  if (block == nullptr) return;
  const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + kPage - 1) & ~uintptr_t(kPage - 1);
  const uintptr_t last = (reinterpret_cast<uintptr_t>(block) + bytes) & ~uintptr_t(kPage - 1);
  // Only a hint: where the system refuses it, the pages are touched as they are used.
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
  std::free(block);
#else
  static_cast<void>(bytes);
#endif
}

}  // namespace vx
