#include "vx/platform/pagememory.h"

#include <sys/mman.h>

namespace vx {

namespace {

constexpr size_t kLargePage = size_t{2} << 20;

}  // namespace

void* allocatePages(size_t bytes) {
  if (bytes == 0) return nullptr;
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  // Only a hint: without transparent large pages the block keeps small ones.
  if (bytes >= kLargePage) ::madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

void freePages(void* block, size_t bytes) {
  if (block) ::munmap(block, bytes);
}

}  // namespace vx
